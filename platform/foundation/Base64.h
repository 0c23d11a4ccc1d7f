#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kit {

// Base64 with the standard alphabet and "=" padding, on one line.
class Base64 {
  public:
    static std::string encode(std::string_view bytes);
    // None for text that is not padded base64 of the standard alphabet (line breaks included).
    static std::optional<std::string> decode(std::string_view text);
};

}  // namespace kit
