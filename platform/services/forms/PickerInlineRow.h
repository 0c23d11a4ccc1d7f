#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "services/forms/Cell.h"
#include "services/forms/Row.h"
#include "uikit/UIPickerView.h"

namespace kit {

class PickerInlineRow;

// The row's cell: title and the chosen text in the detail label.
class PickerInlineCell : public Cell<std::string> {
  public:
    using Cell::Cell;

    void setup() override;
    void update() override;
    // A tap opens or closes the picker under the row.
    void didSelect() override;
};

// The wheel shown under an open inline picker row. Choosing a text sets the picker row's value and refreshes
// its cell.
class PickerCell : public Cell<std::string>, public UIPickerViewDataSource, public UIPickerViewDelegate {
  public:
    using Cell::Cell;

    const std::shared_ptr<UIPickerView>& picker() const { return picker_; }

    void setup() override;
    void update() override;
    void layoutSubviews() override;

    int numberOfComponents(const std::shared_ptr<UIPickerView>& pickerView) override { return 1; }
    int numberOfRowsInComponent(const std::shared_ptr<UIPickerView>& pickerView, int component) override;
    std::optional<std::string> titleForRow(const std::shared_ptr<UIPickerView>& pickerView, int row,
                                           int component) override;
    void didSelectRow(const std::shared_ptr<UIPickerView>& pickerView, int row, int component) override;

  protected:
    void postInit() override;

  private:
    std::shared_ptr<PickerInlineRow> pickerRow() const;
    std::shared_ptr<UIPickerView> picker_;
};

// The row the form shows under an open picker row; it has no tag and no rules.
class PickerRow final : public TypedRow<PickerRow, PickerCell> {
  public:
    using TypedRow::TypedRow;
    std::shared_ptr<PickerInlineRow> owner() const { return owner_.lock(); }

  private:
    friend class PickerInlineRow;
    std::weak_ptr<PickerInlineRow> owner_;
};

// One text chosen from a list of texts; the picker opens under the row. Its value may be a text that is
// not among the options.
class PickerInlineRow final : public TypedRow<PickerInlineRow, PickerInlineCell> {
  public:
    using TypedRow::TypedRow;

    const std::vector<std::string>& options() const { return options_; }
    void setOptions(std::vector<std::string> options);

    bool isExpanded() const { return inline_ != nullptr; }
    void expand();
    void collapse();
    void toggleInlineRow();
    // The picker row while open.
    const std::shared_ptr<PickerRow>& inlineRow() const { return inline_; }
    std::shared_ptr<BaseRow> shownInlineRow() const override;

  private:
    std::vector<std::string> options_;
    std::shared_ptr<PickerRow> inline_;
};

}  // namespace kit
