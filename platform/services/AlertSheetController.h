#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "services/AlertSheetAction.h"
#include "uikit/UIViewController.h"

namespace kit {

class UILabel;
class UIView;

enum class AlertSheetStyle { alert = 0, actionSheet = 1 };

// The alert and action-sheet presenter: a screen with a title, a message and one button per action, in the
// order added. It is presented like any screen, over the presenter, which gets no appearance calls. Its
// labels and buttons are made inside its own appearance container, so label looks restricted to it apply.
// Choosing an action closes the controller, then runs the action's handler.
class AlertSheetController : public UIViewController {
  public:
    AlertSheetController(std::string title, std::string message, AlertSheetStyle style);

    AlertSheetStyle style() const { return style_; }
    const std::string& message() const { return message_; }
    void addAction(const std::shared_ptr<AlertSheetAction>& action);
    const std::vector<std::shared_ptr<AlertSheetAction>>& actions() const { return actions_; }
    const std::shared_ptr<UILabel>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<UILabel>& messageLabel() const { return messageLabel_; }

    // A tap on the first action with the title. Refused, with the reason, when there is none.
    [[nodiscard]] std::optional<std::string> tapAction(const std::string& title);
    void choose(const std::shared_ptr<AlertSheetAction>& action);

    void loadView() override;

  protected:
    void postInit() override;

  private:
    void place();

    AlertSheetStyle style_;
    std::string message_;
    std::vector<std::shared_ptr<AlertSheetAction>> actions_;
    std::shared_ptr<UIView> box_;
    std::shared_ptr<UILabel> titleLabel_;
    std::shared_ptr<UILabel> messageLabel_;
};

}  // namespace kit
