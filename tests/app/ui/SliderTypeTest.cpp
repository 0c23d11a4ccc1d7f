/*
 * Pins the raw integers of the slider types in both directions: 0 to 3 map to the cases in order,
 * and numbers outside that range give no value instead of a fallback case.
 */
#include <gtest/gtest.h>

#include "foundation/Testing.h"
#include "ui/SliderType.h"

namespace app {
namespace {

class SliderTypeTest : public ::testing::Test {
  protected:
    void SetUp() override { kit::testing::resetPlatform(); }
};

TEST_F(SliderTypeTest, FromRawValue_ZeroToThree_GivesTheCasesInOrderAndOthersNone) {
    // The array index is the expected raw value, so reordering these entries changes what the test
    // demands.
    const SliderType inOrder[] = {SliderType::product, SliderType::homePage, SliderType::group,
                                  SliderType::specialOffer};
    for (int raw = 0; raw < 4; ++raw) {
        EXPECT_EQ(sliderTypeFromRawValue(raw), inOrder[raw]) << raw;
        EXPECT_EQ(rawValue(inOrder[raw]), raw);
    }
    for (int raw : {-1, 4, 100}) EXPECT_EQ(sliderTypeFromRawValue(raw), std::nullopt) << raw;
}

}  // namespace
}  // namespace app
