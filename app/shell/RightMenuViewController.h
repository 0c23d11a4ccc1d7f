#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "uikit/UITableViewController.h"

namespace kit {
class SideDrawerController;
}

namespace app {

class MainTabbarViewController;

// The side menu: a header with the customer's name and credit, the account entries, the shop's pages and,
// for a guest, the login entry. A tapped entry opens its screen on the selected tab (or the language sheet,
// or the profile tab) and closes the drawer. There is one per root; other screens reach it through
// AppDelegate::menuViewContorller to refresh it or to go back home.
class RightMenuViewController : public kit::UITableViewController {
  public:
    // One row of the menu.
    struct menuItem {
        std::string title;
        // Only a clickable entry routes when tapped.
        bool clickable = true;
        // A bundle image name; empty for no icon.
        std::string image;
        // The routing key.
        std::string VCId;
        // The route's argument: a shop page's id, else empty.
        std::string param;

        menuItem() = default;
        menuItem(std::string title, bool clickable, std::string image, std::string VCId,
                 std::string param = {})
            : title(std::move(title)),
              clickable(clickable),
              image(std::move(image)),
              VCId(std::move(VCId)),
              param(std::move(param)) {}
    };
    using Sections = std::vector<std::vector<menuItem>>;

    RightMenuViewController() = default;
    explicit RightMenuViewController(kit::UITableViewStyle style);
    explicit RightMenuViewController(std::string nibName);
    explicit RightMenuViewController(const kit::Coder& coder);

    // The sections as last built: header, entries, the shop's pages when there are any, login for a guest.
    Sections menuItems;

    void viewDidLoad() override;

    // Rebuilds menuItems from the current customer and settings and reloads the table when it is loaded.
    virtual void ReloadMenuData();
    // Takes the selected tab's stack back to its first screen and selects the home tab, the last one.
    virtual void showHome();
    // Reads the stored customer again and asks for a signed-in customer's wallet credit.
    virtual void LoadingUserOptions();
    // Presents the sheet of the shop's languages; a choice stores it and rebuilds the root.
    virtual void ChangeLanguage();

    // What the menu shows, from the current customer and settings; no view needed.
    static Sections buildMenuItems();
    // The header's two lines.
    static std::string headerName();
    static std::string creditLine();

    int numberOfSections(const std::shared_ptr<kit::UITableView>& tableView) override;
    int numberOfRows(const std::shared_ptr<kit::UITableView>& tableView, int section) override;
    std::shared_ptr<kit::UITableViewCell> cellForRow(const std::shared_ptr<kit::UITableView>& tableView,
                                                     const kit::IndexPath& indexPath) override;
    std::optional<kit::CGFloat> heightForRow(const std::shared_ptr<kit::UITableView>& tableView,
                                             const kit::IndexPath& indexPath) override;
    std::shared_ptr<kit::UIView> viewForHeader(const std::shared_ptr<kit::UITableView>& tableView,
                                               int section) override;
    void didSelectRow(const std::shared_ptr<kit::UITableView>& tableView,
                      const kit::IndexPath& indexPath) override;

  private:
    const menuItem* itemAt(const kit::IndexPath& indexPath) const;
    std::shared_ptr<kit::UITableViewCell> headerCell(const std::shared_ptr<kit::UITableView>& tableView);
    std::shared_ptr<kit::UITableViewCell> itemCell(const std::shared_ptr<kit::UITableView>& tableView,
                                                   const kit::IndexPath& indexPath);
    // False when the entry stops before anything happened, so the drawer stays open.
    bool route(const menuItem& item, const std::shared_ptr<MainTabbarViewController>& tabs);
    std::shared_ptr<kit::UIViewController> screen(const std::string& identifier) const;
    std::shared_ptr<kit::UIViewController> pageScreen(const std::string& pageId) const;
    static void push(const std::shared_ptr<kit::UIViewController>& screen,
                     const std::shared_ptr<MainTabbarViewController>& tabs);
    static void closeDrawer(const std::shared_ptr<kit::SideDrawerController>& drawer);
};

}  // namespace app
