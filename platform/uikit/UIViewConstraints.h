#pragma once

#include <memory>
#include <vector>

#include "uikit/NSLayoutAnchor.h"
#include "uikit/NSLayoutConstraint.h"

namespace kit {

class UIView;

// The constraint side of a view: the constraints installed on it and its anchors. UIView inherits it, so
// the app writes view->addConstraint(…) and view->widthAnchor().
class UIViewConstraints {
  public:
    UIViewConstraints() = default;
    UIViewConstraints(const UIViewConstraints&) = delete;
    UIViewConstraints& operator=(const UIViewConstraints&) = delete;
    virtual ~UIViewConstraints();

    const std::vector<std::shared_ptr<NSLayoutConstraint>>& constraints() const { return constraints_; }
    // Installs (and activates) the constraint here; one installed elsewhere moves here.
    void addConstraint(const std::shared_ptr<NSLayoutConstraint>& constraint);
    void addConstraints(const std::vector<std::shared_ptr<NSLayoutConstraint>>& constraints);
    void removeConstraint(const std::shared_ptr<NSLayoutConstraint>& constraint);
    void removeConstraints(const std::vector<std::shared_ptr<NSLayoutConstraint>>& constraints);
    // The active constraints that name this view, from it and its ancestors.
    std::vector<std::shared_ptr<NSLayoutConstraint>> constraintsAffecting() const;

    NSLayoutAnchor leadingAnchor() const { return anchor(NSLayoutAttribute::leading); }
    NSLayoutAnchor trailingAnchor() const { return anchor(NSLayoutAttribute::trailing); }
    NSLayoutAnchor leftAnchor() const { return anchor(NSLayoutAttribute::left); }
    NSLayoutAnchor rightAnchor() const { return anchor(NSLayoutAttribute::right); }
    NSLayoutAnchor topAnchor() const { return anchor(NSLayoutAttribute::top); }
    NSLayoutAnchor bottomAnchor() const { return anchor(NSLayoutAttribute::bottom); }
    NSLayoutAnchor widthAnchor() const { return anchor(NSLayoutAttribute::width); }
    NSLayoutAnchor heightAnchor() const { return anchor(NSLayoutAttribute::height); }
    NSLayoutAnchor centerXAnchor() const { return anchor(NSLayoutAttribute::centerX); }
    NSLayoutAnchor centerYAnchor() const { return anchor(NSLayoutAttribute::centerY); }

  private:
    friend class NSLayoutConstraint;
    NSLayoutAnchor anchor(NSLayoutAttribute attribute) const;
    // The view this is part of.
    std::shared_ptr<UIView> constrainedView() const;
    void takeOff(const std::shared_ptr<NSLayoutConstraint>& constraint);

    std::vector<std::shared_ptr<NSLayoutConstraint>> constraints_;
};

}  // namespace kit
