/*
 * Loads recorded replies for tests and reports a problem as a test failure rather than an
 * exception, so the caller runs on with no text or null JSON. A missing file is reported once, by
 * fixtureText().
 */
#include "support/FixtureFile.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace support {

std::optional<std::string> fixtureText(const std::string& name) {
    std::ifstream file(std::string(TULVENMARK_FIXTURES_DIR) + "/" + name, std::ios::binary);
    if (!file) {
        ADD_FAILURE() << "missing fixture " << name;
        return std::nullopt;
    }
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

kit::JSON fixture(const std::string& name) {
    auto text = fixtureText(name);
    if (!text) return kit::JSON();
    auto parsed = kit::JSON::parseStrict(*text);
    if (!parsed) ADD_FAILURE() << "fixture " << name << " is not JSON";
    return parsed.value_or(kit::JSON());
}

}  // namespace support
