#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>

#include "JsonRead.h"
#include "PasswordHash.h"
#include "StateFile.h"

namespace demo_shop {

// What the refer-a-friend page promises: credit for a customer who signs up with another's code, and for
// that other customer once the newcomer's first order is paid.
struct ReferralPoints {
    std::int64_t referrer = 0;
    std::int64_t referred = 0;
};

// What the shop learns while it runs: customers (the seeds and every registration), each customer's last
// cart and the orders. Every call takes the lock, so the server's threads may share it. With a state file,
// every change is written there before the call returns, and a restart takes up what the file holds instead
// of the seeds.
class ShopState {
  public:
    // A customer record, or the reason the shop refused the request.
    struct Outcome {
        std::optional<Json> customer;
        std::string refusal;
    };

    // Seeds carry their password in a "password" key, which never leaves the shop. Seed orders keep their
    // ids, below those the shop gives.
    explicit ShopState(const Json& seedCustomers, const Json& seedOrders = Json::array(),
                       StateFile file = StateFile(), ReferralPoints referral = ReferralPoints());
    ShopState(const ShopState&) = delete;
    ShopState& operator=(const ShopState&) = delete;

    // A customer's own referral code, as the app shows and shares it: the first seven hex digits of the MD5
    // of the user name. Every record's "refer_code" is its own code.
    static std::string referralCode(const std::string& username);

    // A "refer_code" that names another customer's code credits the newcomer.
    Outcome registerCustomer(const Json& submitted);
    Outcome updateCustomer(std::int64_t id, const Json& submitted);
    std::optional<Json> customer(std::int64_t id) const;
    std::optional<Json> signIn(const std::string& login, const std::string& password) const;
    std::optional<Json> customerByUsername(const std::string& username) const;
    // By user name, or by e-mail address in any ASCII case.
    std::optional<Json> customerByLogin(const std::string& login) const;

    void keepCart(std::int64_t customerId, Json cart);
    Json cart(std::int64_t customerId) const;

    // Gives the order its id and number, records it against its customer and empties that customer's cart.
    // An order paid already (from the wallet) is settled at once, as markPaid() settles the others.
    Json placeOrder(Json order);
    // The bank page's address of an order (with the shop placeholder, as the records keep addresses).
    static std::string payURL(std::int64_t orderId);
    std::optional<Json> order(std::int64_t id) const;
    // The customer's orders, newest first.
    Json ordersOf(std::int64_t customerId) const;
    // The bank page's confirmation; nullopt for an unknown order. Only the first confirmation settles the
    // order: its "credit_amount" goes to the customer's wallet, and a first paid order of a referred
    // customer credits the referrer.
    std::optional<Json> markPaid(std::int64_t id);
    // Takes the amount from the customer's wallet credit; false (and nothing taken) for an unknown
    // customer or a credit that does not cover it.
    bool chargeWallet(std::int64_t customerId, std::int64_t amount);

  private:
    struct Customer {
        Json record;
        PasswordHash password;
        std::int64_t referrer = 0;  // the customer whose code this one signed up with
        bool referrerCredited = false;
    };

    void seed(const Json& seedCustomers, const Json& seedOrders);
    // Takes up a stored state; false (and nothing taken) when it does not have the stored shape.
    bool restore(const Json& stored);
    // Called with the lock held, after each change.
    void save() const;
    std::string conflictFor(const Json& record, std::int64_t exceptId) const;
    static void copyEditable(const Json& submitted, Json& record);
    // Called with the lock held when an order becomes paid.
    void settlePaid(const Json& order);
    void addCredit(Customer& customer, std::int64_t amount);
    Customer* customerWithCode(const std::string& code);

    StateFile file_;
    ReferralPoints referral_;
    mutable std::mutex mutex_;
    std::map<std::int64_t, Customer> customers_;
    std::map<std::int64_t, Json> carts_;
    std::map<std::int64_t, Json> orders_;
    std::int64_t nextCustomerId_ = 1;
    std::int64_t nextOrderId_ = 5001;
};

}  // namespace demo_shop
