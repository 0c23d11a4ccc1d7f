/*
 * Turns a tapped banner or button into a pushed screen or an outside address. The of functions
 * flatten either model into a Link, and follow picks the route from its type, trying the types
 * common to all taps before those of the tapped kind. The open functions then make a screen, give
 * it its model and hand it to push. Nothing is kept between taps: what a route needs arrives in
 * the Link and the Place.
 */
#include "home/HomeLinks.h"

#include "catalogue/ActivityViewController.h"
#include "catalogue/CategoriesTableViewController.h"
#include "catalogue/CategoriesV3ViewController.h"
#include "content/SingleRSSPostViewController.h"
#include "core/GlobalVariables.h"
#include "home/BannerModel.h"
#include "home/GridButton.h"
#include "product/NewProductDetailsViewController.h"
#include "ui/MyUIViewController.h"
#include "ui/UIApplicationExt.h"

namespace app::HomeLinks {

// Accepts a null screen, so callers can pass the result of a failed lookup or cast straight in
// without testing it.
void push(const Place& place, const std::shared_ptr<kit::UIViewController>& screen) {
    if (screen && place.navigation) place.navigation->pushViewController(screen, true);
}

std::shared_ptr<kit::UIViewController> screenFrom(const Place& place, const std::string& identifier) {
    return place.storyboard ? place.storyboard->instantiateViewController(identifier) : nullptr;
}

void openCategories(const Place& place) {
    push(place, std::dynamic_pointer_cast<CategoriesTableViewController>(
                    screenFrom(place, "CategoriesTableViewController")));
}

void openProduct(const Link& link, const Place& place) {
    auto page = std::dynamic_pointer_cast<NewProductDetailsViewController>(
        screenFrom(place, "NewProductDetailsViewController"));
    // Null covers both a place without a storyboard and a scene of another class. Past this test
    // the product is set before the push, so the page has it when it appears.
    if (!page) return;
    page->product = link.product;
    push(place, page);
}

void openProductList(const Link& link, const Place& place) {
    auto list =
        std::dynamic_pointer_cast<ActivityViewController>(screenFrom(place, "ActivityViewController"));
    if (!list) return;
    list->CategoryModel = link.category;
    push(place, list);
}

namespace {

// Any setting other than exactly "v3", an empty one included, leads to the plain product list. The
// browser is not made from place.storyboard, so that pointer matters only on the list route.
void openCategory(const Link& link, const Place& place) {
    if (GlobalVariables::shared().ShopSetting.categories_page_display_type != "v3") {
        openProductList(link, place);
        return;
    }
    auto browser = std::dynamic_pointer_cast<CategoriesV3ViewController>(
        MyUIViewController::storyboardInstance<CategoriesV3ViewController>());
    if (!browser) return;
    browser->category = link.category;
    push(place, browser);
}

}  // namespace

void openPost(const Link& link, const Place& place) {
    auto page = std::dynamic_pointer_cast<SingleRSSPostViewController>(
        screenFrom(place, "SingleRSSPostViewController"));
    if (!page) return;
    page->post = link.post;
    push(place, page);
}

void openSite(Site site, const std::string& link) {
    const auto& settings = GlobalVariables::shared().ShopSetting;
    // Plain concatenation adds no separator: a base ending in "/" and the link "shop" give
    // ".../shop", while a base without the slash would run into the name.
    openOutside((site == Site::instagram ? settings.InstagramLinkBase : settings.TelegramLinkBase) + link);
}

namespace {

// The link types every way of tapping shares; false when the type is none of them.
bool followShared(const Link& link, const Place& place) {
    const auto& type = link.link_type;
    if (type == "product") {
        openProduct(link, place);
    } else if (type == "link") {
        openOutside(link.link);
    } else if (type == "instagram") {
        openSite(Site::instagram, link.link);
    } else if (type == "telegram") {
        openSite(Site::telegram, link.link);
    } else {
        return false;
    }
    // True means the type was recognised, not that something opened. A product page that could not
    // be made still ends here, so a button does not go on to the categories tab.
    return true;
}

// A single category goes to the product list whatever the categories display setting says, unlike
// the image and slide route through openCategory.
void followButton(const Link& link, const Place& place) {
    const auto& type = link.link_type;
    if (followShared(link, place)) return;
    if (type == "single_category") {
        openProductList(link, place);
    } else if (type == "post") {
        openPost(link, place);
    } else if (type == "posts") {
        push(place, screenFrom(place, "PostRSSViewController"));
    } else if (type == "search") {
        // A missing search callback ends the tap here; it does not fall through to the categories
        // tab.
        if (place.showSearch) place.showSearch();
    } else if (place.categoriesTab) {
        place.categoriesTab();
    }
}

}  // namespace

Link of(const BannerModel& banner) {
    // Filled by position: link_type and link are both strings, so swapping them would compile and
    // misroute taps.
    return {banner.link_type, banner.link, banner.category, banner.product, banner.post};
}

Link of(const GridButton& button) {
    return {button.link_type, button.link, button.category, button.product, button.post};
}

void follow(Tapped tapped, const Link& link, const Place& place) {
    if (tapped == Tapped::button) {
        followButton(link, place);
        return;
    }
    if (followShared(link, place)) return;
    const auto& type = link.link_type;
    if (type == "single_category") {
        openCategory(link, place);
    } else if (type == "categories_page") {
        // Reached by images and slides; a button with this type ends in its categoriesTab fallback
        // instead.
        openCategories(place);
    } else if (tapped == Tapped::slide && type == "post") {
        openPost(link, place);
    } else if (tapped == Tapped::slide && type == "posts") {
        push(place, screenFrom(place, "PostRSSViewController"));
    }
}

void openOutside(const std::string& address) {
    UIApplicationExt::openWebAddress(address);
}

}  // namespace app::HomeLinks
