#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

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
    void cancel(TimerId id);

    // Program use: runs until stop().
    void run();
    void stop();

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

    // Drops all queued work and timers and goes back to the given clock; for test reset.
    void reset(bool manualClock);

  private:
    RunLoop();
    bool runOnePass();  // returns whether anything ran
    bool runDueTimer(TimeInterval upTo);
    void endOfTurn();

    struct TimerEntry {
        TimeInterval due;
        TimerId id;
        Task task;
    };

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Task> posted_;
    std::map<std::pair<TimeInterval, TimerId>, Task> timers_;
    std::map<TimerId, TimeInterval> timerDue_;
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
