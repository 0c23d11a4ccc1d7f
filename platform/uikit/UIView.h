#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "uikit/CALayer.h"
#include "uikit/Coder.h"
#include "uikit/Geometry.h"
#include "uikit/UIColor.h"
#include "uikit/UIResponder.h"
#include "uikit/UIViewAnimation.h"
#include "uikit/UIViewConstraints.h"

namespace kit {

class UIWindow;
class UIGestureRecognizer;

enum class UIViewContentMode {
    scaleToFill = 0,
    scaleAspectFit = 1,
    scaleAspectFill = 2,
    redraw = 3,
    center = 4,
    top = 5,
    bottom = 6,
    left = 7,
    right = 8,
    topLeft = 9,
    topRight = 10,
    bottomLeft = 11,
    bottomRight = 12,
};

enum class UISemanticContentAttribute {
    unspecified = 0,
    playback = 1,
    spatial = 2,
    forceLeftToRight = 3,
    forceRightToLeft = 4,
};

// Bits of autoresizingMask. Only flexible width and height are applied when the superview's size changes.
struct UIViewAutoresizing {
    static constexpr std::uint32_t none = 0;
    static constexpr std::uint32_t flexibleLeftMargin = 1;
    static constexpr std::uint32_t flexibleWidth = 2;
    static constexpr std::uint32_t flexibleRightMargin = 4;
    static constexpr std::uint32_t flexibleTopMargin = 8;
    static constexpr std::uint32_t flexibleHeight = 16;
    static constexpr std::uint32_t flexibleBottomMargin = 32;
};

// A rectangle of the screen and the root of the widget classes. A view owns its subviews, in back-to-front
// order, and sees its superview weakly. Geometry and look live in its layer, which mirrors the view tree.
// Layout runs for views marked dirty at the end of each run-loop turn, or at once on layoutIfNeeded().
class UIView : public UIResponder, public CALayerDelegate, public UIViewAnimation, public UIViewConstraints {
  public:
    static constexpr CGFloat noIntrinsicMetric = -1;

    UIView();
    explicit UIView(const CGRect& frame);
    explicit UIView(const Coder& coder);
    ~UIView() override;

    // Tree. Adding a view that has another superview moves it; adding the receiver or one of its ancestors
    // is ignored. Indexes are clamped into the list.
    const std::vector<std::shared_ptr<UIView>>& subviews() const { return subviews_; }
    std::shared_ptr<UIView> superview() const { return superview_.lock(); }
    std::shared_ptr<UIWindow> window() const { return window_.lock(); }
    void addSubview(const std::shared_ptr<UIView>& view);
    void insertSubview(const std::shared_ptr<UIView>& view, int index);
    // A sibling that is not a subview puts the view on top.
    void insertSubviewBelow(const std::shared_ptr<UIView>& view, const std::shared_ptr<UIView>& sibling);
    void insertSubviewAbove(const std::shared_ptr<UIView>& view, const std::shared_ptr<UIView>& sibling);
    void bringSubviewToFront(const std::shared_ptr<UIView>& view);
    void sendSubviewToBack(const std::shared_ptr<UIView>& view);
    void removeFromSuperview();
    // True for the view itself too.
    bool isDescendant(const UIView& view) const;
    // The receiver if it has the tag, else the first match in its subviews, depth first in index order.
    std::shared_ptr<UIView> viewWithTag(int tag);

    // Geometry.
    CGRect frame() const { return layer_->frame(); }
    void setFrame(const CGRect& frame);
    CGRect bounds() const { return layer_->bounds(); }
    void setBounds(const CGRect& bounds);
    CGPoint center() const { return layer_->position(); }
    void setCenter(const CGPoint& center) { layer_->setPosition(center); }
    CGAffineTransform transform() const { return layer_->affineTransform(); }
    void setTransform(const CGAffineTransform& transform) { layer_->setAffineTransform(transform); }
    // Between the receiver's bounds and another view's; none means the root of the receiver's tree.
    CGPoint convertTo(const CGPoint& point, const std::shared_ptr<const UIView>& view) const;
    CGPoint convertFrom(const CGPoint& point, const std::shared_ptr<const UIView>& view) const;
    CGRect convertTo(const CGRect& rect, const std::shared_ptr<const UIView>& view) const;
    CGRect convertFrom(const CGRect& rect, const std::shared_ptr<const UIView>& view) const;

