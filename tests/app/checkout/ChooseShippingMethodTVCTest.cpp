// The shipping step: the address summary bound once, captions from the checkout fields, the province name
// and the next button's check.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CheckoutTestSupport.h"
#include "checkout/ChooseShippingMethodTVC.h"
#include "services/BannerMessenger.h"

namespace app {
namespace {

using checkouttest::CheckoutFixture;

// Checks the shipping step against a loopback shop that serves the rates, with the shared
// customer, shop settings and cart as its input. The address summary and the captions come from
// the customer and the settings when the step is shown, so tests prepare those first. The next
// button goes by the cart instead, which is why its test fills the cart after the step is up.
constexpr const char* kRates = "/zephlon/checkout/get_shipping_methods";
constexpr const char* kTwoRates = R"({"success":true,"data":{"rates":[
    {"id":"courier:1","method_id":"courier","label":"پیک موتوری","fee":"0","cost":"45000"}]}})";

class ChooseShippingMethodTVCTest : public ::testing::Test {
  protected:
    // The last name and the city are empty on purpose, to show how the summary treats missing
    // parts. billing_address is dereferenced unchecked, so the fixture must have given the
    // customer one.
    void SetUp() override {
        fixture.shop->route("POST", kRates, CheckoutFixture::json(kTwoRates));
        auto& address = *currentCustomer().billing_address;
        address.first_name = "سارا";
        address.last_name = "";
        address.city = "";
        address.address_1 = "خیابان ولیعصر، کوچه بهار، پلاک ۱۲";
        address.postcode = "1415893475";
        address.phone = "09121234567";
        address.state = "THR";
    }
    static std::string text(const std::weak_ptr<kit::UILabel>& label) {
        return label.lock()->text().value_or("");
    }

    CheckoutFixture fixture;
};

TEST_F(ChooseShippingMethodTVCTest, Summary_FromTheBillingAddress_BoundOnce) {
    auto step = fixture.show<ChooseShippingMethodTVC>("ChooseShippingMethodTVC");
    EXPECT_EQ(text(step->lbl_name), "سارا ") << "the blank stays after the first name";
    EXPECT_EQ(text(step->lbl_city), "-");
    EXPECT_EQ(text(step->lbl_mobile), "09121234567");
    EXPECT_EQ(text(step->lbl_postalcode), "1415893475");
    EXPECT_EQ(text(step->lbl_tel_title), "تلفن همراه") << "the scene's caption without checkout fields";
    // The city changes after the first binding and the appearance is repeated by hand. The label
    // still shows the dash, so coming back to this step does not refresh the summary.
    currentCustomer().billing_address->city = "تهران";
    step->viewWillAppear(false);
    EXPECT_EQ(text(step->lbl_city), "-");
    EXPECT_EQ(step->navigationItem()->title(), "روش های ارسال");
}

// A shop list, when there is one, decides alone: an unknown code gives an empty name and does not
// fall back to the app's own table. Without a list that table is used, and an empty code gives its
// first province.
TEST_F(ChooseShippingMethodTVCTest, Province_ByShopList_NameOrEmptyOrTheTablesFirst) {
    const struct {
        const char* name;
        std::vector<std::pair<std::string, std::string>> states;
        const char* state;
        const char* shown;
    } cases[] = {
        {"shop list, known", {{"THR", "تهران"}, {"ESF", "اصفهان"}}, "ESF", "اصفهان"},
        {"shop list, unknown", {{"THR", "تهران"}}, "XX", ""},
        {"no shop list, empty code", {}, "", "آذربایجان شرقی"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<StateModel> states;
        for (const auto& [id, name] : c.states) {
            StateModel state;
            state.id = id;
            state.name = name;
            states.push_back(state);
        }
        // Assigned in each row, even when empty, so the list of the row before does not answer for
        // this one.
        GlobalVariables::shared().ShopSetting.States = states;
        EXPECT_EQ(ChooseShippingMethodTVC::provinceName(c.state), c.shown);
    }
}

// Two fields are named billing_phone and the second label wins, so the order of the list matters.
// The email field changes none of the captions read here, and the province caption keeps its own
// text because no field names it.
TEST_F(ChooseShippingMethodTVCTest, Captions_FromTheCheckoutFields_LaterFieldWins) {
    auto field = [](const char* name, const char* label) {
        CustomFieldModel model;
        model.name = name;
        model.label = label;
        return model;
    };
    GlobalVariables::shared().ShopSetting.custom_checkout_fields =
        std::vector<CustomFieldModel>{field("billing_phone", "موبایل"), field("billing_city", "شهرستان"),
                                      field("billing_phone", "شماره همراه"), field("billing_email", "ایمیل")};
    auto step = fixture.show<ChooseShippingMethodTVC>("ChooseShippingMethodTVC");
    EXPECT_EQ(text(step->lbl_tel_title), "شماره همراه");
    EXPECT_EQ(text(step->lbl_city_title), "شهرستان");
    EXPECT_EQ(text(step->lbl_state_title), "استان");
}

// An empty method id counts as nothing chosen and holds the shopper here, unless noShipping is
// set.
TEST_F(ChooseShippingMethodTVCTest, Next_ByChoiceAndNoShipping_AsksOrMovesOn) {
    const struct {
        const char* name;
        const char* methodId;
        bool noShipping;
        bool movesOn;
    } cases[] = {
        {"nothing chosen", "", false, false},
        {"a method chosen", "courier", false, true},
        {"the shop offers none", "", true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto step = fixture.show<ChooseShippingMethodTVC>("ChooseShippingMethodTVC");
        ASSERT_TRUE(support::pumpUntil([&] { return fixture.requestsTo(kRates) > 0; }));
        kit::RunLoop::main().runUntilIdle();
        OrderDetailsModel::ShippingLines chosen;
        chosen.method_id = c.methodId;
        // The choice goes straight into the cart instead of through a tap on a rate, after the
        // loop has run, so the step's loading work does not come after it.
        ShoppingCart::shared().setShipping(chosen);
        // Written in each row, because the shared cart would carry a true over to the next.
        ShoppingCart::shared().noShipping = c.noShipping;
        ASSERT_EQ(step->btn_next.lock()->simulateTap(), std::nullopt);
        kit::RunLoop::main().runUntilIdle();
        // The top screen is compared in both outcomes, so a refused press must also leave the
        // stack as it was.
        const auto top = fixture.stage.navigation->topViewController()->storyboardIdentifier();
        EXPECT_EQ(top, c.movesOn ? "ChoosePaymentMethodVC" : "ChooseShippingMethodTVC");
        if (!c.movesOn) {
            EXPECT_EQ(kit::BannerMessenger::shared().current()->title, "لطفا روش ارسال را انتخاب کنید");
        }
    }
}

}  // namespace
}  // namespace app
