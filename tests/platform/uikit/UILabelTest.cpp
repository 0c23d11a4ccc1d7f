/*
 * Checks a label's font fallback, the exchange between plain and attributed text, its measuring
 * and its drawing. Two small subclasses override the drawing, sizing and text-setting methods, to
 * prove that the base class reaches those overrides through its layout pass and setters. Expected
 * sizes come from TextMetrics instead of fixed numbers, so the tests hold whatever the metrics of
 * a face are.
 */
#include <gtest/gtest.h>

#include "KitPrinters.h"
#include "foundation/Testing.h"
#include "uikit/TextMetrics.h"
#include "uikit/UILabel.h"

namespace {

using kit::CGRect;
using kit::UIFont;
using kit::UILabel;

class UILabelTest : public ::testing::Test {
  protected:
    void SetUp() override { kit::testing::resetPlatform(); }
};

// The app's bordered label: draws inside insets and grows its natural size by them.
class PaddingLabel : public UILabel {
  public:
    using UILabel::UILabel;
    kit::CGFloat top = 5, left = 5, bottom = 5, right = 5;
    void drawText(const CGRect& rect) override {
        // Moves the origin by the left and top insets and takes both insets off each dimension.
        // The override of intrinsicContentSize must add the same amounts, or a label at its
        // natural size would have too little room for its text.
        UILabel::drawText({rect.origin.x + left, rect.origin.y + top, rect.size.width - (left + right),
                           rect.size.height - (top + bottom)});
    }
    kit::CGSize intrinsicContentSize() const override {
        auto size = UILabel::intrinsicContentSize();
        return {size.width + left + right, size.height + top + bottom};
    }
};

// A label that acts after its text is stored, as the app's localising label does.
class CheckingLabel : public UILabel {
  public:
    using UILabel::UILabel;
    int checks = 0;
    void setText(std::optional<std::string> text) override {
        // The base setter runs first, so anything after it already sees the new text.
        UILabel::setText(std::move(text));
        ++checks;
    }
};

TEST_F(UILabelTest, Font_None_FallsBackToTheSystemFontAt17) {
    auto label = kit::make<UILabel>();
    EXPECT_EQ(label->font(), UIFont::defaultFont(17));
    label->setFont(UIFont::named("IRANSans", 12));
    EXPECT_EQ(label->font().fontName(), "IRANSans");
    label->setFont(UIFont::named("NoSuchFace", 12));
    // Looking up an unknown face yields no font, and setting that clears the earlier IRANSans
    // choice instead of keeping it.
    EXPECT_EQ(label->font(), UIFont::defaultFont(17)) << "an unknown face leaves the label on its default";
}

TEST_F(UILabelTest, Font_FromTheInstalledProvider_IsTheDefaultOfNewLabels) {
    struct AppFonts : kit::UIFontProvider {
        std::optional<UIFont> systemFont(kit::CGFloat size) override {
            return UIFont::named("IRANSans", size);
        }
    };
    // The provider is set on the class, not on a label, so it must be in place before the label
    // below reads its font.
    UIFont::setProvider(std::make_shared<AppFonts>());
    // The label asks for its default at size 17, so the provider's face comes back at 17 too.
    EXPECT_EQ(kit::make<UILabel>()->font(), *UIFont::named("IRANSans", 17));
}

TEST_F(UILabelTest, Text_PlainAndAttributed_ReplaceEachOther) {
    auto label = kit::make<UILabel>();
    EXPECT_EQ(label->text(), std::nullopt);
    EXPECT_EQ(label->attributedText(), std::nullopt);
    label->setTextColor(kit::UIColor::red());
    label->setText("قیمت");
    auto built = label->attributedText();
    ASSERT_TRUE(built);
    // The color was set on the label and not in the text, so the attributed form must be built
    // from the label's own settings.
    EXPECT_EQ(built->attributes(0).foregroundColor, kit::UIColor::red())
        << "plain text takes the label's look";

    label->setAttributedText(kit::NSAttributedString("struck", {.strikethroughStyle = 1}));
    EXPECT_EQ(label->text(), "struck");
    label->setFont(UIFont::named("Helvetica", 9));
    // Setting the font after the attributed text rewrites the font attribute but leaves the
    // others, here the strikethrough, in place.
    EXPECT_EQ(label->attributedText()->attributes(0).font, UIFont::named("Helvetica", 9));
    EXPECT_EQ(label->attributedText()->attributes(0).strikethroughStyle, 1);

    // Plain text replaces the attributes as well as the characters, so the old strikethrough must
    // not carry over to the new string.
    label->setText("plain");
    EXPECT_EQ(label->attributedText()->attributes(0).strikethroughStyle, std::nullopt);
}

TEST_F(UILabelTest, Subclass_OverridingTheTextSetter_RunsOnEverySet) {
    auto label = kit::make<CheckingLabel>();
    label->setText("a");
    label->setText(std::nullopt);
    // Clearing the text with nullopt passes through the same virtual setter, so it counts as well.
    EXPECT_EQ(label->checks, 2);
}

TEST_F(UILabelTest, LayoutPass_DrawsThroughTheOverride_IntoTheInsetRectangle) {
    auto label = kit::make<PaddingLabel>(CGRect{0, 0, 100, 30});
    label->setText("x");
    // Nothing is drawn until a layout pass, so there is no rectangle to read yet. Afterwards the
    // 100 by 30 label with insets of 5 gives an origin of 5, 5 and a size of 90 by 20.
    EXPECT_FALSE(label->drawnTextRect());
    label->layoutIfNeeded();
    EXPECT_EQ(label->drawnTextRect(), (CGRect{5, 5, 90, 20}));
}

TEST_F(UILabelTest, IntrinsicContentSize_FollowsTheTextMetrics) {
    auto label = kit::make<PaddingLabel>();
    label->setFont(UIFont::named("IRANSans", 10));
    label->setText("abcd");
    auto text = kit::TextMetrics::size("abcd", *UIFont::named("IRANSans", 10));
    // Insets of 5 on opposite sides add 10 to the width and 10 to the height.
    EXPECT_EQ(label->intrinsicContentSize(), (kit::CGSize{text.width + 10, text.height + 10}));

    auto plain = kit::make<UILabel>();
    plain->setText("");
    // Empty text measures as zero in both directions; it does not keep the height of one line.
    EXPECT_EQ(plain->intrinsicContentSize(), kit::CGSize::zero());
}

TEST_F(UILabelTest, SizeThatFits_MultiLine_WrapsAtTheGivenWidth) {
    auto label = kit::make<UILabel>();
    label->setFont(UIFont::named("IRANSans", 10));
    label->setText("aaaa bbbb cccc");
    label->setNumberOfLines(0);
    auto font = *UIFont::named("IRANSans", 10);
    // Zero lines means no limit, so the text wraps at width 30 and the height grows with it. With
    // a limit of one below, the same width gives a single line's height.
    EXPECT_EQ(label->sizeThatFits({30, 0}), kit::TextMetrics::size("aaaa bbbb cccc", font, 30, 0));
    label->setNumberOfLines(1);
    EXPECT_EQ(label->sizeThatFits({30, 0}).height, kit::TextMetrics::lineHeight(font));
}

TEST_F(UILabelTest, Describe_ShowsTextAndFontOnOneLine) {
    auto label = kit::make<UILabel>(CGRect{0, 0, 50, 20});
    label->setText("دو\nخط");
    auto line = label->describe();
    EXPECT_EQ(line.find('\n'), std::string::npos);
    // The line break must appear as a backslash and an n, so that a description stays on one line
    // even when the text does not.
    EXPECT_NE(line.find("\"دو\\nخط\""), std::string::npos) << line;
    EXPECT_FALSE(label->isUserInteractionEnabled()) << "labels take no touches by default";
}

}  // namespace
