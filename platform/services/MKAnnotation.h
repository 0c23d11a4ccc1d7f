#pragma once

#include <string>

#include "services/MapCoordinates.h"
#include "uikit/Object.h"

namespace kit {

// Anything that stands at a point of a map: a pin, or the device's own position.
class MKAnnotation : public Object {
  public:
    const CLLocationCoordinate2D& coordinate() const { return coordinate_; }
    void setCoordinate(CLLocationCoordinate2D coordinate) { coordinate_ = coordinate; }
    const std::string& title() const { return title_; }
    void setTitle(std::string title) { title_ = std::move(title); }
    const std::string& subtitle() const { return subtitle_; }
    void setSubtitle(std::string subtitle) { subtitle_ = std::move(subtitle); }

  protected:
    MKAnnotation() = default;

  private:
    CLLocationCoordinate2D coordinate_;
    std::string title_;
    std::string subtitle_;
};

}  // namespace kit
