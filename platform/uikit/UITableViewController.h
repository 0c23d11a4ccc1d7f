#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "uikit/UITableView.h"
#include "uikit/UIViewController.h"

namespace kit {

// A screen whose view is a table, and which is the table's data source and delegate unless told otherwise.
// A static table's content comes from its scene; the screen's answers serve it, so a subclass that manages
// some sections itself can leave the others to the base.
class UITableViewController : public UIViewController,
                              public UITableViewDataSource,
                              public UITableViewDelegate {
  public:
    // One section of a static table, with the cells the scene built; their heights are the rows' heights.
    struct StaticSection {
        std::optional<std::string> headerTitle{};
        std::optional<std::string> footerTitle{};
        std::vector<std::shared_ptr<UITableViewCell>> cells{};
    };

    UITableViewController();
    explicit UITableViewController(UITableViewStyle style);
    explicit UITableViewController(const Coder& coder);
    explicit UITableViewController(std::string nibName);

    UITableViewStyle tableViewStyle() const { return style_; }
    // The screen's view, loaded on first access; none when a scene gave it a view that is not a table.
    std::shared_ptr<UITableView> tableView();
    void setTableView(std::shared_ptr<UITableView> tableView);

    // Whether the selected row is deselected each time the screen is about to appear.
    bool clearsSelectionOnViewWillAppear() const { return clearsSelection_; }
    void setClearsSelectionOnViewWillAppear(bool clears) { clearsSelection_ = clears; }

    // Makes the table a static one. The row heights are the cells' heights as given.
    void setStaticSections(std::vector<StaticSection> sections);
    bool hasStaticContent() const { return !static_.empty(); }

    // A view nobody made is a table of the screen's size.
    void loadView() override;
    void viewWillAppear(bool animated) override;

    // The static table's answers; without static content one section and no rows.
    int numberOfSections(const std::shared_ptr<UITableView>& tableView) override;
    int numberOfRows(const std::shared_ptr<UITableView>& tableView, int section) override;
    std::shared_ptr<UITableViewCell> cellForRow(const std::shared_ptr<UITableView>& tableView,
                                                const IndexPath& indexPath) override;
    std::optional<std::string> titleForHeader(const std::shared_ptr<UITableView>& tableView,
                                              int section) override;
    std::optional<std::string> titleForFooter(const std::shared_ptr<UITableView>& tableView,
                                              int section) override;
    std::optional<CGFloat> heightForRow(const std::shared_ptr<UITableView>& tableView,
                                        const IndexPath& indexPath) override;

  private:
    struct StaticContent {
        StaticSection section;
        std::vector<CGFloat> heights;
    };
    const StaticContent* staticSection(int section) const;

    UITableViewStyle style_ = UITableViewStyle::plain;
    bool clearsSelection_ = true;
    std::vector<StaticContent> static_;
};

}  // namespace kit
