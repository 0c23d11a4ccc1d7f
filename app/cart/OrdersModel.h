#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "cart/OrderDetailsModel.h"
#include "models/BillingAddressModel.h"
#include "models/CustomerModel.h"
#include "models/ShippingAddressModel.h"
#include "net/JSON.h"

namespace app {

// An order as the shop server sends it, shared by reference with the screen that shows it.
class OrdersModel {
  public:
    std::int64_t id = 0;
    std::int64_t order_number = 0;
    // Only the submission reply fills these two.
    bool needPayment = true;
    std::string created_at;
    std::string updated_at;
    std::string completed_at;
    std::string status;
    std::string currency;
    std::string total;
    std::string subtotal;
    std::int64_t total_line_items_quantity = 0;
    std::string total_tax;
    std::string total_shipping;
    std::string cart_tax;
    std::string shipping_tax;
    std::string total_discount;
    std::string shipping_methods;
    OrderDetailsModel::PaymentDetails payment_details;
    std::shared_ptr<BillingAddressModel> billing_address;
    std::shared_ptr<ShippingAddressModel> shipping_address;
    std::string note;
    std::string customer_ip;
    std::string customer_user_agent;
    std::int64_t customer_id = 0;
    std::string view_order_url;
    std::string myOrderPaymenturl;
    std::vector<OrderDetailsModel::LineItems> line_items;
    std::vector<OrderDetailsModel::ShippingLines> shipping_lines;
    std::vector<OrderDetailsModel::TaxsLines> tax_lines;
    std::vector<OrderDetailsModel::FeeLines> fee_lines;
    std::vector<OrderDetailsModel::CouponLines> coupon_lines;
    std::vector<std::shared_ptr<CustomerModel>> customer;
    std::int64_t version = 2;

    // Every field at its default; both addresses are new empty records.
    OrdersModel();
    // Reads the members of one order object; never fails. "pay_url" and "needs_payment" are not read.
    explicit OrdersModel(const kit::JSON& json);

    OrdersModel(const OrdersModel&) = delete;
    OrdersModel& operator=(const OrdersModel&) = delete;

    // One order per element of a list, in order; anything else gives an empty list.
    static std::vector<std::shared_ptr<OrdersModel>> listFromJSON(const kit::JSON& json);

    // The Persian display text of `status`; an unknown status comes back unchanged.
    std::string statusTitle() const;

    // Submits the shared cart with the current customer's checkout details. `completion` gets a new order
    // built from the reply; this order is neither read nor changed. Exactly one of the two runs, later.
    void checkout(std::function<void(std::shared_ptr<OrdersModel>)> completion,
                  std::function<void(const std::string& message)> failure) const;
};

}  // namespace app
