/*
 * Answers the calls about customers: registering, changing, reading, signing in, wallet credit and
 * password reset. The handlers keep nothing themselves; they take fields from the request, ask
 * state_ and shape its answer as JSON. Registering, changing and reading report failure as an HTTP
 * error, while the other calls send an ordinary reply with a success flag.
 */
#include "DemoShop.h"

namespace demo_shop {

namespace {

ShopReply customerReply(const Json& record) {
    return ShopReply::ok({{"customer", record}});
}

}  // namespace

ShopReply DemoShop::registerCustomer(const ShopRequest& request) {
    // A body without a "customer" member is passed on as null, and the state decides whether to
    // refuse it. Its refusal text goes to the client as it is.
    const auto outcome = state_.registerCustomer(memberOrNull(request.body, "customer"));
    if (!outcome.customer) return ShopReply::error(400, "registration-error", outcome.refusal);
    return customerReply(*outcome.customer);
}

ShopReply DemoShop::updateCustomer(const ShopRequest& request) {
    const auto id = request.groupNumber(0);
    // Looked up first, so an unknown customer gives 404 and only a refused change gives 400.
    if (!id || !state_.customer(*id)) return ShopReply::error(404, "not_found", "مشتری یافت نشد.");
    const auto outcome = state_.updateCustomer(*id, memberOrNull(request.body, "customer"));
    if (!outcome.customer) return ShopReply::error(400, "update-error", outcome.refusal);
    return customerReply(*outcome.customer);
}

ShopReply DemoShop::fetchCustomer(const ShopRequest& request) {
    const auto id = request.groupNumber(0);
    // A number that cannot be read and an unknown customer both end in the same 404.
    const auto record = id ? state_.customer(*id) : std::nullopt;
    if (!record) return ShopReply::error(404, "not_found", "مشتری یافت نشد.");
    return customerReply(*record);
}

// A refused sign-in is an ordinary reply with the id 0, which the app turns into its own message.
ShopReply DemoShop::login(const ShopRequest& request) {
    // Only the user name is trimmed; spaces in the password count.
    const auto record = state_.signIn(trimmed(request.field("username")), request.field("password"));
    if (!record) return ShopReply::ok({{"success", false}, {"data", {{"ID", 0}}}});
    const std::int64_t id = integerAt(*record, "id");
    // The outer trim removes the joining space when one name is missing. With both missing the
    // result is empty, and the user name is shown instead.
    const std::string name = trimmed(textAt(*record, "first_name") + " " + textAt(*record, "last_name"));
    return ShopReply::ok({{"success", true},
                          {"data",
                           {{"ID", id},
                            {"data",
                             {{"ID", id},
                              {"user_login", textAt(*record, "username")},
                              {"user_email", textAt(*record, "email")},
                              {"display_name", name.empty() ? textAt(*record, "username") : name},
                              {"credit", memberOrNull(*record, "credit")}}}}}});
}

ShopReply DemoShop::walletCredit(const ShopRequest& request) {
    const auto record = state_.customerByUsername(request.groups.at(0));
    // An unknown user gets a credit of 0 beside the false flag, so the data member is present
    // either way.
    if (!record) return ShopReply::ok({{"success", false}, {"data", 0}});
    return ShopReply::ok({{"success", true}, {"data", memberOrNull(*record, "credit")}});
}

// No mail leaves the sample shop: a known user name or address is acknowledged, anything else refused.
ShopReply DemoShop::resetPassword(const ShopRequest& request) {
    const bool known = state_.customerByLogin(trimmed(request.field("user_login"))).has_value();
    return ShopReply::ok({{"success", known}});
}

}  // namespace demo_shop
