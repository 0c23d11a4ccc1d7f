#pragma once

#include <memory>
#include <string>

#include "uikit/UIView.h"

namespace app {

// The picture-and-message view that lists and screens show when they have nothing: built over a size,
// centred on a point. The picture is 128 points wide on views wider than 256, else 64.
class EmptyStateView {
  public:
    static constexpr int kListLabelHeight = 40;
    static constexpr int kScreenLabelHeight = 100;

    EmptyStateView() = delete;

    static std::shared_ptr<kit::UIView> make(const kit::CGSize& size, const kit::CGPoint& center,
                                             const std::string& message, kit::CGFloat labelHeight);
};

}  // namespace app
