/*
 * Checks the part of the checkout form that deals with the customer's position: a banner, a map
 * row and a caption above them, plus the referer row of the registration form. The saved point and
 * the device position are set before the form opens, and the tests read from them which rows show
 * and which coordinate the map holds. Touching a row is followed by settling the stage, after
 * which the top of the navigation stack tells whether the picker opened.
 */
#include <gtest/gtest.h>

#include "FormStage.h"
#include "forms/CustomMapRow.h"
#include "forms/MapScenes.h"
#include "forms/MyMapViewController.h"
#include "forms/NewRegisterVC.h"
#include "ui/UIColorExt.h"
#include "uikit/UIImageView.h"

namespace {

using formtest::FormStage;
using Mode = app::NewRegisterVC::RegisterPageTypeEnum;

// One starting state and its expected result. A saved lat and lng of 0 together stand for no saved
// point; device is the position known to the screen, if any. Banner and map are separate
// expectations because both can show at once.
struct MapCase {
    const char* name;
    double lat;
    double lng;
    std::optional<kit::CLLocationCoordinate2D> device;
    bool bannerShown;
    bool mapShown;
    kit::CLLocationCoordinate2D point;
};

class NewRegisterVCMapRowsTest : public ::testing::TestWithParam<MapCase> {};

// The map takes the saved point first and falls back to the device position; with neither it is
// hidden and holds {0, 0}. A device position alone does not remove the banner: with device {36.3,
// 59.6}, banner and map both show.
TEST_P(NewRegisterVCMapRowsTest, Build_SavedPointAndDevicePosition_ShowBannerOrMap) {
    FormStage stage;
    const auto& c = GetParam();
    formtest::shop().custom_checkout_fields.emplace();
    app::currentCustomer().location.lat = c.lat;
    app::currentCustomer().location.lng = c.lng;
    auto form = stage.open([&](app::NewRegisterVC& screen) {
        screen.pageType = Mode::Checkout;
        screen.currentUserLocation = c.device;
    });
    EXPECT_EQ(!form->form()->rowBy("row_userAddressBanner")->isHidden(), c.bannerShown);
    auto map = form->form()->rowBy<app::CustomMapRow>("row_userAddress");
    EXPECT_EQ(!map->isHidden(), c.mapShown);
    EXPECT_EQ(map->value(), c.point);
    EXPECT_EQ(stage.title("-"), "<none>") << "the caption row has no tag";
}

// The last case has latitude 0 with longitude 51.4. The map shows and keeps {0, 51.4}, so one zero
// coordinate does not count as having no point, yet the banner shows as well.
INSTANTIATE_TEST_SUITE_P(
    States, NewRegisterVCMapRowsTest,
    ::testing::Values(
        MapCase{"savedPoint", 35.7, 51.4, std::nullopt, false, true, {35.7, 51.4}},
        MapCase{"deviceOnly", 0, 0, kit::CLLocationCoordinate2D{36.3, 59.6}, true, true, {36.3, 59.6}},
        MapCase{"nothing", 0, 0, std::nullopt, true, false, {0, 0}},
        MapCase{"zeroLatitude", 0, 51.4, std::nullopt, true, true, {0, 51.4}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(NewRegisterVCBuildTest, Build_MapCaption_IsTheExactText) {
    FormStage stage;
    formtest::shop().custom_checkout_fields.emplace();
    auto form = stage.open([](app::NewRegisterVC& screen) { screen.pageType = Mode::Checkout; });
    // The caption has no tag, so it is reached by position: the first row of the last section.
    // Rows placed before it there, or a section added after it, would break this lookup.
    auto caption = form->form()->lastSection()->allRows().front();
    // The comparison includes the outer spaces and the no-break space U+00A0 before the second
    // word; an ordinary space in its place looks much the same but fails.
    EXPECT_EQ(caption->title(), " انتخاب \u00a0آدرس از روی نقشه ");
}

TEST(NewRegisterVCBuildTest, Build_MapCaption_IsCentredAndFaintWithAPinAndTakesNoTouch) {
    FormStage stage;
    formtest::shop().custom_checkout_fields.emplace();
    auto form = stage.open([](app::NewRegisterVC& screen) { screen.pageType = Mode::Checkout; });
    auto caption = form->form()->lastSection()->allRows().front();
    auto cell = caption->baseCell();
    EXPECT_EQ(cell->titleLabel()->textAlignment(), kit::NSTextAlignment::center);
    EXPECT_EQ(cell->titleLabel()->textColor(), app::UIColorExt::color(app::UIColorExt::my::blacklight, "66"));
    // The cast yields null when the accessory is absent or is another kind of view, so the
    // assertion has to come before the frame and image are read.
    auto pin = std::dynamic_pointer_cast<kit::UIImageView>(cell->accessoryView());
    ASSERT_TRUE(pin);
    EXPECT_EQ(pin->frame().size, (kit::CGSize{20, 20}));
    ASSERT_TRUE(pin->image());
    EXPECT_EQ(pin->image()->name(), "ic_pin");
    // A touch on the caption must not navigate. Settling first gives a push time to happen, so
    // that an unchanged top controller means something.
    caption->didSelect();
    stage.settle();
    EXPECT_EQ(stage.navigation->topViewController(), form);
}

// The banner for a customer without a point, the map row for one with a point: a touch opens the picker.
TEST(NewRegisterVCMapRowsTouchTest, Touch_BannerOrMapRow_OpensThePicker) {
    // savedLat also decides the longitude below: 0 gives no point at all, any other value is
    // paired with 51.4. This picks which of the two rows is on screen to be touched.
    struct Case {
        const char* tag;
        double savedLat;
        bool startsAtAddress;
    };
    for (const auto& c : {Case{"row_userAddressBanner", 0, false}, Case{"row_userAddress", 35.7, true}}) {
        FormStage stage;
        app::registerMapScenes();
        formtest::shop().custom_checkout_fields.emplace();
        app::currentCustomer().location.lat = c.savedLat;
        app::currentCustomer().location.lng = c.savedLat == 0 ? 0 : 51.4;
        auto form = stage.open([](app::NewRegisterVC& screen) { screen.pageType = Mode::Checkout; });
        auto row = form->form()->rowBy(c.tag);
        ASSERT_TRUE(row && !row->isHidden()) << c.tag;
        row->didSelect();
        stage.settle();
        // If nothing was pushed, the top controller is still the form and the cast gives null, so
        // this covers both navigation and the type of the target.
        auto picker =
            std::dynamic_pointer_cast<app::MyMapViewController>(stage.navigation->topViewController());
        ASSERT_TRUE(picker) << c.tag;
        EXPECT_TRUE(picker->chooseAddressCB) << c.tag;
        // The picker gets a starting location only when the customer has a saved point; from the
        // banner it opens without one.
        EXPECT_EQ(picker->currentLocation.has_value(), c.startsAtAddress) << c.tag;
    }
}

TEST(NewRegisterVCMapRowsTouchTest, MapRow_Refresh_CentresItsMapOnThePointWithOnePin) {
    FormStage stage;
    formtest::shop().custom_checkout_fields.emplace();
    app::currentCustomer().location.lat = 35.7;
    app::currentCustomer().location.lng = 51.4;
    auto form = stage.open([](app::NewRegisterVC& screen) { screen.pageType = Mode::Checkout; });
    auto row = form->form()->rowBy<app::CustomMapRow>("row_userAddress");
    // The cell's map view is reached through a weak reference, which has to be locked before use
    // and checked, since it is null once the view is gone.
    auto map = std::dynamic_pointer_cast<app::CustomCellMap>(row->baseCell())->mapView.lock();
    ASSERT_TRUE(map);
    // The first point equals the saved one and the second moves away from it. Still finding
    // exactly one annotation after the second pass shows that the old pin was replaced and not
    // joined by another.
    for (const auto point :
         {kit::CLLocationCoordinate2D{35.7, 51.4}, kit::CLLocationCoordinate2D{32.6, 51.7}}) {
        form->takePickedAddress(app::NewRegisterVC::MapPickVariant::mapRow, point);
        stage.settle();
        EXPECT_EQ(map->region(), (kit::MKCoordinateRegion{point, {0.025, 0.025}}));
        ASSERT_EQ(map->annotations().size(), 1u);
        EXPECT_EQ(map->annotations().front()->coordinate(), point);
    }
}

// The referer row never blocks saving, whether untouched or emptied, and it comes after all the
// other rows. Its title has neither star nor trailing space, unlike the titles built from custom
// fields.
TEST(NewRegisterVCRefererTest, RefererRow_AnyTextPassesAndCarriesItsTitle) {
    FormStage stage;
    formtest::shop().custom_register_fields.emplace();
    app::currentCustomer().referer = "";
    auto form = stage.open();
    auto row = form->form()->rowBy<kit::TextRow>("row_referer");
    ASSERT_TRUE(row);
    EXPECT_EQ(row->title(), "کد معرف");
    EXPECT_EQ(row->placeholder(), "کد معرف");
    EXPECT_TRUE(form->form()->validate().empty());
    row->setValue("");
    EXPECT_TRUE(form->form()->validate().empty());
    EXPECT_EQ(form->form()->allRows().back(), row) << "the last row of the form";
}

}  // namespace
