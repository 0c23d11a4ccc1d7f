// The tile's cart actions against the cart endpoints of a loopback shop.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "StripTestSupport.h"
#include "cart/ShoppingCart.h"
#include "forms/NewRegisterVC.h"
#include "product/AddToCartViewController.h"
#include "product/ChooseCountViewController.h"
#include "strips/ListProductCollectionViewCell.h"
#include "support/LoopbackShop.h"
#include "support/RunLoopHelpers.h"
#include "support/ScreenProbe.h"
#include "ui/UIViewOverlays.h"
#include "uikit/UINavigationItem.h"
#include "uikit/UINib.h"

namespace app {
namespace {

using striptest::fakeProduct;
using striptest::ProductSpec;
using striptest::shop;
using support::LoopbackShop;

constexpr const char* kAddPath = "/zephlon/cart/add_to_cart";
constexpr const char* kCartPath = "/zephlon/cart";
constexpr const char* kAdded = "با موفقیت به سبد خرید اضافه شد.";

// Tests the tile on its own, on a plain screen with no table or strip around it. The tile gets the
// stage's navigation controller, so the screens it opens are found there, pushed on the stack or
// presented over it.
class ListProductCollectionViewCellCartTest : public ::testing::Test {
  protected:
    void SetUp() override { restart(); }
    void TearDown() override {
        stage_ = {};
        shop_.reset();
    }
    void restart() {
        stage_ = {};
        shop_.reset();
        striptest::resetStrips();
        shop_ = std::make_unique<LoopbackShop>();
        shop().ServerName = shop_->baseURL();
        // The screen has to exist before the stage is built around it, and it's replaced on each
        // restart, so tiles from an earlier case aren't on the new screen.
        screen_ = kit::make<kit::UIViewController>();
        stage_ = striptest::Stage::around(screen_);
    }
    // A tile on the visible screen, bound to the product.
    std::shared_ptr<ListProductCollectionViewCell> tileFor(const std::shared_ptr<ProductsModel>& product) {
        auto cell = kit::UINib::loadNib<ListProductCollectionViewCell>("ListProductCollectionViewCell");
        screen_->view()->addSubview(cell);
        cell->setData(product, kit::IndexPath::forItem(0, 0), stage_.navigation);
        return cell;
    }
    // Until the reply to the add has been handled, which shows a banner either way.
    static bool waitForBanner() {
        // False if no banner came before the pumping ended. A title still listed from an earlier
        // add satisfies it at once, so it can wait for the first reply after a restart, not for a
        // second.
        return support::pumpUntil([] { return !striptest::bannerTitles().empty(); });
    }

