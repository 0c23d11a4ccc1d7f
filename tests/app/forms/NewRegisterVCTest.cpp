/*
 * These tests open the registration form on a FormStage and check its title per page type, its
 * defaults, and how location fixes and the map picker move the address point. Tests that need shop
 * or customer data write it to shared objects after the stage is built and before the form opens.
 * The function given to open() sets the page type on the screen. Fixes reach the form through
 * didUpdateLocation or the simulated location service, picks through the callback the form hands
 * to the picker, and both end in Address and the value of the map row.
 */
#include <gtest/gtest.h>

#include "FormStage.h"
#include "forms/CustomMapRow.h"
#include "forms/MapAddressPicker.h"
#include "forms/MapScenes.h"
#include "forms/MyMapViewController.h"
#include "forms/NewRegisterVC.h"
#include "foundation/RunLoop.h"
#include "ui/MainStoryboard.h"

namespace {

using formtest::FormStage;
using Mode = app::NewRegisterVC::RegisterPageTypeEnum;

// One row of the title table. The name becomes the suffix of the test's name, so it must be unique
// and made of characters that GoogleTest accepts there.
struct TitleCase {
    const char* name;
    Mode mode;
    bool edit;
    const char* title;
};

class NewRegisterVCTitleTest : public ::testing::TestWithParam<TitleCase> {};

TEST_P(NewRegisterVCTitleTest, Appearance_ByModeAndEditing_SetsTheFormsOwnTitle) {
    FormStage stage;
    const auto& c = GetParam();
    auto form = stage.open([&](app::NewRegisterVC& screen) {
        screen.pageType = c.mode;
        screen.isEditOrNewUser = c.edit;
        // The opener's own title differs from each expected one, so a form that merely kept it
        // would fail.
        screen.navigationItem()->setTitle("تایید آدرس");
    });
    EXPECT_EQ(form->navigationItem()->title(), c.title);
}

// For checkout the editing flag makes no difference: both rows expect the same title. For plain
// registration the flag decides between editing and signing up, and the lottery page shares the
// editing title when the flag is set.
INSTANTIATE_TEST_SUITE_P(Modes, NewRegisterVCTitleTest,
                         ::testing::Values(TitleCase{"checkout", Mode::Checkout, true, "ویرایش ارسال"},
                                           TitleCase{"checkoutNew", Mode::Checkout, false, "ویرایش ارسال"},
                                           TitleCase{"edit", Mode::Register, true, "ویرایش اطلاعات"},
                                           TitleCase{"signUp", Mode::Register, false, "ثبت نام"},
                                           TitleCase{"lottery", Mode::Lottery, true, "ویرایش اطلاعات"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(NewRegisterVCTest, Defaults_OpenerSetsNothing_RegistersWithoutPasswordsAndKeepsRowNavigation) {
    FormStage stage;
    // Set before the form opens, because Address is expected to hold this latitude although the
    // opener passes nothing.
    app::currentCustomer().location.lat = 35.7;
    auto form = stage.open();
    EXPECT_EQ(form->pageType, Mode::Register);
    EXPECT_FALSE(form->showPassword);
    EXPECT_FALSE(form->isEditOrNewUser);
    ASSERT_TRUE(form->Address);
    EXPECT_DOUBLE_EQ(form->Address->lat, 35.7);
    // The options are a bit set, so each flag is tested by itself and further flags would not fail
    // the test.
    EXPECT_TRUE(form->navigationOptions() & kit::RowNavigationOptions::enabled);
    EXPECT_TRUE(form->navigationOptions() & kit::RowNavigationOptions::skipCanNotBecomeFirstResponderRow);
    EXPECT_TRUE(form->animateScroll());
    EXPECT_EQ(form->rowKeyboardSpacing(), 40);
}

// The overlay goes with the first real fix, while the point follows each fix. A form that cleared
// the overlay every time would pass the first half and fail after the second fix.
TEST(NewRegisterVCTest, LocationFixes_FirstRemovesTheOverlayLaterOnlyMoveThePoint) {
    FormStage stage;
    // emplace() makes the optional field set present without giving it any contents.
    formtest::shop().custom_checkout_fields.emplace();
    auto form = stage.open([](app::NewRegisterVC& screen) { screen.pageType = Mode::Checkout; });
    app::UIViewExt::showActivityIndicatory(form->view());
    // A missing location must not be stored as the user's position, so the call that follows still
    // counts as the first fix.
    form->didUpdateLocation(std::nullopt);
    EXPECT_FALSE(form->currentUserLocation);
    form->didUpdateLocation(kit::CLLocationCoordinate2D{35.7, 51.4});
    support::advance(1);
    EXPECT_FALSE(app::UIViewExt::hasActivityIndicatory(form->view()));
    // The overlay is put back by hand. Time is then advanced just as after the first fix, so a
    // late removal would be noticed too.
    app::UIViewExt::showActivityIndicatory(form->view());
    form->didUpdateLocation(kit::CLLocationCoordinate2D{36.3, 59.6});
    support::advance(1);
    EXPECT_TRUE(app::UIViewExt::hasActivityIndicatory(form->view())) << "only the first fix removes it";
    EXPECT_DOUBLE_EQ(form->Address->lat, 36.3);
    auto map = form->form()->rowBy<app::CustomMapRow>("row_userAddress");
    ASSERT_TRUE(map);
    EXPECT_EQ(map->value(), (kit::CLLocationCoordinate2D{36.3, 59.6}));
}

// Permission is granted in both passes, so the location services switch is the one thing that can
// explain a different outcome.
TEST(NewRegisterVCTest, GetCurrentLocation_TakesTheServicesFixesOnlyWhenServicesAreOn) {
    for (const bool servicesOn : {false, true}) {
        SCOPED_TRACE(servicesOn ? "services on" : "services off");
        FormStage stage;
        formtest::shop().custom_checkout_fields.emplace();
        auto form = stage.open([](app::NewRegisterVC& screen) { screen.pageType = Mode::Checkout; });
        // This switch is static and outlives the stage, which is why each pass sets it again
        // before asking for the location.
        kit::CLLocationManager::simulateServicesEnabled(servicesOn);
        kit::CLLocationManager::simulateAuthorization(kit::CLAuthorizationStatus::authorizedWhenInUse);
        form->getCurrentLocation();
        // Permission is asked for even with services off; the switch decides just whether updating
        // starts.
        EXPECT_TRUE(form->locationManager->hasRequestedAuthorization());
        EXPECT_EQ(form->locationManager->isUpdatingLocation(), servicesOn);
        // The fix is sent in both passes. With services off the manager is not updating, so
        // nothing may reach the form even after the main loop has run.
        kit::CLLocationManager::simulateFix(kit::CLLocation(32.65, 51.67));
        kit::RunLoop::main().pump();
        EXPECT_EQ(form->currentUserLocation.has_value(), servicesOn);
        if (servicesOn) {
            EXPECT_DOUBLE_EQ(form->Address->lng, 51.67);
        }
        // The last pass turned services on; without this line the static switch would stay on for
        // tests that run later in the same process.
        kit::CLLocationManager::simulateServicesEnabled(false);
    }
}

// What the picker scene would be: a screen that takes the form's callback.
class PickerStandIn : public kit::UIViewController, public app::MapAddressPicker {};

// One way into the picker and what must follow. startsAtAddress tells whether the picker receives
// a start point, and the last two fields give the visibility of the two form rows after a pick.
struct PickCase {
    const char* name;
    double savedLat;
    app::NewRegisterVC::MapPickVariant variant;
    bool startsAtAddress;
    bool bannerShownAfter;
    bool mapShownAfter;
};

class NewRegisterVCPickTest : public ::testing::TestWithParam<PickCase> {};

TEST_P(NewRegisterVCPickTest, PickerResult_ByVariant_MovesThePointAndTheBanner) {
    FormStage stage;
    const auto& c = GetParam();
    // A weak pointer keeps the test from owning the picker, so the lock below succeeds only if
    // something else, such as the navigation stack, holds it.
    std::weak_ptr<PickerStandIn> made;
    // The scene must be registered before openMapPicker. The factory also records the picker it
    // makes, which lets the test compare it with the top screen.
    kit::UIStoryboard::registerScene(app::kMainStoryboard, "MyMapViewController", [&made] {
        auto picker = kit::make<PickerStandIn>();
        made = picker;
        return std::static_pointer_cast<kit::UIViewController>(picker);
    });
    formtest::shop().custom_checkout_fields.emplace();
    app::currentCustomer().location.lat = c.savedLat;
    // A saved latitude of 0 gets a longitude of 0 as well, so the case stands for a customer
    // without a point; 35 gives the point 35, 51.
    app::currentCustomer().location.lng = c.savedLat == 0 ? 0 : 51;
    auto form = stage.open([](app::NewRegisterVC& screen) { screen.pageType = Mode::Checkout; });
    form->openMapPicker(c.variant);
    stage.settle();
    auto picker = made.lock();
    ASSERT_TRUE(picker);
    EXPECT_EQ(stage.navigation->topViewController(), picker);
    EXPECT_EQ(picker->currentLocation.has_value(), c.startsAtAddress);
    ASSERT_TRUE(picker->chooseAddressCB);
    // Calling the callback directly plays the part of the user confirming a place. The form has to
    // update its Address and the map row from this call alone.
    picker->chooseAddressCB({32.6, 51.7});
    stage.settle();
    EXPECT_DOUBLE_EQ(form->Address->lat, 32.6);
    EXPECT_DOUBLE_EQ(form->Address->lng, 51.7);
    auto map = form->form()->rowBy<app::CustomMapRow>("row_userAddress");
    EXPECT_EQ(map->value(), (kit::CLLocationCoordinate2D{32.6, 51.7}));
    EXPECT_EQ(map->isHidden(), !c.mapShownAfter);
    EXPECT_EQ(form->form()->rowBy("row_userAddressBanner")->isHidden(), !c.bannerShownAfter);
    // The flag follows the variant and not the visible row: in mapRowWithPoint it is true although
    // the banner row ends up hidden.
    EXPECT_EQ(form->showChooseFromMapBanner, c.variant == app::NewRegisterVC::MapPickVariant::mapRow);
}

// The variants differ when there is no saved point. With latitude 0 the banner opens the picker
// without a start point, and the pick then hides the banner and shows the map. The map row passes
// a start point even at 0, and after the pick the banner is visible and the map hidden, though
// Address has moved to 32.6, 51.7. With a saved latitude of 35 both variants end with the map
// shown.
INSTANTIATE_TEST_SUITE_P(
    Variants, NewRegisterVCPickTest,
    ::testing::Values(
        PickCase{"bannerWithoutPoint", 0, app::NewRegisterVC::MapPickVariant::banner, false, false, true},
        PickCase{"bannerWithPoint", 35, app::NewRegisterVC::MapPickVariant::banner, true, false, true},
        PickCase{"mapRowWithoutPoint", 0, app::NewRegisterVC::MapPickVariant::mapRow, true, true, false},
        PickCase{"mapRowWithPoint", 35, app::NewRegisterVC::MapPickVariant::mapRow, true, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(NewRegisterVCTest, MapPicker_RealScene_TakesTheFormsCallbackAndStartPoint) {
    FormStage stage;
    app::registerMapScenes();
    formtest::shop().custom_checkout_fields.emplace();
    app::currentCustomer().location.lat = 35.7;
    app::currentCustomer().location.lng = 51.4;
    auto form = stage.open([](app::NewRegisterVC& screen) { screen.pageType = Mode::Checkout; });
    form->openMapPicker(app::NewRegisterVC::MapPickVariant::banner);
    stage.settle();
    // The cast gives null if any other kind of screen is on top, so the assertion after it also
    // proves that the push took place.
    auto picker = std::dynamic_pointer_cast<app::MyMapViewController>(stage.navigation->topViewController());
    ASSERT_TRUE(picker);
    ASSERT_TRUE(picker->chooseAddressCB);
    ASSERT_TRUE(picker->currentLocation);
    EXPECT_DOUBLE_EQ(picker->currentLocation->latitude, 35.7);
}

// This needs a state in which no scene is registered under the picker's name. The form must then
// remain the top screen instead of pushing something empty.
TEST(NewRegisterVCTest, MapPicker_SceneMissing_TouchDoesNothing) {
    FormStage stage;
    formtest::shop().custom_checkout_fields.emplace();
    auto form = stage.open([](app::NewRegisterVC& screen) { screen.pageType = Mode::Checkout; });
    form->openMapPicker(app::NewRegisterVC::MapPickVariant::banner);
    stage.settle();
    EXPECT_EQ(stage.navigation->topViewController(), form);
}

}  // namespace
