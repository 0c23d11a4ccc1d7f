/*
 * Turns order JSON into models and a status word into the Persian title to show. The parsing
 * constructor first runs the default one and then fills the fields by key, leaving payment,
 * addresses and lines to the constructors of their own records. Amounts and dates stay the texts
 * that were received, so nothing is rounded or converted here.
 */
#include "cart/OrdersModel.h"

#include <array>
#include <string_view>
#include <utility>

namespace app {

namespace {

constexpr const char* kId = "id";
constexpr const char* kOrderNumber = "order_number";
constexpr const char* kCreatedAt = "created_at";
constexpr const char* kUpdatedAt = "updated_at";
constexpr const char* kCompletedAt = "completed_at";
constexpr const char* kStatus = "status";
constexpr const char* kCurrency = "currency";
constexpr const char* kTotal = "total";
constexpr const char* kSubtotal = "subtotal";
constexpr const char* kTotalLineItemsQuantity = "total_line_items_quantity";
constexpr const char* kTotalTax = "total_tax";
constexpr const char* kTotalShipping = "total_shipping";
constexpr const char* kCartTax = "cart_tax";
constexpr const char* kShippingTax = "shipping_tax";
constexpr const char* kTotalDiscount = "total_discount";
constexpr const char* kShippingMethods = "shipping_methods";
constexpr const char* kPaymentDetails = "payment_details";
constexpr const char* kBillingAddress = "billing_address";
constexpr const char* kShippingAddress = "shipping_address";
constexpr const char* kNote = "note";
constexpr const char* kCustomerIp = "customer_ip";
constexpr const char* kCustomerUserAgent = "customer_user_agent";
constexpr const char* kCustomerId = "customer_id";
constexpr const char* kViewOrderUrl = "view_order_url";
constexpr const char* kLineItems = "line_items";

// Pairs a server status word with its title for statusTitle. The count is part of the type: a new
// row needs a higher number, and a number that is too high would add an empty pair that matches an
// empty status.
constexpr std::array<std::pair<std::string_view, std::string_view>, 7> kStatusTitles{{
    {"on-hold", "در انتظار بررسی"},
    {"failed", "ناموفق"},
    {"processing", "در حال انجام"},
    {"completed", "تکمیل شده"},
    {"canceled", "لغو شده"},
    {"refunded", "مسترد شده"},
    {"pending", "در انتظار پرداخت"},
}};

}  // namespace

// Both addresses start as empty objects rather than null pointers, so a model made without JSON
// can be read through them as well.
OrdersModel::OrdersModel()
    : billing_address(std::make_shared<BillingAddressModel>()),
      shipping_address(std::make_shared<ShippingAddressModel>()) {}

OrdersModel::OrdersModel(const kit::JSON& json) : OrdersModel() {
    id = json[kId].intValue();
    order_number = json[kOrderNumber].intValue();
    created_at = json[kCreatedAt].stringValue();
    updated_at = json[kUpdatedAt].stringValue();
    completed_at = json[kCompletedAt].stringValue();
    status = json[kStatus].stringValue();
    currency = json[kCurrency].stringValue();
    total = json[kTotal].stringValue();
    subtotal = json[kSubtotal].stringValue();
    total_line_items_quantity = json[kTotalLineItemsQuantity].intValue();
    total_tax = json[kTotalTax].stringValue();
    total_shipping = json[kTotalShipping].stringValue();
    cart_tax = json[kCartTax].stringValue();
    shipping_tax = json[kShippingTax].stringValue();
    total_discount = json[kTotalDiscount].stringValue();
    shipping_methods = json[kShippingMethods].stringValue();
    // An order may name its method with the "method_" keys; the PaymentDetails constructor falls
    // back to them when "title" or "id" is empty.
    payment_details = OrderDetailsModel::PaymentDetails(json[kPaymentDetails]);
    // Replaces the empty object made by the default constructor. The pointer is set whether or not
    // the order has this member.
    billing_address = std::make_shared<BillingAddressModel>(json[kBillingAddress]);
    shipping_address = std::make_shared<ShippingAddressModel>(json[kShippingAddress]);
    note = json[kNote].stringValue();
    customer_ip = json[kCustomerIp].stringValue();
    customer_user_agent = json[kCustomerUserAgent].stringValue();
    customer_id = json[kCustomerId].intValue();
    view_order_url = json[kViewOrderUrl].stringValue();
    line_items = OrderDetailsModel::LineItems::arrayFrom(json[kLineItems]);
}

std::vector<std::shared_ptr<OrdersModel>> OrdersModel::listFromJSON(const kit::JSON& json) {
    std::vector<std::shared_ptr<OrdersModel>> orders;
    // Makes one model per element in the order of the reply, with no check for repeated ids.
    for (const auto& element : json.arrayValue()) orders.push_back(std::make_shared<OrdersModel>(element));
    return orders;
}

std::string OrdersModel::statusTitle() const {
    // The comparison is exact and case-sensitive: "completed" finds its title, "Completed" does
    // not.
    for (const auto& [word, title] : kStatusTitles) {
        if (status == word) return std::string(title);
    }
    // An unknown word comes back unchanged, so a status such as "draft" is shown as it was
    // received, and an empty status gives an empty title.
    return status;
}

}  // namespace app
