// Paying for an order end to end against the demo shop: the bank road with the shopper's browser between
// the app and its return, the wallet road, and a kill right after the bank page opened.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <regex>
#include <string>

#include "AppScriptTest.h"
#include "ScriptSteps.h"
#include "foundation/Base64.h"

namespace {

using e2e::AppScriptTest;
using e2e::ChildProcess;
using namespace std::chrono_literals;

// The token and app id of the shop settings the app was built with, as the app sends them.
std::string shopAuthorization() {
    std::ifstream file(std::string(TULVENMARK_SOURCE_DIR) + "/resources/shop.json");
    const auto settings = nlohmann::json::parse(file, nullptr, false);
    if (!settings.is_object()) return {};
    return "Basic " + kit::Base64::encode(settings.value("Token", std::string()) + ":" +
                                          settings.value("APP_ID", std::string()));
}
constexpr auto kFedBound = std::chrono::milliseconds(120s);
constexpr const char* kNote = "لطفا بسته را کادوپیچ کنید، هدیه تولد است.";

using e2e::steps::addNovel;
using e2e::steps::kToTheNovels;
using e2e::steps::kToThePaymentStep;

const std::string kSignIn =
    std::string(e2e::steps::kStarted) + e2e::steps::kSignInAsDemo + "expect text \"خروج از پروفایل\"\n";

// The app reading its script through a named pipe, so the test acts between commands as the shopper would.
class FedApp {
  public:
    FedApp(support::TempFolder& folder, int port) {
        const std::string settings = folder.file("settings.json");
        std::ofstream(settings, std::ios::binary)
            << "{\"ServerName\": \"http://127.0.0.1:" + std::to_string(port) + "/\"}";
        const std::string pipe = folder.file("feed-" + std::to_string(++runs_));
        if (::mkfifo(pipe.c_str(), 0600) != 0) return;
        // Read and write: the open does not wait for the app, and the app's own open finds a writer.
        feed_ = ::open(pipe.c_str(), O_RDWR | O_CLOEXEC);
        if (feed_ < 0) return;
        app_ = ChildProcess::spawn(
            {TULVENMARK_EXE, "--settings", settings, "--data-dir", folder.file("data"), "--script", pipe});
    }
    ~FedApp() {
        if (feed_ >= 0) ::close(feed_);
    }
    FedApp(const FedApp&) = delete;
    FedApp& operator=(const FedApp&) = delete;

    bool started() const { return app_ != nullptr; }

    bool send(const std::string& commands) {
        std::size_t done = 0;
        while (done < commands.size()) {
            const ssize_t wrote = ::write(feed_, commands.data() + done, commands.size() - done);
            if (wrote <= 0) return false;
            done += static_cast<std::size_t>(wrote);
        }
        return true;
    }

    // The first line of the screen output matching the pattern; its first group.
    std::optional<std::string> awaitLine(const std::regex& pattern) {
        while (auto line = app_->readLine(kFedBound)) {
            std::smatch match;
            if (std::regex_search(*line, match, pattern)) return match[1].str();
        }
        return std::nullopt;
    }

    // The end of the script: the app leaves once it has run what it was sent.
    ChildProcess::Finished finish() {
        ::close(feed_);
        feed_ = -1;
        auto finished = app_->finish(kFedBound);
        if (!finished) return {.status = -1, .out = "", .err = "the run did not end within the bound"};
        return *finished;
    }

    ChildProcess::Finished kill() {
        app_->signal(SIGKILL);
        return finish();
    }

  private:
    static inline int runs_ = 0;
    int feed_ = -1;
    std::unique_ptr<ChildProcess> app_;
};

class PaymentJourneyTest : public AppScriptTest {
  protected:
    // The shopper's browser on the bank page the app opened.
    static int fetchBankPage(int port, const std::string& order) {
        httplib::Client browser("127.0.0.1", port);
        auto page = browser.Get("/pay/" + order);
        return page ? page->status : -1;
    }

