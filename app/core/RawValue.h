#pragma once

#include <optional>
#include <string_view>

namespace app {

// Makes an enumeration case from its text form: the case whose text equals `text` exactly, or none.
// Each enumeration with a text form declares its specialisation beside its `rawValue` overload.
template <class Enum>
std::optional<Enum> fromRawValue(std::string_view text);

}  // namespace app
