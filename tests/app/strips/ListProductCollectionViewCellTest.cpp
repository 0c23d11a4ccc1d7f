/*
 * Drives the product tile through its nib and checks what a bind leaves in its outlets. A test
 * sets shop settings first, because setData is what turns them, the product and the cart into
 * prices, badges, buttons and images. Later tests change the shared cart directly or through the
 * tile's buttons and expect the count to follow, or hold one image reply back to test a rebind in
 * mid-load. Shop, cart and image registry are shared state, so tables that change them reset
 * before each row. The last test checks the discount arithmetic without a tile.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <string>

#include "StripTestSupport.h"
#include "cart/ShoppingCart.h"
#include "core/Formatters.h"
#include "net/HTTPClient.h"
#include "strips/ListProductCollectionViewCell.h"
#include "support/LoopbackShop.h"
#include "support/RunLoopHelpers.h"
#include "support/TestImages.h"
#include "ui/UIColorExt.h"
#include "uikit/HexColor.h"
#include "uikit/UIImage.h"
#include "uikit/UINib.h"

namespace app {
namespace {

using striptest::fakeProduct;
using striptest::ProductSpec;
using striptest::shop;

// Fixture with static helpers that make a tile and read its outlets. The outlets are weak pointers
// that the readers lock without a null check, so they suit only outlets still in the view tree;
// the add button, which can vanish, is locked and tested by hand instead.
class ListProductCollectionViewCellTest : public ::testing::Test {
  protected:
    // Also called by hand inside table loops, since gtest runs it only once per TEST_F and not
    // once per row.
    void SetUp() override { striptest::resetStrips(); }

    // Loads a tile that has no product yet; the nib name is a parameter so that the single-column
    // layout can be tested through the same class.
    static std::shared_ptr<ListProductCollectionViewCell> tile(
        const char* nib = "ListProductCollectionViewCell") {
        return kit::UINib::loadNib<ListProductCollectionViewCell>(nib);
    }
    // Binds at item 3 rather than 0 so that the index is recognisable later: the cart button test
    // expects the add button's tag to be 3.
    static std::shared_ptr<ListProductCollectionViewCell> bound(
        const std::shared_ptr<ProductsModel>& product) {
        auto cell = tile();
        cell->setData(product, kit::IndexPath::forItem(3, 0), nullptr);
        return cell;
    }
    // Missing text and empty text both read as "", so this cannot tell the two apart.
    static std::string text(const std::weak_ptr<kit::UILabel>& label) {
        return label.lock()->text().value_or("");
    }
    // Prefers the attributed text, which is how a struck price is set, and falls back to the plain
    // text. An emptied old price therefore reads as "" whichever way it was cleared.
    static std::string struck(const std::weak_ptr<kit::UILabel>& label) {
        auto shown = label.lock();
        return shown->attributedText() ? shown->attributedText()->string() : shown->text().value_or("");
    }
    // A badge is the label's superview, so visibility is read there; the label's own hidden flag
    // is not looked at.
    static bool badgeShown(const std::weak_ptr<kit::UILabel>& label) {
        return !label.lock()->superview()->isHidden();
    }
};

TEST_F(ListProductCollectionViewCellTest, Bind_PriceAndBadgeTable_ShowsThePricesAndTheBadgeOfItsKind) {
    // Large enough that a percentage step overflows: max / 10 times 100 is ten times the 64-bit
    // maximum. The price itself still fits, so the row expects both prices but no badge.
    constexpr std::int64_t kHuge = std::numeric_limits<std::int64_t>::max() / 10;
    // One bind and its expected outcome. kind is the shop's badge setting; v1 and v2 say which of
    // the two badges shows, and no row expects both.
    struct Case {
        const char* name;
        ProductSpec product;
        const char* kind;
        std::string newPrice;
        std::string oldPrice;
        bool v1;
        bool v2;
        std::string badge;  // the shown badge's text, when one shows
    };
    // The badge is 100 minus the whole-number share: 750 of 1000 is 75, giving 25, and 333 of 1000
    // is 33.3, cut to 33, giving 67. A regular price of 0 or "abc" still prints as 0 but gives no
    // badge. Among variation prices, blanks and "0" do not count: "500", "", "900" becomes a range
    // from 500 to 900, two equal prices become one, and with none left the product's own 700 is
    // used. Out of stock replaces the price only when stock is managed.
    const Case cases[] = {
        {"no sale", {.price = 1200}, "v2", formatPrice(1200), "", false, false, ""},
        {"sale 0 is no sale", {.price = 1200, .sale = 0}, "v2", formatPrice(1200), "", false, false, ""},
        {"sale v2",
         {.sale = 750, .regular = "1000"},
         "v2",
         formatPrice(750),
         formatPrice(1000),
         false,
         true,
         formatNumber(25) + " % تخفیف"},
        {"sale v1",
         {.sale = 750, .regular = "1000"},
         "v1",
         formatPrice(750),
         formatPrice(1000),
         true,
         false,
         formatNumber(25) + " %"},
        {"sale hide",
         {.sale = 750, .regular = "1000"},
         "hide",
         formatPrice(750),
         formatPrice(1000),
         false,
         false,
         ""},
        {"sale other kind",
         {.sale = 750, .regular = "1000"},
         "v3",
         formatPrice(750),
         formatPrice(1000),
         false,
         false,
         ""},
        {"333 of 1000 rounds the share down",
         {.sale = 333, .regular = "1000"},
         "v2",
         formatPrice(333),
         formatPrice(1000),
         false,
         true,
         formatNumber(67) + " % تخفیف"},
        {"regular 0",
         {.sale = 333, .regular = "0"},
         "v2",
         formatPrice(333),
         formatPrice(0),
         false,
         false,
         ""},
        {"regular not a number",
         {.sale = 333, .regular = "abc"},
         "v1",
         formatPrice(333),
         formatPrice(0),
         false,
         false,
         ""},
        {"sale overflows",
         {.sale = kHuge, .regular = "1000"},
         "v2",
         formatPrice(kHuge),
         formatPrice(1000),
         false,
         false,
         ""},
        {"variation range",
         {.price = 700, .variationPrices = {{"500", "", "900"}}},
         "v2",
         formatPrice(500) + " - " + formatPrice(900),
         "",
         false,
         false,
         ""},
        {"variations of one price",
         {.price = 700, .variationPrices = {{"1000", "1000"}}},
         "v2",
         formatPrice(1000),
         "",
         false,
         false,
         ""},
        {"no priced variation",
         {.price = 700, .variationPrices = {{"", "0"}}},
         "v2",
         formatPrice(700),
         "",
         false,
         false,
         ""},
        {"out of stock, stock not managed",
         {.price = 700, .inStock = false},
         "v2",
         formatPrice(700),
         "",
         false,
         false,
         ""},
        {"out of stock",
         {.sale = 750, .inStock = false, .managingStock = true},
         "v2",
         "ناموجود",
         "",
         false,
         false,
         ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        // Set ahead of the bind, because the badge is chosen while setData runs.
        shop().percentage_discount_view_type = c.kind;
        // A new tile per row keeps rows independent. An out-of-stock bind leaves badges alone, so
        // a reused tile could carry a badge over from an earlier row.
        auto cell = bound(fakeProduct(c.product));
        EXPECT_EQ(text(cell->lbl_newprice), c.newPrice);
        EXPECT_EQ(struck(cell->lbl_oldPrice), c.oldPrice);
        EXPECT_EQ(badgeShown(cell->lbl_discountV1), c.v1);
        EXPECT_EQ(badgeShown(cell->lbl_discountV2), c.v2);
        // A hidden badge may hold any text, so the wording is compared only for the badge that
        // shows.
        if (c.v1) {
            EXPECT_EQ(text(cell->lbl_discountV1), c.badge);
        }
        if (c.v2) {
            EXPECT_EQ(text(cell->lbl_discountV2), c.badge);
        }
    }
}

// Covers styling, which the table above leaves out: the old price must be attributed text, and
// both badges take the shop's colours even though only the v1 kind is selected.
TEST_F(ListProductCollectionViewCellTest, Bind_Sale_StrikesTheRegularPriceAndColoursBothBadges) {
    shop().percentage_discount_view_type = "v1";
    shop().percentage_discount_view_background_color = "#112233";
    // Not parseable as a hex colour, so the label text is expected to fall back to
    // HexColor::defaultColor, while the valid background is still applied.
    shop().percentage_discount_view_foreground_color = "not a colour";
    auto cell = bound(fakeProduct({.sale = 750, .regular = "1000"}));

    auto old = cell->lbl_oldPrice.lock();
    ASSERT_TRUE(old->attributedText());
    EXPECT_EQ(cell->lbl_newprice.lock()->textColor(), UIColorExt::color(UIColorExt::my::priceColor, "FF"));
    for (const auto& label : {cell->lbl_discountV1.lock(), cell->lbl_discountV2.lock()}) {
        EXPECT_EQ(label->superview()->backgroundColor(), kit::HexColor::color("#112233"));
        EXPECT_EQ(label->textColor(), kit::HexColor::defaultColor);
    }
    EXPECT_GT(cell->lbl_discountV1.lock()->superview()->layer()->cornerRadius(), 0);
}

// Rebinds one tile from a sale product to an out-of-stock one, which a fresh tile per case could
// not cover.
TEST_F(ListProductCollectionViewCellTest, Bind_OutOfStock_DimsTheTextAndLeavesTheBadgesAsTheyWere) {
    shop().percentage_discount_view_type = "v2";
    auto cell = bound(fakeProduct({.sale = 750, .regular = "1000"}));
    // Makes sure a badge is there to be carried over; without it the last expectation would prove
    // nothing.
    ASSERT_TRUE(badgeShown(cell->lbl_discountV2));

    // managingStock is needed here: a product with unmanaged stock keeps its price even when
    // inStock is false.
    cell->setData(fakeProduct({.id = 2, .inStock = false, .managingStock = true}), {}, nullptr);
    EXPECT_EQ(text(cell->lbl_newprice), "ناموجود");
    EXPECT_EQ(cell->lbl_newprice.lock()->textColor(), UIColorExt::color(UIColorExt::my::black, "77"));
    EXPECT_TRUE(badgeShown(cell->lbl_discountV2)) << "an out-of-stock bind does not touch the badges";
}

TEST_F(ListProductCollectionViewCellTest, Bind_CatalogMode_EmptiesThePricesAndRemovesTheAddButtonForGood) {
    shop().plugins_catalog_mode = true;
    // A style that shows the add button outside catalog mode, so its absence below comes from
    // catalog mode alone.
    shop().set_cart_button_type(CartButtonType::simple_button);
    auto cell = bound(fakeProduct({.sale = 750, .regular = "1000"}));
    EXPECT_EQ(text(cell->lbl_newprice), "");
    EXPECT_EQ(struck(cell->lbl_oldPrice), "");
    EXPECT_FALSE(cell->btn_AddToCart.lock()) << "the outlet reads empty once the button left its superview";

    // Prices are written again on each of these binds and so return, but the button was taken out
    // of the view tree and a later bind does not recreate it.
    shop().plugins_catalog_mode = false;
    cell->setData(fakeProduct({.price = 900}), {}, nullptr);
    EXPECT_EQ(text(cell->lbl_newprice), formatPrice(900));
    EXPECT_FALSE(cell->btn_AddToCart.lock());
}

// Separates three states of the add button: present with a caption, present but hidden, and gone
// altogether.
TEST_F(ListProductCollectionViewCellTest, Bind_CartControlsByStyle_ShowTheAddButtonOrTheCountGroup) {
    // addPresent means the outlet still points to a button. An empty caption together with
    // addPresent means that button must be hidden.
    struct Case {
        const char* name;
        CartButtonType style;
        ProductSpec product;
        bool catalog;
        bool addPresent;
        std::string caption;  // when the add button shows
        bool groupShown;
    };
    // The count group belongs to the toggle style and a plain product. Variable and credit
    // products fall back to the add button, whose caption depends on the product type. Catalog
    // mode removes the add button but leaves the toggle's count group showing, and the none style
    // shows neither control.
    const Case cases[] = {
        {"toggle simple", CartButtonType::toggle, {}, false, true, "", true},
        {"toggle simple in catalog mode", CartButtonType::toggle, {}, true, false, "", true},
        {"toggle variable",
         CartButtonType::toggle,
         {.type = "variable"},
         false,
         true,
         "انتخاب گزینه ها",
         false},
        {"toggle credit", CartButtonType::toggle, {.credit = true}, false, true, "اضافه به سبد خرید", false},
        {"simple button", CartButtonType::simple_button, {}, false, true, "اضافه به سبد خرید", false},
        {"keyboard variable",
         CartButtonType::keyboard,
         {.type = "variable"},
         false,
         true,
         "انتخاب گزینه ها",
         false},
        {"none", CartButtonType::none, {}, false, false, "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        shop().set_cart_button_type(c.style);
        shop().plugins_catalog_mode = c.catalog;
        auto cell = bound(fakeProduct(c.product));
        auto add = cell->btn_AddToCart.lock();
        // Fatal on mismatch, since the caption checks below dereference the button.
        ASSERT_EQ(add != nullptr, c.addPresent);
        if (!c.caption.empty()) {
            EXPECT_FALSE(add->isHidden());
            EXPECT_EQ(add->title(kit::UIControlState::normal), c.caption);
            // The 3 is the item index passed by bound.
            EXPECT_EQ(add->tag(), 3);
        } else if (add) {
            EXPECT_TRUE(add->isHidden());
        }
        // The group is the plus button's superview; the plus button itself can be hidden while the
        // group shows, as the next test checks.
        EXPECT_EQ(!cell->btn_increase.lock()->superview()->isHidden(), c.groupShown);
    }
}

// Checks the inside of the count group for a given cart and stock, with the cart filled before the
// bind.
TEST_F(ListProductCollectionViewCellTest, Bind_CountGroupByCartAndStock_ShowsCountMinusImageAndPlus) {
    struct Case {
        std::int64_t inCart;
        bool managed;
        std::int64_t stock;
        std::string count;
        std::string minusImage;
        bool plusShown;
        bool open;
    };
    // Unmanaged stock keeps plus visible even at stock 0. Managed stock shows it only while the
    // cart holds less than the stock: 2 of 3 shows it, 3 of 3 and 0 of 0 hide it. Minus turns into
    // the delete icon at exactly 1, and the group counts as open from 1 upwards. Counts are shown
    // in Persian digits.
    const Case cases[] = {
        {0, false, 0, "۰", "ic_minus", true, false},   {1, false, 0, "۱", "icon-delete", true, true},
        {2, false, 0, "۲", "ic_minus", true, true},    {3, true, 3, "۳", "ic_minus", false, true},
        {2, true, 3, "۲", "ic_minus", true, true},     {0, true, 0, "۰", "ic_minus", false, false},
        {1, true, 1, "۱", "icon-delete", false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("in cart " + std::to_string(c.inCart) + ", stock " + std::to_string(c.stock));
        SetUp();
        // Both icons are registered under the names the rows expect, so the button's image can be
        // told apart by name.
        kit::UIImage::registerNamed(
            "ic_minus", std::make_shared<kit::UIImage>(kit::UIImageDescriptor{.name = "ic_minus"}));
        kit::UIImage::registerNamed(
            "icon-delete", std::make_shared<kit::UIImage>(kit::UIImageDescriptor{.name = "icon-delete"}));
        shop().set_cart_button_type(CartButtonType::toggle);
        auto product = fakeProduct({.id = 7, .managingStock = c.managed, .stock = c.stock});
        if (c.inCart > 0) {
            // A separate object with the same id, so the tile has to find its cart line by id and
            // not by pointer.
            auto line = fakeProduct({.id = 7});
            line->quantity = c.inCart;
            ShoppingCart::shared().setCartItems({line});
        }
        auto cell = bound(product);
        EXPECT_EQ(cell->orderCount(), c.inCart);
        EXPECT_EQ(text(cell->lbl_procuctCount), c.count);
        auto minus = cell->btn_minus.lock()->image(kit::UIControlState::normal);
        ASSERT_TRUE(minus);
        EXPECT_EQ(minus->name(), c.minusImage);
        EXPECT_EQ(!cell->btn_increase.lock()->isHidden(), c.plusShown);
        EXPECT_EQ(cell->isOpenChangeCount, c.open);
    }
}

TEST_F(ListProductCollectionViewCellTest, CartChange_AnotherQuantity_FollowsTheCartOncePerChange) {
    shop().set_cart_button_type(CartButtonType::toggle);
    auto product = fakeProduct({.id = 7});
    auto cell = bound(product);
    // Binds the same product a second time, so the changes below reach a tile that has already
    // been rebound.
    cell->setData(product, {}, nullptr);

    // The cart is changed directly, not through the tile's buttons, so the tile can learn of it
    // only by observing the cart.
    ShoppingCart::shared().addItem(product);
    EXPECT_EQ(cell->orderCount(), 1);
    EXPECT_EQ(text(cell->lbl_procuctCount), "۱");
    ShoppingCart::shared().increaseQuantity(7);
    EXPECT_EQ(cell->orderCount(), 2);
    ShoppingCart::shared().clearCart();
    EXPECT_EQ(cell->orderCount(), 0);
    EXPECT_EQ(text(cell->lbl_procuctCount), "۰");
}

// Walks the count from 0 to the stock limit of 2 and back to 1, checking the cart and the tile
// together.
TEST_F(ListProductCollectionViewCellTest, PlusAndMinus_AboveOne_ChangeTheCartLocally) {
    shop().set_cart_button_type(CartButtonType::toggle);
    auto product = fakeProduct({.id = 7, .managingStock = true, .stock = 2});
    auto cell = bound(product);
    auto plus = cell->btn_increase.lock();

    plus->sendActions(kit::UIControlEvents::touchUpInside);
    EXPECT_EQ(ShoppingCart::shared().quantity(7), 1) << "plus at 0 adds the product";
    EXPECT_EQ(cell->orderCount(), 1);
    plus->sendActions(kit::UIControlEvents::touchUpInside);
    EXPECT_EQ(ShoppingCart::shared().quantity(7), 2);
    EXPECT_TRUE(plus->isHidden()) << "the whole stock is in the cart";
    // sendActions fires the action even though the button is now hidden, so this reaches the
    // handler's own stock check rather than relying on the button being out of sight.
    plus->sendActions(kit::UIControlEvents::touchUpInside);
    EXPECT_EQ(ShoppingCart::shared().quantity(7), 2) << "the stock guard stops a third";

    cell->btn_minus.lock()->sendActions(kit::UIControlEvents::touchUpInside);
    EXPECT_EQ(ShoppingCart::shared().quantity(7), 1);
    EXPECT_EQ(cell->orderCount(), 1);
    // With 1 of 2 in the cart there is room again, so plus must come back.
    EXPECT_FALSE(plus->isHidden());
}

TEST_F(ListProductCollectionViewCellTest, ReleasedTile_CartChange_CallsNothingBack) {
    shop().set_cart_button_type(CartButtonType::toggle);
    auto product = fakeProduct({.id = 7});
    std::weak_ptr<ListProductCollectionViewCell> gone;
    {
        // The only strong reference lives in this block; once it ends, the weak pointer shows
        // whether anything else kept the tile.
        auto cell = bound(product);
        gone = cell;
    }
    EXPECT_TRUE(gone.expired()) << "the cart's observer does not keep the tile alive";
    // Changes the cart after the tile is gone, so a callback left behind would run here against a
    // destroyed tile.
    ShoppingCart::shared().addItem(product);
    EXPECT_EQ(ShoppingCart::shared().quantity(7), 1);
}

TEST_F(ListProductCollectionViewCellTest, Bind_Images_PlaceholderForABadAddressAndNoChangeWithoutImages) {
    kit::UIImage::registerNamed(
        "placeholder", std::make_shared<kit::UIImage>(kit::UIImageDescriptor{.name = "placeholder"}));
    // An address that cannot be loaded must leave the placeholder in place, with fill mode and
    // clipping set all the same.
    auto cell = bound(fakeProduct({.imageSrc = "not an address"}));
    auto image = cell->img_product.lock();
    ASSERT_TRUE(image->image());
    EXPECT_EQ(image->image()->name(), "placeholder");
    EXPECT_EQ(image->contentMode(), kit::UIViewContentMode::scaleAspectFill);
    EXPECT_TRUE(image->clipsToBounds());

    // A marker image put in by hand; comparing pointers afterwards shows whether the second bind
    // touched the view.
    auto shown = std::make_shared<kit::UIImage>(kit::UIImageDescriptor{.name = "shown"});
    image->setImage(shown);
    cell->setData(fakeProduct({.id = 2}), {}, nullptr);
    EXPECT_EQ(image->image(), shown) << "a product without images leaves the image view as it was";
}

// A reused tile can receive the older product's image after the newer one. The test forces that
// order and expects the late reply to be ignored.
TEST_F(ListProductCollectionViewCellTest, Rebind_WhileAnImageLoads_ShowsOnlyTheNewProductsImage) {
    kit::UIImage::registerNamed(
        "placeholder", std::make_shared<kit::UIImage>(kit::UIImageDescriptor{.name = "placeholder"}));
    support::LoopbackShop images;
    support::LoopbackShop::Reply png{.body = support::pngFile(8, 8), .contentType = "image/png"};
    images.route("GET", "a.png", png);
    images.route("GET", "b.png", png);
    // Holds back the first product's reply, so the tile is rebound while that request is still
    // open.
    images.hold("a.png");
    auto cell = bound(fakeProduct({.id = 1, .imageSrc = images.baseURL() + "a.png"}));
    auto image = cell->img_product.lock();
    EXPECT_EQ(image->image()->name(), "placeholder") << "while it loads";

    cell->setData(fakeProduct({.id = 2, .imageSrc = images.baseURL() + "b.png"}), {}, nullptr);
    // The placeholder is described by name only, so a non-empty url means a downloaded image has
    // replaced it.
    ASSERT_TRUE(
        support::pumpUntil([&] { return image->image() && !image->image()->descriptor().url.empty(); }));
    images.release("a.png");
    // Waits until no request is pending. Without this the final check could pass merely because
    // the late reply had not arrived yet.
    ASSERT_TRUE(support::pumpUntil([] { return kit::HTTPClient::shared().pendingCount() == 0; }))
        << "the older reply has arrived";
    EXPECT_EQ(image->image()->descriptor().url, images.baseURL() + "b.png");
}

// The second nib must connect the same outlets, since setData writes to them whichever layout was
// loaded; the width check tells the wide layout from the grid one.
TEST_F(ListProductCollectionViewCellTest, SingleColumnNib_Bind_FillsTheSameOutlets) {
    auto cell = tile("ListProductSingleColCollectionViewCell");
    ASSERT_TRUE(cell);
    cell->setData(fakeProduct({.title = "دفتر", .price = 500}), {}, nullptr);
    EXPECT_EQ(text(cell->lbl_title), "دفتر");
    EXPECT_EQ(text(cell->lbl_newprice), formatPrice(500));
    EXPECT_GT(cell->frame().width(), 300);
}

TEST(DiscountPercentageTest, Percentage_EdgeTable_NoneWhereItMeansNothing) {
    // No result is expected for a regular price of 0 or below, or when sale times 100 overflows:
    // max / 50 times 100 is twice the maximum. A sale above the regular price is still a number:
    // 1200 of 1000 is 120, so 100 - 120 gives -20.
    const struct {
        std::int64_t sale, regular;
        std::optional<std::int64_t> expected;
    } cases[] = {{750, 1000, 25},
                 {333, 1000, 67},
                 {1000, 1000, 0},
                 {1200, 1000, -20},
                 {100, 0, std::nullopt},
                 {100, -5, std::nullopt},
                 {std::numeric_limits<std::int64_t>::max() / 50, 1000, std::nullopt}};
    for (const auto& c : cases)
        EXPECT_EQ(discountPercentage(c.sale, c.regular), c.expected) << c.sale << "/" << c.regular;
}

}  // namespace
}  // namespace app
