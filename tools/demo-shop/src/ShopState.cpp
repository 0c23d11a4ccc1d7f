/*
 * Holds customers, carts and orders in three maps keyed by id, all guarded by one mutex.
 * Construction fills them from the state file through restore(), or from the seeds through seed().
 * A public call that changes something takes the lock, checks, alters the maps and ends in save(),
 * which writes the whole state; the private helpers take no lock and count on the caller's. Money
 * follows one path: placeOrder() or markPaid() leads to settlePaid(), which raises wallet credit
 * through addCredit(), and chargeWallet() lowers it.
 */
#include "ShopState.h"

#include <openssl/evp.h>

#include <algorithm>

#include "ProductRecords.h"

namespace demo_shop {

namespace {

constexpr const char* kBillingKeys[] = {"first_name", "last_name", "company", "address_1",
                                        "address_2",  "city",      "state",   "postcode",
                                        "country",    "email",     "phone"};
constexpr const char* kShippingKeys[] = {"first_name", "last_name", "company",  "address_1", "address_2",
                                         "city",       "state",     "postcode", "country"};

// The array length is deduced, so one function serves both key lists. Keys outside the list are
// dropped, and each listed key is present in the result even when the input lacks it.
template <std::size_t N>
Json addressFrom(const Json& submitted, const char* const (&keys)[N]) {
    Json address = Json::object();
    for (const char* key : keys) address[key] = textAt(submitted, key);
    return address;
}

// Gives a record its full set of keys, so a seed or a registration that sends a few of them still
// yields the whole shape.
Json newRecord() {
    return {{"id", 0},
            {"created_at", currentTimestamp()},
            {"email", ""},
            {"first_name", ""},
            {"last_name", ""},
            {"username", ""},
            {"refer_code", ""},
            {"avatar_url", ""},
            {"credit", 0},
            {"last_order_id", 0},
            {"last_order_date", ""},
            {"orders_count", 0},
            {"total_spent", 0},
            {"default_language", ""},
            {"billing_address", addressFrom(Json::object(), kBillingKeys)},
            {"shipping_address", addressFrom(Json::object(), kShippingKeys)},
            {"location", {{"lat", 0.0}, {"lng", 0.0}}}};
}

Json emptyCart() {
    return {{"line_items", Json::array()}, {"error", ""}, {"coupon_code", ""}, {"subtotal", 0},
            {"discount_cart", "0"},        {"total", 0}};
}

double numberAt(const Json& object, const char* key) {
    const Json& value = memberOrNull(object, key);
    return value.is_number() ? value.get<double>() : 0.0;
}

bool looksLikeEmail(const std::string& email) {
    // A rough check: "a@b" passes (at is 1, and 2 < 3), "@b" fails because nothing precedes the
    // sign, and "a@" fails because 2 < 2 is false. A domain without a dot is accepted.
    const auto at = email.find('@');
    return at != std::string::npos && at > 0 && at + 1 < email.size() && email.find(' ') == std::string::npos;
}

}  // namespace

std::string ShopState::referralCode(const std::string& username) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    if (EVP_Digest(username.data(), username.size(), digest, &size, EVP_md5(), nullptr) != 1) return {};
    static constexpr char kHex[] = "0123456789abcdef";
    std::string code;
    // Each byte adds two digits, so the loop stops at eight, after four bytes, and the substr()
    // below cuts the code to seven. The name is hashed byte for byte, so "Sam" and "sam" have
    // different codes.
    for (unsigned int i = 0; i < size && code.size() < 7; ++i) {
        code += kHex[digest[i] >> 4];
        code += kHex[digest[i] & 15];
    }
    return code.substr(0, 7);
}

ShopState::ShopState(const Json& seedCustomers, const Json& seedOrders, StateFile file,
                     ReferralPoints referral)
    : file_(std::move(file)), referral_(referral) {
    // restore() assigns the members only after the whole file has passed, so after a refusal
    // seed() still works on empty maps and the initial counters.
    if (const auto stored = file_.read()) {
        if (restore(*stored)) return;
        file_.setAside("not a state of this shop");
    }
    seed(seedCustomers, seedOrders);
}

