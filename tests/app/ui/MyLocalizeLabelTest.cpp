/*
 * Checks how MyLocalizeLabel translates its text and turns its alignment. Labels woken as from an
 * interface file are translated in English, while text set later is stored as given. In both cases
 * a right-aligned label turns left in English and keeps its side otherwise.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "LocalizationTable.h"
#include "foundation/Testing.h"
#include "ui/MyLocalizeLabel.h"
#include "uikit/Object.h"

namespace app {
namespace {

using kit::NSTextAlignment;

class MyLocalizeLabelTest : public ::testing::Test {
  protected:
    void SetUp() override {
        kit::testing::resetPlatform();
        table_ = std::make_unique<testing::LocalizationTable>(
            std::map<std::string, std::string>{{"ورود", "Login"}});
    }

    // As an interface file builds it: the coder road, the file's attributes, then the wake-up.
    static std::shared_ptr<MyLocalizeLabel> fromInterfaceFile(const std::optional<std::string>& text,
                                                              NSTextAlignment alignment) {
        auto label = kit::make<MyLocalizeLabel>(kit::Coder{});
        label->setTextAlignment(alignment);
        // The qualified call skips the label's own setText, which would already turn the alignment
        // and lay out. Whatever changes afterwards is then the work of awakeFromNib.
        label->kit::UILabel::setText(text);
        label->awakeFromNib();
        return label;
    }

    std::unique_ptr<testing::LocalizationTable> table_;
};

// Inputs first, then the text and alignment expected once the label is awake.
struct LabelCase {
    const char* language;
    NSTextAlignment alignment;
    std::optional<std::string> text;
    std::optional<std::string> shownText;
    NSTextAlignment shownAlignment;
};

// The language match is exact, so "EN" behaves like any other non-English value. Only right
// alignment is turned; center and natural stay. The turn does not depend on a translation: text
// missing from the table, or no text at all, still ends up on the left.
TEST_F(MyLocalizeLabelTest, FromInterfaceFile_ByLanguage_TranslatesAndTurnsRightToLeft) {
    const LabelCase cases[] = {
        {"fa", NSTextAlignment::right, "ورود", "ورود", NSTextAlignment::right},
        {"", NSTextAlignment::right, "ورود", "ورود", NSTextAlignment::right},
        {"EN", NSTextAlignment::right, "ورود", "ورود", NSTextAlignment::right},
        {"en", NSTextAlignment::right, "ورود", "Login", NSTextAlignment::left},
        {"en", NSTextAlignment::center, "ورود", "Login", NSTextAlignment::center},
        {"en", NSTextAlignment::natural, "ورود", "Login", NSTextAlignment::natural},
        {"en", NSTextAlignment::right, "بدون ترجمه", "بدون ترجمه", NSTextAlignment::left},
        {"en", NSTextAlignment::right, std::nullopt, std::nullopt, NSTextAlignment::left},
    };
    for (const auto& c : cases) {
        // Must come before the label is built, because the wake-up reads the language in force at
        // that moment.
        testing::LocalizationTable::speak(c.language);
        const auto label = fromInterfaceFile(c.text, c.alignment);
        const std::string what = std::string(c.language) + " " + c.text.value_or("(none)");
        EXPECT_EQ(label->text(), c.shownText) << what;
        EXPECT_EQ(label->textAlignment(), c.shownAlignment) << what;
        // In English the text went through the setter, which lays the label out at once.
        if (std::string(c.language) == "en") {
            EXPECT_FALSE(label->needsLayout()) << what;
        }
    }
}

// Uses a label created from a frame, with no wake-up, so the setter is tested alone. Layout and
// drawing are expected in both languages, even where the alignment does not change.
TEST_F(MyLocalizeLabelTest, SetText_RightAligned_TurnsLeftOnlyInEnglishAndAlwaysLaysOut) {
    for (const char* language : {"fa", "en"}) {
        testing::LocalizationTable::speak(language);
        auto label = kit::make<MyLocalizeLabel>(kit::CGRect{0, 0, 100, 20});
        label->setTextAlignment(NSTextAlignment::right);
        label->setText("ورود");
        // The setter stores the text as given: translation belongs to creation only.
        EXPECT_EQ(label->text(), "ورود") << language;
        // The language is wrapped in a std::string because comparing two char pointers would
        // compare addresses, not text.
        EXPECT_EQ(label->textAlignment(),
                  std::string(language) == "en" ? NSTextAlignment::left : NSTextAlignment::right)
            << language;
        EXPECT_FALSE(label->needsLayout()) << language;
        EXPECT_TRUE(label->drawnTextRect()) << language;
    }
}

}  // namespace
}  // namespace app
