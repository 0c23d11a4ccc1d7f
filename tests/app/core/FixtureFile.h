#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "net/JSON.h"

namespace coretest {

// A recorded reply from tests/fixtures, parsed; an unreadable file fails the calling test loudly.
inline kit::JSON fixture(const std::string& name) {
    std::ifstream file(std::string(TULVENMARK_FIXTURES_DIR) + "/" + name, std::ios::binary);
    std::stringstream bytes;
    bytes << file.rdbuf();
    auto parsed = kit::JSON::parseStrict(bytes.str());
    if (!parsed) ADD_FAILURE() << "fixture " << name << " is missing or not JSON";
    return parsed ? *parsed : kit::JSON();
}

}  // namespace coretest
