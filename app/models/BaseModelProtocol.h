#pragma once

#include <concepts>

#include "net/JSON.h"

namespace app {

// A record that replies are read into: made from one JSON value, never failing. The address records
// declare it; nothing calls through it.
template <class Model>
concept BaseModelProtocol = std::constructible_from<Model, const kit::JSON&>;

}  // namespace app
