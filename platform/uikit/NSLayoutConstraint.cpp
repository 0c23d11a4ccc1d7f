/*
 * Builds layout constraints, installs them on a view, takes them off again and describes them as
 * text. setActive() chooses the owning view and asks it to add or remove the constraint; it never
 * sets the active flag to true itself. That flag and the owner change together in markInstalled()
 * and markRemoved(), so code that installs a constraint has to go through those two.
 */
#include "uikit/NSLayoutConstraint.h"

#include "uikit/DescribeText.h"
#include "uikit/UIView.h"

namespace kit {

namespace {

// The closest view that holds both (either may be absent); none when they are in different trees.
std::shared_ptr<UIView> commonAncestor(const std::shared_ptr<UIView>& a, const std::shared_ptr<UIView>& b) {
    // With one item absent the other view is itself the answer, and with both absent the result is
    // null.
    if (!a) return b;
    if (!b) return a;
    // Climbing from a upwards makes the first match the closest one. If a sits in a row of a table
    // and b is elsewhere in that table, the row fails the test and the table is returned.
    for (auto view = a; view; view = view->superview()) {
        if (b->isDescendant(*view)) return view;
    }
    return nullptr;
}

}  // namespace

NSLayoutConstraint::NSLayoutConstraint(const std::shared_ptr<UIView>& item, NSLayoutAttribute attribute,
                                       NSLayoutRelation relation, const std::shared_ptr<UIView>& toItem,
                                       NSLayoutAttribute toAttribute, CGFloat multiplier, CGFloat constant)
    : first_(item),
      firstAttribute_(attribute),
      relation_(relation),
      second_(toItem),
      secondAttribute_(toAttribute),
      multiplier_(multiplier),
      constant_(constant) {}

// Borrows the first view still alive as the first item, so that setActive() has somewhere to
// install the rule. The map is ordered by name, so "label" is tried before "title" whatever the
// format says. With no live view the item stays empty and activation does nothing. The loop reads
// format_, since the parameter has been moved from.
NSLayoutConstraint::NSLayoutConstraint(VisualFormat format) : format_(std::move(format)) {
    for (const auto& [name, view] : format_->views) {
        if (auto item = view.lock()) {
            first_ = item;
            break;
        }
    }
}

std::shared_ptr<NSLayoutConstraint> NSLayoutConstraint::constraint(const std::shared_ptr<UIView>& item,
                                                                   NSLayoutAttribute attribute,
                                                                   NSLayoutRelation relation,
                                                                   const std::shared_ptr<UIView>& toItem,
                                                                   NSLayoutAttribute toAttribute,
                                                                   CGFloat multiplier, CGFloat constant) {
    return make<NSLayoutConstraint>(item, attribute, relation, toItem, toAttribute, multiplier, constant);
}

std::vector<std::shared_ptr<NSLayoutConstraint>> NSLayoutConstraint::constraints(
    std::string visualFormat, std::uint32_t options, std::map<std::string, CGFloat> metrics,
    const std::map<std::string, std::shared_ptr<UIView>>& views) {
    VisualFormat format{std::move(visualFormat), options, std::move(metrics), {}};
    // Copied one by one because the stored map holds weak pointers, which keeps the constraint
    // from owning the views it names.
    for (const auto& [name, view] : views) format.views[name] = view;
    return {make<NSLayoutConstraint>(std::move(format))};
}

void NSLayoutConstraint::activate(const std::vector<std::shared_ptr<NSLayoutConstraint>>& constraints) {
    for (const auto& constraint : constraints) {
        // Null entries are skipped, so a list may contain constraints that were never made.
        if (constraint) constraint->setActive(true);
    }
}

void NSLayoutConstraint::deactivate(const std::vector<std::shared_ptr<NSLayoutConstraint>>& constraints) {
    for (const auto& constraint : constraints) {
        if (constraint) constraint->setActive(false);
    }
}

void NSLayoutConstraint::setActive(bool active) {
    // The view needs a shared pointer to hold, so an object outside shared ownership is left as it
    // is. This pointer also keeps the constraint alive while its owner lets go of it below. Asking
    // for the state it already has does nothing.
    auto self = sharedAs<NSLayoutConstraint>();
    if (!self || active == active_) return;
    if (!active) {
        if (auto owner = installedOn()) {
            owner->removeConstraint(self);
        } else {
            // The owning view is gone, so there is nobody to ask and only the constraint's own
            // state is cleared.
            markRemoved();
        }
        return;
    }
    auto first = firstItem();
    auto owner = commonAncestor(first, secondItem());
    // Items in different trees have no common ancestor; the first item keeps the rule so it stays held.
    if (!owner) owner = first;
    // Both items may be gone by now; the constraint then stays inactive.
    if (owner) owner->addConstraint(self);
}

void NSLayoutConstraint::markInstalled(const std::shared_ptr<UIView>& owner) {
    owner_ = owner;
    active_ = true;
}

void NSLayoutConstraint::markRemoved() {
    owner_.reset();
    active_ = false;
}

// Looks for a width or height rule on this very view that equals the constant 0 and has no second
// item. A width == 0 rule counts, while width <= 0 or height == 1 does not. Priority plays no part
// in the test.
bool NSLayoutConstraint::collapses(const std::shared_ptr<UIView>& view) {
    if (!view) return false;
    for (const auto& constraint : view->constraintsAffecting()) {
        bool size = constraint->firstAttribute_ == NSLayoutAttribute::width ||
                    constraint->firstAttribute_ == NSLayoutAttribute::height;
        if (size && constraint->firstItem() == view && !constraint->secondItem() &&
            constraint->relation_ == NSLayoutRelation::equal && constraint->constant_ == 0) {
            return true;
        }
    }
    return false;
}

std::string NSLayoutConstraint::describe() const {
    // A visual format is shown as written, without the priority or inactive marks added below.
    if (format_) return "format " + describeText(format_->format);
    std::string line = "attr" + std::to_string(static_cast<int>(firstAttribute_));
    line += relation_ == NSLayoutRelation::equal             ? " == "
            : relation_ == NSLayoutRelation::lessThanOrEqual ? " <= "
                                                             : " >= ";
    if (secondAttribute_ != NSLayoutAttribute::notAnAttribute) {
        // Attributes print as their enum numbers, so trailing against leading reads attr6 and
        // attr5. The kit:: prefix is needed because the member describe() hides the free functions
        // of that name.
        line +=
            kit::describe(multiplier_) + "*attr" + std::to_string(static_cast<int>(secondAttribute_)) + " + ";
    }
    line += kit::describe(constant_);
    if (priority_ != UILayoutPriorityLevel::required) line += " @" + kit::describe(priority_);
    if (!active_) line += " inactive";
    return line;
}

}  // namespace kit
