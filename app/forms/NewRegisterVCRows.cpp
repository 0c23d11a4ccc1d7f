// The rows of the server's fields: titles, placeholders, rules, looks, the write-back into the lottery's
// field list, and the province row that refills the city rows.
#include <type_traits>

#include "core/GlobalVariables.h"
#include "core/StringExt.h"
#include "forms/NewRegisterVC.h"
#include "foundation/Localize.h"
#include "models/CustomerModel.h"
#include "ui/UIColorExt.h"
#include "ui/UIFontExt.h"
#include "uikit/UILabel.h"
#include "uikit/UITextView.h"

namespace app {

namespace {

using UIColorExt::my;
using UIFontExt::mediumFont;

// The switch under this tag has three states: no value hides both city rows, true shows the free
// text row, false shows the list. copyCheckoutRows spells the same tag out when it decides which
// city row to read.
constexpr const char* kCityFlag = "city_showTextBox";
// appendCityRows tags its list with the field's name plus "_dropdown", so refillCities finds it
// when the field is named "billing_city".
constexpr const char* kCityList = "billing_city_dropdown";

const ShopSettings& settings() {
    return GlobalVariables::shared().ShopSetting;
}

// The blank is added in both cases: the label "City" becomes "City *" when required and "City "
// with a trailing blank when not.
std::string fieldTitle(const CustomFieldModel& field) {
    return kit::localized(field.label) + " " + (field.require ? "*" : "");
}

kit::UIColor titleColour(bool valid) {
    return UIColorExt::color(valid ? my::blacklight : my::danger, "88");
}

// Turns a row's value into the text kept in the field list. An int of 42 becomes "42" and a
// missing one "0", while missing text becomes an empty string.
template <class Value>
std::string writtenText(const std::optional<Value>& value) {
    // The branch has to be chosen at compile time, because value_or("") does not compile for an
    // optional int.
    if constexpr (std::is_same_v<Value, int>) {
        return value ? std::to_string(*value) : "0";
    } else {
        return value.value_or("");
    }
}

// Shown only while the flag row is a switch holding `shows`.
kit::Condition cityCondition(bool shows) {
    // The function answers whether to hide, hence the negation, and the listed tag names the row
    // it depends on. With the switch at true, cityCondition(true) gives false and the text row
    // shows, while cityCondition(false) gives true and the list hides. A switch without a value
    // equals neither, so both rows hide.
    return kit::Condition({kCityFlag}, [shows](const kit::Form& form) {
        auto flag = form.rowBy<kit::SwitchRow>(kCityFlag);
        return !(flag && flag->value() == shows);
    });
}

// Shared by the one-line rows and the free text city row. The row type decides at compile time
// whether the e-mail rule applies, and the rule's value type has to match the row's own.
template <class R>
void addFieldRules(R& row, const CustomFieldModel& field) {
    using Value = typename R::Value;
    constexpr bool email = std::is_same_v<R, kit::EmailRow>;
    constexpr bool text = std::is_same_v<R, kit::TextRow>;
    if (field.require) {
        row.add(kit::RuleRequired<Value>());
        // A required row waits for the form's validate() in SaveOrEdit, so an empty form does not
        // open with its required titles marked as faulty.
        row.setValidationOptions(kit::ValidationOptions::onDemand);
    } else if (email || text) {
        row.setValidationOptions(kit::ValidationOptions::onChangeAfterBlurred);
    }
    // Added to optional e-mail rows as well, since it stands outside the check for required.
    if constexpr (email) row.add(kit::RuleEmail());
}

// For rows that show their value in a detail label instead of a text field. Callers pass true when
// the title should keep its normal colour whatever the rules say.
template <class CellPtr>
void pickerLook(const CellPtr& cell, bool valid) {
    cell->titleLabel()->setFont(mediumFont());
    cell->titleLabel()->setTextColor(titleColour(valid));
    cell->detailTextLabel()->setFont(mediumFont());
}

}  // namespace

// Chooses the row by the field's type. The position is the field's index in customfieds and
// travels into the change handlers, where writeBack uses it, so a caller must pass the index in
// that list and not a count of rows.
void NewRegisterVC::appendFieldRows(const CustomFieldModel& field, int position) {
    switch (field.field_type_enum) {
        case CustomFieldsEnum::email:
            return appendLineRow<kit::EmailRow>(field, position);
        case CustomFieldsEnum::password:
            // A hidden password also leaves out its repeat row, and registerNewCustomer skips its
            // comparison when it finds neither of them.
            if (!showPassword) return;
            appendLineRow<kit::PasswordRow>(field, position);
            if (showRepeatPassword) appendRepeatPasswordRow();
            return;
        case CustomFieldsEnum::mobile:
            return appendLineRow<kit::PhoneRow>(field, position);
        case CustomFieldsEnum::states:
            return appendProvinceRow(field, position);
        case CustomFieldsEnum::zipcode:
            return appendLineRow<kit::ZipCodeRow>(field, position);
        case CustomFieldsEnum::address:
        case CustomFieldsEnum::address_2:
            return appendTextArea(field, position);
        case CustomFieldsEnum::number:
            return appendLineRow<kit::IntRow>(field, position);
        case CustomFieldsEnum::option:
            return appendOptionRow(field, position);
        case CustomFieldsEnum::city:
            return appendCityRows(field, position);
        case CustomFieldsEnum::text:
            break;
    }
    // Plain text fields land here, and so would a type that has no case above.
    appendLineRow<kit::TextRow>(field, position);
}

// Builds a one-line row tagged with the field's name, the key by which rowText finds it on saving.
// Looks are set in cellUpdate and content in cellSetup, so a refresh repaints the row without
// adding its rules again.
template <class R>
void NewRegisterVC::appendLineRow(const CustomFieldModel& field, int position) {
    std::weak_ptr<NewRegisterVC> weak = sharedAs<NewRegisterVC>();
    auto row = kit::make<R>(field.name);
    // The field is captured by copy because the closure is kept by the row and may run after the
    // caller's reference has ended.
    row->cellSetup([field](const auto& cell, const auto& row) {
        row->setTitle(fieldTitle(field));
        // An empty placeholder falls back to the field's title here, whereas appendTextArea falls
        // back to the label.
        std::string placeholder = kit::localized(field.placeholder.empty() ? field.title : field.placeholder);
        // The choice is made at compile time, so the row's own setPlaceholder is not instantiated
        // for a zip code row.
        if constexpr (std::is_same_v<R, kit::ZipCodeRow>) {
            cell->textField()->setPlaceholder(placeholder);
        } else {
            row->setPlaceholder(placeholder);
        }
        addFieldRules(*row, field);
    });
    // Runs again on refresh, so the title's colour follows the latest result of the rules.
    row->cellUpdate([weak](const auto& cell, const auto& row) {
        cell->titleLabel()->setFont(mediumFont());
        cell->titleLabel()->setTextColor(titleColour(row->isValid()));
        cell->textField()->setFont(mediumFont());
        if (auto screen = weak.lock()) cell->textField()->setTextAlignment(screen->defaultAlignment);
    });
    if constexpr (std::is_same_v<R, kit::EmailRow>) {
        row->onRowValidationChanged([](const auto& cell, const auto&) {
            cell->titleLabel()->setTextColor(UIColorExt::color(my::danger));
        });
    }
    // A password stays in its row: the lottery's field list is sent and kept as plain text.
    if constexpr (!std::is_same_v<R, kit::PasswordRow>) {
        // The handler remembers an index and not a name, so customfieds must keep its order for as
        // long as these rows are in use.
        row->onChange([weak, position](const auto& row) {
            if (auto screen = weak.lock()) screen->writeBack(position, writtenText(row->value()));
        });
    }
    form()->lastSection()->append(row);
}

// Adds the second password row under a fixed tag. It has no rule that compares the two entries;
// registerNewCustomer does that on saving. Like the first password row, it has no change handler
// and writes nothing back.
void NewRegisterVC::appendRepeatPasswordRow() {
    std::weak_ptr<NewRegisterVC> weak = sharedAs<NewRegisterVC>();
    auto row = kit::make<kit::PasswordRow>("repassword");
    row->cellSetup([](const auto& cell, const auto& row) {
        row->setTitle(kit::localized("تکرار"));
        cell->textField()->setPlaceholder(kit::localized("تکرار"));
        row->add(kit::RuleRequired<std::string>());
        row->setValidationOptions(kit::ValidationOptions::onDemand);
    });
    row->cellUpdate([weak](const auto& cell, const auto&) {
        cell->titleLabel()->setFont(mediumFont());
        cell->titleLabel()->setTextColor(titleColour(true));
        cell->textField()->setFont(mediumFont());
        if (auto screen = weak.lock()) cell->textField()->setTextAlignment(screen->defaultAlignment);
    });
    form()->lastSection()->append(row);
}

// Serves both address types. It follows the same pattern as appendLineRow, but the text view and
// labels are reached through the cell's subviews.
void NewRegisterVC::appendTextArea(const CustomFieldModel& field, int position) {
    std::weak_ptr<NewRegisterVC> weak = sharedAs<NewRegisterVC>();
    auto row = kit::make<kit::TextAreaRow>(field.name);
    row->cellSetup([field](const auto&, const auto& row) {
        row->setTitle(fieldTitle(field));
        row->setPlaceholder(kit::localized(field.placeholder.empty() ? field.label : field.placeholder));
        if (field.require) {
            row->add(kit::RuleRequired<std::string>());
            row->setValidationOptions(kit::ValidationOptions::onDemand);
        }
    });
    row->cellUpdate([weak](const auto& cell, const auto&) {
        auto screen = weak.lock();
        // The cell can be refreshed when the screen is already gone, and the text is then aligned
        // to the right.
        const auto alignment = screen ? screen->defaultAlignment : kit::NSTextAlignment::right;
        // Looks at the direct children of the content view, so a label or text view nested deeper
        // keeps its own look.
        for (const auto& view : cell->contentView()->subviews()) {
            if (auto label = std::dynamic_pointer_cast<kit::UILabel>(view)) {
                label->setFont(mediumFont());
                label->setTextAlignment(alignment);
                label->setTextColor(UIColorExt::color(my::blacklight, "88"));
            } else if (auto text = std::dynamic_pointer_cast<kit::UITextView>(view)) {
                text->setFont(mediumFont());
                text->setTextAlignment(alignment);
                text->setTextColor(UIColorExt::color(my::blacklight, "FF"));
            }
        }
    });
    row->onChange([weak, position](const auto& row) {
        if (auto screen = weak.lock()) screen->writeBack(position, writtenText(row->value()));
    });
    form()->lastSection()->append(row);
}

// The row has no tag, so it cannot be read by name on saving. Its choice leaves the form through
// the change handler and the field list alone.
void NewRegisterVC::appendOptionRow(const CustomFieldModel& field, int position) {
    std::weak_ptr<NewRegisterVC> weak = sharedAs<NewRegisterVC>();
    auto row = kit::make<kit::PickerInlineRow>(std::nullopt, [field](kit::PickerInlineRow& row) {
        std::vector<std::string> choices;
        for (const auto& option : field.options.value_or(std::vector<KeyValueModel>{}))
            choices.push_back(option.value);
        row.setOptions(std::move(choices));
        row.setValue(field.value);
        row.setTitle(fieldTitle(field));
    });
    row->cellSetup([field](const auto&, const auto& row) {
        row->setTitle(fieldTitle(field));
        if (field.require) {
            row->add(kit::RuleRequired<std::string>());
            row->setValidationOptions(kit::ValidationOptions::onDemand);
        }
    });
    row->cellUpdate([](const auto& cell, const auto& row) { pickerLook(cell, row->isValid()); });
    row->onChange([weak, position, field](const auto& row) {
        auto screen = weak.lock();
        if (!screen || !row->value()) return;
        // The user picks by the shown value, but the key is what gets stored: with the pair "2"
        // and "Red", choosing "Red" writes "2". If two options show the same value the first one's
        // key is taken, and with no match nothing is written.
        for (const auto& option : field.options.value_or(std::vector<KeyValueModel>{})) {
            if (option.value == *row->value()) return screen->writeBack(position, option.key);
        }
    });
    form()->lastSection()->append(row);
}

// Offers the names of the shop's provinces. The customer's billing address must be set before this
// runs, because its state is read without a check.
void NewRegisterVC::appendProvinceRow(const CustomFieldModel& field, int position) {
    std::weak_ptr<NewRegisterVC> weak = sharedAs<NewRegisterVC>();
    auto row = kit::make<kit::PickerInlineRow>(field.name, [field](kit::PickerInlineRow& row) {
        row.setTitle(kit::localized(field.name));
        std::vector<std::string> names;
        for (const auto& state : settings().States) names.push_back(state.name);
        const bool noSaved = currentCustomer().billing_address->state.empty();
        // With no saved province the first name is preset; otherwise, or with no provinces at all,
        // the row starts with an empty string, which settleCities ignores. This has to come before
        // the next line, which moves the names away.
        row.setValue(noSaved && !names.empty() ? names.front() : std::string());
        row.setOptions(std::move(names));
    });
    row->cellSetup([field](const auto&, const auto& row) {
        row->setTitle(StringExt::isBlank(field.label) ? kit::localized("استان")
                                                      : kit::localized(field.label));
        if (field.require) {
            row->add(kit::RuleRequired<std::string>());
            row->setValidationOptions(kit::ValidationOptions::onDemand);
        }
    });
    row->cellUpdate([](const auto& cell, const auto&) { pickerLook(cell, true); });
    // Attached after the initializer has preset its value, so the preset does not pass through
    // here; settleCities makes up for it. A later choice is first written to the field list and
    // then refills the cities.
    row->onChange([weak, position](const auto& row) {
        auto screen = weak.lock();
        if (!screen) return;
        screen->writeBack(position, writtenText(row->value()));
        screen->provinceChanged(row->value());
    });
    // Kept so that settleCities can reach the row whatever name the field has.
    provinceRow_ = row;
    form()->lastSection()->append(row);
}

// Appends a hidden switch and two rows for the same field, one to type a city and one to pick it.
// The switch decides which of them shows, and it has no value until refillCities or settleCities
// has run, so both start hidden.
void NewRegisterVC::appendCityRows(const CustomFieldModel& field, int position) {
    std::weak_ptr<NewRegisterVC> weak = sharedAs<NewRegisterVC>();
    auto flag = kit::make<kit::SwitchRow>(kCityFlag, [](kit::SwitchRow& row) { row.setHidden(true); });
    form()->lastSection()->append(flag);

    auto text = kit::make<kit::TextRow>(field.name);
    text->cellSetup([field](const auto& cell, const auto& row) {
        row->setHidden(cityCondition(true));
        cell->titleLabel()->setTextColor(titleColour(true));
        row->setTitle(fieldTitle(field));
        row->setPlaceholder(kit::localized(field.placeholder.empty() ? field.title : field.placeholder));
        addFieldRules(*row, field);
    });
    text->cellUpdate([weak](const auto& cell, const auto& row) {
        cell->titleLabel()->setFont(mediumFont());
        cell->titleLabel()->setTextColor(titleColour(row->isValid()));
        cell->textField()->setFont(mediumFont());
        if (auto screen = weak.lock()) cell->textField()->setTextAlignment(screen->defaultAlignment);
    });
    text->onChange([weak, position](const auto& row) {
        if (auto screen = weak.lock()) screen->writeBack(position, writtenText(row->value()));
    });
    form()->lastSection()->append(text);

    auto list = kit::make<kit::PickerInlineRow>(field.name + "_dropdown", [field](kit::PickerInlineRow& row) {
        row.setTitle(kit::localized(field.name));
        row.setHidden(cityCondition(false));
    });
    list->cellSetup([field](const auto&, const auto& row) {
        if (StringExt::isBlank(field.label)) {
            row->setTitle(kit::localized("شهر ") + (field.require ? "*" : ""));
        } else {
            row->setTitle(fieldTitle(field));
        }
        if (field.require) row->add(kit::RuleRequired<std::string>());
    });
    list->cellUpdate([](const auto& cell, const auto& row) { pickerLook(cell, row->isValid()); });
    // Writes to the same position as the text row, so the field list holds the value of whichever
    // row changed last.
    list->onChange([weak, position](const auto& row) {
        if (auto screen = weak.lock()) screen->writeBack(position, writtenText(row->value()));
    });
    form()->lastSection()->append(list);
}

// Ignores a missing list and a position outside it: with five fields, 0 to 4 are accepted and -1
// and 5 are dropped. The size is cast to int so that a negative position is compared as a signed
// number.
void NewRegisterVC::writeBack(int position, const std::string& value) {
    if (!customfieds || position < 0 || position >= static_cast<int>(customfieds->size())) return;
    (*customfieds)[static_cast<std::size_t>(position)].value = value;
}

// A cleared province leaves the city rows and their switch as they are.
void NewRegisterVC::provinceChanged(const std::optional<std::string>& name) {
    if (name) refillCities(*name);
}

// Finds the province by its shown name and switches the form to typing or picking a city. An
// unknown name changes nothing, and of two provinces with the same name the first counts.
void NewRegisterVC::refillCities(const std::string& province) {
    const auto& states = settings().States;
    auto found =
        std::find_if(states.begin(), states.end(), [&](const auto& s) { return s.name == province; });
    if (found == states.end()) return;
    if (found->cities.empty()) {
        // A province without listed cities shows the free text row.
        if (auto flag = form()->rowBy(kCityFlag)) flag->setBaseValue(true);
        return;
    }
    auto list = form()->rowBy<kit::PickerInlineRow>(kCityList);
    if (!list) return;
    list->setOptions(found->cities);
    // The list is never empty at this point, since that case has returned above; front() depends
    // on it. The previous city gives way to the first of the new province.
    list->setValue(found->cities.front());
    list->reload();
    if (auto flag = form()->rowBy<kit::SwitchRow>(kCityFlag)) {
        // Switched after the list has been filled, so it comes into view with the new province's
        // cities.
        flag->setValue(false);
        flag->updateCell();
    }
}

// A preset province has its city rows shown as if it had been chosen, so the city can be entered.
void NewRegisterVC::settleCities() {
    auto province = provinceRow_.lock();
    auto flag = form()->rowBy(kCityFlag);
    // Also stops for the empty string that appendProvinceRow sets when a province is already
    // saved.
    if (!province || !province->value() || province->value()->empty()) return;
    // A switch holding either true or false shows that a province was already handled. Refilling
    // again would put the first city in place of the user's choice.
    if (flag && flag->hasValue()) return;
    refillCities(*province->value());
}

}  // namespace app
