#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace kit {

// The app's translation tables. A key is the Persian text itself; the table of a language maps it to that
// language's text. "fa-IR" is the default language and its table is the identity.
class Localize {
  public:
    static constexpr std::string_view kDefaultLanguage = "fa-IR";

    // "fa-IR" or "en". The table is "<language>.json" in the tables folder, else the one of its base
    // language ("fa-IR" -> "fa.json").
    static void setCurrentLanguage(std::string language);
    static const std::string& currentLanguage();

    // The current language's text for the key; a key the table lacks comes back unchanged, so dynamic
    // texts pass through whole. Keys match byte for byte: no normalisation, ZWNJ and all.
    static std::string localized(std::string_view key);

    // Where the "<language>.json" tables are read from: the resources' i18n folder unless set. Setting it
    // drops the tables read so far.
    static void setTablesDirectory(std::filesystem::path folder);
    static std::filesystem::path tablesDirectory();
};

// Localize::localized for the current language.
std::string localized(std::string_view key);

}  // namespace kit
