/*
 * Checks how StateModel reads a state and its cities from JSON, both one object at a time and
 * through arrayFrom. Input of the wrong kind is expected to give empty lists or default records
 * instead of an error.
 */
#include <gtest/gtest.h>

#include "core/StateModel.h"
#include "foundation/Testing.h"
#include "support/FixtureFile.h"

namespace app {
namespace {

class StateModelTest : public ::testing::Test {
  protected:
    void SetUp() override { kit::testing::resetPlatform(); }
};

// A list with one wrong element is dropped whole and not filtered: a text followed by the number 2
// gives no cities, not one.
TEST_F(StateModelTest, Init_CitiesTable_TakenOnlyWhenAllAreTexts) {
    struct Case {
        kit::JSON cities;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {kit::JSON::array({"تهران", "ری"}), {"تهران", "ری"}},
        {kit::JSON::array({"تهران", 2}), {}},
        {kit::JSON::array({"تهران", nullptr}), {}},
        {kit::JSON::parse("[]"), {}},
        {kit::JSON("تهران"), {}},
        {kit::JSON(), {}},
    };
    for (const auto& c : cases) {
        const StateModel state(kit::JSON::object({{"cities", c.cities}}));
        EXPECT_EQ(state.cities, c.expected) << c.cities.compact();
    }
}

TEST_F(StateModelTest, ArrayFrom_OptionsFixture_ReadsIdsAsText) {
    const auto states = StateModel::arrayFrom(support::fixture("get_options_v2-full.json").at("data.states"));
    // Stops the test on a wrong size, because the lines below index both records.
    ASSERT_EQ(states.size(), 2u);
    EXPECT_EQ(states[0].id, "THR");
    EXPECT_EQ(states[0].name, "تهران");
    EXPECT_EQ(states[0].cities.size(), 3u);
    EXPECT_EQ(states[1].id, "21");
    EXPECT_TRUE(states[1].cities.empty());
}

TEST_F(StateModelTest, ArrayFrom_WrongKinds_GiveEmptyOrDefaultRecords) {
    EXPECT_TRUE(StateModel::arrayFrom(kit::JSON::object({{"id", "THR"}})).empty());
    EXPECT_TRUE(StateModel::arrayFrom(kit::JSON("THR")).empty());
    EXPECT_TRUE(StateModel::arrayFrom(kit::JSON()).empty());
    // An element that is not an object still yields a record, so the result keeps the array's
    // length: one object and the number 4 give two states, the second with an empty id.
    const auto states =
        StateModel::arrayFrom(kit::JSON::array({kit::JSON::object({{"id", "THR"}}), kit::JSON(4)}));
    ASSERT_EQ(states.size(), 2u);
    EXPECT_EQ(states[1].id, "");
    EXPECT_TRUE(states[1].cities.empty());
}

}  // namespace
}  // namespace app
