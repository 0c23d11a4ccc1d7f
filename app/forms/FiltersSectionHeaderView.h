#pragma once

#include <memory>

#include "uikit/UILabel.h"
#include "uikit/UIView.h"

namespace app {

// A section header with one label, made only from its nib "FiltersSectionHeaderView".
class FiltersSectionHeaderView : public kit::UIView {
  public:
    explicit FiltersSectionHeaderView(const kit::Coder& coder) : kit::UIView(coder) {}

    std::weak_ptr<kit::UILabel> label;

    // Registers the view's nib.
    static void registerNib();
};

}  // namespace app