    // An order as the shop holds it; empty when there is none.
    static nlohmann::json shopOrder(int port, const std::string& order) {
        httplib::Client client("127.0.0.1", port);
        auto reply = client.Get("/zephlon/orders/" + order, {{"Authorization", shopAuthorization()}});
        if (!reply || reply->status != 200) return nlohmann::json::object();
        auto placed = nlohmann::json::parse(reply->body, nullptr, false);
        return placed.is_object() && placed["order"].is_object() ? placed["order"] : nlohmann::json::object();
    }
};

constexpr const char* kEmptyCart = "سبد خرید شما خالی است.";
// clang-format off
constexpr const char* kClosedShop = "فروشگاه در این ساعت تعطیل است؛ سفارش‌ها در اولین ساعت کاری بررسی می‌شوند.";
// clang-format on

const std::regex kBankPage(R"re(^open "http://127\.0\.0\.1:\d+/pay/(\d+)")re");

TEST_F(PaymentJourneyTest, BankRoad_CouponAndNote_PaidOnReturn_TheCartEmpty_AndTheNextOrderWithoutTheNote) {
    const int port = startDemoShop();
    ASSERT_GT(port, 0);
    FedApp app(folder, port);
    ASSERT_TRUE(app.started());
    ASSERT_TRUE(app.send(
        std::string(kSignIn) + kToTheNovels + addNovel("بوف کور") + addNovel("گلستان سعدی (چاپ جیبی)") +
        "tab 0\nwait 2\nexpect screen CartViewController\n"
        "focus \"کد تخفیف\"\ntype \"OFF10\"\ntap \"اعمال کوپن\"\nwait 2\n"
        "expect effect banner \"کوپن با موفقیت اعمال شد\"\n"
        "expect text \"‏۳۱۰٬۵۰۰ تومان\"\n"
        "tap \"یادداشت برای فروشنده\"\nwait 1\n"
        "focus \"اگر یادداشتی برای فروشنده دارید لطفا در این بخش بنویسید...\"\n"
        "type \"" +
        kNote + "\"\ntap \"ثبت یادداشت\"\nwait 1\nexpect screen CartViewController\n" + kToThePaymentStep +
        // 345,000 of books, 40,000 of post, less the coupon's 34,500.
        "expect text \"‏۳۵۰٬۵۰۰ تومان\"\n"
        "tap \"درگاه بانکی آزمایشی\"\ntap \"ثبت سفارش\"\nwait 2\neffects\n"));
    const auto order = app.awaitLine(kBankPage);
    ASSERT_TRUE(order) << app.finish().err;

    // Not paid until the shopper's browser has been on the bank page.
    EXPECT_EQ(shopOrder(port, *order).value("status", ""), "pending");
    ASSERT_EQ(fetchBankPage(port, *order), 200);

    ASSERT_TRUE(app.send(
        "activate\nwait 2\nexpect screen PaymentResultVc\n"
        "expect text \"شماره سفارش شما : " +
        *order +
        "\"\nexpect no text \"پرداخت ناموفق بود.\"\n"
        "expect no text \"پرداخت مجدد سفارش\"\n"
        "expect text \"از خرید شما سپاسگزاریم\"\n"
        // Closed with its one button, the image of a cross.
        "tap 1\nwait 1\ntab 0\nwait 2\nexpect text \"سبد خرید شما خالی است.\"\n" +
        // The next order, paid on delivery.
        // The categories tab still shows the novels.
        "tab 3\nwait 1\nexpect screen ActivityViewController\n" + addNovel("بوف کور") + "tab 0\nwait 2\n" +
        kToThePaymentStep + "tap \"پرداخت در محل\"\ntap \"ثبت سفارش\"\nwait 2\n"));
    auto run = app.finish();
    ASSERT_EQ(run.status, 0) << run.err << run.out;

    const auto first = shopOrder(port, *order);
    EXPECT_EQ(first.value("note", ""), kNote);
    EXPECT_EQ(first.value("total", ""), "350500");
    const auto next = shopOrder(port, std::to_string(std::stoll(*order) + 1));
    ASSERT_FALSE(next.empty()) << "no next order";
    EXPECT_EQ(next.value("payment_details", nlohmann::json::object()).value("method_id", ""), "cod");
    EXPECT_EQ(next.value("note", "?"), "");
}

TEST_F(PaymentJourneyTest, WalletRoad_TheCreditInTheSideMenuDropsByTheOrderTotal) {
    const int port = startDemoShop();
    ASSERT_GT(port, 0);
    auto run = runScript(
        port, std::string(kSignIn) +
                  "menu\nwait 1\nexpect text \"موجودی اعتبار : ‏۲۵۰٬۰۰۰ "
                  "تومان\"\nmenu\nwait "
                  "1\n" +
                  kToTheNovels + addNovel("بوف کور") + "tab 0\nwait 2\n" + kToThePaymentStep +
                  // 185,000 for the novel and 40,000 of post.
                  "expect text \"‏۲۲۵٬۰۰۰ تومان\"\n"
                  "tap \"کیف پول\"\ntap \"ثبت سفارش\"\nwait 2\n"
                  "expect screen PayWithWalletVC\n"
                  "expect text \"اعتبار : ‏۲۵۰٬۰۰۰ تومان\"\n"
                  "tap \"پرداخت از کیف پول\"\nwait 2\n"
                  "expect text \"سفارش شما با موفقیت پرداخت شد.\"\n"
                  // The screen goes home on its own after a moment, where the last-order check shows the
                  // paid order.
                  "wait 4\nexpect screen PaymentResultVc\nexpect text \"از خرید شما سپاسگزاریم\"\n"
                  "tap 1\nwait 1\n"
                  "menu\nwait 1\nexpect text \"موجودی اعتبار : ‏۲۵٬۰۰۰ تومان\"\n");
    ASSERT_EQ(run.status, 0) << run.err << run.out;
}

// The store-review account, whose e-mail the build settings name (in any letter case), is offered one local
// method instead of asking the shop, and ends on its own confirmation without an order reaching the shop.
TEST_F(PaymentJourneyTest, ReviewAccount_OneLocalMethod_ConfirmedWithoutAnOrder) {
    const int port = startDemoShop();
    ASSERT_GT(port, 0);
    const std::string icon = "http://127.0.0.1:" + std::to_string(port) + "/images/review-cod.png";
    auto run = runScript(port,
                         std::string(kSignIn) + kToTheNovels + addNovel("بوف کور") + "tab 0\nwait 2\n" +
                             kToThePaymentStep +
                             "dump\n"
                             "tap \"پرداخت در محل\"\ntap \"ثبت سفارش\"\nwait 2\n"
                             "expect screen IOSTestVC\n"
                             "tap \"بستن\"\nwait 1\nexpect screen ExploreViewController\n"
                             "tab 0\nwait 2\nexpect text \"" +
                             kEmptyCart + "\"\n",
                         R"("ReviewAccountEmail": "Demo@Example.COM", "ReviewPaymentIcon": ")" + icon + "\"");
    ASSERT_EQ(run.status, 0) << run.err << run.out;
    const std::string step = run.out.substr(run.out.find("screen: ChoosePaymentMethodVC"));
    EXPECT_EQ(e2e::count(step.substr(0, step.find("tab 0")), "Row ["), 1u) << step;
    EXPECT_NE(step.find("Cash On Delivery پرداخت وجه سفارش هنگام تحویل کالا درب منزل"), std::string::npos);
    // What the shop was asked: the icon, but neither the payment methods nor a checkout.
    const std::string asked = support::fileText(folder.file("shop.log"));
    EXPECT_NE(asked.find("GET /images/review-cod.png 200"), std::string::npos) << asked;
    EXPECT_NE(asked.find("POST /zephlon/checkout/get_shipping_methods 200"), std::string::npos) << asked;
    EXPECT_EQ(asked.find("/zephlon/checkout/get_payment_methods"), std::string::npos) << asked;
    EXPECT_EQ(asked.find("POST /zephlon/checkout "), std::string::npos) << asked;
}

// The order number is stored before the bank page opens, so a kill right then leaves its result page
// reachable after a restart on the same data folder.
TEST_F(PaymentJourneyTest, KilledRightAfterTheBankPageOpened_TheRestartedAppShowsThatOrdersResult) {
    const int port = startDemoShop();
    ASSERT_GT(port, 0);
    std::optional<std::string> order;
    {
        FedApp app(folder, port);
        ASSERT_TRUE(app.started());
        ASSERT_TRUE(app.send(std::string(kSignIn) + kToTheNovels + addNovel("گلستان سعدی (چاپ جیبی)") +
                             "tab 0\nwait 2\n" + kToThePaymentStep +
                             "tap \"درگاه بانکی آزمایشی\"\ntap \"ثبت سفارش\"\nwait 2\neffects\n"));
        order = app.awaitLine(kBankPage);
        ASSERT_TRUE(order) << app.finish().err;
        const auto killed = app.kill();
        ASSERT_EQ(killed.status, 128 + SIGKILL) << killed.err;
    }
    ASSERT_EQ(fetchBankPage(port, *order), 200);

    auto run = runScript(port,
                         "wait 5\nactivate\nwait 2\nexpect screen PaymentResultVc\n"
                         "expect text \"شماره سفارش شما : " +
                             *order +
                             "\"\n"
                             "expect text \"از خرید شما سپاسگزاریم\"\n");
    EXPECT_EQ(run.status, 0) << run.err << run.out;
}

// Repay from the order history: the bank's page takes the shopper out of the app, so nothing is reported
// until the return, which shows the order as the shop then holds it.
TEST_F(PaymentJourneyTest, RepayFromTheHistory_NoResultUntilTheReturn_ThenItShowsPaid) {
    const int port = startDemoShop();
    ASSERT_GT(port, 0);
    FedApp app(folder, port);
    ASSERT_TRUE(app.started());
    // From the home tab, so the return finds home already in front.
    ASSERT_TRUE(app.send(std::string(kSignIn) + "tab 4\nwait 1\nmenu\ntap \"تاریخچه سفارشات\"\nwait 2\n"
                                                "expect screen OrderHistoryViewController\n"
                                                "tap \"پرداخت مجدد\"\nwait 2\n"
                                                "expect screen ExploreViewController\n"
                                                "expect no text \"پرداخت ناموفق بود.\"\neffects\n"));
    const auto order = app.awaitLine(kBankPage);
    ASSERT_TRUE(order) << app.finish().err;
    ASSERT_EQ(*order, "4057");
    EXPECT_EQ(e2e::count(support::fileText(folder.file("shop.log")), "/zephlon/orders/4057"), 0u)
        << "no order request before the return";

    ASSERT_EQ(fetchBankPage(port, *order), 200);
    ASSERT_TRUE(
        app.send("activate\nwait 2\nexpect screen PaymentResultVc\n"
                 "expect text \"شماره سفارش شما : 4057\"\n"
                 "expect no text \"پرداخت ناموفق بود.\"\n"
                 "expect text \"از خرید شما سپاسگزاریم\"\n"));
    auto run = app.finish();
    ASSERT_EQ(run.status, 0) << run.err << run.out;
    // The check on the return, and the result page's own reload.
    EXPECT_EQ(e2e::count(run.err, "zephlon/orders/4057"), 2u) << run.err;
}

// Repay from the result page of an unpaid order: the bank's page takes the shopper out of the app, and the
// return shows the order as the shop then holds it, paid.
TEST_F(PaymentJourneyTest, RepayFromTheResultPage_PaidAtTheBank_TheReturnShowsItPaid) {
    const int port = startDemoShop();
    ASSERT_GT(port, 0);
    auto first = runScript(port, "wait 5\n");
    ASSERT_EQ(first.status, 0) << first.err;
    ASSERT_TRUE(setStoredNumber("lastOrderId", 4057));

    FedApp app(folder, port);
    ASSERT_TRUE(app.started());
    ASSERT_TRUE(
        app.send("wait 5\nactivate\nwait 2\nexpect screen PaymentResultVc\n"
                 "expect text \"پرداخت ناموفق بود.\"\n"
                 "tap \"پرداخت مجدد سفارش\"\nwait 2\neffects\n"));
    const auto order = app.awaitLine(kBankPage);
    ASSERT_TRUE(order) << app.finish().err;
    ASSERT_EQ(*order, "4057");
    ASSERT_EQ(fetchBankPage(port, *order), 200);
    EXPECT_EQ(shopOrder(port, *order).value("status", ""), "processing");

    ASSERT_TRUE(
        app.send("activate\nwait 2\nexpect screen PaymentResultVc\n"
                 "expect text \"شماره سفارش شما : 4057\"\n"
                 "expect no text \"پرداخت ناموفق بود.\"\n"
                 "expect no text \"پرداخت مجدد سفارش\"\n"
                 "expect text \"از خرید شما سپاسگزاریم\"\n"));
    auto run = app.finish();
    ASSERT_EQ(run.status, 0) << run.err << run.out;
    // The check at the first return, the page's own reload, and the reload on the return from the bank.
    EXPECT_EQ(e2e::count(run.err, "zephlon/orders/4057"), 3u) << run.err;
}

// A credit tile of the wallet top-up takes a signed-in shopper straight to the checkout's address form.
TEST_F(PaymentJourneyTest, WalletTopUp_AddACreditTile_OpensTheAddressForm) {
    const int port = startDemoShop();
    ASSERT_GT(port, 0);
    auto run = runScript(port, std::string(kSignIn) +
                                   "menu\nwait 1\ntap \"افزایش اعتبار\"\nwait 2\n"
                                   "expect screen ActivityViewController\n"
                                   "tap \"اضافه به سبد خرید\"\nwait 2\n"
                                   "expect effect banner \"با موفقیت به سبد خرید اضافه شد.\"\n"
                                   "expect screen NewRegisterVC\n"
                                   "tap \"ذخیره و ادامه\"\nwait 2\n"
                                   // Nothing to ship: on to the payment step.
                                   "expect screen ChoosePaymentMethodVC\n");
    EXPECT_EQ(run.status, 0) << run.err << run.out;
}

// A wallet top-up paid at the bank raises the credit the side menu shows, once, however often the shopper
// reloads the bank's page.
TEST_F(PaymentJourneyTest, WalletTopUp_PaidAtTheBank_RaisesTheCreditOnce) {
    const int port = startDemoShop();
    ASSERT_GT(port, 0);
    FedApp app(folder, port);
    ASSERT_TRUE(app.started());
    ASSERT_TRUE(
        app.send(std::string(kSignIn) +
                 "menu\nwait 1\nexpect text \"موجودی اعتبار : ‏۲۵۰٬۰۰۰ تومان\"\n"
                 "tap \"افزایش اعتبار\"\nwait 2\n"
                 "expect screen ActivityViewController\n"
                 "tap \"اضافه به سبد خرید\"\nwait 2\n"
                 "expect screen NewRegisterVC\n"
                 "tap \"ذخیره و ادامه\"\nwait 2\n"
                 "expect screen ChoosePaymentMethodVC\n"
                 "tap \"درگاه بانکی آزمایشی\"\ntap \"ثبت سفارش\"\nwait 2\neffects\n"));
    const auto order = app.awaitLine(kBankPage);
    ASSERT_TRUE(order) << app.finish().err;
    for (int visit = 0; visit < 2; ++visit) ASSERT_EQ(fetchBankPage(port, *order), 200);

    ASSERT_TRUE(
        app.send("activate\nwait 2\nexpect screen PaymentResultVc\n"
                 "expect text \"از خرید شما سپاسگزاریم\"\n"));
    auto run = app.finish();
    ASSERT_EQ(run.status, 0) << run.err << run.out;

    // The next start asks the shop for the credit: the cheapest tile's 100,000 on top of 250,000.
    run = runScript(
        port, std::string(e2e::steps::kStarted) +
                  "menu\nwait 1\nexpect text \"موجودی اعتبار : ‏۳۵۰٬۰۰۰ تومان\"\n");
    EXPECT_EQ(run.status, 0) << run.err << run.out;
}

// The default demo shop is open at all hours; its closed variant is closed all day, and the cart says so.
TEST_F(PaymentJourneyTest, CartTab_OpenShopOrTheClosedVariant) {
    struct Case {
        const char* variant;
        const char* shown;
        const char* notShown;
    };
    const Case cases[] = {
        {"", kEmptyCart, kClosedShop},
        {"closed", kClosedShop, kEmptyCart},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.variant);
        const int port = startDemoShop(c.variant);
        ASSERT_GT(port, 0);
        auto run = runScript(port, "wait 5\ntab 0\nwait 2\nexpect screen CartViewController\nexpect text \"" +
                                       std::string(c.shown) + "\"\nexpect no text \"" + c.notShown + "\"\n");
        EXPECT_EQ(run.status, 0) << run.err << run.out;
    }
}

}  // namespace
