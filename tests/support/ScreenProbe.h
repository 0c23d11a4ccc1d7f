#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "services/Effects.h"
#include "uikit/ViewTreeText.h"

namespace kit {
class UINavigationController;
class UITabBarController;
class UIView;
class UIViewController;
class UIWindow;
}  // namespace kit

namespace support {

// Drives and reads the screen the way a person would: finds views in what is visible, taps, types, selects
// rows, goes back, switches tabs and answers alerts, then lets the run loop settle so the did-calls and
// completions of what it started have run. Every act gives none when it happened, else the reason it was
// refused. The finding and dumping is the platform's (ViewTreeText), shared with the terminal front end.
class ScreenProbe {
  public:
    using Result = std::optional<std::string>;

    // None watches the application's key window.
    explicit ScreenProbe(std::shared_ptr<kit::UIWindow> window = nullptr);

    std::shared_ptr<kit::UIWindow> window() const;

    // Finding, in the visible layers, front first.
    std::shared_ptr<kit::UIViewController> visibleController() const;
    template <class T>
    std::shared_ptr<T> visible() const {
        return std::dynamic_pointer_cast<T>(visibleController());
    }
    std::shared_ptr<kit::UIView> find(const kit::ViewTreeText::Predicate& matches) const;
    std::shared_ptr<kit::UIView> findText(const std::string& text) const;
    std::shared_ptr<kit::UIView> findTag(int tag) const;
    std::shared_ptr<kit::UIView> findClass(const std::string& className) const;
    std::shared_ptr<kit::UIView> findIdentifier(const std::string& accessibilityIdentifier) const;
    template <class T>
    std::shared_ptr<T> findAs(const kit::ViewTreeText::Predicate& matches) const {
        return std::dynamic_pointer_cast<T>(find(matches));
    }

    // Acting.
    [[nodiscard]] Result tap(const std::shared_ptr<kit::UIView>& view);
    [[nodiscard]] Result tapText(const std::string& text);
    // In the front-most shown table of the visible screen.
    [[nodiscard]] Result selectRow(int section, int row);
    [[nodiscard]] Result selectItem(int section, int item);
    [[nodiscard]] Result type(const std::shared_ptr<kit::UIView>& field, const std::string& text);
    [[nodiscard]] Result returnKey(const std::shared_ptr<kit::UIView>& field);
    // The back button of the visible navigation bar.
    [[nodiscard]] Result back();
    // A tap on the tab, through the tab-bar delegate.
    [[nodiscard]] Result selectTab(int index);
    // A bar button item of the visible navigation bar, by title.
    [[nodiscard]] Result tapBarItem(const std::string& title);
    // An action of the alert or action sheet on top, by title.
    [[nodiscard]] Result tapAlertAction(const std::string& title);
    // Runs what is posted now (no clock time passes).
    void settle();

    // Reading.
    std::shared_ptr<kit::UINavigationController> navigationController() const;
    std::vector<std::string> navigationStack() const;
    std::shared_ptr<kit::UITabBarController> tabBarController() const;
    std::vector<std::optional<std::string>> tabBadges() const;
    // The last screen of the presented chain; none when nothing is presented.
    std::shared_ptr<kit::UIViewController> presented() const;
    std::vector<std::string> presentedChain() const;
    // Title and message of the alert on top, and its action titles.
    std::vector<std::string> alertTexts() const;
    std::vector<kit::Effect> banners() const;
    std::vector<std::string> openedAddresses() const;
    std::vector<std::string> dump() const;
    std::string dumpText() const;

  private:
    [[nodiscard]] Result refusalFor(const std::shared_ptr<kit::UIView>& view) const;
    template <class T>
    std::shared_ptr<T> frontMost() const;

    std::weak_ptr<kit::UIWindow> window_;
};

}  // namespace support
