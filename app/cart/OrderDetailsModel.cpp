/*
 * Reads order and checkout records out of server JSON, each through a constructor that picks its
 * members by key. The arrayFrom methods share one template that builds a record per array element,
 * and an order line uses the one for files on its nested list. Amounts are kept as text, apart
 * from the shipping total, which is computed here.
 */
#include "cart/OrderDetailsModel.h"

#include <string>

#include "cart/SaturatingMath.h"
#include "core/StringExt.h"

namespace app {

namespace {

constexpr const char* kId = "id";
constexpr const char* kMethodId = "method_id";
constexpr const char* kTitle = "title";
constexpr const char* kMethodTitle = "method_title";
constexpr const char* kDescription = "description";
constexpr const char* kIcon = "icon";
constexpr const char* kPaid = "paid";
constexpr const char* kUrl = "url";
constexpr const char* kPrefix = "prefix";
constexpr const char* kName = "name";
constexpr const char* kSubtotal = "subtotal";
constexpr const char* kSubtotalTax = "subtotal_tax";
constexpr const char* kTotal = "total";
constexpr const char* kTotalTax = "total_tax";
constexpr const char* kPrice = "price";
constexpr const char* kQuantity = "quantity";
constexpr const char* kTaxClass = "tax_class";
constexpr const char* kProductId = "product_id";
constexpr const char* kSku = "sku";
constexpr const char* kDownloadFiles = "download_files";
constexpr const char* kLabel = "label";
constexpr const char* kMethodDescription = "method_description";
constexpr const char* kFee = "fee";
constexpr const char* kCost = "cost";
constexpr const char* kCode = "code";
constexpr const char* kAmount = "amount";

// Needs a Record that can be built from a JSON value; emplace_back also accepts an explicit
// constructor. Order and duplicates are kept, and no element is filtered out.
template <class Record>
std::vector<Record> recordsFrom(const kit::JSON& json) {
    std::vector<Record> records;
    for (const auto& element : json.arrayValue()) records.emplace_back(element);
    return records;
}

}  // namespace

OrderDetailsModel::PaymentDetails::PaymentDetails(const kit::JSON& json) {
    // Two shapes are accepted. The short keys "title" and "id" are tried first, and the "method_"
    // keys count only when the short one gave an empty text. With "method_id" as "cod" and no
    // "id", method_id becomes "cod".
    method_title = json[kTitle].stringValue();
    if (method_title.empty() && json.contains(kMethodTitle)) method_title = json[kMethodTitle].stringValue();
    method_description = json[kDescription].stringValue();
    method_id = json[kId].stringValue();
    if (method_id.empty() && json.contains(kMethodId)) method_id = json[kMethodId].stringValue();
    method_icon = json[kIcon].stringValue();
    // Has no fallback to "method_id", so `id` can be empty while method_id is filled; code that
    // needs the method in both shapes should read method_id.
    id = json[kId].stringValue();
    paid = json[kPaid].boolValue();
}

std::vector<OrderDetailsModel::PaymentDetails> OrderDetailsModel::PaymentDetails::arrayFrom(
    const kit::JSON& json) {
    return recordsFrom<PaymentDetails>(json);
}

OrderDetailsModel::Download_files::Download_files(const kit::JSON& json)
    : url(json[kUrl].stringValue()), prefix(json[kPrefix].stringValue()), name(json[kName].stringValue()) {}

std::vector<OrderDetailsModel::Download_files> OrderDetailsModel::Download_files::arrayFrom(
    const kit::JSON& json) {
    return recordsFrom<Download_files>(json);
}

// Members without a key here, such as `variations`, keep their empty defaults.
OrderDetailsModel::LineItems::LineItems(const kit::JSON& json) {
    id = json[kId].intValue();
    subtotal = json[kSubtotal].stringValue();
    subtotal_tax = json[kSubtotalTax].stringValue();
    total = json[kTotal].stringValue();
    total_tax = json[kTotalTax].stringValue();
    price = json[kPrice].stringValue();
    quantity = json[kQuantity].intValue();
    tax_class = json[kTaxClass].stringValue();
    name = json[kName].stringValue();
    product_id = json[kProductId].intValue();
    sku = json[kSku].stringValue();
    download_files = Download_files::arrayFrom(json[kDownloadFiles]);
}

std::vector<OrderDetailsModel::LineItems> OrderDetailsModel::LineItems::arrayFrom(const kit::JSON& json) {
    return recordsFrom<LineItems>(json);
}

OrderDetailsModel::ShippingLines::ShippingLines(const kit::JSON& json) {
    // Kept as text, unlike the numeric ids of order lines and coupons.
    id = json[kId].stringValue();
    fee = json[kFee].stringValue();
    cost = json[kCost].stringValue();
    // Must come after fee and cost are read, as it works on the members: "15000" and "5000" give
    // "20000". The sum goes through saturating::add because a plain signed addition is undefined
    // on overflow.
    total = std::to_string(saturating::add(StringExt::toInt(fee), StringExt::toInt(cost)));
    label = json[kLabel].stringValue();
    method_description = json[kMethodDescription].stringValue();
    method_id = json[kMethodId].stringValue();
}

std::vector<OrderDetailsModel::ShippingLines> OrderDetailsModel::ShippingLines::arrayFrom(
    const kit::JSON& json) {
    return recordsFrom<ShippingLines>(json);
}

// Expects the object that holds the coupon's members itself; applyCoupon passes the "data" part of
// the reply, not the whole reply.
OrderDetailsModel::CouponLines::CouponLines(const kit::JSON& json)
    : id(json[kId].intValue()), code(json[kCode].stringValue()), amount(json[kAmount].stringValue()) {}

}  // namespace app
