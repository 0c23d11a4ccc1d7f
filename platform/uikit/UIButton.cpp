/*
 * Shows a title, an image and a background chosen by the button's control state. Setters store
 * values per state and, like state and tint changes, end in refreshContent, which copies the
 * current state's values into a label and two image views and asks for layout. layoutSubviews then
 * places those parts from their measured sizes. The parts are made in postInit, and the refresh
 * does nothing before that.
 */
#include "uikit/UIButton.h"

#include <algorithm>

#include "uikit/DescribeText.h"

namespace kit {

namespace {

constexpr CGFloat kTitleFontSize = 15;

// Negative sizes, which UIKit uses for a view without a natural size, count as zero so they can't
// shrink the button's total.
CGSize measured(const std::shared_ptr<UIView>& view) {
    CGSize size = view->intrinsicContentSize();
    return {std::max<CGFloat>(0, size.width), std::max<CGFloat>(0, size.height)};
}

}  // namespace

UIButton::UIButton() : UIButton(UIButtonType::custom) {}

UIButton::UIButton(UIButtonType type) : UIControl(CGRect::zero()), type_(type) {}

UIButton::UIButton(const CGRect& frame) : UIControl(frame) {}

UIButton::UIButton(const Coder& coder) : UIControl(coder) {}

void UIButton::postInit() {
    UIControl::postInit();
    titleLabel_ = make<UILabel>();
    titleLabel_->setFont(UIFont::defaultFont(kTitleFontSize));
    imageView_ = make<UIImageView>();
    backgroundView_ = make<UIImageView>();
    // Fills the new parts with whatever was set while refreshContent was still returning early.
    refreshContent();
}

template <class T>
std::optional<T> UIButton::lookUp(const std::map<std::uint32_t, T>& values, std::uint32_t state) {
    // An exact match wins. For selected and highlighted together, with values only under
    // highlighted and normal, the exact key misses, disabled is not in the state, selected has no
    // entry, and highlighted is returned.
    if (auto it = values.find(state); it != values.end()) return it->second;
    // A mixed state falls back to its single bits, the strongest first.
    for (std::uint32_t bit :
         {UIControlState::disabled, UIControlState::selected, UIControlState::highlighted}) {
        if (!(state & bit)) continue;
        if (auto it = values.find(bit); it != values.end()) return it->second;
    }
    if (auto it = values.find(UIControlState::normal); it != values.end()) return it->second;
    return std::nullopt;
}

void UIButton::setTitle(std::optional<std::string> title, std::uint32_t state) {
    // A none title is stored, not erased, so lookUp stops at it and the state shows no title
    // instead of the normal one.
    titles_[state] = std::move(title);
    refreshContent();
}

std::optional<std::string> UIButton::title(std::uint32_t state) const {
    // lookUp gives an optional of an optional; value_or folds "no entry" and "entry holding none"
    // into one none.
    return lookUp(titles_, state).value_or(std::nullopt);
}

void UIButton::setAttributedTitle(std::optional<NSAttributedString> title, std::uint32_t state) {
    attributedTitles_[state] = std::move(title);
    refreshContent();
}

std::optional<NSAttributedString> UIButton::attributedTitle(std::uint32_t state) const {
    return lookUp(attributedTitles_, state).value_or(std::nullopt);
}

void UIButton::setTitleColor(std::optional<UIColor> color, std::uint32_t state) {
    if (color) {
        titleColors_[state] = *color;
    } else {
        // Unlike a title, a colour of none removes the entry, so the state falls back to other
        // entries and then to the default in titleColor.
        titleColors_.erase(state);
    }
    refreshContent();
}

UIColor UIButton::titleColor(std::uint32_t state) const {
    if (auto color = lookUp(titleColors_, state)) return *color;
    return type_ == UIButtonType::custom ? UIColor::white() : tintColor();
}

void UIButton::setImage(std::shared_ptr<UIImage> image, std::uint32_t state) {
    // A null image is stored as well and hides the normal state's image for this state.
    images_[state] = std::move(image);
    refreshContent();
}

std::shared_ptr<UIImage> UIButton::image(std::uint32_t state) const {
    return lookUp(images_, state).value_or(nullptr);
}

void UIButton::setBackgroundImage(std::shared_ptr<UIImage> image, std::uint32_t state) {
    backgroundImages_[state] = std::move(image);
    refreshContent();
}

std::shared_ptr<UIImage> UIButton::backgroundImage(std::uint32_t state) const {
    return lookUp(backgroundImages_, state).value_or(nullptr);
}

void UIButton::setContentEdgeInsets(const UIEdgeInsets& insets) {
    contentEdgeInsets_ = insets;
    setNeedsLayout();
}

void UIButton::setTitleEdgeInsets(const UIEdgeInsets& insets) {
    titleEdgeInsets_ = insets;
    setNeedsLayout();
}

void UIButton::setImageEdgeInsets(const UIEdgeInsets& insets) {
    imageEdgeInsets_ = insets;
    setNeedsLayout();
}

void UIButton::stateDidChange() {
    refreshContent();
}

void UIButton::tintColorDidChange() {
    // titleColor falls back to the tint for non-custom types, so the label's colour has to be
    // fetched again.
    refreshContent();
}

// Puts the current state's values into the title label and image views, and adds to the button the ones
// that have something to show.
void UIButton::refreshContent() {
    if (!titleLabel_) return;
    std::uint32_t now = state();
    // An attributed title takes precedence over the plain one, and titleColor is then not applied.
    if (auto attributed = attributedTitle(now)) {
        titleLabel_->setAttributedText(attributed);
    } else {
        titleLabel_->setText(title(now));
        titleLabel_->setTextColor(titleColor(now));
    }
    imageView_->setImage(image(now));
    backgroundView_->setImage(backgroundImage(now));
    // Index 0 keeps the background behind the image and title, whichever of them joined first. A
    // part that later loses its content stays a subview.
    if (backgroundView_->image() && !backgroundView_->superview()) insertSubview(backgroundView_, 0);
    if (imageView_->image() && !imageView_->superview()) addSubview(imageView_);
    if (titleLabel_->text() && !titleLabel_->superview()) addSubview(titleLabel_);
    setNeedsLayout();
}

CGSize UIButton::titleSize() const {
    // A label without text counts as zero, so the image is then placed as if it were alone.
    return titleLabel_->text() ? measured(titleLabel_) : CGSize::zero();
}

CGSize UIButton::imageSize() const {
    return imageView_->image() ? measured(imageView_) : CGSize::zero();
}

// Widths add up, while the taller part sets the height. A 20 by 20 image, a 50 by 18 title and
// content insets of 5 top and bottom and 10 left and right give 90 by 30.
CGSize UIButton::intrinsicContentSize() const {
    CGSize title = titleSize();
    CGSize image = imageSize();
    return {image.width + title.width + contentEdgeInsets_.left + contentEdgeInsets_.right,
            std::max(image.height, title.height) + contentEdgeInsets_.top + contentEdgeInsets_.bottom};
}

// The offered size is ignored, so the answer may be larger than the space available.
CGSize UIButton::sizeThatFits(const CGSize&) const {
    return intrinsicContentSize();
}

// Image then title, side by side, placed in the content rectangle by the content alignment; each edge
// inset moves its part by half the difference of its opposite sides, as centring in an inset box would.
void UIButton::layoutSubviews() {
    UIControl::layoutSubviews();
    if (!titleLabel_) return;
    CGRect content = bounds().inset(contentEdgeInsets_);
    CGSize title = titleSize();
    CGSize image = imageSize();
    CGFloat total = title.width + image.width;
    // Centring is the starting value and stays for alignments the switch does not name.
    CGFloat x = content.midX() - total / 2;
    switch (contentHorizontalAlignment()) {
        case UIControlContentHorizontalAlignment::left:
        case UIControlContentHorizontalAlignment::leading:
            x = content.minX();
            break;
        case UIControlContentHorizontalAlignment::right:
        case UIControlContentHorizontalAlignment::trailing:
            x = content.maxX() - total;
            break;
        default:
            break;
    }
    auto place = [&](const std::shared_ptr<UIView>& view, CGSize size, const UIEdgeInsets& insets,
                     CGFloat left) {
        // Insets move a part without resizing it: a left inset of 10 with a right inset of 0
        // shifts it 5 to the right.
        CGFloat y = content.midY() - size.height / 2 + (insets.top - insets.bottom) / 2;
        view->setFrame({left + (insets.left - insets.right) / 2, y, size.width, size.height});
    };
    place(imageView_, image, imageEdgeInsets_, x);
    // The title starts after the image's width, not after its shifted frame, so image insets leave
    // the title where it is.
    place(titleLabel_, title, titleEdgeInsets_, x + image.width);
    // The background fills the whole button and ignores the content insets.
    backgroundView_->setFrame(bounds());
}

std::string UIButton::describeContent() const {
    std::string line;
    // The label is missing until postInit has run, and a description may be asked for before that.
    if (auto shown = titleLabel_ ? titleLabel_->text() : std::nullopt) appendPart(line, describeText(*shown));
    if (auto shown = currentImage()) appendPart(line, shown->describe());
    appendPart(line, UIControl::describeContent());
    return line;
}

}  // namespace kit
