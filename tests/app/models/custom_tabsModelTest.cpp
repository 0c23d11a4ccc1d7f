/*
 * Reads custom tabs with their texts, map point and phone list. The tests separate three outcomes
 * that are easy to mix up: an absent list, an empty list and a default value.
 */
#include <gtest/gtest.h>

#include "app/models/ModelTestSupport.h"
#include "models/custom_tabsModel.h"

namespace app {
namespace {

using testing::parsed;

class custom_tabsModelTest : public testing::ModelTest {};

TEST_F(custom_tabsModelTest, Init_Tel_PresentOnlyForAListOfTexts) {
    struct Case {
        const char* json;
        std::optional<std::vector<std::string>> tel;
    };
    // One element that is not text, such as 912 or null, drops the whole list instead of just that
    // element. An empty list stays present, unlike the result of parse for a list of tabs.
    const Case cases[] = {
        {R"({"tel": ["021", "0912"]})", std::vector<std::string>{"021", "0912"}},
        {R"({"tel": []})", std::vector<std::string>{}},
        {R"({"tel": ["021", 912]})", std::nullopt},
        {R"({"tel": ["021", null]})", std::nullopt},
        {R"({"tel": "021"})", std::nullopt},
        {R"({})", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(custom_tabsModel(parsed(c.json)).tel, c.tel) << c.json;
}

TEST_F(custom_tabsModelTest, Init_FullObject_ReadsTextsAndMapPoint) {
    const custom_tabsModel tab(
        parsed(R"({"title": "فروشنده", "desc": "<p>d</p>", "type": "map", "lat": 35.7, "lng": "51.4"})"));
    EXPECT_EQ(tab.title, "فروشنده");
    EXPECT_EQ(tab.desc, "<p>d</p>");
    EXPECT_EQ(tab.type, "map");
    EXPECT_DOUBLE_EQ(tab.lat, 35.7);
    // The longitude was sent as the text "51.4" and must give the same kind of number as the
    // latitude.
    EXPECT_DOUBLE_EQ(tab.lng, 51.4);
    const custom_tabsModel noPoint(parsed(R"({"title": "t"})"));
    // A missing point reads as 0, 0, so the numbers alone do not show whether a point was sent.
    EXPECT_EQ(noPoint.lat, 0);
    EXPECT_EQ(noPoint.lng, 0);
}

TEST_F(custom_tabsModelTest, Parse_NoListOrEmptyList_GivesAbsent) {
    for (const auto& value : testing::nonLists()) {
        EXPECT_FALSE(custom_tabsModel::parse(value).has_value()) << value.compact();
    }
    const auto tabs = custom_tabsModel::parse(parsed(R"([{"title": "a"}, {"title": "b"}])"));
    ASSERT_TRUE(tabs.has_value());
    ASSERT_EQ(tabs->size(), 2u);
    EXPECT_EQ(tabs->at(1).title, "b");
}

}  // namespace
}  // namespace app
