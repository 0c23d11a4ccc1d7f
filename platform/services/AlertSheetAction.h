#pragma once

#include <functional>
#include <memory>
#include <string>

#include "uikit/Object.h"

namespace kit {

class UIButton;

enum class AlertSheetActionStyle { defaultStyle = 0, cancel = 1 };

// One choice of the alert and action-sheet presenter. Once added to a controller it has its button, which
// the app styles directly.
class AlertSheetAction : public Object {
  public:
    using Handler = std::function<void(const std::shared_ptr<AlertSheetAction>& action)>;

    AlertSheetAction(std::string title, AlertSheetActionStyle style, Handler handler = {});

    const std::string& title() const { return title_; }
    AlertSheetActionStyle style() const { return style_; }
    bool hasHandler() const { return static_cast<bool>(handler_); }
    // None until the action is added.
    const std::shared_ptr<UIButton>& button() const { return button_; }
    void runHandler();

  private:
    friend class AlertSheetController;

    std::string title_;
    AlertSheetActionStyle style_;
    Handler handler_;
    std::shared_ptr<UIButton> button_;
};

}  // namespace kit
