/*
 * Checks how labels swap their font face according to words in the face they have now, and how
 * struck-through text is built. The setters read the label's current font, decide whether to
 * replace its face, and keep its size, so the result depends on the order in which they are
 * called. The fixture registers extra faces after the platform reset, and startIn gives the label
 * its starting font.
 */
#include <gtest/gtest.h>

#include <string>

#include "foundation/Testing.h"
#include "ui/UIColorExt.h"
#include "ui/UILabelExt.h"
#include "uikit/Object.h"

namespace app {
namespace {

class UILabelExtTest : public ::testing::Test {
  protected:
    void SetUp() override {
        kit::testing::resetPlatform();
        // The made-up faces must be registered before startIn asks for them by name. "Sans-medium"
        // has a small m to show that the match is case-sensitive.
        kit::UIFont::registerFace("Test-Medium");
        kit::UIFont::registerFace("Test-Heavy");
        kit::UIFont::registerFace("Sans-medium");
        label_ = kit::make<kit::UILabel>();
    }

    void startIn(const char* face, kit::CGFloat size) { label_->setFont(kit::UIFont::named(face, size)); }

    std::shared_ptr<kit::UILabel> label_;
};

// Selects the setter a table row goes through, since the setters share the same checks afterwards.
enum class Write { myFont, bold, title, isTitle };

struct SubstitutionCase {
    const char* face;
    Write write;
    // Empty for isTitle rows, where the setter takes a flag and picks the face itself.
    const char* name;
    const char* result;
};

// In these rows the plain setter replaces a face unless it contains "Medium", the bold setter
// replaces just those that do, and the title setters replace "Test-Heavy" but leave the others.
// "Sans-medium" does not count as Medium, so the bold setter keeps it.
TEST_F(UILabelExtTest, Substitution_ByWordsInTheFace_SwapsOrKeepsTheFaceAtTheSameSize) {
    const SubstitutionCase cases[] = {
        {"Helvetica", Write::myFont, "IRANSans", "IRANSans"},
        {"Test-Heavy", Write::myFont, "IRANSans", "IRANSans"},
        {"Test-Medium", Write::myFont, "IRANSans", "Test-Medium"},
        {"Test-Medium", Write::bold, "IRANSans-bold", "IRANSans-bold"},
        {"Sans-medium", Write::bold, "IRANSans-bold", "Sans-medium"},
        {"Helvetica", Write::bold, "IRANSans-bold", "Helvetica"},
        {"Test-Heavy", Write::title, "Far.Alphabet", "Far.Alphabet"},
        {"Test-Medium", Write::title, "Far.Alphabet", "Test-Medium"},
        {"Test-Heavy", Write::isTitle, "", "Far.Alphabet"},
        {"Helvetica", Write::isTitle, "", "Helvetica"},
    };
    for (const auto& c : cases) {
        startIn(c.face, 20);
        switch (c.write) {
            case Write::myFont:
                UILabelExt::setSubstituteMyFontName(*label_, c.name);
                break;
            case Write::bold:
                UILabelExt::setSubstituteFontNameBold(*label_, c.name);
                break;
            case Write::title:
                UILabelExt::setSubstituteFontNameTitle(*label_, c.name);
                break;
            case Write::isTitle:
                UILabelExt::setIsTitle(*label_, true);
                break;
        }
        const std::string what = std::string(c.face) + " <- " + c.name;
        EXPECT_EQ(label_->font().fontName(), c.result) << what;
        EXPECT_EQ(label_->font().pointSize(), 20) << what;
    }
}

// Each write meets the face the one before it left. The plain write skips "Test-Medium", the bold
// write turns it into "IRANSans-bold", and the title write then finds nothing it replaces. After a
// bold write, the Medium mark is gone, so swapping the first two calls would change the result.
TEST_F(UILabelExtTest, Substitution_LaunchOrder_TestsEachWriteAgainstTheFaceItMeets) {
    startIn("Test-Medium", 14);
    UILabelExt::setSubstituteMyFontName(*label_, "IRANSans");
    UILabelExt::setSubstituteFontNameBold(*label_, "IRANSans-bold");
    UILabelExt::setSubstituteFontNameTitle(*label_, "Far.Alphabet");
    EXPECT_EQ(label_->font().fontName(), "IRANSans-bold");
    // The getter returns the label's current face, not the name last passed to its setter, which
    // was "IRANSans".
    EXPECT_EQ(UILabelExt::substituteMyFontName(*label_), "IRANSans-bold");
}

TEST_F(UILabelExtTest, Substitution_UnknownFace_LeavesTheDefaultFont) {
    startIn("Helvetica", 20);
    UILabelExt::setSubstituteMyFontName(*label_, "NoSuchFace");
    // A face that cannot be found costs the label its size too: the 20 points give way to the
    // default size.
    EXPECT_EQ(label_->font(), kit::UIFont::defaultFont(kit::UILabel::defaultFontSize));
}

TEST_F(UILabelExtTest, IsTitle_False_ChangesNothing) {
    startIn("Test-Heavy", 12);
    // False is not an undo or a request to restore a face; the setter simply leaves the font
    // alone.
    UILabelExt::setIsTitle(*label_, false);
    EXPECT_EQ(label_->font().fontName(), "Test-Heavy");
    EXPECT_FALSE(UILabelExt::isTitle(*label_));
}

TEST_F(UILabelExtTest, LineThroughStyle_Text_StrikesTheWholeTextInFaintBlack) {
    label_->setText("old");
    UILabelExt::lineThroughStyle(*label_, "۱۲۰۰۰ تومان");
    const auto text = label_->attributedText();
    ASSERT_TRUE(text);
    EXPECT_EQ(text->string(), "۱۲۰۰۰ تومان");
    // One run means the attributes are uniform, and the length check below shows that it spans the
    // whole text. The assert also guards the access to runs()[0].
    ASSERT_EQ(text->runs().size(), 1u);
    const auto& attributes = text->runs()[0].attributes;
    EXPECT_EQ(text->runs()[0].range.length, text->length());
    EXPECT_EQ(attributes.strikethroughStyle, 1);
    EXPECT_EQ(attributes.baselineOffset, 0);
    // Alpha "33" is 51 / 255, so the line is black at 20 % opacity.
    EXPECT_EQ(attributes.strikethroughColor, UIColorExt::color(UIColorExt::my::black, "33"));
}

TEST_F(UILabelExtTest, LineThroughStyle_EmptyText_LeavesAnEmptyAttributedText) {
    label_->setText("old");
    UILabelExt::lineThroughStyle(*label_, "");
    const auto text = label_->attributedText();
    // The attributed text exists but is empty, so the earlier "old" is cleared rather than left on
    // show.
    ASSERT_TRUE(text);
    EXPECT_EQ(text->string(), "");
}

}  // namespace
}  // namespace app
