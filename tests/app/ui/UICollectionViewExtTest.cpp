/*
 * Checks the picture that stands behind an empty collection view, by its type, its place as first
 * subview and its exact frame in a list 240 points wide.
 */
#include <gtest/gtest.h>

#include "foundation/Testing.h"
#include "ui/UICollectionViewExt.h"
#include "uikit/Object.h"
#include "uikit/UICollectionViewFlowLayout.h"
#include "uikit/UIImageView.h"

namespace app {
namespace {

class UICollectionViewExtTest : public ::testing::Test {
  protected:
    void SetUp() override { kit::testing::resetPlatform(); }
};

TEST_F(UICollectionViewExtTest, AddEmptyBackground_NarrowList_ShowsTheSmallPictureBehindTheItems) {
    auto grid = kit::make<kit::UICollectionView>(kit::CGRect{0, 0, 240, 400},
                                                 kit::make<kit::UICollectionViewFlowLayout>());
    UICollectionViewExt::AddEmptyBackground(*grid, "محصولی یافت نشد");
    const auto background = grid->backgroundView();
    ASSERT_TRUE(background);
    const auto picture = std::dynamic_pointer_cast<kit::UIImageView>(background->subviews().at(0));
    ASSERT_TRUE(picture);
    // The picture is 64 points square and centred: (240 - 64) / 2 = 88 across and (400 - 64) / 2 =
    // 168 down.
    EXPECT_EQ(picture->frame(), (kit::CGRect{88, 168, 64, 64}));
}

}  // namespace
}  // namespace app
