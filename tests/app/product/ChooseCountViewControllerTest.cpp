// The quantity chooser: its bound, the three ways to change the count, the hold repeat on the manual clock,
// and the confirm that adds the product or sets its cart line on a loopback shop.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "CartPopupTestSupport.h"
#include "cart/ShoppingCart.h"
#include "core/Formatters.h"
#include "core/StringExt.h"
#include "product/ChooseCountViewController.h"
#include "support/LoopbackShop.h"
#include "support/RunLoopHelpers.h"
#include "ui/PresentHalfScreen.h"
#include "ui/UIColorExt.h"
#include "ui/UIViewOverlays.h"
#include "uikit/UIBarButtonItem.h"
#include "uikit/UINavigationBar.h"
#include "uikit/UINavigationItem.h"

namespace app {
namespace {

using popuptest::fakeProduct;
using popuptest::ProductSpec;
using support::LoopbackShop;

// Presents the popup through the fixture's open() over a new stage, drives it with simulated
// control events and reads back its labels, slider and selectedCount. Two kinds of waiting are
// involved: support::advance moves the clock for the repeat timer and the dismissal, while a
// confirm's reply comes over HTTP from the loopback shop and has to be pumped for. The global
// settings, the cart and the shop are shared state, so a test with several cases calls restart()
// before each one. These two paths are the shop's addresses for adding a product and for setting
// cart lines.
constexpr const char* kAddPath = "/zephlon/cart/add_to_cart";
constexpr const char* kCartPath = "/zephlon/cart";

// Holds the shop, the stage and the presented popup for one test. SetUp and the case loops both go
// through restart(), so a case begins from the same state whether or not it is the first.
class ChooseCountViewControllerTest : public ::testing::Test {
  protected:
    void SetUp() override { restart(); }
    void TearDown() override {
        // The popup goes first, then the screens under it, then the shop, so that no screen is
        // still held when the server it talks to is destroyed.
        chooser_.reset();
        stage_ = {};
        shop_.reset();
    }
    // Rebuilds everything in a fixed order. The old screens are released before the platform
    // reset, and the shop starts before its address is read. The settings are written after the
    // reset and before a popup loads, because the popup takes its button text and server address
    // from them. The stage comes last, once the scenes are registered.
    void restart() {
        chooser_.reset();
        stage_ = {};
        shop_.reset();
        popuptest::resetPopups();
        shop_ = std::make_unique<LoopbackShop>();
        GlobalVariables::shared().ShopSetting.ServerName = shop_->baseURL();
        GlobalVariables::shared().ShopSetting.add_to_cart_button = "افزودن";
        stage_ = popuptest::PopupStage::make();
    }
    // The chooser presented over the stage for the product, up and dimming the screen beneath.
    std::shared_ptr<ChooseCountViewController> open(const std::shared_ptr<ProductsModel>& product,
                                                    bool changeCount = false) {
        // The last argument chooses the mode: false adds the product to the cart, true changes the
        // quantity of a line already there.
        presentHalfScreen(stage_.navigation, product, changeCount);
        // The popup is looked up as the navigation controller's presented screen. The cast gives
        // null when nothing, or some other screen, was presented, which is why tests assert on the
        // result before using it.
        chooser_ = std::dynamic_pointer_cast<ChooseCountViewController>(
            stage_.navigation->presentedViewController());
        // Runs the queued main-loop work, so that the outlets are filled and the overlay is in
        // place when the test goes on.
        kit::RunLoop::main().runUntilIdle();
        // The fixture keeps its own strong reference besides the returned one. A test that needs
        // the popup destroyed must reset both.
        return chooser_;
    }
    // A label without text reads as an empty string, so unset and empty are the same here. The
    // label must still be alive, since the locked pointer is used unchecked.
    std::string text(const std::weak_ptr<kit::UILabel>& label) const {
        return label.lock()->text().value_or("");
    }
    // The dimming view belongs to the screen beneath, not to the popup, so it is looked up there
    // by its tag. Null means it has been removed.
    std::shared_ptr<kit::UIView> overlay() const {
        return stage_.beneath->view()->viewWithTag(UIViewExt::kOverlayTag);
    }
    bool closed() const { return stage_.navigation->presentedViewController() == nullptr; }

