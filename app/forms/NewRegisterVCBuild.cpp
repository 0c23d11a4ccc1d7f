// The form's build: one section between the header image and the save button, the field rows of the mode,
// then the screen's own rows, and the customer's known values.
#include "core/GlobalVariables.h"
#include "forms/CustomImageRow.h"
#include "forms/CustomMapRow.h"
#include "forms/NewRegisterVC.h"
#include "foundation/Localize.h"
#include "models/CustomerModel.h"
#include "ui/UIColorExt.h"
#include "ui/UIFontExt.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"

namespace app {

namespace {

using UIColorExt::my;
using UIFontExt::mediumFont;

// Read through the shared object at each call, so a rebuilt form follows the settings as they
// stand at that moment.
const ShopSettings& settings() {
    return GlobalVariables::shared().ShopSetting;
}

// The view is made when the section asks for it, not here. The closure is kept by a section of the
// screen's own form, so a strong pointer would make the screen hold itself alive. If the screen is
// gone, the image gets width 0.
kit::HeaderFooterView headerImage(std::weak_ptr<NewRegisterVC> weak) {
    return {.title = std::nullopt,
            .viewMaker = [weak](const std::shared_ptr<kit::Section>&) -> std::shared_ptr<kit::UIView> {
                auto screen = weak.lock();
                const kit::CGFloat width = screen ? screen->tableView()->frame().width() : 0;
                auto image = kit::make<kit::UIImageView>(kit::CGRect{0, 0, width, 200});
                image->setImage(kit::UIImage::named("user"));
                image->setContentMode(kit::UIViewContentMode::scaleAspectFill);
                image->setClipsToBounds(true);
                return image;
            },
            .height = 200};
}

// Weak for the same reason as the header. The button gets its target only while the screen exists,
// and the action name must be the one registered in postInit.
kit::HeaderFooterView saveButton(std::weak_ptr<NewRegisterVC> weak) {
    return {.title = std::nullopt,
            .viewMaker = [weak](const std::shared_ptr<kit::Section>&) -> std::shared_ptr<kit::UIView> {
                auto screen = weak.lock();
                const kit::CGFloat width = screen ? screen->tableView()->frame().width() : 0;
                auto button = kit::make<kit::UIButton>(kit::CGRect{0, 0, width, 40});
                button->setBackgroundColor(UIColorExt::color(my::navigtionbar));
                button->setTintColor(kit::UIColor::white());
                button->titleLabel()->setFont(mediumFont());
                button->setTitleColor(UIColorExt::color(my::blacklight), kit::UIControlState::normal);
                button->setTitle(kit::localized("ذخیره و ادامه"), kit::UIControlState::normal);
                if (screen)
                    button->addTarget(screen, "SaveOrEditWithSender:", kit::UIControlEvents::touchUpInside);
                return button;
            },
            .height = std::nullopt};
}

// A row whose cell already exists (the province's fill reloads the table) keeps showing its old text until
// the cell is refreshed.
void setIfPresent(kit::Form& form, const char* tag, const std::string& value) {
    // The shop's field list decides which rows exist, so a missing tag is normal and is skipped.
    // This lets the fill methods name their tags without asking first.
    auto row = form.rowBy(tag);
    if (!row) return;
    row->setBaseValue(value);
    if (row->hasCell()) row->updateCell();
}

}  // namespace

// Rebuilds the form from nothing, so it can be called again. The order matters: the old rows go
// first together with the pointer to the old province row, then the single section is added,
// because rows are appended to the form's last section. Known values come after the rows, since
// setIfPresent skips a tag that isn't there yet.
void NewRegisterVC::GetCreateOption() {
    form()->removeAll();
    provinceRow_.reset();
    std::weak_ptr<NewRegisterVC> weak = sharedAs<NewRegisterVC>();
    form()->append(kit::make<kit::Section>(headerImage(weak), saveButton(weak)));
    tableView()->setBackgroundColor(UIColorExt::color(my::white));

    // A copy of the mode's list, so the references taken in the loop don't depend on the settings
    // staying unchanged.
    std::optional<std::vector<CustomFieldModel>> fields;
    switch (pageType) {
        case RegisterPageTypeEnum::Checkout:
            fields = settings().custom_checkout_fields;
            break;
        case RegisterPageTypeEnum::Register:
            fields = settings().custom_register_fields;
            break;
        case RegisterPageTypeEnum::Lottery:
            fields = customfieds;
            break;
    }
    // Without a list the form stays at the header image and the save button: no delivery or map
    // rows and no customer values.
    if (!fields) return;

    // Any language other than "en", an unset one included, gives the right-to-left layout and
    // right alignment.
    const bool english = currentCustomer().default_language == "en";
    tableView()->setSemanticContentAttribute(english ? kit::UISemanticContentAttribute::unspecified
                                                     : kit::UISemanticContentAttribute::forceRightToLeft);
    defaultAlignment = english ? kit::NSTextAlignment::left : kit::NSTextAlignment::right;

    for (std::size_t position = 0; position < fields->size(); ++position) {
        const auto& field = (*fields)[position];
        // The position counts hidden fields too. A list of visible, hidden, visible passes 0 and
        // 2, so the number remains an index into the full list.
        if (field.visible) appendFieldRows(field, static_cast<int>(position));
    }

    if (pageType == RegisterPageTypeEnum::Checkout) {
        // With receive times on, the send times aren't asked for here: the receive reply selects a
        // first slot, and that selection calls ShopSendBackTime. With them off there is no slot to
        // wait for, so the send times are requested directly.
        if (settings().time_to_receive_order_enable) {
            appendDeliveryRows(true);
            ShopReceiveTime();
        } else {
            ShopSendBackTime();
        }
        if (settings().time_to_send_order_enable) appendDeliveryRows(false);
        appendMapRows();
        fillBilling();
        settleCities();
        return;
    }
    // Only an existing customer's data is filled in; a new one starts with the rows as built. The
    // referer row below is offered while none is recorded, and not at checkout, which has returned
    // by now.
    if (isEditOrNewUser) fillPersonal();
    settleCities();
    if (currentCustomer().referer.empty()) appendRefererRow();
}

void NewRegisterVC::fillBilling() {
    // The current customer must hold a billing address by the time the checkout form is built.
    const auto& billing = *currentCustomer().billing_address;
    auto& shown = *form();
    setIfPresent(shown, "billing_address_1", billing.address_1);
    setIfPresent(shown, "billing_address_2", billing.address_2);
    setIfPresent(shown, "billing_email", billing.email);
    setIfPresent(shown, "billing_first_name", billing.first_name);
    setIfPresent(shown, "billing_last_name", billing.last_name);
    setIfPresent(shown, "billing_city", billing.city);
    setIfPresent(shown, "billing_phone", billing.phone);
    const auto& states = settings().States;
    // The address stores the state's id while the picker shows its name, so the id is looked up
    // first. An unknown id leaves both the province and the city dropdown as they are, though the
    // plain city row has already been filled. The city is then compared by exact spelling with
    // that state's list.
    auto state =
        std::find_if(states.begin(), states.end(), [&](const auto& s) { return s.id == billing.state; });
    auto province = shown.rowBy<kit::PickerInlineRow>("billing_state");
    if (state != states.end() && province) {
        province->setValue(state->name);
        // The saved city stays chosen when the province lists it.
        auto list = shown.rowBy<kit::PickerInlineRow>("billing_city_dropdown");
        const auto& cities = state->cities;
        if (list && std::find(cities.begin(), cities.end(), billing.city) != cities.end()) {
            list->setValue(billing.city);
            list->reload();
        }
    }
    setIfPresent(shown, "billing_company", billing.company);
    setIfPresent(shown, "billing_postcode", billing.postcode);
}

void NewRegisterVC::fillPersonal() {
    const auto& customer = currentCustomer();
    auto& shown = *form();
    setIfPresent(shown, "first_name", customer.first_name);
    setIfPresent(shown, "username", customer.username);
    setIfPresent(shown, "last_name", customer.last_name);
    setIfPresent(shown, "email", customer.email);
}

}  // namespace app
