#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/LocationModel.h"
#include "foundation/PropertyList.h"
#include "models/BillingAddressModel.h"
#include "models/ShippingAddressModel.h"
#include "net/JSON.h"

namespace app {

// The shop customer the app works for. There is one, currentCustomer(); id 0 means a guest. It is stored
// under the defaults key "user" (without the password, which lives in the secure store) and read back at
// start-up. Setting a field saves nothing; call save() when a change must survive a restart.
//
// load(), save(), clearStored(), logout(), fill(), the wish-list operations and the account calls act on
// currentCustomer() whichever record they are called on; only toDictionary() reads its own record.
class CustomerModel {
  public:
    CustomerModel();
    CustomerModel(const CustomerModel&) = delete;
    CustomerModel& operator=(const CustomerModel&) = delete;

    std::int64_t id = 0;
    std::string created_at;
    std::string email;
    std::string first_name;
    std::string last_name;
    std::string username;
    std::string referer;  // "refer_code" in every JSON and dictionary form
    std::string password;
    double credit = 0;
    std::int64_t last_order_id = 0;
    std::string last_order_date;
    std::int64_t orders_count = 0;
    std::int64_t total_spent = 0;
    std::string avatar_url;
    std::shared_ptr<BillingAddressModel> billing_address;    // never empty
    std::shared_ptr<ShippingAddressModel> shipping_address;  // never empty
    std::vector<std::int64_t> WishList;                      // "wishList"
    std::int64_t lastOrderId = 0;
    bool checkForOrderResult = false;
    std::string default_language;
    std::string time_to_send_order;
    std::string time_to_receive_order;
    LocationModel location;
    std::string DeviceId;

    // Reads the stored record and the password back into the current customer; nothing when none is stored.
    void load();
    // Stores the current customer under "user" (without "password") and its password in the secure store.
    void save();
    // Makes the current customer and the stored record those of a new guest, and drops the password.
    void clearStored();
    void logout();

    // The 24 entries, "password" included, that the register and update calls send.
    kit::PlistDict toDictionary() const;

    // Copies a customer JSON value (a server reply or the stored form) into the current customer. A key that
    // is missing clears its field. With "wishList" present the wish list is read and nothing is saved;
    // without it the wish list stays and the customer is saved.
    void fill(const kit::JSON& json);

    void addToWishList(std::int64_t productId);
    // Removes the first occurrence; an id that is not there changes and saves nothing.
    void removeFromWishList(std::int64_t productId);
    // Each element of a JSON list read as an integer; anything but a list gives an empty list.
    static std::vector<std::int64_t> parseWishList(const kit::JSON& json);

    // Account calls. Callbacks run once, on the main run loop. A failure never changes the customer.
    // Creates the shop customer from the current customer's fields and fills the reply in. (`register` is a
    // keyword.)
    void register_(std::function<void()> success, std::function<void(const std::string&)> failure);
    // Sends the current customer's fields; the reply is handed over whole and not filled in.
    void update(std::function<void(const kit::JSON&)> success,
                std::function<void(const std::string&)> failure);
    // Signs in, then fetches the customer and fills it in; the credit comes from the sign-in reply.
    void login(const std::string& username, const std::string& password, std::function<void()> success,
               std::function<void(const std::string&)> failure);
    // Refreshes the credit from the server and then the side menu; silent on every failure; saves nothing.
    static void getWalletCredit();

  private:
    void resetToNew();
    friend CustomerModel& currentCustomer();
};

// The one app-wide customer, made on first use; back to a new record after kit::testing::resetPlatform().
CustomerModel& currentCustomer();

}  // namespace app
