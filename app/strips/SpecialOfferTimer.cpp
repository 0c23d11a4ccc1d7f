/*
 * Builds a view of three labels and counts it down with a repeating one-second timer. postInit
 * loads the nib, connectNib fills the outlets, and BindItems reads SpecialOfferEndDate as a number
 * of seconds left. calculateTimeInSecond splits that number into the day, hour, minute and second
 * members and starts the timer, and each tick then lowers those members in place. registerNib has
 * to run before an instance is made, because the nib is looked up by name.
 */
#include "strips/SpecialOfferTimer.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "ui/BundleExt.h"
#include "ui/UIViewExt.h"
#include "uikit/UINib.h"

namespace app {

namespace {

constexpr const char* kNib = "SpecialOfferTimer";
constexpr const char* kTickAction = "timerAction";
constexpr std::int64_t kDay = 86400;
constexpr kit::CGFloat kLabelWidth = 32;
constexpr kit::CGFloat kLabelHeight = 28;
constexpr kit::CGFloat kGap = 8;

std::shared_ptr<kit::UILabel> unitLabel(const char* id, kit::CGFloat x) {
    auto label = kit::make<kit::UILabel>(kit::Coder{});
    label->setFrame({x, 0, kLabelWidth, kLabelHeight});
    label->setTextAlignment(kit::NSTextAlignment::center);
    label->setAccessibilityIdentifier(id);
    return label;
}

// Hours, minutes and seconds from left to right.
kit::NibContents::Objects buildNib(const std::shared_ptr<kit::Object>&) {
    auto content = kit::make<kit::UIView>(kit::Coder{});
    content->setFrame({0, 0, 3 * kLabelWidth + 2 * kGap, kLabelHeight});
    content->addSubview(unitLabel("lbl_hours", 0));
    content->addSubview(unitLabel("lbl_minutes", kLabelWidth + kGap));
    content->addSubview(unitLabel("lbl_seconds", 2 * (kLabelWidth + kGap)));
    return {content};
}

// Looks at direct children only, which is enough because buildNib puts the labels straight under
// the content view.
std::shared_ptr<kit::UILabel> labelNamed(const std::shared_ptr<kit::UIView>& root, const std::string& id) {
    for (const auto& view : root->subviews()) {
        if (view->accessibilityIdentifier() == id) return std::dynamic_pointer_cast<kit::UILabel>(view);
    }
    return nullptr;
}

void connectNib(const std::shared_ptr<kit::Object>& owner, const kit::NibContents::Objects& objects) {
    auto timer = std::dynamic_pointer_cast<SpecialOfferTimer>(owner);
    auto root = objects.empty() ? nullptr : std::dynamic_pointer_cast<kit::UIView>(objects.front());
    if (!timer || !root) return;
    // The view owns the content here, and the content owns the labels, so the label outlets can be
    // weak.
    timer->contentView = root;
    timer->lbl_hours = labelNamed(root, "lbl_hours");
    timer->lbl_minutes = labelNamed(root, "lbl_minutes");
    timer->lbl_seconds = labelNamed(root, "lbl_seconds");
}

}  // namespace

SpecialOfferTimer::SpecialOfferTimer() = default;
SpecialOfferTimer::SpecialOfferTimer(const kit::CGRect& frame) : kit::UIView(frame) {}
SpecialOfferTimer::SpecialOfferTimer(const kit::Coder& coder) : kit::UIView(coder) {}

SpecialOfferTimer::~SpecialOfferTimer() {
    if (timer) timer->invalidate();
}

void SpecialOfferTimer::registerNib() {
    if (!kit::UINib::exists(kNib)) kit::UINib::registerNib(kNib, {buildNib, connectNib});
}

void SpecialOfferTimer::postInit() {
    kit::UIView::postInit();
    commonInit();
}

void SpecialOfferTimer::commonInit() {
    // Without the nib there are no labels to fill, so the timer is not started either.
    if (!BundleExt::loadOwnedNib(*this, kNib)) return;
    BindItems();
}

void SpecialOfferTimer::BindItems() {
    for (const auto& outlet : {lbl_seconds, lbl_minutes, lbl_hours}) {
        if (auto label = outlet.lock()) UIViewExt::roundCorners(*label, 5);
    }
    // Text that starts with no number parses as 0. The isfinite check is needed because strtof
    // also yields infinity or NaN, for which llround has no defined result. Nothing watches
    // SpecialOfferEndDate, so BindItems must be called again after it changes.
    const float seconds = std::strtof(SpecialOfferEndDate.c_str(), nullptr);
    calculateTimeInSecond(std::isfinite(seconds) ? std::llround(seconds) : 0);
}

void SpecialOfferTimer::calculateTimeInSecond(std::int64_t seconds) {
    // An offer that is over shows zeros rather than minus signs.
    if (seconds < 0) seconds = 0;
    // For example, 93784 gives day 1, hour 2, minute 3 and second 4, shown as 02:03:04.
    day = seconds / kDay;
    hour = (seconds % kDay) / 3600;
    minute = (seconds % 3600) / 60;
    second = (seconds % 3600) % 60;
    show(lbl_seconds, second);
    show(lbl_minutes, minute);
    show(lbl_hours, hour);
    startTimer();
}

void SpecialOfferTimer::startTimer() {
    // A second timer would take two seconds off per second. stopTimer resets the pointer so that a
    // later call can start again.
    if (timer) return;
    std::weak_ptr<SpecialOfferTimer> weak = sharedAs<SpecialOfferTimer>();
    timer = kit::Timer::scheduledTimer(
        1.0, nullptr, kTickAction,
        [weak](kit::Timer&) {
            if (auto self = weak.lock()) self->timerAction();
        },
        {}, true);
}

void SpecialOfferTimer::timerAction() {
    // Tested before the decrement, so zero stays on screen and the following tick stops the timer
    // instead of borrowing from an empty day.
    if (hour <= 0 && minute <= 0 && second <= 0 && day <= 0) {
        second = minute = hour = 0;
        stopTimer();
        return;
    }
    // Each unit borrows from the next only when it runs out, so unchanged labels are not redrawn.
    // From day 1 at 00:00:00 one tick gives 23:59:59 and day 0.
    if (--second >= 0) return show(lbl_seconds, second);
    second = 59;
    show(lbl_seconds, second);
    if (--minute >= 0) return show(lbl_minutes, minute);
    minute = 59;
    show(lbl_minutes, minute);
    if (--hour >= 0) return show(lbl_hours, hour);
    hour = 23;
    show(lbl_hours, hour);
    --day;
}

void SpecialOfferTimer::stopTimer() {
    if (!timer) return;
    timer->invalidate();
    timer.reset();
}

void SpecialOfferTimer::show(const std::weak_ptr<kit::UILabel>& label, std::int64_t value) {
    auto shown = label.lock();
    if (!shown) return;
    // Room for the longest 64-bit value: 19 digits, a sign and the terminator.
    char text[24];
    std::snprintf(text, sizeof text, "%02lld", static_cast<long long>(value));
    shown->setText(std::string(text));
}

}  // namespace app
