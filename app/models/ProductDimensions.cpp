/*
 * Copies three measures and their unit from JSON as text, without converting or checking numbers,
 * so code that calculates with them must parse them first.
 */
#include "models/ProductDimensions.h"

namespace app {

namespace {
namespace keys {
constexpr const char* length = "length";
constexpr const char* width = "width";
constexpr const char* height = "height";
constexpr const char* unit = "unit";
}  // namespace keys
}  // namespace

ProductDimensions::ProductDimensions(const kit::JSON& json)
    : length(json[keys::length].stringValue()),
      width(json[keys::width].stringValue()),
      height(json[keys::height].stringValue()),
      unit(json[keys::unit].stringValue()) {}

}  // namespace app
