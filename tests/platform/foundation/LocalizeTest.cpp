/*
 * Looks up translations with the Persian text itself as key, in one JSON table per language. A
 * language such as fa-IR falls back to the table of its base language, and a key without a usable
 * translation comes back unchanged. A table is read on first use and kept until the tables folder
 * is set again. Problems with a table are reported on the console, so the fixture captures it and
 * some tests require it to stay empty.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "foundation/Console.h"
#include "foundation/Localize.h"
#include "foundation/Testing.h"

namespace {

namespace fs = std::filesystem;
using kit::Localize;

const std::string kConnectionError = "در اتصال به سرور خطایی رخ داده است";
// "می‌خواهم" with its ZWNJ, and the same letters without it.
const std::string kWithZwnj = "\u0645\u06CC\u200C\u062E\u0648\u0627\u0647\u0645";
const std::string kWithoutZwnj = "\u0645\u06CC\u062E\u0648\u0627\u0647\u0645";

// Each test gets its own tables folder and a captured console.
class LocalizeTest : public ::testing::Test {
  protected:
    void SetUp() override {
        kit::testing::resetPlatform();
        // Static, as each test gets a new fixture object. With the process id it keeps folder
        // names apart between tests and between processes running at the same time.
        static std::atomic<int> serial{0};
        folder_ = fs::temp_directory_path() /
                  ("localize-" + std::to_string(::getpid()) + "-" + std::to_string(serial++));
        fs::create_directories(folder_);
        // Persian needs no entries, as a missing key already comes back as Persian text. The file
        // must exist all the same, because a missing table is reported.
        write("fa.json", "{}");
        write("en.json", R"({")" + kConnectionError + R"(": "Could not connect to the server",
                             ")" +
                             kWithZwnj + R"(": "I want",
                             "ریال": "Rial",
                             "عدد": 7})");
        Localize::setTablesDirectory(folder_);
        // Comes after the reset, which drops the sink.
        kit::Console::setSink([this](std::string_view line) { console_.emplace_back(line); });
    }
    void TearDown() override {
        // Drops the sink, which points to this fixture, before the fixture goes.
        kit::testing::resetPlatform();
        fs::remove_all(folder_);
    }
    void write(const std::string& name, const std::string& content) {
        std::ofstream(folder_ / name) << content;
    }

    fs::path folder_;
    std::vector<std::string> console_;
};

TEST_F(LocalizeTest, DefaultLanguage_IsPersianAndIdentity) {
    EXPECT_EQ(Localize::currentLanguage(), "fa-IR");
    EXPECT_EQ(kit::localized(kConnectionError), kConnectionError);
    EXPECT_TRUE(console_.empty());  // "fa-IR" found "fa.json"
}

TEST_F(LocalizeTest, Localized_KnownKeyTranslates_UnknownKeyPassesThrough) {
    struct Case {
        const char* language;
        std::string key, expected;
    } cases[] = {
        {"en", kConnectionError, "Could not connect to the server"},
        {"en", "ریال", "Rial"},
        {"en", "سفارش ۱۲۳۴ ثبت شد", "سفارش ۱۲۳۴ ثبت شد"},  // unknown keys pass through whole
        {"en", "", ""},
        {"en", kWithZwnj, "I want"},
        {"en", kWithoutZwnj, kWithoutZwnj},  // byte-exact: dropping the ZWNJ makes another key
        {"en", "عدد", "عدد"},                // a value that is not text is no translation
        {"en-US", "ریال", "Rial"},           // falls back to the base language's table
        {"fa-IR", "ریال", "ریال"},
    };
    for (const auto& c : cases) {
        Localize::setCurrentLanguage(c.language);
        EXPECT_EQ(Localize::localized(c.key), c.expected) << c.language << " " << c.key;
    }
}

TEST_F(LocalizeTest, LanguageSwitch_NextLookupFollowsIt) {
    EXPECT_EQ(kit::localized("ریال"), "ریال");
    Localize::setCurrentLanguage("en");
    EXPECT_EQ(Localize::currentLanguage(), "en");
    EXPECT_EQ(kit::localized("ریال"), "Rial");
    Localize::setCurrentLanguage("fa-IR");
    EXPECT_EQ(kit::localized("ریال"), "ریال");
}

TEST_F(LocalizeTest, Table_IsReadOnceUntilTheFolderIsSetAgain) {
    Localize::setCurrentLanguage("en");
    EXPECT_EQ(kit::localized("ریال"), "Rial");
    // The new content stays unseen until the folder is set again, even to the same path.
    write("en.json", R"({"ریال": "IRR"})");
    EXPECT_EQ(kit::localized("ریال"), "Rial");
    Localize::setTablesDirectory(folder_);
    EXPECT_EQ(kit::localized("ریال"), "IRR");
}

TEST_F(LocalizeTest, BrokenOrMissingTable_GivesKeysAndSaysSo) {
    struct Case {
        const char* language;
        const char* content;  // null: no file
    } cases[] = {{"de", nullptr}, {"ar", "{not json"}, {"tr", R"(["a list"])"}};
    for (const auto& c : cases) {
        // Writing the file after the folder was set works because this language has not been
        // looked up yet.
        if (c.content) write(std::string(c.language) + ".json", c.content);
        // Cleared so that the count of one below belongs to this language alone.
        console_.clear();
        Localize::setCurrentLanguage(c.language);
        EXPECT_EQ(kit::localized("ریال"), "ریال") << c.language;
        ASSERT_EQ(console_.size(), 1u) << c.language;
        EXPECT_NE(console_[0].find("Localize"), std::string::npos);
    }
}

TEST_F(LocalizeTest, Reset_GoesBackToPersianAndTheShippedTables) {
    Localize::setCurrentLanguage("en");
    kit::testing::resetPlatform();
    EXPECT_EQ(Localize::currentLanguage(), "fa-IR");
    EXPECT_NE(Localize::tablesDirectory(), folder_);
}

TEST_F(LocalizeTest, ShippedTables_ReadAsTablesOfTexts) {
    kit::testing::resetPlatform();
    // The reset went back to the shipped tables and also dropped the fixture's sink, so the sink
    // is set again.
    kit::Console::setSink([this](std::string_view line) { console_.emplace_back(line); });
    for (const char* language : {"fa-IR", "en"}) {
        Localize::setCurrentLanguage(language);
        // Forces the table to be read; the translation itself does not matter.
        kit::localized("ریال");
    }
    // front() is evaluated only when the check fails, and then the list is not empty.
    EXPECT_TRUE(console_.empty()) << console_.front();
}

}  // namespace
