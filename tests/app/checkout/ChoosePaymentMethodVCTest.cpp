// The payment step against a loopback shop: the method-id roads, the checkout replies, a second press while
// the submission is in flight, and the free-downloads submission on load.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CheckoutTestSupport.h"
#include "account/IOSTestVC.h"
#include "checkout/ChoosePaymentMethodVC.h"
#include "checkout/PayWithWalletVC.h"
#include "checkout/PaymentResultVc.h"
#include "checkout/ShippingMethodsTable.h"
#include "core/Formatters.h"
#include "services/BannerMessenger.h"
#include "ui/UIViewOverlays.h"
#include "uikit/UINavigationItem.h"

namespace app {
namespace {

using checkouttest::CheckoutFixture;
using checkouttest::Line;

// Drives the payment step against a loopback shop, with the shared cart, the customer, the stored
// defaults and the banner as the state the checks read back. A test sets up the cart first and
// opens the step afterwards, since the step acts on the cart as it loads. It then presses the
// button, or waits for the submission that starts by itself, and compares the pages, the shell
// calls, the opened addresses and the cart. Tests that walk a table call SetUp again and drop the
// stage after each row, so the next row starts with a full cart and a new stack.
constexpr const char* kCheckout = "/zephlon/checkout";
constexpr const char* kGateways = "/zephlon/checkout/get_payment_methods";
// An empty list is still an answer: open() waits until the embedded list holds a value, and this
// reply is enough for that. The tests put the method into the cart themselves.
constexpr const char* kNoGateways = R"({"success":true,"data":{"available_gateways":[]}})";

// The arguments are pasted into the JSON text unescaped, so a quote or backslash in the status or
// the address would break the reply. needsPayment goes in as a bare true or false, a JSON boolean
// and not a string. The checks on the result page and on lastOrderId count on the number 5013.
std::string orderReply(bool needsPayment, const std::string& payURL, const std::string& status = "pending") {
    return R"({"success":true,"order":{"id":5013,"order_number":5013,"status":")" + status +
           R"(","line_items":[{"id":1,"name":"کتاب شازده کوچولو","price":"1000"}],"pay_url":")" + payURL +
           R"(","needs_payment":)" + (needsPayment ? "true" : "false") + "}}";
}

// With no banner up this gives an empty string, so a missing banner fails the comparison instead
// of dereferencing nothing.
std::string shownBanner() {
    const auto& current = kit::BannerMessenger::shared().current();
    return current ? current->title : std::string();
}

class ChoosePaymentMethodVCTest : public ::testing::Test {
  protected:
    // Runs before each test and again by hand between table rows, so it puts back what a placed
    // order clears: the lines, the note and the shipping. The payment method is left to choose().
    void SetUp() override {
        fixture.shop->route("POST", kGateways, CheckoutFixture::json(kNoGateways));
        // A priced line, so opening the step does not start the submission for free downloads.
        CheckoutFixture::fillCart({{.id = 31, .price = 2500, .quantity = 2}});
        auto& cart = ShoppingCart::shared();
        cart.commentForShopper = "لطفا زنگ نزنید";
        OrderDetailsModel::ShippingLines post;
        post.id = "post:2";
        post.method_id = "post";
        post.label = "پست پیشتاز";
        // Appear_Sums_FromTheCart subtracts the same 40,000 as a number, so the two must change
        // together.
        post.total = "40000";
        cart.setShipping(post);
    }
    // Replaces the whole payment record before setting the id, so no other field of an earlier
    // row's choice stays behind.
    void choose(const std::string& methodId) {
        ShoppingCart::shared().Payment = OrderDetailsModel::PaymentDetails();
        ShoppingCart::shared().Payment.method_id = methodId;
    }
    // This pumps the loop, so a submission started on load may be under way, or even answered, by
    // the time it returns. The load test therefore takes its request count before calling it.
    std::shared_ptr<ChoosePaymentMethodVC> open() {
        auto step = fixture.show<ChoosePaymentMethodVC>("ChoosePaymentMethodVC");
        // The embedded method list has its own indicator inside the step; it is gone before the shopper
        // presses on, so the step's own indicator is what the checks see.
        for (const auto& child : step->children()) {
            // Children of another type give null here and are skipped.
            if (auto list = std::dynamic_pointer_cast<ShippingMethodsTable>(child)) {
                // EXPECT and not ASSERT: a failing ASSERT does a bare return, which does not
                // compile in a function that returns a value.
                EXPECT_TRUE(support::pumpUntil([&] { return list->PaymentsMethods().has_value(); }));
            }
        }
        // The indicator fades out over time, so an idle loop alone would not take it off the view.
        support::advance(1);
        kit::RunLoop::main().runUntilIdle();
        return step;
    }
    // A failing ASSERT leaves only this helper, and the calling test goes on. The tap must also go
    // through while a submission is running, so what stops a second order sits behind the button
    // and not in a disabled button.
    void pressNext(const std::shared_ptr<ChoosePaymentMethodVC>& step) {
        ASSERT_EQ(step->btn_next.lock()->simulateTap(), std::nullopt);
    }
    // The page the step presented; the navigation controller hosts the presentation.
    std::shared_ptr<PaymentResultVc> resultPage(const std::shared_ptr<ChoosePaymentMethodVC>& step) const {
        // The step itself is asked when it has no navigation controller. The cast gives null both
        // when nothing is presented and when another kind of screen is, so a non-null result means
        // the result page is up.
        auto host = step->navigationController();
        auto presented = host ? host->presentedViewController() : step->presentedViewController();
        return std::dynamic_pointer_cast<PaymentResultVc>(presented);
    }

