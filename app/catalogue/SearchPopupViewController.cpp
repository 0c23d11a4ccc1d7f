/*
 * Runs the search popup's screen: lays out its views, moves it with the keyboard, and leads on to
 * the product list or the barcode scanner. The scanner, the delegates and the keyboard observer
 * are set up once when the view loads, while the navigation bar is rebuilt on each appearance.
 * Paths that open something on the screen beneath lock the weak ParentViewController first and
 * hand the strong pointer to the dismissal's completion, so the target outlives the popup.
 */
#include "catalogue/SearchPopupViewController.h"

#include <any>
#include <map>

#include "catalogue/ActivityViewController.h"
#include "core/StringExt.h"
#include "foundation/Localize.h"
#include "ui/MainStoryboard.h"
#include "ui/MyUITableViewController.h"
#include "ui/UIColorExt.h"
#include "ui/UIImageExt.h"
#include "ui/UIViewOverlays.h"
#include "uikit/SceneViews.h"
#include "uikit/UIBarButtonItem.h"
#include "uikit/UIKeyboard.h"
#include "uikit/UINavigationController.h"
#include "uikit/UINavigationItem.h"
#include "uikit/UIScreen.h"
#include "uikit/UIStoryboard.h"
#include "uikit/UITextField.h"
#include "uikit/UIViewAnimation.h"

