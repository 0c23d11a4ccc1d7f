#pragma once

#include <gtest/gtest.h>

#include <string>

#include "foundation/Testing.h"
#include "net/JSON.h"

namespace app::testing {

inline kit::JSON parsed(const std::string& text) {
    auto json = kit::JSON::parseStrict(text);
    EXPECT_TRUE(json.has_value()) << "not JSON: " << text;
    return json.value_or(kit::JSON());
}

class ModelTest : public ::testing::Test {
  protected:
    void SetUp() override { kit::testing::resetPlatform(); }
};

template <class Case>
class ModelCaseTest : public ::testing::TestWithParam<Case> {
  protected:
    void SetUp() override { kit::testing::resetPlatform(); }
};

// Values that are not a usable list, for parsers whose result is absent then: a missing value, null, an
// object, a text, a number and an empty list.
inline std::vector<kit::JSON> nonLists() {
    return {kit::JSON(),     kit::JSON(nullptr), parsed(R"({"id": 1})"),
            kit::JSON("[]"), kit::JSON(3),       kit::JSON::emptyArray()};
}

}  // namespace app::testing
