/*
 * Links a form row to a second screen. A tap lets the base row react, builds a controller from the
 * stored presentation mode, gives it the row and the title, and then presents it. The mode must be
 * set beforehand, or the tap ends with the base row's reaction.
 */
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "services/forms/FormViewController.h"
#include "services/forms/OptionsRow.h"
#include "services/forms/PresentationMode.h"
#include "services/forms/RowController.h"

namespace app {

// An options row that opens a controller when it is tapped, through its presentation.
template <class Self, class CellT, class VC>
class PresenterRow : public kit::OptionsRow<Self, CellT> {
  public:
    using Value = typename CellT::Value;
    using PresentCallback = std::function<void(const std::shared_ptr<kit::FormViewController>& form,
                                               const std::shared_ptr<VC>& controller)>;
    using kit::OptionsRow<Self, CellT>::OptionsRow;

    std::optional<kit::PresentationMode<VC>> presentationMode;
    PresentCallback onPresentCallback;

    void didSelect() override {
        kit::OptionsRow<Self, CellT>::didSelect();
        if (!presentationMode || this->isDisabled()) return;
        auto presenting = this->formViewController();
        auto self = this->template sharedAs<kit::BaseRow>();
        auto controller = presentationMode->makeController();
        if (!controller) return presentationMode->present(nullptr, self, presenting);
        // The row is handed over if the controller implements the interface for this same Value;
        // otherwise the cast gives null.
        if (auto* typed = dynamic_cast<kit::TypedRowControllerType<Value>*>(controller.get()))
            typed->setRow(this->template sharedAs<kit::Row<Value>>());
        if (this->selectorTitle()) controller->setTitle(*this->selectorTitle());
        // Runs after the title is set and before presenting, so the callback can still replace it.
        if (onPresentCallback) onPresentCallback(presenting, controller);
        presentationMode->present(controller, self, presenting);
    }
};

}  // namespace app
