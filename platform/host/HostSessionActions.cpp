#include <algorithm>

#include "host/ControlName.h"
#include "host/HostEffects.h"
#include "host/HostList.h"
#include "host/HostPath.h"
#include "host/HostScreen.h"
#include "host/HostSession.h"
#include "services/AlertSheetController.h"
#include "services/ImageSlideshow.h"
#include "services/PickerSheet.h"
#include "services/SideDrawerController.h"
#include "services/StarRatingView.h"
#include "services/UIActivityViewController.h"
#include "uikit/UIAlertController.h"
#include "uikit/UIApplication.h"
#include "uikit/UIBarButtonItem.h"
#include "uikit/UIButton.h"
#include "uikit/UICollectionView.h"
#include "uikit/UICollectionViewCell.h"
#include "uikit/UIControl.h"
#include "uikit/UIGestureRecognizer.h"
#include "uikit/UINavigationBar.h"
#include "uikit/UINavigationController.h"
#include "uikit/UINavigationItem.h"
#include "uikit/UIRefreshControl.h"
#include "uikit/UISegmentedControl.h"
#include "uikit/UITabBar.h"
#include "uikit/UITabBarController.h"
#include "uikit/UITabBarItem.h"
#include "uikit/UITableView.h"
#include "uikit/UITableViewCell.h"
#include "uikit/UITapGestureRecognizer.h"
#include "uikit/UITextField.h"
#include "uikit/UITextView.h"
#include "uikit/UIWebView.h"
#include "uikit/UIWindow.h"
#include "uikit/ViewTreeText.h"

