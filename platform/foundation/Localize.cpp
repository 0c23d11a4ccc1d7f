/*
 * Translates keys through JSON tables that are read lazily into one process-wide state. A lookup
 * goes through currentTable(), which loads the current language's file the first time and keeps
 * the result. Changing the language keeps the tables already read, while changing the folder or
 * resetting drops them.
 */
#include "foundation/Localize.h"

#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>

#include "foundation/Console.h"
#include "foundation/Testing.h"

namespace kit {

namespace {

using Table = std::map<std::string, std::string, std::less<>>;

struct LocalizeState {
    std::string language{Localize::kDefaultLanguage};
    std::optional<std::filesystem::path> folder;
    std::map<std::string, Table, std::less<>> tables;  // by language, each read once

    LocalizeState() {
        testing::registerReset("kit.Localize", [] {
            auto& s = state();
            s.language = std::string(Localize::kDefaultLanguage);
            s.folder.reset();
            s.tables.clear();
        });
    }
    static LocalizeState& state() {
        static LocalizeState shared;
        return shared;
    }
};

// Null means the file could not be opened, which lets loadTable() go on to the base language. A
// file that opens but holds no object gives an empty table instead, and that ends the search.
std::optional<Table> readTable(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    // The false turns exceptions off: malformed text gives a discarded value, which then fails the
    // object check.
    const auto json = nlohmann::json::parse(in, nullptr, false);
    Table table;
    if (!json.is_object()) {
        Console::print("Localize: " + file.string() + " is not a table of texts; it is ignored");
        return table;
    }
    for (const auto& [key, value] : json.items()) {
        if (value.is_string()) table.emplace(key, value.get<std::string>());
    }
    return table;
}

Table loadTable(const std::filesystem::path& folder, const std::string& language) {
    if (auto table = readTable(folder / (language + ".json"))) return std::move(*table);
    const auto base = language.substr(0, language.find_first_of("-_"));
    // "en-GB" gives the base "en" and a second try; "en" is its own base, so the same file is not
    // tried twice.
    if (base != language) {
        if (auto table = readTable(folder / (base + ".json"))) return std::move(*table);
    }
    Console::print("Localize: no table for \"" + language + "\" in " + folder.string());
    return {};
}

const Table& currentTable() {
    auto& state = LocalizeState::state();
    auto found = state.tables.find(state.language);
    if (found == state.tables.end()) {
        // An empty table is kept too, so a missing file is looked for and reported once, not on
        // every lookup.
        found = state.tables.emplace(state.language, loadTable(Localize::tablesDirectory(), state.language))
                    .first;
    }
    return found->second;
}

}  // namespace

void Localize::setCurrentLanguage(std::string language) {
    LocalizeState::state().language = std::move(language);
}

const std::string& Localize::currentLanguage() {
    return LocalizeState::state().language;
}

std::string Localize::localized(std::string_view key) {
    const auto& table = currentTable();
    auto found = table.find(key);
    return found == table.end() ? std::string(key) : found->second;
}

void Localize::setTablesDirectory(std::filesystem::path folder) {
    auto& state = LocalizeState::state();
    state.folder = std::move(folder);
    // Tables are keyed by language alone, so the old folder's texts would otherwise still be
    // served.
    state.tables.clear();
}

std::filesystem::path Localize::tablesDirectory() {
    const auto& folder = LocalizeState::state().folder;
    return folder ? *folder : std::filesystem::path(TULVENMARK_RESOURCES_DIR) / "i18n";
}

std::string localized(std::string_view key) {
    return Localize::localized(key);
}

}  // namespace kit
