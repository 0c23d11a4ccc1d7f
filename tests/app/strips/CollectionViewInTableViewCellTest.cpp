// The product strip in a hosting table, tapped through with the screen probe; cart calls go to a loopback
// shop.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "StripTestSupport.h"
#include "cart/ShoppingCart.h"
#include "catalogue/ActivityViewController.h"
#include "product/NewProductDetailsViewController.h"
#include "strips/CollectionViewInTableViewCell.h"
#include "strips/ListProductCollectionViewCell.h"
#include "support/LoopbackShop.h"
#include "support/RunLoopHelpers.h"
#include "support/ScreenProbe.h"
#include "ui/UIColorExt.h"
#include "ui/UIViewOverlays.h"

namespace app {
namespace {

using striptest::fakeProduct;
using striptest::shop;
using support::LoopbackShop;

// Goes both to the stage and to dequeueReusableCell(), so the two agree on the identifier of the
// row's cell.
constexpr const char* kNib = "CollectionViewInTableViewCell";

// A product strip with a loopback shop behind it. The stage is released before the server, in
// TearDown() as in restart(), so the screens are let go while the address they use is still
// served.
class CollectionViewInTableViewCellTest : public ::testing::Test {
  protected:
    void SetUp() override { restart(); }
    void TearDown() override {
        stage_ = {};
        shopServer_.reset();
    }
    // Also called inside a test, to give a case its own shop and stage. The new address is written
    // after resetStrips(), so the reset can't undo it, and before host(), so the strip is built
    // against the new server.
    void restart() {
        stage_ = {};
        shopServer_.reset();
        striptest::resetStrips();
        shopServer_ = std::make_unique<LoopbackShop>();
        shop().ServerName = shopServer_->baseURL();
    }

    // The strip as the home rows fill it, in the host's one row.
    void host(std::optional<std::vector<std::shared_ptr<ProductsModel>>> products,
              std::shared_ptr<ProductCategoriesModel> category = nullptr, std::string customUrl = {}) {
        stage_ = striptest::Stage::hosting(kNib, [=, this](striptest::StripHostScreen& screen,
                                                           const std::shared_ptr<kit::UITableView>& table) {
            auto cell = std::dynamic_pointer_cast<CollectionViewInTableViewCell>(
                table->dequeueReusableCell(kNib, kit::IndexPath::forRow(0, 0)));
            cell->setData(screen.sharedAs<kit::UIViewController>(), "پرفروش ترین", products, category);
            cell->customUrl = customUrl;
            cell->collectionView.lock()->reloadData();
            strip_ = cell;
            return std::static_pointer_cast<kit::UITableViewCell>(cell);
        });
        stage_.settle();
    }
    // Null when the collection view has no cell at that item or the cell is of another type.
    std::shared_ptr<ListProductCollectionViewCell> tile(int item) {
        return std::dynamic_pointer_cast<ListProductCollectionViewCell>(
            strip_.lock()->collectionView.lock()->cellForItem(kit::IndexPath::forItem(item, 0)));
    }

