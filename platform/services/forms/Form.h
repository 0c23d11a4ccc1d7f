#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "services/forms/BaseRow.h"
#include "services/forms/Rules.h"
#include "services/forms/Section.h"
#include "uikit/Object.h"

namespace kit {

class FormViewController;

enum class HiddenRows { skip, include };

// The sections and rows of one form screen. Hidden rows stay in the form (rowBy finds them) but not in the
// table. A change of a row's value re-evaluates the hidden conditions that watch its tag.
class Form : public Object {
  public:
    Form() = default;

    void removeAll();
    void append(const std::shared_ptr<Section>& section);
    std::shared_ptr<Section> lastSection() const;
    const std::vector<std::shared_ptr<Section>>& allSections() const { return sections_; }

    // None when no row has the tag; the first row with it otherwise.
    std::shared_ptr<BaseRow> rowBy(const std::string& tag) const;
    // None also when the row is not an R.
    template <class R>
    std::shared_ptr<R> rowBy(const std::string& tag) const {
        return std::dynamic_pointer_cast<R>(rowBy(tag));
    }
    std::vector<std::shared_ptr<BaseRow>> allRows() const;
    // The rows shown now, in table order.
    std::vector<std::shared_ptr<BaseRow>> rows() const;

    // Every rule of every shown row (or of all rows), in row order; empty means valid.
    std::vector<ValidationError> validate(HiddenRows hidden = HiddenRows::skip);

    // The screen showing the form; rows reach it for presentations and focus.
    std::shared_ptr<FormViewController> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<FormViewController> delegate) { delegate_ = std::move(delegate); }

    // Called by rows: a row's value changed, or the shown rows changed.
    void rowValueHasBeenChanged(const std::shared_ptr<BaseRow>& row);
    void rowsHaveChanged();
    std::optional<IndexPath> indexPath(const BaseRow& row) const;

  private:
    std::vector<std::shared_ptr<Section>> sections_;
    std::weak_ptr<FormViewController> delegate_;
};

}  // namespace kit
