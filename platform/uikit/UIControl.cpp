/*
 * Keeps a list of target, action and event-mask entries and runs the matching ones when events are
 * sent. Registration merges masks per target and action. Sending works from a copy of the list and
 * checks each entry against the live list before its call, so actions may change the
 * registrations. A simulated tap drives the highlight and two such sends, while the state setters
 * notify subclasses only when a value really changes.
 */
#include "uikit/UIControl.h"

#include <algorithm>

#include "uikit/DescribeText.h"

namespace kit {

// Compares ownership rather than addresses, so it still works on an expired entry and can't
// mistake a new object at a reused address for the old target.
bool UIControl::sameTarget(const std::weak_ptr<Object>& a, const std::shared_ptr<Object>& b) {
    return !a.owner_before(b) && !b.owner_before(a);
}

void UIControl::addTarget(const std::shared_ptr<Object>& target, std::string action, std::uint32_t events) {
    if (!target || action.empty() || events == 0) return;
    std::erase_if(entries_, [](const Entry& entry) { return entry.target.expired(); });
    for (auto& entry : entries_) {
        if (sameTarget(entry.target, target) && entry.action == action) {
            // Adding touchUpInside (64) to an entry for touchDown (1) leaves one entry with mask
            // 65, in its original place in the order.
            entry.events |= events;
            return;
        }
    }
    entries_.push_back({target, std::move(action), events});
}

void UIControl::removeTarget(const std::shared_ptr<Object>& target, const std::optional<std::string>& action,
                             std::uint32_t events) {
    for (auto& entry : entries_) {
        if (target && !sameTarget(entry.target, target)) continue;
        if (action && entry.action != *action) continue;
        // Taking 64 off a mask of 65 leaves 1, so the entry stays; it is dropped below only when
        // no bits remain.
        entry.events &= ~events;
    }
    std::erase_if(entries_, [](const Entry& entry) { return entry.events == 0 || entry.target.expired(); });
}

std::vector<std::shared_ptr<Object>> UIControl::allTargets() const {
    std::vector<std::shared_ptr<Object>> targets;
    for (const auto& entry : entries_) {
        auto target = entry.target.lock();
        // A target has one entry per action, so it can turn up here several times.
        if (target && std::find(targets.begin(), targets.end(), target) == targets.end()) {
            targets.push_back(std::move(target));
        }
    }
    return targets;
}

std::optional<std::vector<std::string>> UIControl::actions(const std::shared_ptr<Object>& target,
                                                           std::uint32_t events) const {
    std::vector<std::string> names;
    for (const auto& entry : entries_) {
        // A null target matches nothing, since addTarget() never stores one.
        if ((entry.events & events) && !entry.target.expired() && sameTarget(entry.target, target)) {
            names.push_back(entry.action);
        }
    }
    if (names.empty()) return std::nullopt;
    return names;
}

std::uint32_t UIControl::allControlEvents() const {
    std::uint32_t events = 0;
    for (const auto& entry : entries_) {
        // Expired entries stay in the list until the next add or remove, so their bits have to be
        // left out here.
        if (!entry.target.expired()) events |= entry.events;
    }
    return events;
}

void UIControl::sendActions(std::uint32_t events) {
    // Besides being the sender, this reference keeps the control and its list alive if an action
    // drops the last outside one.
    auto self = sharedAs<UIControl>();
    // An action may add or remove targets: ones added now wait for the next event, ones removed before
    // their turn are skipped.
    std::vector<Entry> due;
    for (const auto& entry : entries_) {
        if (entry.events & events) due.push_back(entry);
    }
    for (const auto& entry : due) {
        auto target = entry.target.lock();
        // The lock keeps the target alive through its action. An entry that lost just the bits
        // being sent is skipped as well, even if it keeps others.
        if (!target || !isRegistered(target, entry.action, events)) continue;
        // A target without the action ignores it.
        (void)target->perform(entry.action, self);
    }
}

// Reads the live list, so it sees what earlier actions of the same send have changed.
bool UIControl::isRegistered(const std::shared_ptr<Object>& target, const std::string& action,
                             std::uint32_t events) const {
    return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& entry) {
        return (entry.events & events) && entry.action == action && sameTarget(entry.target, target);
    });
}

// Bypasses the registered entries: the target need not have been added, and a null one is ignored.
void UIControl::sendAction(const std::string& action, const std::shared_ptr<Object>& target) {
    if (target) (void)target->perform(action, sharedAs<UIControl>());
}

std::optional<std::string> UIControl::simulateTap() {
    if (auto refusal = touchRefusal()) return refusal;
    // A touch-down action may release the control, which is still needed for the steps after it.
    auto keep = sharedAs<UIControl>();
    setHighlighted(true);
    sendActions(UIControlEvents::touchDown);
    // The highlight goes off before the touch-up send, so those actions see the control
    // unhighlighted.
    setHighlighted(false);
    // Both bits go in one send, so an entry registered for both runs once; two sends would run it
    // twice.
    sendActions(UIControlEvents::touchUpInside | UIControlEvents::primaryActionTriggered);
    return std::nullopt;
}

void UIControl::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    // The field is written before the hook runs, so an override that reads state() sees the new
    // value. The other two setters keep the same order.
    enabled_ = enabled;
    stateDidChange();
}

void UIControl::setSelected(bool selected) {
    if (selected_ == selected) return;
    selected_ = selected;
    stateDidChange();
}

void UIControl::setHighlighted(bool highlighted) {
    if (highlighted_ == highlighted) return;
    highlighted_ = highlighted;
    stateDidChange();
}

std::uint32_t UIControl::state() const {
    // Normal is zero, the absence of the other bits; highlighted and selected together give 1 | 4
    // = 5.
    std::uint32_t bits = UIControlState::normal;
    if (highlighted_) bits |= UIControlState::highlighted;
    if (!enabled_) bits |= UIControlState::disabled;
    if (selected_) bits |= UIControlState::selected;
    return bits;
}

void UIControl::setContentHorizontalAlignment(UIControlContentHorizontalAlignment alignment) {
    horizontal_ = alignment;
    setNeedsLayout();
}

void UIControl::setContentVerticalAlignment(UIControlContentVerticalAlignment alignment) {
    vertical_ = alignment;
    setNeedsLayout();
}

std::string UIControl::describeContent() const {
    std::string text;
    if (!enabled_) appendPart(text, "disabled");
    if (selected_) appendPart(text, "selected");
    return text;
}

}  // namespace kit
