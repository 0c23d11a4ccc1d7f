/*
 * Reads what surrounds a screen's views into the same lists that the walk fills. collectStackBars
 * and readTitle run before the walk: one lists the bars it must pass over, the other picks the
 * navigation controller whose bar readBar prints afterwards. Tabs, alerts and sheets follow, each
 * reader adding nothing when its part is absent. addBar also serves bars that the walk meets among
 * a screen's views, and calls walk in turn for custom views inside a bar.
 */
#include "host/ControlName.h"
#include "host/HostPath.h"
#include "host/HostScreenReader.h"
#include "services/AlertSheetController.h"
#include "services/PickerSheet.h"
#include "services/UIActivityViewController.h"
#include "uikit/DescribeText.h"
#include "uikit/UIAlertAction.h"
#include "uikit/UIAlertController.h"
#include "uikit/UIBarButtonItem.h"
#include "uikit/UIControl.h"
#include "uikit/UINavigationBar.h"
#include "uikit/UINavigationController.h"
#include "uikit/UINavigationItem.h"
#include "uikit/UITabBar.h"
#include "uikit/UITabBarController.h"
#include "uikit/UITabBarItem.h"
#include "uikit/UIWindow.h"

// The parts of the screen around its views: the title, the navigation bar, the tabs, alerts and sheets.
namespace kit {

namespace {

// The share sheet's own close, as the system names it.
constexpr const char* kShareCancel = "Cancel";

}  // namespace

// Goes through children and presented controllers alike, so bars of tabs that are not selected are
// found too. A bar collected twice does no harm, since skipped just looks for it in the list.
void HostScreen::Reader::collectStackBars(const std::shared_ptr<UIViewController>& controller) {
    if (!controller) return;
    if (auto navigation = std::dynamic_pointer_cast<UINavigationController>(controller))
        stackBars_.push_back(navigation->navigationBar());
    for (const auto& child : controller->children()) collectStackBars(child);
    // A controller that reports itself as presented would otherwise recurse without end.
    if (auto presented = controller->presentedViewController(); presented && presented != controller)
        collectStackBars(presented);
}

// An alert, sheet, picker or share sheet has no screen title of its own to show, so the search
// first steps back to the controller that presented it, through several if they are stacked. It
// stops at one without a presenter.
void HostScreen::Reader::readTitle(std::shared_ptr<UIViewController> base) {
    while (base &&
           (std::dynamic_pointer_cast<UIAlertController>(base) ||
            std::dynamic_pointer_cast<AlertSheetController>(base) ||
            std::dynamic_pointer_cast<PickerSheet>(base) ||
            std::dynamic_pointer_cast<UIActivityViewController>(base)) &&
           base->presentingViewController())
        base = base->presentingViewController();
    std::shared_ptr<UINavigationController> navigation;
    auto titled = base;
    // Follows the visible children down to the leaf. The last navigation controller met, the
    // innermost, supplies the bar, and titled ends as the leaf.
    for (auto shown = base; shown; shown = shown->visibleChildViewController()) {
        if (auto found = std::dynamic_pointer_cast<UINavigationController>(shown)) navigation = found;
        titled = shown;
    }
    // The top screen is usually a leaf: its bar belongs to the navigation controller above it.
    if (!navigation && titled) navigation = titled->navigationController();
    std::optional<std::string> title;
    if (navigation && !navigation->isNavigationBarHidden()) {
        // Set only for a bar that is not hidden; left empty, it makes readBar print nothing.
        navigation_ = navigation;
        if (auto item = navigation->navigationBar()->topItem()) title = item->title();
    }
    // The bar item's title wins; the leaf controller's own title is used when the bar is hidden or
    // its item has none.
    if (!title && titled) title = titled->title();
    screen_.lines_.push_back("title: " + (title ? *title : std::string()));
    // The title line has no quotes, so it does not pass through quoted, but the text is recorded
    // here to be found all the same.
    if (title) screen_.texts_.push_back(*title);
}

void HostScreen::Reader::readSheets(const std::shared_ptr<UIViewController>& top) {
    if (auto picker = std::dynamic_pointer_cast<PickerSheet>(top)) {
        add("picker " + quoted(picker->title().value_or("")) + " done " + quoted(picker->doneButton().title) +
                " cancel " + quoted(picker->cancelButton().title),
            0);
        const auto& rows = picker->rows();
        for (std::size_t i = 0; i < rows.size(); ++i) {
            add("pick " + std::to_string(i) + " " + quoted(rows[i]) +
                    (static_cast<int>(i) == picker->selectedRow() ? " selected" : ""),
                0);
        }
    }
    if (auto share = std::dynamic_pointer_cast<UIActivityViewController>(top)) {
        std::string line = "share";
        for (const auto& item : share->activityItems()) line += " " + quoted(item);
        add(line, 0);
        // The control outlives this call inside the HostScreen. A strong pointer would keep a
        // closed sheet alive as long as the dump; with a weak one, a late press does nothing.
        std::weak_ptr<UIActivityViewController> weak = share;
        Control cancel{nullptr, nullptr, nullptr, {}, std::nullopt, kShareCancel, [weak] {
                           if (auto sheet = weak.lock()) sheet->complete();
                       }};
        add("Button " + number(std::move(cancel)) + " " + quoted(kShareCancel), 1);
    }
}

void HostScreen::Reader::readBar() {
    // readTitle may have stepped back to the screen under an alert or sheet, so navigation_ can be
    // a covered bar. Its buttons must not get numbers while something lies over them.
    if (!navigation_ || alert_ || sheet_ || std::dynamic_pointer_cast<PickerSheet>(top_) ||
        std::dynamic_pointer_cast<UIActivityViewController>(top_))
        return;
    auto bar = navigation_->navigationBar();
    if (bar && !bar->isHidden()) addBar(*bar, "", 0);
}

void HostScreen::Reader::addBar(const UINavigationBar& bar, const std::string& title, int depth) {
    auto item = bar.topItem();
    if (!item) return;
    const std::size_t before = screen_.lines_.size();
    add("bar" + title, depth);
    for (const auto& left : item->leftBarButtonItems()) addBarItem(bar, left, depth + 1);
    // The title view is walked only while it really sits in this bar, not when it has been moved
    // elsewhere.
    if (const auto& shown = item->titleView(); shown && shown->superview().get() == &bar)
        walk(shown, depth + 1);
    for (const auto& right : item->rightBarButtonItems()) addBarItem(bar, right, depth + 1);
    // Takes back a bar line with nothing under it: with 5 lines before, "bar" makes 6, and if that
    // is still the count, it goes. A bar with a title stays.
    if (title.empty() && screen_.lines_.size() == before + 1) screen_.lines_.pop_back();
}

void HostScreen::Reader::addBarItem(const UINavigationBar& bar, const std::shared_ptr<UIBarButtonItem>& item,
                                    int depth) {
    auto view = bar.viewForItem(item);
    if (!view || view->isHidden() || view->alpha() < 0.01) return;
    // A custom view that is no control shows what it holds.
    if (item->customView() && !std::dynamic_pointer_cast<UIControl>(view)) {
        walk(view, depth);
        return;
    }
    // An empty item, which the app fills with a custom view later, shows nothing to touch.
    if (!item->customView() && !item->action() && !item->title() && !item->image()) return;
    add(buttonLine(view, ControlName::ofBarItem(*item, view.get())), depth);
}

void HostScreen::Reader::readTabs() {
    // With nested tab controllers, the one nearest the top screen is shown.
    auto tabs = HostPath::lastOnPath<UITabBarController>(window_);
    if (!tabs || tabs->tabBar()->isHidden()) return;
    const auto& controllers = tabs->viewControllers();
    for (std::size_t i = 0; i < controllers.size(); ++i) {
        const auto& item = controllers[i]->tabBarItem();
        std::string line = "tab " + std::to_string(i) + " " + quoted(item->title().value_or(""));
        if (item->badgeValue()) line += " badge " + quoted(*item->badgeValue());
        if (static_cast<int>(i) == tabs->selectedIndex()) line += " selected";
        add(line, 0);
    }
}

void HostScreen::Reader::readAlert() {
    std::vector<std::string> actions;
    std::optional<std::string> message;
    if (alert_) {
        message = alert_->message();
        for (const auto& action : alert_->actions()) actions.push_back(action->title().value_or(""));
    } else if (sheet_) {
        message = sheet_->message();
        for (const auto& action : sheet_->actions()) actions.push_back(action->title());
    } else {
        return;
    }
    auto top = alert_ ? std::static_pointer_cast<UIViewController>(alert_) : sheet_;
    add("alert " + quoted(top->title().value_or("")) + " " + quoted(message.value_or("")), 0);
    for (const auto& title : actions) {
        // The title is stored both as the action to perform and as the name to match; there is no
        // view to tap.
        add("action " + number({nullptr, nullptr, nullptr, {}, title, title, {}}) + " " + quoted(title), 0);
    }
}

}  // namespace kit
