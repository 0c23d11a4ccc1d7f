/*
 * Checks that IntroduceTofriendsModel reads its texts from the options reply and falls back to
 * empty texts when the value is not an object.
 */
#include <gtest/gtest.h>

#include "core/IntroduceTofriendsModel.h"
#include "foundation/Testing.h"
#include "support/FixtureFile.h"

namespace app {
namespace {

class IntroduceTofriendsModelTest : public ::testing::Test {
  protected:
    void SetUp() override { kit::testing::resetPlatform(); }
};

// The two point values are kept as text, "50" and "20", so code that calculates with them has to
// convert them first.
TEST_F(IntroduceTofriendsModelTest, Init_OptionsFixture_ReadsEveryTextPointsIncluded) {
    const IntroduceTofriendsModel model(
        support::fixture("get_options_v2-full.json").at("data.introduce_to_friends"));
    EXPECT_EQ(model.status, "enable");
    EXPECT_EQ(model.sidebar_title, "معرفی به دوستان");
    EXPECT_EQ(model.shared_text, "با کد من خرید کن");
    EXPECT_EQ(model.share_page_text, "دوستانت را دعوت کن");
    EXPECT_EQ(model.referrer_point, "50");
    EXPECT_EQ(model.referred_user_point, "20");
}

// Covers a missing value, a plain text and a list. The model has no error state, so bad input
// looks the same as empty fields.
TEST_F(IntroduceTofriendsModelTest, Init_NotAnObject_GivesEmptyTexts) {
    for (const auto& value : {kit::JSON(), kit::JSON("enable"), kit::JSON::parse("[]")}) {
        const IntroduceTofriendsModel model(value);
        // The joined text is empty only if each of the six parts is.
        EXPECT_EQ(model.status + model.sidebar_title + model.shared_text + model.share_page_text +
                      model.referrer_point + model.referred_user_point,
                  "");
    }
}

}  // namespace
}  // namespace app
