/*
 * Pins how two helpers restyle a text field: one colours the placeholder by way of an attributed
 * string, the other trades the border for a line made from the layer's shadow. The tests read the
 * result back from fields they build themselves on a reset platform.
 */
#include <gtest/gtest.h>

#include "foundation/Testing.h"
#include "ui/UITextFieldExt.h"
#include "uikit/Object.h"

namespace app {
namespace {

class UITextFieldExtTest : public ::testing::Test {
  protected:
    void SetUp() override { kit::testing::resetPlatform(); }
};

TEST_F(UITextFieldExtTest, SetPlaceHolderColor_WithOrWithoutPlaceholder_ColoursItsText) {
    const kit::UIColor colour(0.1, 0.2, 0.3, 1);
    const struct {
        std::optional<std::string> placeholder;
        std::string shown;
    } cases[] = {{"نام", "نام"}, {std::nullopt, ""}};
    for (const auto& c : cases) {
        auto field = kit::make<kit::UITextField>(kit::CGRect{0, 0, 100, 30});
        field->setPlaceholder(c.placeholder);
        UITextFieldExt::setPlaceHolderColor(*field, colour);
        const auto& attributed = field->attributedPlaceholder();
        ASSERT_TRUE(attributed);
        EXPECT_EQ(attributed->string(), c.shown);
        // An empty string has no character at index 0 to carry attributes, so the colour is read
        // just for the case with text.
        if (!c.shown.empty()) {
            EXPECT_EQ(attributed->attributes(0).foregroundColor, colour);
        }
    }
}

TEST_F(UITextFieldExtTest, SetBottomBorder_Field_DrawsAGrayLineUnderAWhiteField) {
    auto field = kit::make<kit::UITextField>(kit::CGRect{0, 0, 100, 30});
    field->setBorderStyle(kit::UITextBorderStyle::roundedRect);
    UITextFieldExt::setBottomBorder(*field);
    const kit::CALayer& layer = *field->layer();
    EXPECT_EQ(field->borderStyle(), kit::UITextBorderStyle::none);
    EXPECT_EQ(layer.backgroundColor(), kit::UIColor::white());
    // The line is a shadow moved 1 point down with no blur, so it falls outside the bounds;
    // masking to the bounds would cut it off.
    EXPECT_FALSE(layer.masksToBounds());
    EXPECT_EQ(layer.shadowColor(), kit::UIColor::gray());
    EXPECT_EQ(layer.shadowOffset(), (kit::CGSize{0, 1}));
    EXPECT_EQ(layer.shadowOpacity(), 1);
    EXPECT_EQ(layer.shadowRadius(), 0);
}

}  // namespace
}  // namespace app
