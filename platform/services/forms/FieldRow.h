#pragma once

#include <memory>
#include <optional>
#include <string>

#include "services/forms/Cell.h"
#include "services/forms/Row.h"
#include "uikit/UITextField.h"

namespace kit {

// What a one-line entry cell asks of its row, whatever the value type.
class FieldRowConformance {
  public:
    virtual ~FieldRowConformance() = default;
    virtual const std::optional<std::string>& placeholder() const = 0;
    // The entry's keyboard and masking for the row's kind.
    virtual void configureTextField(UITextField& field) const = 0;
    // Typed text into the value: a text the type cannot hold empties the row.
    virtual void setValueFromText(const std::string& text) = 0;
    virtual std::string textForValue() const = 0;
};

// A cell with the row's title and a one-line entry field. The typed text becomes the row's value at every
// change; the field's focus is the row's focus.
template <class T>
class FieldCell : public Cell<T> {
  public:
    using Cell<T>::Cell;

    const std::shared_ptr<UITextField>& textField() const { return textField_; }

    void setup() override;
    void update() override;
    bool cellCanBecomeFirstResponder() const override;
    bool cellBecomeFirstResponder() override;
    bool cellResignFirstResponder() override;
    bool isCellFirstResponder() const override;
    // The title on the leading part, the field on the rest.
    void layoutSubviews() override;

  protected:
    void postInit() override;

  private:
    void textChanged();
    FieldRowConformance* fieldRow() const;

    std::shared_ptr<UITextField> textField_;
};

// A row of one typed line. Self names the concrete kind below.
template <class Self, class T>
class FieldRow : public TypedRow<Self, FieldCell<T>>, public FieldRowConformance {
  public:
    using TypedRow<Self, FieldCell<T>>::TypedRow;

    const std::optional<std::string>& placeholder() const override { return placeholder_; }
    void setPlaceholder(std::optional<std::string> placeholder) { placeholder_ = std::move(placeholder); }

    void configureTextField(UITextField& field) const override;
    void setValueFromText(const std::string& text) override;
    std::string textForValue() const override;

  private:
    std::optional<std::string> placeholder_;
};

class TextRow final : public FieldRow<TextRow, std::string> {
  public:
    using FieldRow::FieldRow;
};

class EmailRow final : public FieldRow<EmailRow, std::string> {
  public:
    using FieldRow::FieldRow;
    void configureTextField(UITextField& field) const override;
};

// Masked entry: the cell and the screen dump never show the text.
class PasswordRow final : public FieldRow<PasswordRow, std::string> {
  public:
    using FieldRow::FieldRow;
    void configureTextField(UITextField& field) const override;
};

class PhoneRow final : public FieldRow<PhoneRow, std::string> {
  public:
    using FieldRow::FieldRow;
    void configureTextField(UITextField& field) const override;
};

class ZipCodeRow final : public FieldRow<ZipCodeRow, std::string> {
  public:
    using FieldRow::FieldRow;
    void configureTextField(UITextField& field) const override;
};

// A whole number, shown and typed in Latin digits; any other text empties the row.
class IntRow final : public FieldRow<IntRow, int> {
  public:
    using FieldRow::FieldRow;
    void configureTextField(UITextField& field) const override;
};

// Convenient names for the cells the hooks receive.
using TextCell = FieldCell<std::string>;
using IntCell = FieldCell<int>;

}  // namespace kit

#include "services/forms/FieldRowImpl.h"
