// Account scripts against the demo shop, signed in as its demo customer: the order history with a download
// and a repay, and the push-messages list through its pages and segments.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include "AppScriptTest.h"
#include "ScriptSteps.h"

namespace {

using e2e::AppScriptTest;

using e2e::steps::kStarted;

using e2e::count;

class OrdersE2ETest : public AppScriptTest {
  protected:
    // A first run stores the guest; the stored record then names the demo customer, as a sign-in leaves it.
    void signInAsDemoCustomer(int port) {
        auto first = runScript(port, "wait 5\n");
        ASSERT_EQ(first.status, 0) << first.err;
        ASSERT_TRUE(setStoredNumber("id", 7, 0));  // the guest's id
    }
};

TEST_F(OrdersE2ETest, OrderHistory_DownloadThenRepay_OpensTheFileAndTheBankPage) {
    const int port = startDemoShop();
    ASSERT_GT(port, 0);
    signInAsDemoCustomer(port);
    const std::string shop = "http://127.0.0.1:" + std::to_string(port) + "/";
    auto run = runScript(
        port, std::string(kStarted) +
                  "menu\n"
                  "tap \"تاریخچه سفارشات\"\n"
                  "wait 2\n"
                  "expect screen OrderHistoryViewController\n"
                  "expect text \"سفارش شماره : 4058\"\n"
                  "expect text \"در حال انجام\"\n"
                  "dump\n"
                  "scroll down\n"
                  "expect text \"سفارش شماره : 4056\"\n"
                  "expect text \"دانلود فایل  ها \"\n"
                  "tap \"کتاب صوتی شاهنامه فردوسی\"\n"
                  "wait 1\n"
                  "expect text \"لینک ها در مرورگرتان باز می شود و قابل دانلود و ذخیره سازی هستند.\"\n"
                  "tap \"دفتر دوم\"\n"
                  "wait 1\n"
                  "expect effect open \"" +
                  shop +
                  "downloads/shahnameh-2.mp3\"\n"
                  "tap \"پرداخت مجدد\"\n"
                  "wait 2\n"
                  "expect effect open \"" +
                  shop +
                  "pay/4057\"\n"
                  // Back on the home screen while the shopper is on the bank's page: no result yet.
                  "expect screen ExploreViewController\n"
                  "expect no text \"پرداخت ناموفق بود.\"\n");
    ASSERT_EQ(run.status, 0) << run.err << run.out;
    // Each order as the screen shows it: its header, its rows, its footer, then the next order.
    const std::vector<std::string> inOrder{"سفارش شماره : 4058",
                                           "تعداد : 2",
                                           "وضعیت سفارش :",
                                           "سفارش شماره : 4057",
                                           "کیف چرمی دست‌دوز",
                                           "در انتظار پرداخت"};
    std::size_t at = 0;
    for (const auto& text : inOrder) {
        at = run.out.find(text, at);
        ASSERT_NE(at, std::string::npos) << text << " out of order in\n" << run.out;
    }
    EXPECT_EQ(count(run.err, "zephlon/customers/7/orders"), 1u) << run.err;
    EXPECT_EQ(count(run.err, "zephlon/get_order_payment_url"), 1u) << run.err;
    EXPECT_EQ(count(run.err, "zephlon/orders/4057"), 0u) << "asked only on the return\n" << run.err;
}

// The profile panel's own way to the history, whose footers caption each method by what it shows.
TEST_F(OrdersE2ETest, ProfilePanel_MyOrders_OpensTheHistoryWithItsFooterCaptions) {
    const int port = startDemoShop();
    ASSERT_GT(port, 0);
    signInAsDemoCustomer(port);
    auto run = runScript(port, std::string(kStarted) +
                                   "tab 1\n"
                                   "wait 1\n"
                                   "tap \"سفارش های من\"\n"
                                   "wait 2\n"
                                   "expect screen OrderHistoryViewController\n"
                                   "expect text \"سفارش شماره : 4058\"\n"
                                   "expect text \"روش پرداخت :\"\n"
                                   "expect text \"روش ارسال :\"\n"
                                   "expect no text \"نحوه تحویل :\"\n"
                                   "dump\n");
    ASSERT_EQ(run.status, 0) << run.err << run.out;
    EXPECT_EQ(count(run.err, "zephlon/customers/7/orders"), 1u) << run.err;
    // Each caption just before the value it names.
    EXPECT_NE(run.out.find("Label \"روش پرداخت :\"\nLabel \"پرداخت در محل\"\nLabel \"روش ارسال :\"\nLabel "
                           "\"پست پیشتاز\""),
              std::string::npos)
        << run.out;
}

// Signed in through the profile tab, one novel in the cart, the bank road taken and the bank page left
// unpaid: the demo shop numbers its first order 5001.
const std::string kPlaceAnUnpaidOrder = std::string(e2e::steps::kSignInAsDemo) + e2e::steps::kToTheNovels +
                                        e2e::steps::addNovel("بوف کور") + "tab 0\nwait 2\n" +
                                        e2e::steps::kToThePaymentStep +
                                        "tap \"درگاه بانکی آزمایشی\"\ntap \"ثبت سفارش\"\nwait 2\n";

TEST_F(OrdersE2ETest, OrderHistory_TheJourneysUnpaidOrder_ShowsFirstAndRepayOpensItsBankPage) {
    const int port = startDemoShop();
    ASSERT_GT(port, 0);
    const std::string bank = "http://127.0.0.1:" + std::to_string(port) + "/pay/5001";
    auto run = runScript(port, std::string(kStarted) + kPlaceAnUnpaidOrder + "expect effect open \"" + bank +
                                   "\"\n"
                                   "menu\n"
                                   "tap \"تاریخچه سفارشات\"\n"
                                   "wait 2\n"
                                   "expect screen OrderHistoryViewController\n"
                                   "expect text \"سفارش شماره : 5001\"\n"
                                   "expect text \"بوف کور\"\n"
                                   "tap \"پرداخت مجدد\"\n"
                                   "wait 2\n"
                                   "effects\n");
    ASSERT_EQ(run.status, 0) << run.err << run.out;
    EXPECT_EQ(count(run.out, "open \"" + bank + "\""), 2u) << "checkout, then repay\n" << run.out;
    EXPECT_EQ(count(run.err, "zephlon/get_order_payment_url"), 1u) << run.err;
}

TEST_F(OrdersE2ETest, Messages_PagesThenSwitchesToThePublicOnes) {
    const int port = startDemoShop();
    ASSERT_GT(port, 0);
    signInAsDemoCustomer(port);
    auto run = runScript(port, std::string(kStarted) +
                                   "menu\n"
                                   "tap \"پیام ها\"\n"
                                   "wait 2\n"
                                   "expect screen NotificationsViewController\n"
                                   "expect text \"سفارش شما ارسال شد\"\n"
                                   "scroll down\n"
                                   "wait 2\n"
                                   "expect text \"معرفی به دوستان\"\n"
                                   "tap \"پیام های عمومی\"\n"
                                   "wait 2\n"
                                   "scroll up\n"
                                   "expect text \"حراج پایان فصل\"\n"
                                   "expect no text \"سفارش شما ارسال شد\"\n");
    ASSERT_EQ(run.status, 0) << run.err << run.out;
    for (const char* asked : {"display_notifications?count=10&locale=fa&page=1&userid=7 ",
                              "display_notifications?count=10&locale=fa&page=2&userid=7 ",
                              "display_notifications?count=10&locale=fa&page=1 "}) {
        EXPECT_EQ(count(run.err, asked), 1u) << asked << "\n" << run.err;
    }
}

}  // namespace
