/*
 * Follows constraints from creation through installation to removal, without solving any layout. A
 * constraint is either added to a view directly or activated, in which case it picks the view that
 * holds it. The tests check the holder's list and the constraint's own active state together,
 * since the two must agree. The fixture nests an image in a cell in a root view.
 */
#include <gtest/gtest.h>

#include "foundation/Testing.h"
#include "uikit/NSLayoutConstraint.h"
#include "uikit/UIView.h"

namespace {

using kit::NSLayoutAttribute;
using kit::NSLayoutConstraint;
using kit::NSLayoutRelation;
using kit::UIView;

class NSLayoutConstraintTest : public ::testing::Test {
  protected:
    void SetUp() override {
        kit::testing::resetPlatform();
        root = kit::make<UIView>(kit::CGRect{0, 0, 375, 667});
        cell = kit::make<UIView>();
        image = kit::make<UIView>();
        root->addSubview(cell);
        cell->addSubview(image);
    }
    // These pointers are owners next to the superviews. A test that wants a view destroyed must
    // take it out of its superview and also reset the pointer here.
    std::shared_ptr<UIView> root;
    std::shared_ptr<UIView> cell;
    std::shared_ptr<UIView> image;
};

TEST_F(NSLayoutConstraintTest, VisualFormat_RecordsTheTextMetricsAndViews) {
    auto banner = kit::make<UIView>();
    root->addSubview(banner);
    // The format becomes one constraint that carries the text, not one per edge. The metric "pad"
    // is recorded although the format does not use it.
    auto made = NSLayoutConstraint::constraints("H:|-0-[v0]-0-|", 0, {{"pad", 8}}, {{"v0", banner}});
    root->addConstraints(made);
    ASSERT_EQ(root->constraints().size(), 1u);
    const auto& format = root->constraints()[0]->visualFormat();
    ASSERT_TRUE(format);
    EXPECT_EQ(format->format, "H:|-0-[v0]-0-|");
    EXPECT_EQ(format->metrics.at("pad"), 8);
    // Views are held weakly, so the recorded format does not keep the banner alive.
    EXPECT_EQ(format->views.at("v0").lock(), banner);
    EXPECT_TRUE(made[0]->isActive());
}

// The strip cell's image keeps its aspect through one constraint that the cell drops at reuse.
TEST_F(NSLayoutConstraintTest, AspectConstraint_AddedAndDroppedAtReuse) {
    // Reads as width = 1.5 * height + 0, with the image on both sides.
    auto aspect = NSLayoutConstraint::constraint(image, NSLayoutAttribute::width, NSLayoutRelation::equal,
                                                 image, NSLayoutAttribute::height, 300.0 / 200.0, 0);
    // One below the required priority of 1000, so the rule may give way when it conflicts with a
    // required one.
    aspect->setPriority(999);
    image->addConstraint(aspect);
    EXPECT_EQ(image->constraints().size(), 1u);
    EXPECT_EQ(aspect->multiplier(), 1.5);
    EXPECT_EQ(aspect->priority(), 999);
    image->removeConstraint(aspect);
    EXPECT_TRUE(image->constraints().empty());
    EXPECT_FALSE(aspect->isActive());
}

TEST_F(NSLayoutConstraintTest, Activate_InstallsOnTheCommonAncestor_DeactivateTakesItOff) {
    // Creating a constraint from anchors does not install it. Once active, it goes to the cell,
    // which is both the second item and the image's superview, hence their nearest common
    // ancestor.
    auto top = image->topAnchor().constraintEqualTo(cell->topAnchor(), 4);
    EXPECT_FALSE(top->isActive());
    top->setActive(true);
    EXPECT_EQ(top->installedOn(), cell);
    EXPECT_EQ(cell->constraints().size(), 1u);
    NSLayoutConstraint::deactivate({top});
    EXPECT_TRUE(cell->constraints().empty());

    auto loose = kit::make<UIView>();
    auto across = loose->widthAnchor().constraintEqualTo(image->widthAnchor(), 0.5, 0);
    across->setActive(true);
    EXPECT_EQ(across->installedOn(), loose) << "views in different trees keep the rule on the first item";
}

TEST_F(NSLayoutConstraintTest, Collapses_OnlyForAnActiveZeroWidthOrHeight) {
    auto height = cell->heightAnchor().constraintEqualToConstant(60);
    height->setActive(true);
    EXPECT_FALSE(NSLayoutConstraint::collapses(cell));
    // The constant changes while the constraint stays installed, and collapses() must read the
    // current value.
    height->setConstant(0);
    EXPECT_TRUE(NSLayoutConstraint::collapses(cell));
    height->setActive(false);
    EXPECT_FALSE(NSLayoutConstraint::collapses(cell));
    // At least 0 permits a larger width, so only an equality with zero counts as collapsing.
    auto atLeast = cell->widthAnchor().constraintGreaterThanOrEqualToConstant(0);
    atLeast->setActive(true);
    EXPECT_FALSE(NSLayoutConstraint::collapses(cell));
}

TEST_F(NSLayoutConstraintTest, ViewGone_ItsConstraintsReadInactive) {
    auto width = image->widthAnchor().constraintEqualToConstant(40);
    width->setActive(true);
    image->removeFromSuperview();
    // Drops the last owner of the image once its superview has let go. The constraint itself lives
    // on in the local variable, so it must not own the view and has to report the missing item as
    // null.
    image.reset();
    cell.reset();
    EXPECT_FALSE(width->isActive());
    EXPECT_EQ(width->firstItem(), nullptr);
}

}  // namespace
