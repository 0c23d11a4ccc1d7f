/*
 * Checks how a post list element is parsed: its fields are copied as given, and its posts are set
 * only when the element brings a non-empty array.
 */
#include <gtest/gtest.h>

#include "home/GridPostList.h"

namespace {

TEST(GridPostListTest, InitJSON_Fields_AndItemsOnlyFromANonEmptyArray) {
    const app::GridPostList empty(kit::JSON::object());
    EXPECT_EQ(empty.title, "");
    EXPECT_EQ(empty.count, 0);
    EXPECT_FALSE(empty.items);
    const app::GridPostList list(kit::JSON::parse(
        R"({"title":"نوشته ها","post_list_type":"recent","count":5,"order":"asc","sortby":"date",
            "category_id":2,"items":[{"id":11}]})"));
    EXPECT_EQ(list.title, "نوشته ها");
    EXPECT_EQ(list.post_list_type, "recent");
    EXPECT_EQ(list.count, 5);
    EXPECT_EQ(list.order, "asc");
    EXPECT_EQ(list.sortby, "date");
    EXPECT_EQ(list.category_id, 2);
    ASSERT_TRUE(list.items);
    EXPECT_EQ((*list.items)[0]->id, 11);
    // An empty array leaves the items unset, the same state as an element without items.
    EXPECT_FALSE(app::GridPostList(kit::JSON::parse(R"({"items":[]})")).items);
}

}  // namespace
