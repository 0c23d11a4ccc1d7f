#pragma once

#include <memory>

#include "uikit/UIView.h"

namespace kit {

class UIPresentationController;

// The container of one presentation, laid over the window's content. Its layout puts the presented view
// where the presentation controller says.
class UITransitionView : public UIView {
  public:
    UITransitionView(const CGRect& frame, const std::shared_ptr<UIPresentationController>& presentation);

    std::shared_ptr<UIPresentationController> presentationController() const { return presentation_.lock(); }
    // Whether what lies below is hidden by this presentation.
    bool coversBelow() const;

    void layoutSubviews() override;

  private:
    std::weak_ptr<UIPresentationController> presentation_;
};

}  // namespace kit
