#include "foundation/Timer.h"

namespace kit {

Timer::Timer(TimeInterval interval, bool repeats, Block block)
    : interval_(interval < 0.0001 ? 0.0001 : interval), repeats_(repeats), block_(std::move(block)) {}

Timer::~Timer() {
    if (pending_ != 0) RunLoop::main().cancel(pending_);
}

std::shared_ptr<Timer> Timer::scheduledTimer(TimeInterval interval, bool repeats, Block block) {
    std::shared_ptr<Timer> timer(new Timer(interval, repeats, std::move(block)));
    timer->self_ = timer;
    timer->fireDate_ = RunLoop::main().now() + timer->interval_;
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
    std::weak_ptr<Timer> weak = self_;
    pending_ = loop.schedule(fireDate_ - loop.now(), [weak] {
        if (auto timer = weak.lock()) timer->onDue();
    });
}

void Timer::onDue() {
    pending_ = 0;
    if (!valid_) return;
    auto keep = shared_from_this();
    if (repeats_) {
        fireDate_ += interval_;
        arm();
        if (block_) block_(*this);
    } else {
        Block block = block_;
        valid_ = false;
        if (block) block(*this);
        block_ = nullptr;
        target_.reset();
        self_.reset();
    }
}

void Timer::fire() {
    if (!valid_) return;
    auto keep = shared_from_this();
    if (repeats_) {
        if (block_) block_(*this);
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
    if (pending_ != 0) {
        RunLoop::main().cancel(pending_);
        pending_ = 0;
    }
    block_ = nullptr;
    target_.reset();
    userInfo_.reset();
    auto hold = std::move(self_);  // may be the last owner: nothing touches members after this
}

}  // namespace kit
