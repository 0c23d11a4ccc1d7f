/*
 * Maps POSIX locale names to locale identifiers and picks the current locale, either one set by
 * the program or one taken from the environment. Environment variables belong to the whole
 * process, so the fixture saves and clears the three that count and restores them afterwards.
 * Within a test they can be changed freely, and the next call to current() follows them.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <optional>
#include <string>

#include "foundation/Locale.h"
#include "foundation/Testing.h"

namespace {

using kit::Locale;

// Clears the locale variables for the test and puts back what the process had.
class LocaleTest : public ::testing::Test {
  protected:
    void SetUp() override {
        kit::testing::resetPlatform();
        for (const char* name : kVariables) {
            // Copied before unsetenv, which may invalidate the pointer from getenv. A variable
            // missing from the map was unset, which differs from one set to an empty text.
            if (const char* value = std::getenv(name)) saved_[name] = value;
            unsetenv(name);
        }
    }
    void TearDown() override {
        for (const char* name : kVariables) {
            auto found = saved_.find(name);
            if (found == saved_.end()) {
                unsetenv(name);
            } else {
                setenv(name, found->second.c_str(), 1);
            }
        }
    }
    // In order of precedence; the test of current() pairs its values with these names by index.
    static constexpr const char* kVariables[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
    std::map<std::string, std::string> saved_;
};

TEST_F(LocaleTest, FromPosixName_DropsCodesetAndModifier) {
    struct Case {
        const char* name;
        const char* identifier;
    } cases[] = {
        {"fa_IR.UTF-8", "fa_IR"},   {"en_US.utf8", "en_US"},        {"fa_IR", "fa_IR"},
        {"de_DE@euro", "de_DE"},    {"sr_RS.UTF-8@latin", "sr_RS"}, {"C", "en_US_POSIX"},
        {"C.UTF-8", "en_US_POSIX"}, {"POSIX", "en_US_POSIX"},       {"", "en_US_POSIX"},
    };
    // Everything from the first dot or at sign goes, so sr_RS.UTF-8@latin gives sr_RS. C, POSIX
    // and the empty name become en_US_POSIX.
    for (const auto& c : cases) EXPECT_EQ(Locale::fromPosixName(c.name).identifier(), c.identifier) << c.name;
}

TEST_F(LocaleTest, Current_ReadsTheFirstVariableSet) {
    struct Case {
        std::optional<const char*> lcAll, lcMessages, lang;
        const char* identifier;
    } cases[] = {
        {std::nullopt, std::nullopt, std::nullopt, "en_US_POSIX"},
        {std::nullopt, std::nullopt, "fa_IR.UTF-8", "fa_IR"},
        {std::nullopt, "en_US.UTF-8", "fa_IR.UTF-8", "en_US"},
        {"de_DE.UTF-8", "en_US.UTF-8", "fa_IR.UTF-8", "de_DE"},
        {"", std::nullopt, "fa_IR.UTF-8", "fa_IR"},  // set but empty counts as not set
    };
    for (const auto& c : cases) {
        const std::optional<const char*> values[] = {c.lcAll, c.lcMessages, c.lang};
        for (int i = 0; i < 3; ++i) {
            if (values[i]) {
                setenv(kVariables[i], *values[i], 1);
            } else {
                unsetenv(kVariables[i]);
            }
        }
        // No platform reset comes between the cases, so a locale kept from an earlier case would
        // fail here.
        EXPECT_EQ(Locale::current().identifier(), c.identifier);
    }
}

TEST_F(LocaleTest, SetCurrent_WinsOverTheEnvironmentUntilReset) {
    setenv("LANG", "fa_IR.UTF-8", 1);
    Locale::setCurrent(Locale("en_US"));
    EXPECT_EQ(Locale::current(), Locale("en_US"));
    kit::testing::resetPlatform();
    EXPECT_EQ(Locale::current(), Locale("fa_IR"));
}

}  // namespace
