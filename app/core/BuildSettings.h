#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "net/JSON.h"

// What the build provisions for one shop (server address, credentials, names, colours), embedded from
// the shop file named at configure time. A run may replace single keys (the host's --settings, tests).
namespace app::BuildSettings {

// The embedded shop file's text (generated code).
std::string_view embeddedText();

// The embedded object with the run's replacements applied.
const kit::JSON& json();

// Whether the build's shop file holds a setting of that name.
bool holds(const std::string& key);

// Replaces the keys that `replacements` holds for the rest of the run, and refreshes the build-only
// fields of the shared settings record. A value that is not an object changes nothing.
void overrideWith(const kit::JSON& replacements);

// Why `replacements` cannot be used, in one line naming the key and what it must be; none when every key
// the build knows holds a value of the build's kind and "ServerName" is an absolute http or https address
// ending in "/". Keys the build does not hold are left to their readers.
std::optional<std::string> refusalOf(const kit::JSON& replacements);

}  // namespace app::BuildSettings