void ShopState::seed(const Json& seedCustomers, const Json& seedOrders) {
    for (const Json& seed : seedOrders) {
        const std::int64_t id = integerAt(seed, "id");
        // Ids from nextOrderId_ up belong to orders placed later: with the counter at 5001, a seed
        // order 5000 is kept and 5001 is left out. emplace() keeps the first of two seeds with the
        // same id.
        if (id > 0 && id < nextOrderId_) orders_.emplace(id, seed);
    }
    for (const Json& seed : seedCustomers) {
        const std::int64_t id = integerAt(seed, "id");
        // Zero cannot be a customer id, because a referrer of 0 means that nobody referred the
        // customer. Of two seeds with one id, the first stays.
        if (id <= 0 || customers_.count(id)) continue;
        Json record = newRecord();
        // The seed's values overwrite the blanks, and by the rules of a merge patch a null in the
        // seed removes the key. The plain password comes in with the merge and must go out again,
        // since this record is what callers receive; the hash below is therefore made from the
        // seed, not from the record.
        record.merge_patch(seed);
        record.erase("password");
        record["id"] = id;
        record["refer_code"] = referralCode(textAt(record, "username"));
        customers_.insert_or_assign(id,
                                    Customer{std::move(record), PasswordHash::of(textAt(seed, "password"))});
        nextCustomerId_ = std::max(nextCustomerId_, id + 1);
    }
}

bool ShopState::restore(const Json& stored) {
    const Json& customers = memberOrNull(stored, "customers");
    const Json& carts = memberOrNull(stored, "carts");
    const Json& orders = memberOrNull(stored, "orders");
    if (!customers.is_array() || !carts.is_object() || !orders.is_array()) return false;
    // Entries are gathered in local maps first. A single bad customer, cart or order returns
    // false, with the shop's own maps and counters still as they were.
    std::map<std::int64_t, Customer> keptCustomers;
    for (const Json& customer : customers) {
        const Json& record = memberOrNull(customer, "record");
        const auto password = PasswordHash::fromJson(memberOrNull(customer, "password"));
        const std::int64_t id = integerAt(record, "id");
        if (!record.is_object() || !password || id <= 0) return false;
        Customer kept{record, *password, integerAt(customer, "referrer"),
                      flagAt(customer, "referrer_credited")};
        // Worked out again from the user name, so the stored code is not relied on and a record
        // cannot carry one that differs from referralCode().
        kept.record["refer_code"] = referralCode(textAt(record, "username"));
        keptCustomers.insert_or_assign(id, std::move(kept));
    }
    std::map<std::int64_t, Json> keptCarts;
    for (const auto& [key, cart] : carts.items()) {
        const auto id = toInteger(Json(key));
        if (!id || !cart.is_object()) return false;
        keptCarts[*id] = cart;
    }
    std::map<std::int64_t, Json> keptOrders;
    for (const Json& order : orders) {
        const std::int64_t id = integerAt(order, "id");
        if (!order.is_object() || id <= 0) return false;
        keptOrders[id] = order;
    }
    customers_ = std::move(keptCustomers);
    carts_ = std::move(keptCarts);
    orders_ = std::move(keptOrders);
    // The maps are ordered, so rbegin() holds the highest id. The larger of "one past it" and the
    // stored counter wins: with a highest customer id of 7 and a stored counter of 10, the next
    // customer gets 10.
    nextCustomerId_ = customers_.empty() ? 1 : customers_.rbegin()->first + 1;
    nextCustomerId_ = std::max(nextCustomerId_, integerAt(stored, "next_customer_id"));
    nextOrderId_ = std::max(nextOrderId_, integerAt(stored, "next_order_id"));
    // nextOrderId_ still has its initial value here, so restored data can raise the start of the
    // order ids but not lower it.
    if (!orders_.empty()) nextOrderId_ = std::max(nextOrderId_, orders_.rbegin()->first + 1);
    return true;
}

void ShopState::save() const {
    // Without a state file this returns before building the JSON copy of everything, which would
    // otherwise be made on each change.
    if (!file_.keeps()) return;
    Json customers = Json::array();
    for (const auto& [id, customer] : customers_) {
        customers.push_back({{"record", customer.record},
                             {"password", customer.password.json()},
                             {"referrer", customer.referrer},
                             {"referrer_credited", customer.referrerCredited}});
    }
    Json carts = Json::object();
    // JSON object keys are strings, so the customer id is written as text; restore() turns it back
    // with toInteger().
    for (const auto& [id, cart] : carts_) carts[std::to_string(id)] = cart;
    Json orders = Json::array();
    for (const auto& [id, order] : orders_) orders.push_back(order);
    file_.write({{"customers", std::move(customers)},
                 {"carts", std::move(carts)},
                 {"orders", std::move(orders)},
                 {"next_customer_id", nextCustomerId_},
                 {"next_order_id", nextOrderId_}});
}

