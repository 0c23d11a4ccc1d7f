/*
 * Checks that a slider's value stays within its range whether the value or a limit moves, and that
 * only a user's slide sends valueChanged. The fixture counts the events through a registered
 * action, so a count left at zero shows that setting values in code is silent.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "foundation/Testing.h"
#include "uikit/UISlider.h"

namespace {

using kit::UISlider;

class UISliderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        kit::testing::resetPlatform();
        slider = kit::make<UISlider>();
        counter = std::make_shared<kit::Object>();
        counter->registerAction("sliderChanged:", [this](const kit::Object::Sender&) { ++changes; });
        slider->addTarget(counter, "sliderChanged:", kit::UIControlEvents::valueChanged);
    }
    std::shared_ptr<UISlider> slider;
    std::shared_ptr<kit::Object> counter;
    int changes = 0;
};

TEST_F(UISliderTest, SetValue_EverySet_IsClampedIntoTheRange) {
    slider->setMinimumValue(1);
    slider->setMaximumValue(10);
    struct Case {
        float set;
        float read;
    };
    // The range is 1 to 10, so 11 reads as 10 and -4 as 1. NaN compares false with every number
    // and can slip through a plain comparison, yet it must read as the minimum.
    for (const auto& c :
         {Case{5, 5}, Case{11, 10}, Case{-4, 1}, Case{std::numeric_limits<float>::quiet_NaN(), 1}}) {
        slider->setValue(c.set, true);
        EXPECT_EQ(slider->value(), c.read) << c.set;
    }
    EXPECT_EQ(changes, 0) << "code sends no event";
}

TEST_F(UISliderTest, Range_SetAroundTheValue_PullsItIn) {
    slider->setMaximumValue(20);
    slider->setValue(15);
    slider->setMaximumValue(8);
    EXPECT_EQ(slider->value(), 8);
    // The maximum is 8 here, so it rises to 12 and the range shrinks to that one value, which
    // takes the slider from 8 to 12.
    slider->setMinimumValue(12);
    EXPECT_EQ(slider->maximumValue(), 12) << "a minimum above the maximum raises it";
    EXPECT_EQ(slider->value(), 12);
}

TEST_F(UISliderTest, Slide_SendsValueChangedOnlyForAChange) {
    slider->setMaximumValue(10);
    EXPECT_EQ(slider->simulateSlide(4), std::nullopt);
    EXPECT_EQ(slider->simulateSlide(4), std::nullopt);
    EXPECT_EQ(slider->simulateSlide(40), std::nullopt);
    EXPECT_EQ(slider->value(), 10);
    // Two of the three slides count: the second 4 changes nothing, and 40 is held to 10, which
    // still differs from 4.
    EXPECT_EQ(changes, 2);
    slider->setEnabled(false);
    EXPECT_EQ(slider->simulateSlide(1), "disabled");
}

}  // namespace
