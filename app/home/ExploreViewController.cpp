/*
 * Runs the home screen: it builds the view tree, sets up the navigation bar and table, and decides
 * how high each row is. registerScene ties the storyboard identifier to buildViews and
 * connectViews, which create the views and fill the outlets that viewDidLoad then relies on. Row
 * counts and heights come from the shared layout, while RowBinder, set up with kRowLook, handles
 * the table's prototypes and adoption. Pulls and taps arrive as named actions bound in postInit.
 */
#include "home/ExploreViewController.h"

#include "core/GlobalVariables.h"
#include "home/HomeLinks.h"
#include "models/CustomerModel.h"
#include "services/ImageLoader.h"
#include "ui/MainStoryboard.h"
#include "ui/UIColorExt.h"
#include "ui/UIViewControllerLoading.h"
#include "uikit/SceneViews.h"
#include "uikit/UIApplication.h"
#include "uikit/UIBarButtonItem.h"
#include "uikit/UIGestureRecognizer.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationBar.h"
#include "uikit/UINavigationController.h"
#include "uikit/UINavigationItem.h"
#include "uikit/UIScreen.h"
#include "uikit/UIStoryboard.h"
#include "uikit/UITabBar.h"
#include "uikit/UITabBarController.h"

namespace app {

namespace {

// Names the action that postInit binds and the refresh control sends; the two must agree.
constexpr const char* kLoadGrid = "LoadGrid";
constexpr const char* kTitleImage = "navigationbarimage.png";
const char* const kStripNibs[] = {"CollectionViewInTableViewCell", "LotteryHomePageLeaderBoardTableViewCell",
                                  "BlogPostCollectionInTableViewCell"};

std::shared_ptr<kit::UIView> buildViews(kit::UIViewController&) {
    const auto screen = kit::UIScreen::main().bounds();
    auto root = kit::make<kit::UIView>(kit::Coder{});
    root->setFrame({0, 0, screen.size.width, screen.size.height});
    auto pinned = kit::make<kit::UILabel>(kit::Coder{});
    pinned->setFrame({0, 0, screen.size.width, 30});
    pinned->setHidden(true);
    pinned->setAccessibilityIdentifier(std::string("PinnedMessage"));
    root->addSubview(pinned);
    root->addSubview(RowBinder::makeTable({0, 0, screen.size.width, screen.size.height}));
    return root;
}

// Finds the outlets by type among the root's direct subviews. With two tables or two labels the
// last one would win, so another label added to the root needs a different way to be told apart.
void connectViews(kit::UIViewController& owner, const std::shared_ptr<kit::UIView>& root) {
    // The reference cast throws std::bad_cast if these views are ever attached to another kind of
    // controller.
    auto& screen = dynamic_cast<ExploreViewController&>(owner);
    for (const auto& view : root->subviews()) {
        if (auto table = std::dynamic_pointer_cast<kit::UITableView>(view)) screen.tableView = table;
        if (auto label = std::dynamic_pointer_cast<kit::UILabel>(view)) screen.PinnedMessage = label;
    }
    // Prototypes have to be registered before the table is asked for a reusable cell.
    if (auto table = screen.tableView.lock()) RowBinder::registerPrototypes(*table);
    // The bar buttons that the menu and search buttons take over.
    screen.navigationItem()->setLeftBarButtonItem(kit::make<kit::UIBarButtonItem>());
    screen.navigationItem()->setRightBarButtonItem(kit::make<kit::UIBarButtonItem>());
}

// The home page's rows: buttons in the bar colour, aspect-filled grid images with a border, images that give
// their row its shape, product strips that open at their far end.
constexpr RowBinder::Look kRowLook{
    .button = {.background = UIColorExt::my::navigtionbar,
               .radius = 10,
               .foreground = UIColorExt::my::secondColor,
               .postIcon = RowBinder::PostIcon::list},
    .grid = {.contentMode = kit::UIViewContentMode::scaleAspectFill,
             .border = UIColorExt::my::whitedark,
             .recognizer = RowBinder::Recognizer::whenAbsentOrEmpty},
    .imageFit = RowBinder::ImageFit::resizeRow,
    .productStripEnd = RowBinder::StripEnd::scrollToEnd,
    .sliderTag = RowBinder::SliderTag::rowIndex,
    .lotteryEstimate = std::nullopt,
};

bool isCatalogMode() {
    return GlobalVariables::shared().ShopSetting.plugins_catalog_mode;
}

}  // namespace

// gridHeight is fixed at a third of the screen width at construction, 125 on a 375 wide screen,
// and does not follow later size changes.
ExploreViewController::ExploreViewController()
    : gridHeight(kit::UIScreen::main().bounds().size.width / 3), binder_(kRowLook) {}
ExploreViewController::ExploreViewController(const kit::Coder& coder)
    : MyUIViewController(coder),
      gridHeight(kit::UIScreen::main().bounds().size.width / 3),
      binder_(kRowLook) {}

void ExploreViewController::registerScene() {
    // A repeated call keeps the scene that is already registered.
    if (kit::UIStoryboard::hasScene(kMainStoryboard, kIdentifier)) return;
    kit::UIStoryboard::registerScene(kMainStoryboard, kIdentifier, [] {
        auto screen = kit::make<ExploreViewController>(kit::Coder{});
        // Hands over the two functions that build the views and connect them to this instance.
        kit::setSceneViews(*screen, {buildViews, connectViews});
        return std::static_pointer_cast<kit::UIViewController>(screen);
    });
}

void ExploreViewController::postInit() {
    MyUIViewController::postInit();
    // A pull asks again for images that failed, as it asks again for the rows.
    registerAction(kLoadGrid, [this](const Sender&) {
        kit::ImageLoader::shared().forgetFailures();
        LoadGrid();
    });
    registerAction("btn_showCategories:", &ExploreViewController::btn_showCategories_);
    // The casts here and in the next action turn a sender of another type into null, so both
    // handlers have to accept null.
    registerAction("goToButtonLink:", [this](const Sender& sender) {
        goToButtonLink(std::dynamic_pointer_cast<kit::UIButton>(sender));
    });
    registerAction("GoToLink:", [this](const Sender& sender) {
        GoToLink(std::dynamic_pointer_cast<kit::UIGestureRecognizer>(sender));
    });
}

// The order matters: LoadGrid comes after setupScreenHeight and setupTable, so the height that
// full-screen rows divide up and the table that shows them are ready when the layout is requested.
void ExploreViewController::viewDidLoad() {
    MyUIViewController::viewDidLoad();
    addShoppingCart(false);
    setupLogo();
    setupScreenHeight();
    setupSearchButton();
    setupTable();
    LoadGrid();
    ShowUpdatePopup();
}

void ExploreViewController::setupLogo() {
    const auto& logo = GlobalVariables::shared().ShopSetting.logo_image;
    // Without a logo address the title view is left alone.
    if (logo.empty()) return;
    auto container = kit::make<kit::UIView>(kit::CGRect{});
    auto image = kit::make<kit::UIImageView>(kit::CGRect{0, 0, 150, 35});
    image->setContentMode(kit::UIViewContentMode::scaleAspectFit);
    kit::ImageLoader::shared().setImage(image, logo);
    container->addSubview(image);
    // The container has no size, so its centre is (0, 0) and the 150 x 35 image spans from -75 to
    // 75 across and from -17.5 to 17.5 down.
    image->setCenter(container->center());
    navigationItem()->setTitleView(container);
}

// Works out the height left between the bars for full-screen layouts. With a screen of 812, a
// status bar of 44, a navigation bar of 44 and a tab bar of 83, it is 641; a visible 30 high
// pinned message lowers it to 611. It is measured once, from viewDidLoad, so a message shown later
// is not subtracted.
void ExploreViewController::setupScreenHeight() {
    kit::CGFloat bars = kit::UIApplication::shared().statusBarFrame().size.height;
    if (auto pinned = PinnedMessage.lock(); pinned && !pinned->isHidden())
        bars += pinned->frame().size.height;
    if (auto navigation = navigationController()) bars += navigation->navigationBar()->frame().size.height;
    if (auto tabs = tabBarController()) bars += tabs->tabBar()->frame().size.height;
    screenHeight = kit::UIScreen::main().bounds().size.height - bars;
}

void ExploreViewController::setupSearchButton() {
    if (GlobalVariables::shared().ShopSetting.zephlon_search_is_visible)
        AddSearchButton();
    else
        navigationItem()->setLeftBarButtonItem(nullptr);
}

void ExploreViewController::setupTable() {
    auto table = tableView.lock();
    if (!table) return;
    auto self = sharedAs<ExploreViewController>();
    RowBinder::adoptTable(*table, self, self, kStripNibs);
    // Rows that return automaticDimension are sized from their content; the estimate stands in for
    // their height until they are laid out.
    table->setEstimatedRowHeight(400);
    refreshControll = kit::make<kit::UIRefreshControl>();
    refreshControll->addTarget(sharedAs<kit::Object>(), kLoadGrid, kit::UIControlEvents::valueChanged);
    table->addSubview(refreshControll);
}

void ExploreViewController::viewWillAppear(bool animated) {
    // Set before the base call, so the base class runs with the flag already true.
    ShowPin = true;
    MyUIViewController::viewWillAppear(animated);
    if (auto navigation = navigationController()) {
        navigation->navigationBar()->setHidden(false);
        navigation->navigationBar()->setAlpha(1);
    }
    const auto& settings = GlobalVariables::shared().ShopSetting;
    const auto title = currentCustomer().default_language == "en" ? settings.APP_ID : settings.AppName;
    navigationItem()->setTitle(title);
    // When the app has this image, it replaces the title view that setupLogo installed; otherwise
    // the logo stays.
    if (auto image = kit::UIImage::named(kTitleImage))
        navigationItem()->setTitleView(kit::make<kit::UIImageView>(image));
    CheckForLastOrder();
}

void ExploreViewController::viewWillDisappear(bool animated) {
    MyUIViewController::viewWillDisappear(animated);
    // Clears the title while another screen is in front; viewWillAppear sets it again on return.
    navigationItem()->setTitle(std::string());
}

int ExploreViewController::numberOfRows(const std::shared_ptr<kit::UITableView>&, int) {
    return layout.rowCount();
}

std::optional<kit::CGFloat> ExploreViewController::heightForRow(const std::shared_ptr<kit::UITableView>&,
                                                                const kit::IndexPath& indexPath) {
    return rowHeight(indexPath.row);
}

// Gives 0 for whatever cannot be shown, such as a missing layout or a row of no known kind, so the
// row collapses. A full-screen layout shares screenHeight equally, 641 over four rows being
// 160.25, and ignores the row kinds.
kit::CGFloat ExploreViewController::rowHeight(int row) const {
    if (!layout.GridKeys) return 0;
    if (layout.homescreenType == HomeScreenTypeEnum::full_screen)
        return layout.GridKeys->empty() ? 0
                                        : screenHeight / static_cast<kit::CGFloat>(layout.GridKeys->size());
    const auto kind = layout.kindAt(row);
    if (!kind) return 0;
    // keyAt is dereferenced unchecked because a row that has a kind also has a key.
    const auto* value = layout.valueFor(*layout.keyAt(row));
    // Null when the row has no value yet or holds something other than banners, so slider and grid
    // rows stay closed until their banners are there.
    const auto* banners = value ? std::get_if<HomeBanners>(value) : nullptr;
    switch (*kind) {
        case HomeRowKind::slider:
            return banners && !banners->empty() ? 200 : 0;
        case HomeRowKind::button:
            return 70;
        case HomeRowKind::bestseller:
        case HomeRowKind::special_category:
        case HomeRowKind::recent:
        case HomeRowKind::special_offer:
            // Product strips are 70 lower in catalog mode. The setting is read at each call, so a
            // change shows the next time heights are asked for.
            return isCatalogMode() ? 360 : 430;
        case HomeRowKind::post_recent:
            return 300;
        case HomeRowKind::grid: {
            if (!banners || banners->empty()) return 0;
            if (banners->size() == 1) {
                auto root = viewIfLoaded();
                // A lone grid image takes half the view's width less 16, which is 171.5 at 375.
                // viewIfLoaded avoids loading the view just to measure it, and the screen width
                // serves until then.
                return (root ? root->frame().size.width : kit::UIScreen::main().bounds().size.width) / 2 - 16;
            }
            return kit::UITableView::automaticDimension;
        }
        case HomeRowKind::banner:
        case HomeRowKind::lottery:
            // These rows get their height from their cell's constraints; for a banner that
            // includes the aspect rule taken from its image.
            return kit::UITableView::automaticDimension;
    }
    return 0;
}

void ExploreViewController::btn_showCategories_(const kit::Object::Sender&) {
    HomeLinks::openCategories({.storyboard = storyboard(), .navigation = navigationController()});
}

}  // namespace app
