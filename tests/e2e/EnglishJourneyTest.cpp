/*
 * Runs two scripts in a row against one demo shop. The first switches the language, then walks the
 * sign-in panel, the password reset, a product and the cart. The second starts the program again
 * without switching and signs in, so it passes only if the first run stored the choice, and the
 * two cannot be swapped.
 */
#include <gtest/gtest.h>

#include <string>

#include "AppScriptTest.h"
#include "ScriptSteps.h"

// English chosen in the side menu: the app's own screens speak it at once and after a restart on the same
// data folder; the shop's own texts (the sign-in fields' names) stay as the shop wrote them.
namespace {

using EnglishJourneyTest = e2e::AppScriptTest;

// The entry is tapped by its Persian title, so these steps work only while the app still speaks
// Persian.
constexpr const char* kChooseEnglish =
    "menu\n"
    "tap \"انتخاب زبان\"\n"
    "wait 1\n"
    "tap English\n"
    "wait 5\n";

// Both runs use this, and both must be signed out here, or tab 1 would not show the sign-in
// screen. The `expect no text` lines catch a Persian label left beside its English one. It ends on
// that screen, where the steps that follow it carry on.
constexpr const char* kSignInPanelInEnglish =
    "tab 1\n"
    "wait 1\n"
    "expect screen LoginViewController\n"
    "expect text \"Login\"\n"
    "expect text \"Sign up\"\n"
    "expect text \"Forgot your password?\"\n"
    "expect no text \"ورود\"\n"
    "expect no text \"ثبت نام\"\n"
    "expect no text \"رمز عبور را فراموش کرده اید؟\"\n";

TEST_F(EnglishJourneyTest, EnglishChosen_TheProfileTabAndCartSpeakIt_AndStillDoAfterARestart) {
    const int port = startDemoShop();
    ASSERT_GT(port, 0);
    // The novel is still tapped by its Persian title, which comes from the shop, while the button
    // under it is the app's own and is tapped in English.
    auto chosen = runScript(port, std::string(e2e::steps::kStarted) + kChooseEnglish + kSignInPanelInEnglish +
                                      "tap \"Forgot your password?\"\n"
                                      "wait 1\n"
                                      "expect text \"Reset password\"\n"
                                      "expect text \"Send\"\n"
                                      "expect text \"Cancel\"\n" +
                                      e2e::steps::kToTheNovels +
                                      "tap \"بوف کور\"\n"
                                      "wait 2\n"
                                      "tap \"Add to cart\"\n"
                                      "wait 2\n"
                                      "expect effect banner \"Added to your cart.\"\n"
                                      "tab 0\n"
                                      "wait 2\n"
                                      "expect text \"Apply coupon\"\n"
                                      "expect text \"Cart subtotal\"\n"
                                      "expect text \"Continue to checkout\"\n"
                                      "dump\n");
    // The script's `expect` lines reach the test only through this status. It is an ASSERT because
    // the restart means nothing unless English was chosen first.
    ASSERT_EQ(chosen.status, 0) << chosen.err << chosen.out;

    // `kChooseEnglish` is left out on purpose: English here can only come from the data folder.
    auto restarted = runScript(port, std::string(e2e::steps::kStarted) + kSignInPanelInEnglish +
                                         "focus \"نام کاربری یا ایمیل\"\n"
                                         "type \"demo\"\n"
                                         "focus \"رمز عبور\"\n"
                                         "type \"demo1234\"\n"
                                         "tap \"Login\"\n"
                                         "wait 2\n"
                                         "expect text \"demo@example.com\"\n"
                                         "expect text \"Sign out\"\n"
                                         "expect text \"Edit profile\"\n"
                                         "expect text \"Change address\"\n"
                                         "menu\n"
                                         "expect text \"Language\"\n"
                                         "dump\n");
    ASSERT_EQ(restarted.status, 0) << restarted.err << restarted.out;
}

}  // namespace
