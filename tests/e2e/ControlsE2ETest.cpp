// Controls a finger reaches, through the program's own shell against the demo shop: the home rows and the
// lottery board inside one, the product page's share sheet and seller phone, a review's stars.
#include <gtest/gtest.h>

#include <string>

#include "AppScriptTest.h"
#include "ScriptSteps.h"

namespace {

using e2e::AppScriptTest;
using e2e::steps::kStarted;

class ControlsE2ETest : public AppScriptTest {
  protected:
    std::string openSamovar() {
        return "push \"" + std::string(TULVENMARK_SOURCE_DIR) + "/tools/demo-shop/samples" +
               "/product-301.json\"\nwait 2\nexpect screen NewProductDetailsViewController\n";
    }
};

TEST_F(ControlsE2ETest, HomeRows_TapByNumberHitsTheRowsButton_AndTheBoardsEntryOpensTheBoard) {
    const int port = startDemoShop();
    ASSERT_GT(port, 0);
    auto run = runScript(port, std::string(kStarted) +
                                   // Row 3 is one big button: the finger in its middle presses it.
                                   "tap 3\n"
                                   "wait 1\n"
                                   "expect screen SearchPopupViewController\n"
                                   "back\n"
                                   "wait 1\n"
                                   "expect screen ExploreViewController\n"
                                   // A name on the lottery board listens for taps inside the row.
                                   "tap \"مریم کاظمی\"\n"
                                   "wait 2\n"
                                   "expect screen LotteryLeaderBoard\n");
    EXPECT_EQ(run.status, 0) << run.err << run.out;
}

TEST_F(ControlsE2ETest, ProductPage_ShareSheetClosesAndThePhoneGoesOut) {
    const int port = startDemoShop();
    ASSERT_GT(port, 0);
    auto run = runScript(port, std::string(kStarted) + openSamovar() +
                                   "tap \"اشتراک گذاری\"\n"
                                   "wait 1\n"
                                   "expect screen UIActivityViewController\n"
                                   "dump\n"
                                   "tap Cancel\n"
                                   "expect screen NewProductDetailsViewController\n"
                                   "tap \"اشتراک گذاری\"\n"
                                   "wait 1\n"
                                   "back\n"
                                   "expect screen NewProductDetailsViewController\n"
                                   "scroll down 20\n"
                                   "tap \"02166701234\"\n");
    ASSERT_EQ(run.status, 0) << run.err << run.out;
    EXPECT_NE(run.out.find("  Button [10] \"Cancel\"\n"), std::string::npos) << run.out;
    // A script shows what left the app as an interactive run does.
    EXPECT_NE(run.out.find("share: \"سماور برقی استیل\" \"http"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("open: tel://02166701234\n"), std::string::npos) << run.out;
}

TEST_F(ControlsE2ETest, Reviews_AddButtonOpensTheFormWhoseStarsAreSet) {
    const int port = startDemoShop();
    ASSERT_GT(port, 0);
    auto run = runScript(port, std::string(kStarted) + openSamovar() +
                                   "tap \"نظرات\"\n"
                                   "wait 2\n"
                                   "expect screen CommentsViewController\n"
                                   "dump\n"
                                   "tap AddNewComment\n"
                                   "wait 1\n"
                                   "expect screen NewCommentViewController\n"
                                   "rate 4\n"
                                   "dump\n"
                                   "focus \"نام و نام خانوادگی\"\n"
                                   "type \"سارا نوری\"\n"
                                   "focus \"آدرس ایمیل\"\n"
                                   "type \"sara.nouri@example.com\"\n"
                                   "focus \"متن پیام\"\n"
                                   "type \"چهار ستاره\"\n"
                                   "tap \"ثبت نظر\"\n"
                                   "wait 2\n"
                                   "expect effect banner \"پیام شما با موفقیت ثبت شد\"\n"
                                   "expect screen CommentsViewController\n"
                                   // The form's cancel closes it, and `back` takes that cancel.
                                   "tap AddNewComment\n"
                                   "wait 1\n"
                                   "back\n"
                                   "wait 1\n"
                                   "expect screen CommentsViewController\n");
    ASSERT_EQ(run.status, 0) << run.err << run.out;
    EXPECT_NE(run.out.find("  Button [1] \"AddNewComment\"\n"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("Rating [4] \"4\"\n"), std::string::npos) << run.out;
}

}  // namespace
