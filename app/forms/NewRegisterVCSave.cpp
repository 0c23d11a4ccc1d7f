// Saving the form: validation, the rows copied into the current customer by mode, the request, and what
// each outcome shows.
#include "core/FeedbackModel.h"
#include "core/GlobalVariables.h"
#include "forms/NewRegisterVC.h"
#include "foundation/Localize.h"
#include "models/CustomerModel.h"
#include "ui/Alerts.h"
#include "ui/GlobalFunctions.h"
#include "ui/UIViewOverlays.h"
#include "uikit/UINavigationController.h"

namespace app {

namespace {

const ShopSettings& settings() {
    return GlobalVariables::shared().ShopSetting;
}

// One leading zero goes when the shop signs in by the mobile number.
std::string loginName(const std::string& text) {
    const auto& fields = settings().custom_login_fields;
    // Without a list of login fields, or without a leading zero, the text is returned unchanged.
    if (!fields || text.empty() || text.front() != '0') return text;
    for (const auto& field : *fields) {
        // Takes off one character and no more: "0912" becomes "912", and "00912" becomes "0912".
        if (field.name == "username_login") return text.substr(1);
    }
    return text;
}

// The chosen day's name, with " - " and the slot's name when a slot is chosen; none for a position that
// is not in the lists.
std::optional<std::string> deliveryText(const std::optional<ShopSendReceiveTimeModel>& model,
                                        const std::optional<int>& day, const std::optional<int>& time) {
    // Covers missing lists, no chosen day and a position out of range, so the indexing below can
    // rely on the day.
    if (!model || !model->options || !day || *day < 0 || *day >= static_cast<int>(model->options->size()))
        return std::nullopt;
    const auto& option = (*model->options)[static_cast<std::size_t>(*day)];
    std::string text = option.name;
    const auto slots = option.times.value_or(std::vector<ShopSendReceiveTimeTimesModel>{});
    // A bad or missing slot does not discard the day. For a day "Monday" with the single slot
    // "9-12", time 0 gives "Monday - 9-12" and time 3 gives "Monday".
    if (time && *time >= 0 && *time < static_cast<int>(slots.size()))
        text += " - " + slots[static_cast<std::size_t>(*time)].name;
    return text;
}

// Missing text keeps the old value. Together with rowText, which returns nothing for an empty row,
// this means that clearing a row does not erase what the customer already had.
void copyInto(std::string& target, const std::optional<std::string>& text) {
    if (text) target = *text;
}

}  // namespace

// Reads a row by tag without knowing its type. A missing row, a value that is not a string and an
// empty string all give nullopt, so callers cannot tell these cases apart.
std::optional<std::string> NewRegisterVC::rowText(const std::string& tag) const {
    auto row = form()->rowBy(tag);
    if (!row) return std::nullopt;
    // Kept in a local because the pointer from any_cast below points into it.
    const auto value = row->baseValue();
    const auto* text = std::any_cast<std::string>(&value);
    if (!text || text->empty()) return std::nullopt;
    return *text;
}

// The entry point of saving. Validation comes first, so a rejected form leaves the customer
// untouched; then the page type picks the request.
void NewRegisterVC::SaveOrEdit(const std::shared_ptr<kit::UIButton>& sender) {
    if (!form()->validate().empty()) {
        GlobalFunctions::showError(kit::localized("لطفا فیلد های قرمز شده را تکمیل نمایید"),
                                   navigationController());
        return;
    }
    // This covers the button before the branch, so each path below has to uncover it on success,
    // on failure and on an early return.
    if (sender) UIViewExt::showActivityIndicatory(sender, false, false, kit::UIColor::white(), false, false);
    // Done before the switch, so the chosen place reaches the customer in all three modes.
    if (Address) currentCustomer().location = *Address;
    switch (pageType) {
        case RegisterPageTypeEnum::Register:
            return saveRegister(sender);
        case RegisterPageTypeEnum::Checkout:
            return saveCheckout(sender);
        case RegisterPageTypeEnum::Lottery:
            return saveLottery(sender);
    }
}

// Copies the profile rows first, because both the edit and the registration work on the current
// customer. Rows that are absent or empty leave their old values.
void NewRegisterVC::saveRegister(const std::shared_ptr<kit::UIButton>& sender) {
    auto& customer = currentCustomer();
    copyInto(customer.first_name, rowText("first_name"));
    if (auto name = rowText("username")) customer.username = loginName(*name);
    copyInto(customer.last_name, rowText("last_name"));
    copyInto(customer.email, rowText("email"));
    copyInto(customer.referer, rowText("row_referer"));
    if (isEditOrNewUser) return saveProfileEdit(sender);
    registerNewCustomer(sender);
}

void NewRegisterVC::saveProfileEdit(const std::shared_ptr<kit::UIButton>& sender) {
    // A shared pointer, unlike in the row closures: the screen has to live until the reply
    // arrives, even if it has left the navigation stack.
    auto screen = sharedAs<NewRegisterVC>();
    auto covered = [screen, sender] {
        UIViewExt::deleteActivityIndicatory(screen->view());
        if (sender) UIViewExt::deleteActivityIndicatory(sender);
    };
    currentCustomer().update(
        [screen, covered](const kit::JSON&) {
            // The banner goes under the bar of the stack the form was on, also after the pop.
            auto navigation = screen->navigationController();
            if (screen->successCB) {
                // The pop comes before the callback, so whatever successCB does starts with the
                // form already taken off the stack.
                if (navigation) navigation->popViewController(true);
                screen->successCB();
            }
            GlobalFunctions::showSuccess(kit::localized("با موفقیت انجام شد."), navigation);
            covered();
        },
        [screen, covered](const std::string& text) {
            if (screen->errorCB) {
                screen->errorCB(text);
            } else {
                GlobalFunctions::showError(text, screen->navigationController());
            }
            covered();
        });
    // Stands outside the callbacks, so it runs whatever the reply turns out to be.
    currentCustomer().save();
}

// Checks the two password rows, then registers the current customer. The other rows have already
// been copied by saveRegister.
void NewRegisterVC::registerNewCustomer(const std::shared_ptr<kit::UIButton>& sender) {
    auto screen = sharedAs<NewRegisterVC>();
    auto password = form()->rowBy("password");
    auto repeat = form()->rowBy("repassword");
    // With neither row in the form the password is left alone. With just one of them the
    // comparison counts as failed, the same as two different entries.
    if (password || repeat) {
        auto first = rowText("password").value_or("");
        if (!password || !repeat || first != rowText("repassword").value_or("")) {
            Alerts::showAlert("خطا", kit::localized("رمز عبور و تکرار آن یکسان نیست"), screen);
            // No request has started yet, so the button's cover is the one thing to take away.
            if (sender) UIViewExt::deleteActivityIndicatory(sender);
            return;
        }
        currentCustomer().password = first;
    }
    auto covered = [screen, sender] {
        UIViewExt::deleteActivityIndicatory(screen->view());
        if (sender) UIViewExt::deleteActivityIndicatory(sender);
    };
    currentCustomer().register_(
        [screen, covered] {
            UIViewExt::deleteActivityIndicatory(screen->view());
            if (screen->successCB) {
                if (auto navigation = screen->navigationController()) navigation->popViewController(true);
                screen->successCB();
            } else {
                GlobalFunctions::showSuccess(kit::localized("ثبت نام با موفقیت انجام شد."),
                                             screen->navigationController());
            }
            covered();
        },
        [screen, covered](const std::string& text) {
            if (screen->errorCB) {
                screen->errorCB(text);
            } else {
                Alerts::showAlert("خطا", text, screen);
            }
            covered();
        });
    currentCustomer().save();
}

// Copies the rows into the billing address, which must exist, since it is dereferenced without a
// check. The tags are fixed names, so a server field under another name is not picked up here.
void NewRegisterVC::copyCheckoutRows() {
    auto& customer = currentCustomer();
    auto& billing = *customer.billing_address;
    copyInto(billing.address_1, rowText("billing_address_1"));
    copyInto(billing.address_2, rowText("billing_address_2"));
    copyInto(billing.email, rowText("billing_email"));
    copyInto(billing.first_name, rowText("billing_first_name"));
    copyInto(billing.last_name, rowText("billing_last_name"));
    auto flag = form()->rowBy<kit::SwitchRow>("city_showTextBox");
    // True when the switch holds false. A missing switch or one without a value does not equal
    // false, so the typed city is read then.
    const bool fromList = flag && flag->value() == false;
    copyInto(billing.city, rowText(fromList ? "billing_city_dropdown" : "billing_city"));
    // Unlike the other rows, an absent or empty country does not keep the old one but is replaced
    // by the default.
    billing.country = rowText("billing_country").value_or(kit::localized("ایران"));
    copyInto(billing.phone, rowText("billing_phone"));
    copyInto(customer.referer, rowText("row_referer"));
    // The row holds the province's name while the address stores its id, so the name is looked up
    // in the shop's list. Without a match the stored id stays.
    if (auto name = rowText("billing_state")) {
        for (const auto& state : settings().States) {
            if (state.name == *name) {
                billing.state = state.id;
                break;
            }
        }
    }
    copyInto(billing.company, rowText("billing_company"));
    copyInto(billing.postcode, rowText("billing_postcode"));
}

// Receiving and sending are independent: if one has no valid day, its old text stays and the other
// is still updated.
void NewRegisterVC::copyDeliveryTimes() {
    auto& customer = currentCustomer();
    copyInto(customer.time_to_receive_order,
             deliveryText(shop_receive_times, checkout_receiveDay, checkout_receiveTime));
    copyInto(customer.time_to_send_order, deliveryText(shop_send_times, checkout_sendDay, checkout_sendTime));
}

// Both copies must precede update(), which works on the current customer. The table gets a cover
// of its own, in addition to the button's.
void NewRegisterVC::saveCheckout(const std::shared_ptr<kit::UIButton>& sender) {
    copyCheckoutRows();
    copyDeliveryTimes();
    UIViewExt::showActivityIndicatory(tableView());
    auto screen = sharedAs<NewRegisterVC>();
    auto offView = [screen] {
        UIViewExt::deleteActivityIndicatory(screen->view());
        // The table can be the screen's own view, and its cover has then been removed by the line
        // before.
        if (screen->tableView() != screen->view()) UIViewExt::deleteActivityIndicatory(screen->tableView());
    };
    auto offButton = [sender] {
        if (sender) UIViewExt::deleteActivityIndicatory(sender);
    };
    currentCustomer().update(
        [screen, offView, offButton](const kit::JSON&) {
            offView();
            if (screen->successCB) {
                // The form is not popped here, unlike in the other modes, so leaving the screen is
                // up to the callback.
                screen->successCB();
            } else {
                GlobalFunctions::showSuccessWhistle(kit::localized("ثبت نام با موفقیت انجام شد."), 8);
            }
            GlobalFunctions::showSuccess(kit::localized("اطلاعات با موفقیت ذخیره شد."),
                                         screen->navigationController());
            offView();
            offButton();
        },
        [screen, offView, offButton](const std::string& text) {
            if (screen->errorCB) {
                screen->errorCB(text);
            } else {
                Alerts::showAlert(kit::localized("خطا"), text, screen);
            }
            offButton();
            offView();
        });
    currentCustomer().save();
}

// Builds the request from the field list and not from the rows, so it relies on the change
// handlers having written each entry through writeBack. Password rows have no such handler, so
// what is typed there does not enter the body.
void NewRegisterVC::saveLottery(const std::shared_ptr<kit::UIButton>& sender) {
    const auto id = currentCustomer().id;
    // The customer's id is sent under both names.
    kit::JSON body = kit::JSON::object({{"user_id", id}, {"code", id}});
    for (const auto& field : customfieds.value_or(std::vector<CustomFieldModel>{}))
        body.set(field.name, field.value);
    auto screen = sharedAs<NewRegisterVC>();
    auto covered = [screen, sender] {
        UIViewExt::deleteActivityIndicatory(screen->view());
        if (sender) UIViewExt::deleteActivityIndicatory(sender);
    };
    FeedbackModel::shared().postRequest(
        fullURL(GlobalVariables::Addresses::Lotteries) + "/register_code", body, kit::ParameterEncoding::form,
        [screen, covered](const kit::JSON&) {
            // Pops with or without a callback, whereas registration pops when successCB is set.
            if (auto navigation = screen->navigationController()) navigation->popViewController(true);
            if (screen->successCB) screen->successCB();
            covered();
        },
        [screen, covered](const std::string& text) {
            // The covers go first and the error is then shown here directly; errorCB is not
            // consulted in this mode.
            covered();
            GlobalFunctions::showError(text, screen->navigationController());
        });
    currentCustomer().save();
}

}  // namespace app
