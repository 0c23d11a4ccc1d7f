#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "uikit/UIViewController.h"

namespace kit {

class UIView;

// The system's share targets, by name.
namespace UIActivityType {
inline constexpr std::string_view airDrop = "com.apple.UIKit.activity.AirDrop";
inline constexpr std::string_view addToReadingList = "com.apple.UIKit.activity.AddToReadingList";
inline constexpr std::string_view copyToPasteboard = "com.apple.UIKit.activity.CopyToPasteboard";
inline constexpr std::string_view message = "com.apple.UIKit.activity.Message";
inline constexpr std::string_view mail = "com.apple.UIKit.activity.Mail";
}  // namespace UIActivityType

// Where a share sheet shown as a popover points.
struct PopoverAnchor {
    std::weak_ptr<UIView> sourceView;
};

// The share sheet. Headless there are no targets: once it appears, what is shared is recorded in the effects
// log as "share" with "text" (the items, one a line), "items" (their count) and "excluded" (the excluded
// types, one a line). complete() finishes it as a chosen target would: it closes and runs the completion.
class UIActivityViewController : public UIViewController {
  public:
    // The app adds no targets of its own; the list is kept as given.
    UIActivityViewController(std::vector<std::string> activityItems,
                             std::vector<std::string> applicationActivities);

    const std::vector<std::string>& activityItems() const { return items_; }
    const std::vector<std::string>& applicationActivities() const { return activities_; }
    const std::vector<std::string>& excludedActivityTypes() const { return excluded_; }
    void setExcludedActivityTypes(std::vector<std::string> types) { excluded_ = std::move(types); }
    PopoverAnchor& popoverPresentationController() { return anchor_; }
    bool wasShared() const { return recorded_; }

    // The items as the dump and the host show them: joined by a space.
    std::string sharedText() const;

    std::function<void(const std::string& activityType, bool completed)> completionWithItemsHandler;
    // Closes the sheet as after sharing to the target (empty: cancelled), then runs the completion.
    void complete(const std::string& activityType = {});

    void loadView() override;
    void viewDidAppear(bool animated) override;

  private:
    std::vector<std::string> items_;
    std::vector<std::string> activities_;
    std::vector<std::string> excluded_;
    PopoverAnchor anchor_;
    bool recorded_ = false;
};

}  // namespace kit
