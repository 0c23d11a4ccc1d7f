/*
 * Compares the device model with what uname reports and checks that an override replaces model and
 * version until the platform is reset.
 */
#include <gtest/gtest.h>
#include <sys/utsname.h>

#include "foundation/DeviceInfo.h"
#include "foundation/Testing.h"

namespace {

class DeviceInfoTest : public ::testing::Test {
  protected:
    void SetUp() override { kit::testing::resetPlatform(); }
};

TEST_F(DeviceInfoTest, Model_IsMachineNameFromUname) {
    utsname names{};
    ASSERT_EQ(::uname(&names), 0);
    EXPECT_EQ(kit::DeviceInfo::model(), names.machine);
    const auto version = kit::DeviceInfo::systemVersion();
    EXPECT_FALSE(version.empty());
    // The version must be bare text, with no quotes around it and no line break.
    EXPECT_EQ(version.find_first_of("\"'\n"), std::string::npos);
}

TEST_F(DeviceInfoTest, Override_WinsUntilPlatformReset) {
    // Both values depend on the machine, so they are read before the override to compare with
    // after the reset.
    const auto model = kit::DeviceInfo::model();
    const auto version = kit::DeviceInfo::systemVersion();
    kit::DeviceInfo::setOverride("TestPhone", "17.2");
    EXPECT_EQ(kit::DeviceInfo::model() + " " + kit::DeviceInfo::systemVersion(), "TestPhone 17.2");
    kit::testing::resetPlatform();
    EXPECT_EQ(kit::DeviceInfo::model(), model);
    EXPECT_EQ(kit::DeviceInfo::systemVersion(), version);
}

}  // namespace