    // Look.
    CGFloat alpha() const { return layer_->opacity(); }
    void setAlpha(CGFloat alpha) { layer_->setOpacity(alpha); }
    bool isHidden() const { return layer_->isHidden(); }
    void setHidden(bool hidden) { layer_->setHidden(hidden); }
    bool isOpaque() const { return opaque_; }
    void setOpaque(bool opaque) { opaque_ = opaque; }
    const std::optional<UIColor>& backgroundColor() const { return layer_->backgroundColor(); }
    void setBackgroundColor(std::optional<UIColor> color) { layer_->setBackgroundColor(color); }
    // The nearest tint set on the view or above it, else the system blue.
    UIColor tintColor() const;
    void setTintColor(std::optional<UIColor> color);
    bool clipsToBounds() const { return layer_->masksToBounds(); }
    void setClipsToBounds(bool clips) { layer_->setMasksToBounds(clips); }
    UIViewContentMode contentMode() const { return contentMode_; }
    void setContentMode(UIViewContentMode mode) { contentMode_ = mode; }
    const std::shared_ptr<CALayer>& layer() const { return layer_; }

    // Identity and behaviour.
    int tag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }
    bool isUserInteractionEnabled() const { return userInteractionEnabled_; }
    void setUserInteractionEnabled(bool enabled) { userInteractionEnabled_ = enabled; }
    std::uint32_t autoresizingMask() const { return autoresizingMask_; }
    void setAutoresizingMask(std::uint32_t mask) { autoresizingMask_ = mask; }
    bool autoresizesSubviews() const { return autoresizesSubviews_; }
    void setAutoresizesSubviews(bool autoresizes) { autoresizesSubviews_ = autoresizes; }
    bool translatesAutoresizingMaskIntoConstraints() const { return translatesMask_; }
    void setTranslatesAutoresizingMaskIntoConstraints(bool translates) { translatesMask_ = translates; }
    const UIEdgeInsets& layoutMargins() const { return layoutMargins_; }
    void setLayoutMargins(const UIEdgeInsets& margins) { layoutMargins_ = margins; }
    UISemanticContentAttribute semanticContentAttribute() const { return semantic_; }
    void setSemanticContentAttribute(UISemanticContentAttribute attribute) { semantic_ = attribute; }
    const std::optional<std::string>& accessibilityHint() const { return accessibilityHint_; }
    void setAccessibilityHint(std::optional<std::string> hint) { accessibilityHint_ = std::move(hint); }
    const std::optional<std::string>& accessibilityIdentifier() const { return accessibilityIdentifier_; }
    void setAccessibilityIdentifier(std::optional<std::string> id) {
        accessibilityIdentifier_ = std::move(id);
    }
    const std::optional<std::string>& accessibilityLabel() const { return accessibilityLabel_; }
    void setAccessibilityLabel(std::optional<std::string> label) { accessibilityLabel_ = std::move(label); }
    // None until the first recogniser is attached; an empty list after the last one is taken off.
    using GestureRecognizers = std::vector<std::shared_ptr<UIGestureRecognizer>>;
    const std::optional<GestureRecognizers>& gestureRecognizers() const { return gestureRecognizers_; }
    void setGestureRecognizers(std::optional<GestureRecognizers> recognizers);
    // Adding one that is already here does nothing; one attached to another view moves here.
    void addGestureRecognizer(const std::shared_ptr<UIGestureRecognizer>& recognizer);
    void removeGestureRecognizer(const std::shared_ptr<UIGestureRecognizer>& recognizer);

    // Layout.
    void setNeedsLayout();
    bool needsLayout() const { return needsLayout_; }
    // Lays out the receiver if it is dirty, then its subviews that are.
    void layoutIfNeeded();
    virtual void layoutSubviews() {}
    // The plain view fits its current size.
    virtual CGSize sizeThatFits(const CGSize& size) const;
    // Resizes to sizeThatFits(), keeping the top-left corner.
    virtual void sizeToFit();
    virtual CGSize intrinsicContentSize() const { return {noIntrinsicMetric, noIntrinsicMetric}; }
    virtual void awakeFromNib() {}

