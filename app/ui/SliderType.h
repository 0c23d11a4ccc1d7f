#pragma once

#include <optional>

namespace app {

// What a slideshow shows.
enum class SliderType { product = 0, homePage = 1, group = 2, specialOffer = 3 };

int rawValue(SliderType type);
// None for a number outside 0 to 3.
std::optional<SliderType> sliderTypeFromRawValue(int raw);

}  // namespace app
