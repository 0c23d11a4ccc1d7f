// Binding the fetched product to the page, step by step in the order the page relies on.
#include <charconv>
#include <optional>
#include <string>

#include "core/Formatters.h"
#include "core/GlobalVariables.h"
#include "core/StringExt.h"
#include "foundation/Date.h"
#include "foundation/Localize.h"
#include "home/BannerModel.h"
#include "product/NewProductDetailsViewController.h"
#include "strips/ListProductCollectionViewCell.h"
#include "ui/SliderType.h"
#include "ui/UIButtonExt.h"
#include "ui/UIColorExt.h"
#include "ui/UILabelExt.h"
#include "ui/UIViewExt.h"
#include "ui/UIViewOverlays.h"

namespace app {

namespace {

// A decimal text as a number; none when it is empty or not a number.
std::optional<double> number(const std::string& text) {
    double value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text has to be used up: "12.5" gives 12.5, but "12a" stops at the letter and gives
    // none. A leading space fails too, since from_chars does not skip it.
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// Changes only the look. Whether the button can be tapped is left to the caller, which uses either
// the enabled state or user interaction.
void refuse(kit::UIButton& button, const char* title, const kit::UIColor& colour) {
    button.setTitle(kit::localized(title), kit::UIControlState::normal);
    button.setBackgroundColor(colour);
}

}  // namespace

// Compares the current time with the sale dates, read as seconds since 1970. With a window from
// 1000 to 2000, a time of 1500 enables the button, 500 disables it with the "soon" title and 2500
// with the "expired" one.
void NewProductDetailsViewController::bindSaleWindow() {
    auto add = btn_addToCart.lock();
    if (!add) return;
    auto closed = UIColorExt::color(UIColorExt::my::blacklight, "55");
    auto from = number(product->_sale_price_dates_from);
    auto to = number(product->_sale_price_dates_to);
    auto now = kit::Date::now().timeIntervalSince1970;
    // Both ends belong to the window, and both dates must have parsed as numbers.
    if (from && to && *from <= now && now <= *to) {
        add->setEnabled(true);
        return;
    }
    add->setEnabled(false);
    refuse(*add, from && to && now < *from ? "به زودی" : "منقضی شد", closed);
}

void NewProductDetailsViewController::bindPrices() {
    if (auto price = lbl_price.lock()) {
        price->setTextColor(UIColorExt::color(UIColorExt::my::priceColor));
        price->setText(formatPrice(product->price));
    }
    auto regular = StringExt::toInt(product->regular_price);
    auto old = lbl_oldPrice.lock();
    // The old price is struck through only when there is a sale price; otherwise the label gets an
    // empty text.
    if (old) UILabelExt::lineThroughStyle(*old, product->sale_price ? formatPrice(regular) : std::string());
    if (auto title = lbl_title.lock()) title->setText(product->title);
    auto badge = lbl_off.lock();
    auto sale = product->sale_price.value_or(0);
    // A regular price of 0 or less, or a sale price too large to scale, gives no percentage to show.
    auto percent = discountPercentage(sale, regular);
    // A discount is shown only for a positive sale price that differs from the regular one and
    // yields a percentage. With both prices at 200, the badge goes and the old price set above is
    // cleared again.
    if (!product->sale_price || sale <= 0 || sale == regular || !percent) {
        // The badge's container is taken out of the view tree, not just hidden, and no step here
        // puts it back.
        if (badge && badge->superview()) badge->superview()->removeFromSuperview();
        if (old) old->setText(std::string());
        return;
    }
    if (!badge) return;
    // The sign goes before the number, so 25 reads as "%25".
    badge->setText("%" + std::to_string(*percent));
    if (auto container = badge->superview()) {
        container->setBackgroundColor(UIColorExt::color(UIColorExt::my::danger));
        UIViewExt::roundCorners(*container);
        container->setHidden(false);
    }
}

void NewProductDetailsViewController::bindRating() {
    auto label = lbl_starRate.lock();
    auto rating = number(product->average_rating);
    // A missing, unreadable, zero or negative average counts as unrated. The stars then get 2 and
    // the label pairs 5 with 5 - 2 = 3.
    if (!rating || *rating <= 0) {
        starRating_ = 2;
        if (auto stars = str_rating.lock()) stars->setRating(starRating_);
        if (label) label->setText(formatNumber(5) + " / " + formatDoublePrice(5 - starRating_));
        return;
    }
    // An average of "4.5" hands -0.5 to the stars, while the label shows the average itself.
    starRating_ = *rating - 5;
    if (auto stars = str_rating.lock()) stars->setRating(starRating_);
    if (label) label->setText(formatDoublePrice(*rating));
}

void NewProductDetailsViewController::bindButtons() {
    const std::pair<std::weak_ptr<kit::UIButton>, const char*> titles[] = {
        {btn_compare, "اطلاعات بیشتر"}, {btn_comments, "نظرات"}, {btn_specs, "مشخصات فنی"}};
    for (const auto& [button, title] : titles)
        if (auto shown = button.lock()) shown->setTitle(kit::localized(title), kit::UIControlState::normal);
    if (auto specs = btn_specs.lock()) specs->setHidden(true);
    for (const auto& [button, title] : titles)
        if (auto shown = button.lock()) UIViewExt::roundCorners(*shown);
    for (const auto& [button, title] : titles)
        if (auto shown = button.lock()) UIButtonExt::RightImageButton(*shown);
    // Hidden only when the attributes are absent; a list that is present but empty still leaves
    // the button visible.
    if (auto compare = btn_compare.lock()) compare->setHidden(!product->attributes);
}

void NewProductDetailsViewController::bindSpecialOffer() {
    auto offer = vw_specialOffer.lock();
    if (!offer) return;
    auto seconds = product->special_offer_remaining_time;
    // The view is shown or hidden on every bind, but the countdown is given a time only when some
    // is left.
    offer->setHidden(seconds <= 0);
    if (seconds > 0) offer->calculateTimeInSecond(seconds);
}

void NewProductDetailsViewController::bindSlideshow() {
    // Without an image list the header keeps its activity indicator and the slideshow is left as
    // it was.
    if (!product->images) return;
    if (HeaderView) UIViewExt::deleteActivityIndicatory(HeaderView);
    auto slides = slideShow.lock();
    if (!slides) return;
    // bindImages takes no arguments, so the slides, type, navigation controller and video must all
    // be in these fields before it is called.
    slides->Slides = BannerModel::fromProductImages(*product->images);
    slides->sliderType = rawValue(SliderType::product);
    slides->navigationController = navigationController();
    slides->videoUrl = StringExt::isBlank(product->zephlon_video_post)
                           ? std::nullopt
                           : std::optional<std::string>(product->zephlon_video_post);
    slides->bindImages();
}

// A free download offers its files instead of the cart, whatever the stock says; the window still decides
// whether the button is enabled.
void NewProductDetailsViewController::bindFreeDownload() {
    auto add = btn_addToCart.lock();
    if (!add || !product->downloadable || product->price != 0) return;
    // Clears the targets already on the button, so that a tap starts the download without also
    // adding to the cart.
    add->removeTarget(nullptr, std::nullopt, kit::UIControlEvents::allEvents);
    // Undoes the block that the stock check puts on a free download that is out of stock.
    add->setUserInteractionEnabled(true);
    refuse(*add, "دانلود فایل", UIColorExt::color(UIColorExt::my::blue));
    add->addTarget(sharedAs<kit::Object>(), "CreateDownloadsLink", kit::UIControlEvents::touchUpInside);
}

// The order decides what the cart button finally says. The sale window sets its state first, the
// stock check may overwrite the title, and the free download comes last. A free downloadable
// product that is out of stock is thus first marked unavailable and then turned into a download
// button.
void NewProductDetailsViewController::SetProductDetails() {
    productBound_ = true;
    CheckIfInWishlist();
    bindSaleWindow();
    auto add = btn_addToCart.lock();
    // A price of 0 counts as unavailable unless the product is downloadable. Touches are switched
    // off instead of the enabled state, which stays as the sale window left it.
    if (add && (!product->in_stock || (product->price == 0 && !product->downloadable))) {
        add->setUserInteractionEnabled(false);
        refuse(*add, "ناموجود", UIColorExt::color(UIColorExt::my::whitedark));
    }
    bindSpecialOffer();
    bindPrices();
    bindRating();
    bindButtons();
    if (product->custom_tabs) {
        const auto& tabs = *product->custom_tabs;
        // The tab's index in the list is also its row in the custom tab section, where
        // customTabHeight looks the tab up again.
        for (std::size_t i = 0; i < tabs.size(); ++i) setupCustomTabs(static_cast<int>(i), tabs[i]);
    }
    LoadRelatedProduct(product->related_ids);
    bindSlideshow();
    bindFreeDownload();
    // Has to follow bindPrices, which unhides the badge's container when there is a discount.
    if (GlobalVariables::shared().ShopSetting.plugins_catalog_mode) {
        for (const auto& label : {lbl_off, lbl_price, lbl_oldPrice}) {
            if (auto shown = label.lock()) shown->setHidden(true);
        }
        // The container is hidden as well, because it has a background colour of its own that
        // would remain visible without the label.
        if (auto badge = lbl_off.lock(); badge && badge->superview()) badge->superview()->setHidden(true);
    }
    // The row heights depend on the description, the tabs and the settings, so the table must ask
    // for them again now that the product is bound.
    if (auto table = tableView()) table->reloadData();
    UIViewExt::deleteActivityIndicatory(view());
    UIViewExt::deleteActivityIndicatory(view());
}

}  // namespace app
