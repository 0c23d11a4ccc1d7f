/*
 * Drives the shared cart through its server calls and checks what it sends, when its lines change,
 * and in which order it announces, saves and calls back. A networked test first sets the server's
 * answer with serve, then fills the cart with startWith, makes the call, and pumps the loop until
 * a callback or banner shows that the reply was handled. State checked before the pump is what the
 * call did at once; state checked after it comes from the reply. Table tests call restart for each
 * row, because cart, settings, stored basket and event log are shared state. The last test skips
 * the network and hands parsed replies straight to applyServerCart.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "CartShop.h"
#include "CartTestSupport.h"
#include "cart/ShoppingCart.h"
#include "foundation/Console.h"
#include "foundation/Testing.h"
#include "foundation/UserDefaults.h"

namespace app {
namespace {

using carttest::CartEventLog;
using carttest::CartShop;
using carttest::fakeLine;
using carttest::fakeLines;
using carttest::LineSpec;
using carttest::Outcome;
using support::LoopbackShop;

// Expected both when no connection is made and when a 200 reply is not readable as JSON; a
// readable error reply gives its own text instead.
constexpr const char* kConnectionError = "در اتصال به سرور خطایی رخ داده است";

// Keeps cart order and includes lines marked deleted, so a removed line still shows up here until
// a reply drops it.
std::vector<std::int64_t> ids(const ShoppingCart::Lines& lines) {
    std::vector<std::int64_t> result;
    for (const auto& line : lines) result.push_back(line->id);
    return result;
}

// Reads the saved basket back from user defaults. A basket that was never saved and one saved
// empty both give an empty list, so a test that must tell them apart has to look at the defaults
// directly. An entry whose id is not an integer shows up as -1.
std::vector<std::int64_t> storedIds() {
    std::vector<std::int64_t> result;
    for (const auto& line : kit::UserDefaults::standard().array("basket").value_or(kit::PlistArray{})) {
        result.push_back(line.dictionary()->at("id").integer().value_or(-1));
    }
    return result;
}

// The first list is taken by value and extended, so the caller's own list stays as it was and can
// be reused for the next row.
std::vector<std::string> concat(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The failures every cart call must survive, with the text the caller is given.
struct FailureCase {
    // An outcome without a reply means that the connection itself fails; serve turns it into a
    // closed port.
    Outcome outcome;
    std::string message;
};

// Two rows expect the text carried by the server's body, in two different body shapes, and two
// expect the general connection text. The malformed row has status 200, so a good status alone
// must not count as success.
std::vector<FailureCase> failureCases() {
    return {
        {{"transport failure", std::nullopt}, kConnectionError},
        {{"server error body", LoopbackShop::fixture("cart-server-error.json", 400)},
         "سبد خرید در دسترس نیست"},
        {{"data error body", CartShop::body(500, R"({"data": {"error": "خطای سرور"}})")}, "خطای سرور"},
        {{"malformed body", CartShop::body(200, "<html>oops</html>", "text/html")}, kConnectionError},
    };
}

// Gives each test a loopback shop, a log of what the cart announces and a completion counter, all
// rebuilt by restart so that no row sees what an earlier one left.
class ShoppingCartSyncTest : public ::testing::Test {
  protected:
    void SetUp() override { restart(); }
    void TearDown() override {
        log_.reset();
        shop_.reset();
        kit::Console::resetSink();
    }
    // The old log and shop are destroyed before the platform is reset, and the new ones are built
    // on the reset platform. Tables call this at the top of each row; a cart reference, route or
    // setting from before the call belongs to the previous row and must be set up again. The sink
    // swallows console output.
    void restart() {
        log_.reset();
        shop_.reset();
        kit::testing::resetPlatform();
        kit::Console::setSink([](std::string_view) {});
        shop_ = std::make_unique<CartShop>();
        log_ = std::make_unique<CartEventLog>();
        completions_ = 0;
    }
    // Writing the lines already announces events, so the log is cleared afterwards and holds only
    // what the tested call causes. Filling the cart sends no request, which lets tests count
    // requests from zero.
    ShoppingCart& startWith(const std::vector<LineSpec>& lines) {
        auto& cart = ShoppingCart::shared();
        cart.setCartItems(fakeLines(lines));
        log_->clear();
        return cart;
    }
    // With a reply, the path is answered by the loopback shop. Without one, the settings are
    // pointed at a closed port, so the path plays no part and no request reaches the shop. It has
    // to run before the call under test.
    void serve(const std::string& path, const Outcome& outcome) {
        if (outcome.reply) {
            (*shop_)->route("POST", path, *outcome.reply);
        } else {
            shop_->pointSettingsAtClosedPort();
        }
    }
    // Parsed rather than compared as text, so key order and spacing in the request do not matter.
    kit::JSON lastBody() { return kit::JSON::parse((*shop_)->lastRequest().body); }
    // The completion also writes itself into the event log, so one comparison of the log proves
    // its place among banners and recomputes, while the counter shows that it ran just once.
    std::function<void()> countingCompletion() {
        return [this] {
            ++completions_;
            log_->entries.push_back("completion");
        };
    }

    std::unique_ptr<CartShop> shop_;
    std::unique_ptr<CartEventLog> log_;
    int completions_ = 0;
};

// The failure rows start with 2 units at 1000 and a deleted line of 1 unit at 700, and must end
// there too: total 2 * 1000 + 700 = 2700 and badge 3, since a deleted line counts until a reply
// drops it. The success row takes its lines from the reply, 31 and 40, and the deleted 50 is gone.
TEST_F(ShoppingCartSyncTest, UpdateCart_OutcomeTable_BannerThenRecomputeThenOneCompletion) {
    struct Case {
        Outcome outcome;
        std::string banner;
        std::vector<std::int64_t> ids;
        std::vector<bool> deleted;
        std::int64_t total;
        std::vector<std::string> applied;  // what applying the reply announced before the banner
    };
    std::vector<Case> cases = {{{"success", LoopbackShop::fixture("cart-two-lines.json")},
                                "success 5s بروزرسانی شد",
                                {31, 40},
                                {false, false},
                                6500,
                                CartEventLog::linesWritten("3", 6500)}};
    // Each failure gives a warning banner with its text and leaves ids, deletion marks and total
    // alone. The applied list is empty because no reply was written into the cart.
    for (const auto& failure : failureCases()) {
        cases.push_back(
            {failure.outcome, "warning 8s " + failure.message, {31, 50}, {false, true}, 2700, {}});
    }
    for (const auto& c : cases) {
        SCOPED_TRACE(c.outcome.name);
        restart();
        serve("/zephlon/cart", c.outcome);
        auto& cart =
            startWith({{.id = 31, .price = 1000, .quantity = 2}, {.id = 50, .price = 700, .deleted = true}});

        cart.updateCart(countingCompletion());
        // The completion is the last event expected, so once it has run the whole sequence can be
        // compared.
        ASSERT_TRUE(support::pumpUntil([&] { return completions_ > 0; }));

        EXPECT_EQ(completions_, 1);
        EXPECT_EQ(ids(cart.CartItems()), c.ids);
        EXPECT_EQ(carttest::deletedMarks(cart), c.deleted);
        EXPECT_EQ(cart.Total, c.total);
        // Builds the full expected order: events of applying the reply, the banner, a recompute,
        // then the completion. The recompute comes after a failure too, so listeners get the total
        // either way.
        auto expected = concat(c.applied, {"banner " + c.banner});
        expected = concat(expected, CartEventLog::recompute("3", c.total));
        expected.push_back("completion");
        EXPECT_EQ(log_->entries, expected);
        if (c.outcome.reply) {
            const auto request = (*shop_)->lastRequest();
            EXPECT_EQ(request.method, "POST");
            EXPECT_EQ(request.path, "/zephlon/cart");
            EXPECT_NE(request.contentType.find("application/json"), std::string::npos);
            EXPECT_EQ(lastBody(), kit::JSON::parse(R"({"customer_id": 0,
                "products": [{"add-to-cart": 31, "quantity": 2, "product_id": 31}],
                "coupon_code": "", "checkout": ""})"));
        }
    }
}

// Removal has two stages. The line is marked at once and stays in the cart; the reply then
// decides. On success the server's lines replace the cart, on failure the marked line stays and is
// saved with the basket, so both ids are stored.
TEST_F(ShoppingCartSyncTest, RemoveItem_OutcomeTable_MarksAtOnceThenSavesBasketBeforeCompletion) {
    struct Case {
        Outcome outcome;
        std::vector<std::int64_t> stored;
        std::vector<bool> deleted;
    };
    const Case cases[] = {
        {{"success", LoopbackShop::fixture("cart-one-line.json")}, {31}, {false}},
        {{"transport failure", std::nullopt}, {31, 40}, {false, true}},
        {{"server error body", LoopbackShop::fixture("cart-server-error.json", 400)},
         {31, 40},
         {false, true}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.outcome.name);
        restart();
        serve("/zephlon/cart", c.outcome);
        auto& cart = startWith({{.id = 31, .price = 1000, .quantity = 2}, {.id = 40, .price = 5000}});
        // Filled inside the completion, so it shows the basket as it was at that moment. Reading
        // the defaults after the pump would not prove that saving came first.
        std::optional<std::vector<std::int64_t>> storedAtCompletion;

        cart.removeItem(40, [&] {
            storedAtCompletion = storedIds();
            ++completions_;
        });

        // Checked before the loop is pumped: the line is marked but keeps its unit, the total is
        // still 2 * 1000 + 5000 = 7000, and nothing has been announced yet.
        EXPECT_EQ(carttest::deletedMarks(cart), (std::vector<bool>{false, true}));
        EXPECT_EQ(carttest::quantities(cart), (std::vector<std::int64_t>{2, 1}));
        EXPECT_EQ(cart.Total, 7000);
        EXPECT_TRUE(log_->entries.empty());
        ASSERT_TRUE(support::pumpUntil([&] { return completions_ > 0; }));
        EXPECT_EQ(completions_, 1);
        EXPECT_EQ(storedAtCompletion, c.stored);
        EXPECT_EQ(carttest::deletedMarks(cart), c.deleted);
        if (c.outcome.reply) {
            EXPECT_EQ(lastBody()["products"],
                      kit::JSON::parse(R"([{"add-to-cart": 31, "quantity": 2, "product_id": 31}])"));
        }
    }
}

// Both lines share product id 31, so the variation id must pick the line: 6 marks the second and
// leaves the first. The remaining line is sent with its variation_id, a key that is absent for
// lines without a variation.
TEST_F(ShoppingCartSyncTest, RemoveItem_OfOneVariation_MarksThatLineAndSendsTheOther) {
    serve("/zephlon/cart", {"success", LoopbackShop::fixture("cart-one-line.json")});
    auto& cart = startWith({{.id = 31, .quantity = 1, .variationPrice = 150, .variationId = 5},
                            {.id = 31, .quantity = 2, .variationPrice = 200, .variationId = 6}});

    cart.removeItem(31, 6, countingCompletion());

    EXPECT_EQ(carttest::deletedMarks(cart), (std::vector<bool>{false, true}));
    ASSERT_TRUE(support::pumpUntil([&] { return completions_ > 0; }));
    EXPECT_EQ(
        lastBody()["products"],
        kit::JSON::parse(R"([{"add-to-cart": 31, "quantity": 1, "product_id": 31, "variation_id": 5}])"));
}

// Covers a product that is not in the cart and a known product with a variation that is not.
// Neither call reports back, so a caller must not wait for the completion of such a removal.
TEST_F(ShoppingCartSyncTest, RemoveItem_UnknownLine_SendsNothingAndNeverCompletes) {
    serve("/zephlon/cart", {"success", LoopbackShop::fixture("cart-one-line.json")});
    auto& cart = startWith({{.id = 31, .quantity = 1, .variationId = 5}});
    int unknown = 0;

    cart.removeItem(99, [&] { ++unknown; });
    cart.removeItem(31, 6, [&] { ++unknown; });
    // Something has to finish before silence can be judged. This update is the one call expected
    // to reach the shop, so a request count of 1 after its completion shows that the two removals
    // sent nothing.
    cart.updateCart(countingCompletion());
    ASSERT_TRUE(support::pumpUntil([&] { return completions_ > 0; }));

    EXPECT_EQ((*shop_)->requestCount(), 1u);
    EXPECT_EQ(unknown, 0);
}

// Taking the last unit acts like a removal: it returns 0 and marks the line, but does not
// recompute, so the total stays at 1000 until the reply arrives.
TEST_F(ShoppingCartSyncTest, DecreaseQuantity_LastUnit_MarksDeletedAndKeepsTotalUntilReply) {
    serve("/zephlon/cart", {"success", LoopbackShop::fixture("cart-empty.json")});
    auto& cart = startWith({{.id = 31, .price = 1000, .quantity = 1}});

    EXPECT_EQ(cart.decreaseQuantity(31), 0);

    EXPECT_TRUE(cart.CartItems()[0]->deleted);
    EXPECT_EQ(cart.Total, 1000);
    EXPECT_TRUE(log_->entries.empty());
    // No completion is passed to this call, so the banner serves as the sign that the reply was
    // handled.
    ASSERT_TRUE(support::pumpUntil([&] { return !log_->banners.empty(); }));
    EXPECT_EQ(lastBody()["products"], kit::JSON::parse("[]"));
    EXPECT_TRUE(cart.CartItems().empty());
    EXPECT_EQ(cart.Total, 0);
    // An empty array is expected, not a missing value: the emptied basket is written over the
    // stored one.
    EXPECT_EQ(kit::UserDefaults::standard().array("basket"), kit::PlistArray{});
}

// The 0 stands for no variation, and true asks for the change to be sent. The completion must not
// run inside the call itself, which the check before the pump shows.
TEST_F(ShoppingCartSyncTest, SetItemQuantity_Sync_SendsNewQuantityAndCompletesAfterReply) {
    serve("/zephlon/cart", {"success", LoopbackShop::fixture("cart-one-line.json")});
    auto& cart = startWith({{.id = 31, .price = 1000, .quantity = 1}});

    cart.setItemQuantity(31, 0, 5, true, countingCompletion());

    EXPECT_EQ(completions_, 0);
    ASSERT_TRUE(support::pumpUntil([&] { return completions_ > 0; }));
    EXPECT_EQ(completions_, 1);
    EXPECT_EQ(lastBody()["products"][0]["quantity"].intValue(), 5);
}

// Unlike updateCart, postCart shows no banner and leaves reporting to its two callbacks. The new
// lines are already in the cart when the success callback runs; on failure only the message is
// handed over, and even the line marked deleted stays.
TEST_F(ShoppingCartSyncTest, PostCart_OutcomeTable_AppliesBeforeSuccessOrLeavesCartOnFailure) {
    // The success row reuses the failure type with an empty message, and the check below tells the
    // rows apart by that. A failure row with an empty text would therefore be taken for a success.
    std::vector<FailureCase> cases = {{{"success", LoopbackShop::fixture("cart-two-lines.json")}, ""}};
    for (const auto& failure : failureCases()) cases.push_back(failure);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.outcome.name);
        restart();
        serve("/zephlon/cart", c.outcome);
        auto& cart = startWith({{.id = 31, .price = 1000, .quantity = 2}, {.id = 50, .deleted = true}});
        // Read inside the callback, to prove that the reply was applied before success was
        // reported.
        std::optional<std::vector<std::int64_t>> idsAtSuccess;
        std::optional<std::string> failure;

        ShoppingCart::postCart(
            ShoppingCart::makeNewCartModel(), [&] { idsAtSuccess = ids(cart.CartItems()); },
            [&](const std::string& message) { failure = message; });
        ASSERT_TRUE(support::pumpUntil([&] { return idsAtSuccess || failure; }));

        if (c.outcome.reply && c.message.empty()) {
            EXPECT_EQ(idsAtSuccess, (std::vector<std::int64_t>{31, 40}));
            EXPECT_FALSE(failure);
        } else {
            EXPECT_EQ(failure, c.message);
            EXPECT_FALSE(idsAtSuccess);
            EXPECT_EQ(ids(cart.CartItems()), (std::vector<std::int64_t>{31, 50}));
            EXPECT_TRUE(log_->entries.empty());
        }
        EXPECT_TRUE(log_->banners.empty());
    }
}

// Virtual products and goods may not share a cart, and the refusal text names the kind the cart
// already holds. Lines marked deleted still count, so goods just removed keep blocking a virtual
// product until they leave the list. An empty cart takes either kind.
TEST_F(ShoppingCartSyncTest, AddProductToCart_VirtualRuleTable_RefusesMixBeforeSending) {
    struct Case {
        const char* name;
        std::vector<LineSpec> cart;
        bool productIsVirtual;
        std::optional<std::string> refusal;
    };
    const Case cases[] = {
        {"virtual product into a cart of goods",
         {{.id = 31}},
         true,
         "در سبد خریدتان کالای غیر مجازی وجود دارد."},
        {"goods into a cart of a virtual product",
         {{.id = 31, .isVirtual = true}},
         false,
         "در سبد خریدتان کالای مجازی وجود دارد."},
        {"virtual product and goods already removed",
         {{.id = 31, .deleted = true}},
         true,
         "در سبد خریدتان کالای غیر مجازی وجود دارد."},
        {"virtual product into an empty cart", {}, true, std::nullopt},
        {"goods into an empty cart", {}, false, std::nullopt},
        {"virtual product beside a virtual one", {{.id = 31, .isVirtual = true}}, true, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        restart();
        // The route is set for refused rows as well, so their request count of 0 comes from the
        // rule and not from a missing answer.
        serve("/zephlon/cart/add_to_cart", {"added", LoopbackShop::fixture("add_to_cart-added.json")});
        auto& cart = startWith(c.cart);
        std::optional<std::string> success;
        std::optional<std::string> failure;

        cart.addProductToCart(
            *fakeLine({.id = 77, .quantity = 3, .isVirtual = c.productIsVirtual}),
            [&](const std::string& m) { success = m; }, [&](const std::string& m) { failure = m; });

        // A refusal is checked without pumping: the failure callback has to run within the call,
        // before any request.
        if (c.refusal) {
            EXPECT_EQ(failure, c.refusal);
            EXPECT_EQ((*shop_)->requestCount(), 0u);
        } else {
            EXPECT_FALSE(failure);
            ASSERT_TRUE(support::pumpUntil([&] { return success.has_value(); }));
            EXPECT_EQ(success, "با موفقیت به سبد خرید اضافه شد.");
        }
    }
}

// The order is the reverse of postCart: the success callback still sees the old lines and no
// stored basket, and the reply is applied and saved after it. A caller that needs the new lines
// must not read the cart in that callback.
TEST_F(ShoppingCartSyncTest, AddProductToCart_Success_CallsBackBeforeApplyingThenSavesBasket) {
    serve("/zephlon/cart/add_to_cart", {"added", LoopbackShop::fixture("add_to_cart-added.json")});
    auto& cart = startWith({{.id = 31, .price = 1000, .quantity = 2}});
    auto pen = fakeLine({.id = 77, .price = 300, .quantity = 3});
    // The variation of the product to add comes from its variations list, and its id 81 must
    // appear in product_to_add.
    pen->variations = std::vector<ServerVariation>{ServerVariation()};
    pen->variations->front().variation_id = 81;
    std::optional<std::vector<std::int64_t>> idsAtSuccess;
    std::optional<std::vector<std::int64_t>> storedAtSuccess;

    cart.addProductToCart(
        *pen,
        [&](const std::string&) {
            idsAtSuccess = ids(cart.CartItems());
            storedAtSuccess = storedIds();
        },
        [](const std::string&) {});
    ASSERT_TRUE(support::pumpUntil([&] { return idsAtSuccess.has_value(); }));

    EXPECT_EQ(idsAtSuccess, std::vector<std::int64_t>{31});
    EXPECT_EQ(storedAtSuccess, std::vector<std::int64_t>{});
    // By the time the pump returns, the lines are applied and saved: 2 * 1000 + 3 * 300 = 2900,
    // with 2 + 3 = 5 units on the badge.
    EXPECT_EQ(ids(cart.CartItems()), (std::vector<std::int64_t>{31, 77}));
    EXPECT_EQ(storedIds(), (std::vector<std::int64_t>{31, 77}));
    EXPECT_EQ(cart.Total, 2900);
    EXPECT_EQ(log_->entries, CartEventLog::linesWritten("5", 2900));
    EXPECT_EQ((*shop_)->lastRequest().path, "/zephlon/cart/add_to_cart");
    // The products list describes the cart as it was before the call; the new product travels
    // apart from it in product_to_add.
    EXPECT_EQ(lastBody(), kit::JSON::parse(R"({"customer_id": 0,
        "products": [{"add-to-cart": 31, "quantity": 2, "product_id": 31}], "coupon_code": "", "checkout": "",
        "product_to_add": {"add-to-cart": 77, "quantity": 3, "product_id": 77, "variation_id": 81}})"));
}

// A failed addition must leave no trace: no new line, no event and no saved basket.
TEST_F(ShoppingCartSyncTest, AddProductToCart_FailureTable_ReportsTextAndLeavesCartAndBasket) {
    for (const auto& c : failureCases()) {
        SCOPED_TRACE(c.outcome.name);
        restart();
        serve("/zephlon/cart/add_to_cart", c.outcome);
        auto& cart = startWith({{.id = 31, .price = 1000, .quantity = 2}});
        std::optional<std::string> failure;
        bool succeeded = false;

        cart.addProductToCart(
            *fakeLine({.id = 77}), [&](const std::string&) { succeeded = true; },
            [&](const std::string& m) { failure = m; });
        ASSERT_TRUE(support::pumpUntil([&] { return failure.has_value(); }));

        EXPECT_EQ(failure, c.message);
        EXPECT_FALSE(succeeded);
        EXPECT_EQ(ids(cart.CartItems()), std::vector<std::int64_t>{31});
        // Asks for the raw object, because storedIds would give an empty list for a saved empty
        // basket as well.
        EXPECT_FALSE(kit::UserDefaults::standard().object("basket").has_value());
        EXPECT_TRUE(log_->entries.empty());
    }
}

// A server cart reply holding one line of three units of product 31 at 1000, and the given members of
// "data".
std::string replyWithLine(const std::string& members) {
    // The members are spliced in after a comma, so at least one is needed, written without outer
    // braces. The price is text and the quantity a number.
    return R"({"data": {"line_items": [{"product": {"id": 31, "price": "1000"}, "quantity": 3}], )" +
           members + "}}";
}

// Without a usable coupon code, the total is the reply's subtotal while the final price comes from
// the lines, so 2500 and 3000 can stand side by side. With a code both are computed from the
// lines: the subtotal 9999 is overridden by 3 * 1000 = 3000, and 500 off gives 2500. Spaces and
// tabs count as no code, a line break does not.
TEST_F(ShoppingCartSyncTest, ApplyServerCart_ReplyTable_LinesCouponTotalsAndEvents) {
    using Log = CartEventLog;
    struct State {
        std::vector<std::int64_t> ids;
        std::string code;
        std::string amount;
        std::int64_t total;
        std::int64_t finalPrice;
        std::string error = "";
    };
    struct Case {
        const char* name;
        std::string reply;
        State after;
        std::vector<std::string> events;
    };
    // One write of the reply's line, 3 units at 1000, announces this list.
    const auto lines = Log::linesWritten("3", 3000);
    // A reply with a coupon code recomputes two more times after the lines are written, so
    // listeners hear the same values again.
    const auto twice = concat(concat(lines, Log::recompute("3", 3000)), Log::recompute("3", 3000));
    // Without a usable line list the cart keeps its own lines but drops the one marked deleted: 2
    // units at 1000 remain, and the 700 is gone. A missing subtotal still sets the total to 0.
    const auto kept = Log::linesWritten("2", 2000);
    // clang-format off
    const Case cases[] = {
        {"lines replace the cart and the subtotal stands without coupon",
         replyWithLine(R"("subtotal": 2500)"), {{31}, "", "", 2500, 3000}, lines},
        {"a coupon code recomputes over the subtotal",
         replyWithLine(R"("coupon_code": "OFF", "subtotal": 9999, "discount_cart": "500")"),
         {{31}, "OFF", "500", 3000, 2500}, twice},
        {"no line list keeps the lines without removals",
         R"({"data": {"subtotal": 0}})", {{31}, "", "", 0, 2000}, kept},
        {"a line list of another kind keeps the lines without removals",
         R"({"data": {"line_items": {"a": 1}}})", {{31}, "", "", 0, 2000}, kept},
        {"a reply without data keeps the lines without removals",
         R"({})", {{31}, "", "", 0, 2000}, kept},
        {"an empty line list empties the cart",
         R"({"data": {"line_items": [], "subtotal": 0}})", {{}, "", "", 0, 0}, Log::linesWritten("-", 0)},
        {"a blank code resets the coupon and still takes the amount",
         replyWithLine(R"("coupon_code": " \t", "subtotal": 100, "discount_cart": "300")"),
         {{31}, "", "300", 100, 3000}, concat(lines, Log::recompute("3", 3000))},
        {"a line break is not blank",
         replyWithLine(R"("coupon_code": "\n", "subtotal": 100, "discount_cart": "300")"),
         {{31}, "\n", "300", 3000, 2700}, twice},
        {"an error text is kept and the reply still applied",
         replyWithLine(R"("error": "موجودی کافی نیست", "subtotal": 3000)"),
         {{31}, "", "", 3000, 3000, "موجودی کافی نیست"}, lines},
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        restart();
        auto& cart =
            startWith({{.id = 31, .price = 1000, .quantity = 2}, {.id = 50, .price = 700, .deleted = true}});
        // An older text is planted so that the rows without an error prove that applying a reply
        // clears it.
        cart.errorMessage = "قبلی";

        // Works on the shared cart and finishes before it returns, so the checks follow without a
        // pump.
        ShoppingCart::applyServerCart(kit::JSON::parse(c.reply));

        EXPECT_EQ(ids(cart.CartItems()), c.after.ids);
        EXPECT_EQ(cart.Coupon().code, c.after.code);
        EXPECT_EQ(cart.Coupon().amount, c.after.amount);
        EXPECT_EQ(cart.Total, c.after.total);
        EXPECT_EQ(cart.FinalPrice, c.after.finalPrice);
        EXPECT_EQ(cart.errorMessage, c.after.error);
        EXPECT_EQ(log_->entries, c.events);
    }
}

}  // namespace
}  // namespace app
