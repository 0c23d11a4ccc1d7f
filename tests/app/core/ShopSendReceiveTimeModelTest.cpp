/*
 * Checks the delivery time settings, which nest three levels deep: the settings hold day options,
 * and each day holds time ranges. A model built without arguments starts enabled with ready
 * captions, whereas one built from JSON takes its values from the input alone. Lists at both
 * levels are absent rather than empty, so callers test for presence before they loop.
 */
#include <gtest/gtest.h>

#include "core/ShopSendReceiveTimeModel.h"
#include "foundation/Testing.h"
#include "support/FixtureFile.h"

namespace app {
namespace {

class ShopSendReceiveTimeModelTest : public ::testing::Test {
  protected:
    void SetUp() override { kit::testing::resetPlatform(); }
};

// The captions are compared in Persian, so this relies on the language that is active after the
// platform reset.
TEST_F(ShopSendReceiveTimeModelTest, Init_Defaults_AreEnabledWithLocalisedCaptions) {
    const ShopSendReceiveTimeModel model;
    EXPECT_EQ(model.status, "enable");
    EXPECT_EQ(model.time_label, "ساعت رجوع مسئول ارسال سفارش");
    EXPECT_EQ(model.day_label, "زمان رجوع مسئول ارسال مرسوله");
    EXPECT_EQ(model.service_day, 2);
    EXPECT_EQ(model.hint, "");
    EXPECT_FALSE(model.options);
}

// Reading replaces the defaults even where a key is missing: the status goes from "enable" to an
// empty text and service_day from 2 to 0. An empty object therefore does not give an enabled
// model.
TEST_F(ShopSendReceiveTimeModelTest, InitJSON_EmptyObject_KeepsNoDefault) {
    const ShopSendReceiveTimeModel model(kit::JSON::object({}));
    EXPECT_EQ(model.status, "");
    EXPECT_EQ(model.time_label, "");
    EXPECT_EQ(model.day_label, "");
    EXPECT_EQ(model.service_day, 0);
    EXPECT_FALSE(model.options);
}

TEST_F(ShopSendReceiveTimeModelTest, InitJSON_OptionsFixture_ReadsDaysAndRanges) {
    const ShopSendReceiveTimeModel model(
        support::fixture("get_options_v2-full.json").at("data.order_send_setting"));
    EXPECT_EQ(model.status, "enable");
    EXPECT_EQ(model.time_label, "ساعت ارسال");
    EXPECT_EQ(model.day_label, "روز ارسال");
    EXPECT_EQ(model.service_day, 3);
    EXPECT_EQ(model.hint, "ارسال در روزهای کاری");
    // Both checks are fatal, because the day entries are taken by index below.
    ASSERT_TRUE(model.options);
    ASSERT_EQ(model.options->size(), 2u);

    const auto& saturday = (*model.options)[0];
    EXPECT_EQ(saturday.name, "شنبه");
    EXPECT_EQ(saturday.day_of_week, 6);
    ASSERT_TRUE(saturday.times);
    ASSERT_EQ(saturday.times->size(), 2u);
    EXPECT_EQ((*saturday.times)[1].name, "عصر");
    EXPECT_EQ((*saturday.times)[1].day_of_week, 6);
    EXPECT_EQ((*saturday.times)[1].form, "16:00");
    EXPECT_EQ((*saturday.times)[1].to, "20:00");

    EXPECT_FALSE((*model.options)[1].times);  // "times": [] is absent, never empty
}

// One table serves both list levels, options and times, since they follow the same rule. An array
// holding just the number 5 counts as present: elements are not checked before the list is
// accepted.
TEST_F(ShopSendReceiveTimeModelTest, InitJSON_ListsTable_AbsentUnlessNonEmptyList) {
    struct Case {
        kit::JSON options;
        bool present;
    };
    const Case cases[] = {
        {kit::JSON(), false},
        {kit::JSON::parse("[]"), false},
        {kit::JSON::object({{"name", "شنبه"}}), false},
        {kit::JSON("شنبه"), false},
        {kit::JSON::array({kit::JSON(5)}), true},
    };
    for (const auto& c : cases) {
        auto json = kit::JSON::object({});
        // A value that does not exist is not set at all, so the first row tests an object without
        // the key.
        if (c.options.exists()) json.set("options", c.options);
        EXPECT_EQ(ShopSendReceiveTimeModel(json).options.has_value(), c.present) << c.options.compact();

        auto day = kit::JSON::object({});
        if (c.options.exists()) day.set("times", c.options);
        EXPECT_EQ(ShopSendReceiveTimeOptionsModel(day).times.has_value(), c.present) << c.options.compact();
    }
}

// A start sent under "from" is not picked up, and form stays empty without any error, while the
// end is still read from the same object.
TEST_F(ShopSendReceiveTimeModelTest, TimesInit_FromKey_IsNotTheStart) {
    const ShopSendReceiveTimeTimesModel range(kit::JSON::object({{"from", "8"}, {"to", "12"}}));
    EXPECT_EQ(range.form, "");
    EXPECT_EQ(range.to, "12");
}

}  // namespace
}  // namespace app
