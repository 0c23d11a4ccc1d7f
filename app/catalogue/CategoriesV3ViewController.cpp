/*
 * Builds the category browser's views in code, loads the children of a category and lays them out
 * as pages of products. viewDidLoad starts the request; the reply fills CategoriesList, from which
 * LoadChilds makes first the pages, then the strip, then the cart panel. Strip and pages are tied
 * by index: a strip change scrolls the pages, and a scroll that comes to rest selects a segment. A
 * failed request is repeated a few times with growing waits.
 */
#include "catalogue/CategoriesV3ViewController.h"

#include <cmath>
#include <string>

#include "catalogue/ActivityViewController.h"
#include "catalogue/CategoriesV3TabStripBuilder.h"
#include "catalogue/QuickCartTableViewCell.h"
#include "core/FeedbackModel.h"
#include "core/GlobalVariables.h"
#include "core/ShellHooks.h"
#include "foundation/Timer.h"
#include "services/SideDrawerController.h"
#include "ui/MainStoryboard.h"
#include "ui/UIViewOverlays.h"
#include "uikit/SceneViews.h"
#include "uikit/UINavigationController.h"
#include "uikit/UINavigationItem.h"
#include "uikit/UIScreen.h"
#include "uikit/UIStoryboard.h"
#include "uikit/UIViewConstraints.h"

