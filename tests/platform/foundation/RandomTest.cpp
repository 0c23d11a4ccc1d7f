#include <gtest/gtest.h>

#include <vector>

#include "foundation/Random.h"
#include "foundation/Testing.h"

namespace {

class RandomTest : public ::testing::Test {
  protected:
    void SetUp() override { kit::testing::resetPlatform(); }

    static std::vector<std::size_t> draws(std::size_t upper, int count) {
        std::vector<std::size_t> out;
        for (int i = 0; i < count; ++i) out.push_back(kit::Random::index(upper));
        return out;
    }
};

TEST_F(RandomTest, SameSeed_GivesSameSequence) {
    kit::Random::setSeed(42);
    const auto first = draws(62, 50);
    kit::Random::setSeed(42);
    EXPECT_EQ(draws(62, 50), first);
    kit::Random::setSeed(43);
    EXPECT_NE(draws(62, 50), first);
}

TEST_F(RandomTest, ResetPlatform_ForgetsTestSeed) {
    kit::Random::setSeed(42);
    const auto seeded = draws(1u << 30, 8);
    kit::Random::setSeed(42);
    kit::testing::resetPlatform();
    EXPECT_NE(draws(1u << 30, 8), seeded);
}

TEST_F(RandomTest, Index_EmptyOrSingleRange_GivesZero) {
    EXPECT_EQ(kit::Random::index(0), 0u);
    EXPECT_EQ(kit::Random::index(1), 0u);
}

TEST_F(RandomTest, Index_StaysInRangeAndReachesEveryValueEvenly) {
    constexpr std::size_t kUpper = 62;
    constexpr int kDraws = 62000;
    kit::Random::setSeed(7);
    std::vector<int> counts(kUpper, 0);
    for (auto value : draws(kUpper, kDraws)) {
        ASSERT_LT(value, kUpper);
        ++counts[value];
    }
    // Expected 1000 each; with a fixed seed the bound is not flaky, and it is far outside what a skewed
    // mapping would give.
    for (std::size_t value = 0; value < kUpper; ++value) {
        EXPECT_GT(counts[value], 850) << value;
        EXPECT_LT(counts[value], 1150) << value;
    }
}

TEST_F(RandomTest, Index_HugeRange_UsesTheHighValuesToo) {
    // Three quarters of the 64-bit range: a plain modulo would put five eighths of the draws in the lower
    // half.
    const std::size_t upper = (std::size_t{1} << 63) + (std::size_t{1} << 62);
    kit::Random::setSeed(9);
    int low = 0;
    constexpr int kDraws = 4000;
    for (auto value : draws(upper, kDraws)) {
        ASSERT_LT(value, upper);
        if (value < upper / 2) ++low;
    }
    EXPECT_NEAR(low, kDraws / 2, 200);
}

}  // namespace
