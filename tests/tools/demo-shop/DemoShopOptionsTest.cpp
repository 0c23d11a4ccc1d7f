#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DemoShopOptions.h"

namespace {

using demo_shop::DemoShopOptions;

TEST(DemoShopOptionsTest, Parse_VariantAndState_AreKeptAndNeedAValue) {
    std::string error;
    auto options =
        DemoShopOptions::parse({"--port", "0", "--variant", "full-screen", "--state", "/tmp/shop"}, error);
    ASSERT_TRUE(options) << error;
    EXPECT_EQ(options->variant, "full-screen");
    EXPECT_EQ(options->stateDir, "/tmp/shop");
    EXPECT_EQ(options->port, 0);

    auto plain = DemoShopOptions::parse({}, error);
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->variant, "");
    EXPECT_TRUE(plain->stateDir.empty()) << "the state lasts for the run unless a folder is named";

    for (const std::string option : {"--variant", "--state"}) {
        SCOPED_TRACE(option);
        EXPECT_FALSE(DemoShopOptions::parse({option}, error));
        EXPECT_NE(error.find(option), std::string::npos);
        EXPECT_NE(std::string(DemoShopOptions::usage()).find(option + " "), std::string::npos);
    }
}

}  // namespace
