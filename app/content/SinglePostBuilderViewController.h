/*
 * Drives one table from an ordered set of page-builder elements: a row number yields a kind and a
 * key, and the key yields the model that fills the cell. cellForRow passes the kind either to
 * binder_ or to one of the private row methods. Taps return by two routes: GoToLink turns the
 * tapped view back into a row through the marks in binder_, while followButton receives the model
 * itself. Because those marks hold row numbers, elements and the bound cells have to stay in step.
 */
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "content/PageBuilderElements.h"
#include "core/GlobalVariables.h"
#include "core/PostModel.h"
#include "home/RowBinder.h"
#include "home/RowListLoader.h"
#include "ui/MyUIViewController.h"
#include "uikit/Coder.h"
#include "uikit/UIButton.h"
#include "uikit/UIImageView.h"
#include "uikit/UITableView.h"

namespace kit {
class UIGestureRecognizer;
}

namespace app {

// A blog post laid out from its page-builder elements: one table whose rows are sliders, texts, buttons,
// the lottery board, product and post strips, image grids, videos and banners. The post is fetched again
// by its id; each list row fetches its own items.
class SinglePostBuilderViewController : public MyUIViewController,
                                        public kit::UITableViewDataSource,
                                        public kit::UITableViewDelegate {
  public:
    static constexpr const char* kIdentifier = "SinglePostBuilderViewController";

    SinglePostBuilderViewController();
    explicit SinglePostBuilderViewController(const kit::Coder& coder);

    std::shared_ptr<PostModel> post;
    // The rows: GridKeys and GridItems.
    PageBuilderElements elements;
    // Being const, it is fixed at construction and also rules out assigning one controller to
    // another.
    const kit::CGFloat gridHeight;
    // Weak, so the controller does not keep the view alive; lock it and test the result before
    // use.
    std::weak_ptr<kit::UITableView> tableView;
    std::weak_ptr<kit::UIButton> btn_showCategories;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    int numberOfRows(const std::shared_ptr<kit::UITableView>& tableView, int section) override;
    std::shared_ptr<kit::UITableViewCell> cellForRow(const std::shared_ptr<kit::UITableView>& tableView,
                                                     const kit::IndexPath& indexPath) override;
    std::optional<kit::CGFloat> heightForRow(const std::shared_ptr<kit::UITableView>& tableView,
                                             const kit::IndexPath& indexPath) override;
    // An engaged optional holding zero, which is a different answer from an empty one.
    std::optional<kit::CGFloat> heightForHeader(const std::shared_ptr<kit::UITableView>&, int) override {
        return 0;
    }
    std::optional<kit::CGFloat> heightForFooter(const std::shared_ptr<kit::UITableView>&, int) override {
        return 0;
    }
    // The row's height, automaticDimension included.
    kit::CGFloat rowHeight(int row) const;

    void btn_showCategories_(const kit::Object::Sender& sender);
    void LoadGrid();
    void parseElements(const kit::JSON& json);
    void LoadTopProducts(int n);
    void LoadNewsProduct(int n);
    void LoadSpecialProducts(int n);
    void LoadNewsPosts(int n);
    void CheckForLastOrder();
    void GoToLink(const std::shared_ptr<kit::UIGestureRecognizer>& recognizer);
    // The tap on a button row's button.
    void followButton(const GridButton& model, const std::shared_ptr<kit::UIButton>& button);

    static void registerScene();

  protected:
    void postInit() override;

  private:
    void setupTable();
    // As a template, its definition must be visible in the source file that instantiates it.
    template <class Model>
    void loadList(int n, BuilderRowKind kind, GlobalVariables::Addresses address,
                  RowListLoader::ParametersOf<Model> parameters);
    void startLoad(const PageBuilderElements::Load& load);

    std::shared_ptr<kit::UITableViewCell> buttonRow(const std::shared_ptr<kit::UITableView>& table,
                                                    const std::string& key);
    std::shared_ptr<kit::UITableViewCell> videoRow(const std::shared_ptr<kit::UITableView>& table,
                                                   const kit::IndexPath& indexPath, const std::string& key);
    std::shared_ptr<kit::UITableViewCell> textRow(const std::shared_ptr<kit::UITableView>& table,
                                                  const kit::IndexPath& indexPath, const std::string& key);
    // Follows a banner's link for both a banner row and one picture of a grid row; an unrecognised
    // link type does nothing.
    void followImage(const BannerModel& banner);

    // Keeps the marks that GoToLink reads, so a tappable banner or grid bound through some other
    // binder would not be found.
    RowBinder binder_;
};

}  // namespace app
