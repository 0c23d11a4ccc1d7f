// The cart card's count field, buttons and delete against the cart endpoint of a loopback shop.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "StripTestSupport.h"
#include "cart/ShoppingCart.h"
#include "core/Formatters.h"
#include "core/StringExt.h"
#include "models/CustomerModel.h"
#include "net/JSON.h"
#include "product/ChooseCountViewController.h"
#include "strips/ShoppingCartProductsCollectionViewCell.h"
#include "support/LoopbackShop.h"
#include "support/RunLoopHelpers.h"
#include "ui/UIViewOverlays.h"

namespace app {
namespace {

using striptest::fakeProduct;
using striptest::shop;
using support::LoopbackShop;

// The route, the hold and the release must name the same path, or a held reply would not be let
// go.
constexpr const char* kCartPath = "/zephlon/cart";

// Each test talks to its own local server. Sending is asynchronous: a control's action is fired,
// `waitForRequest` turns the run loop until the server has seen the request, and then the body is
// read. The reply is the same one-line cart whatever was sent, so what the card sent is checked on
// the request.
class ShoppingCartProductsCollectionViewCellTest : public ::testing::Test {
  protected:
    void SetUp() override { restart(); }
    void TearDown() override { shop_.reset(); }
    // The old server goes first, then the platform is reset, and the new server's address is
    // written after that so the reset cannot undo it. Table tests call this again for each row,
    // which also brings the request count back to 0.
    void restart() {
        shop_.reset();
        striptest::resetStrips();
        shop_ = std::make_unique<LoopbackShop>();
        shop().ServerName = shop_->baseURL();
        shop_->route("POST", kCartPath, LoopbackShop::fixture("cart-one-line.json"));
    }
    // A card bound to the cart's only line (id 31, 2 at 1000), the field showing `typed`.
    std::shared_ptr<ShoppingCartProductsCollectionViewCell> cardShowing(const std::string& typed,
                                                                        std::int64_t variationId = 0) {
        auto line = fakeProduct({.id = 31, .price = 1000});
        line->quantity = 2;
        line->variation_id = variationId;
        ShoppingCart::shared().setCartItems({line});
        auto card = ShoppingCartProductsCollectionViewCell::fromScene();
        // The card and the cart share one line object, so changes made through `Product` reach the
        // cart too. The text set next sends no editing event, so binding a card sends no request.
        // The field may differ from the line's quantity of 2.
        card->Product = line;
        card->txt_count.lock()->setText(typed);
        return card;
    }
    // Gives an empty result when nothing was sent, so a comparison with a number fails plainly.
    // Reads the first line of the sent cart, which is enough while the cart has one line.
    std::optional<std::int64_t> sentQuantity() {
        if (shop_->requestCount() == 0) return std::nullopt;
        return kit::JSON::parse(shop_->lastRequest().body)["products"][0]["quantity"].intValue();
    }
    bool waitForRequest() {
        return support::pumpUntil([&] { return shop_->requestCount() >= 1; });
    }

