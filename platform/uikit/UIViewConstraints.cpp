/*
 * Keeps the list of constraints installed on a view in step with what each constraint knows about
 * its owner. Adding and removing change the list first and then tell the constraint, while takeOff
 * changes the list alone, for a constraint that is moving to another view.
 */
#include "uikit/UIViewConstraints.h"

#include <algorithm>

#include "uikit/UIView.h"

namespace kit {

UIViewConstraints::~UIViewConstraints() {
    // Constraints are shared and may outlive the view, so each is told that it is no longer
    // installed.
    for (auto& constraint : constraints_) constraint->markRemoved();
}

std::shared_ptr<UIView> UIViewConstraints::constrainedView() const {
    // Casts from this base to the UIView that inherits it; an object that is no UIView gives null,
    // and addConstraint then does nothing.
    auto* view = dynamic_cast<const UIView*>(this);
    if (!view) return nullptr;
    return std::const_pointer_cast<UIView>(view->sharedAs<UIView>());
}

NSLayoutAnchor UIViewConstraints::anchor(NSLayoutAttribute attribute) const {
    return NSLayoutAnchor(constrainedView(), attribute);
}

void UIViewConstraints::addConstraint(const std::shared_ptr<NSLayoutConstraint>& constraint) {
    auto self = constrainedView();
    if (!constraint || !self) return;
    if (std::find(constraints_.begin(), constraints_.end(), constraint) != constraints_.end()) return;
    // Leaves the old owner's list before joining this one, so the constraint is not listed on both
    // views.
    if (auto owner = constraint->installedOn()) owner->takeOff(constraint);
    constraints_.push_back(constraint);
    constraint->markInstalled(self);
}

void UIViewConstraints::addConstraints(const std::vector<std::shared_ptr<NSLayoutConstraint>>& constraints) {
    for (const auto& constraint : constraints) addConstraint(constraint);
}

void UIViewConstraints::takeOff(const std::shared_ptr<NSLayoutConstraint>& constraint) {
    auto it = std::find(constraints_.begin(), constraints_.end(), constraint);
    if (it != constraints_.end()) constraints_.erase(it);
}

void UIViewConstraints::removeConstraint(const std::shared_ptr<NSLayoutConstraint>& constraint) {
    auto it = std::find(constraints_.begin(), constraints_.end(), constraint);
    if (it == constraints_.end()) return;
    // The argument may refer to the very element being erased, so this copy keeps the constraint
    // alive for markRemoved.
    auto keep = *it;
    constraints_.erase(it);
    keep->markRemoved();
}

void UIViewConstraints::removeConstraints(
    const std::vector<std::shared_ptr<NSLayoutConstraint>>& constraints) {
    for (const auto& constraint : constraints) removeConstraint(constraint);
}

std::vector<std::shared_ptr<NSLayoutConstraint>> UIViewConstraints::constraintsAffecting() const {
    std::vector<std::shared_ptr<NSLayoutConstraint>> found;
    auto self = constrainedView();
    // Starts at the view itself and goes outward. A constraint between two siblings that is
    // installed on their parent is found from either sibling, at the parent's step.
    for (auto view = self; view; view = view->superview()) {
        for (const auto& constraint : view->constraints()) {
            if (constraint->isActive() &&
                (constraint->firstItem() == self || constraint->secondItem() == self)) {
                found.push_back(constraint);
            }
        }
    }
    return found;
}

}  // namespace kit
