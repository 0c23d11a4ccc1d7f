/*
 * Turns a tap on a button or picture into navigation. Both routes reduce their model to a
 * HomeLinks::Link and branch on its link_type, using a Place made from this controller's
 * storyboard and navigation controller. followButton also changes the button's icon and falls back
 * to a tab for types it does not name; GoToLink first recovers the banner from the tapped view,
 * then followImage opens it without a fallback.
 */
#include "content/SinglePostBuilderViewController.h"
#include "core/ShellHooks.h"
#include "home/HomeLinks.h"
#include "uikit/UIGestureRecognizer.h"
#include "uikit/UIImage.h"
#include "uikit/UITabBarController.h"

// Where the page-builder buttons and images lead.
namespace app {

namespace {

// The categories tab, in every mode.
constexpr int kFallbackTab = 3;

void setIcon(const std::shared_ptr<kit::UIButton>& button, const char* name) {
    // Null is allowed because the tap handler holds the button weakly.
    if (button) button->setImage(kit::UIImage::named(name), kit::UIControlState::normal);
}

// An element whose product object was missing carries an empty one.
bool hasProduct(const HomeLinks::Link& link) {
    return link.product && link.product->id != 0;
}

}  // namespace

void SinglePostBuilderViewController::followButton(const GridButton& model,
                                                   const std::shared_ptr<kit::UIButton>& button) {
    const auto link = HomeLinks::of(model);
    const HomeLinks::Place place{.storyboard = storyboard(), .navigation = navigationController()};
    const auto& type = link.link_type;
    if (type == "instagram" || type == "telegram") {
        HomeLinks::openSite(type == "instagram" ? HomeLinks::Site::instagram : HomeLinks::Site::telegram,
                            link.link);
        setIcon(button, "ic_arrow_right");
    } else if (type == "single_category") {
        setIcon(button, "ic_format_list_bulleted");
        HomeLinks::openProductList(link, place);
    } else if (type == "product") {
        // Tested before the icon changes, so a button with no product stays as it was.
        if (!hasProduct(link)) return;
        setIcon(button, "ic_view_carousel");
        HomeLinks::openProduct(link, place);
    } else if (type == "post") {
        if (!link.post) return;
        setIcon(button, "ic_view_carousel");
        HomeLinks::openPost(link, place);
    } else if (type == "posts") {
        if (!link.post) return;
        setIcon(button, "ic_format_list_bulleted");
        HomeLinks::push(place, HomeLinks::screenFrom(place, "PostRSSViewController"));
    } else if (type == "search") {
        setIcon(button, "ic_search");
    } else {
        setIcon(button, "ic_format_list_bulleted");
        // Outside the main tab bar the hook finds nothing to switch.
        auto tabs = tabBarController();
        // The hook may be unset, so it is tested before the call.
        const auto& animate = ShellHooks::shared().animateToTab;
        if (tabs && animate) animate(*tabs, kFallbackTab);
    }
}

void SinglePostBuilderViewController::GoToLink(const std::shared_ptr<kit::UIGestureRecognizer>& recognizer) {
    auto view = recognizer ? recognizer->view() : nullptr;
    const auto mark = binder_.marks().find(view);
    if (!mark) return;
    const auto kind = elements.kindAt(mark->row);
    const auto key = elements.keyAt(mark->row);
    if (!kind || !key) return;
    // A negative slot marks a banner that is the whole row; otherwise the slot is an index into
    // the grid. Row 4 with slot 2 leads to the third banner of row 4's grid.
    if (mark->slot < 0) {
        auto banner = kind == BuilderRowKind::banner ? elements.modelFor<BannerModel>(*key) : nullptr;
        if (banner) followImage(*banner);
        return;
    }
    const auto* banners = kind == BuilderRowKind::grid ? elements.get<HomeBanners>(*key) : nullptr;
    // With three banners, slots 0 to 2 pass and slot 3 is dropped. The size is cast so that both
    // sides compare as signed.
    if (!banners || mark->slot >= static_cast<int>(banners->size())) return;
    // A slot can hold a null pointer, so it is tested before use.
    if (const auto& banner = (*banners)[static_cast<std::size_t>(mark->slot)]) followImage(*banner);
}

void SinglePostBuilderViewController::followImage(const BannerModel& banner) {
    const auto link = HomeLinks::of(banner);
    const HomeLinks::Place place{.storyboard = storyboard(), .navigation = navigationController()};
    const auto& type = link.link_type;
    if (type == "product") {
        if (hasProduct(link)) HomeLinks::openProduct(link, place);
    } else if (type == "single_category") {
        HomeLinks::openProductList(link, place);
    } else if (type == "categories_page") {
        HomeLinks::openCategories(place);
    } else if (type == "instagram") {
        HomeLinks::openSite(HomeLinks::Site::instagram, link.link);
    } else if (type == "telegram") {
        HomeLinks::openSite(HomeLinks::Site::telegram, link.link);
    }
}

}  // namespace app