    CheckoutFixture fixture;
};

// The id alone picks the road. "-111" presents a screen, empties the cart and goes home in the
// shell; an empty id keeps the shopper here with a banner; "wpuw" pushes the wallet screen. None
// of the three sends a checkout request.
TEST_F(ChoosePaymentMethodVCTest, Next_ByMethodId_TakesItsRoad) {
    const struct {
        const char* methodId;
        const char* expectedTop;  // the screen on top of the stack afterwards
        bool presentsReviewScreen;
        const char* banner;
    } cases[] = {
        {"-111", "ChoosePaymentMethodVC", true, nullptr},
        {"", "ChoosePaymentMethodVC", false, "لطفا روش پرداخت را انتخاب کنید"},
        {"wpuw", "PayWithWalletVC", false, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.methodId);
        choose(c.methodId);
        auto step = open();
        pressNext(step);
        kit::RunLoop::main().runUntilIdle();
        support::advance(1);
        auto top = fixture.stage.navigation->topViewController();
        EXPECT_EQ(top->storyboardIdentifier(), c.expectedTop);
        auto presented = fixture.stage.navigation->presentedViewController();
        // Compared as a bool in both directions, so the other two rows also prove that this screen
        // stays away.
        EXPECT_EQ(std::dynamic_pointer_cast<IOSTestVC>(presented) != nullptr, c.presentsReviewScreen);
        if (c.presentsReviewScreen) {
            EXPECT_TRUE(ShoppingCart::shared().CartItems().empty()) << "emptied once the screen is up";
            EXPECT_EQ(fixture.shell, (std::vector<std::string>{"showHome"}));
        }
        EXPECT_EQ(fixture.requestsTo(kCheckout), 0u) << "none of these roads submits here";
        // -1 stands for a record that was not written; the submission tests below find 0 or the
        // order number once the customer is stored.
        EXPECT_EQ(CheckoutFixture::storedNumber("lastOrderId"), -1) << "nor stores the customer";
        if (c.banner) {
            EXPECT_EQ(shownBanner(), c.banner);
        }
        // The first row emptied the cart and left "showHome" in the shell log and a screen on the
        // stage. All three are reset, or the next row would read them as its own.
        SetUp();
        fixture.shell.clear();
        fixture.stage = {};
    }
}

