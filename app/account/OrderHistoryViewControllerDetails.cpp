// The order footer's address line and the download sheet of an order line.
#include <string>
#include <vector>

#include "account/OrderHistoryViewController.h"
#include "core/CustomFieldModel.h"
#include "core/GlobalVariables.h"
#include "foundation/Localize.h"
#include "models/downloadsModel.h"
#include "net/JSON.h"
#include "product/DownloadsDialog.h"
#include "uikit/UIAlertController.h"

namespace app {

namespace {

constexpr const char* kPrefix = "آدرس :  ";

// The checkout fields a shop without its own list gets; a translation must keep this shape.
constexpr const char* kBuiltInFields = R"({"custom_checkout_fields2":{"billing":[
{"name":"billing_first_name","label":"نام","placeholder":"","required":true,"visible":true},
{"name":"billing_last_name","label":"نام خانوادگی","placeholder":"","required":true,"visible":true},
{"name":"billing_email","label":"آدرس ایمیل","placeholder":"","required":true,"visible":true},
{"name":"billing_phone","label":"تلفن","placeholder":"","required":true,"visible":true},
{"name":"billing_address_1","label":"آدرس","placeholder":"آدرس کامل","required":true,"visible":true},
{"name":"billing_city","label":"شهر","placeholder":"نام شهر","required":false,"visible":true},
{"name":"billing_state","required":true,"visible":true},
{"name":"billing_postcode","label":"کد پستی","placeholder":"کد پستی","required":true,"visible":true}
]}})";

// The billing member a checkout field names; none for a name outside the table.
const std::string* memberNamed(const BillingAddressModel& billing, const std::string& name) {
    const struct {
        const char* name;
        const std::string BillingAddressModel::*member;
    } table[] = {
        {"billing_first_name", &BillingAddressModel::first_name},
        {"billing_last_name", &BillingAddressModel::last_name},
        {"billing_company", &BillingAddressModel::company},
        {"billing_address_1", &BillingAddressModel::address_1},
        {"billing_address_2", &BillingAddressModel::address_2},
        {"billing_city", &BillingAddressModel::city},
        {"billing_state", &BillingAddressModel::state},
        {"billing_postcode", &BillingAddressModel::postcode},
        {"billing_email", &BillingAddressModel::email},
        {"billing_phone", &BillingAddressModel::phone},
    };
    for (const auto& entry : table) {
        if (name == entry.name) return &(billing.*entry.member);
    }
    return nullptr;
}

const std::vector<CustomFieldModel>& checkoutFields() {
    auto& stored = GlobalVariables::shared().ShopSetting.custom_checkout_fields;
    if (!stored) {
        const auto json = kit::JSON::parse(kit::localized(kBuiltInFields));
        stored = CustomFieldModel::arrayFrom(json["custom_checkout_fields2"]["billing"]);
    }
    return *stored;
}

}  // namespace

std::string OrderHistoryViewController::address(const BillingAddressModel& billing) {
    std::string result;
    for (const auto& field : checkoutFields()) {
        if (!field.visible) continue;
        const std::string* value = memberNamed(billing, field.name);
        if (!value) continue;
        result += " " + field.label + " : " + (value->empty() ? std::string(" - ") : *value) + " ";
    }
    return kPrefix + result;
}

void OrderHistoryViewController::CreateDownloadsLink(const kit::IndexPath& indexPath) {
    const auto* line = lineAt(indexPath);
    if (!line) return;
    present(DownloadsDialog::make(line->name, DownloadsDialog::filesOf(line->download_files),
                                  kit::UIAlertControllerStyle::actionSheet),
            true);
}

}  // namespace app
