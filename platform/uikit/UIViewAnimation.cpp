/*
 * Records each view animation and ends it from a main run loop timer; no frames are computed. The
 * animate forms and commitAnimations build a record for start, which appends it, schedules its
 * timer and then runs the block. The timer, or finishAll ahead of it, leads to complete, which
 * marks the record and calls the completion. One shared state holds the records, the pending
 * completions and the open begin/commit blocks. The setters of the begin/commit form change the
 * innermost open block and do nothing when none is open.
 */
#include "uikit/UIViewAnimation.h"

#include <map>

#include "foundation/Testing.h"

namespace kit {

namespace {

// What beginAnimations collects until commit; the defaults are the platform's.
struct OpenBlock {
    std::string name;
    TimeInterval duration = 0.2;
    TimeInterval delay = 0;
    UIViewAnimationCurve curve = UIViewAnimationCurve::easeInOut;
    bool fromCurrentState = false;
};

// Points to its record by index, because a pointer would dangle when the vector grows. The index
// counts only while generation equals the state's.
struct Pending {
    std::size_t record = 0;
    std::uint64_t generation = 0;
    RunLoop::TimerId timer = 0;
    UIViewAnimation::Completion completion;
    bool finished = true;
};

struct AnimationState {
    std::vector<UIViewAnimationRecord> records;
    // Bumped when the records are cleared, so completions of older animations leave the new list alone.
    std::uint64_t generation = 0;
    // Keyed by ids that only grow, which is what gives finishAll its oldest-first order.
    std::map<std::uint64_t, Pending> pending;
    std::uint64_t nextId = 1;
    std::optional<bool> nextFinished;
    bool enabled = true;
    // A depth, not a flag: nested performWithoutAnimation calls keep animations off until the
    // outermost one returns.
    int withoutAnimation = 0;
    std::vector<OpenBlock> blocks;
};

AnimationState& animationState() {
    static AnimationState state = [] {
        // The timers are cancelled before the state is replaced. nextId restarts at 1, so an old
        // timer left running could complete a new animation that got the same id.
        testing::registerReset("kit.uikit.animations", [] {
            auto& s = animationState();
            for (auto& [id, pending] : s.pending) RunLoop::main().cancel(pending.timer);
            s = AnimationState{};
        });
        return AnimationState{};
    }();
    return state;
}

// Takes the completion out before running it: it may start animations of its own.
void complete(std::uint64_t id, std::optional<bool> finished) {
    auto& state = animationState();
    auto it = state.pending.find(id);
    // An id already taken out is ignored, so a completion cannot run twice.
    if (it == state.pending.end()) return;
    Pending pending = std::move(it->second);
    state.pending.erase(it);
    bool flag = finished.value_or(pending.finished);
    // If the records were cleared while this one waited, its generation 0 no longer equals the
    // state's 1: the completion still runs, but record 0 of the new list stays unmarked.
    if (pending.generation == state.generation && pending.record < state.records.size()) {
        state.records[pending.record].completed = true;
        state.records[pending.record].finished = flag;
    }
    if (pending.completion) pending.completion(flag);
}

}  // namespace

void UIViewAnimation::start(UIViewAnimationRecord record, const Animations& animations,
                            Completion completion) {
    auto& state = animationState();
    record.animated = state.enabled && state.withoutAnimation == 0;
    record.startedAt = RunLoop::main().now();
    bool finished = state.nextFinished.value_or(true);
    // Consumed before the block runs, so an animation nested in the block does not pick up the
    // flag meant for this one.
    state.nextFinished.reset();
    // A delay of 0.5 and a duration of 0.25 wait 0.75. An animation that is not animated waits 0
    // but still goes through the run loop.
    TimeInterval wait = record.animated ? record.delay + record.duration : 0;
    state.records.push_back(std::move(record));

    std::uint64_t id = state.nextId++;
    Pending pending{state.records.size() - 1, state.generation, 0, std::move(completion), finished};
    pending.timer = RunLoop::main().schedule(wait, [id] { complete(id, std::nullopt); });
    state.pending.emplace(id, std::move(pending));
    // Comes last, once the record and the pending entry are in place, so animations started inside
    // the block get later records and later ids.
    if (animations) animations();
}

void UIViewAnimation::animate(TimeInterval duration, const Animations& animations, Completion completion) {
    start({.duration = duration}, animations, std::move(completion));
}

void UIViewAnimation::animate(TimeInterval duration, TimeInterval delay, std::uint32_t options,
                              const Animations& animations, Completion completion) {
    start({.duration = duration, .delay = delay, .options = options}, animations, std::move(completion));
}

void UIViewAnimation::animate(TimeInterval duration, TimeInterval delay, CGFloat damping, CGFloat velocity,
                              std::uint32_t options, const Animations& animations, Completion completion) {
    start({.duration = duration,
           .delay = delay,
           .springDamping = damping,
           .springVelocity = velocity,
           .options = options},
          animations, std::move(completion));
}

void UIViewAnimation::performWithoutAnimation(const Animations& actions) {
    auto& state = animationState();
    ++state.withoutAnimation;
    if (actions) actions();
    --animationState().withoutAnimation;
}

bool UIViewAnimation::areAnimationsEnabled() {
    return animationState().enabled;
}

void UIViewAnimation::setAnimationsEnabled(bool enabled) {
    animationState().enabled = enabled;
}

void UIViewAnimation::beginAnimations(std::optional<std::string> name) {
    // Blocks stack up, so a begin inside an open block leaves the outer one's settings alone. No
    // name is stored as an empty one.
    animationState().blocks.push_back({.name = name.value_or("")});
}

void UIViewAnimation::setAnimationDuration(TimeInterval duration) {
    auto& blocks = animationState().blocks;
    if (!blocks.empty()) blocks.back().duration = duration;
}

void UIViewAnimation::setAnimationDelay(TimeInterval delay) {
    auto& blocks = animationState().blocks;
    if (!blocks.empty()) blocks.back().delay = delay;
}

void UIViewAnimation::setAnimationCurve(UIViewAnimationCurve curve) {
    auto& blocks = animationState().blocks;
    if (!blocks.empty()) blocks.back().curve = curve;
}

void UIViewAnimation::setAnimationBeginsFromCurrentState(bool fromCurrent) {
    auto& blocks = animationState().blocks;
    if (!blocks.empty()) blocks.back().fromCurrentState = fromCurrent;
}

void UIViewAnimation::commitAnimations() {
    auto& blocks = animationState().blocks;
    if (blocks.empty()) return;
    // A copy, since pop_back destroys the element that a reference would point to.
    OpenBlock block = blocks.back();
    blocks.pop_back();
    // The enum values equal the curve bits before shifting: easeOut is 2, and 2 << 16 is
    // curveEaseOut. With beginFromCurrentState added, the options are 0x20004.
    std::uint32_t options = static_cast<std::uint32_t>(block.curve) << 16;
    if (block.fromCurrentState) options |= UIViewAnimationOptions::beginFromCurrentState;
    // Even without a block or a completion this schedules a timer, so it counts in pendingCount
    // and uses up a flag from setNextFinished.
    start({.name = block.name, .duration = block.duration, .delay = block.delay, .options = options}, {}, {});
}

const std::vector<UIViewAnimationRecord>& UIViewAnimation::recordedAnimations() {
    return animationState().records;
}

void UIViewAnimation::clearRecordedAnimations() {
    auto& state = animationState();
    state.records.clear();
    // Pending timers keep running; the new generation only cuts them off from the list.
    ++state.generation;
}

void UIViewAnimation::setNextFinished(bool finished) {
    animationState().nextFinished = finished;
}

void UIViewAnimation::finishAll(bool finished) {
    // Completions started by these completions wait for their own time.
    std::vector<std::uint64_t> ids;
    // The ids are gathered first because complete erases from this map and a completion may insert
    // into it, neither of which this loop could survive.
    for (auto& [id, pending] : animationState().pending) {
        RunLoop::main().cancel(pending.timer);
        ids.push_back(id);
    }
    // The flag given here overrides the one stored when the animation started.
    for (auto id : ids) complete(id, finished);
}

std::size_t UIViewAnimation::pendingCount() {
    return animationState().pending.size();
}

}  // namespace kit
