#pragma once

#include <any>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "services/forms/Condition.h"
#include "services/forms/Rules.h"
#include "uikit/Geometry.h"
#include "uikit/Object.h"
#include "uikit/UITableView.h"

namespace kit {

class BaseCell;
class Form;
class FormViewController;
class Section;

// What every row of a form has, whatever its value type: tag, title, disabled and hidden state, the
// untyped value, validation state, its one cell and its place in the table. Typed rows derive from Row<T>.
//
// Life of a row: it is made with its tag and build step (TypedRow), its hooks are attached, and it is
// appended to a section. Once the row belongs to a form its cell is made at once and the set-up hooks
// run, so the rules they add are there before any validate(). The update hook runs on every refresh
// (the table showing the row, updateCell(), reload()). Setting a value does not refresh the cell.
class BaseRow : public Object {
  public:
    explicit BaseRow(std::optional<std::string> tag = std::nullopt);

    const std::optional<std::string>& tag() const { return tag_; }
    void setTag(std::optional<std::string> tag) { tag_ = std::move(tag); }
    const std::optional<std::string>& title() const { return title_; }
    void setTitle(std::optional<std::string> title) { title_ = std::move(title); }

    bool isDisabled() const { return disabled_; }
    void setDisabled(bool disabled) { disabled_ = disabled; }

    // None: always shown.
    const std::optional<Condition>& hidden() const { return hidden_; }
    void setHidden(std::optional<Condition> condition);
    // The condition's last evaluation.
    bool isHidden() const { return isHidden_; }
    // Evaluates the condition again; the table follows when the state changed.
    void evaluateHidden();

    // Untyped value: empty when the row has none. Setting a value of another type than the row holds
    // leaves the row empty; a text may be given as const char*.
    virtual std::any baseValue() const = 0;
    virtual void setBaseValue(const std::any& value) = 0;
    virtual bool hasValue() const = 0;

    // Validation.
    virtual std::vector<ValidationError> validate() = 0;
    bool isValid() const { return errors_.empty(); }
    const std::vector<ValidationError>& validationErrors() const { return errors_; }
    ValidationOptions validationOptions() const { return validationOptions_; }
    void setValidationOptions(ValidationOptions options) { validationOptions_ = options; }
    bool wasBlurred() const { return wasBlurred_; }
    bool wasChanged() const { return wasChanged_; }

    // Where the row is.
    std::shared_ptr<Section> section() const { return section_.lock(); }
    std::shared_ptr<Form> form() const;
    // None while hidden or outside a form.
    std::optional<IndexPath> indexPath() const;

    // The row's cell, made (and set up) on first use.
    std::shared_ptr<BaseCell> baseCell();
    bool hasCell() const { return cell_ != nullptr; }
    // Refresh: the cell's own update, then the update hook.
    void updateCell();
    // Gives the row's cell to the table again (a refresh follows when it is on screen).
    void reload(UITableViewRowAnimation animation = UITableViewRowAnimation::none);
    void select(bool animated = false, UITableViewScrollPosition position = UITableViewScrollPosition::none);
    void deselect(bool animated = true);

    // A tap on the row, from the table: the section's selection logic, the cell's, then the selection hook.
    // A disabled row takes no tap.
    virtual void didSelect();

    // Focus: whether the row's cell can take keyboard focus now.
    bool canBecomeFocused();
    // Called by the cell when its entry starts or stops editing.
    void cellDidBeginEditing();
    void cellDidEndEditing();

    // A row the section shows right after this one while it is open (an inline picker's wheel).
    virtual std::shared_ptr<BaseRow> shownInlineRow() const { return nullptr; }

    // The form's screen, when the form is shown by one.
    std::shared_ptr<FormViewController> formViewController() const;

  protected:
    virtual std::shared_ptr<BaseCell> makeCell() = 0;
    // Typed rows forward these to their hooks.
    virtual void callCellSetup() {}
    virtual void callCellUpdate() {}
    virtual void callOnChange() {}
    virtual void callOnValidationChanged() {}
    virtual void callOnCellSelection() {}
    // After a value changed: hidden conditions of the form, validation by moment, then the change hook.
    void valueDidChange();
    void setValidationErrors(std::vector<ValidationError> errors);

  private:
    friend class Section;
    friend class PickerInlineRow;
    void attach(const std::shared_ptr<Section>& section);
    void detach();
    void ensureCellInForm();

    std::optional<std::string> tag_;
    std::optional<std::string> title_;
    bool disabled_ = false;
    std::optional<Condition> hidden_;
    bool isHidden_ = false;
    ValidationOptions validationOptions_ = ValidationOptions::onChange;
    std::vector<ValidationError> errors_;
    bool wasBlurred_ = false;
    bool wasChanged_ = false;
    std::weak_ptr<Section> section_;
    std::shared_ptr<BaseCell> cell_;
    bool settingUp_ = false;
};

}  // namespace kit
