#include "foundation/RunLoop.h"

#include <algorithm>
#include <utility>

namespace kit {

namespace {
// Sums of decimal intervals (0.1 + 0.1 + 0.1) land a hair past the exact time; work that is due within
// this slack counts as due, so advance(0.3) fires a 0.1 s timer three times.
constexpr TimeInterval kClockSlack = 1e-9;
}  // namespace

RunLoop& RunLoop::main() {
    static RunLoop loop;
    return loop;
}

RunLoop::RunLoop() : mainThread_(std::this_thread::get_id()), realStart_(std::chrono::steady_clock::now()) {}

// Work still queued at exit (a timer that was never invalidated) is destroyed while the loop is whole, so
// a closure whose end posts or cancels does not reach members that are already gone.
RunLoop::~RunLoop() {
    reset(false);
}

void RunLoop::post(Task task) {
    if (!isMainThread()) outsideInputs_.fetch_add(1, std::memory_order_relaxed);
    std::lock_guard lock(mutex_);
    posted_.push_back(std::move(task));
    wakeIfSleeping();
}

// Only a loop that sleeps needs the system call; one that is running sees the queue at its next pass.
void RunLoop::wakeIfSleeping() {
    if (!sleeping_) return;
    sleeping_ = false;
    idle_ = false;
    poller_.wake();
}

bool RunLoop::isMainThread() const {
    return std::this_thread::get_id() == mainThread_;
}

RunLoop::TimerId RunLoop::schedule(TimeInterval delay, Task task) {
    if (delay < 0) delay = 0;
    TimeInterval due = now() + delay;
    std::lock_guard lock(mutex_);
    TimerId id = nextTimerId_++;
    timers_.emplace(std::make_pair(due, id), std::move(task));
    timerDue_[id] = due;
    wakeIfSleeping();
    return id;
}

RunLoop::TimerId RunLoop::scheduleOnRealClock(TimeInterval delay, Task task) {
    const auto due =
        std::chrono::steady_clock::now() + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                               std::chrono::duration<double>(delay > 0 ? delay : 0));
    std::lock_guard lock(mutex_);
    TimerId id = nextTimerId_++;
    realTimers_.emplace(std::make_pair(due, id), std::move(task));
    realTimerDue_[id] = due;
    wakeIfSleeping();
    return id;
}

RunLoop::WatchId RunLoop::watch(int fd, short events, Poller::Callback callback) {
    return poller_.watch(fd, events, std::move(callback));
}

void RunLoop::rewatch(WatchId id, short events) {
    poller_.rewatch(id, events);
}

void RunLoop::unwatch(WatchId id) {
    poller_.unwatch(id);
}

void RunLoop::cancel(TimerId id) {
    // Destroyed after the lock is released: the closure may hold the last owner of something whose end
    // posts or cancels in turn.
    Task dropped;
    std::lock_guard lock(mutex_);
    if (auto it = timerDue_.find(id); it != timerDue_.end()) {
        if (auto entry = timers_.find(std::make_pair(it->second, id)); entry != timers_.end()) {
            dropped = std::move(entry->second);
            timers_.erase(entry);
        }
        timerDue_.erase(it);
    } else if (auto real = realTimerDue_.find(id); real != realTimerDue_.end()) {
        if (auto entry = realTimers_.find(std::make_pair(real->second, id)); entry != realTimers_.end()) {
            dropped = std::move(entry->second);
            realTimers_.erase(entry);
        }
        realTimerDue_.erase(real);
    }
}

TimeInterval RunLoop::now() const {
    std::lock_guard lock(mutex_);
    if (manual_) return manualNow_;
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - realStart_).count();
}

TimeInterval RunLoop::wallNow() const {
    {
        std::lock_guard lock(mutex_);
        if (manual_) return manualWallBase_ + manualNow_;
    }
    return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

bool RunLoop::usesManualClock() const {
    std::lock_guard lock(mutex_);
    return manual_;
}

void RunLoop::useManualClock() {
    std::lock_guard lock(mutex_);
    manual_ = true;
}

void RunLoop::useRealClock() {
    std::lock_guard lock(mutex_);
    manual_ = false;
}

void RunLoop::setWallTime(TimeInterval secondsSince1970) {
    std::lock_guard lock(mutex_);
    manualWallBase_ = secondsSince1970 - manualNow_;
}

bool RunLoop::runDueTimer(TimeInterval upTo) {
    Task task;
    {
        std::lock_guard lock(mutex_);
        if (timers_.empty()) return false;
        auto first = timers_.begin();
        if (first->first.first > upTo + kClockSlack) return false;
        task = std::move(first->second);
        timerDue_.erase(first->first.second);
        timers_.erase(first);
    }
    task();
    return true;
}

bool RunLoop::runDueRealTimer() {
    Task task;
    {
        std::lock_guard lock(mutex_);
        if (realTimers_.empty()) return false;
        auto first = realTimers_.begin();
        if (first->first.first > std::chrono::steady_clock::now()) return false;
        task = std::move(first->second);
        realTimerDue_.erase(first->first.second);
        realTimers_.erase(first);
    }
    task();
    return true;
}

bool RunLoop::runOnePass() {
    bool ran = false;
    // Ready descriptors first, so that what their sources post runs in this pass. Not counted as work: a
    // descriptor its source leaves ready must not keep pump() going.
    poller_.wait(std::chrono::nanoseconds(0));
    outsideInputs_.fetch_add(poller_.dispatch(), std::memory_order_relaxed);
    // Then posted tasks, in order, including ones posted while they run.
    for (;;) {
        Task task;
        {
            std::lock_guard lock(mutex_);
            if (posted_.empty()) break;
            task = std::move(posted_.front());
            posted_.pop_front();
        }
        task();
        ran = true;
    }
    if (runDueRealTimer()) ran = true;
    if (runDueTimer(now())) ran = true;
    return ran;
}

void RunLoop::endOfTurn() {
    // Copy, so an observer may remove itself.
    std::map<int, Task> observers = endOfTurn_;
    for (auto& [token, fn] : observers) {
        if (endOfTurn_.count(token)) fn();
    }
}

void RunLoop::pump() {
    bool any = false;
    while (runOnePass()) any = true;
    if (any) {
        endOfTurn();
        while (runOnePass()) {
        }
    }
}

bool RunLoop::runUntil(const std::function<bool()>& predicate, std::chrono::milliseconds realTimeBound) {
    const auto deadline = std::chrono::steady_clock::now() + realTimeBound;
    for (;;) {
        pump();
        // A predicate may pump in turn (advancing a manual clock); when that took in outside work, what
        // follows from it is looked at again before sleeping, as no further wake-up may come.
        const auto inputsBefore = outsideInputs_.load(std::memory_order_relaxed);
        if (predicate()) return true;
        if (std::chrono::steady_clock::now() >= deadline) return false;
        if (outsideInputs_.load(std::memory_order_relaxed) != inputsBefore) continue;
        wait(deadline);
    }
}

std::optional<RunLoop::RealTime> RunLoop::nextWakeUp() const {
    std::optional<RealTime> next;
    if (!realTimers_.empty()) next = realTimers_.begin()->first.first;
    if (!manual_ && !timers_.empty()) {
        const auto due = realStart_ + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                          std::chrono::duration<double>(timers_.begin()->first.first));
        if (!next || due < *next) next = due;
    }
    return next;
}

