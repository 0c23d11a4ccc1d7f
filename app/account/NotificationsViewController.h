#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "core/NotificationModel.h"
#include "ui/MyUIViewController.h"
#include "uikit/UILabel.h"
#include "uikit/UISegmentedControl.h"
#include "uikit/UITableView.h"
#include "uikit/UITableViewCell.h"
#include "uikit/UITableViewDataSource.h"
#include "uikit/UITableViewDelegate.h"

namespace app {

// One message row, laid out by the scene.
class NotificationsListTableCell : public kit::UITableViewCell {
  public:
    static constexpr const char* kReuseIdentifier = "NotificationsListTableCell";
    NotificationsListTableCell();

    std::weak_ptr<kit::UILabel> lbl_title;
    std::weak_ptr<kit::UILabel> lbl_content;

    static std::shared_ptr<kit::UITableViewCell> makePrototype();
};

// The shop's push messages, ten a page: segment 0 those of the signed-in customer, the other the public
// ones. Initial scene of the storyboard "NotificationsViewController".
class NotificationsViewController : public MyUIViewController,
                                    public kit::UITableViewDataSource,
                                    public kit::UITableViewDelegate {
  public:
    static constexpr const char* kStoryboard = "NotificationsViewController";
    static constexpr int kPageSize = 10;

    NotificationsViewController();
    explicit NotificationsViewController(const kit::Coder& coder);

    std::optional<std::vector<NotificationModel>> NotificationContainer;
    std::weak_ptr<kit::UITableView> tableView;
    std::weak_ptr<kit::UISegmentedControl> public_private_button;
    int page = 1;
    int requestedPage = 0;
    int retry = 1;

    virtual void ChangeDisplay();
    virtual void bindPosts(bool reset);

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    int numberOfSections(const std::shared_ptr<kit::UITableView>& tableView) override;
    int numberOfRows(const std::shared_ptr<kit::UITableView>& tableView, int section) override;
    std::shared_ptr<kit::UITableViewCell> cellForRow(const std::shared_ptr<kit::UITableView>& tableView,
                                                     const kit::IndexPath& indexPath) override;

    static void registerScene();

  protected:
    void postInit() override;

  private:
    void postsArrived(const kit::JSON& reply);
    void postsFailed();

    // Raised by every reset, so replies and retries of the segment shown before are dropped.
    std::uint64_t generation_ = 0;
};

}  // namespace app
