/*
 * Turns homepage replies into HomeLayout rows and checks the keys, the typed values and the list
 * loads that result. read() numbers the elements it accepts, stores a value under each key and
 * returns which lists still have to be fetched. kindAt, valueFor, modelFor and replace then work
 * from those keys. The layout also sets the screen mode and writes the special offer time to the
 * shared shop settings, which outlive a single layout.
 */
#include <gtest/gtest.h>

#include "core/GlobalVariables.h"
#include "foundation/Testing.h"
#include "home/HomeLayout.h"

using app::HomeLayout;
using app::HomeRowKind;

namespace {

// Wraps an elements value in the reply envelope. The text is pasted in unescaped, so callers pass
// valid JSON.
kit::JSON reply(const std::string& elements, const std::string& type = "") {
    return kit::JSON::parse(R"({"data":{"homepage_config":{"homepage_type":")" + type + R"(","elements":)" +
                            elements + "}}}");
}

class HomeLayoutTest : public ::testing::Test {
  protected:
    // The layout writes to shared settings, so the platform is reset before each test.
    void SetUp() override { kit::testing::resetPlatform(); }
    HomeLayout layout;
};

// Row numbers count accepted elements, not positions in the reply. With banner, video, banner the
// video is dropped and the second banner becomes "1-banner", so the keys stay without gaps.
TEST_F(HomeLayoutTest, Read_ElementLists_GiveNumberedKeysAndLoads) {
    struct Case {
        const char* name;
        std::string elements;
        std::vector<std::string> keys;
        // The lists that need a request, each with its kind and its row number after skipping.
        // Rows whose content comes with the layout are not listed.
        std::vector<std::pair<HomeRowKind, int>> loads;
    };
    const Case cases[] = {
        {"slider then button",
         R"([{"type":"slider","items":[{},{}]},{"type":"button"}])",
         {"0-slider", "1-button"},
         {}},
        {"unknown type skipped",
         R"([{"type":"banner"},{"type":"video"},{"type":"banner"}])",
         {"0-banner", "1-banner"},
         {}},
        {"other product list skipped",
         R"([{"type":"product_list","product_list_type":"x"},{"type":"banner"}])",
         {"0-banner"},
         {}},
        {"other post list skipped", R"([{"type":"post_list","post_list_type":"old"}])", {}, {}},
        {"grid of one is a banner",
         R"([{"type":"grid","items":[{}]},{"type":"grid","items":[{},{},{}]}])",
         {"0-banner", "1-grid"},
         {}},
        {"empty slider and grid",
         R"([{"type":"slider"},{"type":"grid","items":[]}])",
         {"0-slider", "1-grid"},
         {}},
        {"type is case-sensitive",
         R"([{"type":"Banner"},{"type":"lottery_leader_board"}])",
         {"0-lottery"},
         {}},
        {"every list kind",
         R"([{"type":"slider"},{"type":"button"},{"type":"product_list","product_list_type":"bestseller"},
            {"type":"product_list","product_list_type":"special_category"},
            {"type":"product_list","product_list_type":"recent"},{"type":"special_offer"},
            {"type":"post_list","post_list_type":"recent"}])",
         {"0-slider", "1-button", "2-bestseller", "3-special_category", "4-recent", "5-special_offer",
          "6-post-recent"},
         {{HomeRowKind::bestseller, 2},
          {HomeRowKind::special_category, 3},
          {HomeRowKind::recent, 4},
          {HomeRowKind::special_offer, 5},
          {HomeRowKind::post_recent, 6}}},
        {"empty list", "[]", {}, {}},
    };
    for (const auto& c : cases) {
        // A new layout for each case, so that no keys carry over from the one before.
        HomeLayout fresh;
        const auto result = fresh.read(reply(c.elements));
        // Even an empty elements array counts as a rebuild and leaves both containers set but
        // empty.
        EXPECT_TRUE(result.rebuilt) << c.name;
        ASSERT_TRUE(fresh.GridKeys && fresh.GridItems) << c.name;
        EXPECT_EQ(*fresh.GridKeys, c.keys) << c.name;
        // With as many values as keys, no row lacks its value and no value is left without a row.
        EXPECT_EQ(fresh.GridItems->size(), c.keys.size()) << c.name;
        std::vector<std::pair<HomeRowKind, int>> loads;
        for (const auto& load : result.loads) loads.emplace_back(load.kind, load.row);
        EXPECT_EQ(loads, c.loads) << c.name;
        for (int row = 0; row < static_cast<int>(c.keys.size()); ++row)
            EXPECT_TRUE(fresh.kindAt(row)) << c.name << " row " << row;
    }
}

