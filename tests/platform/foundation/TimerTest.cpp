#include "foundation/Timer.h"

#include <gtest/gtest.h>

#include <vector>

#include "foundation/Testing.h"

namespace {

class TimerTest : public ::testing::Test {
protected:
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

TEST_F(TimerTest, Repeating_ClockJumpFiresEverySkippedTickInOrder) {
    std::vector<double> ticks;
    auto timer = kit::Timer::scheduledTimer(1, true, [&](kit::Timer&) { ticks.push_back(loop.now()); });
    loop.advance(3.5);
    EXPECT_EQ(ticks, (std::vector<double>{1, 2, 3}));
    timer->invalidate();
}

TEST_F(TimerTest, Countdown_NTicksForNSeconds_InvalidateFromInside) {
    int ticks = 0;
    kit::Timer::scheduledTimer(1, true, [&](kit::Timer& t) {
        if (++ticks == 5) t.invalidate();
    });
    loop.advance(100);
    EXPECT_EQ(ticks, 5);
}

TEST_F(TimerTest, RunLoopKeepsTimerAndTargetUntilFired) {
    auto target = std::make_shared<int>(7);
    std::weak_ptr<int> weakTarget = target;
    int seen = 0;
    kit::Timer::scheduledTimer(2, target, "tick", [&](kit::Timer& t) {
        seen = *std::static_pointer_cast<int>(t.target());
    }, std::string("info"), false);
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
    kit::Timer::scheduledTimer(1, false, [weak, &lateCalls](kit::Timer&) {
        if (auto s = weak.lock()) ++s->calls;
        else ++lateCalls;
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
        kit::Timer::scheduledTimer(count * 2.0, false, [&, count](kit::Timer&) { retry(count + 1); });
    };
    retry(1);
    loop.advance(8 + 6 + 4);
    EXPECT_EQ(attempts, (std::vector<double>{0, 2, 6, 12}));
}

TEST_F(TimerTest, Fire_RunsOneShotAtOnceAndEndsIt) {
    int fired = 0;
    auto timer = kit::Timer::scheduledTimer(10, false, [&](kit::Timer&) { ++fired; });
    timer->fire();
    EXPECT_EQ(fired, 1);
    loop.advance(20);
    EXPECT_EQ(fired, 1);
}

}  // namespace
