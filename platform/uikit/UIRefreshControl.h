#pragma once

#include <optional>

#include "uikit/NSAttributedString.h"
#include "uikit/UIControl.h"

namespace kit {

// The pull-to-refresh control a table carries as a subview. A pull from the host or a test starts it and
// sends value changed once; code ends it.
class UIRefreshControl : public UIControl {
  public:
    UIRefreshControl();
    explicit UIRefreshControl(const Coder& coder);

    bool isRefreshing() const { return refreshing_; }
    // Code starting or ending a refresh sends no event.
    void beginRefreshing() { refreshing_ = true; }
    void endRefreshing() { refreshing_ = false; }
    const std::optional<NSAttributedString>& attributedTitle() const { return title_; }
    void setAttributedTitle(std::optional<NSAttributedString> title) { title_ = std::move(title); }

    // Refused (with the reason) while hidden, disabled or already refreshing.
    [[nodiscard]] std::optional<std::string> simulatePull();

  protected:
    std::string describeContent() const override;

  private:
    bool refreshing_ = false;
    std::optional<NSAttributedString> title_;
};

}  // namespace kit
