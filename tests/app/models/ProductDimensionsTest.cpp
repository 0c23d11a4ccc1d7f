/*
 * Checks how ProductDimensions turns a parsed JSON value into four texts: numbers become their
 * digits, and a value that is no object or lacks the keys leaves all four empty.
 */
#include <gtest/gtest.h>

#include "app/models/ModelTestSupport.h"
#include "models/ProductDimensions.h"

namespace app {
namespace {

using testing::parsed;

class ProductDimensionsTest : public testing::ModelTest {};

TEST_F(ProductDimensionsTest, Init_Values_ReadAsTexts) {
    struct Case {
        const char* json;
        std::string joined;  // length|width|height|unit
    };
    // Four empty texts join to "|||", so the last three rows expect no field to be filled.
    const Case cases[] = {
        {R"({"length": "10", "width": 2.5, "height": 3, "unit": "cm", "weight": "1"})", "10|2.5|3|cm"},
        {R"({"size": "10"})", "|||"},
        {"null", "|||"},
        {R"(["10", "2"])", "|||"},
    };
    for (const auto& c : cases) {
        const ProductDimensions d(parsed(c.json));
        EXPECT_EQ(d.length + "|" + d.width + "|" + d.height + "|" + d.unit, c.joined) << c.json;
    }
}

}  // namespace
}  // namespace app