// A reply with an order clears the cart whichever page follows. Only a payment due at a web
// address opens that address and keeps 5013 in lastOrderId; the other placed orders show the
// result page and leave 0. A refusal, or a success without an order, changes nothing in the cart
// and shows a banner, with the shop's own text when it sent one.
TEST_F(ChoosePaymentMethodVCTest, Submit_ByReply_OpensTheBankOrTheResultAndStoresTheOrderFirst) {
    const struct {
        const char* name;
        support::LoopbackShop::Reply reply;
        std::vector<std::string> opened;
        bool resultPage;
        std::int64_t lastOrderId;  // in memory and in the stored record
        bool cartCleared;
        std::vector<std::string> shell;
        const char* banner;
    } cases[] = {
        {"needs payment",
         CheckoutFixture::json(orderReply(true, "https://bank.example/pay/5013")),
         {"https://bank.example/pay/5013"},
         false,
         5013,
         true,
         {},
         nullptr},
        {"paid",
         CheckoutFixture::json(orderReply(false, "", "processing")),
         {},
         true,
         0,
         true,
         {"showHome"},
         nullptr},
        {"needs payment, no address",
         CheckoutFixture::json(orderReply(true, "")),
         {},
         true,
         0,
         true,
         {"showHome"},
         nullptr},
        {"needs payment, not a web address",
         CheckoutFixture::json(orderReply(true, "javascript:alert(1)")),
         {},
         true,
         0,
         true,
         {"showHome"},
         nullptr},
        {"refused",
         CheckoutFixture::json(
             R"({"code":"refused","message":"x","data":{"error":"موجودی کالا کافی نیست."}})", 400),
         {},
         false,
         0,
         false,
         {},
         "موجودی کالا کافی نیست."},
        {"no order",
         CheckoutFixture::json(R"({"success":true})"),
         {},
         false,
         0,
         false,
         {},
         "در اتصال به سرور خطایی رخ داده است"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fixture.shop->route("POST", kCheckout, c.reply);
        // An id without a road of its own, so the press submits from this step.
        choose("bank_demo");
        auto step = open();
        pressNext(step);
        // Read before the loop is pumped, so the indicator has to go up within the tap itself.
        // open() has already waited out the list's indicator, which could otherwise pass for this
        // one.
        EXPECT_TRUE(UIViewExt::hasActivityIndicatory(step->view()));
        // The checks below would read a half-handled reply if this wait failed, so it ends the
        // test.
        ASSERT_TRUE(support::pumpUntil([&] { return !step->isSubmitting(); }));
        kit::RunLoop::main().runUntilIdle();
        support::advance(1);
        EXPECT_EQ(CheckoutFixture::opened(), c.opened);
        auto page = resultPage(step);
        EXPECT_EQ(page != nullptr, c.resultPage);
        if (page) {
            // Guards the dereference on the next line.
            ASSERT_TRUE(page->model);
            EXPECT_EQ(page->model->order_number, 5013);
        }
        EXPECT_EQ(currentCustomer().lastOrderId, c.lastOrderId);
        const auto& cart = ShoppingCart::shared();
        EXPECT_EQ(cart.CartItems().empty(), c.cartCleared);
        // The stored record is compared only for placed orders. Earlier rows have already written
        // a number there, so it would say nothing about a refused one.
        if (c.cartCleared) {
            EXPECT_EQ(CheckoutFixture::storedNumber("lastOrderId"), c.lastOrderId) << "stored with the order";
            EXPECT_EQ(cart.commentForShopper, "") << "the next order starts without this note";
            EXPECT_EQ(cart.Payment.method_id, "");
            EXPECT_EQ(cart.Shipping().method_id, "");
        } else {
            EXPECT_EQ(cart.commentForShopper, "لطفا زنگ نزنید");
            EXPECT_EQ(cart.Payment.method_id, "bank_demo");
            // With the indicator gone and the choice kept, the shopper can press again.
            EXPECT_FALSE(UIViewExt::hasActivityIndicatory(step->view()));
        }
        EXPECT_EQ(fixture.shell, c.shell);
        if (c.banner) {
            EXPECT_EQ(shownBanner(), c.banner);
        }
        SetUp();
        // SetUp does not touch this number, and the refused rows expect it to stay at 0, so each
        // round has to begin there.
        currentCustomer().lastOrderId = 0;
        fixture.shell.clear();
        fixture.stage = {};
        // The recorded effects outlive a row; the bank address opened by the first would still be
        // listed where the second expects none.
        kit::Effects::shared().clear();
    }
}

// Three presses fall into one submission and must make one request; a fourth, after the 500 reply,
// must make the second.
TEST_F(ChoosePaymentMethodVCTest, Next_WhileTheSubmissionIsInFlight_SendsOneOrder_AndAgainAfterAFailure) {
    fixture.shop->route("POST", kCheckout, CheckoutFixture::json(R"({"data":{"error":"خطا"}})", 500));
    // Holding the reply keeps the submission open for as long as the test needs, so the presses do
    // not race the answer.
    fixture.shop->hold(kCheckout);
    choose("bank_demo");
    auto step = open();
    pressNext(step);
    // This press comes before the shop has seen the first request, the one after the wait comes
    // once it has. The guard must therefore be up from the press itself, not from the sending.
    pressNext(step);
    ASSERT_TRUE(support::pumpUntil([&] { return fixture.requestsTo(kCheckout) == 1; }));
    pressNext(step);
    fixture.shop->release(kCheckout);
    ASSERT_TRUE(support::pumpUntil([&] { return !step->isSubmitting(); }));
    // Lets work queued by the ignored presses run before the count is read.
    kit::RunLoop::main().runUntilIdle();
    EXPECT_EQ(fixture.requestsTo(kCheckout), 1u) << "presses in flight are ignored";
    pressNext(step);
    ASSERT_TRUE(support::pumpUntil([&] { return fixture.requestsTo(kCheckout) == 2; }))
        << "a failed submission can be sent again";
}

// The step submits by itself only if the cart has lines and each of them is both free and a
// download. The empty cart needs its own row, because a check over all lines holds for no lines at
// all.
TEST_F(ChoosePaymentMethodVCTest, Load_ByCart_SubmitsAtOnceOnlyForFreeDownloads) {
    const struct {
        const char* name;
        std::vector<Line> lines;
        bool submits;
    } cases[] = {
        {"one free download", {{.id = 44, .price = 0, .downloadable = true}}, true},
        {"a free download beside a priced line",
         {{.id = 44, .price = 0, .downloadable = true}, {.id = 31}},
         false},
        {"a free line that is no download", {{.id = 45, .price = 0}}, false},
        {"a priced download", {{.id = 46, .price = 25000, .downloadable = true}}, false},
        {"empty cart", {}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The reply asks for payment on purpose: the result page must open even so, and the
        // address must not.
        fixture.shop->route("POST", kCheckout,
                            CheckoutFixture::json(orderReply(true, "https://bank.example/x")));
        CheckoutFixture::fillCart(c.lines);
        // A marker that tells the outcomes apart: a submission turns 4000 into 0, otherwise it
        // stays.
        currentCustomer().lastOrderId = 4000;
        // The shop lives through all rows and its count keeps growing, so a row compares with the
        // count it began with.
        const auto before = fixture.requestsTo(kCheckout);
        auto step = open();
        if (c.submits) {
            ASSERT_TRUE(support::pumpUntil([&] { return resultPage(step) != nullptr; }));
            EXPECT_EQ(currentCustomer().lastOrderId, 0) << "nothing left for the last-order check";
            EXPECT_EQ(CheckoutFixture::storedNumber("lastOrderId"), 0);
            EXPECT_TRUE(CheckoutFixture::opened().empty()) << "needs_payment is not read on this road";
            EXPECT_TRUE(ShoppingCart::shared().CartItems().empty());
            EXPECT_EQ(ShoppingCart::shared().commentForShopper, "")
                << "the next order starts without this note";
            EXPECT_EQ(ShoppingCart::shared().Shipping().method_id, "");
        } else {
            EXPECT_FALSE(step->isSubmitting());
            // Gives a late submission a second to show itself before the count is compared.
            support::advance(1);
            EXPECT_EQ(fixture.requestsTo(kCheckout), before);
            EXPECT_EQ(currentCustomer().lastOrderId, 4000);
        }
        SetUp();
        fixture.stage = {};
    }
}

// UIKit labels the next screen's back button with the title of the screen beneath, which is where
// the short form is seen.
TEST_F(ChoosePaymentMethodVCTest, Titles_LongOnAppearShortOnDisappear) {
    auto step = open();
    EXPECT_EQ(step->navigationItem()->title(), "روش های پرداخت");
    step->viewWillDisappear(false);
    EXPECT_EQ(step->navigationItem()->title(), "پرداخت");
}

TEST_F(ChoosePaymentMethodVCTest, Appear_Sums_FromTheCart) {
    // Set before the step opens, because the labels are filled as it appears.
    ShoppingCart::shared().setCouponAmount("1500.75");
    auto step = open();
    auto text = [](const std::weak_ptr<kit::UILabel>& label) { return label.lock()->text().value_or(""); };
    const auto& cart = ShoppingCart::shared();
    // cart.Total already contains the shipping, so the label for the goods shows it less the
    // 40,000.
    EXPECT_EQ(text(step->lbl_totalCart), formatPrice(cart.Total - 40000));
    EXPECT_EQ(text(step->lbl_shippingfee), formatPrice(40000));
    // The fraction of 1500.75 is cut off; rounding would give 1501.
    EXPECT_EQ(text(step->lbl_coupon), formatPrice(1500));
    EXPECT_EQ(text(step->lbl_totalFinal), formatPrice(cart.FinalPrice));
    EXPECT_EQ(text(step->lbl_shippingTitle), "روش ارسال : پست پیشتاز");
}

}  // namespace
}  // namespace app
