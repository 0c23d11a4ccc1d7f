#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "uikit/UIBarButtonItem.h"
#include "uikit/UIViewController.h"

namespace kit {

class UIPickerView;
class UIToolbar;
class UIView;

// A bar button of the sheet's toolbar: its title and style.
struct PickerSheetButton {
    std::string title;
    UIBarButtonItemStyle style = UIBarButtonItemStyle::done;
};

// A modal one-column list of texts with a done and a cancel button. show() presents it over the window's
// top screen; done runs the done handler with the row on the wheel, cancel the cancel handler; both close
// the sheet first. The last sheet shown stays readable through last() for tests and the host.
class PickerSheet : public UIViewController {
  public:
    using DoneHandler = std::function<void(int row)>;
    using CancelHandler = std::function<void()>;

    struct Request {
        std::string title;
        std::vector<std::string> rows;
        int initialRow = 0;
        std::weak_ptr<UIView> origin;
        PickerSheetButton done;
        PickerSheetButton cancel;
        DoneHandler onDone;
        CancelHandler onCancel;
    };

    explicit PickerSheet(Request request);

    // Presents the sheet over the key window's top screen, animated; none when there is no window.
    static std::shared_ptr<PickerSheet> show(Request request);
    // The sheet show() presented last, while it lives.
    static std::shared_ptr<PickerSheet> last();

    const std::vector<std::string>& rows() const { return request_.rows; }
    int initialRow() const { return request_.initialRow; }
    std::shared_ptr<UIView> origin() const { return request_.origin.lock(); }
    const PickerSheetButton& doneButton() const { return request_.done; }
    const PickerSheetButton& cancelButton() const { return request_.cancel; }
    // The row on the wheel now.
    int selectedRow() const { return selected_; }
    const std::shared_ptr<UIPickerView>& picker() const { return picker_; }
    const std::shared_ptr<UIToolbar>& toolbar() const { return toolbar_; }

    // Turns the wheel to the row and presses done; refused, with the reason, when there is no such row.
    [[nodiscard]] std::optional<std::string> choose(int row);
    // Presses done on the row the wheel shows.
    void done();
    void cancel();
    // Turns the wheel without pressing a button.
    void selectRow(int row);

    void loadView() override;

  protected:
    void postInit() override;

  private:
    class Wheel;
    void finish(std::function<void()> then);

    Request request_;
    int selected_ = 0;
    bool finished_ = false;
    std::shared_ptr<UIPickerView> picker_;
    std::shared_ptr<UIToolbar> toolbar_;
    std::shared_ptr<Wheel> wheel_;
};

}  // namespace kit
