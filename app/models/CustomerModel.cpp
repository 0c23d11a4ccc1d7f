/*
 * Keeps the one app-wide customer in memory and mirrors it to storage. The record goes to the user
 * defaults as a property list and the password to the secure store; save writes both and load
 * joins them again. Server replies and the stored form both enter through fill, which writes to
 * currentCustomer() and saves it when the JSON has no wish list. The order of steps in load and
 * clearStored matters because fill also replaces the password and may save it.
 */
#include "models/CustomerModel.h"

#include <algorithm>

#include "core/GlobalVariables.h"
#include "foundation/SecureStore.h"
#include "foundation/Testing.h"
#include "foundation/UserDefaults.h"

namespace app {

namespace {

constexpr std::string_view kStoredKey = "user";
constexpr std::string_view kPasswordKey = "password";
constexpr std::string_view kWishListKey = "wishList";

// The secure-store entry that holds the password, named after the app so two shop builds do not meet.
std::string passwordAccount() {
    // save, load and clearStored all build the name here, so they reach the same entry as long as
    // APP_ID is unchanged.
    return GlobalVariables::shared().ShopSetting.APP_ID + ".password";
}

// toDictionary includes the password for the account calls, so it is taken out here before the
// record reaches the defaults.
void storeWithoutPassword(kit::PlistDict dictionary) {
    dictionary.erase(std::string(kPasswordKey));
    kit::UserDefaults::standard().set(kit::PlistValue(std::move(dictionary)), std::string(kStoredKey));
}

// The records' dictionary forms are JSON objects; the stored form holds them as property lists.
kit::PlistValue plist(const kit::JSON& dictionary) {
    // A value with no property-list form becomes an empty dictionary, so the entry is still
    // present in the stored record.
    return dictionary.toPropertyList().value_or(kit::PlistDict{});
}

}  // namespace

CustomerModel& currentCustomer() {
    // The static reference makes the reset registration run once, with the first call; later calls
    // return the same instance.
    static CustomerModel& customer = []() -> CustomerModel& {
        static CustomerModel instance;
        kit::testing::registerReset("app.currentCustomer", [] { instance.resetToNew(); });
        return instance;
    }();
    return customer;
}

CustomerModel::CustomerModel()
    : billing_address(std::make_shared<BillingAddressModel>()),
      shipping_address(std::make_shared<ShippingAddressModel>()) {}

// Resets in place, field by field, because the class cannot be copied and references from
// currentCustomer() must stay valid. A field added to the class must be added here too, or it
// survives the reset.
void CustomerModel::resetToNew() {
    id = 0;
    created_at.clear();
    email.clear();
    first_name.clear();
    last_name.clear();
    username.clear();
    referer.clear();
    password.clear();
    credit = 0;
    last_order_id = 0;
    last_order_date.clear();
    orders_count = 0;
    total_spent = 0;
    avatar_url.clear();
    // These are new address objects, not cleared ones: a holder of the old pointer keeps the old
    // data.
    billing_address = std::make_shared<BillingAddressModel>();
    shipping_address = std::make_shared<ShippingAddressModel>();
    WishList.clear();
    lastOrderId = 0;
    checkForOrderResult = false;
    default_language.clear();
    time_to_send_order.clear();
    time_to_receive_order.clear();
    location = LocationModel();
    DeviceId.clear();
}

// Depends on both address pointers being set, which the constructor, resetToNew and fill each
// ensure.
kit::PlistDict CustomerModel::toDictionary() const {
    kit::PlistArray wishList(WishList.begin(), WishList.end());
    return {
        {"id", id},
        {"created_at", created_at},
        {"email", email},
        {"first_name", first_name},
        {"last_name", last_name},
        {"username", username},
        {"refer_code", referer},
        {"password", password},
        {"credit", credit},
        {"last_order_id", last_order_id},
        {"last_order_date", last_order_date},
        {"orders_count", orders_count},
        {"total_spent", total_spent},
        {"avatar_url", avatar_url},
        {"billing_address", plist(billing_address->toDictionary())},
        {"shipping_address", plist(shipping_address->toDictionary())},
        {"wishList", std::move(wishList)},
        {"lastOrderId", lastOrderId},
        {"checkForOrderResult", checkForOrderResult},
        {"default_language", default_language},
        {"time_to_send_order", time_to_send_order},
        {"time_to_receive_order", time_to_receive_order},
        {"location", plist(location.toDictionary())},
        {"DeviceId", DeviceId},
    };
}

// time_to_send_order and time_to_receive_order are not read here and keep their values, so
// clearStored clears them itself.
void CustomerModel::fill(const kit::JSON& json) {
    CustomerModel& customer = currentCustomer();
    customer.id = json["id"].intValue();
    customer.last_order_id = json["last_order_id"].intValue();
    customer.orders_count = json["orders_count"].intValue();
    customer.total_spent = json["total_spent"].intValue();
    customer.DeviceId = json["DeviceId"].stringValue();
    customer.lastOrderId = json["lastOrderId"].intValue();
    customer.checkForOrderResult = json["checkForOrderResult"].boolValue();
    customer.created_at = json["created_at"].stringValue();
    customer.referer = json["refer_code"].stringValue();
    customer.default_language = json["default_language"].stringValue();
    customer.location = LocationModel(json["location"]);
    customer.email = json["email"].stringValue();
    customer.last_name = json["last_name"].stringValue();
    customer.username = json["username"].stringValue();
    customer.password = json["password"].stringValue();
    customer.last_order_date = json["last_order_date"].stringValue();
    customer.credit = json["credit"].doubleValue();
    customer.avatar_url = json["avatar_url"].stringValue();
    customer.first_name = json["first_name"].stringValue();
    customer.billing_address = std::make_shared<BillingAddressModel>(json["billing_address"]);
    customer.shipping_address = std::make_shared<ShippingAddressModel>(json["shipping_address"]);
    // The stored form always has "wishList" and needs no save; a server reply has none and keeps the local
    // list.
    kit::JSON wishList = json[kWishListKey];
    if (wishList.exists()) {
        customer.WishList = parseWishList(wishList);
    } else {
        customer.save();
    }
}

std::vector<std::int64_t> CustomerModel::parseWishList(const kit::JSON& json) {
    std::vector<std::int64_t> ids;
    for (const auto& element : json.arrayValue()) ids.push_back(element.intValue());
    return ids;
}

void CustomerModel::save() {
    CustomerModel& customer = currentCustomer();
    storeWithoutPassword(customer.toDictionary());
    kit::SecureStore::shared().set(passwordAccount(), customer.password);
}

void CustomerModel::load() {
    auto stored = kit::UserDefaults::standard().object(std::string(kStoredKey));
    // Anything but a dictionary was not written by this app; start without it.
    if (!stored || !stored->isDictionary()) return;
    // The stored form has no password, so this empties the field; it has a wish list, so nothing
    // is saved. A save at this point would overwrite the stored secret with that empty text before
    // the next line reads it.
    fill(kit::JSON::fromPropertyList(*stored));
    if (auto secret = kit::SecureStore::shared().get(passwordAccount())) currentCustomer().password = *secret;
}

void CustomerModel::clearStored() {
    CustomerModel fresh;
    // fill writes to the current customer, while fresh stays as constructed. A JSON string has no
    // keys, so the fields fill reads are emptied, and the missing wish list makes it save. The
    // store and the removal must come after it, or that save would leave the old wish list and a
    // password entry behind.
    fresh.fill(kit::JSON(""));
    storeWithoutPassword(fresh.toDictionary());
    kit::SecureStore::shared().remove(passwordAccount());
    // Memory matches the stored guest record, so a logged-out wish list is not carried to the next sign-in.
    CustomerModel& customer = currentCustomer();
    customer.WishList.clear();
    customer.time_to_send_order.clear();
    customer.time_to_receive_order.clear();
}

void CustomerModel::logout() {
    clearStored();
    currentCustomer().id = 0;
}

void CustomerModel::addToWishList(std::int64_t productId) {
    currentCustomer().WishList.push_back(productId);
    save();
}

void CustomerModel::removeFromWishList(std::int64_t productId) {
    auto& list = currentCustomer().WishList;
    // addToWishList does not look for duplicates, so another copy may remain: removing 5 from [5,
    // 7, 5] leaves [7, 5].
    auto at = std::find(list.begin(), list.end(), productId);
    if (at == list.end()) return;
    list.erase(at);
    save();
}

}  // namespace app
