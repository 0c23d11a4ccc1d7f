/*
 * Sets the keyboard and typing traits of the text field for each kind of entry row. An override
 * touches only the traits it names, leaving the field's others as they were. Nothing here filters
 * the text, so a number pad alone does not guarantee digits.
 */
#include "services/forms/FieldRow.h"

namespace kit {

void EmailRow::configureTextField(UITextField& field) const {
    field.setKeyboardType(UIKeyboardType::emailAddress);
    field.setAutocapitalizationType(UITextAutocapitalizationType::none);
    field.setAutocorrectionType(UITextAutocorrectionType::no);
}

void PasswordRow::configureTextField(UITextField& field) const {
    field.setKeyboardType(UIKeyboardType::asciiCapable);
    field.setSecureTextEntry(true);
    field.setAutocorrectionType(UITextAutocorrectionType::no);
}

void PhoneRow::configureTextField(UITextField& field) const {
    field.setKeyboardType(UIKeyboardType::phonePad);
}

void ZipCodeRow::configureTextField(UITextField& field) const {
    field.setKeyboardType(UIKeyboardType::numbersAndPunctuation);
    field.setAutocorrectionType(UITextAutocorrectionType::no);
}

void IntRow::configureTextField(UITextField& field) const {
    field.setKeyboardType(UIKeyboardType::numberPad);
}

}  // namespace kit
