/*
 * Checks how ProductImagesModel reads image objects from JSON. List elements become records in the
 * order sent, src is percent-encoded during construction while the other texts stay as sent, and
 * imageUrl gives back that stored src for each of the three sizes.
 */
#include <gtest/gtest.h>

#include "app/models/ModelTestSupport.h"
#include "models/ProductImagesModel.h"

namespace app {
namespace {

using testing::parsed;
using ImageSize = ShopSettings::ImageSize;

class ProductImagesModelTest : public testing::ModelTest {};

// Sorting by position would put id 3 before ids 2 and 1. The bare 7 is not dropped but becomes a
// record with id 0, so indexes still match the reply.
TEST_F(ProductImagesModelTest, ArrayFrom_List_KeepsReplyOrderNotPositions) {
    const auto images = ProductImagesModel::arrayFrom(
        parsed(R"([{"id": 1, "position": 2}, {"id": 2, "position": 1}, 7, {"id": 3, "position": 0}])"));
    std::vector<std::int64_t> ids;
    for (const auto& image : images) ids.push_back(image->id);
    EXPECT_EQ(ids, (std::vector<std::int64_t>{1, 2, 0, 3}));
}

TEST_F(ProductImagesModelTest, ArrayFrom_NoList_GivesAnEmptyList) {
    for (const auto& value : testing::nonLists()) {
        EXPECT_TRUE(ProductImagesModel::arrayFrom(value).empty()) << value.compact();
    }
}

// The letter ک becomes its two UTF-8 bytes, %DA%A9, and the space becomes %20.
TEST_F(ProductImagesModelTest, Init_FullObject_EncodesOnlySrc) {
    const ProductImagesModel image(parsed(R"({"position": 3, "id": 90, "created_at": "2023-01-01",
        "src": "https://shop.example/img/ک 1.jpg", "title": "a b", "alt": "%20", "updated_at": "u"})"));
    EXPECT_EQ(image.position, 3);
    EXPECT_EQ(image.id, 90);
    EXPECT_EQ(image.created_at, "2023-01-01");
    EXPECT_EQ(image.src, "https://shop.example/img/%DA%A9%201.jpg");
    EXPECT_EQ(image.title, "a b");
    EXPECT_EQ(image.alt, "%20");
    EXPECT_EQ(image.updated_at, "u");
}

// Encoding does not look for earlier encoding: the percent sign itself becomes %25, so "%20" turns
// into "%2520". The port and the query pass through unchanged.
TEST_F(ProductImagesModelTest, Init_Src_IsEncodedOnceMore) {
    struct Case {
        const char* sent;
        std::string stored;
    };
    const Case cases[] = {
        {"https://shop.example/a b.jpg", "https://shop.example/a%20b.jpg"},
        {"https://shop.example/a%20b.jpg", "https://shop.example/a%2520b.jpg"},
        {"https://shop.example:8080/x/y.jpg?w=300", "https://shop.example:8080/x/y.jpg?w=300"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ProductImagesModel(kit::JSON::object({{"src", c.sent}})).src, c.stored) << c.sent;
    }
}

TEST_F(ProductImagesModelTest, ImageUrl_EverySize_GivesSrc) {
    const ProductImagesModel image(parsed(R"({"src": "https://shop.example/a.jpg"})"));
    const ProductImagesModel noSrc(kit::JSON::object());
    for (auto size : {ImageSize::large, ImageSize::medium, ImageSize::small}) {
        EXPECT_EQ(image.imageUrl(size), "https://shop.example/a.jpg");
        EXPECT_EQ(noSrc.imageUrl(size), "");
    }
}

}  // namespace
}  // namespace app
