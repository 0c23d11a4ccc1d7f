#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "uikit/Object.h"

namespace kit {

enum class UIAlertActionStyle { defaultStyle = 0, cancel = 1, destructive = 2 };

// One button of an alert or action sheet; the handler gets the action after the alert has closed.
class UIAlertAction : public Object {
  public:
    using Handler = std::function<void(const std::shared_ptr<UIAlertAction>& action)>;

    UIAlertAction(std::optional<std::string> title, UIAlertActionStyle style, Handler handler = {});

    const std::optional<std::string>& title() const { return title_; }
    UIAlertActionStyle style() const { return style_; }
    bool isEnabled() const { return enabled_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool hasHandler() const { return static_cast<bool>(handler_); }
    void runHandler();

  private:
    std::optional<std::string> title_;
    UIAlertActionStyle style_;
    Handler handler_;
    bool enabled_ = true;
};

}  // namespace kit
