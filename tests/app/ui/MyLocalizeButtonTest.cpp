/*
 * Builds a MyLocalizeButton the way an interface file would and checks its normal title under
 * several languages. The fixture supplies a one-entry English table; each row sets the language,
 * creates the button, gives it a title and wakes it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "LocalizationTable.h"
#include "foundation/Testing.h"
#include "ui/MyLocalizeButton.h"
#include "uikit/Object.h"

namespace app {
namespace {

class MyLocalizeButtonTest : public ::testing::Test {
  protected:
    void SetUp() override {
        kit::testing::resetPlatform();
        table_ = std::make_unique<testing::LocalizationTable>(
            std::map<std::string, std::string>{{"ثبت نام", "Sign up"}});
    }

    std::unique_ptr<testing::LocalizationTable> table_;
};

struct ButtonCase {
    const char* language;
    std::optional<std::string> title;
    std::optional<std::string> shownTitle;
};

TEST_F(MyLocalizeButtonTest, FromInterfaceFile_ByLanguage_TranslatesTheNormalTitle) {
    const ButtonCase cases[] = {
        {"fa", "ثبت نام", "ثبت نام"},
        {"", "ثبت نام", "ثبت نام"},
        {"en", "ثبت نام", "Sign up"},
        {"en", std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        // The language is chosen before the button exists, so the whole creation runs under it. An
        // empty language leaves the helper on its default, and the title stays as written.
        testing::LocalizationTable::speak(c.language);
        auto button = kit::make<MyLocalizeButton>(kit::Coder{});
        button->setFrame({0, 0, 120, 40});
        button->setTitle(c.title, kit::UIControlState::normal);
        button->awakeFromNib();
        const std::string what = std::string(c.language) + " " + c.title.value_or("(none)");
        EXPECT_EQ(button->title(kit::UIControlState::normal), c.shownTitle) << what;
        // The label is compared as well, since the translation must reach what is displayed and
        // not just the stored title.
        EXPECT_EQ(button->titleLabel()->text(), c.shownTitle) << what;
        // Pending layout is checked for English alone; the other rows say nothing about it.
        if (std::string(c.language) == "en") {
            EXPECT_FALSE(button->needsLayout()) << what;
        }
    }
}

}  // namespace
}  // namespace app
