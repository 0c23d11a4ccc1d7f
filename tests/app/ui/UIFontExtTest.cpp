/*
 * Checks that the app's font helpers give the expected face and point size, with three fixed sizes
 * and two that the caller chooses.
 */
#include <gtest/gtest.h>

#include "foundation/Testing.h"
#include "ui/UIFontExt.h"

namespace app {
namespace {

class UIFontExtTest : public ::testing::Test {
  protected:
    void SetUp() override { kit::testing::resetPlatform(); }
};

// The English font is the one row with another face, Coolvetica. The rest are bold IRANSans at 11,
// 13, 15 or the size passed in.
TEST_F(UIFontExtTest, AppFontSet_EachMember_GivesItsFaceAndSize) {
    const struct {
        const char* member;
        kit::UIFont font;
        const char* face;
        kit::CGFloat size;
    } cases[] = {
        {"smallFont", UIFontExt::smallFont(), "IRANSans-bold", 11},
        {"mediumFont", UIFontExt::mediumFont(), "IRANSans-bold", 13},
        {"largeFont", UIFontExt::largeFont(), "IRANSans-bold", 15},
        {"customSize", UIFontExt::customSize(21), "IRANSans-bold", 21},
        {"ApplicationEnglishFont", UIFontExt::ApplicationEnglishFont(18), "Coolvetica", 18},
    };
    // The fonts were made while the table was built, so this loop just compares them, and the
    // member name marks the row that failed.
    for (const auto& c : cases) {
        EXPECT_EQ(c.font.fontName(), c.face) << c.member;
        EXPECT_EQ(c.font.pointSize(), c.size) << c.member;
    }
}

}  // namespace
}  // namespace app
