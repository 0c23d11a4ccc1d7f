/*
 * Drives the program through text scripts: each test starts a demo shop, hands its port and a
 * script to the runner, and judges the run by its exit status. Four of the five tests put the
 * shared sign-in steps in front of their own, so a change to those steps or to the demo account
 * reaches all four. Script lines hold most of the checks. Where a check depends on the order or
 * layout of printed rows, the script dumps the screen and the test searches the captured output
 * afterwards.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "AppScriptTest.h"
#include "ChildProcess.h"
#include "foundation/Testing.h"
#include "support/TempFolder.h"

// The profile tab end to end: the demo customer signs in, sees the profile panel, then registers lottery
// codes from the side menu's lotteries page.
namespace {

using namespace std::chrono_literals;
using e2e::ChildProcess;

using ProfileJourneyTest = e2e::AppScriptTest;

// Tests append their own lines straight after this text, so it has to end with a newline and leave
// the profile panel showing. The last three expectations prove the sign-in by content: the
// customer's address and the sign-out button are there, and the forgotten-password link is gone.
constexpr const char* kSignIn =
    "wait 5\n"
    "expect screen ExploreViewController\n"
    "tab 1\n"
    "wait 1\n"
    "expect screen LoginViewController\n"
    "expect text \"پروفایل\"\n"
    "focus \"نام کاربری یا ایمیل\"\n"
    "type \"demo\"\n"
    "focus \"رمز عبور\"\n"
    "type \"demo1234\"\n"
    "tap \"ورود\"\n"
    "wait 2\n"
    "expect text \"demo@example.com\"\n"
    "expect text \"خروج از پروفایل\"\n"
    "expect no text \"رمز عبور را فراموش کرده اید؟\"\n";

TEST_F(ProfileJourneyTest, SignIn_ThenTheProfilePanel_ThenALotteryCode) {
    const int port = startDemoShop();
    // A port of zero or less means the shop did not start, so the test stops here before running a
    // script that has nothing to talk to.
    ASSERT_GT(port, 0);
    // The two codes take opposite paths. NOROOZ-1404 is accepted and the field empties, which is
    // why the field can be found by its placeholder again; NOROOZ-1403 is refused as already
    // registered and stays in the field. No earlier step registers NOROOZ-1403, so the refusal
    // rests on the shop's own data.
    auto run = runScript(port, std::string(kSignIn) +
                                   "menu\n"
                                   "expect text \"سارا رضایی\"\n"
                                   "tap \"قرعه‌کشی\"\n"
                                   "wait 2\n"
                                   "expect screen LotteriesViewController\n"
                                   "expect text \"قرعه‌کشی بزرگ نوروزی\"\n"
                                   "expect text \"فعال\"\n"
                                   "expect text \"تمام شده\"\n"
                                   "focus \"کد قرعه کشی\"\n"
                                   "type \"NOROOZ-1404\"\n"
                                   "tap \"ثبت کد\"\n"
                                   "wait 1\n"
                                   "expect effect banner \"کد با موفقیت ثبت شد.\"\n"
                                   "expect no text \"NOROOZ-1404\"\n"
                                   "focus \"کد قرعه کشی\"\n"
                                   "type \"NOROOZ-1403\"\n"
                                   "tap \"ثبت کد\"\n"
                                   "wait 1\n"
                                   "expect effect banner \"این کد قبلا ثبت شده است.\"\n"
                                   "expect text \"NOROOZ-1403\"\n"
                                   "dump\n");
    ASSERT_EQ(run.status, 0) << run.err << run.out;
    // The start date has no expectation in the script, so it is looked up in the output. The match
    // is exact, down to the Persian digits and the two spaces before the colon.
    EXPECT_NE(run.out.find("تاریخ شروع  : ۱۴۰۳/۱۲/۱۱"), std::string::npos) << run.out;
    // The password was typed into a masked field: it is on neither the screen nor the console.
    EXPECT_EQ(run.out.find("demo1234"), std::string::npos);
    EXPECT_EQ(run.err.find("demo1234"), std::string::npos);
}

// Signing out leaves the user name in the sign-in form but not the password, so the next tap on the
// sign-in button does not sign the customer straight back in.
TEST_F(ProfileJourneyTest, SignOut_EmptiesThePassword_SoSignInAsksForItAgain) {
    const int port = startDemoShop();
    ASSERT_GT(port, 0);
    // The sign-in button is tapped with nothing retyped, so the shop has to refuse and an alert
    // appears. Once that is dismissed, the missing sign-out button shows that the customer is
    // still signed out.
    auto run = runScript(port, std::string(kSignIn) +
                                   "tap \"خروج از پروفایل\"\n"
                                   "wait 1\n"
                                   "expect effect banner \"با موفقیت خارج شدید.\"\n"
                                   "dump\n"
                                   "tap \"ورود\"\n"
                                   "wait 2\n"
                                   "expect text \"نام کاربری یا رمزعبور صحیح نمی باشد.\"\n"
                                   "tap \"باشه\"\n"
                                   "wait 1\n"
                                   "expect no text \"خروج از پروفایل\"\n");
    ASSERT_EQ(run.status, 0) << run.err << run.out;
    // Searching from the end skips the sign-in screens printed earlier in the run, whose fields
    // held other contents.
    const std::string form = run.out.substr(run.out.rfind("screen: LoginViewController"));
    // A filled field prints its text in quotes, an empty one its placeholder. Both rows sit in one
    // search string, so they must also be adjacent and in this order.
    EXPECT_NE(form.find("Field [1] \"demo\" name \"txt_email\"\n"
                        "Field [2] placeholder \"رمز عبور\" name \"txt_password\"\n"),
              std::string::npos)
        << form;
}

// The demo customer has no point on the map yet: the address form shows the banner, and a point chosen
// through it comes back as the map row, centred on that point with its pin.
TEST_F(ProfileJourneyTest, ChangeAddress_PointChosenThroughTheBanner_ShowsOnTheMapRow) {
    const int port = startDemoShop();
    ASSERT_GT(port, 0);
    // The two dumps bracket the choice of a point: the first records row 14 of section 0 before
    // it, the second after it. The same row is printed as 0.14, which the searches below rely on.
    auto run = runScript(port, std::string(kSignIn) +
                                   "tap \"تغییر آدرس\"\n"
                                   "wait 2\n"
                                   "expect screen NewRegisterVC\n"
                                   "scroll down 20\n"
                                   "dump\n"
                                   "select 0 14\n"
                                   "wait 1\n"
                                   "expect screen MyMapViewController\n"
                                   "locate 35.7219 51.3347\n"
                                   "wait 1\n"
                                   "tap \"انتخاب این محل\"\n"
                                   "wait 1\n"
                                   "expect screen NewRegisterVC\n"
                                   "dump\n");
    ASSERT_EQ(run.status, 0) << run.err << run.out;
    const auto banner = run.out.find(" 0.14\n  Image ");
    EXPECT_NE(banner, std::string::npos) << run.out;
    // Starting at the banner's position makes the map row count only if it comes after the banner,
    // which proves the row changed. The centre must equal the point given to `locate`,
    // 35.7219,51.3347.
    EXPECT_NE(
        run.out.find(" 0.14\n  Map center 35.7219,51.3347 span 0.025,0.025 pins \"\" touch off", banner),
        std::string::npos)
        << run.out;
}

// The shop's share text carries the code placeholder, as a real shop's does; the code is derived from the
// user name ("demo").
TEST_F(ProfileJourneyTest, ReferAFriend_TheShareMessageCarriesTheCustomersCode) {
    const int port = startDemoShop();
    ASSERT_GT(port, 0);
    // The code is expected twice, on the page and inside the shared message, so a placeholder left
    // unreplaced fails the last step. Signing in as another user in the shared steps would call
    // for another code here.
    auto run =
        runScript(port, std::string(kSignIn) +
                            "menu\n"
                            "tap \"معرفی به دوستان\"\n"
                            "wait 1\n"
                            "expect screen IntroduceToFreindViewController\n"
                            "expect text \"fe01ce2\"\n"
                            "tap \"ارسال برای دوستان\"\n"
                            "expect effect share \"با کد معرف من fe01ce2 از فروشگاه Tulvenmark خرید کن و 20 "
                            "امتیاز هدیه بگیر.\"\n");
    // The script holds all the checks and nothing below reads the output, so a non-fatal
    // expectation is enough.
    EXPECT_EQ(run.status, 0) << run.err << run.out;
}

// Starts signed out, so it goes to the tab itself instead of using the shared sign-in steps. A
// refused address must leave the recovery panel open, and an accepted one must close it.
TEST_F(ProfileJourneyTest, ForgottenPassword_IsAskedForAndTheSignInPanelComesBack) {
    const int port = startDemoShop();
    ASSERT_GT(port, 0);
    // After the refusal the field still holds the rejected address, so the second attempt finds it
    // by that text and not by its placeholder.
    auto run = runScript(port,
                         "wait 5\n"
                         "tab 1\n"
                         "wait 1\n"
                         "tap \"رمز عبور را فراموش کرده اید؟\"\n"
                         "expect text \"بازیابی رمز عبور\"\n"
                         "focus \"ایمیل یا نام کاربری\"\n"
                         "type \"sara.karimi@example.ir\"\n"
                         "tap \"ارسال\"\n"
                         "wait 1\n"
                         "expect effect banner \"ایمیل یا نام کاربری وارد شده معتبر نمی باشد\"\n"
                         "expect text \"بازیابی رمز عبور\"\n"
                         "focus \"sara.karimi@example.ir\"\n"
                         "type \"demo@example.com\"\n"
                         "tap \"ارسال\"\n"
                         "wait 1\n"
                         "expect effect banner \"ایمیل بازیابی رمزعبور، با موفقیت برایتان ارسال شد\"\n"
                         "expect no text \"بازیابی رمز عبور\"\n"
                         "expect text \"رمز عبور را فراموش کرده اید؟\"\n");
    EXPECT_EQ(run.status, 0) << run.err << run.out;
}

}  // namespace
