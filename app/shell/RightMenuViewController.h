#pragma once

namespace app {

// The side menu. The app shell builds the screen itself; the models only ask it to refresh.
class RightMenuViewController {
  public:
    virtual ~RightMenuViewController() = default;

    // Rebuilds the menu rows from the current customer and the shop settings and reloads the table, so the
    // menu shows the customer's current data, the wallet credit included.
    virtual void ReloadMenuData() {}
    // Takes the selected tab's stack back to its first screen and selects the home tab.
    virtual void showHome() {}
};

}  // namespace app
