/*
 * Checks that MyLocalizeTextField translates its placeholder on creation but leaves the alignment
 * until text is set. The first text set in English turns a right-aligned field to the left, and
 * that change is also what triggers a layout.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "LocalizationTable.h"
#include "foundation/Testing.h"
#include "ui/MyLocalizeTextField.h"
#include "uikit/Object.h"

namespace app {
namespace {

using kit::NSTextAlignment;

class MyLocalizeTextFieldTest : public ::testing::Test {
  protected:
    void SetUp() override {
        kit::testing::resetPlatform();
        table_ = std::make_unique<testing::LocalizationTable>(
            std::map<std::string, std::string>{{"ایمیل", "Email"}});
    }

    // The attributes go in before awakeFromNib, as they would from an interface file, so the
    // placeholder is there to be translated.
    static std::shared_ptr<MyLocalizeTextField> fromInterfaceFile(
        const std::optional<std::string>& placeholder, NSTextAlignment alignment) {
        auto field = kit::make<MyLocalizeTextField>(kit::Coder{});
        field->setTextAlignment(alignment);
        field->setPlaceholder(placeholder);
        field->awakeFromNib();
        return field;
    }

    std::unique_ptr<testing::LocalizationTable> table_;
};

// The last field is the alignment after the first setText, not after creation.
struct FieldCase {
    const char* language;
    std::optional<std::string> placeholder;
    std::optional<std::string> shownPlaceholder;
    NSTextAlignment alignmentAfterText;
};

// Each row looks at the field twice: once after waking, when it is still right-aligned, and once
// after text is set, when English has moved it left. A missing placeholder stays missing and does
// not stop that later turn.
TEST_F(MyLocalizeTextFieldTest, Creation_ByLanguage_TranslatesOnlyThePlaceholder) {
    const FieldCase cases[] = {
        {"fa", "ایمیل", "ایمیل", NSTextAlignment::right},
        {"", "ایمیل", "ایمیل", NSTextAlignment::right},
        {"en", "ایمیل", "Email", NSTextAlignment::left},
        {"en", std::nullopt, std::nullopt, NSTextAlignment::left},
    };
    for (const auto& c : cases) {
        testing::LocalizationTable::speak(c.language);
        const auto field = fromInterfaceFile(c.placeholder, NSTextAlignment::right);
        const std::string what = std::string(c.language) + " " + c.placeholder.value_or("(none)");
        EXPECT_EQ(field->placeholder(), c.shownPlaceholder) << what;
        // Creation leaves the alignment; the first text turns it in English.
        EXPECT_EQ(field->textAlignment(), NSTextAlignment::right) << what;
        // A field that never received text reports an empty string, not an absent value.
        EXPECT_EQ(field->text(), "") << what;
        field->setText("a@b.c");
        EXPECT_EQ(field->textAlignment(), c.alignmentAfterText) << what;
        EXPECT_EQ(field->text(), "a@b.c") << what;
    }
}

// A right-aligned field is turned and laid out at once; a centred one has nothing to change, so
// its layout stays pending.
TEST_F(MyLocalizeTextFieldTest, SetText_English_LaysOutOnlyWhenTheAlignmentChanged) {
    testing::LocalizationTable::speak("en");
    const struct {
        NSTextAlignment alignment;
        bool laidOut;
    } cases[] = {{NSTextAlignment::right, true}, {NSTextAlignment::center, false}};
    for (const auto& c : cases) {
        auto field = kit::make<MyLocalizeTextField>(kit::CGRect{0, 0, 100, 30});
        field->setTextAlignment(c.alignment);
        // Marks the layout as pending first, so a cleared flag afterwards can only come from
        // setText.
        field->setNeedsLayout();
        field->setText("x");
        EXPECT_EQ(field->needsLayout(), !c.laidOut) << static_cast<int>(c.alignment);
    }
}

}  // namespace
}  // namespace app