namespace app {

namespace {

constexpr const char* kStoryboard = "CategoriesV3ViewController";
constexpr const char* kCategoriesKey = "product_categories";
constexpr kit::CGFloat kStripHeight = 44;
constexpr kit::CGFloat kPanelHeight = 300;
constexpr kit::CGFloat kBarHeight = 60;
constexpr kit::CGFloat kCheckoutHeight = 50;
constexpr int kMaxRetries = 3;
constexpr kit::TimeInterval kRetryStep = 2;

template <class T>
std::shared_ptr<T> add(const std::shared_ptr<kit::UIView>& parent, const kit::CGRect& frame) {
    // The parent keeps the new view alive. The screen's outlets are weak pointers, so a view left
    // out of the tree would vanish with the caller's own pointer.
    auto view = kit::make<T>(frame);
    parent->addSubview(view);
    return view;
}

std::shared_ptr<kit::UIView> buildViews(kit::UIViewController& owner) {
    auto& screen = dynamic_cast<CategoriesV3ViewController&>(owner);
    const kit::CGSize size = kit::UIScreen::main().bounds().size;
    auto root = kit::make<kit::UIView>(kit::CGRect{0, 0, size.width, size.height});
    auto menu = add<kit::UIView>(root, {0, 0, size.width, kStripHeight});
    screen.pn_MenuContainer = menu;
    screen.tabStripView = add<kit::ScrollableSegmentedControl>(menu, menu->bounds());
    // The pages get the height that the strip and the total bar leave: on a screen 700 high, 700 -
    // 44 - 60 = 596.
    auto pages =
        add<kit::UIScrollView>(root, {0, kStripHeight, size.width, size.height - kStripHeight - kBarHeight});
    pages->setPagingEnabled(true);
    screen.inlineScrollView = pages;

    // Added after the pages, so it lies over them. It starts 60 above the bottom edge but is 300
    // high, so 240 of it hang below the screen; that is the collapsed state.
    auto panel = add<kit::UIView>(root, {0, size.height - kBarHeight, size.width, kPanelHeight});
    screen.pn_CartViewController = panel;
    auto bar = add<kit::UIView>(panel, {0, 0, size.width, kBarHeight});
    screen.pn_TotalCheckoutContainer = bar;
    screen.btn_TotalCheckout = add<kit::UIButton>(bar, {size.width / 2, 0, size.width / 2, kBarHeight});
    screen.btn_TotalPrice = add<kit::UIButton>(bar, {0, 0, size.width / 2, kBarHeight});
    // The cart lines get what is left between the bar and the checkout button: 300 - 60 - 50 =
    // 190.
    auto details =
        add<kit::UIView>(panel, {0, kBarHeight, size.width, kPanelHeight - kBarHeight - kCheckoutHeight});
    screen.pn_CartItemDetails = details;
    auto table = add<kit::UITableView>(details, details->bounds());
    table->registerNib(QuickCartTableViewCell::makePrototype, QuickCartTableViewCell::kReuseIdentifier);
    table->setRowHeight(60);
    screen.myTable = table;
    auto checkout =
        add<kit::UIButton>(panel, {0, kPanelHeight - kCheckoutHeight, size.width, kCheckoutHeight});
    checkout->setTitle(std::string("تکمیل سفارش"), kit::UIControlState::normal);
    screen.btn_checkOut = checkout;
    return root;
}

void connectViews(kit::UIViewController& owner, const std::shared_ptr<kit::UIView>&) {
    auto& screen = dynamic_cast<CategoriesV3ViewController&>(owner);
    auto panel = screen.pn_CartViewController.lock();
    auto target = owner.sharedAs<kit::Object>();
    // The action names used here must match the strings registered in postInit.
    if (auto checkout = screen.btn_checkOut.lock())
        checkout->addTarget(target, "btn_checkOutWithSender:", kit::UIControlEvents::touchUpInside);
    if (!panel) return;
    // The constant of this constraint is the panel's open or closed state: ShowMoreCart changes it
    // and placePanel works out the frame from it. The screen points to the constraint only weakly,
    // so it lives through the panel it is added to.
    auto height = kit::NSLayoutConstraint::constraint(
        panel, kit::NSLayoutAttribute::height, kit::NSLayoutRelation::equal, nullptr,
        kit::NSLayoutAttribute::notAnAttribute, 1, CategoriesV3ViewController::kCollapsed);
    panel->addConstraint(height);
    screen.con_cartViewVontainer_height = height;
    panel->addGestureRecognizer(
        kit::make<kit::UIPanGestureRecognizer>(target, "ShowLessWithGestureRecognizer:"));
}

}  // namespace

CategoriesV3ViewController::CategoriesV3ViewController() = default;
CategoriesV3ViewController::CategoriesV3ViewController(const kit::Coder& coder) : MyUIViewController(coder) {}

void CategoriesV3ViewController::registerScene() {
    // A repeated call returns here, so it neither registers the scene again nor sets the initial
    // scene again.
    if (kit::UIStoryboard::hasScene(kStoryboard, kStoryboard)) return;
    kit::UIStoryboard::registerScene(kStoryboard, kStoryboard, [] {
        auto screen = kit::make<CategoriesV3ViewController>(kit::Coder{});
        kit::setSceneViews(*screen, {buildViews, connectViews});
        return std::static_pointer_cast<kit::UIViewController>(screen);
    });
    kit::UIStoryboard::setInitialScene(kStoryboard, kStoryboard);
}

void CategoriesV3ViewController::postInit() {
    MyUIViewController::postInit();
    registerAction("btn_checkOutWithSender:", &CategoriesV3ViewController::btn_checkOutWithSender);
    registerAction("ShowMoreCart:", &CategoriesV3ViewController::ShowMoreCart);
    // The method takes a pan recognizer, not a plain sender, hence the lambda. A sender of another
    // kind becomes null in the cast, and the method returns on null.
    registerAction("ShowLessWithGestureRecognizer:", [this](const kit::Object::Sender& sender) {
        ShowLessWithGestureRecognizer(std::dynamic_pointer_cast<kit::UIPanGestureRecognizer>(sender));
    });
}

std::optional<int> CategoriesV3ViewController::pageIndex(kit::CGFloat offsetX, kit::CGFloat width) {
    // Without this check a view not yet laid out would divide by zero. With a width of 375, an
    // offset of 750 gives page 2, 749 gives page 1, and an offset below zero gives -1.
    if (width <= 0) return std::nullopt;
    return static_cast<int>(std::floor(offsetX / width));
}

void CategoriesV3ViewController::viewDidLoad() {
    MyUIViewController::viewDidLoad();
    view()->setSemanticContentAttribute(kit::UISemanticContentAttribute::forceRightToLeft);
    setDrawerGestureMode();
    // Stays on the view until LoadChilds removes it, after the pages and the strip are ready.
    UIViewExt::showActivityIndicatory(view());
    if (auto pages = inlineScrollView.lock())
        pages->setDelegate(std::weak_ptr<kit::UIScrollViewDelegate>(sharedAs<CategoriesV3ViewController>()));
    // buildViews placed the panel by the height of the screen; this places it again by the bounds
    // of the view itself.
    placePanel();
    BindEvents();
    LoadCategories();
}

void CategoriesV3ViewController::viewWillAppear(bool animated) {
    MyUIViewController::viewWillAppear(animated);
    // Set on each appearance, because viewWillDisappear empties the title.
    navigationItem()->setTitle(category ? category->name : std::string());
}

void CategoriesV3ViewController::viewWillDisappear(bool animated) {
    MyUIViewController::viewWillDisappear(animated);
    navigationItem()->setTitle(std::string());
}

// From here on the drawer opens only by a pan on the navigation bar; nothing here restores it.
void CategoriesV3ViewController::setDrawerGestureMode() {
    const auto& sideDrawer = ShellHooks::shared().sideDrawer;
    if (auto drawer = sideDrawer ? sideDrawer() : nullptr)
        drawer->setOpenDrawerGestureModeMask(kit::DrawerGestureMode::navigationBar);
}

void CategoriesV3ViewController::LoadCategories() {
    auto self = sharedAs<CategoriesV3ViewController>();
    if (!self || !category) return;
    // Both callbacks hold the screen, so it stays alive while the request keeps them, even if the
    // user has already left.
    FeedbackModel::shared().getRequest(
        fullURL(GlobalVariables::Addresses::CategoryWithParrentsURL),
        {{"parent", std::to_string(category->id)}},
        [self](const kit::JSON& reply) { self->childrenArrived(reply); },
        [self](const std::string&) { self->childrenFailed(); });
}

void CategoriesV3ViewController::childrenArrived(const kit::JSON& reply) {
    auto list = ProductCategoriesModel::parse(reply[kCategoriesKey]);
    // Once the pages exist a further reply is dropped. Otherwise CategoriesList and the strip
    // could change while the kept pages stayed as they were, and setupPanel would run again.
    if (!list || viewControllers_) return;
    CategoriesList.clear();
    for (const auto& child : *list) {
        // Only direct children of the category are kept; other entries in the reply get neither a
        // page nor a segment.
        if (child->parent == category->id) CategoriesList.push_back(child);
    }
    LoadChilds();
}

// The timer holds the screen until it fires.
void CategoriesV3ViewController::childrenFailed() {
    // retry starts at 1 and is raised before the wait is worked out, so the first three failures
    // wait 4, 6 and 8 seconds. The fourth finds retry at 4 and gives up.
    if (retry > kMaxRetries) return;
    ++retry;
    auto self = sharedAs<CategoriesV3ViewController>();
    kit::Timer::scheduledTimer(retry * kRetryStep, false, [self](kit::Timer&) { self->LoadCategories(); });
}

const std::vector<std::shared_ptr<kit::UIViewController>>& CategoriesV3ViewController::viewControllers() {
    if (viewControllers_) return *viewControllers_;
    // Done before the loop, so the list counts as made even if it stays empty. A call before
    // CategoriesList is filled would therefore fix it at no pages.
    viewControllers_.emplace();
    kit::UIStoryboard main(kMainStoryboard);
    for (const auto& child : CategoriesList) {
        auto page = main.instantiateViewController<ActivityViewController>("ActivityViewController");
        if (!page) continue;
        // These settings go in before SetupPages first asks for the page's view, since in UIKit
        // that is what loads it. The navigation controller is handed over because the page is not
        // on its stack.
        page->setTitle(child->name);
        page->displayType = ActivityViewController::DisplayType::SingleCol;
        page->ShowSearchbar = false;
        page->CategoryModel = child;
        page->parentVC = navigationController();
        viewControllers_->push_back(page);
    }
    return *viewControllers_;
}

void CategoriesV3ViewController::LoadChilds() {
    SetupPages();
    auto strip = tabStripView.lock();
    if (strip) {
        CategoriesV3TabStripBuilder::buildTabStrip(*strip, tabStripStyle, CategoriesList);
        strip->setSelectedIndex(0);
        std::weak_ptr<CategoriesV3ViewController> weak = sharedAs<CategoriesV3ViewController>();
        // The handler holds the screen weakly, since the screen's own view tree holds the strip.
        // On a screen 375 wide, index 2 scrolls to x = 750, where SetupPages puts the third page.
        strip->onValueChanged = [weak](const std::shared_ptr<kit::ScrollableSegmentedControl>&, int index) {
            auto self = weak.lock();
            auto pages = self ? self->inlineScrollView.lock() : nullptr;
            if (pages) pages->setContentOffset({index * kit::UIScreen::main().bounds().size.width, 0}, true);
        };
        // Selected after the handler is in place, unlike index 0 above. Four children give index
        // 3; an empty list gives -1.
        strip->setSelectedIndex(static_cast<int>(CategoriesList.size()) - 1);
    }
    UIViewExt::deleteActivityIndicatory(view());
    setDrawerGestureMode();
    setupPanel();
}

// The page screens are not made children of this screen: each only learns its parent.
void CategoriesV3ViewController::SetupPages() {
    auto pages = inlineScrollView.lock();
    if (!pages) return;
    const kit::CGFloat width = kit::UIScreen::main().bounds().size.width;
    const auto& screens = viewControllers();
    // Three pages on a screen 375 wide make the content 1125 wide.
    pages->setContentSize({width * static_cast<kit::CGFloat>(screens.size()), view()->frame().size.height});
    auto self = sharedAs<kit::UIViewController>();
    for (std::size_t i = 0; i < screens.size(); ++i) {
        auto page = screens[i]->view();
        page->setFrame(
            {static_cast<kit::CGFloat>(i) * width, 0, pages->frame().size.width, pages->frame().size.height});
        pages->addSubview(page);
        screens[i]->didMove(self);
    }
}

void CategoriesV3ViewController::scrollViewDidEndDecelerating(const std::shared_ptr<kit::UIScrollView>&) {
    auto pages = inlineScrollView.lock();
    auto strip = tabStripView.lock();
    if (!pages || !strip) return;
    // Without a page index the strip keeps its present selection.
    if (auto index = pageIndex(pages->contentOffset().x, pages->frame().size.width))
        strip->setSelectedIndex(*index);
}

}  // namespace app
