#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "cart/OrderDetailsModel.h"
#include "uikit/UITableViewController.h"

namespace app {

// The shipping or payment methods the shop offers for the cart, one MethodsCell per row; a pick goes
// straight into the shared cart. Both checkout steps embed one and set its kind before it loads. Failed
// loads are asked again after 4, 6 and 8 seconds. An empty shipping list marks the cart and moves on to the
// payment step by itself.
class ShippingMethodsTable : public kit::UITableViewController {
  public:
    enum class VCType { shippingMethods, paymentMethods };

    ShippingMethodsTable();
    explicit ShippingMethodsTable(const kit::Coder& coder);

    const std::optional<std::vector<OrderDetailsModel::ShippingLines>>& ShippingMethods() const {
        return ShippingMethods_;
    }
    void setShippingMethods(std::vector<OrderDetailsModel::ShippingLines> methods);
    const std::optional<std::vector<OrderDetailsModel::PaymentDetails>>& PaymentsMethods() const {
        return PaymentsMethods_;
    }
    void setPaymentsMethods(std::vector<OrderDetailsModel::PaymentDetails> methods);

    VCType shippingMethodOrPaymentMethod = VCType::paymentMethods;
    int retry = 1;

    void viewDidLoad() override;
    void BindShippings();
    void BindPayments();

    int numberOfSections(const std::shared_ptr<kit::UITableView>& tableView) override;
    int numberOfRows(const std::shared_ptr<kit::UITableView>& tableView, int section) override;
    std::shared_ptr<kit::UITableViewCell> cellForRow(const std::shared_ptr<kit::UITableView>& tableView,
                                                     const kit::IndexPath& indexPath) override;
    std::optional<kit::CGFloat> heightForRow(const std::shared_ptr<kit::UITableView>& tableView,
                                             const kit::IndexPath& indexPath) override;
    void didSelectRow(const std::shared_ptr<kit::UITableView>& tableView,
                      const kit::IndexPath& indexPath) override;

    // The id of the local method the store-review account gets; the payment step routes it to its own screen.
    static constexpr const char* kReviewMethodId = "-111";
    // The local method the store-review account gets instead of the shop's list.
    static OrderDetailsModel::PaymentDetails reviewPaymentMethod();
    // Whether the customer's e-mail is the store-review account's (never when that setting is empty).
    static bool isReviewAccount(const std::string& email);

    static void registerScene();

  protected:
    void postInit() override;

  private:
    void methodsDidChange();
    // Schedules the loader again by the retry rule; false when the retries are used up.
    bool scheduleRetry(void (ShippingMethodsTable::*loader)());
    void showNoShipping();

    std::optional<std::vector<OrderDetailsModel::ShippingLines>> ShippingMethods_;
    std::optional<std::vector<OrderDetailsModel::PaymentDetails>> PaymentsMethods_;
};

}  // namespace app
