/*
 * Builds a modal wheel of texts under a toolbar and turns its two buttons into callbacks.
 * postInit() wires the wheel, the actions and the toolbar; loadView() only places them, so the
 * wheel can be turned before the view loads. The Wheel adapter feeds the picker from the request's
 * rows and writes each turn into selected_, which done() reads. done() and cancel() both end in
 * finish(), where the first one wins.
 */
#include "services/PickerSheet.h"

#include "uikit/UIApplication.h"
#include "uikit/UIPickerView.h"
#include "uikit/UIScreen.h"
#include "uikit/UIToolbar.h"
#include "uikit/UIWindow.h"
#include "uikit/ViewTreeText.h"

namespace kit {

namespace {

constexpr const char* kDone = "kit.pickerSheetDone:";
constexpr const char* kCancel = "kit.pickerSheetCancel:";
constexpr CGFloat kToolbar = 44;
constexpr CGFloat kWheel = 216;

// Held weakly, so remembering the sheet does not keep it alive.
std::weak_ptr<PickerSheet>& lastShown() {
    static std::weak_ptr<PickerSheet> sheet;
    return sheet;
}

}  // namespace

// The wheel reads the rows from the sheet it belongs to.
class PickerSheet::Wheel : public UIPickerViewDataSource, public UIPickerViewDelegate {
  public:
    explicit Wheel(std::weak_ptr<PickerSheet> sheet) : sheet_(std::move(sheet)) {}

    int numberOfComponents(const std::shared_ptr<UIPickerView>&) override { return 1; }
    int numberOfRowsInComponent(const std::shared_ptr<UIPickerView>&, int) override {
        auto sheet = sheet_.lock();
        return sheet ? static_cast<int>(sheet->rows().size()) : 0;
    }
    std::optional<std::string> titleForRow(const std::shared_ptr<UIPickerView>&, int row, int) override {
        auto sheet = sheet_.lock();
        if (!sheet || row < 0 || row >= static_cast<int>(sheet->rows().size())) return std::nullopt;
        return sheet->rows()[static_cast<std::size_t>(row)];
    }
    void didSelectRow(const std::shared_ptr<UIPickerView>&, int row, int) override {
        if (auto sheet = sheet_.lock()) sheet->selected_ = row;
    }

  private:
    std::weak_ptr<PickerSheet> sheet_;
};

PickerSheet::PickerSheet(Request request) : request_(std::move(request)) {
    setTitle(request_.title);
    setModalPresentationStyle(UIModalPresentationStyle::overFullScreen);
}

void PickerSheet::postInit() {
    UIViewController::postInit();
    auto self = sharedAs<PickerSheet>();
    // The sheet owns the adapter and the adapter points back weakly, so the two do not keep each
    // other alive.
    wheel_ = std::make_shared<Wheel>(self);
    picker_ = make<UIPickerView>();
    picker_->setDataSource(wheel_);
    picker_->setDelegate(wheel_);
    picker_->reloadAllComponents();
    // Comes after the reload, so the row is chosen on a wheel that has already been told to read
    // its rows.
    selectRow(request_.initialRow);
    std::weak_ptr<PickerSheet> weak = self;
    registerAction(kDone, [weak](const Sender&) {
        if (auto sheet = weak.lock()) sheet->done();
    });
    registerAction(kCancel, [weak](const Sender&) {
        if (auto sheet = weak.lock()) sheet->cancel();
    });
    toolbar_ = make<UIToolbar>();
    toolbar_->setItems({make<UIBarButtonItem>(request_.cancel.title, request_.cancel.style, self, kCancel),
                        make<UIBarButtonItem>(request_.done.title, request_.done.style, self, kDone)});
}

std::shared_ptr<PickerSheet> PickerSheet::show(Request request) {
    auto window = UIApplication::shared().keyWindow();
    auto top = window ? ViewTreeText::visibleController(window) : nullptr;
    if (!top) return nullptr;
    auto sheet = make<PickerSheet>(std::move(request));
    lastShown() = sheet;
    top->present(sheet, true);
    return sheet;
}

std::shared_ptr<PickerSheet> PickerSheet::last() {
    return lastShown().lock();
}

void PickerSheet::selectRow(int row) {
    picker_->selectRow(row, 0);
    // Read back from the picker instead of copied from the argument, so selected_ holds the row
    // the wheel settled on.
    selected_ = picker_->selectedRow(0);
}

std::optional<std::string> PickerSheet::choose(int row) {
    if (row < 0 || row >= static_cast<int>(rows().size()))
        return "no row " + std::to_string(row) + " of " + std::to_string(rows().size());
    selectRow(row);
    done();
    return std::nullopt;
}

void PickerSheet::done() {
    // Row and handler are copied now because the closure runs after the dismissal and must not
    // depend on the sheet.
    const int row = selected_;
    auto handler = request_.onDone;
    finish([handler, row] {
        // A negative row stands for no selection: the sheet still closes, but the handler is not
        // called.
        if (handler && row >= 0) handler(row);
    });
}

void PickerSheet::cancel() {
    auto handler = request_.onCancel;
    finish([handler] {
        if (handler) handler();
    });
}

// The handler runs after the sheet has closed, so it may show another sheet.
void PickerSheet::finish(std::function<void()> then) {
    // A second press during the closing animation is dropped, so at most one of the two handlers
    // runs, and only once.
    if (finished_) return;
    finished_ = true;
    if (presentingViewController()) {
        dismiss(true, std::move(then));
    } else {
        // Without a presenter there is no dismissal to wait for, so the handler runs at once.
        then();
    }
}

void PickerSheet::loadView() {
    const CGRect area = UIScreen::main().bounds();
    auto root = make<UIView>(area);
    root->setBackgroundColor(UIColor::black().withAlphaComponent(0.4));
    // On a screen 800 high the toolbar starts at 800 - 216 - 44 = 540 and the wheel at 584,
    // reaching the bottom edge.
    toolbar_->setFrame({0, area.height() - kWheel - kToolbar, area.width(), kToolbar});
    picker_->setFrame({0, area.height() - kWheel, area.width(), kWheel});
    picker_->setBackgroundColor(UIColor::white());
    root->addSubview(toolbar_);
    root->addSubview(picker_);
    setView(root);
}

}  // namespace kit
