#pragma once

#include <memory>

#include "services/MKMapView.h"
#include "uikit/UIView.h"

namespace app {

// A view holding a map, made only from its nib "CustomRowMapView".
class CustomRowMapView : public kit::UIView {
  public:
    explicit CustomRowMapView(const kit::Coder& coder) : kit::UIView(coder) {}

    std::weak_ptr<kit::MKMapView> map;

    // Registers the view's nib.
    static void registerNib();
};

}  // namespace app