    // Tree hooks, called around every move.
    virtual void willMoveToSuperview(const std::shared_ptr<UIView>& newSuperview) {}
    virtual void didMoveToSuperview() {}
    virtual void willMoveToWindow(const std::shared_ptr<UIWindow>& newWindow) {}
    virtual void didMoveToWindow() {}
    virtual void didAddSubview(const std::shared_ptr<UIView>& subview) {}
    virtual void willRemoveSubview(const std::shared_ptr<UIView>& subview) {}
    virtual void tintColorDidChange() {}

    // Responding. The app has one window, so there is one first responder at a time; a view leaving its
    // tree gives the status up.
    std::shared_ptr<UIResponder> nextResponder() const override { return superview(); }
    bool becomeFirstResponder() override;
    bool resignFirstResponder() override;
    bool isFirstResponder() const override;
    static std::shared_ptr<UIView> currentFirstResponder();
    // Makes the first responder in the receiver's subtree resign; with `force` even if it refuses. True
    // when one resigned.
    bool endEditing(bool force);

    // Touches. A hidden, transparent (alpha below 0.01) or non-interactive view takes no touch and hides its
    // subviews from it; the deepest, front-most view under the point wins.
    virtual std::shared_ptr<UIView> hitTest(const CGPoint& point);
    virtual bool pointInside(const CGPoint& point) const { return bounds().contains(point); }
    // Why a tap on this view would not reach it ("hidden", "transparent", "not interactive", "disabled"),
    // looking at the view and everything above it; none when it would.
    std::optional<std::string> touchRefusal() const;

    // One line about the view: class, frame and what differs from a plain view, without addresses.
    std::string describe() const;
    // The line of each view in the subtree, indented two spaces a level.
    std::string dumpTree() const;

  protected:
    // For subclasses that draw through a layer of their own kind.
    UIView(const CGRect& frame, std::shared_ptr<CALayer> layer);
    void postInit() override;

    // After the bounds changed and subviews were resized.
    virtual void boundsDidChange(const CGRect& oldBounds) {}
    // Controls answer with their enabled state.
    virtual bool isTouchEnabled() const { return true; }
    // Appended to describe(): a label's text, an image's name.
    virtual std::string describeContent() const { return {}; }
    // Called by the window on itself; spreads to the subtree with the window hooks.
    void setWindowRecursively(const std::weak_ptr<UIWindow>& window);
    virtual void didBecomeFirstResponder() {}
    virtual void didResignFirstResponder() {}

  private:
    void layerBoundsDidChange(CALayer& layer, const CGRect& oldBounds) override;
    void attach(const std::shared_ptr<UIView>& view, std::size_t index);
    void detachFromSuperview();
    void placeLayer(const std::shared_ptr<UIView>& view);
    void notifyTintChange();
    void dumpInto(std::string& out, int depth) const;
    CGPoint toRoot(CGPoint point) const;
    CGPoint fromRoot(CGPoint point) const;
    void forceResign();

    std::shared_ptr<CALayer> layer_;
    std::vector<std::shared_ptr<UIView>> subviews_;
    std::weak_ptr<UIView> superview_;
    std::weak_ptr<UIWindow> window_;

    bool opaque_ = true;
    std::optional<UIColor> tintColor_;
    UIViewContentMode contentMode_ = UIViewContentMode::scaleToFill;
    int tag_ = 0;
    bool userInteractionEnabled_ = true;
    std::uint32_t autoresizingMask_ = UIViewAutoresizing::none;
    bool autoresizesSubviews_ = true;
    bool translatesMask_ = true;
    UIEdgeInsets layoutMargins_{8, 8, 8, 8};
    UISemanticContentAttribute semantic_ = UISemanticContentAttribute::unspecified;
    std::optional<std::string> accessibilityHint_;
    std::optional<std::string> accessibilityIdentifier_;
    std::optional<std::string> accessibilityLabel_;
    std::optional<GestureRecognizers> gestureRecognizers_;
    bool needsLayout_ = true;
};

}  // namespace kit
