// The customer's account calls: registration, profile update, sign-in and the wallet credit.
#include "core/FeedbackModel.h"
#include "core/GlobalVariables.h"
#include "core/OAuth1a.h"
#include "core/ShellHooks.h"
#include "foundation/DeviceInfo.h"
#include "foundation/Localize.h"
#include "models/CustomerModel.h"

namespace app {

namespace {

using Addresses = GlobalVariables::Addresses;

constexpr std::string_view kWrongLogin = "نام کاربری یا رمزعبور صحیح نمی باشد.";

// Reads the customer at the moment of the call, so edits must be in currentCustomer() before
// register_ or update starts. The password goes along, as toDictionary includes it.
kit::JSON customerBody() {
    return kit::JSON::object({{"customer", kit::JSON::fromPropertyList(currentCustomer().toDictionary())}});
}

}  // namespace

// failure is copied into the reply handler, not moved, because it is also handed to postRequest
// itself.
void CustomerModel::register_(std::function<void()> success,
                              std::function<void(const std::string&)> failure) {
    FeedbackModel::shared().postRequest(
        fullURL(Addresses::CustomerURL), customerBody(), kit::ParameterEncoding::json,
        [success = std::move(success), failure](const kit::JSON& reply) {
            // Filling a reply without a customer would sign the customer out and report success.
            kit::JSON customer = reply["customer"];
            if (!customer.isObject()) return failure(FeedbackModel::refusalText(reply));
            // A reply without "wishList" makes fill save as well, so the record is already stored
            // when success runs.
            currentCustomer().fill(customer);
            success();
        },
        failure);
}

void CustomerModel::update(std::function<void(const kit::JSON&)> success,
                           std::function<void(const std::string&)> failure) {
    // For id 42 the address ends in "/42/update".
    std::string url =
        fullURL(Addresses::CustomerURL) + "/" + std::to_string(currentCustomer().id) + "/update";
    FeedbackModel::shared().postRequest(url, customerBody(), kit::ParameterEncoding::json, std::move(success),
                                        std::move(failure));
}

// Two requests run in a row: the sign-in gives the customer id and the credit, then the customer
// is fetched by that id. The username and password passed in are only sent; the record takes both
// fields from the customer reply.
void CustomerModel::login(const std::string& username, const std::string& password,
                          std::function<void()> success, std::function<void(const std::string&)> failure) {
    kit::JSON form = kit::JSON::object({
        {"username", username},
        {"password", password},
        {"device_id", GlobalVariables::shared().ShopSetting.DeviceId},
        {"DeviceType", "Ios"},
        {"DeviceInfo", kit::DeviceInfo::model() + " " + kit::DeviceInfo::systemVersion()},
    });
    // Built before the sign-in request and called with the credit once that reply arrives; the
    // handler it returns carries the credit to the second reply.
    auto fetched = [success = std::move(success), failure](double credit) {
        return [success, failure, credit](const kit::JSON& reply) {
            kit::JSON customer = reply["customer"];
            if (!customer.isObject()) return failure(FeedbackModel::refusalText(reply));
            currentCustomer().fill(customer);
            // After the fill's save: the stored record keeps the customer reply's credit until the next save.
            currentCustomer().credit = credit;
            success();
        };
    };
    FeedbackModel::shared().postRequest(
        fullURL(Addresses::LoginUrl), form, kit::ParameterEncoding::form,
        [fetched = std::move(fetched), failure](const kit::JSON& reply) {
            // An absent ID reads as 0, the guest's id, so it counts as a refused sign-in and no
            // customer is fetched.
            std::int64_t customerId = reply["data"]["ID"].intValue();
            if (customerId == 0) return failure(kit::localized(kWrongLogin));
            double credit = reply["data"]["data"]["credit"].doubleValue();
            FeedbackModel::shared().getRequest(
                fullURL(Addresses::CustomerURL) + "/" + std::to_string(customerId), {}, fetched(credit),
                failure);
        },
        failure);
}

void CustomerModel::getWalletCredit() {
    // The user name is one path segment: "/" or "?" in it must not change the address.
    std::string url = fullURL(Addresses::GetUserWalletCredit) + "/" +
                      StringExt::percentEncodedRFC3986(currentCustomer().username);
    FeedbackModel::shared().postRequest(
        url, std::nullopt, kit::ParameterEncoding::form,
        [](const kit::JSON& reply) {
            // An empty reply, or one without a true "success", leaves the credit as it was and
            // does not reload the menu.
            if (reply.count() == 0 || !reply["success"].boolValue()) return;
            currentCustomer().credit = reply["data"].doubleValue();
            // The hook may be unset, so it is tested before the call; the new credit is in place
            // by then for the menu to show.
            if (const auto& reload = ShellHooks::shared().reloadSideMenu) reload();
        },
        nullptr);
}

}  // namespace app
