#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "uikit/UIAlertAction.h"
#include "uikit/UIViewController.h"

namespace kit {

class UIButton;
class UILabel;

enum class UIAlertControllerStyle { actionSheet = 0, alert = 1 };

// An alert or action sheet, presented like a screen over the presenter, which gets no appearance calls.
// Its view shows the title, the message and one button per action. Choosing an action closes the alert,
// then runs the action's handler.
class UIAlertController : public UIViewController {
  public:
    UIAlertController(std::optional<std::string> title, std::optional<std::string> message,
                      UIAlertControllerStyle style);

    const std::optional<std::string>& message() const { return message_; }
    void setMessage(std::optional<std::string> message);
    UIAlertControllerStyle preferredStyle() const { return style_; }
    void addAction(const std::shared_ptr<UIAlertAction>& action);
    const std::vector<std::shared_ptr<UIAlertAction>>& actions() const { return actions_; }
    std::shared_ptr<UIAlertAction> preferredAction() const { return preferred_; }
    void setPreferredAction(std::shared_ptr<UIAlertAction> action) { preferred_ = std::move(action); }

    // A tap on the first action with the title, from the host or a test. Refused, with the reason, when
    // there is no such action or it is disabled.
    [[nodiscard]] std::optional<std::string> tapAction(const std::string& title);
    void choose(const std::shared_ptr<UIAlertAction>& action);

    // The button that shows the action, once the view is loaded.
    std::shared_ptr<UIButton> buttonForAction(const std::shared_ptr<UIAlertAction>& action) const;

    void loadView() override;

  private:
    void rebuild();

    std::optional<std::string> message_;
    UIAlertControllerStyle style_;
    std::vector<std::shared_ptr<UIAlertAction>> actions_;
    std::shared_ptr<UIAlertAction> preferred_;
    std::vector<std::shared_ptr<UIButton>> buttons_;
    std::shared_ptr<UIView> box_;
};

}  // namespace kit
