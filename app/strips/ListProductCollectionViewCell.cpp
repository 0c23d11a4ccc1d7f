/*
 * Fills a product tile from its model and keeps the tile's count in step with the shared cart.
 * setData stores the product first, then binds controls, prices and count, since those steps read
 * the stored product and the shop settings. A cart event reaches CartChange, which calls
 * setOrderCount, which calls refreshCountGroup to repaint the minus image, the number and the plus
 * button. The badge views and the count group have no outlets of their own; they are reached as
 * the superview of a label or button inside them.
 */
#include "strips/ListProductCollectionViewCell.h"

#include <algorithm>
#include <string>
#include <vector>

#include "cart/ShoppingCart.h"
#include "core/CartButtonType.h"
#include "core/Formatters.h"
#include "core/GlobalVariables.h"
#include "core/StringExt.h"
#include "foundation/Localize.h"
#include "strips/StripStyle.h"
#include "ui/UIColorExt.h"
#include "ui/UILabelExt.h"
#include "ui/UIViewExt.h"
#include "uikit/HexColor.h"
#include "uikit/TextMetrics.h"
#include "uikit/UIFont.h"
#include "uikit/UIImage.h"

namespace app {

namespace {

// Serves both as the action name registered in postInit and as the one bindCartControls gives the
// add button, so the two cannot drift apart.
constexpr const char* kAddToCartAction = "AddToCart:";
constexpr const char* kAddCaption = "اضافه به سبد خرید";
constexpr const char* kOptionsCaption = "انتخاب گزینه ها";
constexpr const char* kOutOfStock = "ناموجود";
constexpr const char* kDiscountWord = " % تخفیف";
constexpr const char* kDeleteImage = "icon-delete";
constexpr const char* kMinusImage = "ic_minus";
constexpr const char* kBadgeFace = "IRANSans";
constexpr kit::CGFloat kBadgeFontSize = 14;

const ShopSettings& settings() {
    return GlobalVariables::shared().ShopSetting;
}

using UILabelExt::setText;

void hide(const std::shared_ptr<kit::UIView>& view, bool hidden) {
    if (view) view->setHidden(hidden);
}

std::shared_ptr<kit::UIView> superviewOf(const std::weak_ptr<kit::UIView>& outlet) {
    auto view = outlet.lock();
    return view ? view->superview() : nullptr;
}

// Accepts an outlet of any view type. For a plain UIView outlet both overloads match equally and
// the non-template one wins, so the call inside does not recurse.
template <class View>
std::shared_ptr<kit::UIView> superviewOf(const std::weak_ptr<View>& outlet) {
    return superviewOf(std::weak_ptr<kit::UIView>(outlet.lock()));
}

// The text of a variation price list: the cheapest and the dearest, or one price when they agree.
std::optional<std::string> variationRange(const ProductsModel& product) {
    if (!product.variationsOld) return std::nullopt;
    std::vector<std::int64_t> prices;
    for (const auto& variation : *product.variationsOld) {
        if (!variation) continue;
        // A price of 0 is left out, otherwise it would become the low end of the range.
        if (auto price = StringExt::toInt(variation->price); price != 0) prices.push_back(price);
    }
    if (prices.empty()) return std::nullopt;
    const auto [low, high] = std::minmax_element(prices.begin(), prices.end());
    // Prices 300, 100 and 200 give the range from 100 to 300; 200 and 200 have equal ends and fall
    // through to the single price.
    if (prices.size() >= 2 && *low != *high) return formatPrice(*low) + " - " + formatPrice(*high);
    return formatPrice(prices.front());
}

}  // namespace

std::optional<std::int64_t> discountPercentage(std::int64_t sale, std::int64_t regular) {
    std::int64_t scaled = 0;
    // The regular price is tested first so the division below cannot be by zero, and the
    // multiplication is checked because signed overflow is undefined.
    if (regular <= 0 || __builtin_mul_overflow(sale, std::int64_t{100}, &scaled)) return std::nullopt;
    // A sale of 75 on a regular 100 gives 7500 / 100 = 75, so 25. The division drops its fraction,
    // which rounds the discount up: 2 on 3 gives 200 / 3 = 66, so 34.
    return 100 - scaled / regular;
}

ListProductCollectionViewCell::ListProductCollectionViewCell() = default;
ListProductCollectionViewCell::ListProductCollectionViewCell(const kit::CGRect& frame)
    : kit::UICollectionViewCell(frame) {}
ListProductCollectionViewCell::ListProductCollectionViewCell(const kit::Coder& coder)
    : kit::UICollectionViewCell(coder) {}

void ListProductCollectionViewCell::postInit() {
    kit::UICollectionViewCell::postInit();
    // The plus and minus names must match the strings connectTile passes to addTarget when the nib
    // is loaded.
    registerAction("btn_increaseWithSender:", &ListProductCollectionViewCell::btn_increaseWithSender);
    registerAction("btn_decreaseWithSender:", &ListProductCollectionViewCell::btn_decreaseWithSender);
    registerAction(kAddToCartAction, &ListProductCollectionViewCell::AddToCart);
}

void ListProductCollectionViewCell::setData(const std::shared_ptr<ProductsModel>& bound,
                                            const kit::IndexPath& path,
                                            const std::shared_ptr<kit::UINavigationController>& navigation) {
    product = bound;
    indexPath = path;
    navigationController = navigation;
    // A null product is stored all the same, so CartChange and the button actions return early
    // until the next bind.
    if (!product) return;
    if (auto image = img_product.lock(); StripStyle::showFirstImage(image, *product))
        image->setClipsToBounds(true);
    if (auto title = lbl_title.lock()) {
        title->setText(product->title);
        // Zero means no line limit, so a long title wraps.
        title->setNumberOfLines(0);
    }
    if (auto add = btn_AddToCart.lock()) add->setTag(path.row);
    bindCartControls();
    if (auto card = superviewOf(vw_container))
        UIViewExt::roundCorners(*card, 5, UIColorExt::color(UIColorExt::my::whitedark, "00"));
    bindPrices();
    setText(lbl_procuctCount, StringExt::persianNumberFormatted("0"));
    // Starts from what the cart already holds, so a reused tile drops the previous product's
    // number.
    setOrderCount(ShoppingCart::shared().quantity(product->id));
    // One registration per tile: a new bind replaces the last one.
    std::weak_ptr<ListProductCollectionViewCell> weak = sharedAs<ListProductCollectionViewCell>();
    // The observer holds the tile weakly; a strong capture would let the registration keep the
    // tile alive.
    cartToken_ = kit::NotificationCenter::defaultCenter().addObserver(
        std::string(rawValue(ShoppingCart::EventsName::UpdateItems)), [weak](const kit::Notification&) {
            if (auto self = weak.lock()) self->CartChange();
        });
}

void ListProductCollectionViewCell::bindCartControls() {
    const CartButtonType style = settings().cart_button_type();
    auto group = superviewOf(btn_increase);
    auto add = btn_AddToCart.lock();
    const bool simple = product->type == "simple";
    // Only a simple product that is not a credit item is counted on the tile itself. Under the
    // toggle style the others fall to the next branch: a product with options gets the add button
    // with the options caption, a simple credit item gets it with the add caption.
    if (style == CartButtonType::toggle && simple && !product->is_creditItem) {
        hide(add, true);
        hide(group, false);
    } else if (style != CartButtonType::none) {
        if (add) {
            add->setTitle(kit::localized(simple ? kAddCaption : kOptionsCaption),
                          kit::UIControlState::normal);
            add->addTarget(sharedAs<kit::Object>(), kAddToCartAction, kit::UIControlEvents::touchUpInside);
            add->setHidden(false);
        }
        hide(group, true);
    } else {
        if (add) {
            add->removeTarget(nullptr, std::nullopt, kit::UIControlEvents::allEvents);
            add->removeFromSuperview();
        }
        hide(group, true);
    }
}

void ListProductCollectionViewCell::bindPrices() {
    if (settings().plugins_catalog_mode) {
        setText(lbl_newprice, "");
        setText(lbl_oldPrice, "");
        if (auto add = btn_AddToCart.lock()) add->removeFromSuperview();
        return;
    }
    auto price = lbl_newprice.lock();
    // Only managed stock can show the out-of-stock text; an unmanaged product keeps its price even
    // when in_stock is false.
    if (!product->in_stock && product->managing_stock) {
        if (price) {
            price->setText(kit::localized(kOutOfStock));
            price->setTextColor(UIColorExt::color(UIColorExt::my::black, "77"));
        }
        setText(lbl_oldPrice, "");
        return;
    }
    // Set on each priced bind, because a reused tile may still carry the out-of-stock colour.
    if (price) price->setTextColor(UIColorExt::color(UIColorExt::my::priceColor, "FF"));
    // A missing sale price and a sale price of 0 both mean no sale, so bindSale can dereference
    // sale_price without a check.
    if (product->sale_price.value_or(0) != 0) return bindSale();
    hide(superviewOf(lbl_discountV1), true);
    hide(superviewOf(lbl_discountV2), true);
    setText(lbl_newprice, variationRange(*product).value_or(formatPrice(product->price)));
    setText(lbl_oldPrice, "");
}

void ListProductCollectionViewCell::bindSale() {
    const auto& shop = settings();
    const std::string& kind = shop.percentage_discount_view_type;
    auto v1 = superviewOf(lbl_discountV1);
    auto v2 = superviewOf(lbl_discountV2);
    // A kind that is neither v1 nor v2 hides both badges through these two lines.
    hide(v1, kind != "v1");
    hide(v2, kind != "v2");
    const auto background = kit::HexColor::color(shop.percentage_discount_view_background_color);
    const auto foreground = kit::HexColor::color(shop.percentage_discount_view_foreground_color);
    for (const auto& badge : {v1, v2}) {
        if (badge) badge->setBackgroundColor(background);
    }
    for (const auto& outlet : {lbl_discountV1, lbl_discountV2}) {
        if (auto label = outlet.lock()) label->setTextColor(foreground);
    }
    const std::int64_t sale = *product->sale_price;
    const std::int64_t regular = StringExt::toInt(product->regular_price);
    setText(lbl_newprice, formatPrice(sale));
    if (auto old = lbl_oldPrice.lock()) UILabelExt::lineThroughStyle(*old, formatPrice(regular));
    const auto percentage = discountPercentage(sale, regular);
    // Without a percentage both badges go, even if the kind chose one; the sale price and the
    // struck-out price set above stay.
    if (kind == "hide" || !percentage) {
        hide(v1, true);
        hide(v2, true);
        return;
    }
    const std::string number = formatNumber(*percentage);
    setText(lbl_discountV2, number + kit::localized(kDiscountWord));
    setText(lbl_discountV1, number + " %");
    if (v1) {
        const auto font =
            kit::UIFont::named(kBadgeFace, kBadgeFontSize).value_or(kit::UIFont::defaultFont(kBadgeFontSize));
        // The radius is half the measured text width, so it follows the number: a text 40 wide
        // gives 20.
        UIViewExt::roundCorners(*v1, kit::TextMetrics::size(number + " %", font).width / 2);
    }
}

void ListProductCollectionViewCell::setOrderCount(std::int64_t count) {
    // Stored before the refresh, because refreshCountGroup and firstAddToCart read it.
    orderCount_ = count;
    refreshCountGroup();
}

void ListProductCollectionViewCell::refreshCountGroup() {
    const std::int64_t n = orderCount_;
    // n is the number the tile shows and inCart the number the cart holds. They can differ for a
    // moment, since the plus and minus actions change the tile before the cart.
    const std::int64_t inCart = product ? ShoppingCart::shared().quantity(product->id) : 0;
    auto minus = btn_minus.lock();
    if (n > 0) {
        // At 1 the next press of minus removes the product, hence the delete image; from 2 upwards
        // it is the minus image.
        if (minus && inCart > 0)
            minus->setImage(kit::UIImage::named(n == 1 ? kDeleteImage : kMinusImage),
                            kit::UIControlState::normal);
        // The count is above 0 here, so this call only marks the group as open and adds nothing to
        // the cart.
        firstAddToCart(false);
        setText(lbl_procuctCount, StringExt::persianNumberFormatted(std::to_string(n)));
    } else {
        firstAddToCart(true);
        setText(lbl_procuctCount, StringExt::persianNumberFormatted("0"));
        if (minus) minus->setImage(kit::UIImage::named(kMinusImage), kit::UIControlState::normal);
    }
    // With a managed stock of 5 the plus button disappears at a count of 5 and comes back at 4.
    if (auto plus = btn_increase.lock())
        plus->setHidden(product && product->managing_stock && product->stock_quantity == n);
}

void ListProductCollectionViewCell::CartChange() {
    if (!product) return;
    const std::int64_t inCart = ShoppingCart::shared().quantity(product->id);
    // setOrderCount repaints even for an equal value, so events that leave this product's quantity
    // alone are filtered out here.
    if (inCart != orderCount_) setOrderCount(inCart);
}

void ListProductCollectionViewCell::firstAddToCart(bool close) {
    if (close) {
        isOpenChangeCount = false;
        return;
    }
    isOpenChangeCount = true;
    // Opening at a count of 0 puts the first unit in the cart. setOrderCount(1) comes back here
    // through refreshCountGroup, but the count is then 1, so the nested call stops without a
    // second addItem.
    if (orderCount_ == 0 && product) {
        ShoppingCart::shared().addItem(product);
        setOrderCount(1);
    }
}

}  // namespace app
