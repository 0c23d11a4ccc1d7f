#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "uikit/Geometry.h"
#include "uikit/Object.h"

namespace kit {

class UIView;

enum class NSLayoutAttribute {
    notAnAttribute = 0,
    left = 1,
    right = 2,
    top = 3,
    bottom = 4,
    leading = 5,
    trailing = 6,
    width = 7,
    height = 8,
    centerX = 9,
    centerY = 10,
    lastBaseline = 11,
    firstBaseline = 12,
};

enum class NSLayoutRelation { lessThanOrEqual = -1, equal = 0, greaterThanOrEqual = 1 };

using UILayoutPriority = float;
struct UILayoutPriorityLevel {
    static constexpr UILayoutPriority required = 1000;
    static constexpr UILayoutPriority defaultHigh = 750;
    static constexpr UILayoutPriority defaultLow = 250;
    static constexpr UILayoutPriority fittingSizeLevel = 50;
};

// What a visual-format call was given, kept as it was written.
struct VisualFormat {
    std::string format;
    std::uint32_t options = 0;
    std::map<std::string, CGFloat> metrics;
    std::map<std::string, std::weak_ptr<UIView>> views;
};

// A layout rule kept as data: first.attribute relation multiplier × second.attribute + constant. Nothing
// solves it; frames come from code and factories, and the host reads active width and height rules. Items
// are seen weakly; an active constraint is held by the view it is installed on.
class NSLayoutConstraint : public Object {
  public:
    NSLayoutConstraint(const std::shared_ptr<UIView>& item, NSLayoutAttribute attribute,
                       NSLayoutRelation relation, const std::shared_ptr<UIView>& toItem,
                       NSLayoutAttribute toAttribute, CGFloat multiplier, CGFloat constant);
    explicit NSLayoutConstraint(VisualFormat format);

    // The platform's initialiser, through make().
    static std::shared_ptr<NSLayoutConstraint> constraint(const std::shared_ptr<UIView>& item,
                                                          NSLayoutAttribute attribute,
                                                          NSLayoutRelation relation,
                                                          const std::shared_ptr<UIView>& toItem,
                                                          NSLayoutAttribute toAttribute, CGFloat multiplier,
                                                          CGFloat constant);
    // One constraint that records the format, its metrics and views; none of it is parsed.
    static std::vector<std::shared_ptr<NSLayoutConstraint>> constraints(
        std::string visualFormat, std::uint32_t options, std::map<std::string, CGFloat> metrics,
        const std::map<std::string, std::shared_ptr<UIView>>& views);
    static void activate(const std::vector<std::shared_ptr<NSLayoutConstraint>>& constraints);
    static void deactivate(const std::vector<std::shared_ptr<NSLayoutConstraint>>& constraints);

    std::shared_ptr<UIView> firstItem() const { return first_.lock(); }
    NSLayoutAttribute firstAttribute() const { return firstAttribute_; }
    NSLayoutRelation relation() const { return relation_; }
    std::shared_ptr<UIView> secondItem() const { return second_.lock(); }
    NSLayoutAttribute secondAttribute() const { return secondAttribute_; }
    CGFloat multiplier() const { return multiplier_; }
    CGFloat constant() const { return constant_; }
    void setConstant(CGFloat constant) { constant_ = constant; }
    UILayoutPriority priority() const { return priority_; }
    void setPriority(UILayoutPriority priority) { priority_ = priority; }
    const std::optional<std::string>& identifier() const { return identifier_; }
    void setIdentifier(std::optional<std::string> identifier) { identifier_ = std::move(identifier); }
    const std::optional<VisualFormat>& visualFormat() const { return format_; }

    bool isActive() const { return active_; }
    // Activating installs the constraint on the closest common ancestor of its items (the first item when
    // they share none); deactivating takes it off again.
    void setActive(bool active);
    // The view the constraint is installed on, if any.
    std::shared_ptr<UIView> installedOn() const { return owner_.lock(); }

    // Whether a view has an active rule making its width or height exactly zero.
    static bool collapses(const std::shared_ptr<UIView>& view);

    std::string describe() const;

  private:
    friend class UIViewConstraints;
    void markInstalled(const std::shared_ptr<UIView>& owner);
    void markRemoved();

    std::weak_ptr<UIView> first_;
    NSLayoutAttribute firstAttribute_ = NSLayoutAttribute::notAnAttribute;
    NSLayoutRelation relation_ = NSLayoutRelation::equal;
    std::weak_ptr<UIView> second_;
    NSLayoutAttribute secondAttribute_ = NSLayoutAttribute::notAnAttribute;
    CGFloat multiplier_ = 1;
    CGFloat constant_ = 0;
    UILayoutPriority priority_ = UILayoutPriorityLevel::required;
    std::optional<std::string> identifier_;
    std::optional<VisualFormat> format_;
    bool active_ = false;
    std::weak_ptr<UIView> owner_;
};

}  // namespace kit
