#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "core/PostModel.h"
#include "net/JSON.h"
#include "ui/MyUITableViewController.h"

namespace app {

// The shop's blog posts, ten a page in the server's order, the next page asked for four rows before the end;
// a failed page is asked again after 4, 6 and 8 seconds, three times in the screen's life. A post with
// page-builder elements opens on the page-builder screen, any other on the single post page. Scene
// "PostRSSViewController" of the main storyboard; openers set nothing.
class PostRSSViewController : public MyUITableViewController {
  public:
    PostRSSViewController();
    explicit PostRSSViewController(kit::UITableViewStyle style);
    explicit PostRSSViewController(const kit::Coder& coder);

    std::optional<std::vector<std::shared_ptr<PostModel>>> PostsContainer;
    // The page the next request asks for, and the page of the request last sent.
    int page = 1;
    int requestedPage = 0;
    // Never reset.
    int retry = 1;

    void bindPosts();

    // The date as a row shows it: up to its first ",".
    static std::string shortDate(const std::string& date);

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    int numberOfRows(const std::shared_ptr<kit::UITableView>& tableView, int section) override;
    std::shared_ptr<kit::UITableViewCell> cellForRow(const std::shared_ptr<kit::UITableView>& tableView,
                                                     const kit::IndexPath& indexPath) override;
    std::optional<kit::CGFloat> heightForRow(const std::shared_ptr<kit::UITableView>& tableView,
                                             const kit::IndexPath& indexPath) override;
    void didSelectRow(const std::shared_ptr<kit::UITableView>& tableView,
                      const kit::IndexPath& indexPath) override;

    static void registerScene();

  protected:
    void postInit() override;

  private:
    void pageArrived(const kit::JSON& reply);
    void pageFailed();
};

}  // namespace app
