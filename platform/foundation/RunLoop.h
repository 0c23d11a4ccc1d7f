#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

#include "foundation/Poller.h"

namespace kit {

using TimeInterval = double;  // seconds

// The main run loop. All app code runs on it; other threads may only post().
// Its clock is real in the program and manual in tests, where advance() fires due timers in time order
// without sleeping.
class RunLoop {
  public:
    using Task = std::function<void()>;
    using TimerId = std::uint64_t;

    static RunLoop& main();

    RunLoop(const RunLoop&) = delete;
    RunLoop& operator=(const RunLoop&) = delete;
    ~RunLoop();

    // Thread-safe; wakes the loop. Tasks run in the order they were posted.
    void post(Task task);
    void postFromAnyThread(Task task) { post(std::move(task)); }
    bool isMainThread() const;

    // One-shot work at now() + delay; the id cancels it. Used by Timer and animations.
    TimerId schedule(TimeInterval delay, Task task);
    // One-shot work after `delay` of real time, whatever the clock: for time-outs of the outside world
    // (transfers), which a manual clock must not hold back.
    TimerId scheduleOnRealClock(TimeInterval delay, Task task);
    void cancel(TimerId id);  // either kind

    // Descriptors the loop watches while it waits, for sources it drives itself (the HTTP client's
    // sockets); the callback gets poll()'s revents. Main thread only. Watches and real-clock work stay
    // across reset(): they belong to sources that outlive a test, which drop them themselves.
    using WatchId = Poller::WatchId;
    WatchId watch(int fd, short events, Poller::Callback callback);
    void rewatch(WatchId id, short events);
    void unwatch(WatchId id);

    // Program use: runs until stop().
    void run();
    // Program use: runs until the predicate holds (or stop()), looked at after every pass that may have
    // changed something; in between it sleeps without a deadline of its own, so an idle program does not
    // wake up.
    void run(const std::function<bool()>& until);
    void stop();
    // Async-signal-safe: wakes the loop from a signal handler, so a flag the handler set is looked at.
    void wakeFromSignal() { poller_.wake(); }
    // Thread-safe: asleep with nothing due, waiting only for a post or a watched descriptor.
    bool isIdle() const;

    // Test use. pump() runs everything due now, tasks posted while it runs included.
    void pump();
    void runUntilIdle() { pump(); }
    // Pumps until the predicate holds or the real-time bound passes (waiting for other threads' posts).
    bool runUntil(const std::function<bool()>& predicate,
                  std::chrono::milliseconds realTimeBound = std::chrono::seconds(10));
    std::size_t pendingCount() const;

    // Clock. now() is monotonic seconds; wallNow() is seconds since 1970.
    TimeInterval now() const;
    TimeInterval wallNow() const;
    bool usesManualClock() const;
    // The manual clock starts at monotonic 0 and wall time kManualEpoch.
    static constexpr TimeInterval kManualEpoch = 1735689600.0;  // 2025-01-01 00:00:00 UTC
    void useManualClock();
    void useRealClock();
    // Manual clock only: moves time forward, firing due timers in time order and running what they post.
    void advance(TimeInterval seconds);
    void setWallTime(TimeInterval secondsSince1970);

    // Called once at the end of every pass that ran work (layout passes, deferred completions).
    int addEndOfTurnObserver(Task observer);
    void removeEndOfTurnObserver(int token);

    // Drops all queued work and timers and goes back to the given clock; for test reset. Watches and
    // real-clock work stay (see watch()).
    void reset(bool manualClock);

  private:
    RunLoop();
    using RealTime = std::chrono::steady_clock::time_point;

    bool runOnePass();  // returns whether anything ran
    bool runDueTimer(TimeInterval upTo);
    bool runDueRealTimer();
    void endOfTurn();
    // Sleeps until a post, a watched descriptor, the next due timer or `until`; runs the ready watches.
    void wait(std::optional<RealTime> until);
    std::optional<RealTime> nextWakeUp() const;  // mutex held
    void wakeIfSleeping();                       // mutex held

    struct TimerEntry {
        TimeInterval due;
        TimerId id;
        Task task;
    };

    mutable std::mutex mutex_;
    Poller poller_;
    bool sleeping_ = false;  // in wait(), with nothing posted
    bool idle_ = false;      // sleeping, with no deadline
    // Work from outside the loop taken so far: posts from other threads, ready descriptors.
    std::atomic<std::uint64_t> outsideInputs_{0};
    std::deque<Task> posted_;
    std::map<std::pair<TimeInterval, TimerId>, Task> timers_;
    std::map<TimerId, TimeInterval> timerDue_;
    std::map<std::pair<RealTime, TimerId>, Task> realTimers_;
    std::map<TimerId, RealTime> realTimerDue_;
    TimerId nextTimerId_ = 1;
    std::thread::id mainThread_;
    bool stopRequested_ = false;

    bool manual_ = false;
    TimeInterval manualNow_ = 0;
    TimeInterval manualWallBase_ = kManualEpoch;
    std::chrono::steady_clock::time_point realStart_;

    std::map<int, Task> endOfTurn_;
    int nextEndOfTurn_ = 1;
};

}  // namespace kit
