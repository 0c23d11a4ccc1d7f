/*
 * Parses the downloadable files of a product in the order sent, and gives an absent list when the
 * input holds no usable one.
 */
#include <gtest/gtest.h>

#include "app/models/ModelTestSupport.h"
#include "models/downloadsModel.h"

namespace app {
namespace {

using testing::parsed;

class downloadsModelTest : public testing::ModelTest {};

TEST_F(downloadsModelTest, Parse_NoListOrEmptyList_GivesAbsent) {
    for (const auto& value : testing::nonLists()) {
        EXPECT_FALSE(downloadsModel::parse(value).has_value()) << value.compact();
    }
}

TEST_F(downloadsModelTest, Parse_List_GivesFilesInOrder) {
    const auto files = downloadsModel::parse(
        parsed(R"([{"id": 7, "name": "راهنما", "file": "https://shop.example/a%20b.pdf"}, {"id": "8"}])"));
    ASSERT_TRUE(files.has_value());
    ASSERT_EQ(files->size(), 2u);
    // The id was sent as the number 7 and is kept as text, like the "8" of the second file.
    EXPECT_EQ(files->at(0).id, "7");
    EXPECT_EQ(files->at(0).name, "راهنما");
    // The address keeps its "%20": decoding it would put a raw space into the link.
    EXPECT_EQ(files->at(0).file, "https://shop.example/a%20b.pdf");
    EXPECT_EQ(files->at(1).id, "8");
    EXPECT_EQ(files->at(1).file, "");
}

}  // namespace
}  // namespace app
