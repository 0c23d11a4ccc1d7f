/*
 * Checks the cart strip, a screen that shows the lines of the shared cart as cards, sizes them by
 * title and opens the product page of a tapped line. Tests fill the cart through `cartOf` before
 * the view loads, since the load reads it; after that the strip follows cart changes by itself.
 * The cards hold the cart's own line objects, so a change made through one is seen by the other.
 * The cart, the customer's language, the text measure and the screen bounds are shared state that
 * the tests set up beforehand.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "StripTestSupport.h"
#include "cart/ShoppingCart.h"
#include "core/Formatters.h"
#include "models/CustomerModel.h"
#include "product/NewProductDetailsViewController.h"
#include "strips/ShoppingCartProductsCarouselViewController.h"
#include "strips/ShoppingCartProductsCollectionViewCell.h"
#include "support/ScreenProbe.h"
#include "ui/UIColorExt.h"
#include "uikit/TextMetrics.h"
#include "uikit/UIScreen.h"

namespace app {
namespace {

using striptest::fakeProduct;

class ShoppingCartProductsCarouselViewControllerTest : public ::testing::Test {
  protected:
    void SetUp() override { striptest::resetStrips(); }
    // The card size test replaces the text measure and the screen bounds for the whole process.
    // Putting them back here, even after a failed check, keeps later tests from measuring with its
    // values.
    void TearDown() override {
        kit::TextMetrics::setMeasure({});
        kit::UIScreen::main().setBounds(kit::UIScreen::defaultSize);
    }

    static std::shared_ptr<ShoppingCartProductsCarouselViewController> strip() {
        return kit::UIStoryboard("Main")
            .instantiateViewController<ShoppingCartProductsCarouselViewController>(
                "ShoppingCartProductsCarouselViewController");
    }
    static void cartOf(std::vector<std::shared_ptr<ProductsModel>> lines) {
        ShoppingCart::shared().setCartItems(std::move(lines));
    }
    // The cast gives null when the cell is missing or of another class. Items are numbered from 0
    // in the order of the cart's lines.
    static std::shared_ptr<ShoppingCartProductsCollectionViewCell> card(
        const ShoppingCartProductsCarouselViewController& screen, int item) {
        return std::dynamic_pointer_cast<ShoppingCartProductsCollectionViewCell>(
            screen.collectionView.lock()->cellForItem(kit::IndexPath::forItem(item, 0)));
    }
};

TEST_F(ShoppingCartProductsCarouselViewControllerTest, CardSize_ByTitleWidthAndScreenHeight) {
    // The width is the title's width plus 32, but at least 200: 168 gives exactly 200, 169 gives
    // 201 and 300 gives 332. The height depends on the screen: 160 below a height of 500, 249 from
    // 500 up, which the rows at 499 and 500 pin down.
    const struct {
        kit::CGFloat titleWidth;
        kit::CGFloat screenHeight;
        kit::CGSize size;
    } cases[] = {{100, 667, {200, 249}},
                 {300, 667, {332, 249}},
                 {168, 499, {200, 160}},
                 {169, 500, {201, 249}},
                 {0, 480, {200, 160}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.titleWidth) + " wide on " + std::to_string(c.screenHeight));
        SetUp();
        // Returns the row's width whatever the text or font, so the expected sizes do not depend
        // on real font metrics.
        kit::TextMetrics::setMeasure(
            [width = c.titleWidth](std::string_view, const kit::UIFont&, kit::CGFloat, int) {
                return kit::CGSize{width, 14};
            });
        kit::UIScreen::main().setBounds({375, c.screenHeight});
        cartOf({fakeProduct({.title = "دفتر"})});
        auto screen = strip();
        screen->loadViewIfNeeded();
        // Called directly with a null collection view and layout, so the size has to come from the
        // strip's own list, the text measure and the screen bounds.
        EXPECT_EQ(screen->sizeForItem(nullptr, nullptr, kit::IndexPath::forItem(0, 0)), c.size);
    }
}

TEST_F(ShoppingCartProductsCarouselViewControllerTest, CardSize_RowBeyondTheList_KeepsTheLayoutsSize) {
    auto screen = strip();
    // An empty result means the strip has no size of its own to give. Before the load its list is
    // empty, so even row 0 is out of range; with one line loaded, row 1 is the first one past the
    // end.
    EXPECT_EQ(screen->sizeForItem(nullptr, nullptr, kit::IndexPath::forItem(0, 0)), std::nullopt)
        << "before load there are no products";
    cartOf({fakeProduct({})});
    screen->loadViewIfNeeded();
    EXPECT_EQ(screen->sizeForItem(nullptr, nullptr, kit::IndexPath::forItem(1, 0)), std::nullopt);
}

TEST_F(ShoppingCartProductsCarouselViewControllerTest, Load_ByLanguage_SetsTheDirectionAndTheInset) {
    // An empty language is handled like Persian, so a customer without a setting gets right to
    // left. English leaves the direction unspecified, and the inset is the same in the three rows.
    const struct {
        const char* language;
        kit::UISemanticContentAttribute direction;
    } cases[] = {{"en", kit::UISemanticContentAttribute::unspecified},
                 {"", kit::UISemanticContentAttribute::forceRightToLeft},
                 {"fa", kit::UISemanticContentAttribute::forceRightToLeft}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        SetUp();
        currentCustomer().default_language = c.language;
        auto screen = strip();
        screen->loadViewIfNeeded();
        auto collection = screen->collectionView.lock();
        EXPECT_EQ(collection->semanticContentAttribute(), c.direction);
        EXPECT_EQ(collection->contentInset().top, -40);
    }
}

TEST_F(ShoppingCartProductsCarouselViewControllerTest, Bind_LineWithVariation_ShowsItsUnitPriceAndTotal) {
    auto line = fakeProduct({.id = 31, .title = "پیراهن", .price = 1000});
    // Differs from the plain title so that the test can tell them apart. Binding copies this text
    // into the line's own `title`, which is why the line is checked as well as the label.
    line->title_with_varation = "پیراهن - آبی";
    line->quantity = 3;
    ServerVariation variation;
    // The variation's price takes the place of the product's 1000, so three pieces come to 3 *
    // 1200 = 3600. The second line has no variation and shows its own 500.
    variation.display_price = 1200;
    line->variations = std::vector<ServerVariation>{variation};
    cartOf({line, fakeProduct({.id = 32, .price = 500})});
    auto screen = strip();
    auto stage = striptest::Stage::around(screen);

    auto first = card(*screen, 0);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->Product, line) << "the card holds the cart's own line";
    EXPECT_EQ(line->title, "پیراهن - آبی");
    EXPECT_EQ(first->lbl_title.lock()->text(), "پیراهن - آبی");
    EXPECT_EQ(first->txt_count.lock()->text(), "۳");
    EXPECT_EQ(first->lbl_price.lock()->text(), formatPrice(1200));
    EXPECT_EQ(first->lbl_totalprice.lock()->text(), formatPrice(3600));
    auto remove = first->btn_delete.lock();
    EXPECT_EQ(remove->layer()->borderColor(), UIColorExt::color(UIColorExt::my::reddark, "11"));
    // The image carries its item index as its tag.
    EXPECT_EQ(card(*screen, 1)->img_product.lock()->tag(), 1);
    EXPECT_EQ(card(*screen, 1)->lbl_price.lock()->text(), formatPrice(500));
}

TEST_F(ShoppingCartProductsCarouselViewControllerTest,
       UpdateItems_CartChanges_ReloadsWithOneRecogniserPerImage) {
    cartOf({fakeProduct({.id = 31})});
    auto screen = strip();
    auto stage = striptest::Stage::around(screen);
    ASSERT_EQ(screen->collectionView.lock()->numberOfItems(0), 1);

    ShoppingCart::shared().addItem(fakeProduct({.id = 32}));
    // Read with no turn of the run loop in between, so the strip has to take in the change before
    // `addItem` returns.
    EXPECT_EQ(screen->collectionView.lock()->numberOfItems(0), 2);
    ShoppingCart::shared().increaseQuantity(31);
    EXPECT_EQ(card(*screen, 0)->txt_count.lock()->text(), "۱") << "the line started at 0";
    // The cart has changed twice by now, and cards may be bound again at each reload. A recogniser
    // added per bind would pile up on the image, and one tap would then open the page several
    // times.
    for (int item : {0, 1}) {
        auto recognizers = card(*screen, item)->img_product.lock()->gestureRecognizers();
        ASSERT_TRUE(recognizers);
        EXPECT_EQ(recognizers->size(), 1u);
    }
}

TEST_F(ShoppingCartProductsCarouselViewControllerTest, TapCardOrItsImage_PushesTheProductPageOfThatLine) {
    auto second = fakeProduct({.id = 32});
    cartOf({fakeProduct({.id = 31}), second});
    auto screen = strip();
    auto stage = striptest::Stage::around(screen);
    support::ScreenProbe probe(stage.window);

    // Goes through the image's recogniser, whereas the tap further down selects the card itself;
    // the two routes must open the same kind of page. Using the second card shows that the line is
    // looked up by the image's position.
    ASSERT_EQ(probe.tap(card(*screen, 1)->img_product.lock()), std::nullopt);
    auto page =
        std::dynamic_pointer_cast<NewProductDetailsViewController>(stage.navigation->topViewController());
    ASSERT_TRUE(page);
    EXPECT_EQ(page->product, second);
    EXPECT_EQ(stage.navigation->view()->backgroundColor(),
              UIColorExt::color(UIColorExt::my::navigtionbar, "FF"));

    stage.navigation->popViewController(false);
    kit::RunLoop::main().runUntilIdle();
    // Taps the other card this time, so a page left over from the first tap would fail the id
    // check.
    ASSERT_EQ(screen->collectionView.lock()->simulateTapItem(kit::IndexPath::forItem(0, 0)), std::nullopt);
    page = std::dynamic_pointer_cast<NewProductDetailsViewController>(stage.navigation->topViewController());
    ASSERT_TRUE(page);
    EXPECT_EQ(page->product->id, 31);
}

TEST_F(ShoppingCartProductsCarouselViewControllerTest, Appearance_SetsAndClearsTheCartTitle) {
    auto screen = strip();
    auto stage = striptest::Stage::around(screen);
    EXPECT_EQ(screen->navigationItem()->title(), "سبد خرید");
    // Covers the strip so that its disappearance callbacks run. The title is read after the run
    // loop is idle, so a value that lasted just during the leaving does not show here.
    stage.navigation->pushViewController(kit::make<kit::UIViewController>(), false);
    kit::RunLoop::main().runUntilIdle();
    EXPECT_EQ(screen->navigationItem()->title(), "سبد خرید") << "did-disappear sets it again";
}

TEST_F(ShoppingCartProductsCarouselViewControllerTest, Release_AfterLoad_LeavesNoObserverBehind) {
    std::weak_ptr<ShoppingCartProductsCarouselViewController> gone;
    {
        auto screen = strip();
        screen->loadViewIfNeeded();
        // A weak pointer, so it does not keep the screen alive. Once the block drops the strong
        // one, the screen must be gone, which a cycle between it and its views or handlers would
        // prevent.
        gone = screen;
    }
    EXPECT_TRUE(gone.expired());
    // Has no check of its own: a handler still registered for the released screen would run now
    // and touch freed memory.
    ShoppingCart::shared().addItem(fakeProduct({.id = 40}));
}

}  // namespace
}  // namespace app
