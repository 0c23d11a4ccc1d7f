/*
 * Checks how a product list element is parsed. Its request fields are copied or left empty, and
 * its products stay unset until there is a non-empty array to fill them.
 */
#include <gtest/gtest.h>

#include "home/GridProductList.h"

namespace {

TEST(GridProductListTest, InitJSON_EmptyElement_GivesEmptyFieldsCategoryNoItems) {
    const app::GridProductList list(kit::JSON::object());
    EXPECT_EQ(list.title, "");
    EXPECT_EQ(list.order, "");
    EXPECT_EQ(list.sortby, "");
    EXPECT_EQ(list.count, 0);
    EXPECT_EQ(list.category_id, 0);
    // The category object exists without a category in the element, while the items remain unset.
    EXPECT_TRUE(list.category);
    EXPECT_FALSE(list.items);
}

TEST(GridProductListTest, InitJSON_Items_OnlyANonEmptyArrayGivesProducts) {
    // A null, an empty array, an object and a string each count as having no products, and none of
    // them makes parsing fail.
    for (const char* items : {"null", "[]", "{}", "\"x\""}) {
        const app::GridProductList list(kit::JSON::parse(std::string(R"({"items":)") + items + "}"));
        EXPECT_FALSE(list.items) << items;
    }
    const app::GridProductList list(kit::JSON::parse(
        R"({"title":"پرفروش ت","product_list_type":"bestseller","count":10,"order":"desc","sortby":"total_sales",
            "category_id":4,"items":[{"id":1},{"id":2}]})"));
    EXPECT_EQ(list.title, "پرفروش ت");
    EXPECT_EQ(list.product_list_type, "bestseller");
    EXPECT_EQ(list.count, 10);
    EXPECT_EQ(list.order, "desc");
    EXPECT_EQ(list.sortby, "total_sales");
    EXPECT_EQ(list.category_id, 4);
    ASSERT_TRUE(list.items);
    ASSERT_EQ(list.items->size(), 2u);
    // Products keep the order of the array.
    EXPECT_EQ((*list.items)[1]->id, 2);
}

}  // namespace
