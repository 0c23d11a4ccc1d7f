// The way back from the bank through the program against the demo shop: an order remembered in the stored
// customer survives a restart, the result page offers its repay, the bank page the repay opens marks it
// paid, and the next return shows it paid.
#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "AppScriptTest.h"
#include "ChildProcess.h"
#include "ScriptSteps.h"
#include "foundation/Testing.h"
#include "support/TempFolder.h"

namespace {

using namespace std::chrono_literals;
using e2e::ChildProcess;

// A seeded order of the demo shop that waits for its payment.
constexpr const char* kUnpaidOrder = "4057";

using support::fileText;

class CheckoutJourneyTest : public e2e::AppScriptTest {
  protected:
    // Leaves the order in the stored customer, as the checkout does before it opens the bank page.
    bool rememberOrder(const std::string& order) { return setStoredNumber("lastOrderId", std::stoll(order)); }
};

TEST_F(CheckoutJourneyTest, UnpaidOrderAfterARestart_RepayOpensTheBank_ThenTheNextReturnShowsItPaid) {
    const int port = startDemoShop();
    ASSERT_GT(port, 0);
    auto first = runScript(port, "wait 5\n");
    ASSERT_EQ(first.status, 0) << first.err;
    ASSERT_TRUE(rememberOrder(kUnpaidOrder));

    const std::string bank = "http://127.0.0.1:" + std::to_string(port) + "/pay/" + kUnpaidOrder;
    auto unpaid = runScript(port,
                            "wait 5\nactivate\nwait 2\nexpect screen PaymentResultVc\n"
                            "expect text \"پرداخت ناموفق بود.\"\n"
                            "tap \"پرداخت مجدد سفارش\"\nwait 2\n"
                            "expect effect open \"" +
                                bank + "\"\n");
    ASSERT_EQ(unpaid.status, 0) << unpaid.err << unpaid.out;

    // The shopper's browser fetches the bank page, which pays the order.
    httplib::Client browser("127.0.0.1", port);
    auto page = browser.Get("/pay/" + std::string(kUnpaidOrder));
    ASSERT_TRUE(page);
    ASSERT_EQ(page->status, 200);

    ASSERT_TRUE(rememberOrder(kUnpaidOrder));
    auto paid = runScript(port,
                          "wait 5\nactivate\nwait 2\nexpect screen PaymentResultVc\n"
                          "expect text \"شماره سفارش شما : 4057\"\n"
                          "expect no text \"پرداخت مجدد سفارش\"\n");
    EXPECT_EQ(paid.status, 0) << paid.err << paid.out;
}

// The checkout form shows the demo customer's saved postcode with the rest of the billing address, and
// saving it sends the postcode back as it was.
TEST_F(CheckoutJourneyTest, CheckoutForm_SavedPostcode_IsShownAndSentUnchanged) {
    const int port = startDemoShop();
    ASSERT_GT(port, 0);
    auto run = runScript(port, std::string(e2e::steps::kStarted) + e2e::steps::kSignInAsDemo +
                                   e2e::steps::kToTheNovels + e2e::steps::addNovel("بوف کور") +
                                   "tab 0\nwait 2\n"
                                   "tap \"ادامه فرایند خرید\"\nwait 2\n"
                                   "expect screen NewRegisterVC\n"
                                   "dump\n"
                                   "tap \"ذخیره و ادامه\"\nwait 2\n"
                                   "expect screen ChooseShippingMethodTVC\n");
    ASSERT_EQ(run.status, 0) << run.err << run.out;
    EXPECT_NE(run.out.find("\"کد پستی \" \"1234567890\""), std::string::npos) << run.out;
    // The shop keeps the billing address it was sent, and its reply shows it.
    const auto update = run.err.find("zephlon/customers/7/update");
    ASSERT_NE(update, std::string::npos) << run.err;
    const std::string reply = run.err.substr(update, run.err.find("🔼 END", update) - update);
    const auto billing = reply.find("\"billing_address\"");
    ASSERT_NE(billing, std::string::npos) << reply;
    const std::string sent = reply.substr(billing, reply.find('}', billing) - billing);
    EXPECT_NE(sent.find("\"postcode\": \"1234567890\""), std::string::npos) << sent;
}

}  // namespace
