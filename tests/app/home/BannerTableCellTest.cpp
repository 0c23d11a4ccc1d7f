/*
 * These tests check that the banner cell and the grid cell keep a single width-to-height rule on
 * their main image. checkAspect() runs one sequence for both cell types, and the Cells
 * specialisations tell it which image to look at. A new image swaps the rule, an image without
 * area leaves it alone, and reuse removes it while the image stays. A last test checks the banner
 * prototype's outlets.
 */
#include <gtest/gtest.h>

#include "foundation/Testing.h"
#include "home/BannerTableCell.h"
#include "home/GridTableCell.h"

namespace {

std::shared_ptr<kit::UIImage> sized(kit::CGFloat width, kit::CGFloat height) {
    return kit::make<kit::UIImage>(kit::UIImageDescriptor{.name = "i", .size = {width, height}});
}

// Both cells keep one aspect rule on their main image; the grid cell's main image is the first.
template <class Cell>
struct Cells {
    // Declared without a general body, so a further cell type needs its own specialisation before
    // checkAspect() can link.
    static std::shared_ptr<kit::UIImageView> main(Cell& cell);
};
template <>
std::shared_ptr<kit::UIImageView> Cells<app::BannerTableCell>::main(app::BannerTableCell& cell) {
    return cell.img_banner.lock();
}
template <>
std::shared_ptr<kit::UIImageView> Cells<app::GridTableCell>::main(app::GridTableCell& cell) {
    return cell.img_first.lock();
}

// The asserting macros leave the function they stand in, which therefore has to return void; a
// failure ends this helper and not the test that calls it.
template <class Cell>
void checkAspect() {
    kit::testing::resetPlatform();
    auto cell = std::dynamic_pointer_cast<Cell>(Cell::makePrototype());
    auto image = Cells<Cell>::main(*cell);
    ASSERT_TRUE(image);
    // The image may carry other constraints, so later checks compare with this count instead of
    // expecting 0 or 1.
    const auto before = image->constraints().size();
    cell->setCustomImage(sized(600, 200));
    ASSERT_TRUE(cell->aspectConstraint());
    // 600 by 200 gives a multiplier of 3, applied from height to width, as the two attribute
    // checks below confirm.
    EXPECT_EQ(cell->aspectConstraint()->multiplier(), 3);
    EXPECT_EQ(cell->aspectConstraint()->priority(), 999);
    EXPECT_EQ(cell->aspectConstraint()->firstAttribute(), kit::NSLayoutAttribute::width);
    EXPECT_EQ(cell->aspectConstraint()->secondAttribute(), kit::NSLayoutAttribute::height);
    cell->setCustomImage(sized(50, 50));
    EXPECT_EQ(cell->aspectConstraint()->multiplier(), 1);
    EXPECT_EQ(image->constraints().size(), before + 1) << "the first rule went before the second came";
    // Keeping the pointer lets the next check compare identity, so a new rule with the same
    // multiplier would not pass.
    const auto square = cell->aspectConstraint();
    // The width of 0 would give a multiplier of 0. The cell still takes the image but leaves the
    // square rule in place.
    cell->setCustomImage(sized(0, 40));
    EXPECT_EQ(cell->aspectConstraint(), square) << "an image without area keeps the old rule";
    EXPECT_EQ(image->image()->size().width, 0);
    cell->prepareForReuse();
    EXPECT_FALSE(cell->aspectConstraint());
    EXPECT_EQ(image->constraints().size(), before);
    EXPECT_TRUE(image->image()) << "reuse keeps the image";
}

TEST(BannerTableCellTest, SetCustomImage_SwapsOneAspectRule_ReuseDropsIt) {
    checkAspect<app::BannerTableCell>();
}

TEST(BannerTableCellTest, GridCell_SetCustomImage_SwapsOneAspectRule_ReuseDropsIt) {
    checkAspect<app::GridTableCell>();
}

TEST(BannerTableCellTest, Prototype_ConnectsItsOutlets) {
    kit::testing::resetPlatform();
    auto cell = std::dynamic_pointer_cast<app::BannerTableCell>(app::BannerTableCell::makePrototype());
    ASSERT_TRUE(cell);
    EXPECT_TRUE(cell->top.lock() && cell->left.lock() && cell->right.lock() && cell->bottom.lock());
    ASSERT_TRUE(cell->lbl_disable.lock());
    // The label's container is what starts hidden, so the label's own state is not enough to judge
    // whether it can be seen.
    EXPECT_TRUE(cell->lbl_disable.lock()->superview()->isHidden());
}

}  // namespace
