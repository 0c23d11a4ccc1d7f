#include <gtest/gtest.h>

#include "FormStage.h"
#include "forms/CustomMapRow.h"
#include "forms/NewRegisterVC.h"

namespace {

using formtest::FormStage;
using Mode = app::NewRegisterVC::RegisterPageTypeEnum;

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
    auto caption = form->form()->lastSection()->allRows().front();
    EXPECT_EQ(caption->title(), " انتخاب \u00a0آدرس از روی نقشه ");
}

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
