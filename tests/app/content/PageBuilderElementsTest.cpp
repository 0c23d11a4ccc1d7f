// Page-builder element lists read into row keys, values and the list loads they start.
#include <gtest/gtest.h>

#include "content/PageBuilderElements.h"

namespace {

using app::BuilderRowKind;
using app::PageBuilderElements;

// Feeds small JSON replies to PageBuilderElements and checks what it makes of them. The helper
// wraps an element array in the post, post_builder, elements path, so a case spells out only its
// elements. The parameterised cases give a fresh object one list and compare the row keys and the
// list loads that read returns. The plain tests then look at the values stored under those keys,
// at replies that hold no element list, and at how a key is turned back into a row kind.
std::string reply(const std::string& elements) {
    return R"({"post":{"post_builder":{"elements":)" + elements + "}}}";
}

struct ElementsCase {
    const char* name;
    std::string elements;
    std::vector<std::string> keys;
    std::vector<std::pair<BuilderRowKind, int>> loads;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the struct's namespace. A
// failing case is then reported by its name.
void PrintTo(const ElementsCase& c, std::ostream* os) {
    *os << c.name;
}

class PageBuilderElementsKeysTest : public ::testing::TestWithParam<ElementsCase> {};

TEST_P(PageBuilderElementsKeysTest, Read_ElementList_GivesKeysInRowOrderAndItsLoads) {
    const auto& c = GetParam();
    PageBuilderElements rows;
    const auto loads = rows.read(kit::JSON::parse(reply(c.elements)));
    // A reply with a list gives a value even when no load is needed, so an empty list must pass
    // here too. Both assertions also guard the dereferences below.
    ASSERT_TRUE(loads);
    ASSERT_TRUE(rows.GridKeys && rows.GridItems);
    EXPECT_EQ(*rows.GridKeys, c.keys);
    EXPECT_EQ(rows.GridItems->size(), c.keys.size());
    std::vector<std::pair<BuilderRowKind, int>> started;
    // Loads are reduced to kind and row, so the comparison also fixes their order and ties each
    // one to the row it fills.
    for (const auto& load : *loads) started.emplace_back(load.kind, load.row);
    EXPECT_EQ(started, c.loads);
    // Each key that read wrote must lead back to a kind, which means key writing and key parsing
    // have to change together.
    for (int row = 0; row < static_cast<int>(c.keys.size()); ++row) EXPECT_TRUE(rows.kindAt(row)) << row;
}

// The number in a key counts accepted rows, not positions in the JSON. In UnknownListTypeAddsNoRow
// the banner is the second element but becomes "0-banner", and the button, fourth, becomes
// "1-button". Type names are matched with their case, so "Banner" is dropped like an element
// without a type. Some key names differ from the type: lottery_leader_board gives "lottery", and a
// recent post list gives "post-recent".
INSTANTIATE_TEST_SUITE_P(
    Lists, PageBuilderElementsKeysTest,
    ::testing::Values(
        ElementsCase{"PlainKinds",
                     R"([{"type":"slider"},{"type":"text"},{"type":"button"},{"type":"lottery_leader_board"},
                         {"type":"grid"},{"type":"video"},{"type":"banner"}])",
                     {"0-slider", "1-text", "2-button", "3-lottery", "4-grid", "5-video", "6-banner"},
                     {}},
        ElementsCase{"ListKinds",
                     R"([{"type":"product_list","product_list_type":"bestseller"},
                         {"type":"product_list","product_list_type":"special_category"},
                         {"type":"product_list","product_list_type":"recent"},
                         {"type":"post_list","post_list_type":"recent"}])",
                     {"0-bestseller", "1-special_category", "2-recent", "3-post-recent"},
                     {{BuilderRowKind::bestseller, 0},
                      {BuilderRowKind::special_category, 1},
                      {BuilderRowKind::recent, 2},
                      {BuilderRowKind::post_recent, 3}}},
        ElementsCase{"UnknownListTypeAddsNoRow",
                     R"([{"type":"product_list","product_list_type":"categories_page"},{"type":"banner"},
                         {"type":"post_list","post_list_type":"popular"},{"type":"button"}])",
                     {"0-banner", "1-button"},
                     {}},
        ElementsCase{"HomeOnlyAndUnknownKindsSkipped",
                     R"([{"type":"banner"},{"type":"special_offer"},{"type":"Banner"},{},{"type":"banner"}])",
                     {"0-banner", "1-banner"},
                     {}},
        ElementsCase{"GridOfOneStaysAGrid", R"([{"type":"grid","items":[{"image":"a"}]}])", {"0-grid"}, {}},
        ElementsCase{"EmptyList", "[]", {}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PageBuilderElementsTest, Read_Values_ComeFromTheirElements) {
    PageBuilderElements rows;
    ASSERT_TRUE(rows.read(kit::JSON::parse(reply(R"([
        {"type":"slider","items":[{"image":"http://x/1.png"},{"image":"http://x/2.png"}]},
        {"type":"text","text_area":"<p>چای سبز</p>"},
        {"type":"lottery_leader_board","lottery_id":12,"title":"قرعه‌کشی بهار",
         "leader_board":[{"id":1,"user":"مریم","total_score":40}]},
        {"type":"video","aparat_url":"https://aparat.example/v/1","video_url":"https://cdn.example/a.mp4"},
        {"type":"grid","items":"none"}])"))));
    ASSERT_EQ(rows.get<app::HomeBanners>("0-slider")->size(), 2u);
    EXPECT_EQ(*rows.get<std::string>("1-text"), "<p>چای سبز</p>");
    auto lottery = rows.modelFor<app::LotteryModel>("2-lottery");
    ASSERT_TRUE(lottery && lottery->leader_board);
    // The id arrives as the number 12 and is kept as text.
    EXPECT_EQ(lottery->id, "12");
    EXPECT_EQ(lottery->name, "قرعه‌کشی بهار");
    EXPECT_EQ(lottery->leader_board->size(), 1u);
    auto video = rows.modelFor<app::VideoModel>("3-video");
    ASSERT_TRUE(video);
    EXPECT_EQ(video->video_url, "https://cdn.example/a.mp4");
    // The element has no thumbnail, which reads as an empty string.
    EXPECT_EQ(video->thumbnail, "");
    // The items value here is a string. The row still gets a list, an empty one, so code that
    // looks up a grid finds something to count.
    ASSERT_TRUE(rows.get<app::HomeBanners>("4-grid"));
    EXPECT_TRUE(rows.get<app::HomeBanners>("4-grid")->empty()) << "a grid without a list of items";
}

TEST(PageBuilderElementsTest, Read_NoElementList_KeepsTheRowsItHad) {
    PageBuilderElements rows;
    // Before any successful read both containers are unset, which is different from the empty
    // lists that "[]" produces.
    EXPECT_FALSE(rows.read(kit::JSON::parse(R"({"post":{"id":3}})")));
    EXPECT_FALSE(rows.GridKeys);
    EXPECT_FALSE(rows.GridItems);
    ASSERT_TRUE(rows.read(kit::JSON::parse(reply(R"([{"type":"button"}])"))));
    // Three ways to have no list: no post at all, elements given as an object, and an array at the
    // top level. Each must return nothing and leave the row from the good read in place.
    for (const char* body : {R"({"success":false})", R"({"post":{"post_builder":{"elements":{}}}})", "[]"}) {
        EXPECT_FALSE(rows.read(kit::JSON::parse(body))) << body;
        EXPECT_EQ(*rows.GridKeys, std::vector<std::string>{"0-button"}) << body;
    }
}

TEST(PageBuilderElementsTest, KindAt_KeyNotItsOwnRow_IsNone) {
    PageBuilderElements rows;
    // The keys are set by hand because read would not number rows this way. A key counts only when
    // its number equals its position and its name is known: position 1 holds "3-banner" and fails
    // on the number, position 3 holds "3-nothing" and fails on the name. Positions 4 and -1 lie
    // outside the list.
    rows.GridKeys = std::vector<std::string>{"0-button", "3-banner", "2-video", "3-nothing"};
    EXPECT_EQ(rows.kindAt(0), BuilderRowKind::button);
    EXPECT_FALSE(rows.kindAt(1));
    EXPECT_EQ(rows.kindAt(2), BuilderRowKind::video);
    EXPECT_FALSE(rows.kindAt(3));
    EXPECT_FALSE(rows.kindAt(4));
    EXPECT_FALSE(rows.kindAt(-1));
}

}  // namespace
