#include <filesystem>

#include "host/HostList.h"
#include "host/HostPath.h"
#include "host/HostScreen.h"
#include "host/HostSession.h"
#include "host/VisualText.h"
#include "services/BarcodeScannerViewController.h"
#include "services/CLLocationManager.h"
#include "services/PickerSheet.h"
#include "services/forms/FormViewController.h"
#include "services/forms/PickerInlineRow.h"
#include "uikit/UIPanGestureRecognizer.h"
#include "uikit/UIPickerView.h"
#include "uikit/UITableView.h"
#include "uikit/UIWindow.h"
#include "uikit/ViewTreeText.h"

namespace kit {

namespace {

using Result = HostSession::Result;

// A drag of the host moves this far, at this speed (points a second).
constexpr CGFloat kPanTravel = 120;
constexpr CGFloat kPanSpeed = 600;

Result refusedWith(std::string reason) {
    return {HostSession::Outcome::error, std::move(reason)};
}

// A word naming an image is read as a file; anything else is the code itself.
bool namesImage(const std::string& text) {
    std::string extension = std::filesystem::path(text).extension().string();
    for (auto& c : extension) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return extension == ".png" || extension == ".jpg" || extension == ".jpeg" || extension == ".bmp";
}

std::optional<std::size_t> actionIndex(const std::vector<std::shared_ptr<UITableViewRowAction>>& actions,
                                       const std::string& wanted) {
    for (std::size_t i = 0; i < actions.size(); ++i) {
        if (VisualText::sameText(actions[i]->title(), wanted)) return i;
    }
    std::size_t number = 0;
    for (char c : wanted) {
        if (c < '0' || c > '9' || number > actions.size()) return std::nullopt;
        number = number * 10 + static_cast<std::size_t>(c - '0');
    }
    if (number == 0 || number > actions.size()) return std::nullopt;
    return number - 1;
}

// Only table rows have swipe actions, so a grid of products above the quick cart does not hide its lines.
std::shared_ptr<UITableView> shownTable(const std::shared_ptr<UIWindow>& window) {
    const auto tables = ViewTreeText::findAll(window, [](const UIView& view) {
        return dynamic_cast<const UITableView*>(&view) && ViewTreeText::isShown(view);
    });
    return tables.empty() ? nullptr : std::static_pointer_cast<UITableView>(tables.front());
}

// The enabled drag recogniser of the first shown view that has one.
std::shared_ptr<UIPanGestureRecognizer> shownDrag(const std::shared_ptr<UIWindow>& window) {
    const auto views = ViewTreeText::findAll(window, [](const UIView& view) {
        if (!ViewTreeText::isShown(view)) return false;
        for (const auto& recognizer : view.gestureRecognizers().value_or(UIView::GestureRecognizers{})) {
            if (dynamic_cast<const UIPanGestureRecognizer*>(recognizer.get()) && recognizer->isEnabled())
                return true;
        }
        return false;
    });
    if (views.empty()) return nullptr;
    for (const auto& recognizer :
         views.front()->gestureRecognizers().value_or(UIView::GestureRecognizers{})) {
        auto drag = std::dynamic_pointer_cast<UIPanGestureRecognizer>(recognizer);
        if (drag && drag->isEnabled()) return drag;
    }
    return nullptr;
}

}  // namespace

Result HostSession::scan(const std::string& codeOrFile) {
    auto scanner =
        std::dynamic_pointer_cast<BarcodeScannerViewController>(HostScreen::topController(window()));
    if (!scanner) return refusedWith("no barcode scanner is showing");
    if (!namesImage(codeOrFile)) {
        scanner->simulateCapture(codeOrFile, "typed");
        return settled(std::nullopt);
    }
    std::error_code error;
    if (!std::filesystem::is_regular_file(codeOrFile, error)) return refusedWith("cannot read " + codeOrFile);
    // What the image did not give reaches the scanner as its error, and the script hears of it too.
    return settled(scanner->captureImage(codeOrFile));
}

// A fix comes as from a device whose owner has just turned services on and allowed their use.
Result HostSession::locate(const HostCommand& command) {
    if (command.text == "fail") {
        CLLocationManager::simulateFailure("The operation couldn't be completed. (kCLErrorDomain error 0.)");
        return settled(std::nullopt);
    }
    CLLocationManager::simulateServicesEnabled(true);
    const auto status = CLLocationManager::authorizationStatus();
    if (status != CLAuthorizationStatus::authorizedWhenInUse &&
        status != CLAuthorizationStatus::authorizedAlways)
        CLLocationManager::simulateAuthorization(CLAuthorizationStatus::authorizedWhenInUse);
    CLLocationManager::simulateFix(CLLocation(command.latitude, command.longitude));
    return settled(std::nullopt);
}

Result HostSession::pick(const HostCommand& command) {
    if (HostPath::alertOnTop(window())) return refusedWith(HostPath::kAlertShowing);
    auto top = HostScreen::topController(window());
    auto sheet = std::dynamic_pointer_cast<PickerSheet>(top);
    if (!sheet) return pickOnWheel(top, command);
    if (command.text == "cancel") {
        sheet->cancel();
        return settled(std::nullopt);
    }
    return settled(sheet->choose(command.number));
}

namespace {

constexpr const char* kNothingToPick = "no picker sheet is showing and no wheel is open";

std::vector<std::shared_ptr<UIView>> shownWheels(const std::shared_ptr<UIViewController>& top) {
    return ViewTreeText::findAll(top->view(), [](const UIView& v) {
        return dynamic_cast<const UIPickerView*>(&v) && ViewTreeText::isShown(v);
    });
}

// The row of the wheel a form has open, wherever it stands in the form's table.
std::optional<IndexPath> openWheelRow(const std::shared_ptr<FormViewController>& form) {
    if (!form || !form->form()) return std::nullopt;
    for (const auto& row : form->form()->rows()) {
        auto picker = std::dynamic_pointer_cast<PickerInlineRow>(row);
        if (picker && picker->isExpanded()) return picker->inlineRow()->indexPath();
    }
    return std::nullopt;
}

}  // namespace

// Without a sheet, the one wheel open on the screen (a form's inline picker) takes the row; one below the
// rows on screen is scrolled to first, as `select` scrolls to its row.
Result HostSession::pickOnWheel(const std::shared_ptr<UIViewController>& top, const HostCommand& command) {
    if (!top || !top->isViewLoaded()) return refusedWith(kNothingToPick);
    auto wheels = shownWheels(top);
    if (wheels.empty()) {
        auto form = std::dynamic_pointer_cast<FormViewController>(top);
        auto list = form ? HostList::of(form->tableView()) : std::nullopt;
        if (const auto row = openWheelRow(form); row && list && list->exists(*row)) {
            if (auto refusal = list->reveal(*row)) return refusedWith(*refusal);
            wheels = shownWheels(top);
        }
    }
    if (wheels.empty()) return refusedWith(kNothingToPick);
    if (command.text == "cancel")
        return refusedWith("no picker sheet is showing to cancel; a wheel has no cancel");
    if (wheels.size() > 1) return refusedWith("more than one wheel is open");
    return settled(std::static_pointer_cast<UIPickerView>(wheels.front())->simulateSelect(command.number));
}

// A finger put down, moved a short way at an even speed and lifted: began, changed, ended.
Result HostSession::pan(const std::string& direction) {
    auto drag = shownDrag(window());
    if (!drag) return refusedWith("nothing on screen takes a drag");
    const CGFloat sign = direction == "up" ? -1 : 1;
    const CGPoint velocity{0, sign * kPanSpeed};
    (void)drag->fire({UIGestureRecognizerState::began, std::nullopt, CGPoint::zero(), velocity});
    (void)drag->fire({UIGestureRecognizerState::changed, std::nullopt, {0, sign * kPanTravel}, velocity});
    (void)drag->fire({UIGestureRecognizerState::ended, std::nullopt, {0, sign * kPanTravel}, velocity});
    return settled(std::nullopt);
}

Result HostSession::swipe(int section, int row, const std::string& action) {
    auto table = shownTable(window());
    auto list = HostList::of(table);
    if (!table || !list) return refusedWith("no table on screen");
    if (auto refusal = table->touchRefusal()) return refusedWith(*refusal);
    const auto path = IndexPath::forRow(row, section);
    if (!list->exists(path))
        return refusedWith("no row " + std::to_string(section) + "." + std::to_string(row));
    if (auto refusal = list->reveal(path)) return refusedWith(*refusal);
    const auto actions = table->simulateSwipeRow(path);
    if (actions.empty())
        return refusedWith("row " + std::to_string(section) + "." + std::to_string(row) +
                           " has no swipe actions");
    const auto index = actionIndex(actions, action);
    if (!index) {
        std::string titles;
        for (const auto& shown : actions) titles += " \"" + shown->title() + "\"";
        return refusedWith("no action " + action + " on the row; it has" + titles);
    }
    actions[*index]->perform(path);
    return settled(std::nullopt);
}

}  // namespace kit
