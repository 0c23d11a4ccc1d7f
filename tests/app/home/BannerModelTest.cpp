/*
 * These tests fix how a banner gets its values from three sources: no data, a JSON value, or a
 * list of product images. The JSON path replaces the ids with what it reads, percent-encodes image
 * and link, and builds the nested objects even when their data is absent. The product image path
 * starts from the values of a banner without data and copies the address and title unchanged. Both
 * list builders return an empty optional when there is nothing to convert.
 */
#include <gtest/gtest.h>

#include "home/BannerModel.h"
#include "net/JSON.h"

using app::BannerModel;

namespace {

// The id starts at 1 here, whereas reading an empty JSON object gives 0, so the two ways of making
// a banner must not be swapped.
TEST(BannerModelTest, Init_NoData_GivesStartValuesWithoutObjects) {
    const BannerModel banner;
    EXPECT_EQ(banner.banner_id, 1);
    EXPECT_TRUE(banner.rotate);
    EXPECT_EQ(banner.rotate_time, 4000);
    EXPECT_FALSE(banner.isVideo);
    EXPECT_FALSE(banner.category);
    EXPECT_FALSE(banner.product);
    EXPECT_FALSE(banner.post);
}

TEST(BannerModelTest, InitJSON_EmptyObject_ReplacesIdsWithZeroAndBuildsObjects) {
    // An empty object, a null value and a bare number all count as JSON without fields; none of
    // them may throw or leave the start id of 1 in place.
    for (const auto& json : {kit::JSON::object(), kit::JSON(), kit::JSON(7)}) {
        const BannerModel banner(json);
        EXPECT_EQ(banner.banner_id, 0);
        EXPECT_EQ(banner.banner_collection_id, 0);
        EXPECT_EQ(banner.sequence, 0);
        EXPECT_EQ(banner.new_window, 0);
        EXPECT_EQ(banner.category_id, 0);
        EXPECT_EQ(banner.image, "");
        EXPECT_EQ(banner.link, "");
        EXPECT_TRUE(banner.rotate);
        EXPECT_EQ(banner.rotate_time, 4000);
        // The pointers are asserted before the next line follows one of them.
        ASSERT_TRUE(banner.category && banner.product && banner.post);
        EXPECT_EQ(banner.category->id, 0);
    }
}

// The JSON carries false and 9000 for the rotation, yet the banner keeps true and 4000. The other
// values differ from their defaults, so a field that was not read would show.
TEST(BannerModelTest, InitJSON_Fields_ReadByName_RotateIgnored) {
    const BannerModel banner(kit::JSON::parse(R"({"banner_id":5,"banner_collection_id":6,"name":"ن",
        "enable_date":"e","disable_date":"d","link_type":"product","category_id":9,"sequence":3,
        "new_window":1,"rotate":false,"rotate_time":9000,"category":{"id":4},"product":{"id":8}})"));
    EXPECT_EQ(banner.banner_id, 5);
    EXPECT_EQ(banner.banner_collection_id, 6);
    EXPECT_EQ(banner.name, "ن");
    EXPECT_EQ(banner.enable_date, "e");
    EXPECT_EQ(banner.disable_date, "d");
    EXPECT_EQ(banner.link_type, "product");
    EXPECT_EQ(banner.category_id, 9);
    EXPECT_EQ(banner.sequence, 3);
    EXPECT_EQ(banner.new_window, 1);
    EXPECT_EQ(banner.category->id, 4);
    EXPECT_EQ(banner.product->id, 8);
    EXPECT_TRUE(banner.rotate);
    EXPECT_EQ(banner.rotate_time, 4000);
}

// Text is encoded without checking whether it was encoded already: the percent sign of "a%20b"
// becomes %25, which gives "a%2520b". The Persian letter becomes its two UTF-8 bytes. A number
// sign is encoded too, but the colon, slash, question mark, equals sign and ampersand that
// structure an address stay as they are.
TEST(BannerModelTest, InitJSON_ImageAndLink_ArePercentEncoded) {
    struct Case {
        const char* raw;
        const char* encoded;
    };
    const Case cases[] = {
        {"a b", "a%20b"},
        {"a%20b", "a%2520b"},
        {"ت", "%D8%AA"},
        {"x#y", "x%23y"},
        {"http://h/p?a=1&b=2", "http://h/p?a=1&b=2"},
    };
    for (const auto& c : cases) {
        const BannerModel banner(kit::JSON::object({{"image", c.raw}, {"link", c.raw}}));
        EXPECT_EQ(banner.image, c.encoded) << c.raw;
        EXPECT_EQ(banner.link, c.encoded) << c.raw;
    }
}

// An empty array gives no list at all, just like a value that is no array. In the mixed array the
// banner with sequence 9 stays ahead of the one with 1, so nothing is sorted, and the bare 3
// becomes a banner with id 0 instead of being dropped.
TEST(BannerModelTest, ArrayFrom_Values_KeepOrderAndNonObjects) {
    for (const auto& json : {kit::JSON::emptyArray(), kit::JSON::object(), kit::JSON("x"), kit::JSON()})
        EXPECT_FALSE(BannerModel::arrayFrom(json));
    const auto banners =
        BannerModel::arrayFrom(kit::JSON::parse(R"([{"sequence":9,"name":"a"},{"sequence":1},3])"));
    ASSERT_TRUE(banners);
    ASSERT_EQ(banners->size(), 3u);
    EXPECT_EQ((*banners)[0]->name, "a");
    EXPECT_EQ((*banners)[1]->sequence, 1);
    EXPECT_EQ((*banners)[2]->banner_id, 0);
}

TEST(BannerModelTest, FromProductImages_Images_GiveBannersWithStartValues) {
    EXPECT_FALSE(BannerModel::fromProductImages({}));
    auto first = std::make_shared<app::ProductImagesModel>();
    // This address already holds %20 and must come out the same; the encoding of the JSON path
    // would turn it into %2520.
    first->src = "http://h/a%20b.png";
    first->title = "اول";
    auto second = std::make_shared<app::ProductImagesModel>();
    second->src = "http://h/b.png";
    const auto banners = BannerModel::fromProductImages({first, second});
    ASSERT_TRUE(banners);
    ASSERT_EQ(banners->size(), 2u);
    EXPECT_EQ((*banners)[0]->image, "http://h/a%20b.png");
    EXPECT_EQ((*banners)[0]->name, "اول");
    EXPECT_EQ((*banners)[1]->image, "http://h/b.png");
    // An id of 1 and no category show that the banner was built without JSON, which would have
    // given 0 and an object.
    EXPECT_EQ((*banners)[1]->banner_id, 1);
    EXPECT_EQ((*banners)[1]->link, "");
    EXPECT_FALSE((*banners)[1]->category);
}

}  // namespace
