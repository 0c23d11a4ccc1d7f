#pragma once

#include <memory>
#include <string>
#include <vector>

#include "cart/OrdersModel.h"
#include "models/BillingAddressModel.h"
#include "ui/MyUITableViewController.h"
#include "uikit/UIButton.h"
#include "uikit/UIRefreshControl.h"

namespace app {

// The customer's orders, one section each: a header with number and date, a row per line, and a footer with
// status, total, payment, shipping, address and, while payment is pending, a repay button. Lines with files
// open a sheet of download links. Scene "OrderHistoryViewController" of the main storyboard.
class OrderHistoryViewController : public MyUITableViewController {
  public:
    static constexpr const char* kIdentifier = "OrderHistoryViewController";
    static constexpr kit::CGFloat kFooterHeight = 230;

    OrderHistoryViewController();
    explicit OrderHistoryViewController(kit::UITableViewStyle style);
    explicit OrderHistoryViewController(const kit::Coder& coder);

    std::vector<std::shared_ptr<OrdersModel>> Orders;
    std::shared_ptr<kit::UIRefreshControl> refreshControll;

    virtual void BindOrders();
    virtual void btn_Repay(const std::shared_ptr<kit::UIButton>& sender);
    virtual void CreateDownloadsLink(const kit::IndexPath& indexPath);
    // The billing address as one line, in the order and with the captions of the shop's checkout fields.
    virtual std::string address(const BillingAddressModel& billing);

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    int numberOfSections(const std::shared_ptr<kit::UITableView>& tableView) override;
    int numberOfRows(const std::shared_ptr<kit::UITableView>& tableView, int section) override;
    std::shared_ptr<kit::UITableViewCell> cellForRow(const std::shared_ptr<kit::UITableView>& tableView,
                                                     const kit::IndexPath& indexPath) override;
    std::shared_ptr<kit::UIView> viewForHeader(const std::shared_ptr<kit::UITableView>& tableView,
                                               int section) override;
    std::shared_ptr<kit::UIView> viewForFooter(const std::shared_ptr<kit::UITableView>& tableView,
                                               int section) override;
    std::optional<kit::CGFloat> heightForFooter(const std::shared_ptr<kit::UITableView>& tableView,
                                                int section) override;
    void didSelectRow(const std::shared_ptr<kit::UITableView>& tableView,
                      const kit::IndexPath& indexPath) override;

    // The texts a footer shows for an order's total, and for a payment or shipping title.
    static std::string totalText(const std::string& total);
    static std::string titleOrDash(const std::string& title);
    // The count label of a line: the download text when it has files, else the quantity.
    static std::string countText(const OrderDetailsModel::LineItems& line);

    static void registerScene();

  protected:
    void postInit() override;

  private:
    void ordersArrived(const kit::JSON& reply);
    void loadEnded();
    void repayArrived(const std::shared_ptr<OrdersModel>& order, const kit::JSON& reply);
    const OrderDetailsModel::LineItems* lineAt(const kit::IndexPath& indexPath) const;
    std::shared_ptr<OrdersModel> orderAt(int section) const;
};

}  // namespace app