// The app sends its whole customer record; the shop takes only what a customer may change, so ids,
// credit, the referral code and order statistics stay the shop's own.
void ShopState::copyEditable(const Json& submitted, Json& record) {
    // A key that was not sent leaves the record's value alone, while one sent blank blanks it. The
    // password and the referral code are not handled here; the callers read those from the
    // submission themselves.
    for (const char* key :
         {"email", "first_name", "last_name", "username", "avatar_url", "default_language"}) {
        if (submitted.contains(key)) record[key] = trimmed(textAt(submitted, key));
    }
    if (submitted.contains("billing_address")) {
        // An address is replaced whole, not merged: if the submission has just a city, the street
        // stored before does not survive.
        record["billing_address"] = addressFrom(memberOrNull(submitted, "billing_address"), kBillingKeys);
    }
    if (submitted.contains("shipping_address")) {
        record["shipping_address"] = addressFrom(memberOrNull(submitted, "shipping_address"), kShippingKeys);
    }
    if (submitted.contains("location")) {
        const Json& location = memberOrNull(submitted, "location");
        record["location"] = {{"lat", numberAt(location, "lat")}, {"lng", numberAt(location, "lng")}};
    }
}

// Returns the message to show, or an empty string when there is no clash. The caller must hold the
// lock, and keep it until its change is stored, or another request could take the name in between.
// exceptId lets a customer keep their own name on an update; registration passes 0, which no
// customer has.
std::string ShopState::conflictFor(const Json& record, std::int64_t exceptId) const {
    const std::string username = textAt(record, "username");
    const std::string email = textAt(record, "email");
    for (const auto& [id, other] : customers_) {
        if (id == exceptId) continue;
        if (sameTextIgnoringASCIICase(textAt(other.record, "username"), username)) {
            return "این نام کاربری قبلا ثبت شده است.";
        }
        // Accounts may have no e-mail address, so two blank ones do not count as a clash.
        if (!email.empty() && sameTextIgnoringASCIICase(textAt(other.record, "email"), email)) {
            return "این ایمیل قبلا ثبت شده است.";
        }
    }
    return std::string();
}

ShopState::Outcome ShopState::registerCustomer(const Json& submitted) {
    if (!submitted.is_object()) return {std::nullopt, "اطلاعات مشتری ارسال نشده است."};
    const std::string password = textAt(submitted, "password");
    if (password.empty()) return {std::nullopt, "لطفا رمز عبور را وارد کنید."};
    Json record = newRecord();
    copyEditable(submitted, record);
    // A registration with just an e-mail address signs in with it as user name. This has to come
    // before the check for a blank name, which then means that both were missing.
    if (textAt(record, "username").empty()) record["username"] = record["email"];
    if (textAt(record, "username").empty()) return {std::nullopt, "لطفا ایمیل یا نام کاربری را وارد کنید."};
    const std::string email = textAt(record, "email");
    if (!email.empty() && !looksLikeEmail(email)) return {std::nullopt, "ایمیل وارد شده معتبر نیست."};

    // The checks above need only the submission, so the lock starts here. It spans the clash check
    // and the insert, so two registrations at the same moment cannot both get one name.
    std::lock_guard lock(mutex_);
    if (auto conflict = conflictFor(record, 0); !conflict.empty()) return {std::nullopt, conflict};
    const std::int64_t id = nextCustomerId_++;
    record["id"] = id;
    record["refer_code"] = referralCode(textAt(record, "username"));
    Customer customer{record, PasswordHash::of(password)};
    // The newcomer is not in the map yet, so their own code cannot match. The newcomer is credited
    // now; the referrer's share waits for settlePaid(), which finds them by the id kept here. An
    // unknown code is ignored and the registration goes on.
    if (const Customer* referrer = customerWithCode(trimmed(textAt(submitted, "refer_code")))) {
        customer.referrer = integerAt(referrer->record, "id");
        addCredit(customer, referral_.referred);
    }
    // addCredit() changed the customer's copy, so it is copied back before the move below;
    // otherwise the answer would lack the sign-up credit.
    record = customer.record;
    customers_.insert_or_assign(id, std::move(customer));
    save();
    return {record, std::string()};
}

