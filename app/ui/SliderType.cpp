/*
 * Converts slideshow kinds to and from integers; the range check relies on the values staying
 * contiguous from product to specialOffer.
 */
#include "ui/SliderType.h"

namespace app {

int rawValue(SliderType type) {
    return static_cast<int>(type);
}

std::optional<SliderType> sliderTypeFromRawValue(int raw) {
    if (raw < rawValue(SliderType::product) || raw > rawValue(SliderType::specialOffer)) return std::nullopt;
    return static_cast<SliderType>(raw);
}

}  // namespace app
