/*
 * Checks the countdown view, which splits a number of seconds into days, hours, minutes and
 * seconds and takes one off at each tick of its timer. The timer runs from creation, before a
 * caller gives a time; a new start reuses a running timer and makes one again after it has
 * stopped. Tests set the time, move the run loop on with `advance` and read the three labels.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "StripTestSupport.h"
#include "strips/SpecialOfferTimer.h"
#include "support/RunLoopHelpers.h"

namespace app {
namespace {

class SpecialOfferTimerTest : public ::testing::Test {
  protected:
    void SetUp() override { striptest::resetStrips(); }

    // A label without text shows as "?", so it cannot pass for "00". Days are not part of the
    // string and are checked through `day`.
    static std::string shown(const SpecialOfferTimer& timer) {
        return timer.lbl_hours.lock()->text().value_or("?") + ":" +
               timer.lbl_minutes.lock()->text().value_or("?") + ":" +
               timer.lbl_seconds.lock()->text().value_or("?");
    }
};

TEST_F(SpecialOfferTimerTest, Create_BeforeAnyCaller_ShowsZerosWithItsTimerRunning) {
    auto timer = kit::make<SpecialOfferTimer>(kit::Coder{});
    EXPECT_EQ(shown(*timer), "00:00:00");
    ASSERT_TRUE(timer->timer);
    EXPECT_EQ(timer->lbl_seconds.lock()->layer()->cornerRadius(), 5);
}

TEST_F(SpecialOfferTimerTest, Calculate_SecondsTable_SplitsIntoUnitsAndCountsDown) {
    // 90061 is 86400 + 3600 + 60 + 1, hence day 1 and 01:01:01. At exactly 86400 the first tick
    // borrows from the day and shows 23:59:59. A negative time starts at zero and stays there.
    const struct {
        std::int64_t seconds;
        std::string start;
        std::int64_t day;
        int ticks;
        std::string after;
    } cases[] = {
        {3725, "01:02:05", 0, 1, "01:02:04"},  {90061, "01:01:01", 1, 0, "01:01:01"},
        {3600, "01:00:00", 0, 1, "00:59:59"},  {60, "00:01:00", 0, 1, "00:00:59"},
        {5, "00:00:05", 0, 5, "00:00:00"},     {86400, "00:00:00", 1, 1, "23:59:59"},
        {31183, "08:39:43", 0, 3, "08:39:40"}, {-75, "00:00:00", 0, 2, "00:00:00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.seconds);
        SetUp();
        auto timer = kit::make<SpecialOfferTimer>(kit::Coder{});
        timer->calculateTimeInSecond(c.seconds);
        EXPECT_EQ(shown(*timer), c.start);
        EXPECT_EQ(timer->day, c.day);
        support::advance(c.ticks);
        EXPECT_EQ(shown(*timer), c.after);
    }
}

TEST_F(SpecialOfferTimerTest, Tick_FindingZero_KeepsTheZerosAndStopsUntilTheNextStart) {
    auto timer = kit::make<SpecialOfferTimer>(kit::Coder{});
    timer->calculateTimeInSecond(2);
    support::advance(2);
    EXPECT_EQ(shown(*timer), "00:00:00");
    ASSERT_TRUE(timer->timer) << "the tick that reaches zero still counts";
    // Held here so its validity can still be read after the view lets go of it. Two ticks bring 2
    // down to 0; it is the third, finding zero, that stops the timer.
    auto first = timer->timer;
    support::advance(1);
    EXPECT_FALSE(timer->timer);
    EXPECT_FALSE(first->isValid());
    support::advance(10);
    EXPECT_EQ(shown(*timer), "00:00:00");
    EXPECT_EQ(timer->day, 0);

    timer->calculateTimeInSecond(61);
    ASSERT_TRUE(timer->timer);
    support::advance(2);
    EXPECT_EQ(shown(*timer), "00:00:59");
}

TEST_F(SpecialOfferTimerTest, Calculate_Twice_ReplacesTheValuesOnOneTimer) {
    auto timer = kit::make<SpecialOfferTimer>(kit::Coder{});
    timer->calculateTimeInSecond(100);
    auto first = timer->timer;
    // Puts the restart half way between ticks. One second later just the first timer's tick has
    // passed; a second timer would have added its own and shown 01:02:03.
    support::advance(0.5);
    timer->calculateTimeInSecond(3725);
    EXPECT_EQ(timer->timer, first);
    EXPECT_EQ(shown(*timer), "01:02:05");
    support::advance(1);
    EXPECT_EQ(shown(*timer), "01:02:04") << "one tick a second, not two";
}

TEST_F(SpecialOfferTimerTest, Tick_OnlySeconds_RewritesOnlyTheSecondsLabel) {
    auto timer = kit::make<SpecialOfferTimer>(kit::Coder{});
    timer->calculateTimeInSecond(10 * 3600 + 20 * 60 + 30);
    // Marker texts: going from 30 to 29 seconds borrows nothing, so a tick that rewrote these
    // labels would wipe them.
    timer->lbl_minutes.lock()->setText(std::string("mm"));
    timer->lbl_hours.lock()->setText(std::string("hh"));
    support::advance(1);
    EXPECT_EQ(shown(*timer), "hh:mm:29");
}

TEST_F(SpecialOfferTimerTest, Release_WhileCounting_StopsTheTimerWithTheView) {
    std::shared_ptr<kit::Timer> running;
    std::weak_ptr<SpecialOfferTimer> gone;
    {
        auto timer = kit::make<SpecialOfferTimer>(kit::Coder{});
        timer->calculateTimeInSecond(500);
        // This pointer outlives the view, so the timer is stopped by the view's release and not by
        // its own destruction.
        running = timer->timer;
        gone = timer;
    }
    EXPECT_TRUE(gone.expired()) << "the timer does not keep its view alive";
    EXPECT_FALSE(running->isValid());
    support::advance(3);
}

TEST_F(SpecialOfferTimerTest, BindItems_EndDateText_StartsFromItsRoundedNumber) {
    auto timer = kit::make<SpecialOfferTimer>(kit::Coder{});
    // The leading space and the trailing word are skipped, and 59.6 rounds to 60, one full minute.
    timer->SpecialOfferEndDate = " 59.6 seconds";
    timer->BindItems();
    EXPECT_EQ(shown(*timer), "00:01:00");
}

}  // namespace
}  // namespace app
