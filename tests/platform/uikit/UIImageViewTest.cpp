/*
 * Checks how an image view takes its size from its image, keeps one pending load at a time, and
 * chooses between its normal and highlighted image. Each test makes its own view after the
 * platform reset in SetUp.
 */
#include <gtest/gtest.h>

#include "KitPrinters.h"
#include "foundation/Testing.h"
#include "uikit/UIImageView.h"

namespace {

using kit::UIImage;
using kit::UIImageDescriptor;
using kit::UIImageView;

class UIImageViewTest : public ::testing::Test {
  protected:
    void SetUp() override { kit::testing::resetPlatform(); }
};

TEST_F(UIImageViewTest, InitWithImage_SizesTheViewToTheImage) {
    auto image = std::make_shared<UIImage>(UIImageDescriptor{.name = "badge", .size = {30, 12}});
    auto view = kit::make<UIImageView>(image);
    EXPECT_EQ(view->frame(), (kit::CGRect{0, 0, 30, 12}));
    EXPECT_EQ(view->intrinsicContentSize(), (kit::CGSize{30, 12}));
    EXPECT_FALSE(view->isUserInteractionEnabled()) << "image views take no touches by default";
    EXPECT_NE(view->describe().find("badge"), std::string::npos);
}

TEST_F(UIImageViewTest, PendingLoad_ANewerLoadReplacesTheOlder) {
    auto view = kit::make<UIImageView>();
    auto first = std::make_shared<int>(1);
    std::weak_ptr<int> firstSeen = first;
    view->setPendingLoad(first);
    // With the local reference dropped, only the view can keep the first load alive, so the weak
    // pointer shows whether the second call released it.
    first.reset();
    auto second = std::make_shared<int>(2);
    view->setPendingLoad(second);
    EXPECT_TRUE(firstSeen.expired()) << "the superseded load is let go";
    EXPECT_EQ(view->pendingLoad(), second);
}

TEST_F(UIImageViewTest, DisplayedImage_HighlightedOnlyWhenThereIsOne) {
    auto normal = std::make_shared<UIImage>(UIImageDescriptor{.name = "n"});
    auto lit = std::make_shared<UIImage>(UIImageDescriptor{.name = "h"});
    auto view = kit::make<UIImageView>(normal);
    view->setHighlighted(true);
    // The highlighted flag alone changes nothing: until a highlighted image is set, the normal one
    // stays on display.
    EXPECT_EQ(view->displayedImage(), normal);
    view->setHighlightedImage(lit);
    EXPECT_EQ(view->displayedImage(), lit);
}

}  // namespace
