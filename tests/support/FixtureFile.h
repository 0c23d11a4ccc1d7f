#pragma once

#include <optional>
#include <string>

#include "net/JSON.h"

namespace support {

// The bytes of tests/fixtures/<name>; none when the file cannot be read, which fails the calling test.
std::optional<std::string> fixtureText(const std::string& name);

// A recorded reply from tests/fixtures, parsed strictly; a missing or malformed file fails the calling test
// and gives null.
kit::JSON fixture(const std::string& name);

}  // namespace support