    std::unique_ptr<LoopbackShop> shop_;
};

TEST_F(ShoppingCartProductsCollectionViewCellTest, CountField_InputTable_SendsTheQuantityAndShowsTheText) {
    enum class Act { type, minus, plus };
    // Plus and minus start from the text in the field, not from the line's quantity of 2: minus at
    // 3 sends 2. Text that is no number counts as 1, so plus on "x" sends 2. A result below 1 is
    // sent as 1 with the field emptied: minus at 1 gives 0, so 1 is sent and the field is blank.
    // An emptied field stays blank and sends 1.
    const struct {
        const char* name;
        std::string typed;
        Act act;
        std::int64_t sent;
        std::string field;
    } cases[] = {
        {"emptied", "", Act::type, 1, ""},           {"Persian digits", "۱۲", Act::type, 12, "12"},
        {"Latin digits", "12", Act::type, 12, "12"}, {"not a number", "abc", Act::type, 1, "1"},
        {"zero typed", "0", Act::type, 1, ""},       {"minus at 1", "1", Act::minus, 1, ""},
        {"minus at 0", "0", Act::minus, 1, ""},      {"minus at 3", "۳", Act::minus, 2, "2"},
        {"plus at 2", "2", Act::plus, 3, "3"},       {"plus on no number", "x", Act::plus, 2, "2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        restart();
        auto card = cardShowing(c.typed);
        switch (c.act) {
            case Act::type:
                card->txt_count.lock()->sendActions(kit::UIControlEvents::editingChanged);
                break;
            case Act::minus:
                card->btn_decreaseCount.lock()->sendActions(kit::UIControlEvents::touchUpInside);
                break;
            case Act::plus:
                card->btn_IncreaseCount.lock()->sendActions(kit::UIControlEvents::touchUpInside);
                break;
        }
        // Read before the run loop turns, so this is what the action itself wrote, not something
        // the reply brought.
        EXPECT_EQ(card->txt_count.lock()->text(), c.field);
        ASSERT_TRUE(waitForRequest());
        EXPECT_EQ(sentQuantity(), c.sent);
    }
}

// The line total after the reply is the count sent times the line's own unit price: a variation's price,
// which may differ from its product's.
TEST_F(ShoppingCartProductsCollectionViewCellTest, Minus_UntilTheReply_DimsAndWaitsThenRestoresBoth) {
    // Minus takes the field from 3 to 2, so the totals are 2 * 1000 = 2000 and 2 * 1250 = 2500.
    const struct {
        const char* name;
        std::int64_t variationId;
        std::optional<std::int64_t> variationPrice;
        std::int64_t total;
    } cases[] = {{"product line", 0, std::nullopt, 2000}, {"variation line", 8, 1250, 2500}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        restart();
        // Keeps the reply back until the release below, which leaves time to look at the dimmed
        // button and its spinner.
        shop_->hold(kCartPath);
        currentCustomer().default_language = "en";
        auto card = cardShowing("3", c.variationId);
        if (c.variationPrice) {
            ServerVariation variation;
            variation.variation_id = c.variationId;
            variation.display_price = *c.variationPrice;
            card->Product->variations = std::vector<ServerVariation>{variation};
        }
        auto minus = card->btn_decreaseCount.lock();
        auto plus = card->btn_IncreaseCount.lock();
        // Dimmed by hand although minus is the one tapped, so the later check shows that the reply
        // restores both buttons.
        plus->setAlpha(0.5);
        minus->sendActions(kit::UIControlEvents::touchUpInside);
        EXPECT_EQ(minus->alpha(), 0.5);
        EXPECT_TRUE(UIViewExt::hasActivityIndicatory(minus));
        ASSERT_TRUE(waitForRequest());

        shop_->release(kCartPath);
        ASSERT_TRUE(support::pumpUntil([&] { return minus->alpha() == 1; }));
        EXPECT_EQ(plus->alpha(), 1);
        // The alpha comes back first; the spinner is given half a second more to go away.
        support::advance(0.5);
        EXPECT_FALSE(UIViewExt::hasActivityIndicatory(minus));
        // In Persian digits whatever the language.
        EXPECT_EQ(card->lbl_totalprice.lock()->text(), StringExt::persianDigits(formatPrice(c.total)));
    }
}

TEST_F(ShoppingCartProductsCollectionViewCellTest, Count_NoMatchingLine_SendsNothingAndStaysDimmed) {
    auto card = cardShowing("2");
    // The cart still holds just id 31, so the count change finds no line for id 99. With no
    // request there is no reply to undo the dimming, and the button stays at 0.5.
    card->Product = fakeProduct({.id = 99});
    auto plus = card->btn_IncreaseCount.lock();
    plus->sendActions(kit::UIControlEvents::touchUpInside);
    // Lets posted work run first, so a late request would be counted.
    kit::RunLoop::main().runUntilIdle();
    EXPECT_EQ(shop_->requestCount(), 0u);
    EXPECT_EQ(plus->alpha(), 0.5);
}

TEST_F(ShoppingCartProductsCollectionViewCellTest, Delete_LineOfAVariation_RemovesThatLineOnly) {
    auto card = cardShowing("2", 8);
    auto other = fakeProduct({.id = 31, .price = 900});
    other->variation_id = 5;
    other->quantity = 1;
    auto lines = ShoppingCart::shared().CartItems();
    // Put in front on purpose: both lines have product id 31, so a match by product id alone would
    // hit this one and delete the wrong line. The quantities, 1 here and 2 on the card's line,
    // tell which one was sent.
    lines.insert(lines.begin(), other);
    ShoppingCart::shared().setCartItems(lines);

    auto remove = card->btn_delete.lock();
    remove->sendActions(kit::UIControlEvents::touchUpInside);
    // The spinner covers the view around the delete button and is there as soon as the tap
    // returns.
    EXPECT_TRUE(UIViewExt::hasActivityIndicatory(remove->superview()));
    ASSERT_TRUE(waitForRequest());
    auto sent = kit::JSON::parse(shop_->lastRequest().body)["products"];
    ASSERT_EQ(sent.count(), 1u) << "the deleted line is not sent";
    EXPECT_EQ(sent[0]["quantity"].intValue(), 1) << "the line of the other variation stays";
    ASSERT_TRUE(support::pumpUntil([&] { return ShoppingCart::shared().CartItems().size() == 1; }));
    support::advance(0.5);
    EXPECT_FALSE(UIViewExt::hasActivityIndicatory(remove->superview()));
}

TEST_F(ShoppingCartProductsCollectionViewCellTest,
       PlusAndMinus_KeyboardStyle_OpenTheChooserOnlyWithANavigation) {
    // In this style plus and minus leave the count alone and open a chooser presented on the
    // card's navigation controller. Without one the first tap must do nothing, neither present nor
    // send.
    shop().set_cart_button_type(CartButtonType::keyboard);
    auto card = cardShowing("2");
    card->btn_IncreaseCount.lock()->sendActions(kit::UIControlEvents::touchUpInside);
    kit::RunLoop::main().runUntilIdle();
    EXPECT_EQ(shop_->requestCount(), 0u);

    auto screen = kit::make<kit::UIViewController>();
    auto stage = striptest::Stage::around(screen);
    card->navigatioonController = stage.navigation;
    card->btn_decreaseCount.lock()->sendActions(kit::UIControlEvents::touchUpInside);
    auto chooser =
        std::dynamic_pointer_cast<ChooseCountViewController>(stage.navigation->presentedViewController());
    ASSERT_TRUE(chooser);
    // The chooser is told to change an existing count and gets the card's own line; nothing has
    // been sent by the time it opens.
    EXPECT_TRUE(chooser->ChangeCount);
    EXPECT_EQ(chooser->Product, card->Product);
    EXPECT_EQ(shop_->requestCount(), 0u);
}

// The whole text has to be a number: a leading space, a trailing letter or a decimal point gives
// no count, and neither do twenty nines, which exceed 64 bits. Negative numbers are accepted, so
// raising a count to at least 1 is left to the caller.
TEST(TypedCountTest, Text_Table_ReadsWholeNumbersInEitherDigits) {
    const struct {
        const char* text;
        std::optional<std::int64_t> count;
    } cases[] = {{"12", 12},
                 {"۱۲", 12},
                 {"-3", -3},
                 {"", std::nullopt},
                 {"1.5", std::nullopt},
                 {" 4", std::nullopt},
                 {"۴x", std::nullopt},
                 {"99999999999999999999", std::nullopt}};
    for (const auto& c : cases) EXPECT_EQ(typedCount(c.text), c.count) << c.text;
}

}  // namespace
}  // namespace app
