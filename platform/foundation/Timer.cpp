#include "foundation/Timer.h"

namespace kit {

Timer::Timer(TimeInterval interval, bool repeats, Block block)
    : interval_(interval < 0.0001 ? 0.0001 : interval),
      repeats_(repeats),
      block_(block ? std::make_shared<const Block>(std::move(block)) : nullptr) {}

// Nothing to cancel: while work is scheduled for this timer, that work keeps the timer alive.
Timer::~Timer() = default;

std::shared_ptr<Timer> Timer::scheduledTimer(TimeInterval interval, bool repeats, Block block) {
    std::shared_ptr<Timer> timer(new Timer(interval, repeats, std::move(block)));
    timer->startDate_ = RunLoop::main().now();
    timer->fireDate_ = timer->startDate_ + timer->interval_;
    timer->arm();
    return timer;
}

std::shared_ptr<Timer> Timer::scheduledTimer(TimeInterval interval, std::shared_ptr<void> target,
                                             std::string selectorName, Block action, std::any userInfo,
                                             bool repeats) {
    auto timer = scheduledTimer(interval, repeats, std::move(action));
    timer->target_ = std::move(target);
    timer->selector_ = std::move(selectorName);
    timer->userInfo_ = std::move(userInfo);
    return timer;
}

void Timer::arm() {
    auto& loop = RunLoop::main();
    pending_ = loop.schedule(fireDate_ - loop.now(), [self = shared_from_this()] { self->onDue(); });
}

void Timer::onDue() {
    pending_ = 0;
    if (!valid_) return;
    auto keep = shared_from_this();
    const auto block = block_;
    if (repeats_) {
        // From the start, not by adding up, so many ticks do not drift.
        fireDate_ = startDate_ + static_cast<TimeInterval>(++ticks_ + 1) * interval_;
        arm();
        if (block) (*block)(*this);
    } else {
        valid_ = false;
        if (block) (*block)(*this);
        block_.reset();
        target_.reset();
    }
}

void Timer::fire() {
    if (!valid_) return;
    auto keep = shared_from_this();
    if (repeats_) {
        if (const auto block = block_) (*block)(*this);
        return;
    }
    if (pending_ != 0) {
        RunLoop::main().cancel(pending_);
        pending_ = 0;
    }
    onDue();
}

void Timer::invalidate() {
    if (!valid_) return;
    valid_ = false;
    // The scheduled work may be the last owner; stay alive to the end of this call.
    const auto keep = weak_from_this().lock();
    if (pending_ != 0) {
        RunLoop::main().cancel(pending_);
        pending_ = 0;
    }
    block_.reset();
    target_.reset();
    userInfo_.reset();
}

}  // namespace kit
