#pragma once

#include <memory>
#include <optional>
#include <string>

#include "services/forms/Cell.h"
#include "services/forms/FormViewController.h"
#include "services/forms/OptionsRow.h"
#include "services/forms/PresentationMode.h"

namespace kit {

// Title, the row's display text in the detail label, and a disclosure indicator.
template <class T>
class PushSelectorCell : public Cell<T> {
  public:
    using Cell<T>::Cell;

    void setup() override {
        Cell<T>::setup();
        this->setAccessoryType(UITableViewCellAccessoryType::disclosureIndicator);
    }
    void update() override {
        Cell<T>::update();
        auto row = this->row();
        if (auto detail = this->detailTextLabel()) {
            detail->setText(row ? row->displayValue().value_or("") : "");
        }
        this->setSelectionStyle(row && row->isDisabled() ? UITableViewCellSelectionStyle::none
                                                         : UITableViewCellSelectionStyle::default_);
    }
    // The row does not stay selected under the screen it opens.
    void didSelect() override {
        if (auto row = this->baseRow()) row->deselect();
    }
};

// A push selector: a tap on an enabled row makes the presentation's controller, hands it the row (when it
// is a TypedRowControllerType<T>) and the selector title, and shows it.
template <class Self, class T, class VC>
class PushRowBase : public OptionsRow<Self, PushSelectorCell<T>> {
  public:
    using OptionsRow<Self, PushSelectorCell<T>>::OptionsRow;

    const std::optional<PresentationMode<VC>>& presentationMode() const { return presentationMode_; }
    void setPresentationMode(std::optional<PresentationMode<VC>> mode) {
        presentationMode_ = std::move(mode);
    }

    void didSelect() override {
        OptionsRow<Self, PushSelectorCell<T>>::didSelect();
        if (!presentationMode_ || this->isDisabled()) return;
        auto controller = presentationMode_->makeController();
        auto presenting = this->formViewController();
        if (controller) {
            if (auto* typed = dynamic_cast<TypedRowControllerType<T>*>(controller.get())) {
                typed->setRow(this->template sharedAs<Row<T>>());
            }
            if (this->selectorTitle()) controller->setTitle(*this->selectorTitle());
        }
        presentationMode_->present(controller, this->shared_from_this_row(), presenting);
    }

  private:
    std::shared_ptr<BaseRow> shared_from_this_row() { return this->template sharedAs<BaseRow>(); }
    std::optional<PresentationMode<VC>> presentationMode_;
};

// A push selector over values of T that shows any controller its presentation makes.
template <class T>
class PushRow final : public PushRowBase<PushRow<T>, T, UIViewController> {
  public:
    using PushRowBase<PushRow<T>, T, UIViewController>::PushRowBase;
};

}  // namespace kit
