#pragma once

#include <string>
#include <string_view>

namespace kit {

class MD5 {
  public:
    // The digest of the bytes as 32 lower-case hex digits.
    static std::string hexDigest(std::string_view bytes);
};

}  // namespace kit
