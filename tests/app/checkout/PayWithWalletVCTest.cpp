// Paying from the wallet against a loopback shop: the labels, the on-device credit check, the checkout
// replies, the lowered credit before the menu redraw, and the way home 3 seconds later.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "CheckoutTestSupport.h"
#include "checkout/PayWithWalletVC.h"
#include "core/Formatters.h"
#include "services/BannerMessenger.h"
#include "ui/UIColorExt.h"
#include "ui/UIViewOverlays.h"
#include "uikit/UINavigationItem.h"

namespace app {
namespace {

using checkouttest::CheckoutFixture;

// Pays from the wallet against a loopback shop, with the customer's credit and the shared cart as
// state. The press compares the credit with the final price on the device, and only a sufficient
// credit reaches the shop. A placed order then lowers the credit, stores the customer and redraws
// the menu, and a timer leads home 3 seconds later; a refused one leaves credit and cart as they
// were. Time moves only through support::advance, so the timer can be checked on both sides of its
// limit.
constexpr const char* kCheckout = "/zephlon/checkout";
constexpr const char* kPlaced =
    R"({"success":true,"order":{"id":5020,"order_number":5020,"status":"processing","needs_payment":false}})";

class PayWithWalletVCTest : public ::testing::Test {
  protected:
    // Also called between table rows, since a paid order clears the method and the note.
    void SetUp() override {
        // One line of 100,000 gives a final price of 100,000.
        CheckoutFixture::fillCart({{.id = 31, .price = 100000}});
        ShoppingCart::shared().Payment.method_id = "wpuw";
        ShoppingCart::shared().commentForShopper = "کادوپیچ شود";
    }
    // The credit is set before the screen is shown, because the labels are worked out from it.
    std::shared_ptr<PayWithWalletVC> open(double credit) {
        currentCustomer().credit = credit;
        auto screen = fixture.show<PayWithWalletVC>("PayWithWalletVC");
        kit::RunLoop::main().runUntilIdle();
        return screen;
    }
    static std::string text(const std::weak_ptr<kit::UILabel>& label) {
        return label.lock()->text().value_or("");
    }

