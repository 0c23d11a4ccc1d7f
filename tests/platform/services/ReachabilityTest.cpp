/*
 * Checks that reachability flags come from an injected source when one is set and from the machine
 * otherwise.
 */
#include <gtest/gtest.h>

#include "foundation/Testing.h"
#include "services/Reachability.h"

namespace {

using kit::Reachability;

class ReachabilityTest : public ::testing::Test {
  protected:
    void SetUp() override { kit::testing::resetPlatform(); }
};

TEST_F(ReachabilityTest, InjectedSource_AnswersForTheAddress) {
    std::string asked;
    for (std::optional<std::uint32_t> flags :
         {std::optional<std::uint32_t>(0), std::optional<std::uint32_t>(2), std::optional<std::uint32_t>(6),
          std::optional<std::uint32_t>()}) {
        // The flags are captured by value, so each source keeps its own answer. The case without a
        // value must come back empty, not as 0.
        Reachability::setSource([&, flags](const std::string& address) {
            asked = address;
            return flags;
        });
        EXPECT_EQ(Reachability::flags(), flags);
    }
    EXPECT_EQ(asked, "0.0.0.0");
}

TEST_F(ReachabilityTest, MachineFlags_AreReachableOrNothing) {
    auto flags = Reachability::machineFlags();
    EXPECT_TRUE(flags == 0 || flags == kit::ReachabilityFlags::reachable) << flags;
    // An empty source hands the question back to the machine, so both calls must agree.
    Reachability::setSource({});
    EXPECT_EQ(Reachability::flags(), flags);
}

}  // namespace