    // Declared before stage_, so destruction in reverse order would also drop the stage first.
    std::unique_ptr<LoopbackShop> shopServer_;
    striptest::Stage stage_;
    // Weak, so the fixture doesn't keep the strip alive; the release test depends on this.
    std::weak_ptr<CollectionViewInTableViewCell> strip_;
};

TEST_F(CollectionViewInTableViewCellTest, Load_FromItsNib_StartsTheCountdownAndStylesTheHeader) {
    host(std::vector{fakeProduct({.id = 1}), fakeProduct({.id = 2})});
    auto strip = strip_.lock();
    ASSERT_TRUE(strip);
    auto countdown = strip->specialOffer.lock();
    EXPECT_EQ(countdown->lbl_hours.lock()->text(), "08");
    EXPECT_EQ(countdown->lbl_minutes.lock()->text(), "39");
    EXPECT_EQ(countdown->lbl_seconds.lock()->text(), "43");
    EXPECT_EQ(strip->collectionView.lock()->semanticContentAttribute(),
              kit::UISemanticContentAttribute::forceRightToLeft);
    EXPECT_TRUE(strip->vw_topSeperator.lock()->isHidden());
    EXPECT_TRUE(strip->vw_bottomSeperator.lock()->isHidden());
    EXPECT_EQ(strip->btn_showall.lock()->title(kit::UIControlState::normal), "نمایش همه");
    auto title = strip->lbl_title.lock();
    EXPECT_EQ(title->text(), "پرفروش ترین");
    EXPECT_EQ(title->tag(), 111);
    auto button = strip->btn_title.lock();
    EXPECT_EQ(button->backgroundColor(), UIColorExt::color(UIColorExt::my::navigtionbar, "FF"));
    EXPECT_EQ(button->titleColor(kit::UIControlState::normal),
              UIColorExt::color(UIColorExt::my::secondColor, "FF"));
    EXPECT_EQ(button->layer()->cornerRadius(), 5);
    EXPECT_EQ(button->layer()->borderWidth(), 2);
    EXPECT_EQ(strip->collectionView.lock()->numberOfItems(0), 2);
    // Item 0 is the first product of the list, although the strip is laid out from the right.
    EXPECT_EQ(tile(0)->product->id, 1);
}

TEST_F(CollectionViewInTableViewCellTest, ItemSize_ByCatalogMode_IsTheSameForEveryTile) {
    host(std::vector{fakeProduct({})});
    auto strip = strip_.lock();
    // The answer needs neither a collection view nor a layout nor an existing item. The same strip
    // is asked twice without being bound again: 180 by 310 at first, 200 by 200 once the mode is
    // on, so the size follows the shop's setting at the time of the call.
    EXPECT_EQ(strip->sizeForItem(nullptr, nullptr, {}), (kit::CGSize{180, 310}));
    shop().plugins_catalog_mode = true;
    EXPECT_EQ(strip->sizeForItem(nullptr, nullptr, kit::IndexPath::forItem(5, 0)), (kit::CGSize{200, 200}));
}

TEST_F(CollectionViewInTableViewCellTest, Products_NoneOrRowBeyondThem_ShowNothingAndOpenNothing) {
    host(std::nullopt);
    auto strip = strip_.lock();
    EXPECT_EQ(strip->collectionView.lock()->numberOfItems(0), 0);
    strip->didSelectItem(strip->collectionView.lock(), kit::IndexPath::forItem(0, 0));
    EXPECT_EQ(stage_.stack().size(), 1u);

    // Asks the strip itself, not the collection view, which has no items here; item 4 yields a
    // tile of the right type with no product.
    auto cell = strip->cellForItem(strip->collectionView.lock(), kit::IndexPath::forItem(4, 0));
    auto unbound = std::dynamic_pointer_cast<ListProductCollectionViewCell>(cell);
    ASSERT_TRUE(unbound);
    EXPECT_FALSE(unbound->product);
}

TEST_F(CollectionViewInTableViewCellTest, ShowAll_ByCategory_OpensTheListOnTheCategoryOrTheCustomAddress) {
    const struct {
        const char* name;
        std::int64_t categoryId;  // -1: none
        bool listsCategory;
    } cases[] = {{"no category", -1, false}, {"category 0", 0, false}, {"category 42", 42, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        restart();
        std::shared_ptr<ProductCategoriesModel> category;
        if (c.categoryId >= 0) {
            category = std::make_shared<ProductCategoriesModel>();
            category->id = c.categoryId;
        }
        host(std::vector{fakeProduct({})}, category, "http://shop/zephlon/products?sortby=date");
        support::ScreenProbe probe(stage_.window);
        ASSERT_EQ(probe.tap(strip_.lock()->btn_showAll.lock()), std::nullopt);
        auto list = std::dynamic_pointer_cast<ActivityViewController>(stage_.navigation->topViewController());
        ASSERT_TRUE(list);
        EXPECT_EQ(list->CategoryModel, c.listsCategory ? category : nullptr);
        EXPECT_EQ(list->customURL, c.listsCategory ? "" : "http://shop/zephlon/products?sortby=date");
    }
}

TEST_F(CollectionViewInTableViewCellTest, TileTap_ThirdTile_PushesTheProductPageOfTheThirdProduct) {
    auto third = fakeProduct({.id = 3});
    host(std::vector{fakeProduct({.id = 1}), fakeProduct({.id = 2}), third});
    auto collection = strip_.lock()->collectionView.lock();
    // Item 2 is the last of three and so lies at this end. Scrolling there and laying out at once
    // gives it a cell before the tap.
    collection->setContentOffset({0, 0});  // the left end of a right-to-left strip
    collection->layoutIfNeeded();
    ASSERT_EQ(collection->simulateTapItem(kit::IndexPath::forItem(2, 0)), std::nullopt);
    auto page =
        std::dynamic_pointer_cast<NewProductDetailsViewController>(stage_.navigation->topViewController());
    ASSERT_TRUE(page);
    EXPECT_EQ(page->product, third);
    EXPECT_EQ(stage_.navigation->view()->backgroundColor(),
              UIColorExt::color(UIColorExt::my::navigtionbar, "FF"));
}

TEST_F(CollectionViewInTableViewCellTest, TileControls_PlusThenMinusToRemoval_FollowTheCart) {
    // Reply for the removal; the plus taps and the first minus change the count without a reply
    // set up for them.
    shopServer_->route("POST", "/zephlon/cart", LoopbackShop::fixture("cart-empty.json"));
    shop().set_cart_button_type(CartButtonType::toggle);
    host(std::vector{fakeProduct({.id = 31}), fakeProduct({.id = 32})});
    support::ScreenProbe probe(stage_.window);
    auto first = tile(0);

    // The count of product 31 goes 0, 1, 2 with the two plus taps and back to 1 with the first
    // minus; the labels are read at once, in Persian digits. The second minus is different: it has
    // to go through the server, so the test pumps the run loop until the tile reaches 0.
    ASSERT_EQ(probe.tap(first->btn_increase.lock()), std::nullopt);
    ASSERT_EQ(probe.tap(first->btn_increase.lock()), std::nullopt);
    EXPECT_EQ(ShoppingCart::shared().quantity(31), 2);
    EXPECT_EQ(first->lbl_procuctCount.lock()->text(), "۲");
    ASSERT_EQ(probe.tap(first->btn_minus.lock()), std::nullopt);
    EXPECT_EQ(first->lbl_procuctCount.lock()->text(), "۱");
    ASSERT_EQ(probe.tap(first->btn_minus.lock()), std::nullopt);
    ASSERT_TRUE(support::pumpUntil([&] { return first->orderCount() == 0; }));
    EXPECT_EQ(shopServer_->lastRequest().path, "/zephlon/cart");
    EXPECT_EQ(first->lbl_procuctCount.lock()->text(), "۰");
    EXPECT_EQ(ShoppingCart::shared().quantity(31), 0);
}

TEST_F(CollectionViewInTableViewCellTest, TileAddButton_Tapped_AddsOnTheServerWithTheSuccessBanner) {
    // The reply's cart holds product 31 with quantity 2, so a single tap ends at 2 and not 1.
    shopServer_->route("POST", "/zephlon/cart/add_to_cart", LoopbackShop::fixture("add_to_cart-added.json"));
    shop().set_cart_button_type(CartButtonType::simple_button);
    host(std::vector{fakeProduct({.id = 31})});
    support::ScreenProbe probe(stage_.window);
    ASSERT_EQ(probe.tap(tile(0)->btn_AddToCart.lock()), std::nullopt);
    ASSERT_TRUE(support::pumpUntil([] { return !striptest::bannerTitles().empty(); }));
    EXPECT_EQ(striptest::bannerTitles(), std::vector<std::string>{"با موفقیت به سبد خرید اضافه شد."});
    EXPECT_EQ(tile(0)->orderCount(), 2) << "the server's cart brings the tile to its count";
}

TEST_F(CollectionViewInTableViewCellTest, ReleasedStrip_CountdownAndCart_KeepNothingAlive) {
    std::weak_ptr<CollectionViewInTableViewCell> gone;
    std::weak_ptr<ListProductCollectionViewCell> goneTile;
    host(std::vector{fakeProduct({.id = 31})});
    gone = strip_;
    // tile() returns a strong reference that ends with this statement, so the test itself keeps
    // just the weak one.
    goneTile = tile(0);
    // Dropping the stage and draining the run loop must release strip and tile, which fails if the
    // countdown or the cart holds either of them strongly.
    stage_ = {};
    kit::RunLoop::main().runUntilIdle();
    EXPECT_TRUE(gone.expired());
    EXPECT_TRUE(goneTile.expired());
    // Gives the countdown three seconds to tick and changes the cart after both cells are gone. No
    // expectation follows: the test passes if neither step trips over a released cell.
    support::advance(3);
    ShoppingCart::shared().addItem(fakeProduct({.id = 31}));
}

}  // namespace
}  // namespace app
