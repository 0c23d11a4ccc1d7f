// A new shopper end to end against the demo shop: signs up with the customer form, gives the delivery
// address with a province, a city and a map pin from a position fix, and after a restart on the same data
// folder is still signed in; the shop keeps the account, so signing in again with it works.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "AppScriptTest.h"
#include "support/TempFolder.h"

namespace {

constexpr const char* kPassword = "Golestan-1402";
constexpr const char* kEmail = "narges.ahmadi@example.ir";

using support::fileText;

// The profile tab's sign-up hand-off opens the form; the profile panel shows once the shop has the account.
const std::string kSignUp = std::string(
                                "wait 5\n"
                                "tab 1\n"
                                "wait 1\n"
                                "expect screen LoginViewController\n"
                                "tap \"ثبت نام\"\n"
                                "wait 2\n"
                                "expect screen NewRegisterVC\n"
                                "focus \"نام\"\n"
                                "type \"نرگس\"\n"
                                "focus \"نام خانوادگی\"\n"
                                "type \"احمدی\"\n"
                                "focus \"نام کاربری\"\n"
                                "type \"narges.ahmadi\"\n"
                                "focus \"ایمیل\"\n"
                                "type \"") +
                            kEmail +
                            "\"\n"
                            "focus \"رمز عبور\"\n"
                            "type \"" +
                            kPassword +
                            "\"\n"
                            "focus \"تکرار\"\n"
                            "type \"" +
                            kPassword +
                            "\"\n"
                            "tap \"ذخیره و ادامه\"\n"
                            "wait 2\n"
                            "expect screen LoginViewController\n"
                            "expect text \"" +
                            kEmail +
                            "\"\n"
                            "expect text \"تغییر آدرس\"\n"
                            "expect no text \"ورود\"\n";

// The address in Kashan: Isfahan province (third in the shop's list), its second city, and a pin from a fix
// taken in the map picker that the banner row opens.
constexpr const char* kAddress =
    "tap \"تغییر آدرس\"\n"
    "wait 2\n"
    "expect screen NewRegisterVC\n"
    "focus \"نام خود را وارد کنید\"\n"
    "type \"نرگس\"\n"
    "focus \"نام خانوادگی\"\n"
    "type \"احمدی\"\n"
    "select 0 3\n"
    "expect text \"خراسان رضوی\"\n"
    "pick 2\n"
    "select 0 3\n"
    "wait 1\n"
    "expect text \"اصفهان\"\n"
    "select 0 4\n"
    "expect text \"نجف‌آباد\"\n"
    "pick 1\n"
    "select 0 4\n"
    "expect text \"کاشان\"\n"
    "select 0 5\n"
    "type \"خیابان امیرکبیر، کوچه گلستان، پلاک ۱۲\"\n"
    "focus \"09xxxxxxxxx\"\n"
    "type \"09131234567\"\n"
    // The banner row under the two delivery rows of the shop's receive times opens the picker.
    "select 0 14\n"
    "wait 1\n"
    "expect screen MyMapViewController\n"
    "locate 33.9850 51.4100\n"
    "wait 1\n"
    "dump\n"
    "tap \"انتخاب این محل\"\n"
    "wait 1\n"
    "expect screen NewRegisterVC\n"
    "tap \"ذخیره و ادامه\"\n"
    "wait 2\n"
    "expect effect banner \"اطلاعات با موفقیت ذخیره شد.\"\n";

class SignUpJourneyTest : public e2e::AppScriptTest {
  protected:
    void expectNoPassword(const e2e::ChildProcess::Finished& run) {
        EXPECT_EQ(run.out.find(kPassword), std::string::npos);
        EXPECT_EQ(run.err.find(kPassword), std::string::npos);
    }
};

TEST_F(SignUpJourneyTest, SignUpWithAnAddressAndAPin_ThenARestartFindsTheCustomerSignedIn) {
    const int port = startDemoShop();
    ASSERT_GT(port, 0);

    auto signUp = runScript(port, kSignUp + kAddress);
    ASSERT_EQ(signUp.status, 0) << signUp.err << signUp.out;
    expectNoPassword(signUp);
    // The picker's map went to the fix before its point was chosen.
    EXPECT_NE(signUp.out.find("Map center 33.985,51.41 "), std::string::npos) << signUp.out;
    const std::string stored = fileText(folder.file("data") + "/defaults.json");
    EXPECT_NE(stored.find("narges.ahmadi"), std::string::npos) << stored;
    EXPECT_NE(stored.find("33.985"), std::string::npos) << stored;
    // No file the app keeps holds the password in plain text.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder.file("data"))) {
        if (entry.is_regular_file()) {
            EXPECT_EQ(fileText(entry.path().string()).find(kPassword), std::string::npos) << entry.path();
        }
    }

    // The same data folder: the stored customer shows on the profile panel, and the form keeps the address.
    auto restart = runScript(port, std::string("wait 5\n"
                                               "tab 1\n"
                                               "wait 1\n"
                                               "expect text \"") +
                                       kEmail +
                                       "\"\n"
                                       "expect no text \"ورود\"\n"
                                       "menu\n"
                                       "expect text \"نرگس احمدی\"\n"
                                       "menu\n"
                                       "tap \"تغییر آدرس\"\n"
                                       "wait 2\n"
                                       "expect text \"اصفهان\"\n"
                                       "expect text \"کاشان\"\n"
                                       "expect text \"09131234567\"\n"
                                       "expect text \"خیابان امیرکبیر، کوچه گلستان، پلاک ۱۲\"\n");
    ASSERT_EQ(restart.status, 0) << restart.err << restart.out;

    // The shop took both requests, and the account it made signs in with the chosen password.
    const std::string log = fileText(folder.file("shop.log"));
    EXPECT_NE(log.find("POST /zephlon/customers 200"), std::string::npos) << log;
    EXPECT_NE(log.find("/update 200"), std::string::npos) << log;
    auto signIn = runScript(port, std::string("wait 5\n"
                                              "tab 1\n"
                                              "wait 1\n"
                                              "tap \"خروج از پروفایل\"\n"
                                              "wait 1\n"
                                              "focus \"نام کاربری یا ایمیل\"\n"
                                              "type \"narges.ahmadi\"\n"
                                              "focus \"رمز عبور\"\n"
                                              "type \"") +
                                      kPassword +
                                      "\"\n"
                                      "tap \"ورود\"\n"
                                      "wait 2\n"
                                      "expect text \"" +
                                      kEmail +
                                      "\"\n"
                                      "tap \"تغییر آدرس\"\n"
                                      "wait 2\n"
                                      "expect text \"کاشان\"\n"
                                      "expect text \"خیابان امیرکبیر، کوچه گلستان، پلاک ۱۲\"\n");
    EXPECT_EQ(signIn.status, 0) << signIn.err << signIn.out;
    expectNoPassword(signIn);
}

}  // namespace
