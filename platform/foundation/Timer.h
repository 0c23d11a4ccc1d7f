#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "foundation/RunLoop.h"

namespace kit {

// A timer on the main run loop. The loop keeps a scheduled timer (and so its target) alive until it fires
// (one-shot) or is invalidated. A repeating timer fires at start + k × interval; when the clock jumps it
// fires every tick it skipped, in order.
class Timer : public std::enable_shared_from_this<Timer> {
  public:
    using Block = std::function<void(Timer&)>;

    static std::shared_ptr<Timer> scheduledTimer(TimeInterval interval, bool repeats, Block block);
    // Target–action form: `target` is held strongly until the timer is done; `selectorName` names the
    // action so a test can find it.
    static std::shared_ptr<Timer> scheduledTimer(TimeInterval interval, std::shared_ptr<void> target,
                                                 std::string selectorName, Block action, std::any userInfo,
                                                 bool repeats);

    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;
    ~Timer();

    void invalidate();
    bool isValid() const { return valid_; }
    // Fires now; a one-shot timer is then invalid, a repeating one keeps its schedule.
    void fire();
    TimeInterval fireDate() const { return fireDate_; }
    TimeInterval timeInterval() const { return interval_; }
    bool repeats() const { return repeats_; }
    const std::string& selectorName() const { return selector_; }
    const std::any& userInfo() const { return userInfo_; }
    const std::shared_ptr<void>& target() const { return target_; }

  private:
    Timer(TimeInterval interval, bool repeats, Block block);
    void arm();
    void onDue();

    TimeInterval interval_;
    bool repeats_;
    // Shared, so a call in progress keeps the block alive when the block invalidates its own timer.
    std::shared_ptr<const Block> block_;
    std::shared_ptr<void> target_;
    std::string selector_;
    std::any userInfo_;
    bool valid_ = true;
    TimeInterval fireDate_ = 0;
    TimeInterval startDate_ = 0;
    std::uint64_t ticks_ = 0;
    // The scheduled run-loop work holds the timer, so dropping that work (at a reset) releases it.
    RunLoop::TimerId pending_ = 0;
};

}  // namespace kit
