/*
 * Tests kit::RunLoop on a manual clock that stands still until advance(), and on the real clock
 * where a test asks for it. Work arrives as posted closures, timed closures, real-clock time-outs
 * and watched descriptors; pump, advance, runUntil and run take it in on the test's own thread.
 * Second threads only post, write to a pipe or signal, and are joined before the test ends.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <unistd.h>

#include <atomic>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include "foundation/RunLoop.h"
#include "foundation/Testing.h"
#include "foundation/Timer.h"
#include "support/RunLoopHelpers.h"

namespace {

class RunLoopTest : public ::testing::Test {
  protected:
    void SetUp() override { kit::testing::resetPlatform(); }
    kit::RunLoop& loop = kit::RunLoop::main();
};

TEST_F(RunLoopTest, Post_RunsInOrderOnlyWhenPumped) {
    std::vector<int> order;
    loop.post([&] { order.push_back(1); });
    loop.post([&] {
        order.push_back(2);
        // Joins the queue behind 3, which was posted before the pump began, and the same pump
        // still runs it.
        loop.post([&] { order.push_back(4); });
    });
    loop.post([&] { order.push_back(3); });
    EXPECT_TRUE(order.empty());
    loop.pump();
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(loop.pendingCount(), 0u);
}

TEST_F(RunLoopTest, ScheduledWork_FiresInTimeOrderAndNotBefore) {
    std::vector<int> fired;
    loop.schedule(6, [&] { fired.push_back(6); });
    loop.schedule(2, [&] { fired.push_back(2); });
    loop.schedule(4, [&] { fired.push_back(4); });
    // Stops just short of the first deadline; the next 0.001 reaches it. The advance by 10 then
    // passes both other deadlines in one step and must still fire 4 before 6.
    loop.advance(1.999);
    EXPECT_TRUE(fired.empty());
    loop.advance(0.001);
    EXPECT_EQ(fired, (std::vector<int>{2}));
    loop.advance(10);
    EXPECT_EQ(fired, (std::vector<int>{2, 4, 6}));
    EXPECT_DOUBLE_EQ(loop.now(), 12);
}

TEST_F(RunLoopTest, Advance_SeesTimeOfEachTimerAndRunsWhatItPosts) {
    std::vector<double> seen;
    // The clock reads 3 while this runs, although advance was asked for 5. The posted closure also
    // runs at 3, recorded as -3 to tell it apart, and the timer set one second ahead falls due at
    // 4, within the same advance.
    loop.schedule(3, [&] {
        seen.push_back(loop.now());
        loop.post([&] { seen.push_back(-loop.now()); });
        loop.schedule(1, [&] { seen.push_back(loop.now()); });
    });
    loop.advance(5);
    EXPECT_EQ(seen, (std::vector<double>{3, -3, 4}));
}

TEST_F(RunLoopTest, Cancel_PreventsFiring) {
    bool fired = false;
    auto id = loop.schedule(1, [&] { fired = true; });
    loop.cancel(id);
    loop.advance(5);
    EXPECT_FALSE(fired);
}

// A cancelled closure may hold the last reference to a screen whose end stops its own timer.
TEST_F(RunLoopTest, Cancel_ClosureWhoseEndUsesTheLoop_IsReleasedWithoutDeadlock) {
    struct Screen {
        std::shared_ptr<kit::Timer> refresh;
        // Calls into the loop's timers, so a cancel that destroyed the closure while holding the
        // loop's lock could block itself here.
        ~Screen() { refresh->invalidate(); }
    };
    int ticks = 0;
    auto screen = std::make_shared<Screen>();
    screen->refresh = kit::Timer::scheduledTimer(1, true, [&](kit::Timer&) { ++ticks; });
    // The closure's copy becomes the last reference once `screen` is reset below, so cancel is
    // what destroys the Screen.
    const auto id = loop.schedule(1, [screen] {});
    std::weak_ptr<Screen> weakScreen = screen;
    screen.reset();
    loop.cancel(id);
    EXPECT_TRUE(weakScreen.expired());
    loop.advance(5);
    EXPECT_EQ(ticks, 0);
}

TEST_F(RunLoopTest, PostFromOtherThread_RunUntilWaitsForIt) {
    std::atomic<bool> ranOnMain{false};
    std::thread worker([&] { loop.post([&] { ranOnMain = loop.isMainThread(); }); });
    // The predicate holds only if the closure ran and did so on the main thread. The five seconds
    // limit a failing run; a passing one ends as soon as the flag is set.
    EXPECT_TRUE(loop.runUntil([&] { return ranOnMain.load(); }, std::chrono::seconds(5)));
    worker.join();
}

TEST_F(RunLoopTest, RunUntil_GivesUpAfterBound) {
    EXPECT_FALSE(loop.runUntil([] { return false; }, std::chrono::milliseconds(20)));
}

TEST_F(RunLoopTest, WallClock_StartsAtManualEpochAndMovesWithAdvance) {
    EXPECT_DOUBLE_EQ(loop.wallNow(), kit::RunLoop::kManualEpoch);
    loop.advance(60);
    EXPECT_DOUBLE_EQ(loop.wallNow(), kit::RunLoop::kManualEpoch + 60);
    loop.setWallTime(1000);
    EXPECT_DOUBLE_EQ(loop.wallNow(), 1000);
    loop.advance(1);
    EXPECT_DOUBLE_EQ(loop.wallNow(), 1001);
}

TEST_F(RunLoopTest, EndOfTurnObserver_RunsAfterWorkOnly) {
    int turns = 0;
    int token = loop.addEndOfTurnObserver([&] { ++turns; });
    // With no work to do this does not count as a turn, so the observer stays uncalled.
    loop.pump();
    EXPECT_EQ(turns, 0);
    loop.post([] {});
    loop.pump();
    EXPECT_EQ(turns, 1);
    loop.removeEndOfTurnObserver(token);
    loop.post([] {});
    loop.pump();
    EXPECT_EQ(turns, 1);
}

TEST_F(RunLoopTest, RealClock_RunStopsWhenAsked) {
    loop.useRealClock();
    loop.schedule(0.01, [&] { loop.stop(); });
    loop.run();
    EXPECT_GE(loop.now(), 0.01);
}

// A pipe whose read end the loop watches; the callback drains it.
class WatchedPipe {
  public:
    explicit WatchedPipe(std::function<void()> onInput) {
        EXPECT_EQ(::pipe2(fds_, O_CLOEXEC | O_NONBLOCK), 0);
        // The callback captures `this`, so the object has to stay in place while watched; that is
        // one reason it cannot be copied.
        id_ = kit::RunLoop::main().watch(fds_[0], POLLIN, [this, onInput = std::move(onInput)](short) {
            char byte = 0;
            // Reads until the non-blocking pipe is empty; a byte left behind would keep the
            // descriptor ready and cause another call.
            while (::read(fds_[0], &byte, 1) == 1) {
            }
            onInput();
        });
    }
    ~WatchedPipe() {
        // Comes before the closes, so that the loop does not go on polling a closed descriptor or
        // one whose number has been given out again.
        kit::RunLoop::main().unwatch(id_);
        ::close(fds_[0]);
        ::close(fds_[1]);
    }
    WatchedPipe(const WatchedPipe&) = delete;
    WatchedPipe& operator=(const WatchedPipe&) = delete;

    void put() const { EXPECT_EQ(::write(fds_[1], "x", 1), 1); }

  private:
    int fds_[2] = {-1, -1};
    kit::RunLoop::WatchId id_ = 0;
};

TEST_F(RunLoopTest, Watch_DescriptorReadyFromAnotherThread_WakesRunUntilAndCallsBackOnTheMainThread) {
    std::atomic<int> inputs{0};
    bool onMain = false;
    WatchedPipe pipe([&] {
        onMain = loop.isMainThread();
        ++inputs;
    });
    loop.pump();
    EXPECT_EQ(inputs, 0);
    std::thread writer([&] { pipe.put(); });
    EXPECT_TRUE(loop.runUntil([&] { return inputs == 1; }, std::chrono::seconds(10)));
    writer.join();
    EXPECT_TRUE(onMain);
}

TEST_F(RunLoopTest, Watch_ProgramLoopWakesForTheDescriptor) {
    loop.useRealClock();
    int inputs = 0;
    WatchedPipe pipe([&] {
        ++inputs;
        loop.stop();
    });
    // Ends the run after ten seconds if the descriptor does not wake it, so a failure shows as an
    // input count of 0 and not as a hang.
    const auto guard = loop.scheduleOnRealClock(10, [&] { loop.stop(); });
    std::thread writer([&] { pipe.put(); });
    loop.run();
    writer.join();
    loop.cancel(guard);
    EXPECT_EQ(inputs, 1);
}

// The program's loop sleeps without a deadline of its own; a descriptor or a signal handler's wake-up ends
// the sleep, and the predicate is looked at again.
TEST_F(RunLoopTest, RunWithPredicate_SleepsIdleUntilADescriptorOrASignalWakesIt) {
    loop.useRealClock();
    std::atomic<int> inputs{0};
    std::atomic<bool> signalled{false};
    WatchedPipe pipe([&] { ++inputs; });
    bool idleBeforeInput = false;
    bool idleBeforeSignal = false;
    std::thread outside([&] {
        // Waits for the loop to sleep before writing, so the input has to wake it and is not
        // simply found on the way in.
        idleBeforeInput = support::awaitIdleLoop();
        pipe.put();
        // The loop is awake once the input was taken, so the next idle is the second run's.
        while (inputs == 0) std::this_thread::yield();
        idleBeforeSignal = support::awaitIdleLoop();
        // Set before the wake-up, because the loop looks at the predicate again on waking and
        // would go back to sleep if the flag came later.
        signalled = true;
        loop.wakeFromSignal();
    });
    loop.run([&] { return inputs == 1; });
    EXPECT_FALSE(signalled);
    loop.run([&] { return signalled.load(); });
    outside.join();
    // These are plain bools written by the other thread, so they are read only after the join.
    EXPECT_TRUE(idleBeforeInput);
    EXPECT_TRUE(idleBeforeSignal);
    EXPECT_FALSE(loop.isIdle());
}

// Outside time-outs (a transfer's) must fire while a test holds the manual clock still, and through the
// reset between tests, which the source that set them does not see.
TEST_F(RunLoopTest, RealClockWork_FiresWithoutAdvance_OutlivesResetAndCancels) {
    bool fired = false;
    bool cancelledFired = false;
    loop.scheduleOnRealClock(0.001, [&] { fired = true; });
    const auto cancelled = loop.scheduleOnRealClock(0.001, [&] { cancelledFired = true; });
    loop.cancel(cancelled);
    kit::testing::resetPlatform();
    EXPECT_TRUE(loop.runUntil([&] { return fired; }, std::chrono::seconds(10)));
    // The time-out fired although the manual clock has not moved from 0.
    EXPECT_DOUBLE_EQ(loop.now(), 0);
    // The cancelled time-out had the same delay as the one that fired, so 20 further milliseconds
    // are enough to show it if it were still pending.
    EXPECT_FALSE(loop.runUntil([&] { return cancelledFired; }, std::chrono::milliseconds(20)));
}

// A predicate that pumps in turn (advancing a manual clock) may take in the outside work itself; what
// follows from that work must be looked at at once, not after the next wake-up (here a late real-clock one).
TEST_F(RunLoopTest, RunUntil_OutsideWorkTakenInsideThePredicate_IsLookedAtAgain) {
    bool arrived = false;
    bool lateWakeUp = false;
    WatchedPipe pipe([&] { arrived = true; });
    const auto late = loop.scheduleOnRealClock(2, [&] { lateWakeUp = true; });
    int looks = 0;
    const bool held = loop.runUntil(
        [&] {
            // Read before the advance below. The first look sees false, writes to the pipe and
            // takes the input in while advancing, so it returns false although `arrived` is now
            // true. The second look sees true and succeeds, provided it comes before the
            // two-second time-out; a loop that slept in between would wake with lateWakeUp set,
            // and the predicate could no longer hold.
            const bool seenBefore = arrived;
            if (++looks == 1) pipe.put();
            loop.advance(0.5);
            return seenBefore && !lateWakeUp;
        },
        std::chrono::seconds(5));
    loop.cancel(late);
    EXPECT_TRUE(held);
    EXPECT_EQ(looks, 2);
}

}  // namespace
