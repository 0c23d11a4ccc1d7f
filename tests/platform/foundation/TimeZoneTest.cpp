/*
 * Checks how kit::TimeZone picks the current zone: one given to setCurrent comes first, then the
 * TZ variable, then the system's zone. TZ belongs to the whole process, so the fixture removes it
 * before each test and restores it afterwards.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "foundation/Testing.h"
#include "foundation/TimeZone.h"

namespace {

using kit::TimeZone;

class TimeZoneTest : public ::testing::Test {
  protected:
    void SetUp() override {
        kit::testing::resetPlatform();
        // Copied before unsetenv, which may invalidate the pointer from getenv. An empty saved_
        // means TZ was not set at all.
        if (const char* tz = std::getenv("TZ")) saved_ = tz;
        unsetenv("TZ");
    }
    void TearDown() override {
        if (saved_) {
            setenv("TZ", saved_->c_str(), 1);
        } else {
            unsetenv("TZ");
        }
    }
    std::optional<std::string> saved_;
};

TEST_F(TimeZoneTest, FromTZ_ReadsTheZoneName) {
    struct Case {
        const char* value;
        const char* identifier;
    } cases[] = {
        {"Asia/Tehran", "Asia/Tehran"},
        {":Asia/Tehran", "Asia/Tehran"},
        {"/usr/share/zoneinfo/Asia/Tehran", "Asia/Tehran"},
        {":/usr/share/zoneinfo/Europe/Berlin", "Europe/Berlin"},
        {"UTC", "UTC"},
    };
    for (const auto& c : cases) EXPECT_EQ(TimeZone::fromTZ(c.value).identifier(), c.identifier) << c.value;
}

// The system zone depends on the machine, so only its presence is checked. No reset stands between
// the two setenv calls: a changed TZ must show at the next current().
TEST_F(TimeZoneTest, Current_FollowsTZ_ElseTheSystemZone) {
    EXPECT_FALSE(TimeZone::current().identifier().empty());
    setenv("TZ", "Asia/Tehran", 1);
    EXPECT_EQ(TimeZone::current(), TimeZone("Asia/Tehran"));
    setenv("TZ", "Europe/Berlin", 1);
    EXPECT_EQ(TimeZone::current(), TimeZone("Europe/Berlin"));
}

TEST_F(TimeZoneTest, SetCurrent_WinsOverTZUntilReset) {
    setenv("TZ", "Asia/Tehran", 1);
    TimeZone::setCurrent(TimeZone("UTC"));
    EXPECT_EQ(TimeZone::current(), TimeZone("UTC"));
    kit::testing::resetPlatform();
    EXPECT_EQ(TimeZone::current(), TimeZone("Asia/Tehran"));
}

}  // namespace