    CheckoutFixture fixture;
};

// The credit has to reach 100,000 in full: 99,999.9 is not rounded up. NaN compares false with any
// number, so the check must refuse unless the credit is proved sufficient. 1e30 is far beyond a
// 64-bit integer and must still count as enough.
TEST_F(PayWithWalletVCTest, Pay_ByCredit_ChecksOnTheDeviceFirst) {
    const struct {
        const char* name;
        double credit;
        bool sent;
        const char* afterPay;
    } cases[] = {
        {"exactly the price", 100000, true, nullptr},
        {"one short", 99999, false, "-"},
        {"a fraction short", 99999.9, false, "-"},
        {"not finite", std::numeric_limits<double>::quiet_NaN(), false, "-"},
        {"plenty", 1e30, true, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fixture.shop->route("POST", kCheckout, CheckoutFixture::json(kPlaced));
        // The shop's count grows over the rows, so each row measures from its own start.
        const auto before = fixture.requestsTo(kCheckout);
        auto screen = open(c.credit);
        EXPECT_EQ(text(screen->lbl_orderTotal), formatPrice(100000));
        ASSERT_EQ(screen->btn_pay.lock()->simulateTap(), std::nullopt);
        if (c.sent) {
            ASSERT_TRUE(support::pumpUntil([&] { return fixture.requestsTo(kCheckout) == before + 1; }));
            // The reply must be handled before the next SetUp, or its clearing of the cart could
            // fall into the following row.
            ASSERT_TRUE(support::pumpUntil([&] { return !screen->isSubmitting(); }));
        } else {
            // Read straight after the tap, with no pumping: the refusal comes from the device and
            // not from a reply.
            EXPECT_EQ(kit::BannerMessenger::shared().current()->title, "موجودی شما کافی نیست.");
            kit::RunLoop::main().runUntilIdle();
            EXPECT_EQ(fixture.requestsTo(kCheckout), before);
            EXPECT_FALSE(ShoppingCart::shared().CartItems().empty());
        }
        SetUp();
        fixture.stage = {};
    }
}

// The same long and short pair of titles as on the payment step, with the same short form.
TEST_F(PayWithWalletVCTest, Titles_LongOnAppearShortOnDisappear) {
    auto screen = open(250000);
    EXPECT_EQ(screen->navigationItem()->title(), "پرداخت اعتباری");
    screen->viewWillDisappear(false);
    EXPECT_EQ(screen->navigationItem()->title(), "پرداخت");
}

// The credit of 60,000.75 is shown as 60,000, and 60,000 less the price of 100,000 leaves -40,000,
// which is shown as a negative amount and not held at zero.
TEST_F(PayWithWalletVCTest, Labels_ShowTheCreditsWholePartAndWhatWouldBeLeft) {
    // With both names empty the label falls back to the username.
    currentCustomer().first_name = "";
    currentCustomer().last_name = "";
    currentCustomer().username = "09121234567";
    auto screen = open(60000.75);
    EXPECT_EQ(text(screen->lbl_credit), "اعتبار : " + formatPrice(60000));
    EXPECT_EQ(text(screen->lbl_creditAfterPay), formatPrice(-40000));
    EXPECT_EQ(text(screen->lbl_username), "09121234567");
    EXPECT_EQ(text(screen->lbl_orderTotalLabel), "مبلغ قابل پرداخت سفارش");
    EXPECT_EQ(text(screen->lbl_afterPayLabel), "موجودی اعتبار بعد از پرداخت");
    using UIColorExt::my;
    const struct {
        const char* name;
        std::weak_ptr<kit::UILabel> label;
        kit::UIColor background;
        kit::UIColor text;
    } amounts[] = {
        {"to pay", screen->lbl_orderTotal, UIColorExt::color(my::priceColor), kit::UIColor::white()},
        {"left after", screen->lbl_creditAfterPay, UIColorExt::color(my::yellow),
         UIColorExt::color(my::priceColor)},
    };
    for (const auto& a : amounts) {
        SCOPED_TRACE(a.name);
        auto label = a.label.lock();
        EXPECT_EQ(label->backgroundColor(), a.background);
        EXPECT_EQ(label->textColor(), a.text);
        EXPECT_EQ(label->layer()->cornerRadius(), 5);
        EXPECT_TRUE(label->clipsToBounds());
    }
}

TEST_F(PayWithWalletVCTest, Paid_LowersTheCreditStoresTheOrderThenGoesHomeAfter3Seconds) {
    fixture.shop->route("POST", kCheckout, CheckoutFixture::json(kPlaced));
    auto screen = open(250000);
    ASSERT_EQ(screen->btn_pay.lock()->simulateTap(), std::nullopt);
    // The second tap lands while the first payment is still out; the single request counted below
    // shows that it was dropped.
    ASSERT_EQ(screen->btn_pay.lock()->simulateTap(), std::nullopt);
    // Once the order number is visible the rest is checked without further pumping, so the credit,
    // the stored record and the menu must change in the same step as the number.
    ASSERT_TRUE(support::pumpUntil([&] { return currentCustomer().lastOrderId == 5020; }));
    EXPECT_EQ(fixture.requestsTo(kCheckout), 1u) << "a press in flight is ignored";
    // 250,000 less the price of 100,000.
    EXPECT_EQ(currentCustomer().credit, 150000);
    EXPECT_EQ(CheckoutFixture::storedNumber("lastOrderId"), 5020) << "stored with the order";
    EXPECT_EQ(CheckoutFixture::storedNumber("credit"), 150000) << "the lowered credit is stored too";
    // The entry carries the credit as it was at the redraw. 150000 here means the credit was
    // lowered first; the other order would log 250000.
    EXPECT_EQ(fixture.shell, (std::vector<std::string>{"reloadSideMenu 150000"}))
        << "the menu sees the new credit";
    EXPECT_EQ(ShoppingCart::shared().commentForShopper, "");
    EXPECT_EQ(ShoppingCart::shared().Payment.method_id, "");
    EXPECT_EQ(text(screen->lbl_PaymentResult), "سفارش شما با موفقیت پرداخت شد.");
    EXPECT_EQ(screen->lbl_PaymentResult.lock()->textColor(), UIColorExt::color(UIColorExt::my::priceColor));
    EXPECT_FALSE(screen->lbl_PaymentResult.lock()->isHidden());
    // What would be left after paying no longer applies, so both texts are emptied, and the height
    // of 0 below folds the pay button away.
    EXPECT_EQ(text(screen->lbl_creditAfterPay), "");
    EXPECT_EQ(text(screen->lbl_afterPayLabel), "");
    EXPECT_EQ(screen->btn_heightConstraint.lock()->constant(), 0);
    // 2.9 seconds is just short of the limit and the menu entry is still the only one. The 0.2
    // added below makes 3.1, which passes it.
    support::advance(2.9);
    EXPECT_EQ(fixture.shell.size(), 1u);
    fixture.stage = {};  // the shopper left; the timer still holds the screen
    // Drops the test's own reference, so the way home cannot depend on it.
    screen.reset();
    support::advance(0.2);
    EXPECT_EQ(fixture.shell.back(), "showHome");
    EXPECT_TRUE(ShoppingCart::shared().CartItems().empty());
    // A missing entry and an empty list both count as an empty stored basket.
    const auto basket = kit::UserDefaults::standard().object("basket");
    EXPECT_TRUE(!basket || kit::JSON::fromPropertyList(*basket).arrayValue().empty()) << "stored empty";
}

// A refusal by the shop costs nothing: the credit stays at 250,000, the lines stay, and the same
// screen can send again.
TEST_F(PayWithWalletVCTest, Pay_CheckoutFails_ShowsTheMessageKeepsEverythingAndCanPayAgain) {
    fixture.shop->route("POST", kCheckout,
                        CheckoutFixture::json(R"({"data":{"error":"کیف پول شما شارژ کافی ندارد."}})", 400));
    auto screen = open(250000);
    ASSERT_EQ(screen->btn_pay.lock()->simulateTap(), std::nullopt);
    ASSERT_TRUE(support::pumpUntil([&] { return fixture.requestsTo(kCheckout) == 1; }));
    // A press during the submission would be ignored, so the second payment has to wait for the
    // first to end.
    ASSERT_TRUE(support::pumpUntil([&] { return !screen->isSubmitting(); }));
    kit::RunLoop::main().runUntilIdle();
    EXPECT_EQ(kit::BannerMessenger::shared().current()->title, "کیف پول شما شارژ کافی ندارد.");
    EXPECT_EQ(currentCustomer().credit, 250000);
    EXPECT_FALSE(ShoppingCart::shared().CartItems().empty());
    ASSERT_EQ(screen->btn_pay.lock()->simulateTap(), std::nullopt);
    ASSERT_TRUE(support::pumpUntil([&] { return fixture.requestsTo(kCheckout) == 2; }));
}

}  // namespace
}  // namespace app
