#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DemoShopOptions.h"

namespace {

using demo_shop::DemoShopOptions;

TEST(DemoShopOptionsTest, Parse_Variant_IsKeptAndNeedsAValue) {
    std::string error;
    auto options = DemoShopOptions::parse({"--port", "0", "--variant", "full-screen"}, error);
    ASSERT_TRUE(options) << error;
    EXPECT_EQ(options->variant, "full-screen");
    EXPECT_EQ(options->port, 0);

    auto plain = DemoShopOptions::parse({}, error);
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->variant, "");

    EXPECT_FALSE(DemoShopOptions::parse({"--variant"}, error));
    EXPECT_NE(error.find("--variant"), std::string::npos);
    EXPECT_NE(std::string(DemoShopOptions::usage()).find("--variant NAME"), std::string::npos);
}

}  // namespace