    std::unique_ptr<LoopbackShop> shop_;
    std::shared_ptr<kit::UIViewController> screen_;
    striptest::Stage stage_;
};

TEST_F(ListProductCollectionViewCellCartTest, AddToCart_RoadsByStyleTypeAndCredit_ReachTheirScreens) {
    // serverAdd and walletForm begin alike, with an add sent to the shop; the wallet form follows
    // once that has succeeded. The two choosers open without an add being sent.
    enum class Road { serverAdd, quantityChooser, optionChooser, walletForm };
    struct Case {
        const char* name;
        CartButtonType style;
        ProductSpec product;
        Road road;
    };
    // A variable product opens the option chooser under both styles tried. For a simple one,
    // credit outweighs the keyboard style: without credit it opens the quantity chooser, with
    // credit it goes to the server and then to the wallet form.
    const Case cases[] = {
        {"simple button, simple", CartButtonType::simple_button, {.id = 31}, Road::serverAdd},
        {"toggle, simple credit", CartButtonType::toggle, {.id = 31, .credit = true}, Road::walletForm},
        {"keyboard, simple", CartButtonType::keyboard, {.id = 31}, Road::quantityChooser},
        {"keyboard, simple credit", CartButtonType::keyboard, {.id = 31, .credit = true}, Road::walletForm},
        {"simple button, variable",
         CartButtonType::simple_button,
         {.id = 31, .type = "variable"},
         Road::optionChooser},
        {"keyboard, variable", CartButtonType::keyboard, {.id = 31, .type = "variable"}, Road::optionChooser},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        restart();
        shop_->route("POST", kAddPath, LoopbackShop::fixture("add_to_cart-added.json"));
        shop().set_cart_button_type(c.style);
        auto product = fakeProduct(c.product);
        auto cell = tileFor(product);
        auto add = cell->btn_AddToCart.lock();
        ASSERT_TRUE(add);
        support::ScreenProbe probe(stage_.window);
        ASSERT_EQ(probe.tap(add), std::nullopt);

        switch (c.road) {
            case Road::serverAdd:
            case Road::walletForm: {
                ASSERT_TRUE(waitForBanner());
                EXPECT_EQ(shop_->lastRequest().path, kAddPath);
                EXPECT_EQ(striptest::bannerTitles(), std::vector<std::string>{kAdded});
                support::advance(0.5);
                EXPECT_FALSE(UIViewExt::hasActivityIndicatory(add)) << "gone once faded out";
                EXPECT_EQ(ShoppingCart::shared().quantity(31), 2)
                    << "the server's lines replace the local add";
                auto top = stage_.navigation->topViewController();
                if (c.road == Road::serverAdd) {
                    EXPECT_EQ(top, screen_);
                    break;
                }
                auto form = std::dynamic_pointer_cast<NewRegisterVC>(top);
                ASSERT_TRUE(form);
                EXPECT_EQ(form->pageType, NewRegisterVC::RegisterPageTypeEnum::Checkout);
                EXPECT_TRUE(form->isEditOrNewUser);
                // The opener's title is replaced by the form's own as soon as it shows.
                EXPECT_EQ(form->navigationItem()->title(), "ویرایش ارسال");
                ASSERT_TRUE(form->successCB);
                // Calling the callback takes the place of completing the form; the shipping step
                // must then be pushed above the form, not replace it, so three controllers are
                // stacked.
                form->successCB();
                kit::RunLoop::main().runUntilIdle();
                EXPECT_EQ(stage_.stack(), (std::vector<std::string>{"UIViewController", "NewRegisterVC",
                                                                    "ChooseShippingMethodTVC"}));
                break;
            }
            case Road::quantityChooser: {
                // The chooser is presented, not pushed, so it's looked up as the presented
                // controller. Picking a quantity comes before anything is sent, hence no request
                // so far.
                auto chooser = std::dynamic_pointer_cast<ChooseCountViewController>(
                    stage_.navigation->presentedViewController());
                ASSERT_TRUE(chooser);
                EXPECT_EQ(chooser->Product, product);
                EXPECT_FALSE(chooser->ChangeCount);
                EXPECT_EQ(shop_->requestCount(), 0u);
                break;
            }
            case Road::optionChooser: {
                auto chooser = std::dynamic_pointer_cast<AddToCartViewController>(
                    stage_.navigation->presentedViewController());
                ASSERT_TRUE(chooser);
                EXPECT_EQ(chooser->Product, product);
                EXPECT_EQ(chooser->ParentViewController.lock(), stage_.navigation);
                EXPECT_EQ(chooser->modalPresentationStyle(), kit::UIModalPresentationStyle::custom);
                // The overlay is looked up by its tag under the navigation controller's view,
                // after queued work has run.
                kit::RunLoop::main().runUntilIdle();
                EXPECT_TRUE(stage_.navigation->view()->viewWithTag(UIViewExt::kOverlayTag));
                // The request may arrive later than the sheet's presentation, so it's waited for;
                // its path ends in the product's id, 31.
                ASSERT_TRUE(support::pumpUntil([&] { return shop_->requestCount() >= 1; }));
                EXPECT_EQ(shop_->lastRequest().path, "/zephlon/get_product_variation/31")
                    << "the sheet fetches the variations, nothing goes to the cart";
                break;
            }
        }
    }
}

TEST_F(ListProductCollectionViewCellCartTest, AddToCart_Refused_ShowsTheWarningAndChangesNothing) {
    shop_->route("POST", kAddPath, {.status = 400, .body = R"({"errors":[{"message":"موجودی کافی نیست"}]})"});
    shop().set_cart_button_type(CartButtonType::simple_button);
    // Credit is set so that a success would lead to the wallet form; staying on the screen thus
    // shows that the refusal stopped it.
    auto cell = tileFor(fakeProduct({.id = 31, .credit = true}));
    auto add = cell->btn_AddToCart.lock();
    add->sendActions(kit::UIControlEvents::touchUpInside);
    ASSERT_TRUE(waitForBanner());
    EXPECT_EQ(striptest::bannerTitles(), std::vector<std::string>{"موجودی کافی نیست"});
    support::advance(0.5);
    EXPECT_FALSE(UIViewExt::hasActivityIndicatory(add));
    EXPECT_EQ(ShoppingCart::shared().quantity(31), 0);
    EXPECT_EQ(stage_.navigation->topViewController(), screen_) << "no wallet form after a refusal";
}

// The guard compares the cart's quantity with the stock and blocks an add when the cart is already
// above it. With 2 in the cart, stock 2 passes, as 2 is not above 2, and stock 1 is blocked;
// inStock false blocks even with stock 5.
TEST_F(ListProductCollectionViewCellCartTest, AddToCart_StockGuard_LetsOneBeyondTheStockButNotOutOfStock) {
    shop_->route("POST", kAddPath, LoopbackShop::fixture("add_to_cart-added.json"));
    shop().set_cart_button_type(CartButtonType::simple_button);
    auto line = fakeProduct({.id = 31});
    line->quantity = 2;
    ShoppingCart::shared().setCartItems({line});

    auto full = tileFor(fakeProduct({.id = 31, .managingStock = true, .stock = 2}));
    full->btn_AddToCart.lock()->sendActions(kit::UIControlEvents::touchUpInside);
    // The first add must be answered before the other taps; its reply leaves product 31 at 2, so
    // the last tile is still judged with 2 in the cart.
    ASSERT_TRUE(waitForBanner()) << "a cart holding the whole stock still adds one more";

    auto gone = tileFor(fakeProduct({.id = 31, .inStock = false, .managingStock = true, .stock = 5}));
    gone->btn_AddToCart.lock()->sendActions(kit::UIControlEvents::touchUpInside);
    auto less = tileFor(fakeProduct({.id = 31, .managingStock = true, .stock = 1}));
    less->btn_AddToCart.lock()->sendActions(kit::UIControlEvents::touchUpInside);
    kit::RunLoop::main().runUntilIdle();
    EXPECT_EQ(shop_->requestCount(), 1u);
}

TEST_F(ListProductCollectionViewCellCartTest, Minus_AtOne_RemovesOnTheServerThenShowsZero) {
    // Holding the reply opens a gap between the request's arrival and its answer, in which the
    // waiting state can be checked. Without it the removal could finish before the indicator is
    // seen.
    shop_->hold(kCartPath);
    shop_->route("POST", kCartPath, LoopbackShop::fixture("cart-empty.json"));
    shop().set_cart_button_type(CartButtonType::toggle);
    auto product = fakeProduct({.id = 31});
    // The cart line is in place before the tile is bound, so the tile starts at 1, where a minus
    // means removal.
    ShoppingCart::shared().setCartItems({product});
    product->quantity = 1;
    auto cell = tileFor(product);
    ASSERT_EQ(cell->orderCount(), 1);

    auto minus = cell->btn_minus.lock();
    minus->sendActions(kit::UIControlEvents::touchUpInside);
    // The shop counts the request while its reply is still held, so this wait ends before the
    // removal is answered.
    ASSERT_TRUE(support::pumpUntil([&] { return shop_->requestCount() >= 1; }));
    EXPECT_TRUE(UIViewExt::hasActivityIndicatory(minus)) << "until the cart reports the removal";
    // The tile doesn't count down ahead of the server: it stays at 1 until the reply is released,
    // then goes to 0.
    EXPECT_EQ(cell->orderCount(), 1);
    shop_->release(kCartPath);
    ASSERT_TRUE(support::pumpUntil([&] { return cell->orderCount() == 0; }));
    EXPECT_EQ(cell->lbl_procuctCount.lock()->text(), "۰");
    support::advance(1);
    EXPECT_FALSE(UIViewExt::hasActivityIndicatory(minus));
}

}  // namespace
}  // namespace app
