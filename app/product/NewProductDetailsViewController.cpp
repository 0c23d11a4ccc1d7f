/*
 * Runs the product page's life cycle, its stretching header, its navigation bar and its row
 * heights. On load the header is taken out of the table and put back as a subview inside a top
 * inset, so that each scroll can resize it by the content offset. The same scroll callback
 * switches the bar between a fading dark gradient and a solid colour with a title. Appearing and
 * disappearing set up and undo that bar look. Row heights are worked out from the shop settings
 * and the product, so they need a table reload once the product is bound.
 */
#include "product/NewProductDetailsViewController.h"

#include "core/GlobalVariables.h"
#include "core/StringExt.h"
#include "foundation/Localize.h"
#include "ui/UIColorExt.h"
#include "ui/UINavigationBarExt.h"
#include "ui/UIViewOverlays.h"
#include "uikit/HexColor.h"
#include "uikit/UIApplication.h"
#include "uikit/UIBarButtonItem.h"
#include "uikit/UIImage.h"
#include "uikit/UINavigationController.h"
#include "uikit/UINavigationItem.h"
#include "uikit/UITableView.h"

namespace app {

namespace {

constexpr const char* kShareAction = "btn_share:";
constexpr const char* kWishAction = "btn_addWishList:";
// The header reaches this far below the top of the rows: 300 points of inset plus 40 give a height
// of 340.
constexpr kit::CGFloat kHeaderOverlap = 40;
constexpr kit::CGFloat kSolidBarOffset = 60;
// Pulled this far down, the header opens its images full screen.
constexpr kit::CGFloat kFullScreenPull = -550;
constexpr kit::CGFloat kAutomatic = kit::UITableView::automaticDimension;

ShopSettings& settings() {
    return GlobalVariables::shared().ShopSetting;
}

// An image without content, as opposed to a null one: in UIKit the first blanks the bar's
// background and shadow, while null brings the default look back, as resetBarLook does.
std::shared_ptr<kit::UIImage> emptyImage() {
    return kit::make<kit::UIImage>(kit::UIImageDescriptor{});
}

}  // namespace

NewProductDetailsViewController::NewProductDetailsViewController() = default;
NewProductDetailsViewController::NewProductDetailsViewController(const kit::Coder& coder)
    : MyUITableViewController(coder) {}

// Binds action names to methods. Controls refer to these strings when they add a target, so a name
// changed here must change there too. The last two go through lambdas because their methods take
// no sender.
void NewProductDetailsViewController::postInit() {
    MyUITableViewController::postInit();
    registerAction(kShareAction, &NewProductDetailsViewController::btn_share_);
    registerAction(kWishAction, &NewProductDetailsViewController::btn_addWishList_);
    registerAction("btn_compare:", &NewProductDetailsViewController::btn_compare_);
    registerAction("btn_comments:", &NewProductDetailsViewController::btn_comments_);
    registerAction("btn_specs:", &NewProductDetailsViewController::btn_specs_);
    registerAction("btn_AddToCart:", &NewProductDetailsViewController::btn_AddToCart_);
    registerAction("Call:", &NewProductDetailsViewController::Call_);
    registerAction("CreateDownloadsLink", [this](const Sender&) { CreateDownloadsLink(); });
    registerAction("btn_showMoree", [this](const Sender&) { btn_showMoree(); });
}

void NewProductDetailsViewController::viewDidLoad() {
    MyUITableViewController::viewDidLoad();
    // Without a product id there is nothing to fetch, so the whole setup is skipped. HeaderView
    // then stays null and updateTableViewHeader returns early.
    if (!product || product->id == 0) return;
    if (auto add = btn_addToCart.lock())
        add->setTitle(kit::localized(settings().add_to_cart_button), kit::UIControlState::normal);
    UIViewExt::showActivityIndicatory(view());
    auto table = tableView();
    if (auto web = txv_desc.lock())
        web->setDelegate(std::weak_ptr<kit::UIWebViewDelegate>(sharedAs<NewProductDetailsViewController>()));
    // The strong reference is taken before the table gives the header up below; otherwise clearing
    // the table's header could destroy the view.
    HeaderView = table ? table->tableHeaderView() : nullptr;
    if (HeaderView && table) {
        auto frame = HeaderView->frame();
        frame.size.width = view()->frame().size.width;
        HeaderView->setFrame(frame);
        UIViewExt::showActivityIndicatory(HeaderView);
        // As the table's own header it would be placed and sized by the table. As a plain subview
        // its frame is free for updateTableViewHeader to set.
        table->setTableHeaderView(nullptr);
        HeaderView->setBackgroundColor(kit::HexColor::color("#fefefe"));
        table->addSubview(HeaderView);
    }
    if (table) table->setEstimatedRowHeight(100);
    if (auto more = btn_showMore.lock())
        more->setTitle(kit::localized("نمایش بیشتر"), kit::UIControlState::normal);
    if (table) {
        // The inset leaves 300 points above the first row for the header, and the offset of -300
        // starts the page with that space in view.
        table->setContentInset({tableheaderHeight, 0, 0, 0});
        table->setContentOffset({0, -tableheaderHeight});
    }
    // Runs after the inset and offset are set, because the header's frame is computed from the
    // offset.
    updateTableViewHeader();
    BindProduct();
    ChangeNavigationColors();
    addShoppingCart(false);
}

void NewProductDetailsViewController::viewWillAppear(bool animated) {
    MyUITableViewController::viewWillAppear(animated);
    ChangeNavigationColors();
    navigationItem()->setTitle(std::string());
    auto self = sharedAs<kit::Object>();
    auto barButton = [&](const char* image, const char* action, const char* label) {
        auto button = kit::make<kit::UIButton>(kit::CGRect{0, 0, 30, 30});
        button->setImage(kit::UIImage::named(image), kit::UIControlState::normal);
        button->setAccessibilityLabel(label);
        button->addTarget(self, action, kit::UIControlEvents::touchUpInside);
        return kit::make<kit::UIBarButtonItem>(std::static_pointer_cast<kit::UIView>(button));
    };
    // The heart must stay second: CheckIfInWishlist replaces the item at index 1.
    navigationItem()->setRightBarButtonItems({barButton("ic_share", kShareAction, kShareLabel),
                                              barButton("ic_heart_border", kWishAction, kHeartLabel)});
}

// Takes the page's gradient and blank images off the bar, which belongs to the navigation
// controller and is shared with its other pages. The title is cleared even when there is no
// navigation controller.
void NewProductDetailsViewController::resetBarLook(bool translucent) {
    navigationItem()->setTitle(std::string());
    if (navigationbarGradiant) navigationbarGradiant->removeFromSuperlayer();
    auto navigation = navigationController();
    if (!navigation) return;
    auto bar = navigation->navigationBar();
    bar->setTranslucent(translucent);
    bar->setBackgroundImage(nullptr);
    bar->setShadowImage(nullptr);
    navigation->setNavigationBarHidden(false);
}

void NewProductDetailsViewController::willMove(const std::shared_ptr<kit::UIViewController>& parent) {
    MyUITableViewController::willMove(parent);
    // A null parent means the page is being removed from its container, not added to one.
    if (!parent) resetBarLook(true);
}

// Also runs when another page is pushed over this one. ChangeNavigationColors in viewWillAppear
// brings the page's bar look back on return.
void NewProductDetailsViewController::viewWillDisappear(bool animated) {
    MyUITableViewController::viewWillDisappear(animated);
    resetBarLook(false);
}

void NewProductDetailsViewController::viewDidDisappear(bool animated) {
    MyUITableViewController::viewDidDisappear(animated);
    if (navigationbarGradiant) navigationbarGradiant->removeFromSuperlayer();
}

// Places the header for the current offset, keeping its lower edge at y = 40. At rest or scrolled
// up it is 340 high from -300. Pulled down to -400, it starts at -400 and is 440 high, so it grows
// with the pull and no gap opens above it.
void NewProductDetailsViewController::updateTableViewHeader() {
    auto table = tableView();
    if (!HeaderView || !table) return;
    kit::CGRect frame{0, -tableheaderHeight, table->bounds().size.width, tableheaderHeight + kHeaderOverlap};
    auto y = table->contentOffset().y;
    if (y < -tableheaderHeight) {
        frame.origin.y = y;
        frame.size.height = kHeaderOverlap - y;
    }
    HeaderView->setFrame(frame);
}

void NewProductDetailsViewController::setBarGradient(const kit::UIColor& top, const kit::UIColor& bottom) {
    auto navigation = navigationController();
    if (!navigation) return;
    // The status bar's height is added so that the gradient also runs behind it, above the bar.
    auto height = getNavigationbarHeight() + kit::UIApplication::shared().statusBarFrame().size.height;
    UINavigationBarExt::setGradientBackgroundWithColors(*navigation->navigationBar(), {top, bottom}, height);
}

// The background and shadow are blanked and the bar made translucent first, so that only the
// gradient shows over the header image.
void NewProductDetailsViewController::ChangeNavigationColors() {
    auto navigation = navigationController();
    if (!navigation) return;
    auto bar = navigation->navigationBar();
    bar->setBackgroundImage(emptyImage());
    bar->setShadowImage(emptyImage());
    bar->setTranslucent(true);
    setBarGradient(UIColorExt::color(UIColorExt::my::black, "88"), kit::UIColor::clear());
}

// Runs on every scroll step, so the header follows the finger. From an offset of 60 the bar turns
// solid and shows the product's title; below that it goes back to the gradient with an empty
// title.
void NewProductDetailsViewController::scrollViewDidScroll(const std::shared_ptr<kit::UIScrollView>&) {
    updateTableViewHeader();
    auto table = tableView();
    if (!table) return;
    auto y = table->contentOffset().y;
    if (y <= kFullScreenPull) {
        if (auto slides = slideShow.lock()) slides->FullScreen();
    }
    if (y >= kSolidBarOffset) {
        auto solid = UIColorExt::color(UIColorExt::my::navigtionbar, "FF");
        // The same colour at both ends turns the gradient into a plain fill.
        setBarGradient(solid, solid);
        navigationItem()->setTitle(product ? product->title : std::string());
    } else if (y < tableheaderHeight) {
        setBarGradient(UIColorExt::color(UIColorExt::my::black, "88"), kit::UIColor::clear());
        navigationItem()->setTitle(std::string());
    }
}

// A height of 0 hides a row while it keeps its place in the static table, so the row numbers below
// stay valid whatever is hidden. Sections not named here size themselves.
std::optional<kit::CGFloat> NewProductDetailsViewController::heightForRow(
    const std::shared_ptr<kit::UITableView>&, const kit::IndexPath& indexPath) {
    auto section = indexPath.section;
    auto row = indexPath.row;
    bool catalog = settings().plugins_catalog_mode;
    if (section == productNameInfoSection) {
        // In catalogue mode the first row is fixed at 60 and the second collapses.
        if (row == 0) return catalog ? 60 : kAutomatic;
        if (row == 1) return catalog ? 0 : kAutomatic;
        return 60;
    }
    if (section == specificationsButtonSection) return 5;
    if (section == otherButtonsSection) return 60;
    if (section == descriptionSection) return descriptionRowHeight();
    if (section == starRatingSection) return settings().zephlon_product_rate_is_visible ? 100 : 0;
    if (section == customTabSection) return customTabHeight(row);
    if (section == shopInfoSection) return 320;
    return kAutomatic;
}

// The collapsed row is 200 high, or 0 when the text chosen by the shop setting is blank. Once
// showDescriptionMore is set, descriptionHeight applies without looking at the text.
kit::CGFloat NewProductDetailsViewController::descriptionRowHeight() const {
    if (showDescriptionMore) return descriptionHeight;
    if (!product) return 0;
    const auto& text =
        settings().product_display_short_description ? product->short_description : product->description;
    return StringExt::isBlank(text) ? 0 : 200;
}

// With two tabs, the first of type "text" and the second of another, row 0 sizes itself and row 1
// is 0. Rows past the tabs are 0 too, except row 5, which shows when hasAddres is set. With six or
// more tabs, row 5 follows its own tab's type instead.
kit::CGFloat NewProductDetailsViewController::customTabHeight(int row) const {
    if (!product || !product->custom_tabs) return 0;
    const auto& tabs = *product->custom_tabs;
    if (row >= 0 && row < static_cast<int>(tabs.size()))
        return tabs[static_cast<std::size_t>(row)].type == "text" ? kAutomatic : 0;
    return hasAddres && row == 5 ? kAutomatic : 0;
}

std::optional<kit::CGFloat> NewProductDetailsViewController::heightForHeader(
    const std::shared_ptr<kit::UITableView>&, int) {
    // A tiny positive number, because a grouped UIKit table treats 0 as a request for its default
    // height.
    return kNoGap;
}

std::optional<kit::CGFloat> NewProductDetailsViewController::heightForFooter(
    const std::shared_ptr<kit::UITableView>&, int) {
    return kNoGap;
}

}  // namespace app
