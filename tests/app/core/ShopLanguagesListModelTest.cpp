/*
 * Checks that ShopLanguagesListModel::arrayFrom reads language codes and names in the order of the
 * reply, and gives an empty list for anything that is not an array.
 */
#include <gtest/gtest.h>

#include "core/ShopLanguagesListModel.h"
#include "foundation/Testing.h"
#include "support/FixtureFile.h"

namespace app {
namespace {

class ShopLanguagesListModelTest : public ::testing::Test {
  protected:
    void SetUp() override { kit::testing::resetPlatform(); }
};

TEST_F(ShopLanguagesListModelTest, ArrayFrom_OptionsFixture_KeepsOrder) {
    const auto languages = ShopLanguagesListModel::arrayFrom(
        support::fixture("get_options_v2-full.json").at("data.languages_list"));
    ASSERT_EQ(languages.size(), 2u);
    EXPECT_EQ(languages[0].code, "fa");
    EXPECT_EQ(languages[0].name, "فارسی");
    EXPECT_EQ(languages[1].code, "en");
    EXPECT_EQ(languages[1].name, "English");
}

// A single language object is not wrapped into a list, and a missing value and an explicit null
// are treated alike. The result is a plain list, so no presence check is needed.
TEST_F(ShopLanguagesListModelTest, ArrayFrom_NotAList_GivesEmptyList) {
    for (const auto& value :
         {kit::JSON(), kit::JSON::object({{"code", "fa"}}), kit::JSON("fa"), kit::JSON(nullptr)}) {
        EXPECT_TRUE(ShopLanguagesListModel::arrayFrom(value).empty()) << value.compact();
    }
}

}  // namespace
}  // namespace app
