#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "foundation/RunLoop.h"
#include "uikit/Geometry.h"

namespace kit {

// Bits of the options of a view animation; the app also passes raw numbers (a keyboard curve shifted into
// the curve bits).
struct UIViewAnimationOptions {
    static constexpr std::uint32_t layoutSubviews = 1u << 0;
    static constexpr std::uint32_t allowUserInteraction = 1u << 1;
    static constexpr std::uint32_t beginFromCurrentState = 1u << 2;
    static constexpr std::uint32_t repeat = 1u << 3;
    static constexpr std::uint32_t autoreverse = 1u << 4;
    static constexpr std::uint32_t curveEaseInOut = 0u << 16;
    static constexpr std::uint32_t curveEaseIn = 1u << 16;
    static constexpr std::uint32_t curveEaseOut = 2u << 16;
    static constexpr std::uint32_t curveLinear = 3u << 16;
    static constexpr std::uint32_t transitionNone = 0u << 20;
    static constexpr std::uint32_t transitionFlipFromLeft = 1u << 20;
    static constexpr std::uint32_t transitionFlipFromRight = 2u << 20;
    static constexpr std::uint32_t transitionCurlUp = 3u << 20;
    static constexpr std::uint32_t transitionCurlDown = 4u << 20;
    static constexpr std::uint32_t transitionCrossDissolve = 5u << 20;
    static constexpr std::uint32_t transitionFlipFromTop = 6u << 20;
    static constexpr std::uint32_t transitionFlipFromBottom = 7u << 20;
};

enum class UIViewAnimationCurve { easeInOut = 0, easeIn = 1, easeOut = 2, linear = 3 };

// One view animation as it was asked for, and how it ended.
struct UIViewAnimationRecord {
    std::string name{};  // from beginAnimations; empty for block animations
    TimeInterval duration = 0;
    TimeInterval delay = 0;
    std::optional<CGFloat> springDamping{};
    std::optional<CGFloat> springVelocity{};
    std::uint32_t options = 0;
    // False inside performWithoutAnimation or while animations are off.
    bool animated = true;
    TimeInterval startedAt = 0;
    bool completed = false;
    bool finished = false;
};

// View animations without frames in between: the animations block runs at once, so views hold their end
// state straight away, and the completion runs on the run loop's clock after delay + duration with
// finished = true. Tests make the next animation (or all pending ones) end unfinished. UIView inherits
// these, so the app writes UIView::animate(...).
class UIViewAnimation {
  public:
    using Animations = std::function<void()>;
    using Completion = std::function<void(bool finished)>;

    static void animate(TimeInterval duration, const Animations& animations, Completion completion = {});
    static void animate(TimeInterval duration, TimeInterval delay, std::uint32_t options,
                        const Animations& animations, Completion completion = {});
    // The spring form.
    static void animate(TimeInterval duration, TimeInterval delay, CGFloat damping, CGFloat velocity,
                        std::uint32_t options, const Animations& animations, Completion completion = {});
    static void performWithoutAnimation(const Animations& actions);
    static bool areAnimationsEnabled();
    static void setAnimationsEnabled(bool enabled);

    // The older begin/commit form; what changes in between applies at once, and commit records it.
    static void beginAnimations(std::optional<std::string> name);
    static void setAnimationDuration(TimeInterval duration);
    static void setAnimationDelay(TimeInterval delay);
    static void setAnimationCurve(UIViewAnimationCurve curve);
    static void setAnimationBeginsFromCurrentState(bool fromCurrent);
    static void commitAnimations();

    // For tests and the host.
    static const std::vector<UIViewAnimationRecord>& recordedAnimations();
    static void clearRecordedAnimations();
    // The next animation started reports this flag (one animation only).
    static void setNextFinished(bool finished);
    // Runs every pending completion now, oldest first, with the flag.
    static void finishAll(bool finished);
    static std::size_t pendingCount();

  private:
    static void start(UIViewAnimationRecord record, const Animations& animations, Completion completion);
};

}  // namespace kit
