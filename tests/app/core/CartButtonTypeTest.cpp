/*
 * Pins the raw texts of the cart button types in both directions, enum to text and text back to
 * enum, and shows that near misses are not matched.
 */
#include <gtest/gtest.h>

#include "core/CartButtonType.h"
#include "foundation/Testing.h"

namespace app {
namespace {

class CartButtonTypeTest : public ::testing::Test {
  protected:
    void SetUp() override { kit::testing::resetPlatform(); }
};

TEST_F(CartButtonTypeTest, RawValue_EveryCase_IsItsNameAndReadsBack) {
    const std::pair<CartButtonType, const char*> cases[] = {
        {CartButtonType::none, "none"},
        {CartButtonType::simple_button, "simple_button"},
        {CartButtonType::toggle, "toggle"},
        {CartButtonType::keyboard, "keyboard"},
    };
    for (const auto& [type, name] : cases) {
        EXPECT_EQ(rawValue(type), name);
        EXPECT_EQ(fromRawValue<CartButtonType>(name), type) << name;
    }
}

TEST_F(CartButtonTypeTest, FromRawValue_OtherTexts_GiveNone) {
    // Matching is exact: another letter case, a hyphen for the underscore or an outer space gives
    // no value, which is not the same as CartButtonType::none.
    for (const char* text : {"None", "TOGGLE", "simple-button", " toggle", "keyboard ", "", "button"}) {
        EXPECT_EQ(fromRawValue<CartButtonType>(text), std::nullopt) << text;
    }
}

}  // namespace
}  // namespace app
