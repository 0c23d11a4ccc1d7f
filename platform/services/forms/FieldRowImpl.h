/*
 * Ties a one-line entry field to the row behind it, in both directions. Typing reaches
 * textChanged(), which hands the text to setValueFromText() to become the row's value; update()
 * goes the other way and writes textForValue() into the field. The cell sees its row through
 * FieldRowConformance, so the same cell code serves string and int rows. postInit() has to run
 * before the other cell methods, since they use textField_ without a null check.
 */
#pragma once

// Template bodies of FieldRow.h; include FieldRow.h instead.

#include <algorithm>
#include <charconv>

#include "services/forms/FieldRow.h"
#include "uikit/UIControl.h"

namespace kit {

template <class T>
void FieldCell<T>::postInit() {
    Cell<T>::postInit();
    // The title label comes first among the content, so readers meet the title before the entry.
    this->textLabel();
    textField_ = make<UITextField>(CGRect{0, 0, 200, 44});
    this->contentView()->addSubview(textField_);
    // The actions live in this cell, which owns the field, so `this` outlives them.
    this->registerAction("textFieldDidChange:", [this](const Object::Sender&) { textChanged(); });
    // The row is looked up when the event fires, so a cell without a row ignores it.
    this->registerAction("textFieldDidBegin:", [this](const Object::Sender&) {
        if (auto row = this->baseRow()) row->cellDidBeginEditing();
    });
    this->registerAction("textFieldDidEnd:", [this](const Object::Sender&) {
        if (auto row = this->baseRow()) row->cellDidEndEditing();
    });
    auto self = this->template sharedAs<Object>();
    textField_->addTarget(self, "textFieldDidChange:", UIControlEvents::editingChanged);
    textField_->addTarget(self, "textFieldDidBegin:", UIControlEvents::editingDidBegin);
    textField_->addTarget(self, "textFieldDidEnd:", UIControlEvents::editingDidEnd);
}

template <class T>
FieldRowConformance* FieldCell<T>::fieldRow() const {
    // Casts sideways from the row base to the conformance that FieldRow also inherits. Null when
    // the cell has no row or the row is of another kind. The result is a raw pointer that does not
    // keep the row alive, so use it at once and do not store it.
    return dynamic_cast<FieldRowConformance*>(this->baseRow().get());
}

template <class T>
void FieldCell<T>::setup() {
    Cell<T>::setup();
    this->setSelectionStyle(UITableViewCellSelectionStyle::none);
    // The call is virtual, so a kind such as PasswordRow applies its own override here.
    if (auto* row = fieldRow()) row->configureTextField(*textField_);
}

template <class T>
void FieldCell<T>::update() {
    Cell<T>::update();
    auto* row = fieldRow();
    auto base = this->baseRow();
    if (!row || !base) return;
    // While the customer types, the field keeps what was typed even when the row could not hold it.
    if (!textField_->isEditing()) textField_->setText(row->textForValue());
    if (row->placeholder()) textField_->setPlaceholder(row->placeholder());
    textField_->setEnabled(!base->isDisabled());
}

template <class T>
void FieldCell<T>::textChanged() {
    if (auto* row = fieldRow()) row->setValueFromText(textField_->text());
}

template <class T>
bool FieldCell<T>::cellCanBecomeFirstResponder() const {
    auto row = this->baseRow();
    return row && !row->isDisabled() && textField_->canBecomeFirstResponder();
}

template <class T>
bool FieldCell<T>::cellBecomeFirstResponder() {
    return textField_->becomeFirstResponder();
}

template <class T>
bool FieldCell<T>::cellResignFirstResponder() {
    return textField_->resignFirstResponder();
}

template <class T>
bool FieldCell<T>::isCellFirstResponder() const {
    return textField_->isFirstResponder();
}

template <class T>
void FieldCell<T>::layoutSubviews() {
    Cell<T>::layoutSubviews();
    const auto bounds = this->contentView()->bounds();
    auto row = this->baseRow();
    const bool titled = row && row->title() && !row->title()->empty();
    // With a title and a width of 400 the field starts at 160 and is 400 - 160 - 15 = 225 wide;
    // without one it starts at 15 and is 370 wide. Very narrow bounds would give a negative width,
    // which the max below turns into 0.
    const CGFloat x = titled ? bounds.size.width * 0.4 : 15;
    textField_->setFrame({x, 0, std::max<CGFloat>(0, bounds.size.width - x - 15), bounds.size.height});
}

template <class Self, class T>
void FieldRow<Self, T>::configureTextField(UITextField& field) const {
    field.setKeyboardType(std::is_same_v<T, int> ? UIKeyboardType::numberPad : UIKeyboardType::default_);
}

template <class Self, class T>
void FieldRow<Self, T>::setValueFromText(const std::string& text) {
    if constexpr (std::is_same_v<T, std::string>) {
        // An empty entry is stored as no value, not as an empty string.
        this->setValue(text.empty() ? std::nullopt : std::optional<std::string>(text));
    } else {
        T number{};
        const char* end = text.data() + text.size();
        auto [at, error] = std::from_chars(text.data(), end, number);
        // The parse must use up the whole text: "12" gives 12 and "-5" gives -5, but "12a" stops
        // at the "a", and "", "+5" and a number too large for the type fail too. Those leave the
        // row without a value.
        bool whole = !text.empty() && error == std::errc() && at == end;
        this->setValue(whole ? std::optional<T>(number) : std::nullopt);
    }
}

template <class Self, class T>
std::string FieldRow<Self, T>::textForValue() const {
    return this->displayValue().value_or("");
}

}  // namespace kit
