/*
 * Checks the layout and styling of the "nothing found" view for several sizes. The fixture first
 * installs the font override and registers the picture, because the view's label and image are
 * compared with them.
 */
#include <gtest/gtest.h>

#include "foundation/Testing.h"
#include "ui/EmptyStateView.h"
#include "ui/SystemFontOverride.h"
#include "ui/UIColorExt.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

namespace app {
namespace {

class EmptyStateViewTest : public ::testing::Test {
  protected:
    void SetUp() override {
        kit::testing::resetPlatform();
        SystemFontOverride::install();
        kit::UIImage::registerNamed("emptyData",
                                    std::make_shared<kit::UIImage>(kit::UIImageDescriptor{.size = {64, 64}}));
    }
};

TEST_F(EmptyStateViewTest, Make_ByWidth_SizesThePictureAndPlacesTheMessageBelowIt) {
    // The picture is 128 wide above a width of 256 and 64 otherwise; 257 and 256 pin that edge. It
    // is centred, and the label starts at its lower edge: for 320 by 480, x = (320 - 128) / 2 =
    // 96, y = (480 - 128) / 2 = 176 and the label's y = 176 + 128 = 304.
    const struct {
        kit::CGSize size;
        kit::CGFloat labelHeight;
        kit::CGRect picture;
        kit::CGRect label;
    } cases[] = {
        {{320, 480}, 40, {96, 176, 128, 128}, {0, 304, 320, 40}},
        {{257, 400}, 40, {64.5, 136, 128, 128}, {0, 264, 257, 40}},
        {{256, 400}, 40, {96, 168, 64, 64}, {0, 232, 256, 40}},
        {{200, 300}, 100, {68, 118, 64, 64}, {0, 182, 200, 100}},
    };
    for (const auto& c : cases) {
        const auto view = EmptyStateView::make(c.size, {500, 600}, "چیزی یافت نشد", c.labelHeight);
        EXPECT_EQ(view->bounds().size, c.size);
        // The centre places the view in its parent; the children's frames are in the view's own
        // coordinates, so 500 and 600 do not show up in them.
        EXPECT_EQ(view->center(), (kit::CGPoint{500, 600}));
        ASSERT_EQ(view->subviews().size(), 2u);
        const auto picture = std::dynamic_pointer_cast<kit::UIImageView>(view->subviews()[0]);
        const auto label = std::dynamic_pointer_cast<kit::UILabel>(view->subviews()[1]);
        ASSERT_TRUE(picture && label);
        EXPECT_EQ(picture->frame(), c.picture) << c.size.width;
        EXPECT_EQ(picture->image()->name(), "emptyData");
        EXPECT_EQ(picture->contentMode(), kit::UIViewContentMode::center);
        EXPECT_EQ(label->frame(), c.label) << c.size.width;
        EXPECT_EQ(label->text(), "چیزی یافت نشد");
        EXPECT_EQ(label->numberOfLines(), 0);
        EXPECT_EQ(label->textAlignment(), kit::NSTextAlignment::center);
        EXPECT_EQ(label->textColor(), UIColorExt::color(UIColorExt::my::blacklight));
        EXPECT_EQ(label->font(), *kit::UIFont::named("IRANSans", 11));
    }
}

}  // namespace
}  // namespace app
