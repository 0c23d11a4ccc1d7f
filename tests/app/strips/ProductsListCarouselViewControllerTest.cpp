/*
 * Loads the product carousel from the main storyboard, puts it on a navigation stack and checks
 * its header, its tiles and the screens it pushes. Products and header fields given before the
 * view loads are shown by the load itself; later changes wait for `BindInfo`. Most tests embed the
 * carousel in a plain parent screen, because its tiles and its show-all button have to push on the
 * parent's navigation controller. The appearance test makes it the root of the stack instead, so
 * that a push and a pop hide and show it directly.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "StripTestSupport.h"
#include "catalogue/ActivityViewController.h"
#include "product/NewProductDetailsViewController.h"
#include "strips/ListProductCollectionViewCell.h"
#include "strips/ProductsListCarouselViewController.h"
#include "support/ScreenProbe.h"
#include "ui/UIColorExt.h"
#include "uikit/UINavigationItem.h"

namespace app {
namespace {

using striptest::fakeProduct;

class ProductsListCarouselViewControllerTest : public ::testing::Test {
  protected:
    void SetUp() override { striptest::resetStrips(); }

    static std::shared_ptr<ProductsListCarouselViewController> carousel() {
        return kit::UIStoryboard("Main").instantiateViewController<ProductsListCarouselViewController>(
            "ProductsListCarouselViewController");
    }
    // The carousel embedded as a child screen of a parent on a navigation stack.
    static striptest::Stage embed(const std::shared_ptr<ProductsListCarouselViewController>& child) {
        // The parent goes on the stage before the child's view is asked for, so the carousel joins
        // a screen that already has a navigation controller. The child is added before its view
        // and told of the move last, the usual UIKit containment order. The returned stage has to
        // be kept by the caller: it holds the window and the stack that own the parent.
        auto parent = kit::make<kit::UIViewController>();
        auto stage = striptest::Stage::around(parent);
        child->view()->setFrame(parent->view()->bounds());
        parent->addChild(child);
        parent->view()->addSubview(child->view());
        child->didMove(parent);
        stage.settle();
        return stage;
    }
};

TEST_F(ProductsListCarouselViewControllerTest, Load_WithProducts_BindsTheHeaderAndTheTiles) {
    auto screen = carousel();
    screen->Products = std::vector{fakeProduct({.id = 1}), fakeProduct({.id = 2})};
    screen->HeaderTitle = "محصولات مرتبط";
    screen->ShowBottomSeperator = true;
    auto stage = embed(screen);

    EXPECT_EQ(screen->lbl_title.lock()->text(), "محصولات مرتبط");
    auto button = screen->btn_title.lock();
    EXPECT_EQ(button->titleColor(kit::UIControlState::normal),
              UIColorExt::color(UIColorExt::my::navigtionbarTitle, "FF"));
    EXPECT_TRUE(screen->vw_topSeperator.lock()->isHidden());
    EXPECT_FALSE(screen->vw_bottomSeperator.lock()->isHidden());
    auto collection = screen->collectionView.lock();
    EXPECT_EQ(collection->numberOfItems(0), 2);
    // Items count from 0, so item 1 is the second product, id 2.
    auto tile = std::dynamic_pointer_cast<ListProductCollectionViewCell>(
        collection->cellForItem(kit::IndexPath::forItem(1, 0)));
    ASSERT_TRUE(tile);
    EXPECT_EQ(tile->product->id, 2);
    EXPECT_EQ(tile->navigationController.lock(), stage.navigation) << "the parent's navigation controller";
}

TEST_F(ProductsListCarouselViewControllerTest, Load_WithoutProducts_LeavesTheSceneHeader) {
    auto screen = carousel();
    // With no products the load skips the header: this title is not written to the label, and the
    // top separator keeps the visible state it has in the scene.
    screen->HeaderTitle = "unused";
    auto stage = embed(screen);
    EXPECT_EQ(screen->lbl_title.lock()->text().value_or(""), "");
    EXPECT_FALSE(screen->vw_topSeperator.lock()->isHidden());
    EXPECT_EQ(screen->collectionView.lock()->numberOfItems(0), 0);

    // Assigning the list does not refresh the collection, so the count stays 0. `BindInfo` then
    // reloads the tiles and writes the title that the load had left out.
    screen->Products = std::vector{fakeProduct({})};
    EXPECT_EQ(screen->collectionView.lock()->numberOfItems(0), 0) << "new products show after BindInfo";
    screen->BindInfo();
    EXPECT_EQ(screen->collectionView.lock()->numberOfItems(0), 1);
    EXPECT_EQ(screen->lbl_title.lock()->text(), "unused");
}

TEST_F(ProductsListCarouselViewControllerTest,
       Appearance_EveryTime_ForcesRightToLeftAndClearsTheTitleOnLeaving) {
    auto screen = carousel();
    screen->Products = std::vector{fakeProduct({})};
    auto stage = striptest::Stage::around(screen);
    auto collection = screen->collectionView.lock();
    EXPECT_EQ(collection->semanticContentAttribute(), kit::UISemanticContentAttribute::forceRightToLeft);
    // Undo the direction and plant a title, so the checks below can pass only if leaving clears
    // the title and coming back forces the direction again.
    collection->setSemanticContentAttribute(kit::UISemanticContentAttribute::unspecified);
    screen->navigationItem()->setTitle(std::string("x"));

    stage.navigation->pushViewController(kit::make<kit::UIViewController>(), false);
    stage.settle();
    EXPECT_EQ(screen->navigationItem()->title(), "");
    stage.navigation->popViewController(false);
    stage.settle();
    EXPECT_EQ(collection->semanticContentAttribute(), kit::UISemanticContentAttribute::forceRightToLeft);
}

TEST_F(ProductsListCarouselViewControllerTest, ShowAllAndTileTap_Embedded_PushOnTheParentsStack) {
    auto category = std::make_shared<ProductCategoriesModel>();
    category->id = 9;
    // A missing category must not block the show-all button: the list still opens, with a null
    // model.
    const struct {
        const char* name;
        std::shared_ptr<ProductCategoriesModel> category;
    } cases[] = {{"with category", category}, {"without category", nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        auto screen = carousel();
        auto product = fakeProduct({.id = 5});
        screen->Products = std::vector{product};
        screen->category = c.category;
        auto stage = embed(screen);
        // The probe taps within a window, so it is made after the stage.
        support::ScreenProbe probe(stage.window);

        ASSERT_EQ(probe.tap(screen->btn_showAll.lock()), std::nullopt);
        auto list = std::dynamic_pointer_cast<ActivityViewController>(stage.navigation->topViewController());
        ASSERT_TRUE(list);
        EXPECT_EQ(list->CategoryModel, c.category);
        EXPECT_EQ(list->customURL, "");

        // Takes the list off the stack first, so the tile is tapped on the screen that shows it
        // and the page found on top afterwards comes from that tap.
        stage.navigation->popViewController(false);
        stage.settle();
        ASSERT_EQ(screen->collectionView.lock()->simulateTapItem(kit::IndexPath::forItem(0, 0)),
                  std::nullopt);
        auto page =
            std::dynamic_pointer_cast<NewProductDetailsViewController>(stage.navigation->topViewController());
        ASSERT_TRUE(page);
        EXPECT_EQ(page->product, product);
    }
}

}  // namespace
}  // namespace app
