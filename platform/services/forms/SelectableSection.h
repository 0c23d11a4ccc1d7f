#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "services/forms/Row.h"
#include "services/forms/Section.h"

namespace kit {

// A row that stands for one option of a selectable section: ticked while it has a value.
template <class T>
class SelectableRowType {
  public:
    virtual ~SelectableRowType() = default;
    const std::optional<T>& selectableValue() const { return selectableValue_; }
    void setSelectableValue(std::optional<T> value) { selectableValue_ = std::move(value); }

  private:
    std::optional<T> selectableValue_;
};

enum class SelectionType { singleSelection, multipleSelection };
enum class Deselection { disabled, enabled };

// A section whose rows are options: a tap on a row gives it its selectable value (or clears it). With
// single selection the other rows lose theirs; a tap on the ticked row clears it only when deselection is
// enabled. Rows that are not Row<T> and SelectableRowType<T> are left alone.
template <class T>
class SelectableSection : public Section {
  public:
    explicit SelectableSection(SelectionType type = SelectionType::singleSelection,
                               Deselection deselection = Deselection::enabled)
        : type_(type), deselection_(deselection) {}

    SelectionType selectionType() const { return type_; }

    void rowWasSelected(const std::shared_ptr<BaseRow>& row) override {
        auto typed = std::dynamic_pointer_cast<Row<T>>(row);
        auto* selectable = dynamic_cast<SelectableRowType<T>*>(row.get());
        if (!typed || !selectable) return;
        if (typed->hasValue()) {
            if (type_ == SelectionType::multipleSelection || deselection_ == Deselection::enabled) {
                typed->setValue(std::nullopt);
            }
            return;
        }
        if (type_ == SelectionType::singleSelection) {
            for (const auto& other : allRows()) {
                auto otherTyped = std::dynamic_pointer_cast<Row<T>>(other);
                if (otherTyped && other != row && otherTyped->hasValue()) {
                    otherTyped->setValue(std::nullopt);
                    other->updateCell();
                }
            }
        }
        typed->setValue(selectable->selectableValue());
    }

    // The ticked rows, in order.
    std::vector<std::shared_ptr<BaseRow>> selectedRows() const {
        std::vector<std::shared_ptr<BaseRow>> ticked;
        for (const auto& row : allRows()) {
            if (dynamic_cast<SelectableRowType<T>*>(row.get()) && row->hasValue()) ticked.push_back(row);
        }
        return ticked;
    }

  private:
    SelectionType type_;
    Deselection deselection_;
};

}  // namespace kit