namespace app {

namespace {

constexpr const char* kScene = "SearchPopupViewController";
constexpr const char* kCell = "SearchPopTableViewCell";
constexpr const char* kCloseMe = "CloseMe";
// The button's target and postInit's registration both use this string, so the two stay matched
// through the constant.
constexpr const char* kQrSearch = "btn_qr_searchWithSender:";
constexpr const char* kScanAction = "scanAction:";
constexpr const char* kScanLabel = "اسکن بارکد";
constexpr kit::CGFloat kBarHeight = 44;
constexpr kit::CGFloat kKeyboardLift = 100;

// The top 44 points stay free for the bar that addOwnBar adds later. On a 400 by 800 screen the
// root is 400 by 400, the search bar is 356 wide at y 44, the scan button fills the remaining 44,
// and the table starts at 88 with a height of 312.
std::shared_ptr<kit::UIView> buildViews(kit::UIViewController&) {
    const kit::CGSize screen = kit::UIScreen::main().bounds().size;
    auto root = kit::make<kit::UIView>(kit::CGRect{0, 0, screen.width, screen.height / 2});
    auto bar = kit::make<kit::UISearchBar>(kit::CGRect{0, kBarHeight, screen.width - kBarHeight, kBarHeight});
    auto scan =
        kit::make<kit::UIButton>(kit::CGRect{screen.width - kBarHeight, kBarHeight, kBarHeight, kBarHeight});
    scan->setImage(kit::UIImage::named("ic_barcode"), kit::UIControlState::normal);
    scan->setAccessibilityLabel(kScanLabel);
    auto table = kit::make<kit::UITableView>(
        kit::CGRect{0, 2 * kBarHeight, screen.width, screen.height / 2 - 2 * kBarHeight},
        kit::UITableViewStyle::plain);
    table->registerNib(
        [] { return kit::make<kit::UITableViewCell>(kit::UITableViewCellStyle::default_, kCell); }, kCell);
    root->addSubview(bar);
    root->addSubview(scan);
    root->addSubview(table);
    return root;
}

// Finds the views by type among the root's direct children, so a second button or table added
// there would replace the first in the popup's fields. The reference cast throws if the owner is
// not a SearchPopupViewController. The fields are weak, and the root owns the views.
void connectViews(kit::UIViewController& owner, const std::shared_ptr<kit::UIView>& root) {
    auto& popup = dynamic_cast<SearchPopupViewController&>(owner);
    for (const auto& view : root->subviews()) {
        if (auto bar = std::dynamic_pointer_cast<kit::UISearchBar>(view)) popup.searchController = bar;
        if (auto table = std::dynamic_pointer_cast<kit::UITableView>(view)) popup.tableView = table;
        if (auto button = std::dynamic_pointer_cast<kit::UIButton>(view)) {
            popup.btn_qr_search = button;
            button->addTarget(owner.sharedAs<kit::Object>(), kQrSearch, kit::UIControlEvents::touchUpInside);
        }
    }
}

// Falls back both when the key is absent and when the stored type differs. any_cast matches the
// exact type, so a curve stored as a long would not be read as an int.
template <class T>
T userInfoValue(const kit::Notification& notification, const std::string& key, T fallback) {
    auto found = notification.userInfo.find(key);
    if (found == notification.userInfo.end()) return fallback;
    if (const T* value = std::any_cast<T>(&found->second)) return *value;
    return fallback;
}

}  // namespace

SearchPopupViewController::SearchPopupViewController() = default;
SearchPopupViewController::SearchPopupViewController(const kit::Coder& coder) : MyUIViewController(coder) {}

// The dim overlay belongs to the screen beneath; the popup takes it away when it goes.
SearchPopupViewController::~SearchPopupViewController() {
    // viewIfLoaded keeps the destructor from building a view, for the popup or its parent, merely
    // to tidy it.
    if (auto root = viewIfLoaded()) root->endEditing(true);
    if (auto parent = ParentViewController.lock(); parent && parent->viewIfLoaded())
        UIViewExt::deleteOverlay(parent->view());
    keyboardToken_.reset();
}

void SearchPopupViewController::registerScene() {
    // Makes repeated calls harmless: once the scene is known, the factory is not registered again.
    if (kit::UIStoryboard::hasScene(kMainStoryboard, kScene)) return;
    kit::UIStoryboard::registerScene(kMainStoryboard, kScene, [] {
        auto popup = kit::make<SearchPopupViewController>(kit::Coder{});
        kit::setSceneViews(*popup, {buildViews, connectViews});
        return std::static_pointer_cast<kit::UIViewController>(popup);
    });
}

void SearchPopupViewController::postInit() {
    MyUIViewController::postInit();
    // CloseMe takes no sender, so it needs a lambda, while the other two actions match the
    // expected signature and are passed as member pointers. All three are virtual, so an override
    // in a subclass is what runs.
    registerAction(kCloseMe, [this](const kit::Object::Sender&) { CloseMe(); });
    registerAction(kQrSearch, &SearchPopupViewController::btn_qr_searchWithSender);
    registerAction(kScanAction, &SearchPopupViewController::scanAction);
}

void SearchPopupViewController::viewDidLoad() {
    MyUIViewController::viewDidLoad();
    auto bar = searchController.lock();
    if (bar) bar->setDelegate(std::weak_ptr<kit::UISearchBarDelegate>(sharedAs<SearchPopupViewController>()));
    setupScanner();
    setupSearchBar();
    // The popup owns the token and the observer refers back to the popup; a strong capture here
    // would let the registration keep the popup alive, and its destructor would not get to release
    // the token.
    std::weak_ptr<SearchPopupViewController> weak = sharedAs<SearchPopupViewController>();
    keyboardToken_ = kit::NotificationCenter::defaultCenter().addObserver(
        kit::UIKeyboardWillChangeFrameNotification, [weak](const kit::Notification& notification) {
            if (auto self = weak.lock()) self->keyboardNotificationWithNotification(notification);
        });
}

// Creates the one scanner instance that both scan actions present. The popup is its code, error
// and dismissal delegate, held weakly because the popup already owns the scanner.
void SearchPopupViewController::setupScanner() {
    auto self = sharedAs<SearchPopupViewController>();
    readerVC = kit::make<kit::BarcodeScannerViewController>();
    readerVC->setCodeDelegate(std::weak_ptr<kit::BarcodeScannerCodeDelegate>(self));
    readerVC->setErrorDelegate(std::weak_ptr<kit::BarcodeScannerErrorDelegate>(self));
    readerVC->setDismissalDelegate(std::weak_ptr<kit::BarcodeScannerDismissalDelegate>(self));
    (void)readerVC->view();
    if (auto close = readerVC->headerCloseButton())
        close->setTitle(kit::localized("بستن"), kit::UIControlState::normal);
    if (auto title = readerVC->headerTitleLabel()) title->setText(kit::localized("بارکدخوان"));
    if (auto message = readerVC->messageLabel())
        message->setText(kit::localized("دوربین را روی بارکد نگه دارید"));
}

void SearchPopupViewController::setupSearchBar() {
    auto bar = searchController.lock();
    if (bar && !bar->subviews().empty()) {
        // The text field is looked for one level down, inside the bar's first subview; if the bar
        // is built differently, the alignment is simply left as it was.
        for (const auto& view : bar->subviews().front()->subviews()) {
            if (auto field = std::dynamic_pointer_cast<kit::UITextField>(view))
                field->setTextAlignment(kit::NSTextAlignment::right);
        }
    }
    setDefinesPresentationContext(true);
    auto self = sharedAs<SearchPopupViewController>();
    if (auto table = tableView.lock()) {
        table->setDataSource(std::weak_ptr<kit::UITableViewDataSource>(self));
        table->setDelegate(std::weak_ptr<kit::UITableViewDelegate>(self));
        // An empty footer stops a plain table from drawing separator lines for rows that do not
        // exist.
        table->setTableFooterView(kit::make<kit::UIView>(kit::CGRect{}));
    }
    // Keeps the bar's origin and changes only its size, to what the bar says fits the space it was
    // given.
    if (bar) bar->setFrame({bar->frame().origin, bar->sizeThatFits(bar->frame().size)});
}

// The popup draws its own bar, so the base's bar look does not apply here.
void SearchPopupViewController::viewWillAppear(bool animated) {
    kit::UIViewController::viewWillAppear(animated);
    addOwnBar();
    if (auto bar = searchController.lock()) {
        bar->setPlaceholder(kit::localized("جستجو"));
        bar->setCancelButtonText(kit::localized("لغو"));
        bar->setSemanticContentAttribute(kit::UISemanticContentAttribute::forceRightToLeft);
    }
}

void SearchPopupViewController::addOwnBar() {
    const bool half = presentationStyle() == MyPresentationViewControllerStyle::Half;
    // The popup can appear again, for example after the scanner closes over it, and without this
    // step a second bar would be laid over the first.
    if (bar_) bar_->removeFromSuperview();
    // With the half style the bar is 44 high and ends where the search bar begins; 64 would cover
    // the search bar's upper 20 points.
    bar_ =
        kit::make<kit::UINavigationBar>(kit::CGRect{0, 0, view()->bounds().size.width, half ? 44.0 : 64.0});
    const auto themed = UIColorExt::color(UIColorExt::my::navigtionbar);
    const bool light = UIColorExt::isLight(themed);
    bar_->setTintColor(light ? UIColorExt::color(UIColorExt::my::secondColor) : themed);
    auto item = kit::make<kit::UINavigationItem>(kit::localized("جستجو"));
    auto close = kit::UIImage::named("ic_close");
    // The image is dereferenced for tinting, so a missing icon is passed on as null. A light theme
    // colour gets a black icon, a dark one a white icon.
    auto tinted = close ? UIImageExt::imageWithColorWithColor1(
                              *close, light ? kit::UIColor::black() : kit::UIColor::white())
                        : close;
    item->setLeftBarButtonItem(kit::make<kit::UIBarButtonItem>(
        tinted, kit::UIBarButtonItemStyle::plain, sharedAs<kit::Object>(), std::string(kCloseMe)));
    bar_->setItems({item}, false);
    view()->addSubview(bar_);
}

kit::CGFloat SearchPopupViewController::topEdgeForKeyboard(const kit::CGRect& keyboardEnd) {
    const kit::CGFloat screenHeight = kit::UIScreen::main().bounds().size.height;
    // A keyboard whose end frame starts at or below the screen's bottom is hidden, so the popup
    // returns to the lower half: 400 on an 800-high screen. For a visible keyboard 300 high the
    // result is 200.
    if (keyboardEnd.origin.y >= screenHeight) return screenHeight / 2;
    return keyboardEnd.size.height - kKeyboardLift;
}

void SearchPopupViewController::keyboardNotificationWithNotification(const kit::Notification& notification) {
    const auto end =
        userInfoValue<kit::CGRect>(notification, kit::UIKeyboardFrameEndUserInfoKey, kit::CGRect{});
    const auto duration =
        userInfoValue<kit::TimeInterval>(notification, kit::UIKeyboardAnimationDurationUserInfoKey, 0);
    const auto curve = userInfoValue<int>(notification, kit::UIKeyboardAnimationCurveUserInfoKey, 0);
    const kit::CGFloat top = topEdgeForKeyboard(end);
    auto root = view();
    // Captures the root view and not the popup, so the animation block does not depend on the
    // popup's lifetime. Only the vertical origin changes; the size stays.
    kit::UIViewAnimation::animate(duration, 0, static_cast<std::uint32_t>(curve), [root, top] {
        auto frame = root->frame();
        frame.origin.y = top;
        root->setFrame(frame);
        root->layoutIfNeeded();
    });
}

void SearchPopupViewController::searchBarSearchButtonClicked(
    const std::shared_ptr<kit::UISearchBar>& searchBar) {
    const std::string text = searchBar->text();
    // A blank query leaves the popup and its keyboard as they are.
    if (StringExt::isBlank(text)) return;
    view()->endEditing(true);
    auto parent = ParentViewController.lock();
    // The text and parent are captured by value, so the completion uses nothing of the popup. The
    // push waits for the dismissal, and without a navigation controller the popup just closes.
    dismiss(true, [parent, text] {
        auto navigation = parent ? parent->navigationController() : nullptr;
        if (!navigation) return;
        auto list = kit::UIStoryboard(kMainStoryboard)
                        .instantiateViewController<ActivityViewController>("ActivityViewController");
        if (!list) return;
        list->searchParameter = std::map<std::string, std::string>{{"Search", text}};
        navigation->pushViewController(list, true);
    });
}

std::shared_ptr<kit::UITableViewCell> SearchPopupViewController::cellForRow(
    const std::shared_ptr<kit::UITableView>& table, const kit::IndexPath& indexPath) {
    // Uses the identifier registered in buildViews. numberOfRows returns 0, so the table has no
    // rows to ask for.
    return table->dequeueReusableCell(kCell, indexPath);
}

void SearchPopupViewController::btn_qr_searchWithSender(const kit::Object::Sender&) {
    if (readerVC) present(readerVC, true);
}

void SearchPopupViewController::scanAction(const kit::Object::Sender&) {
    if (!readerVC) return;
    // The style stays on the shared scanner, so a later btn_qr_searchWithSender presents it as a
    // form sheet too.
    readerVC->setModalPresentationStyle(kit::UIModalPresentationStyle::formSheet);
    present(readerVC, true);
}

void SearchPopupViewController::CloseMe() {
    view()->endEditing(true);
    dismiss(true);
}

void SearchPopupViewController::dismissAbove(const std::shared_ptr<kit::UIViewController>& screen,
                                             std::function<void()> completion) {
    // Climbs from the screen to the nearest container that is presenting something, and falls back
    // to the screen itself if none is. The screen must not be null, because the fallback calls it
    // directly.
    auto host = screen;
    while (host && !host->presentedViewController()) host = host->parent();
    (host ? host : screen)->dismiss(true, std::move(completion));
}

void SearchPopupViewController::CloseBarcode() {
    auto parent = ParentViewController.lock();
    if (!parent) return;
    // Closes the scanner together with the popup, then has the parent open its search again. The
    // two base classes are tried in turn, and a parent of neither kind is left with everything
    // dismissed.
    dismissAbove(parent, [parent] {
        if (auto base = std::dynamic_pointer_cast<MyUIViewController>(parent))
            return base->ShowSearchViewController();
        if (auto table = std::dynamic_pointer_cast<MyUITableViewController>(parent))
            table->ShowSearchViewController();
    });
}

}  // namespace app
