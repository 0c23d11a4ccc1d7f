#pragma once

#include <functional>
#include <memory>

#include "services/forms/RowController.h"
#include "uikit/UINavigationController.h"
#include "uikit/UIViewController.h"

namespace kit {

class BaseRow;
class FormViewController;

// How a row opens a controller: a maker of the controller, how it is shown, and the action that dismisses
// it. show() pushes on the form screen's navigation stack and hands the dismissal action to a row
// controller as its onDismissCallback.
template <class VC>
class PresentationMode {
  public:
    using ControllerProvider = std::function<std::shared_ptr<VC>()>;
    using Dismiss = RowControllerType::DismissCallback;
    enum class Kind { show };

    static PresentationMode show(ControllerProvider controllerProvider, Dismiss onDismiss) {
        PresentationMode mode;
        mode.provider_ = std::move(controllerProvider);
        mode.onDismiss_ = std::move(onDismiss);
        return mode;
    }

    Kind kind() const { return Kind::show; }
    const Dismiss& onDismiss() const { return onDismiss_; }

    // None when the maker gives none.
    std::shared_ptr<VC> makeController() const { return provider_ ? provider_() : nullptr; }

    // Without a controller, or without a navigation controller, nothing is shown.
    void present(const std::shared_ptr<VC>& controller, const std::shared_ptr<BaseRow>& row,
                 const std::shared_ptr<UIViewController>& presentingController) const {
        (void)row;
        if (!controller || !presentingController) return;
        if (auto* rowController = dynamic_cast<RowControllerType*>(controller.get())) {
            rowController->setOnDismissCallback(onDismiss_);
        }
        if (auto navigation = presentingController->navigationController()) {
            navigation->pushViewController(controller, true);
        }
    }

  private:
    ControllerProvider provider_;
    Dismiss onDismiss_;
};

}  // namespace kit
