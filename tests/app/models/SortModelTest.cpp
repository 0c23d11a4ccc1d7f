/*
 * Parses the sort options of a listing, keeping their order, and checks that input without usable
 * entries gives no list at all instead of an empty one.
 */
#include <gtest/gtest.h>

#include "app/models/ModelTestSupport.h"
#include "models/SortModel.h"

namespace app {
namespace {

using testing::parsed;

class SortModelTest : public testing::ModelTest {};

TEST_F(SortModelTest, Parse_List_GivesOptionsInOrderUnselectedWithoutTheKey) {
    const auto options = SortModel::parse(
        parsed(R"([{"key": "price", "name": "ارزان‌ترین", "selected": true}, {"key": "date"}])"));
    ASSERT_TRUE(options.has_value());
    ASSERT_EQ(options->size(), 2u);
    EXPECT_EQ(options->at(0).key, "price");
    EXPECT_EQ(options->at(0).name, "ارزان‌ترین");
    EXPECT_TRUE(options->at(0).selected);
    EXPECT_EQ(options->at(1).key, "date");
    // The second entry has no "selected" key, which must read as false even though the entry
    // before it was selected.
    EXPECT_FALSE(options->at(1).selected);
}

TEST_F(SortModelTest, Parse_NoListOrEmptyList_GivesAbsent) {
    for (const auto& value : testing::nonLists()) {
        EXPECT_FALSE(SortModel::parse(value).has_value()) << value.compact();
    }
}

}  // namespace
}  // namespace app