ShopState::Outcome ShopState::updateCustomer(std::int64_t id, const Json& submitted) {
    if (!submitted.is_object()) return {std::nullopt, "اطلاعات مشتری ارسال نشده است."};
    std::lock_guard lock(mutex_);
    const auto found = customers_.find(id);
    if (found == customers_.end()) return {std::nullopt, "مشتری یافت نشد."};
    // Edits go to a copy, so each refusal below leaves the stored record untouched.
    Json record = found->second.record;
    copyEditable(submitted, record);
    // An edit form that leaves the name or address out must not blank the account's sign-in.
    for (const char* key : {"username", "email"}) {
        if (textAt(record, key).empty()) record[key] = found->second.record[key];
    }
    const std::string email = textAt(record, "email");
    if (!email.empty() && !looksLikeEmail(email)) return {std::nullopt, "ایمیل وارد شده معتبر نیست."};
    if (auto conflict = conflictFor(record, id); !conflict.empty()) return {std::nullopt, conflict};
    // The code follows the user name and changes with it. Referrals already recorded hold the
    // referrer's id, so a rename does not break them.
    record["refer_code"] = referralCode(textAt(record, "username"));
    found->second.record = record;
    // A blank or absent password means "keep the old one", so the hash is replaced only when there
    // is text to hash.
    if (const std::string password = textAt(submitted, "password"); !password.empty()) {
        found->second.password = PasswordHash::of(password);
    }
    save();
    return {record, std::string()};
}

std::optional<Json> ShopState::customer(std::int64_t id) const {
    std::lock_guard lock(mutex_);
    const auto found = customers_.find(id);
    if (found == customers_.end()) return std::nullopt;
    return found->second.record;
}

std::optional<Json> ShopState::signIn(const std::string& login, const std::string& password) const {
    // Records may have a blank e-mail address, which an empty login would match.
    if (login.empty() || password.empty()) return std::nullopt;
    std::lock_guard lock(mutex_);
    for (const auto& [id, customer] : customers_) {
        const bool named = textAt(customer.record, "username") == login ||
                           sameTextIgnoringASCIICase(textAt(customer.record, "email"), login);
        // A wrong password does not end the search, because the login can equal one customer's
        // user name and another's e-mail address. User names must match in case here, e-mail
        // addresses need not.
        if (named && customer.password.matches(password)) return customer.record;
    }
    return std::nullopt;
}

std::optional<Json> ShopState::customerByUsername(const std::string& username) const {
    std::lock_guard lock(mutex_);
    for (const auto& [id, customer] : customers_) {
        if (textAt(customer.record, "username") == username) return customer.record;
    }
    return std::nullopt;
}

std::optional<Json> ShopState::customerByLogin(const std::string& login) const {
    // As in signIn(), an empty login would match a customer who has no e-mail address.
    if (login.empty()) return std::nullopt;
    std::lock_guard lock(mutex_);
    for (const auto& [id, customer] : customers_) {
        if (textAt(customer.record, "username") == login ||
            sameTextIgnoringASCIICase(textAt(customer.record, "email"), login))
            return customer.record;
    }
    return std::nullopt;
}

void ShopState::keepCart(std::int64_t customerId, Json cart) {
    std::lock_guard lock(mutex_);
    carts_[customerId] = std::move(cart);
    save();
}

Json ShopState::cart(std::int64_t customerId) const {
    std::lock_guard lock(mutex_);
    const auto found = carts_.find(customerId);
    // The blank cart is made for the answer and not stored, so asking for a cart changes nothing.
    return found == carts_.end() ? emptyCart() : found->second;
}

std::string ShopState::payURL(std::int64_t orderId) {
    return std::string(product_records::kShopPrefix) + "pay/" + std::to_string(orderId);
}