// Each key's suffix decides the type of the value stored under it, so a reader has to ask for the
// matching model.
TEST_F(HomeLayoutTest, Read_Values_HaveTheirKindsTypes) {
    layout.read(reply(R"([{"type":"slider","rotate":true,"rotate_time":5000,"items":[{},{"image":"b"}]},
        {"type":"button","text":"t"},{"type":"grid","items":[{"name":"g"}]},
        {"type":"lottery_leader_board","lottery_id":"12","title":"قرعه","leader_board":[{"id":"1"},{"id":"2"}]},
        {"type":"special_offer","title":"s"},{"type":"post_list","post_list_type":"recent","title":"p"}])"));
    const auto* slider = layout.valueFor("0-slider");
    ASSERT_TRUE(slider);
    const auto& banners = std::get<app::HomeBanners>(*slider);
    ASSERT_EQ(banners.size(), 2u);
    EXPECT_TRUE(banners[0]->rotate);
    EXPECT_EQ(banners[0]->rotate_time, 5000);
    // The slider's rotate settings go to its first banner only. The second keeps the default of
    // 4000.
    EXPECT_EQ(banners[1]->rotate_time, 4000);
    EXPECT_EQ(layout.modelFor<app::GridButton>("1-button")->text, "t");
    // The one-image grid is stored as the banner model of its single item, not as a list of
    // banners.
    EXPECT_EQ(layout.modelFor<app::BannerModel>("2-banner")->name, "g");
    const auto lottery = layout.modelFor<app::LotteryModel>("3-lottery");
    ASSERT_TRUE(lottery);
    EXPECT_EQ(lottery->id, "12");
    // The lottery's name is filled from the element's title.
    EXPECT_EQ(lottery->name, "قرعه");
    ASSERT_TRUE(lottery->leader_board);
    EXPECT_EQ(lottery->leader_board->size(), 2u);
    EXPECT_FALSE(lottery->winners);
    EXPECT_EQ(layout.modelFor<app::GridProductList>("4-special_offer")->title, "s");
    EXPECT_EQ(layout.modelFor<app::GridPostList>("5-post-recent")->title, "p");
    // Asking for the wrong type gives null instead of throwing. A slider row holds a list of
    // banners, so it has no button model.
    EXPECT_FALSE(layout.modelFor<app::GridButton>("0-slider"));
}

// The match is exact, including case and the hyphen. Any other value tried here, the empty one
// included, falls back to Normal.
TEST_F(HomeLayoutTest, Read_HomepageType_OnlyExactFullScreenSwitches) {
    const std::pair<const char*, app::HomeScreenTypeEnum> cases[] = {
        {"full-screen", app::HomeScreenTypeEnum::full_screen},
        {"full_screen", app::HomeScreenTypeEnum::Normal},
        {"Full-Screen", app::HomeScreenTypeEnum::Normal},
        {"", app::HomeScreenTypeEnum::Normal},
    };
    for (const auto& [type, mode] : cases) {
        layout.read(reply("[]", type));
        EXPECT_EQ(layout.homescreenType, mode) << type;
    }
}

// A missing elements value and one that is not an array both leave keys and generation alone, so
// work tied to the current rows stays valid. The mode is still taken from the reply.
TEST_F(HomeLayoutTest, Read_NoElementsList_KeepsRowsButSetsMode) {
    layout.read(reply(R"([{"type":"button"}])"));
    const auto generation = layout.generation();
    for (const char* body :
         {R"({"data":{"homepage_config":{"homepage_type":"full-screen"}}})",
          R"({"data":{"homepage_config":{"homepage_type":"full-screen","elements":{}}}})"}) {
        const auto result = layout.read(kit::JSON::parse(body));
        EXPECT_FALSE(result.rebuilt);
        EXPECT_EQ(*layout.GridKeys, std::vector<std::string>{"0-button"});
        EXPECT_EQ(layout.homescreenType, app::HomeScreenTypeEnum::full_screen);
        EXPECT_EQ(layout.generation(), generation);
    }
    // A reply without any homepage type resets the mode to Normal, although its rows are kept.
    layout.read(kit::JSON::parse("{}"));
    EXPECT_EQ(layout.homescreenType, app::HomeScreenTypeEnum::Normal);
}

// A layout without an offer leaves the earlier time of 55 in place. With two offers each one
// overwrites the setting in turn, so 10 is replaced by 20.
TEST_F(HomeLayoutTest, Read_SpecialOffers_LastRemainingStays) {
    auto& settings = app::GlobalVariables::shared().ShopSetting;
    settings.specialOfferTime = 55;
    layout.read(reply(R"([{"type":"banner"}])"));
    EXPECT_EQ(settings.specialOfferTime, 55);
    layout.read(reply(R"([{"type":"special_offer","remaining":7200}])"));
    EXPECT_EQ(settings.specialOfferTime, 7200);
    layout.read(
        reply(R"([{"type":"special_offer","remaining":10},{"type":"special_offer","remaining":20}])"));
    EXPECT_EQ(settings.specialOfferTime, 20);
}

TEST_F(HomeLayoutTest, KindAt_KeyNumberMustBeItsRow) {
    // Three kinds of key are mixed: a number that differs from its row ("3-button" at row 1), a
    // fitting number with an unknown kind ("3-video") and valid ones. The kind is what follows the
    // first hyphen, so "post-recent" and "recent" stay apart.
    layout.GridKeys =
        std::vector<std::string>{"0-slider", "3-button", "2-post-recent", "3-video", "4-recent"};
    // The values stay empty, which shows that kindAt decides from the keys alone.
    layout.GridItems.emplace();
    EXPECT_EQ(layout.kindAt(0), HomeRowKind::slider);
    EXPECT_FALSE(layout.kindAt(1));
    EXPECT_EQ(layout.kindAt(2), HomeRowKind::post_recent);
    EXPECT_FALSE(layout.kindAt(3));
    EXPECT_EQ(layout.kindAt(4), HomeRowKind::recent);
    // Rows outside the keys, past the end or negative, give no kind rather than an error.
    EXPECT_FALSE(layout.kindAt(5));
    EXPECT_FALSE(layout.kindAt(-1));
}

// Replacing works only on a key the layout still holds. An unknown key returns false and adds
// nothing, which lets a late reply be dropped without checking the rows first.
TEST_F(HomeLayoutTest, Replace_OnlyKeysStillHeld) {
    layout.read(reply(R"([{"type":"product_list","product_list_type":"recent"}])"));
    auto other = std::make_shared<app::GridProductList>(kit::JSON::object());
    EXPECT_TRUE(layout.replace("0-recent", other));
    EXPECT_EQ(layout.modelFor<app::GridProductList>("0-recent"), other);
    EXPECT_FALSE(layout.replace("1-recent", other));
    EXPECT_EQ(layout.GridItems->size(), 1u);
}

}  // namespace
