/*
 * Checks that PagesModel reads a pages reply into shared records, in order and with ids as text,
 * and that reading from JSON overrides the defaults of a newly built model.
 */
#include <gtest/gtest.h>

#include "core/PagesModel.h"
#include "foundation/Testing.h"

namespace app {
namespace {

class PagesModelTest : public ::testing::Test {
  protected:
    void SetUp() override { kit::testing::resetPlatform(); }
};

// Numbers and texts are accepted alike: page_id 57 and "58" both end up as text, and so does the
// numeric position 2.
TEST_F(PagesModelTest, Parse_PagesReply_ReadsIdsAsTextInOrder) {
    const auto pages = PagesModel::parse(kit::JSON::parse(R"([
        {"id": 1, "page_id": 57, "title": "درباره ما", "position": 2, "icon": "info"},
        {"id": "2", "page_id": "58", "title": "قوانین"}
    ])"));
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(pages[0]->id, "1");
    EXPECT_EQ(pages[0]->page_id, "57");
    EXPECT_EQ(pages[0]->title, "درباره ما");
    EXPECT_EQ(pages[0]->position, "2");
    EXPECT_EQ(pages[0]->icon, "info");
    EXPECT_EQ(pages[1]->title, "قوانین");
    EXPECT_EQ(pages[1]->position, "");  // read like every field, so the "0" default does not survive
}

TEST_F(PagesModelTest, Init_Defaults_PositionZero) {
    EXPECT_EQ(PagesModel().position, "0");
}

// Unlike an optional list, the result here is simply empty, so callers can loop over it without a
// presence check.
TEST_F(PagesModelTest, Parse_NotAListOrEmpty_GivesEmptyList) {
    for (const auto& value :
         {kit::JSON(), kit::JSON::parse("[]"), kit::JSON::object({{"id", 1}}), kit::JSON("[]")}) {
        EXPECT_TRUE(PagesModel::parse(value).empty()) << value.compact();
    }
    // An element of the wrong kind is kept as a blank record. Its position is empty rather than
    // "0", because it went through the JSON constructor.
    const auto pages = PagesModel::parse(kit::JSON::array({kit::JSON(true)}));
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0]->position, "");
}

}  // namespace
}  // namespace app