Json ShopState::placeOrder(Json order) {
    std::lock_guard lock(mutex_);
    const std::int64_t id = nextOrderId_++;
    const std::string prefix = product_records::kShopPrefix;
    order["id"] = id;
    order["order_number"] = id;
    order["view_order_url"] = prefix + "my-account/view-order/" + std::to_string(id) + "/";
    // Only a JSON true counts: a missing key, a 1 or a "true" string leaves the pay address empty.
    order["pay_url"] = order["needs_payment"] == true ? payURL(id) : std::string();
    const std::int64_t customerId = integerAt(order, "customer_id");
    // An order whose customer is unknown is still numbered and stored; it just has no statistics
    // to update. For a known one the order counts from the moment it is placed, paid or not, and
    // markPaid() does not count it again.
    if (const auto found = customers_.find(customerId); found != customers_.end()) {
        Json& record = found->second.record;
        record["orders_count"] = integerAt(record, "orders_count") + 1;
        record["last_order_id"] = id;
        record["last_order_date"] = order["created_at"];
        record["total_spent"] = integerAt(record, "total_spent") + integerAt(order, "total");
    }
    carts_.erase(customerId);
    orders_[id] = order;
    // An order that arrives paid is settled before the single save(), so the file gets the order,
    // the emptied cart and the new credit together.
    if (order["payment_details"]["paid"] == true) settlePaid(order);
    save();
    return order;
}

std::optional<Json> ShopState::order(std::int64_t id) const {
    std::lock_guard lock(mutex_);
    const auto found = orders_.find(id);
    if (found == orders_.end()) return std::nullopt;
    return found->second;
}

Json ShopState::ordersOf(std::int64_t customerId) const {
    std::lock_guard lock(mutex_);
    Json list = Json::array();
    // Ids grow with each placed order, so walking the map backwards gives the newest first.
    for (auto it = orders_.rbegin(); it != orders_.rend(); ++it) {
        if (integerAt(it->second, "customer_id") == customerId) list.push_back(it->second);
    }
    return list;
}

std::optional<Json> ShopState::markPaid(std::int64_t id) {
    std::lock_guard lock(mutex_);
    const auto found = orders_.find(id);
    if (found == orders_.end()) return std::nullopt;
    Json& order = found->second;
    // Must be read before the flag is set below. A repeated confirmation then finds true, renews
    // the status and time, and skips settlePaid(), so no credit is given twice.
    const bool settled = order["payment_details"]["paid"] == true;
    order["status"] = "processing";
    order["needs_payment"] = false;
    order["payment_details"]["paid"] = true;
    order["updated_at"] = currentTimestamp();
    if (!settled) settlePaid(order);
    save();
    return order;
}

void ShopState::settlePaid(const Json& order) {
    const auto found = customers_.find(integerAt(order, "customer_id"));
    if (found == customers_.end()) return;
    Customer& customer = found->second;
    // The order's own credit goes to its customer whether or not someone referred them; the checks
    // that follow concern the referrer alone.
    addCredit(customer, integerAt(order, "credit_amount"));
    // A free order (downloads given away) is no purchase.
    if (customer.referrer == 0 || customer.referrerCredited || integerAt(order, "total") <= 0) return;
    if (const auto referrer = customers_.find(customer.referrer); referrer != customers_.end()) {
        addCredit(referrer->second, referral_.referrer);
    }
    // Set even when the referrer is not found, which closes the matter for this customer.
    customer.referrerCredited = true;
}

void ShopState::addCredit(Customer& customer, std::int64_t amount) {
    // Credit can only rise here. The default ReferralPoints are zero, so without configured points
    // a referral is recorded but adds nothing.
    if (amount <= 0) return;
    customer.record["credit"] = integerAt(customer.record, "credit") + amount;
}

// The pointer leads into customers_, so use it only while the lock is held. An empty code finds
// nobody, even if a record's own code is empty because hashing failed.
ShopState::Customer* ShopState::customerWithCode(const std::string& code) {
    if (code.empty()) return nullptr;
    for (auto& [id, customer] : customers_) {
        if (sameTextIgnoringASCIICase(textAt(customer.record, "refer_code"), code)) return &customer;
    }
    return nullptr;
}

bool ShopState::chargeWallet(std::int64_t customerId, std::int64_t amount) {
    std::lock_guard lock(mutex_);
    const auto found = customers_.find(customerId);
    // A negative amount is refused because subtracting it would add credit.
    if (found == customers_.end() || amount < 0) return false;
    Json& record = found->second.record;
    const std::int64_t credit = integerAt(record, "credit");
    // The comparison and the subtraction share one lock, so two payments cannot spend the same
    // credit. With a credit of 100, charging 100 succeeds and leaves 0, while 101 takes nothing.
    if (credit < amount) return false;
    record["credit"] = credit - amount;
    save();
    return true;
}

}  // namespace demo_shop