void RunLoop::wait(std::optional<RealTime> until) {
    {
        std::lock_guard lock(mutex_);
        if (!posted_.empty() || stopRequested_) return;
        if (const auto next = nextWakeUp(); next && (!until || *next < *until)) until = next;
        sleeping_ = true;
        idle_ = !until;
    }
    std::optional<std::chrono::nanoseconds> timeout;
    if (until) {
        timeout = std::max(std::chrono::nanoseconds(0), std::chrono::duration_cast<std::chrono::nanoseconds>(
                                                            *until - std::chrono::steady_clock::now()));
    }
    poller_.wait(timeout);
    {
        std::lock_guard lock(mutex_);
        sleeping_ = false;
        idle_ = false;
    }
    outsideInputs_.fetch_add(poller_.dispatch(), std::memory_order_relaxed);
}

std::size_t RunLoop::pendingCount() const {
    std::lock_guard lock(mutex_);
    return posted_.size() + timers_.size();
}

void RunLoop::advance(TimeInterval seconds) {
    TimeInterval target;
    {
        std::lock_guard lock(mutex_);
        target = manualNow_ + (seconds > 0 ? seconds : 0);
    }
    pump();
    for (;;) {
        TimeInterval due;
        {
            std::lock_guard lock(mutex_);
            if (timers_.empty() || timers_.begin()->first.first > target + kClockSlack) break;
            due = timers_.begin()->first.first;
            if (due > manualNow_) manualNow_ = due;
        }
        runDueTimer(due);
        pump();
    }
    {
        std::lock_guard lock(mutex_);
        manualNow_ = target;
    }
    pump();
}

void RunLoop::run() {
    auto stopRequested = [this] {
        std::lock_guard lock(mutex_);
        return stopRequested_;
    };
    {
        std::lock_guard lock(mutex_);
        stopRequested_ = false;
    }
    for (;;) {
        pump();
        if (stopRequested()) return;
        wait(std::nullopt);
        if (stopRequested()) return;
    }
}

void RunLoop::run(const std::function<bool()>& until) {
    auto stopRequested = [this] {
        std::lock_guard lock(mutex_);
        return std::exchange(stopRequested_, false);
    };
    for (;;) {
        pump();
        // As in runUntil(): what a predicate that pumps took in is looked at before sleeping.
        const auto inputsBefore = outsideInputs_.load(std::memory_order_relaxed);
        if (until() || stopRequested()) return;
        if (outsideInputs_.load(std::memory_order_relaxed) != inputsBefore) continue;
        wait(std::nullopt);
    }
}

bool RunLoop::isIdle() const {
    std::lock_guard lock(mutex_);
    return idle_;
}

void RunLoop::stop() {
    std::lock_guard lock(mutex_);
    stopRequested_ = true;
    wakeIfSleeping();
}

int RunLoop::addEndOfTurnObserver(Task observer) {
    int token = nextEndOfTurn_++;
    endOfTurn_[token] = std::move(observer);
    return token;
}

void RunLoop::removeEndOfTurnObserver(int token) {
    endOfTurn_.erase(token);
}

void RunLoop::reset(bool manualClock) {
    std::deque<Task> droppedPosts;
    std::map<std::pair<TimeInterval, TimerId>, Task> droppedTimers;
    {
        std::lock_guard lock(mutex_);
        droppedPosts.swap(posted_);
        droppedTimers.swap(timers_);
        timerDue_.clear();
        manual_ = manualClock;
        manualNow_ = 0;
        manualWallBase_ = kManualEpoch;
        stopRequested_ = false;
        mainThread_ = std::this_thread::get_id();
    }
    endOfTurn_.clear();
    // Dropped closures are destroyed here, outside the lock, since they may post.
}

}  // namespace kit
