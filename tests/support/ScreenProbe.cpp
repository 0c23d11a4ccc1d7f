/*
 * Lets a test use the app as a person would: find a view, act on it, and read back what is now on
 * screen. Actions that take a view first ask refusalFor() whether it could be touched, then
 * simulate the input and settle the run loop, so the caller sees the outcome. A Result without a
 * value means success; otherwise it holds the reason for refusal. The lookups of navigation, tabs
 * and presented screens walk one path from the window's root to the visible controller, worked out
 * anew on each call.
 */
#include "support/ScreenProbe.h"

#include <algorithm>

#include "foundation/RunLoop.h"
#include "services/AlertSheetController.h"
#include "uikit/UIAlertController.h"
#include "uikit/UIApplication.h"
#include "uikit/UIButton.h"
#include "uikit/UICollectionView.h"
#include "uikit/UIControl.h"
#include "uikit/UIGestureRecognizer.h"
#include "uikit/UINavigationController.h"
#include "uikit/UITabBarController.h"
#include "uikit/UITabBarItem.h"
#include "uikit/UITableView.h"
#include "uikit/UITextField.h"
#include "uikit/UITextView.h"
#include "uikit/UIWindow.h"

namespace support {

using kit::ViewTreeText;

namespace {

// The screens from the window's root to the visible one.
std::vector<std::shared_ptr<kit::UIViewController>> visiblePath(
    const std::shared_ptr<kit::UIWindow>& window) {
    std::vector<std::shared_ptr<kit::UIViewController>> path;
    auto shown = window ? window->rootViewController() : nullptr;
    while (shown) {
        path.push_back(shown);
        auto next = shown->presentedViewController();
        // A presented screen is followed before a child. If a tab controller itself presents a
        // sheet, the path goes from tabs to sheet, and the navigation controller in the selected
        // tab is not on it.
        shown = next ? next : shown->visibleChildViewController();
    }
    return path;
}

template <class T>
std::shared_ptr<T> lastOnPath(const std::shared_ptr<kit::UIWindow>& window) {
    auto path = visiblePath(window);
    // Searched from the visible end, so with nested containers the innermost one is returned.
    for (auto it = path.rbegin(); it != path.rend(); ++it) {
        if (auto found = std::dynamic_pointer_cast<T>(*it)) return found;
    }
    return nullptr;
}

}  // namespace

ScreenProbe::ScreenProbe(std::shared_ptr<kit::UIWindow> window) : window_(window) {}

// The probe does not keep its window alive. If the window is gone, or none was given, each call
// falls back to the application's key window of that moment.
std::shared_ptr<kit::UIWindow> ScreenProbe::window() const {
    if (auto window = window_.lock()) return window;
    return kit::UIApplication::shared().keyWindow();
}

std::shared_ptr<kit::UIViewController> ScreenProbe::visibleController() const {
    return ViewTreeText::visibleController(window());
}

std::shared_ptr<kit::UIView> ScreenProbe::find(const ViewTreeText::Predicate& matches) const {
    return ViewTreeText::find(window(), matches);
}

std::shared_ptr<kit::UIView> ScreenProbe::findText(const std::string& text) const {
    return find(ViewTreeText::withText(text));
}

std::shared_ptr<kit::UIView> ScreenProbe::findTag(int tag) const {
    return find(ViewTreeText::withTag(tag));
}

std::shared_ptr<kit::UIView> ScreenProbe::findClass(const std::string& className) const {
    return find(ViewTreeText::withClass(className));
}

std::shared_ptr<kit::UIView> ScreenProbe::findIdentifier(const std::string& accessibilityIdentifier) const {
    return find(ViewTreeText::withAccessibilityIdentifier(accessibilityIdentifier));
}

template <class T>
std::shared_ptr<T> ScreenProbe::frontMost() const {
    // The isShown test is needed because a search also returns hidden views, and a hidden table
    // must not be taken for the one in front.
    auto view =
        find([](const kit::UIView& v) { return dynamic_cast<const T*>(&v) && ViewTreeText::isShown(v); });
    return std::dynamic_pointer_cast<T>(view);
}

ScreenProbe::Result ScreenProbe::refusalFor(const std::shared_ptr<kit::UIView>& view) const {
    if (!view) return "not found";
    // A view can be alive and still lie outside the visible layers, for example under a
    // full-screen presentation. Only a view inside one of them is asked for its own reason to
    // refuse a touch.
    auto layers = ViewTreeText::visibleLayers(window());
    bool onScreen = std::any_of(layers.begin(), layers.end(),
                                [&](const auto& layer) { return view->isDescendant(*layer); });
    if (!onScreen) return "not on screen";
    return view->touchRefusal();
}

void ScreenProbe::settle() {
    // Runs the work an action has posted, so that its effects are in place before the test looks.
    kit::RunLoop::main().pump();
}

ScreenProbe::Result ScreenProbe::tap(const std::shared_ptr<kit::UIView>& view) {
    if (auto refusal = refusalFor(view)) return refusal;
    Result result;
    // Controls have a tap of their own; any other view is tapped through its gesture recognizers.
    // The loop is settled even when the tap reports a refusal.
    if (auto control = std::dynamic_pointer_cast<kit::UIControl>(view)) {
        result = control->simulateTap();
    } else {
        result = kit::UIGestureRecognizer::simulateTap(view);
    }
    settle();
    return result;
}

ScreenProbe::Result ScreenProbe::tapText(const std::string& text) {
    auto view = findText(text);
    // Answered here so the message names the text, where tap() would only say "not found".
    if (!view) return "no view shows " + text;
    return tap(view);
}

ScreenProbe::Result ScreenProbe::selectRow(int section, int row) {
    auto table = frontMost<kit::UITableView>();
    if (!table) return "no table on screen";
    if (auto refusal = refusalFor(table)) return refusal;
    // The probe takes the section first, while forRow takes the row first. The refusal check above
    // covers the table as a whole; the row's own outcome comes from the simulated tap.
    auto result = table->simulateTapRow(kit::IndexPath::forRow(row, section));
    settle();
    return result;
}

ScreenProbe::Result ScreenProbe::selectItem(int section, int item) {
    auto collection = frontMost<kit::UICollectionView>();
    if (!collection) return "no collection on screen";
    if (auto refusal = refusalFor(collection)) return refusal;
    auto result = collection->simulateTapItem(kit::IndexPath::forItem(item, section));
    settle();
    return result;
}

ScreenProbe::Result ScreenProbe::type(const std::shared_ptr<kit::UIView>& field, const std::string& text) {
    if (auto refusal = refusalFor(field)) return refusal;
    // Stands as the answer when the view is neither a text field nor a text view.
    Result result = "not a text input";
    if (auto textField = std::dynamic_pointer_cast<kit::UITextField>(field))
        result = textField->simulateTyping(text);
    if (auto textView = std::dynamic_pointer_cast<kit::UITextView>(field))
        result = textView->simulateTyping(text);
    settle();
    return result;
}

ScreenProbe::Result ScreenProbe::returnKey(const std::shared_ptr<kit::UIView>& field) {
    // A null field fails the cast too and gets the same answer. Unlike type(), this does not
    // consult refusalFor().
    auto textField = std::dynamic_pointer_cast<kit::UITextField>(field);
    if (!textField) return "not a text field";
    // The key was pressed whatever the delegate answers.
    (void)textField->simulateReturnKey();
    settle();
    return std::nullopt;
}

ScreenProbe::Result ScreenProbe::back() {
    auto navigation = navigationController();
    if (!navigation) return "no navigation controller";
    if (navigation->isNavigationBarHidden()) return "the navigation bar is hidden";
    auto button = navigation->navigationBar()->backButton();
    if (!button) return "no back button";
    // Going through tap() applies the usual touch checks to the button and settles the loop.
    return tap(button);
}

ScreenProbe::Result ScreenProbe::selectTab(int index) {
    auto tabs = tabBarController();
    if (!tabs) return "no tab bar";
    auto result = tabs->simulateTapTab(index);
    settle();
    return result;
}

ScreenProbe::Result ScreenProbe::tapBarItem(const std::string& title) {
    auto navigation = navigationController();
    auto item = navigation ? navigation->navigationBar()->topItem() : nullptr;
    if (!item) return "no navigation bar";
    // A copy, so adding the right-hand items leaves the navigation item unchanged. Left items come
    // first, and where two share a title the leftmost list wins.
    auto items = item->leftBarButtonItems();
    items.insert(items.end(), item->rightBarButtonItems().begin(), item->rightBarButtonItems().end());
    for (const auto& candidate : items) {
        if (candidate->title() != title) continue;
        // If the bar has no view for the item, tap() receives null and answers "not found".
        return tap(navigation->navigationBar()->viewForItem(candidate));
    }
    return "no bar item titled " + title;
}

ScreenProbe::Result ScreenProbe::tapAlertAction(const std::string& title) {
    auto shown = visibleController();
    // Kept when the visible controller is neither kind of alert, or when there is none; an alert
    // covered by another screen is not looked for.
    Result result = "no alert on screen";
    if (auto alert = std::dynamic_pointer_cast<kit::UIAlertController>(shown))
        result = alert->tapAction(title);
    if (auto sheet = std::dynamic_pointer_cast<kit::AlertSheetController>(shown))
        result = sheet->tapAction(title);
    settle();
    return result;
}

std::shared_ptr<kit::UINavigationController> ScreenProbe::navigationController() const {
    return lastOnPath<kit::UINavigationController>(window());
}

std::vector<std::string> ScreenProbe::navigationStack() const {
    std::vector<std::string> names;
    if (auto navigation = navigationController()) {
        for (const auto& controller : navigation->viewControllers()) names.push_back(controller->className());
    }
    return names;
}

std::shared_ptr<kit::UITabBarController> ScreenProbe::tabBarController() const {
    return lastOnPath<kit::UITabBarController>(window());
}

std::vector<std::optional<std::string>> ScreenProbe::tabBadges() const {
    std::vector<std::optional<std::string>> badges;
    if (auto tabs = tabBarController()) {
        // A tab without a badge still adds an empty entry, so the position in the result is the
        // tab's index.
        for (const auto& tab : tabs->viewControllers()) badges.push_back(tab->tabBarItem()->badgeValue());
    }
    return badges;
}

std::shared_ptr<kit::UIViewController> ScreenProbe::presented() const {
    std::shared_ptr<kit::UIViewController> last;
    // Later matches overwrite earlier ones, so where one presented screen presents another, the
    // one nearest the visible end is returned.
    for (const auto& controller : visiblePath(window())) {
        if (controller->presentingViewController()) last = controller;
    }
    return last;
}

std::vector<std::string> ScreenProbe::presentedChain() const {
    std::vector<std::string> names;
    for (const auto& controller : visiblePath(window())) {
        if (controller->presentingViewController()) names.push_back(controller->className());
    }
    return names;
}

std::vector<std::string> ScreenProbe::alertTexts() const {
    std::vector<std::string> texts;
    auto shown = visibleController();
    if (auto alert = std::dynamic_pointer_cast<kit::UIAlertController>(shown)) {
        // A missing title or message becomes an empty string, which keeps positions fixed: 0 is
        // the title, 1 the message, and actions start at 2. With no alert visible the list is
        // empty.
        texts.push_back(alert->title().value_or(""));
        texts.push_back(alert->message().value_or(""));
        for (const auto& action : alert->actions()) texts.push_back(action->title().value_or(""));
    }
    if (auto sheet = std::dynamic_pointer_cast<kit::AlertSheetController>(shown)) {
        texts.push_back(sheet->title().value_or(""));
        texts.push_back(sheet->message());
        for (const auto& action : sheet->actions()) texts.push_back(action->title());
    }
    return texts;
}

std::vector<kit::Effect> ScreenProbe::banners() const {
    return kit::Effects::shared().entries(kit::EffectKind::banner);
}

std::vector<std::string> ScreenProbe::openedAddresses() const {
    std::vector<std::string> addresses;
    for (const auto& effect : kit::Effects::shared().entries(kit::EffectKind::openURL)) {
        addresses.push_back(effect.field("url"));
    }
    return addresses;
}

std::vector<std::string> ScreenProbe::dump() const {
    return ViewTreeText::dump(window());
}

std::string ScreenProbe::dumpText() const {
    std::string text;
    // Each line ends with a newline, the last one too, and an empty dump gives an empty string.
    for (const auto& line : dump()) text += line + "\n";
    return text;
}

}  // namespace support
