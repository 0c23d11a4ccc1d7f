#pragma once

#include <string>

#include "services/MapCoordinates.h"
#include "uikit/Object.h"

namespace kit {

// A pin on a map: where it stands and the title of its callout.
class MKPointAnnotation : public Object {
  public:
    MKPointAnnotation() = default;

    const CLLocationCoordinate2D& coordinate() const { return coordinate_; }
    void setCoordinate(CLLocationCoordinate2D coordinate) { coordinate_ = coordinate; }
    const std::string& title() const { return title_; }
    void setTitle(std::string title) { title_ = std::move(title); }
    const std::string& subtitle() const { return subtitle_; }
    void setSubtitle(std::string subtitle) { subtitle_ = std::move(subtitle); }

  private:
    CLLocationCoordinate2D coordinate_;
    std::string title_;
    std::string subtitle_;
};

}  // namespace kit
