/*
 * Checks the cart's local arithmetic and announcements with no server involved. A table runs one
 * operation per row on a prepared shared cart and compares the result, lines, totals and the exact
 * event order; single tests then cover console output, clearing, creation from the stored basket
 * and notifications. The cart, the platform and the event log are shared state, so each row starts
 * with restart, sets up the cart and clears the log before it acts.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "CartTestSupport.h"
#include "cart/ShoppingCart.h"
#include "core/GlobalVariables.h"
#include "foundation/Console.h"
#include "foundation/NotificationCenter.h"
#include "foundation/Testing.h"

namespace app {
namespace {

using carttest::CartEventLog;
using carttest::fakeLine;
using carttest::fakeLines;
using carttest::LineSpec;

// The largest count or price the cart can hold, used to show that sums stop at this bound instead
// of wrapping round.
constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();

// The total is text, as the cart stores it, so rows can pass values that are not whole numbers.
OrderDetailsModel::ShippingLines shippingOf(const std::string& total) {
    OrderDetailsModel::ShippingLines shipping;
    shipping.id = "flat_rate:1";
    shipping.total = total;
    return shipping;
}

// Code and amount are both text; an empty code stands for no coupon, whatever the amount says.
OrderDetailsModel::CouponLines couponOf(const std::string& code, const std::string& amount) {
    OrderDetailsModel::CouponLines coupon;
    coupon.code = code;
    coupon.amount = amount;
    return coupon;
}

// Provides a reset platform, an event log and the captured console lines.
class ShoppingCartTest : public ::testing::Test {
  protected:
    void SetUp() override { restart(); }
    // A clean platform with a fresh event log, for each row of a table too.
    void restart() {
        log_.reset();
        kit::testing::resetPlatform();
        // Lines pile up over restarts, so a test that compares them has to clear the list itself
        // just before its call.
        kit::Console::setSink([this](std::string_view line) { console_.emplace_back(line); });
        log_ = std::make_unique<CartEventLog>();
    }
    // The sink holds a pointer to this fixture, so it must be removed before the fixture is
    // destroyed.
    void TearDown() override { kit::Console::resetSink(); }

    std::unique_ptr<CartEventLog> log_;
    std::vector<std::string> console_;
};

// The cart after an operation.
struct After {
    // Operations wrapped by does have no result of their own and give 0 here.
    std::int64_t returned;
    std::vector<std::int64_t> quantities;
    std::vector<bool> deleted;
    // Total is lines plus shipping; the coupon is taken off only in finalPrice. With 2000 and a
    // coupon of 1500.75, they are 2000 and 500.
    std::int64_t total;
    std::int64_t finalPrice;
};

// One row of the table. Shipping and coupon are optional parts of the starting state, and their
// events are cleared away before the operation runs.
struct OperationCase {
    const char* name;
    std::vector<LineSpec> start;
    std::function<std::int64_t(ShoppingCart&)> operation;
    After after;
    std::vector<std::string> events;
    std::optional<std::string> shippingTotal{};
    std::optional<OrderDetailsModel::CouponLines> coupon{};
};

// An operation without a result, for the table.
std::function<std::int64_t(ShoppingCart&)> does(std::function<void(ShoppingCart&)> operation) {
    // The operation is captured by value, because the returned function outlives the parameter.
    return [operation](ShoppingCart& cart) -> std::int64_t {
        operation(cart);
        return 0;
    };
}

// Writing the lines and a plain recompute announce different event lists, and an empty list means
// that nothing was computed. That is the point of the addItem rows: a new product becomes a line
// of one unit even when it arrives with 5, while a known product gains one unit silently, so 3
// units at 1000 still show the old total of 2000. The incoming price and quantity are ignored
// then.
std::vector<OperationCase> operationCases() {
    using Log = CartEventLog;
    using Cart = ShoppingCart;
    // Two lines of one product, told apart only by variation. Variation 0 means the first line: 4
    // * 150 + 200 = 800. Variation 6 means the second: 150 + 4 * 200 = 950. An unknown variation
    // changes nothing and leaves 350. Where a line has a variation price, that is used instead of
    // its own price.
    const std::vector<LineSpec> twoVariations = {
        {.id = 1, .quantity = 1, .variationPrice = 150, .variationId = 5},
        {.id = 1, .quantity = 1, .variationPrice = 200, .variationId = 6}};
    // A base of 2 * 1000 = 2000 for the shipping and coupon rows. Shipping text that is not whole,
    // such as 12.5, adds nothing, while a coupon amount loses its fraction, so 1500.75 takes off
    // 1500. Amounts that are not numbers or exceed 64 bits take off nothing, and a coupon of 5000
    // gives -3000, since the price is not held at zero. clearCart computes while shipping and
    // coupon are still set, which leaves 0 + 3000 and 2500 behind.
    const std::vector<LineSpec> twoUnits = {{.id = 1, .price = 1000, .quantity = 2}};
    // clang-format off
    return {
        {"addItem of a new product makes a line of one", {},
         does([](Cart& c) { c.addItem(fakeLine({.id = 7, .price = 1000, .quantity = 5})); }),
         {0, {1}, {false}, 1000, 1000}, Log::linesWritten("1", 1000)},
        {"addItem of a product in the cart counts one more and announces nothing",
         {{.id = 7, .price = 1000, .quantity = 2}},
         does([](Cart& c) { c.addItem(fakeLine({.id = 7, .price = 999, .quantity = 9})); }),
         {0, {3}, {false}, 2000, 2000}, {}},
        {"addItem of the cart's own line keeps its units", {{.id = 7, .price = 1000, .quantity = 3}},
         does([](Cart& c) { c.addItem(c.CartItems()[0]); }),
         {0, {4}, {false}, 3000, 3000}, {}},
        {"addItem of another product appends it", {{.id = 1, .price = 100, .quantity = 2}},
         does([](Cart& c) { c.addItem(fakeLine({.id = 2, .price = 50})); }),
         {0, {2, 1}, {false, false}, 250, 250}, Log::linesWritten("3", 250)},
        {"increaseQuantity recomputes", {{.id = 1, .price = 100, .quantity = 2}, {.id = 2, .price = 50}},
         [](Cart& c) { return c.increaseQuantity(2); },
         {2, {2, 2}, {false, false}, 300, 300}, Log::recompute("4", 300)},
        {"increaseQuantity acts on the product's first line", twoVariations,
         [](Cart& c) { return c.increaseQuantity(1); },
         {2, {2, 1}, {false, false}, 500, 500}, Log::recompute("3", 500)},
        {"increaseQuantity of an unknown product changes nothing", {{.id = 1, .price = 100}},
         [](Cart& c) { return c.increaseQuantity(9); },
         {0, {1}, {false}, 100, 100}, {}},
        {"increaseQuantity stays at the largest count", {{.id = 1, .quantity = kMax}},
         [](Cart& c) { return c.increaseQuantity(1); },
         {kMax, {kMax}, {false}, 0, 0}, Log::recompute(std::to_string(kMax), 0)},
        {"decreaseQuantity above one recomputes", {{.id = 1, .price = 100, .quantity = 3}},
         [](Cart& c) { return c.decreaseQuantity(1); },
         {2, {2}, {false}, 200, 200}, Log::recompute("2", 200)},
        {"decreaseQuantity of an unknown product changes nothing", {{.id = 1, .price = 100}},
         [](Cart& c) { return c.decreaseQuantity(9); },
         {0, {1}, {false}, 100, 100}, {}},
        {"setItemQuantity without variation acts on the first line", twoVariations,
         does([](Cart& c) { c.setItemQuantity(1, 0, 4, false); }),
         {0, {4, 1}, {false, false}, 800, 800}, Log::recompute("5", 800)},
        {"setItemQuantity with a variation acts on that line only", twoVariations,
         does([](Cart& c) { c.setItemQuantity(1, 6, 4, false); }),
         {0, {1, 4}, {false, false}, 950, 950}, Log::recompute("5", 950)},
        {"setItemQuantity to zero keeps the line", {{.id = 1, .price = 100, .quantity = 2}},
         does([](Cart& c) { c.setItemQuantity(1, 0, 0, false); }),
         {0, {0}, {false}, 0, 0}, Log::recompute("0", 0)},
        {"setItemQuantity of an unknown variation changes nothing", twoVariations,
         does([](Cart& c) { c.setItemQuantity(1, 9, 4, false); }),
         {0, {1, 1}, {false, false}, 350, 350}, {}},
        {"a line with a variation is priced by it",
         {{.id = 1, .price = 999, .quantity = 2, .variationPrice = 150}},
         [](Cart& c) { return c.calculateTotal(); },
         {300, {2}, {false}, 300, 300}, Log::recompute("2", 300)},
        {"deleted lines count in total and badge",
         {{.id = 1, .price = 100, .quantity = 2, .deleted = true}, {.id = 2, .price = 50}},
         [](Cart& c) { return c.calculateTotal(); },
         {250, {2, 1}, {true, false}, 250, 250}, Log::recompute("3", 250)},
        {"only removed lines of no units show the badge 0",
         {{.id = 1, .price = 100, .quantity = 0, .deleted = true}},
         [](Cart& c) { return c.calculateTotal(); },
         {0, {0}, {true}, 0, 0}, Log::recompute("0", 0)},
        {"a line total beyond 64 bits stays at the bound", {{.id = 1, .price = kMax, .quantity = 2}},
         [](Cart& c) { return c.calculateTotal(); },
         {kMax, {2}, {false}, kMax, kMax}, Log::recompute("2", kMax)},
        {"writing the shipping adds its total", twoUnits,
         does([](Cart& c) { c.setShipping(shippingOf("3000")); }),
         {0, {2}, {false}, 5000, 5000}, Log::recompute("2", 5000)},
        {"a shipping total that is not whole adds nothing", twoUnits,
         does([](Cart& c) { c.setShipping(shippingOf("12.5")); }),
         {0, {2}, {false}, 2000, 2000}, Log::recompute("2", 2000)},
        {"a coupon discounts its whole amount", twoUnits,
         does([](Cart& c) { c.setCoupon(couponOf("OFF", "1500.75")); }),
         {0, {2}, {false}, 2000, 500}, Log::recompute("2", 2000)},
        {"a coupon above the total makes the price negative", twoUnits,
         does([](Cart& c) { c.setCoupon(couponOf("OFF", "5000")); }),
         {0, {2}, {false}, 2000, -3000}, Log::recompute("2", 2000)},
        {"a coupon without code computes nothing", twoUnits,
         does([](Cart& c) { c.setCoupon(couponOf("", "500")); }),
         {0, {2}, {false}, 2000, 2000}, {}},
        {"an amount of a coupon beyond 64 bits discounts nothing", twoUnits,
         does([](Cart& c) { c.setCoupon(couponOf("OFF", "1e300")); }),
         {0, {2}, {false}, 2000, 2000}, Log::recompute("2", 2000)},
        {"an amount that is not a number discounts nothing", twoUnits,
         does([](Cart& c) { c.setCoupon(couponOf("OFF", "ten")); }),
         {0, {2}, {false}, 2000, 2000}, Log::recompute("2", 2000)},
        {"writing the coupon code alone recomputes", twoUnits,
         does([](Cart& c) { c.setCouponCode("OFF"); }),
         {0, {2}, {false}, 2000, 1500}, Log::recompute("2", 2000), std::nullopt, couponOf("", "500")},
        {"clearCart computes before the coupon is reset", twoUnits,
         does([](Cart& c) { c.clearCart(); }),
         {0, {}, {}, 3000, 2500}, Log::linesWritten("-", 3000), "3000", couponOf("OFF", "500")},
    };
    // clang-format on
}

// Runs the rows against the shared cart. The start state is written through the same setters that
// the rows test, so a broken setter can fail many rows at once.
TEST_F(ShoppingCartTest, Operations_CaseTable_LinesTotalsBadgeAndEventsInOrder) {
    for (const auto& c : operationCases()) {
        SCOPED_TRACE(c.name);
        restart();
        auto& cart = ShoppingCart::shared();
        // Lines go first, then shipping and coupon, so that the totals before the operation
        // already include them.
        cart.setCartItems(fakeLines(c.start));
        if (c.shippingTotal) cart.setShipping(shippingOf(*c.shippingTotal));
        if (c.coupon) cart.setCoupon(*c.coupon);
        // The setup announces events of its own; without this they would stand before the row's
        // expected list.
        log_->clear();

        // The operation runs inside this check, so the checks of the cart's state have to stay
        // below it.
        EXPECT_EQ(c.operation(cart), c.after.returned);
        EXPECT_EQ(carttest::quantities(cart), c.after.quantities);
        EXPECT_EQ(carttest::deletedMarks(cart), c.after.deleted);
        EXPECT_EQ(cart.Total, c.after.total);
        EXPECT_EQ(cart.FinalPrice, c.after.finalPrice);
        EXPECT_EQ(log_->entries, c.events);
    }
}

// One calculation writes one console line, the bare total: 3 * 250 = 750.
TEST_F(ShoppingCartTest, CalculateTotal_AnyCart_WritesTotalToConsole) {
    auto& cart = ShoppingCart::shared();
    cart.setCartItems(fakeLines({{.id = 1, .price = 250, .quantity = 3}}));
    // Drops what filling the cart wrote, so only the calculation below is compared.
    console_.clear();
    cart.calculateTotal();
    EXPECT_EQ(console_, std::vector<std::string>{"750"});
}

// Clearing resets the coupon but leaves shipping, payment, comment, the no-shipping flag and the
// error text in place, so a caller that wants a fresh checkout has to reset those itself.
TEST_F(ShoppingCartTest, EmptyingTheLines_WithCoupon_ClearsBadgeAndCouponButKeepsCheckoutChoices) {
    auto& cart = ShoppingCart::shared();
    cart.setCartItems(fakeLines({{.id = 1, .price = 1000, .quantity = 2}}));
    cart.setShipping(shippingOf("3000"));
    cart.setCoupon(couponOf("OFF", "500"));
    cart.Payment.id = "zarinpal";
    cart.commentForShopper = "زنگ نزنید";
    cart.noShipping = true;
    cart.errorMessage = "خطا";

    cart.clearCart();

    EXPECT_EQ(cart.Coupon().code, "");
    EXPECT_EQ(cart.Coupon().amount, "");
    EXPECT_EQ(cart.Shipping().total, "3000");
    EXPECT_EQ(cart.Payment.id, "zarinpal");
    EXPECT_EQ(cart.commentForShopper, "زنگ نزنید");
    EXPECT_TRUE(cart.noShipping);
    EXPECT_EQ(cart.errorMessage, "خطا");
    // The log must end with the lines' own notice. Resetting the coupon adds nothing after it,
    // because a coupon without a code computes nothing.
    EXPECT_EQ(log_->entries.back(), "UPDATEITEMS -");
}

// Gives the units of the first matching line, 4, and not the sum of 6 over both variations; an
// unknown product gives 0.
TEST_F(ShoppingCartTest, Quantity_ByProductId_FirstLineOrZero) {
    auto& cart = ShoppingCart::shared();
    cart.setCartItems(
        fakeLines({{.id = 1, .quantity = 4, .variationId = 5}, {.id = 1, .quantity = 2, .variationId = 6}}));
    EXPECT_EQ(cart.quantity(1), 4);
    EXPECT_EQ(cart.quantity(2), 0);
}

// A new cart loads its lines from the stored basket without computing. Its total is 0 although the
// line is worth 2 * 100 = 200, so the totals are not valid until something recomputes them.
TEST_F(ShoppingCartTest, Creation_WithStoredLines_RunsNoObserverAndPostsNothing) {
    ShoppingCart::shared().setCartItems(fakeLines({{.id = 1, .price = 100, .quantity = 2}}));
    ShoppingCart::shared().saveBasket();
    log_->clear();

    // A second instance beside the shared one, so that loading from the basket is seen apart from
    // the cart that saved it.
    const ShoppingCart fresh;

    ASSERT_EQ(fresh.CartItems().size(), 1u);
    EXPECT_EQ(fresh.Total, 0);
    EXPECT_EQ(fresh.FinalPrice, 0);
    EXPECT_TRUE(fresh.couponIsApplyed);
    EXPECT_TRUE(log_->entries.empty());
}

// This event selects the cart tab through the shell instead of being posted, so an observer of the
// name GOTOCARTPAGE hears nothing from it.
TEST_F(ShoppingCartTest, Notify_GoToCart_SelectsCartTabAndPostsNothing) {
    int posted = 0;
    auto token =
        kit::NotificationCenter::defaultCenter().addObserver("GOTOCARTPAGE", [&](const auto&) { ++posted; });
    ShoppingCart::notify(ShoppingCart::EventsName::GoToCart);
    EXPECT_EQ(log_->entries, std::vector<std::string>{"cart tab"});
    EXPECT_EQ(posted, 0);
}

// The badge is skipped when the shell offers no hook for it or the shop runs in catalog mode. The
// notifications go out in both cases, since other listeners depend on them.
TEST_F(ShoppingCartTest, Notify_WithoutTabBarOrInCatalogMode_PostsWithoutBadge) {
    struct Case {
        const char* name;
        bool tabBar;
        bool catalogMode;
    };
    for (const Case& c : {Case{"no tab bar", false, false}, Case{"catalog mode", true, true}}) {
        SCOPED_TRACE(c.name);
        restart();
        GlobalVariables::shared().ShopSetting.plugins_catalog_mode = c.catalogMode;
        // Removed after restart, which sets up the row afresh, and before the lines are written,
        // since that write is what would set the badge.
        if (!c.tabBar) ShellHooks::shared().setCartBadge = nullptr;

        ShoppingCart::shared().setCartItems(fakeLines({{.id = 1, .price = 100}}));

        // Writing the lines posts three notices: the total, the items with the total, and the
        // items once more without a value. Listeners must cope with the last one.
        EXPECT_EQ(log_->entries,
                  (std::vector<std::string>{"UPDATETOTAL 100", "UPDATEITEMS 100", "UPDATEITEMS -"}));
    }
}

// The raw values are the notification names observers register under, so changing one would cut
// off listeners that use the text.
TEST_F(ShoppingCartTest, EventsName_RawValues_RoundTripAndOtherTextsGiveNone) {
    using Event = ShoppingCart::EventsName;
    const std::pair<Event, const char*> cases[] = {{Event::UpdateItems, "UPDATEITEMS"},
                                                   {Event::UpdateTotal, "UPDATETOTAL"},
                                                   {Event::GoToCart, "GOTOCARTPAGE"}};
    for (const auto& [event, text] : cases) {
        EXPECT_EQ(rawValue(event), text);
        EXPECT_EQ(fromRawValue<Event>(text), event);
    }
    // Matching is exact: an empty text, other letter case, a trailing space and an unrelated name
    // all give no event.
    for (const char* other : {"", "updateitems", "UPDATEITEMS ", "toggleMenu"}) {
        EXPECT_EQ(fromRawValue<Event>(other), std::nullopt) << other;
    }
}

}  // namespace
}  // namespace app
