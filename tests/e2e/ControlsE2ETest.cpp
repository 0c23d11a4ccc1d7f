// Controls a finger reaches, through the program's own shell against the demo shop: the home rows and the
// lottery board inside one, a row partly below the window, the product page's share sheet and seller
// phone, a review's stars, a form's wheel below the window, and leaving the side menu and its sheet.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "AppScriptTest.h"
#include "ScriptSteps.h"

namespace {

using e2e::AppScriptTest;
using e2e::steps::kSignInAsDemo;
using e2e::steps::kStarted;
using e2e::steps::kToTheNovels;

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

// The last banner row, a link to the category list, stands partly below the window after these scrolls (the
// waits let the banners' images come and the rows take their heights).
TEST_F(ControlsE2ETest, HomeRows_RowPartlyBelowTheWindow_IsTappedWhereItShows) {
    const int port = startDemoShop();
    ASSERT_GT(port, 0);
    const std::string scrolled = std::string(kStarted) + "scroll down 10\nwait 2\nscroll down 7\nwait 2\n";
    auto shown = runScript(port, scrolled + "dump\n");
    ASSERT_EQ(shown.status, 0) << shown.err << shown.out;
    std::smatch row;
    ASSERT_TRUE(std::regex_search(shown.out, row, std::regex(R"(Row \[(\d+)\] 0\.20[ \n])"))) << shown.out;
    auto run = runScript(port, scrolled + "tap " + row[1].str() +
                                   "\n"
                                   "wait 1\n"
                                   "expect screen CategoriesTableViewController\n");
    EXPECT_EQ(run.status, 0) << run.err << run.out;
}

// `select` opens the receive-day wheel of the checkout form under its row, below the window; `pick` finds
// it there. Without a sheet or a wheel, `pick` names both.
TEST_F(ControlsE2ETest, CheckoutForm_PickTurnsTheWheelBelowTheWindow) {
    const int port = startDemoShop();
    ASSERT_GT(port, 0);
    auto nothing = runScript(port, std::string(kStarted) + "pick 1\n");
    EXPECT_EQ(nothing.status, 2);
    EXPECT_NE(nothing.err.find("no picker sheet is showing and no wheel is open"), std::string::npos)
        << nothing.err;
    auto run = runScript(port, std::string(kStarted) + kSignInAsDemo + kToTheNovels +
                                   "tap \"بوف کور\"\nwait 2\n"
                                   "tap \"افزودن به سبد خرید\"\nwait 2\n"
                                   "tab 0\nwait 2\n"
                                   "tap \"ادامه فرایند خرید\"\nwait 2\n"
                                   "expect screen NewRegisterVC\n"
                                   "select 0 11\n"
                                   "pick 2\n"
                                   "expect text \"دوشنبه\"\n");
    EXPECT_EQ(run.status, 0) << run.err << run.out;
}

// `back` closes the side menu, and on the menu's language sheet takes its cancel (the language stays).
TEST_F(ControlsE2ETest, SideMenu_BackClosesItAndCancelsItsSheet) {
    const int port = startDemoShop();
    ASSERT_GT(port, 0);
    auto run = runScript(port, std::string(kStarted) +
                                   "menu\n"
                                   "expect screen RightMenuViewController\n"
                                   "back\n"
                                   "wait 1\n"
                                   "expect screen ExploreViewController\n"
                                   "menu\n"
                                   "tap \"انتخاب زبان\"\n"
                                   "wait 1\n"
                                   "expect text \"English\"\n"
                                   "back\n"
                                   "wait 1\n"
                                   "expect no text \"English\"\n"
                                   // The menu closed as its entry was tapped.
                                   "expect screen ExploreViewController\n"
                                   "expect text \"ارسال رایگان برای خریدهای بالای ۲ میلیون تومان\"\n");
    EXPECT_EQ(run.status, 0) << run.err << run.out;
}

}  // namespace
