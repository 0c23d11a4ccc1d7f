/*
 * Declares the screen that pages through child categories and carries the quick cart. Its methods
 * are split over two source files, one for loading, strip and pages and one for the cart panel;
 * both work on the same outlets and on the panel's height constraint. The outlets are filled while
 * the view is built, whereas the child list and the pages follow only when the reply arrives. Cart
 * lines are not stored here but read from the shared ShoppingCart each time.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/NotificationCenter.h"
#include "models/ProductCategoriesModel.h"
#include "models/ProductsModel.h"
#include "services/ScrollableSegmentedControl.h"
#include "ui/MyUIViewController.h"
#include "uikit/NSLayoutConstraint.h"
#include "uikit/UIButton.h"
#include "uikit/UIPanGestureRecognizer.h"
#include "uikit/UIScrollView.h"
#include "uikit/UITableView.h"
#include "uikit/UITableViewDataSource.h"
#include "uikit/UITableViewDelegate.h"
#include "uikit/UIVisualEffectView.h"

namespace app {

// The children of one category side by side: a segment strip over horizontally paging product lists, one
// per child, with the quick-cart panel at the bottom. Initial scene of the storyboard
// "CategoriesV3ViewController".
class CategoriesV3ViewController : public MyUIViewController,
                                   public kit::UITableViewDataSource,
                                   public kit::UITableViewDelegate {
  public:
    using Categories = std::vector<std::shared_ptr<ProductCategoriesModel>>;
    // placePanel adds this to the panel's height: 300 - 240 leaves 60 in view, the height of the
    // total bar. It has to change together with kPanelHeight and kBarHeight.
    static constexpr kit::CGFloat kCollapsed = -240;
    static constexpr kit::CGFloat kExpanded = 0;

    CategoriesV3ViewController();
    explicit CategoriesV3ViewController(const kit::Coder& coder);

    // This outlet and those below are weak because the view tree owns the views. They are null
    // until the view is built, so they need a test after lock().
    std::weak_ptr<kit::ScrollableSegmentedControl> tabStripView;
    kit::SegmentStyle tabStripStyle = kit::SegmentStyle::text;
    std::weak_ptr<kit::UIScrollView> inlineScrollView;
    // The page screens, made on the first call and kept.
    const std::vector<std::shared_ptr<kit::UIViewController>>& viewControllers();
    std::weak_ptr<kit::NSLayoutConstraint> con_cartViewVontainer_height;
    std::weak_ptr<kit::UIButton> btn_checkOut;
    std::weak_ptr<kit::UIView> pn_CartViewController;
    std::weak_ptr<kit::UITableView> myTable;
    std::weak_ptr<kit::UIView> pn_MenuContainer;
    std::weak_ptr<kit::UIView> pn_TotalCheckoutContainer;
    std::weak_ptr<kit::UIButton> btn_TotalCheckout;
    std::weak_ptr<kit::UIButton> btn_TotalPrice;
    std::weak_ptr<kit::UIView> pn_CartItemDetails;
    // Has to be set before the view loads; while it is null LoadCategories returns without sending
    // a request.
    std::shared_ptr<ProductCategoriesModel> category;
    Categories CategoriesList;
    // Null until setupPanel makes it, which is why ShowMoreCart tests it before fading.
    std::shared_ptr<kit::UIVisualEffectView> blurView;
    // Raised by childrenFailed before each new attempt. Nothing in the class sets it back, so the
    // retries are counted over the whole life of the screen.
    int retry = 1;

    // The page a settled scroll view shows; none when it has no width.
    static std::optional<int> pageIndex(kit::CGFloat offsetX, kit::CGFloat width);

    virtual void LoadCategories();
    virtual void btn_checkOutWithSender(const kit::Object::Sender& sender);
    virtual void ShowMoreCart(const kit::Object::Sender& sender);
    virtual void ShowLessWithGestureRecognizer(
        const std::shared_ptr<kit::UIPanGestureRecognizer>& recognizer);
    virtual void BindCartViewWithTotal(std::int64_t total, std::int64_t count);
    virtual void BindEvents();
    virtual void UpdateTotal();

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void scrollViewDidEndDecelerating(const std::shared_ptr<kit::UIScrollView>& scrollView) override;

    int numberOfSections(const std::shared_ptr<kit::UITableView>& tableView) override;
    int numberOfRows(const std::shared_ptr<kit::UITableView>& tableView, int section) override;
    std::shared_ptr<kit::UITableViewCell> cellForRow(const std::shared_ptr<kit::UITableView>& tableView,
                                                     const kit::IndexPath& indexPath) override;
    // Each row counts as editable so that the table can offer the plus and minus actions of
    // editActionsForRowAt.
    bool canEditRow(const std::shared_ptr<kit::UITableView>&, const kit::IndexPath&) override { return true; }
    void commit(const std::shared_ptr<kit::UITableView>& tableView, kit::UITableViewCellEditingStyle style,
                const kit::IndexPath& indexPath) override;
    std::optional<RowActions> editActionsForRowAt(const std::shared_ptr<kit::UITableView>& tableView,
                                                  const kit::IndexPath& indexPath) override;

    static void registerScene();

  protected:
    void postInit() override;

  private:
    void childrenArrived(const kit::JSON& reply);
    void childrenFailed();
    void LoadChilds();
    void SetupPages();
    void setDrawerGestureMode();
    void setupPanel();
    void placePanel();
    void plusLine(const kit::IndexPath& indexPath);
    void minusLine(const kit::IndexPath& indexPath);
    // Gives null when the row is outside the present cart lines.
    std::shared_ptr<ProductsModel> lineAt(const kit::IndexPath& indexPath) const;
    void reloadCart();

    // No value means the pages have not been made yet, while an empty list means they were made
    // from no children. childrenArrived tests for the value to tell whether a reply comes too
    // late.
    std::optional<std::vector<std::shared_ptr<kit::UIViewController>>> viewControllers_;
    kit::NotificationToken cartToken_;
};

}  // namespace app