namespace kit {

namespace {

// A view with a tap recogniser of its own takes the tap itself, also inside a row (home banners and grids).
bool hasOwnTap(const UIView& view) {
    for (const auto& recognizer : view.gestureRecognizers().value_or(UIView::GestureRecognizers{})) {
        if (std::dynamic_pointer_cast<UITapGestureRecognizer>(recognizer) && recognizer->isEnabled())
            return true;
    }
    return false;
}

using Result = HostSession::Result;
using HostPath::alertOnTop;
using HostPath::kAlertShowing;
using HostPath::lastOnPath;

bool isCell(const UIView& view) {
    return dynamic_cast<const UITableViewCell*>(&view) || dynamic_cast<const UICollectionViewCell*>(&view);
}

// A view that does something with a touch itself: a control that sends actions, a view with a tap
// recogniser, a slideshow.
bool takesTap(const UIView& view) {
    if (auto* control = dynamic_cast<const UIControl*>(&view))
        return !control->allTargets().empty() || hasOwnTap(view);
    return hasOwnTap(view) || dynamic_cast<const ImageSlideshow*>(&view);
}

// Inside a row, the innermost view between `view` and its cell that takes the touch, as a finger's touch
// reaches it; none outside rows, or when only the row itself would take it.
std::shared_ptr<UIView> innerTaker(const std::shared_ptr<UIView>& view) {
    std::shared_ptr<UIView> taker;
    for (auto up = view->superview(); up; up = up->superview()) {
        if (isCell(*up)) return taker;
        if (!taker && takesTap(*up)) taker = up;
    }
    return nullptr;
}

template <class T>
std::shared_ptr<T> enclosing(const std::shared_ptr<UIView>& view) {
    for (auto up = view; up; up = up->superview()) {
        if (auto found = std::dynamic_pointer_cast<T>(up)) return found;
    }
    return nullptr;
}

std::string rowName(bool tableRow, const IndexPath& path) {
    return (tableRow ? "row " : "item ") + std::to_string(path.section) + "." + std::to_string(path.row);
}

// The row's own tap, by its table or its collection. One that nothing listens for is refused, such as a
// banner still covered by its loading box, so a person hears that the tap did nothing.
std::optional<std::string> tapRow(const std::shared_ptr<UITableView>& table,
                                  const std::shared_ptr<UICollectionView>& collection,
                                  const IndexPath& path) {
    auto refusal = table ? table->simulateTapRow(path) : collection->simulateTapItem(path);
    const bool heard = table ? table->lastTapHeard() : collection->lastTapHeard();
    const std::string reaches = "the tap on " + rowName(table != nullptr, path) + " reaches no control: ";
    if (refusal) return reaches + *refusal;
    if (!heard) return reaches + "nothing there listens for taps";
    return std::nullopt;
}

// The shown navigation and tab bars, in window coordinates: the screen's content runs on under them.
std::vector<CGRect> barsOver(const std::shared_ptr<UIWindow>& window) {
    std::vector<CGRect> bars;
    const auto add = [&bars](const std::shared_ptr<UIView>& bar) {
        if (bar && ViewTreeText::isShown(*bar)) bars.push_back(bar->convertTo(bar->bounds(), nullptr));
    };
    if (auto navigation = lastOnPath<UINavigationController>(window);
        navigation && !navigation->isNavigationBarHidden())
        add(navigation->navigationBar());
    if (auto tabs = lastOnPath<UITabBarController>(window)) add(tabs->tabBar());
    return bars;
}

bool onScreen(const std::shared_ptr<UIWindow>& window, const std::shared_ptr<UIView>& view) {
    auto layers = ViewTreeText::visibleLayers(window);
    return std::any_of(layers.begin(), layers.end(),
                       [&](const auto& layer) { return view->isDescendant(*layer); });
}

// An alert or sheet on top takes every touch; gives none when neither is showing.
std::optional<std::string> tapAlertAction(const std::shared_ptr<UIWindow>& window, const std::string& title,
                                          bool& alertShowing) {
    auto top = HostScreen::topController(window);
    alertShowing = true;
    if (auto alert = std::dynamic_pointer_cast<UIAlertController>(top)) return alert->tapAction(title);
    if (auto sheet = std::dynamic_pointer_cast<AlertSheetController>(top)) return sheet->tapAction(title);
    alertShowing = false;
    return std::nullopt;
}

std::optional<std::string> tapBarItem(const std::shared_ptr<UIWindow>& window, const std::string& title,
                                      bool& found) {
    found = false;
    auto navigation = lastOnPath<UINavigationController>(window);
    if (!navigation || navigation->isNavigationBarHidden()) return std::nullopt;
    auto item = navigation->navigationBar()->topItem();
    if (!item) return std::nullopt;
    auto items = item->leftBarButtonItems();
    items.insert(items.end(), item->rightBarButtonItems().begin(), item->rightBarButtonItems().end());
    // An item that shows only an icon is known by its view's accessibility label.
    auto named = [&title](const UIBarButtonItem& candidate) {
        if (candidate.title() == title) return true;
        const auto& view = candidate.customView();
        return view && view->accessibilityLabel() == title;
    };
    for (const auto& candidate : items) {
        if (!named(*candidate)) continue;
        found = true;
        auto view = navigation->navigationBar()->viewForItem(candidate);
        if (!view) return "the bar item " + title + " is not shown";
        if (auto control = std::dynamic_pointer_cast<UIControl>(view)) return control->simulateTap();
        return UIGestureRecognizer::simulateTap(view);
    }
    return std::nullopt;
}

// The shown segmented control with a segment of that title, and the segment's index.
std::shared_ptr<UISegmentedControl> segmentsShowing(const std::shared_ptr<UIWindow>& window,
                                                    const std::string& title, int& segment) {
    for (const auto& view : ViewTreeText::findAll(window, [](const UIView& v) {
             return dynamic_cast<const UISegmentedControl*>(&v) != nullptr;
         })) {
        if (!ViewTreeText::isShown(*view)) continue;
        auto control = std::static_pointer_cast<UISegmentedControl>(view);
        for (int i = 0; i < control->numberOfSegments(); ++i) {
            if (control->titleForSegment(i) == title) {
                segment = i;
                return control;
            }
        }
    }
    return nullptr;
}

}  // namespace

Result HostSession::tapView(const std::shared_ptr<UIView>& view) {
    if (!onScreen(window(), view)) return {Outcome::error, "not on screen"};
    if (alertOnTop(window())) return {Outcome::error, kAlertShowing};
    // A slideshow takes its own taps, also inside a row.
    if (auto slideshow = std::dynamic_pointer_cast<ImageSlideshow>(view)) {
        if (auto refusal = view->touchRefusal()) return {Outcome::error, *refusal};
        if (slideshow->tap()) return settled(std::nullopt);
        return {Outcome::error, "the slideshow takes no taps"};
    }
    // A finger on a field gives it the keyboard.
    if (std::dynamic_pointer_cast<UITextField>(view)) return focusView(view);
    auto control = std::dynamic_pointer_cast<UIControl>(view);
    // A label or image in a row stands for its row, unless it or a view around it inside the row takes
    // the touch first, as under a finger.
    if (!control && !hasOwnTap(*view)) {
        if (auto taker = innerTaker(view)) return tapView(taker);
        if (auto result = tapCell(view)) return *result;
    }
    if (auto refusal = view->touchRefusal()) return {Outcome::error, *refusal};
    // A control that sends nothing, such as a caption laid over a bar that listens for taps, lets the tap
    // through to the bar.
    if (control && control->allTargets().empty() && !UIGestureRecognizer::simulateTap(view))
        return settled(std::nullopt);
    if (control) return settled(control->simulateTap());
    return settled(UIGestureRecognizer::simulateTap(view));
}

std::optional<Result> HostSession::tapCell(const std::shared_ptr<UIView>& view) {
    // The nearest cell: a tile in a strip row is its collection's item, not the table's row.
    auto tile = enclosing<UICollectionViewCell>(view);
    auto row = enclosing<UITableViewCell>(view);
    if (auto cell = row; cell && !(tile && tile->isDescendant(*cell))) {
        auto table = enclosing<UITableView>(cell->superview());
        auto path = table ? table->indexPathForCell(cell) : std::nullopt;
        if (!path) return std::nullopt;
        if (auto refusal = cell->touchRefusal()) return Result{Outcome::error, *refusal};
        return settled(tapRow(table, nullptr, *path));
    }
    if (auto cell = enclosing<UICollectionViewCell>(view)) {
        auto collection = enclosing<UICollectionView>(cell->superview());
        auto path = collection ? collection->indexPathForCell(cell) : std::nullopt;
        if (!path) return std::nullopt;
        if (auto refusal = cell->touchRefusal()) return Result{Outcome::error, *refusal};
        return settled(tapRow(nullptr, collection, *path));
    }
    return std::nullopt;
}

Result HostSession::tapText(const std::string& text) {
    bool alertShowing = false;
    auto refusal = tapAlertAction(window(), text, alertShowing);
    if (alertShowing) return settled(refusal);
    bool barItem = false;
    refusal = tapBarItem(window(), text, barItem);
    if (barItem) return settled(refusal);
    int segment = UISegmentedControl::noSegment;
    if (auto control = segmentsShowing(window(), text, segment))
        return settled(control->simulateSelect(segment));
    auto found = ViewTreeText::findAll(window(), ViewTreeText::withText(text));
    std::optional<std::string> firstRefusal;
    for (const auto& view : found) {
        if (!ViewTreeText::isShown(*view)) break;
        auto result = tapView(view);
        if (result.outcome == Outcome::ok) return result;
        if (!firstRefusal) firstRefusal = result.message;
    }
    if (!firstRefusal && !alertOnTop(window())) {
        if (auto link = tapLink(text)) return *link;
        auto list = HostList::top(window());
        if (auto row = list ? list->findOffScreen(text) : nullptr) return tapView(row);
        // A button that shows only an icon is known by its accessibility label.
        for (const auto& view : ViewTreeText::findAll(window(), [&text](const UIView& candidate) {
                 return candidate.accessibilityLabel() == text;
             })) {
            if (ViewTreeText::isShown(*view)) return tapView(view);
        }
        // Else by the name the dump gives it (its outlet, image or action).
        const auto screen = HostScreen::read(window());
        for (const auto& control : screen.controls()) {
            if (control.name == text) return tapControl(control);
        }
    }
    if (auto tabs = lastOnPath<UITabBarController>(window()); tabs && !tabs->tabBar()->isHidden()) {
        const auto& controllers = tabs->viewControllers();
        for (std::size_t i = 0; i < controllers.size(); ++i) {
            if (controllers[i]->tabBarItem()->title() == text) return tab(static_cast<int>(i));
        }
    }
    if (firstRefusal) return {Outcome::error, "\"" + text + "\" refused: " + *firstRefusal};
    return {Outcome::error, "nothing on screen shows \"" + text + "\""};
}

std::optional<Result> HostSession::tapLink(const std::string& text) {
    for (const auto& view : ViewTreeText::findAll(
             window(), [](const UIView& candidate) { return dynamic_cast<const UIWebView*>(&candidate); })) {
        auto web = std::dynamic_pointer_cast<UIWebView>(view);
        if (!web || !ViewTreeText::isShown(*web)) continue;
        for (const auto& link : web->links()) {
            if (link.text != text) continue;
            auto address = URL::parse(link.href);
            if (!address) return Result{Outcome::error, "the link \"" + text + "\" names no address"};
            // The page decides, as a tap would: it may open the link elsewhere or load it in place.
            (void)web->simulateLinkTap(*address);
            return settled(std::nullopt);
        }
    }
    return std::nullopt;
}

Result HostSession::tapTag(int tag) {
    auto view = ViewTreeText::find(window(), ViewTreeText::withTag(tag));
    if (!view || !ViewTreeText::isShown(*view))
        return {Outcome::error, "no view with tag " + std::to_string(tag)};
    return tapView(view);
}

Result HostSession::tapNumber(int number) {
    auto screen = HostScreen::read(window());
    const auto& controls = screen.controls();
    if (number < 1 || number > static_cast<int>(controls.size()))
        return {Outcome::error, "no control numbered " + std::to_string(number)};
    return tapControl(controls[static_cast<std::size_t>(number - 1)]);
}

Result HostSession::tapControl(const HostScreen::Control& control) {
    if (control.alertAction) return tapText(*control.alertAction);
    if (control.press) {
        control.press();
        return settled(std::nullopt);
    }
    if (std::dynamic_pointer_cast<StarRatingView>(control.view))
        return {Outcome::error, "a rating is set with rate STARS"};
    if (control.view) return tapView(control.view);
    if (alertOnTop(window())) return {Outcome::error, kAlertShowing};
    // A finger on the middle of the part of the row on screen: a button there takes the touch before the
    // row does.
    auto list = control.table ? HostList::of(control.table) : HostList::of(control.collection);
    std::shared_ptr<UIView> cell =
        control.table ? std::static_pointer_cast<UIView>(control.table->cellForRow(control.indexPath))
                      : control.collection->cellForItem(control.indexPath);
    const std::string name = rowName(control.table != nullptr, control.indexPath);
    if (cell && list) {
        const auto point = list->fingerPoint(control.indexPath, barsOver(window()));
        if (!point) return {Outcome::error, name + " shows only under the bars; scroll to bring it out"};
        auto hit = cell->hitTest(*point);
        if (!hit) return {Outcome::error, "the tap on " + name + " reaches nothing there"};
        if (hit != cell && (takesTap(*hit) || innerTaker(hit))) return tapView(hit);
    }
    return settled(tapRow(control.table, control.collection, control.indexPath));
}

Result HostSession::focus(const std::string& text) {
    auto found = ViewTreeText::findAll(window(), [&text](const UIView& view) {
        auto* field = dynamic_cast<const UITextField*>(&view);
        auto* textView = dynamic_cast<const UITextView*>(&view);
        if (!field && !textView) return false;
        if (field && (field->placeholder() == text || ControlName::of(*field) == text)) return true;
        return ViewTreeText::textOf(view) == text;
    });
    if (found.empty() || !ViewTreeText::isShown(*found.front()))
        return {Outcome::error, "no field shows or is named \"" + text + "\""};
    return focusView(found.front());
}

Result HostSession::focusNumber(int number) {
    const auto screen = HostScreen::read(window());
    const auto& controls = screen.controls();
    if (number < 1 || number > static_cast<int>(controls.size()))
        return {Outcome::error, "no control numbered " + std::to_string(number)};
    const auto& view = controls[static_cast<std::size_t>(number - 1)].view;
    if (!std::dynamic_pointer_cast<UITextField>(view))
        return {Outcome::error, "control " + std::to_string(number) + " is not a field"};
    return focusView(view);
}

Result HostSession::focusView(const std::shared_ptr<UIView>& field) {
    if (auto refusal = field->touchRefusal()) return {Outcome::error, *refusal};
    if (!field->becomeFirstResponder()) return {Outcome::error, "the field does not take the focus"};
    focused_ = field;
    return settled(std::nullopt);
}

std::shared_ptr<UIView> HostSession::focusedField() const {
    // The app may move the keyboard after `focus` (a tapped form row takes it); typing follows it there.
    auto field = ViewTreeText::find(window(), [](const UIView& view) {
        return view.isFirstResponder() &&
               (dynamic_cast<const UITextField*>(&view) || dynamic_cast<const UITextView*>(&view));
    });
    if (!field) field = focused_.lock();
    if (!field || !onScreen(window(), field) || !ViewTreeText::isShown(*field)) return nullptr;
    return field;
}

Result HostSession::type(const std::string& text) {
    auto field = focusedField();
    if (!field) return {Outcome::error, "no field is focused (use focus TEXT)"};
    if (auto refusal = field->touchRefusal()) return {Outcome::error, *refusal};
    if (auto textField = std::dynamic_pointer_cast<UITextField>(field))
        return settled(textField->simulateTyping(text));
    if (auto textView = std::dynamic_pointer_cast<UITextView>(field))
        return settled(textView->simulateTyping(text));
    return {Outcome::error, "not a text input"};
}

// A search bar's field passes the key on to the bar, which tells its delegate to search.
Result HostSession::enter() {
    auto field = std::dynamic_pointer_cast<UITextField>(focusedField());
    if (!field) return {Outcome::error, "no text field is focused (use focus TEXT)"};
    if (auto refusal = field->touchRefusal()) return {Outcome::error, *refusal};
    (void)field->simulateReturnKey();
    return settled(std::nullopt);
}

Result HostSession::select(int section, int row) {
    auto list = HostList::top(window());
    if (!list) return {Outcome::error, "no table or collection on screen"};
    if (auto refusal = list->view()->touchRefusal()) return {Outcome::error, *refusal};
    const auto path = IndexPath::forRow(row, section);
    if (!list->exists(path))
        return {Outcome::error, std::string(list->isTable() ? "no row " : "no item ") +
                                    std::to_string(section) + "." + std::to_string(row)};
    // A row below the visible part is scrolled to first, as a finger would.
    return settled(list->tap(path));
}

Result HostSession::scroll(HostList::Direction direction, int rows) {
    auto list = HostList::top(window());
    if (!list) return {Outcome::error, "no table or collection on screen"};
    if (alertOnTop(window())) return {Outcome::error, kAlertShowing};
    return settled(list->scroll(direction, rows));
}

Result HostSession::pull() {
    auto list = HostList::top(window());
    if (!list) return {Outcome::error, "no table or collection on screen"};
    if (alertOnTop(window())) return {Outcome::error, kAlertShowing};
    if (auto refusal = list->view()->touchRefusal()) return {Outcome::error, *refusal};
    for (const auto& child : list->view()->subviews()) {
        if (auto refresh = std::dynamic_pointer_cast<UIRefreshControl>(child))
            return settled(refresh->simulatePull());
    }
    return {Outcome::error, "this list has no pull to refresh"};
}

}  // namespace kit
