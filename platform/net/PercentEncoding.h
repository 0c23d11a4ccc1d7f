#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kit {

enum class CharacterSet {
    unreserved,       // A-Z a-z 0-9 - . _ ~
    urlQueryAllowed,  // unreserved, the sub-delims !$&'()*+,;= and :@/?
};

// Encodes every byte of `text` (taken as UTF-8) outside `set` as %XX with upper-case hex.
std::string percentEncode(std::string_view text, CharacterSet set);
// None when an escape is malformed or the decoded bytes are not valid UTF-8. "+" is kept as it is.
std::optional<std::string> percentDecode(std::string_view text);

bool isValidUTF8(std::string_view bytes);

}  // namespace kit
