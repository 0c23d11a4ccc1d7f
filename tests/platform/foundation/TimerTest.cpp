/*
 * Drives kit::Timer through the main RunLoop, moving the clock by hand with advance, so no test
 * waits in real time. The loop keeps a scheduled timer, its block and its target alive by itself;
 * a one-shot that has fired or a platform reset lets them go. Several tests therefore drop their
 * own pointers and watch weak ones to see who still owns what.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "foundation/Testing.h"
#include "foundation/Timer.h"

namespace {

class TimerTest : public ::testing::Test {
  protected:
    // The reset also puts the clock back to 0, which the tests that expect absolute times, such as
    // a fireDate of 3, rely on.
    void SetUp() override { kit::testing::resetPlatform(); }
    kit::RunLoop& loop = kit::RunLoop::main();
};

TEST_F(TimerTest, OneShot_FiresOnceAtItsTime) {
    int fired = 0;
    auto timer = kit::Timer::scheduledTimer(3, false, [&](kit::Timer&) { ++fired; });
    EXPECT_DOUBLE_EQ(timer->fireDate(), 3);
    loop.advance(2.9);
    EXPECT_EQ(fired, 0);
    loop.advance(0.1);
    EXPECT_EQ(fired, 1);
    EXPECT_FALSE(timer->isValid());
    loop.advance(10);
    EXPECT_EQ(fired, 1);
}

TEST_F(TimerTest, Invalidated_NeverFires) {
    int fired = 0;
    auto timer = kit::Timer::scheduledTimer(1, true, [&](kit::Timer&) { ++fired; });
    timer->invalidate();
    loop.advance(5);
    EXPECT_EQ(fired, 0);
    EXPECT_FALSE(timer->isValid());
}

// One advance across several periods runs the block once for each, and now() shows the tick's own
// time inside the block, not the final 3.5.
TEST_F(TimerTest, Repeating_ClockJumpFiresEverySkippedTickInOrder) {
    std::vector<double> ticks;
    auto timer = kit::Timer::scheduledTimer(1, true, [&](kit::Timer&) { ticks.push_back(loop.now()); });
    loop.advance(3.5);
    EXPECT_EQ(ticks, (std::vector<double>{1, 2, 3}));
    timer->invalidate();
}

TEST_F(TimerTest, Countdown_NTicksForNSeconds_InvalidateFromInside) {
    int ticks = 0;
    // The returned pointer is dropped, so the loop alone keeps the timer. The fifth call ends it,
    // and the other 95 seconds of the same advance bring no more ticks.
    kit::Timer::scheduledTimer(1, true, [&](kit::Timer& t) {
        if (++ticks == 5) t.invalidate();
    });
    loop.advance(100);
    EXPECT_EQ(ticks, 5);
}

// What the block holds must outlive its own call even when the block ends its timer.
TEST_F(TimerTest, RepeatingBlockInvalidatingItsTimer_KeepsItsCapturesForTheRestOfTheCall) {
    struct Case {
        const char* label;
        void (*drive)(kit::Timer&);
    };
    const Case cases[] = {
        {"fired by the clock", [](kit::Timer&) { kit::RunLoop::main().advance(3); }},
        {"fired by hand", [](kit::Timer& timer) { timer.fire(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        int seen = 0;
        auto held = std::make_shared<std::string>("held by the block only");
        // After the move the block is the string's only owner, so if invalidate() destroyed the
        // block during its own call, reading held afterwards would touch freed memory. The
        // expected 22 is the string's length, which means exactly one call even where the clock
        // passes three periods.
        auto timer = kit::Timer::scheduledTimer(1, true, [held = std::move(held), &seen](kit::Timer& t) {
            t.invalidate();
            seen += static_cast<int>(held->size());
        });
        c.drive(*timer);
        EXPECT_EQ(seen, 22);
        EXPECT_FALSE(timer->isValid());
    }
}

TEST_F(TimerTest, ResetPlatform_ReleasesScheduledTimersAndTheirTargets) {
    auto target = std::make_shared<int>(7);
    std::weak_ptr<int> weakTarget = target;
    int fired = 0;
    // The shared pointer returned here is a temporary, so after target.reset() only the loop keeps
    // the timer and its target, and the weak pointers expire only if the reset drops both.
    std::weak_ptr<kit::Timer> weakTimer = kit::Timer::scheduledTimer(
        1, target, "tick", [&](kit::Timer&) { ++fired; }, {}, true);
    target.reset();
    kit::testing::resetPlatform();
    EXPECT_TRUE(weakTimer.expired());
    EXPECT_TRUE(weakTarget.expired());
    loop.advance(5);
    EXPECT_EQ(fired, 0);
}

// A program may end with a timer still scheduled, whose target stops another timer as it goes.
TEST_F(TimerTest, ExitWithTimerStillScheduled_EndsCleanly) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Once screen is reset, the scheduled timer holds the last reference to the Screen. Its
    // destructor can then run only while the program is exiting, when it still reaches for the
    // other timer; the child must end with status 0 all the same.
    EXPECT_EXIT(
        {
            struct Screen {
                std::shared_ptr<kit::Timer> other;
                ~Screen() { other->invalidate(); }
            };
            auto screen = std::make_shared<Screen>();
            screen->other = kit::Timer::scheduledTimer(5, true, [](kit::Timer&) {});
            kit::Timer::scheduledTimer(
                1, screen, "tick", [](kit::Timer&) {}, {}, true);
            screen.reset();
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST_F(TimerTest, RunLoopKeepsTimerAndTargetUntilFired) {
    auto target = std::make_shared<int>(7);
    std::weak_ptr<int> weakTarget = target;
    int seen = 0;
    kit::Timer::scheduledTimer(
        2, target, "tick", [&](kit::Timer& t) { seen = *std::static_pointer_cast<int>(t.target()); },
        std::string("info"), false);
    target.reset();
    EXPECT_FALSE(weakTarget.expired());
    loop.advance(2);
    EXPECT_EQ(seen, 7);
    EXPECT_TRUE(weakTarget.expired());
}

TEST_F(TimerTest, WeakCapture_DeadOwnerIsNeverCalled) {
    struct Screen {
        int calls = 0;
    };
    auto screen = std::make_shared<Screen>();
    std::weak_ptr<Screen> weak = screen;
    int lateCalls = 0;
    // The timer itself still fires; only its owner is gone, so lock() gives null and the late
    // branch runs.
    kit::Timer::scheduledTimer(1, false, [weak, &lateCalls](kit::Timer&) {
        if (auto s = weak.lock()) {
            ++s->calls;
        } else {
            ++lateCalls;
        }
    });
    screen.reset();
    loop.advance(1);
    EXPECT_EQ(lateCalls, 1);
}

TEST_F(TimerTest, RetriesAtCountTimesTwoSeconds_FireInOrder) {
    std::vector<double> attempts;
    std::function<void(int)> retry = [&](int count) {
        attempts.push_back(loop.now());
        if (count > 3) return;
        // count is copied because the parameter is gone by the time the timer fires. The next
        // interval starts at the firing tick, not at the end of the advance: 0 + 2 = 2, 2 + 4 = 6,
        // 6 + 6 = 12, where count is 4 and the chain stops.
        kit::Timer::scheduledTimer(count * 2.0, false, [&, count](kit::Timer&) { retry(count + 1); });
    };
    retry(1);
    loop.advance(8 + 6 + 4);
    EXPECT_EQ(attempts, (std::vector<double>{0, 2, 6, 12}));
}

// Firing by hand uses up a one-shot: the clock later passes its due time of 10 without a second
// call.
TEST_F(TimerTest, Fire_RunsOneShotAtOnceAndEndsIt) {
    int fired = 0;
    auto timer = kit::Timer::scheduledTimer(10, false, [&](kit::Timer&) { ++fired; });
    timer->fire();
    EXPECT_EQ(fired, 1);
    loop.advance(20);
    EXPECT_EQ(fired, 1);
}

}  // namespace

namespace {

class TimerDriftTest : public ::testing::TestWithParam<std::pair<double, int>> {
protected:
    void SetUp() override { kit::testing::resetPlatform(); }
};

// Decimal intervals do not add up exactly in binary; ticks must still land on every multiple.
TEST_P(TimerDriftTest, Repeating_DecimalInterval_FiresOnEveryMultiple) {
    auto [interval, ticksWanted] = GetParam();
    int ticks = 0;
    auto timer = kit::Timer::scheduledTimer(interval, true, [&](kit::Timer&) { ++ticks; });
    // Small steps let rounding errors build up in the clock: 0.1 added three times gives
    // 0.30000000000000004, not 0.3. A tick that slipped to the next step for such a difference
    // would leave the count one short.
    for (int i = 0; i < ticksWanted; ++i) kit::RunLoop::main().advance(interval);
    EXPECT_EQ(ticks, ticksWanted);
    timer->invalidate();
}

INSTANTIATE_TEST_SUITE_P(Intervals, TimerDriftTest,
                         ::testing::Values(std::make_pair(0.1, 3), std::make_pair(0.15, 20),
                                           std::make_pair(1.0, 100), std::make_pair(0.3, 7)));

}  // namespace