    // Members are destroyed in reverse order of declaration: popup, stage, shop. That matches the
    // order in TearDown, so keep the shop declared first.
    std::unique_ptr<LoopbackShop> shop_;
    popuptest::PopupStage stage_;
    std::shared_ptr<ChooseCountViewController> chooser_;
};

TEST_F(ChooseCountViewControllerTest, Load_BoundTable_SetsPickerSliderAndEndLabels) {
    // The stock is the bound only when it is managed and above zero. Unmanaged stock of 3 is
    // ignored in favour of 10000, and managed stock of 0 or -4 is raised to 1, so there is still
    // one count to choose.
    const struct {
        const char* name;
        bool managing;
        std::int64_t stock;
        int bound;
        const char* maxText;
    } cases[] = {
        {"managed stock", true, 5, 5, "۵"},
        {"stock not managed", false, 3, 10000, "۱۰۰۰۰"},
        {"managed, none left", true, 0, 1, "۱"},
        {"managed, below zero", true, -4, 1, "۱"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        restart();
        auto chooser = open(fakeProduct({.price = 1200, .managingStock = c.managing, .stock = c.stock}));
        ASSERT_TRUE(chooser);
        auto picker = chooser->pickerView.lock();
        EXPECT_EQ(picker->numberOfComponents(), 1);
        // Row r stands for the count r + 1: with a bound of 5 the rows run from 0 to 4 and the
        // last one reads "5".
        EXPECT_EQ(picker->numberOfRows(0), c.bound);
        EXPECT_EQ(picker->title(0, 0), "1");
        EXPECT_EQ(picker->title(c.bound - 1, 0), std::to_string(c.bound)) << "Latin digits";
        EXPECT_EQ(chooser->slider.lock()->maximumValue(), static_cast<float>(c.bound));
        EXPECT_EQ(chooser->slider.lock()->minimumValue(), 1.0f);
        // The labels use Persian digits, unlike the picker's rows, so the expected text is written
        // out instead of being built from the number.
        EXPECT_EQ(text(chooser->lbl_count_max), c.maxText);
        EXPECT_EQ(text(chooser->lbl_count_min), "۱");
        EXPECT_EQ(text(chooser->lbl_count), "۱");
        EXPECT_EQ(text(chooser->lbl_price), formatPrice(1200));
        EXPECT_EQ(chooser->selectedCount, 1);
    }
}

TEST_F(ChooseCountViewControllerTest, Load_Texts_TitleConfirmCaptionFontsAndBar) {
    auto product = fakeProduct({.title = "پیراهن"});
    // Made different from the plain title, so the check below can tell which of the two fields the
    // popup shows.
    product->title_with_varation = "پیراهن - red";
    auto chooser = open(product);
    ASSERT_TRUE(chooser);
    EXPECT_EQ(text(chooser->lbl_title), "پیراهن - red");
    auto confirm = chooser->btn_addToCart.lock();
    // This text is the add_to_cart_button setting written in restart(), not one fixed in the
    // layout.
    EXPECT_EQ(confirm->title(kit::UIControlState::normal), "افزودن");
    EXPECT_EQ(confirm->titleLabel()->font().fontName(), "IRANSans-bold");
    EXPECT_EQ(confirm->titleLabel()->font().pointSize(), 15);
    EXPECT_EQ(chooser->lbl_count.lock()->font().pointSize(), 21);
    EXPECT_EQ(chooser->lbl_count_max.lock()->font().pointSize(), 16);
    EXPECT_EQ(chooser->slider.lock()->thumbTintColor(),
              UIColorExt::color(UIColorExt::my::navigtionbar, "FF"));
    EXPECT_EQ(chooser->img_image.lock()->layer()->cornerRadius(), 15);

    std::shared_ptr<kit::UINavigationBar> bar;
    // The bar is found by its type among the direct subviews of the popup's view.
    for (const auto& view : chooser->view()->subviews())
        if (auto found = std::dynamic_pointer_cast<kit::UINavigationBar>(view)) bar = found;
    ASSERT_TRUE(bar);
    EXPECT_EQ(bar->frame(), (kit::CGRect{0, 0, chooser->view()->bounds().size.width, 44}));
    ASSERT_EQ(bar->items().size(), 1u);
    EXPECT_EQ(bar->topItem()->title(), "انتخاب تعداد");
    EXPECT_EQ(bar->topItem()->leftBarButtonItem()->action(), "CloseMe");

    // Asking for the full style has no effect: the popup goes on reporting the half style.
    chooser->setPresentationStyle(MyUIViewController::MyPresentationViewControllerStyle::Full);
    EXPECT_EQ(chooser->presentationStyle(), MyUIViewController::MyPresentationViewControllerStyle::Half);
}

// A product with id 0 still gets its popup presented, but the set-up that depends on the product
// does not happen: the picker has no rows, the count has no text and the controls have no targets.
// Touching them therefore changes nothing.
TEST_F(ChooseCountViewControllerTest, Load_ProductIdZero_LeavesTheLayoutUnconnected) {
    auto chooser = open(fakeProduct({.id = 0}));
    ASSERT_TRUE(chooser);
    EXPECT_EQ(chooser->pickerView.lock()->numberOfRows(0), 0);
    EXPECT_EQ(text(chooser->lbl_count), "");
    EXPECT_TRUE(chooser->slider.lock()->allTargets().empty());
    EXPECT_FALSE(chooser->btn_increase.lock()->actions(chooser, kit::UIControlEvents::touchDown));
}

TEST_F(ChooseCountViewControllerTest, ChangeCountMode_StartsFromTheLineQuantity) {
    // Stock is not managed here, so the bound is 10000 and the line's quantity of 3 lies within
    // the slider's range. The total starts at 3 × 1000 and not at the price of one.
    auto chooser = open(fakeProduct({.price = 1000, .quantity = 3}), true);
    ASSERT_TRUE(chooser);
    EXPECT_EQ(chooser->slider.lock()->value(), 3.0f);
    EXPECT_EQ(chooser->selectedCount, 3);
    EXPECT_EQ(text(chooser->lbl_count), "۳");
    EXPECT_EQ(text(chooser->lbl_price), formatPrice(3000));
}

// Plus and minus count from the slider's value, not from selectedCount. The picker sets
// selectedCount but does not move the slider, so a step after a pick leaves the picked count
// behind.
TEST_F(ChooseCountViewControllerTest, CountChanges_PickerSliderAndSteps_FollowTheirOwnSource) {
    // One user action. The value is the row for a pick and the position for a slide, and the two
    // step buttons ignore it.
    struct Act {
        enum Kind { pick, slide, plus, minus } kind;
        float value = 0;
    };
    // With a stock of 6, picking row 4 gives a count of 5 while the slider stays at 1, and a plus
    // then gives 1 + 1 = 2, not 6. Sliding to 3.9 gives a count of 3, yet the slider keeps 3.9.
    // Steps past either end, 1 or 6, are dropped.
    const struct {
        const char* name;
        std::vector<Act> acts;
        std::int64_t count;
        float sliderValue;
    } cases[] = {
        {"picker row 4 leaves the slider", {{Act::pick, 4}}, 5, 1},
        {"a plus after the picker counts from the slider", {{Act::pick, 4}, {Act::plus}}, 2, 2},
        {"slider value cut toward zero", {{Act::slide, 3.9f}}, 3, 3.9f},
        {"minus at the low end stays", {{Act::minus}}, 1, 1},
        {"plus at the high end stays", {{Act::slide, 6}, {Act::plus}}, 6, 6},
        {"plus then minus", {{Act::plus}, {Act::plus}, {Act::minus}}, 2, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        restart();
        auto chooser = open(fakeProduct({.price = 500, .managingStock = true, .stock = 6}));
        ASSERT_TRUE(chooser);
        for (const auto& act : c.acts) {
            switch (act.kind) {
                case Act::pick:
                    ASSERT_EQ(chooser->pickerView.lock()->simulateSelect(static_cast<int>(act.value)),
                              std::nullopt);
                    break;
                case Act::slide:
                    ASSERT_EQ(chooser->slider.lock()->simulateSlide(act.value), std::nullopt);
                    break;
                case Act::plus:
                    ASSERT_EQ(chooser->btn_increase.lock()->simulateTap(), std::nullopt);
                    break;
                case Act::minus:
                    ASSERT_EQ(chooser->btn_decrease.lock()->simulateTap(), std::nullopt);
                    break;
            }
        }
        EXPECT_EQ(chooser->selectedCount, c.count);
        EXPECT_EQ(chooser->slider.lock()->value(), c.sliderValue);
        EXPECT_EQ(text(chooser->lbl_count), StringExt::persianDigits(std::to_string(c.count)));
        // The total follows selectedCount even where the slider disagrees: after picking row 4 it
        // is 5 × 500 = 2500, although the slider still stands at 1.
        EXPECT_EQ(text(chooser->lbl_price), formatPrice(500 * c.count)) << "count times the product's price";
    }
}

// A variation the option sheet chose is charged at its own price, so the chooser's total is that price.
TEST_F(ChooseCountViewControllerTest, ChosenVariation_TotalIsTheVariationsPriceTimesTheCount) {
    // In change mode with one plus, the count goes from the line's 3 to 4, so the total is 4 ×
    // 450000 = 1800000. The product's own price would give 1680000.
    const struct {
        const char* name;
        bool changeCount;
        std::int64_t quantity;
        int plusTaps;
        std::int64_t count;
    } cases[] = {
        {"fresh popup", false, 0, 0, 1},
        {"plus twice", false, 0, 2, 3},
        {"change mode from the line's quantity", true, 3, 0, 3},
        {"change mode and a plus", true, 3, 1, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        restart();
        // The variation id must match an entry of the variations list below for its price to
        // apply. The two prices differ so that using the wrong one shows up.
        auto product = fakeProduct({.price = 420000, .quantity = c.quantity, .variationId = 55});
        product->variations =
            std::vector<ServerVariation>{popuptest::fakeVariation({.id = 55, .price = 450000})};
        auto chooser = open(product, c.changeCount);
        ASSERT_TRUE(chooser);
        for (int tap = 0; tap < c.plusTaps; ++tap)
            ASSERT_EQ(chooser->btn_increase.lock()->simulateTap(), std::nullopt);
        EXPECT_EQ(chooser->selectedCount, c.count);
        EXPECT_EQ(text(chooser->lbl_price), formatPrice(450000 * c.count));
    }
}

TEST_F(ChooseCountViewControllerTest, HoldRepeat_EveryPointFifteenSeconds_UntilTheHoldEnds) {
    using Events = std::uint32_t;
    // The first step comes one interval after the touch, not with it, so holding for t seconds
    // gives the whole number of 0.15 s intervals in t. One second gives 6 steps, hence 1 + 6 = 7.
    // Holding for 0.3 s gives 2 steps, and a release inside adds one more, hence 4. Three seconds
    // would be 20 steps, but a stock of 5 stops the count at 5.
    const struct {
        const char* name;
        std::int64_t stock;
        double held;
        std::optional<Events> ending;
        std::int64_t countAtEnd;
    } cases[] = {
        {"one second gives six steps", 10000, 1.0, kit::UIControlEvents::touchUpOutside, 7},
        {"shorter than one interval gives none", 10000, 0.149, kit::UIControlEvents::touchUpOutside, 1},
        {"release inside adds the tap's own step", 10000, 0.3, kit::UIControlEvents::touchUpInside, 4},
        {"a cancelled touch stops it", 10000, 0.45, kit::UIControlEvents::touchCancel, 4},
        {"stops at the bound", 5, 3.0, kit::UIControlEvents::touchUpOutside, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        restart();
        auto chooser = open(fakeProduct({.managingStock = true, .stock = c.stock}));
        ASSERT_TRUE(chooser);
        auto plus = chooser->btn_increase.lock();
        // Only the touch-down is sent, since simulating a whole tap would also release the button
        // and end the hold.
        plus->sendActions(kit::UIControlEvents::touchDown);
        support::advance(c.held);
        if (c.ending) plus->sendActions(*c.ending);
        EXPECT_EQ(chooser->selectedCount, c.countAtEnd);
        // Another second would add up to six more steps if the timer were still running.
        support::advance(1);
        EXPECT_EQ(chooser->selectedCount, c.countAtEnd) << "no step after the hold ended";
        EXPECT_FALSE(chooser->timerForRepeatingDecreaseAndIncrease->isValid());
    }
}

TEST_F(ChooseCountViewControllerTest, HoldRepeat_SecondTouchDown_ReplacesTheRunningRepeat) {
    // Change mode starts the count at 5, which leaves room to go down as well as up without
    // reaching the low end of 1.
    auto chooser = open(fakeProduct({.quantity = 5}), true);
    ASSERT_TRUE(chooser);
    chooser->btn_increase.lock()->sendActions(kit::UIControlEvents::touchDown);
    support::advance(0.3);
    // The popup's member is about to take a new timer, so the old one is kept here to check that
    // it was invalidated.
    auto first = chooser->timerForRepeatingDecreaseAndIncrease;
    EXPECT_EQ(chooser->selectedCount, 7);
    chooser->btn_decrease.lock()->sendActions(kit::UIControlEvents::touchDown);
    EXPECT_FALSE(first->isValid());
    // Three intervals of minus take the count from 7 to 4. Had the plus timer survived, its steps
    // would have worked against them.
    support::advance(0.45);
    EXPECT_EQ(chooser->selectedCount, 4) << "only the minus repeat runs";
    chooser->CloseMe();
    // Without the stop on closing, the minus repeat would go on lowering the count during this
    // second.
    support::advance(1);
    EXPECT_EQ(chooser->selectedCount, 4) << "closing stops it";
}

// A repeating timer that held its popup strongly would keep it alive after the dismissal. The test
// starts a hold, closes the popup without ending the touch, and then expects both the popup and
// its timer to be finished.
TEST_F(ChooseCountViewControllerTest, HoldRepeat_PopupDropped_TimerDoesNotKeepItAlive) {
    auto chooser = open(fakeProduct());
    ASSERT_TRUE(chooser);
    chooser->btn_increase.lock()->sendActions(kit::UIControlEvents::touchDown);
    // Held apart from the popup, so that its state can still be read once the popup is gone.
    auto timer = chooser->timerForRepeatingDecreaseAndIncrease;
    std::weak_ptr<ChooseCountViewController> weak = chooser;
    chooser->btn_closePanel(nullptr);
    // The local and the fixture's references are both dropped. After the dismissal nothing in the
    // test holds the popup, so the weak pointer shows whether the timer does.
    chooser.reset();
    chooser_.reset();
    support::advance(1);
    EXPECT_TRUE(weak.expired());
    EXPECT_FALSE(timer->isValid());
}

// The two ways of closing differ in when the dimming goes. CloseMe takes it away as part of
// closing, whereas the close control only dismisses the popup and the overlay stays until the
// popup object is released.
TEST_F(ChooseCountViewControllerTest, Close_CloseMeAndClosePanel_RemoveTheOverlayAtDifferentTimes) {
    auto chooser = open(fakeProduct());
    ASSERT_TRUE(chooser);
    ASSERT_TRUE(overlay());
    chooser->CloseMe();
    kit::RunLoop::main().runUntilIdle();
    support::advance(0.5);
    EXPECT_TRUE(closed());
    EXPECT_FALSE(overlay()) << "CloseMe removes it after the dismissal";

    restart();
    chooser = open(fakeProduct());
    // Sent by its action name, with the colon for the sender argument, so the check also covers
    // that the popup answers to that name.
    ASSERT_TRUE(chooser->perform("btn_closePanel:"));
    kit::RunLoop::main().runUntilIdle();
    support::advance(0.5);
    EXPECT_TRUE(closed());
    EXPECT_TRUE(overlay()) << "the close control leaves it until release";
    // Both strong references have to go before the popup is released. The clock is then advanced
    // to let the overlay's removal finish.
    chooser.reset();
    chooser_.reset();
    support::advance(0.5);
    EXPECT_FALSE(overlay());
}

TEST_F(ChooseCountViewControllerTest, Confirm_AddMode_AddsWithTheCountOrWarnsAndStays) {
    // A reply that adds the product closes the popup without a banner. A refusal shows the
    // server's own message as a banner and leaves the popup and its overlay up, so the user can
    // choose another count.
    const struct {
        const char* name;
        LoopbackShop::Reply reply;
        bool closes;
        std::vector<std::string> banners;
    } cases[] = {
        {"added", LoopbackShop::fixture("add_to_cart-added.json"), true, {}},
        {"refused",
         {.status = 400, .body = R"({"errors":[{"message":"موجودی کافی نیست"}]})"},
         false,
         {"موجودی کافی نیست"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        restart();
        shop_->route("POST", kAddPath, c.reply);
        auto product = fakeProduct({.id = 31, .type = "simple"});
        auto chooser = open(product);
        ASSERT_TRUE(chooser);
        // Row 2 is the count 3, the number expected both in the product and in the request.
        ASSERT_EQ(chooser->pickerView.lock()->simulateSelect(2), std::nullopt);
        auto confirm = chooser->btn_addToCart.lock();
        ASSERT_EQ(confirm->simulateTap(), std::nullopt);
        // The chosen count is put into the product at the tap, before any reply, so it is there
        // even when the shop then refuses.
        EXPECT_EQ(product->quantity, 3) << "written before the cart answers";
        ASSERT_TRUE(UIViewExt::hasActivityIndicatory(confirm));
        EXPECT_EQ(confirm->viewWithTag(UIViewExt::kActivityIndicatoryTag)->backgroundColor(),
                  UIColorExt::color(UIColorExt::my::priceColor, "FF"));
        // The reply arrives over a socket at no fixed moment, so the wait ends on whichever
        // outcome comes first, a banner or the dismissal. Only then is the clock moved on for what
        // follows.
        ASSERT_TRUE(support::pumpUntil([&] { return !popuptest::bannerTitles().empty() || closed(); }));
        support::advance(0.5);
        kit::RunLoop::main().runUntilIdle();
        auto sent = kit::JSON::parse(shop_->lastRequest().body)["product_to_add"];
        EXPECT_EQ(sent["quantity"].intValue(), 3);
        EXPECT_EQ(closed(), c.closes);
        EXPECT_EQ(popuptest::bannerTitles(), c.banners) << "the cart's success text is not shown";
        // The indicator on the button must go in both outcomes. After a refusal the popup stays
        // open and the button is needed again.
        EXPECT_FALSE(UIViewExt::hasActivityIndicatory(confirm));
        EXPECT_EQ(static_cast<bool>(overlay()), !c.closes);
    }
}

TEST_F(ChooseCountViewControllerTest, Confirm_ChangeMode_SetsTheLineOrClosesWhenThereIsNone) {
    // A cart line is matched by its variation as well as its product id. Both cases use product
    // 31, so only variation 55 against 56 decides whether a request goes out.
    const struct {
        const char* name;
        std::int64_t lineVariation;
        bool sent;
    } cases[] = {
        {"the cart holds the variation's line", 55, true},
        {"the cart holds only another variation", 56, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        restart();
        shop_->route("POST", kCartPath, LoopbackShop::fixture("cart-one-line.json"));
        // The cart's line is a record separate from the product handed to the popup, so a change
        // to one can be told from a change to the other.
        auto line = fakeProduct({.id = 31, .quantity = 2, .variationId = c.lineVariation});
        ShoppingCart::shared().setCartItems({line});
        auto product = fakeProduct({.id = 31, .quantity = 2, .variationId = 55});
        auto chooser = open(product, true);
        ASSERT_TRUE(chooser);
        // Takes the count from the line's quantity of 2 to 3.
        ASSERT_EQ(chooser->btn_increase.lock()->simulateTap(), std::nullopt);
        ASSERT_EQ(chooser->btn_addToCart.lock()->simulateTap(), std::nullopt);
        // The popup closes in both cases, also when no line matches and there is no reply to wait
        // for.
        ASSERT_TRUE(support::pumpUntil([&] { return closed(); }));
        support::advance(0.5);
        kit::RunLoop::main().runUntilIdle();
        EXPECT_EQ(product->quantity, 3);
        EXPECT_FALSE(UIViewExt::hasActivityIndicatory(chooser->btn_addToCart.lock()));
        EXPECT_FALSE(overlay());
        // restart() made a new shop for this case, so its request count began at zero.
        EXPECT_EQ(shop_->requestCount(), c.sent ? 1u : 0u);
        if (c.sent) {
            auto lines = kit::JSON::parse(shop_->lastRequest().body)["products"];
            ASSERT_EQ(lines.count(), 1u);
            EXPECT_EQ(lines[0]["quantity"].intValue(), 3);
        } else {
            // The product's quantity is already 3 at this point. The line of variation 56 must not
            // take that value over just because its product id is the same.
            EXPECT_EQ(line->quantity, 2) << "the other variation's line keeps its count";
        }
    }
}

}  // namespace
}  // namespace app
