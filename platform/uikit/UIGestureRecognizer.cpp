/*
 * Keeps a recogniser's target and action pairs, plays gesture steps to them, and ties recognisers
 * to views. A step goes through fire(), which stores the event's values, lets the subclass take
 * its part, performs the actions and then rests the state. simulateTap() climbs the superviews to
 * find the tap recognisers to fire. attach() and detach() change the view's list and the
 * recogniser's weak back pointer together; UIView's add and remove call straight into them.
 */
#include "uikit/UIGestureRecognizer.h"

#include <algorithm>

#include "uikit/UITapGestureRecognizer.h"
#include "uikit/UIView.h"

namespace kit {

namespace {

// Compares owners rather than addresses, so no lock is needed and an expired entry cannot match a
// new object at a reused address.
bool sameObject(const std::weak_ptr<Object>& a, const std::shared_ptr<Object>& b) {
    return !a.owner_before(b) && !b.owner_before(a);
}

}  // namespace

UIGestureRecognizer::UIGestureRecognizer(const std::shared_ptr<Object>& target, std::string action) {
    addTarget(target, std::move(action));
}

void UIGestureRecognizer::addTarget(const std::shared_ptr<Object>& target, std::string action) {
    if (!target || action.empty()) return;
    // Dead targets are swept here so that the list does not fill with entries that can no longer
    // fire.
    std::erase_if(entries_, [](const Entry& entry) { return entry.target.expired(); });
    for (const auto& entry : entries_) {
        if (sameObject(entry.target, target) && entry.action == action) return;
    }
    entries_.push_back({target, std::move(action)});
}

void UIGestureRecognizer::removeTarget(const std::shared_ptr<Object>& target,
                                       const std::optional<std::string>& action) {
    std::erase_if(entries_, [&](const Entry& entry) {
        if (entry.target.expired()) return true;
        // A null target or a missing action matches everything, so passing neither empties the
        // list.
        return (!target || sameObject(entry.target, target)) && (!action || entry.action == *action);
    });
}

std::vector<std::string> UIGestureRecognizer::actions(const std::shared_ptr<Object>& target) const {
    std::vector<std::string> names;
    for (const auto& entry : entries_) {
        if (!entry.target.expired() && sameObject(entry.target, target)) names.push_back(entry.action);
    }
    return names;
}

CGPoint UIGestureRecognizer::location(const std::shared_ptr<UIView>& other) const {
    auto own = view();
    // Off a view there is nothing to convert from, so the stored point comes back as it is.
    if (!own) return location_;
    return own->convertTo(location_, other);
}

bool UIGestureRecognizer::fire(const UIGestureEvent& event) {
    auto own = view();
    if (!enabled_ || !own) return false;
    // Goes out as the sender, and keeps the recogniser alive should an action drop the last other
    // reference.
    auto self = sharedAs<UIGestureRecognizer>();
    state_ = event.state;
    touches_ = 1;
    // Without a location the step lands mid-view: bounds of 100 by 40 at the origin give (50, 20).
    location_ = event.location.value_or(CGPoint{own->bounds().midX(), own->bounds().midY()});
    takeEvent(event);
    // Targets added or removed by an action take effect from the next step.
    auto due = entries_;
    for (const auto& entry : due) {
        if (auto target = entry.target.lock()) (void)target->perform(entry.action, self);
    }
    // The reset follows the actions, so they still read the ending state; location_ keeps its last
    // value.
    if (state_ == UIGestureRecognizerState::ended || state_ == UIGestureRecognizerState::cancelled ||
        state_ == UIGestureRecognizerState::failed) {
        state_ = UIGestureRecognizerState::possible;
        touches_ = 0;
    }
    return true;
}

std::optional<std::string> UIGestureRecognizer::simulateTap(const std::shared_ptr<UIView>& view) {
    if (!view) return "no view";
    if (auto refusal = view->touchRefusal()) return refusal;
    for (auto current = view; current; current = current->superview()) {
        // Collected before firing, because an action may change the view's list. A view whose taps
        // are all disabled counts as having none, and the climb goes on.
        std::vector<std::shared_ptr<UITapGestureRecognizer>> taps;
        for (const auto& recognizer : current->gestureRecognizers().value_or(UIView::GestureRecognizers{})) {
            auto tap = std::dynamic_pointer_cast<UITapGestureRecognizer>(recognizer);
            if (tap && tap->isEnabled()) taps.push_back(std::move(tap));
        }
        if (taps.empty()) continue;
        // An earlier action may have disabled or removed a later recogniser; that one just does not fire.
        for (const auto& tap : taps) (void)tap->fire();
        return std::nullopt;
    }
    return "no tap recogniser";
}

void UIGestureRecognizer::attach(const std::shared_ptr<UIView>& view,
                                 const std::shared_ptr<UIGestureRecognizer>& recognizer) {
    if (!view || !recognizer) return;
    auto list = view->gestureRecognizers().value_or(UIView::GestureRecognizers{});
    if (std::find(list.begin(), list.end(), recognizer) != list.end()) return;
    // The old view must let go before view_ is set below, since detach() clears view_.
    if (auto old = recognizer->view(); old && old != view) old->removeGestureRecognizer(recognizer);
    list.push_back(recognizer);
    view->setGestureRecognizers(std::move(list));
    recognizer->view_ = view;
}

void UIGestureRecognizer::detach(const std::shared_ptr<UIView>& view,
                                 const std::shared_ptr<UIGestureRecognizer>& given) {
    // A copy: the caller may hand in an entry of the very list that is replaced below.
    const auto recognizer = given;
    if (!view || !recognizer || !view->gestureRecognizers()) return;
    auto list = *view->gestureRecognizers();
    auto it = std::find(list.begin(), list.end(), recognizer);
    if (it == list.end()) return;
    list.erase(it);
    view->setGestureRecognizers(std::move(list));
    recognizer->view_.reset();
}

void UIView::addGestureRecognizer(const std::shared_ptr<UIGestureRecognizer>& recognizer) {
    UIGestureRecognizer::attach(sharedAs<UIView>(), recognizer);
}

void UIView::removeGestureRecognizer(const std::shared_ptr<UIGestureRecognizer>& recognizer) {
    UIGestureRecognizer::detach(sharedAs<UIView>(), recognizer);
}

}  // namespace kit
