#pragma once

#include <memory>
#include <vector>

#include "uikit/UIView.h"

namespace kit {

enum class UILayoutConstraintAxis { horizontal = 0, vertical = 1 };

enum class UIStackViewDistribution {
    fill = 0,
    fillEqually = 1,
    fillProportionally = 2,
    equalSpacing = 3,
    equalCentering = 4,
};

enum class UIStackViewAlignment {
    fill = 0,
    leading = 1,
    top = 1,
    firstBaseline = 2,
    center = 3,
    trailing = 4,
    bottom = 4,
    lastBaseline = 5,
};

// A row or column of arranged subviews. The axis, spacing, distribution and alignment are recorded only;
// there is no layout solver, so frames stay as code sets them.
class UIStackView : public UIView {
  public:
    UIStackView();
    explicit UIStackView(const CGRect& frame);
    explicit UIStackView(const Coder& coder);
    explicit UIStackView(const std::vector<std::shared_ptr<UIView>>& arrangedSubviews);

    const std::vector<std::shared_ptr<UIView>>& arrangedSubviews() const { return arranged_; }
    // Also adds the view as a subview; a view already arranged moves to the end.
    void addArrangedSubview(const std::shared_ptr<UIView>& view);
    void insertArrangedSubview(const std::shared_ptr<UIView>& view, std::size_t index);
    // Leaves the view a subview, as the platform does; removing it from the stack's subviews also takes
    // it out of the arranged list.
    void removeArrangedSubview(const std::shared_ptr<UIView>& view);

    UILayoutConstraintAxis axis() const { return axis_; }
    void setAxis(UILayoutConstraintAxis axis) { axis_ = axis; }
    CGFloat spacing() const { return spacing_; }
    void setSpacing(CGFloat spacing) { spacing_ = spacing; }
    UIStackViewDistribution distribution() const { return distribution_; }
    void setDistribution(UIStackViewDistribution distribution) { distribution_ = distribution; }
    UIStackViewAlignment alignment() const { return alignment_; }
    void setAlignment(UIStackViewAlignment alignment) { alignment_ = alignment; }

  protected:
    void postInit() override;
    void willRemoveSubview(const std::shared_ptr<UIView>& subview) override;
    std::string describeContent() const override;

  private:
    std::vector<std::shared_ptr<UIView>> arranged_;
    UILayoutConstraintAxis axis_ = UILayoutConstraintAxis::horizontal;
    CGFloat spacing_ = 0;
    UIStackViewDistribution distribution_ = UIStackViewDistribution::fill;
    UIStackViewAlignment alignment_ = UIStackViewAlignment::fill;
};

}  // namespace kit
