/*
 * Fills a product tile from a product model and opens that product's page when its action fires.
 * The nib is made in code: registerNib pairs a builder, which makes the view tree and names its
 * views, with a connector, which finds them by those names and stores them in the cell's weak
 * outlets. setData keeps the product and the navigation controller that GoToProductPage later
 * reads, so a tile has to be bound before its action can open anything. Outlets are locked at each
 * binding, and a missing label is skipped while the rest is still filled.
 */
#include "strips/ProductCollectionViewCell.h"

#include <optional>

#include "core/Formatters.h"
#include "core/GlobalVariables.h"
#include "core/StringExt.h"
#include "foundation/Localize.h"
#include "product/NewProductDetailsViewController.h"
#include "strips/StripOutlets.h"
#include "strips/StripStyle.h"
#include "ui/MainStoryboard.h"
#include "ui/UIColorExt.h"
#include "ui/UILabelExt.h"
#include "ui/UIViewExt.h"
#include "uikit/UINib.h"
#include "uikit/UIStoryboard.h"

namespace app {

namespace {

constexpr const char* kNib = "ProductCollectionViewCell";
constexpr kit::CGFloat kWidth = 180;
constexpr kit::CGFloat kHeight = 290;

using StripOutlets::find;
using StripOutlets::named;

// The container sits 4 points inside the frame, so it is 180 - 8 = 172 wide and the picture spans
// it. The title and price labels start at 8 and are 180 - 24 = 156 wide, ending at 164 with 8
// points left on the right. The names given here must match the ones connectNib looks up.
kit::NibContents::Objects buildNib(const std::shared_ptr<kit::Object>&) {
    auto cell = kit::make<ProductCollectionViewCell>(kit::Coder{});
    cell->setFrame({0, 0, kWidth, kHeight});
    auto frame = named<kit::UIView>("vw_frame", cell->bounds());
    cell->contentView()->addSubview(frame);
    auto container = named<kit::UIView>("vw_container", frame->bounds().insetBy(4, 4));
    frame->addSubview(container);
    container->addSubview(named<kit::UIImageView>("img_product", {0, 0, kWidth - 8, 150}));
    container->addSubview(named<kit::UILabel>("lbl_title", {8, 154, kWidth - 24, 40}));
    container->addSubview(named<kit::StarRatingView>("lbl_starRating", {8, 196, 100, 20}));
    container->addSubview(named<kit::UILabel>("lbl_oldPrice", {8, 218, kWidth - 24, 20}));
    container->addSubview(named<kit::UILabel>("lbl_newprice", {8, 240, kWidth - 24, 22}));
    return {cell};
}

// Takes the cell from the first object, where buildNib puts it; an empty list or an object of
// another type leaves the outlets unset.
void connectNib(const std::shared_ptr<kit::Object>&, const kit::NibContents::Objects& objects) {
    auto cell = objects.empty() ? nullptr : std::dynamic_pointer_cast<ProductCollectionViewCell>(objects[0]);
    if (!cell) return;
    cell->img_product = find<kit::UIImageView>(cell, "img_product");
    cell->lbl_title = find<kit::UILabel>(cell, "lbl_title");
    cell->lbl_newprice = find<kit::UILabel>(cell, "lbl_newprice");
    cell->vw_container = find<kit::UIView>(cell, "vw_container");
    cell->lbl_starRating = find<kit::StarRatingView>(cell, "lbl_starRating");
    cell->lbl_oldPrice = find<kit::UILabel>(cell, "lbl_oldPrice");
}

// Kept as the shop has always shown it: the average less five, and 2 for an unrated product.
double shownRating(const std::string& averageRating) {
    const double average = StringExt::toDouble(averageRating);
    return average > 0 ? average - 5 : 2;
}

}  // namespace

ProductCollectionViewCell::ProductCollectionViewCell() = default;
ProductCollectionViewCell::ProductCollectionViewCell(const kit::CGRect& frame)
    : kit::UICollectionViewCell(frame) {}
ProductCollectionViewCell::ProductCollectionViewCell(const kit::Coder& coder)
    : kit::UICollectionViewCell(coder) {}

void ProductCollectionViewCell::registerNib() {
    if (!kit::UINib::exists(kNib)) kit::UINib::registerNib(kNib, {buildNib, connectNib});
}

void ProductCollectionViewCell::postInit() {
    kit::UICollectionViewCell::postInit();
    // Ties the selector string to the method, so whatever sends that name to the tile reaches
    // GoToProductPage.
    registerAction(GoToProductPageSelector, &ProductCollectionViewCell::GoToProductPage);
}

void ProductCollectionViewCell::setData(const std::shared_ptr<ProductsModel>& product, const kit::IndexPath&,
                                        const std::shared_ptr<kit::UINavigationController>& navigation) {
    // Both are stored before the null check, so binding null also drops the former product and
    // turns GoToProductPage into a no-op, while the views keep what they last showed.
    FirstProduct = product;
    navigationController = navigation;
    if (!product) return;
    // The result of showFirstImage is the only guard on the image pointer, so it must be false
    // when the outlet is gone.
    if (auto image = img_product.lock(); StripStyle::showFirstImage(image, *product))
        image->setClipsToBounds(true);
    if (auto title = lbl_title.lock()) title->setText(product->title);
    if (auto container = vw_container.lock()) {
        container->setClipsToBounds(true);
        UIViewExt::roundCorners(*container, 10);
        if (auto frame = container->superview())
            UIViewExt::roundCorners(*frame, 10, UIColorExt::color(UIColorExt::my::whitedark, "FF"));
    }
    auto price = lbl_newprice.lock();
    auto old = lbl_oldPrice.lock();
    // Catalogue mode blanks both prices and ends the binding here, ahead of the stock and rating
    // steps.
    if (GlobalVariables::shared().ShopSetting.plugins_catalog_mode) {
        if (price) price->setText(std::string());
        if (old) old->setText(std::string());
        return;
    }
    if (product->in_stock) {
        // Set again on each in-stock binding because a reused tile may still carry the colour of
        // the out-of-stock notice.
        if (price) price->setTextColor(UIColorExt::color(UIColorExt::my::priceColor, "FF"));
        // An absent sale price and a sale price of 0 both mean no sale. With a sale price of 80
        // and a regular price of "100", the tile shows 80 and a struck-through 100; without a sale
        // it shows the plain price and empties the old one.
        if (product->sale_price.value_or(0) != 0) {
            if (price) price->setText(formatPrice(*product->sale_price));
            if (old)
                UILabelExt::lineThroughStyle(*old, formatPrice(StringExt::toInt(product->regular_price)));
        } else {
            if (price) price->setText(formatPrice(product->price));
            if (old) old->setText(std::string());
        }
    } else {
        if (price) {
            price->setText(kit::localized("ناموجود"));
            price->setTextColor(UIColorExt::color(UIColorExt::my::black, "77"));
        }
        if (old) old->setText(std::string());
    }
    if (auto stars = lbl_starRating.lock()) stars->setRating(shownRating(product->average_rating));
}

void ProductCollectionViewCell::GoToProductPage(const kit::Object::Sender&) {
    auto navigation = navigationController.lock();
    // The navigation controller is held weakly, so a tile that outlives it, or was never bound,
    // does nothing.
    if (!FirstProduct || !navigation) return;
    auto page =
        kit::UIStoryboard(kMainStoryboard)
            .instantiateViewController<NewProductDetailsViewController>("NewProductDetailsViewController");
    if (!page) return;
    page->product = FirstProduct;
    navigation->pushViewController(page, true);
}

}  // namespace app
