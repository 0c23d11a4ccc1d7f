/*
 * Checks that, once the override is installed, requests for system fonts come back in the IRANSans
 * face with the size kept. The requests arrive by three routes: the weight functions, the text
 * styles, and a label that has no font of its own. The override is installed once per test, after
 * the platform reset.
 */
#include <gtest/gtest.h>

#include <string>

#include "foundation/Testing.h"
#include "ui/SystemFontOverride.h"
#include "uikit/Object.h"
#include "uikit/UIFont.h"
#include "uikit/UILabel.h"

namespace app {
namespace {

class SystemFontOverrideTest : public ::testing::Test {
  protected:
    void SetUp() override {
        kit::testing::resetPlatform();
        // Installed after the reset, so that the reset cannot undo it before the test body runs.
        SystemFontOverride::install();
    }
};

// The requested weight is dropped: bold and light both end in the regular face, and just the point
// size survives.
TEST_F(SystemFontOverrideTest, SystemFontRequests_AnyWeight_GiveRegularIRANSansAtTheSize) {
    const struct {
        const char* request;
        std::optional<kit::UIFont> font;
        kit::CGFloat size;
    } cases[] = {
        {"plain 14", kit::UIFont::systemFont(14), 14},
        {"bold 11", kit::UIFont::boldSystemFont(11), 11},
        {"light 9", kit::UIFont::lightSystemFont(9), 9},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(c.font) << c.request;
        EXPECT_EQ(c.font->fontName(), "IRANSans") << c.request;
        EXPECT_EQ(c.font->pointSize(), c.size) << c.request;
    }
}

// Four styles have sizes of their own: subheadline 15, footnote 13, caption1 12 and caption2 11.
// The other rows, large titles and an unknown text among them, give 17.
TEST_F(SystemFontOverrideTest, PreferredFont_ByTextStyle_GivesIRANSansAtTheStyleSize) {
    namespace style = kit::UIFontTextStyle;
    const struct {
        std::string_view style;
        kit::CGFloat size;
    } cases[] = {
        {style::body, 17},     {style::headline, 17}, {style::subheadline, 15}, {style::footnote, 13},
        {style::caption1, 12}, {style::caption2, 11}, {style::title1, 17},      {style::largeTitle, 17},
        {style::callout, 17},  {"anything", 17},
    };
    for (const auto& c : cases) {
        const auto font = kit::UIFont::preferredFont(c.style);
        ASSERT_TRUE(font) << c.style;
        EXPECT_EQ(font->fontName(), "IRANSans") << c.style;
        EXPECT_EQ(font->pointSize(), c.size) << c.style;
    }
}

TEST_F(SystemFontOverrideTest, PlatformLabel_WithoutAFont_ShowsIRANSans) {
    auto label = kit::make<kit::UILabel>();
    // Clearing the font makes the label fall back to its default, which must pass through the
    // override too.
    label->setFont(std::nullopt);
    EXPECT_EQ(label->font().fontName(), "IRANSans");
    EXPECT_EQ(label->font().pointSize(), kit::UILabel::defaultFontSize);
}

}  // namespace
}  // namespace app
