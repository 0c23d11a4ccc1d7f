/*
 * Shows a row of equally wide buttons in a scroll view, with a bar marking the chosen one. setup()
 * stores the items and options and rebuilds the buttons; postInit() must have made the strip,
 * separator and indicator before that. A tap goes through simulateTap() to setSelectedIndex(),
 * which updates the looks, animates the layout and reports the change. Buttons, items and
 * selected_ share one index, so they must be replaced together.
 */
#include "services/ScrollableSegmentedControl.h"

#include <algorithm>

#include "uikit/UIButton.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UIScrollView.h"
#include "uikit/UIViewAnimation.h"

namespace kit {

namespace {

constexpr const char* kSegmentTapped = "kit.segmentTapped:";

void applyLook(UIButton& button, const SegmentStateLook& look, std::uint32_t state) {
    button.setTitleColor(look.titleColor, state);
    // The label is one object for all states, so only the normal font is set here; refreshLooks()
    // then sets the font of the chosen segment.
    if (state == UIControlState::normal && look.font) button.titleLabel()->setFont(look.font);
}

}  // namespace

ScrollableSegmentedControl::ScrollableSegmentedControl() : ScrollableSegmentedControl(CGRect::zero()) {}

ScrollableSegmentedControl::ScrollableSegmentedControl(const CGRect& frame) : UIView(frame) {}

ScrollableSegmentedControl::ScrollableSegmentedControl(const Coder& coder) : UIView(coder) {}

void ScrollableSegmentedControl::postInit() {
    UIView::postInit();
    strip_ = make<UIScrollView>(bounds());
    strip_->setShowsHorizontalScrollIndicator(false);
    separator_ = make<UIView>();
    indicator_ = make<UIView>();
    // Added before any button, so the buttons lie above the bar. The separator goes on the control
    // itself and therefore does not scroll with the strip.
    strip_->addSubview(indicator_);
    addSubview(strip_);
    addSubview(separator_);
}

void ScrollableSegmentedControl::setup(std::vector<SegmentItem> items, SegmentStyle style,
                                       SegmentedControlOptions options) {
    items_ = std::move(items);
    style_ = style;
    options_ = std::move(options);
    // An old index could point past the new items, so the selection is dropped; onValueChanged is
    // not called for this.
    selected_ = noSegment;
    rebuild();
}

void ScrollableSegmentedControl::rebuild() {
    // The strip holds the views as well, so clearing the vectors alone would leave the old buttons
    // on screen.
    for (const auto& button : buttons_) button->removeFromSuperview();
    for (const auto& divider : dividers_) divider->removeFromSuperview();
    buttons_.clear();
    dividers_.clear();
    setBackgroundColor(options_.background);
    strip_->setScrollEnabled(options_.scrolling == SegmentScrolling::on);
    const bool withImage = style_ != SegmentStyle::text;
    const bool beside = style_ == SegmentStyle::imageBeforeText || style_ == SegmentStyle::imageAfterText;
    // The control holds the buttons and they hold their actions, so a strong capture would form a
    // cycle.
    std::weak_ptr<ScrollableSegmentedControl> weak = sharedAs<ScrollableSegmentedControl>();
    for (std::size_t i = 0; i < items_.size(); ++i) {
        auto button = make<UIButton>(UIButtonType::custom);
        if (style_ != SegmentStyle::image) button->setTitle(items_[i].title, UIControlState::normal);
        if (withImage && items_[i].image) button->setImage(items_[i].image, UIControlState::normal);
        // Beside a text the image is always fitted whole; the option for the content mode counts
        // only in the other styles.
        button->imageView()->setContentMode(beside ? UIViewContentMode::scaleAspectFit
                                                   : options_.imageContentMode);
        button->titleLabel()->setTextAlignment(options_.labelAlignment);
        button->titleLabel()->setNumberOfLines(options_.numberOfLines);
        const int index = static_cast<int>(i);
        button->registerAction(kSegmentTapped, [weak, index](const Sender&) {
            if (auto control = weak.lock()) (void)control->simulateTap(index);
        });
        button->addTarget(button, kSegmentTapped, UIControlEvents::touchUpInside);
        strip_->addSubview(button);
        buttons_.push_back(button);
        // Dividers stand between segments, so the first button gets none: 4 segments have 3
        // dividers, and a ratio of 0 makes none at all.
        if (i > 0 && options_.verticalSeparatorHeightRatio > 0) {
            auto divider = make<UIView>();
            divider->setBackgroundColor(options_.verticalSeparatorColor);
            strip_->addSubview(divider);
            dividers_.push_back(divider);
        }
    }
    separator_->setHidden(options_.horizontalSeparator == SegmentSeparatorKind::none);
    separator_->setBackgroundColor(options_.horizontalSeparatorColor);
    indicator_->setBackgroundColor(options_.indicatorColor);
    refreshLooks();
    setNeedsLayout();
    // Lays out at once, so the frames are right when setup() returns.
    layoutIfNeeded();
}

void ScrollableSegmentedControl::refreshLooks() {
    for (std::size_t i = 0; i < buttons_.size(); ++i) {
        auto& button = *buttons_[i];
        const bool chosen = static_cast<int>(i) == selected_;
        button.setSelected(chosen);
        applyLook(button, options_.normal, UIControlState::normal);
        applyLook(button, options_.selected, UIControlState::selected);
        applyLook(button, options_.highlighted, UIControlState::highlighted);
        const auto& look = chosen ? options_.selected : options_.normal;
        button.setBackgroundColor(look.background);
        // Must follow applyLook(), which has just put the normal font on the label; a look without
        // a font keeps that one.
        if (look.font) button.titleLabel()->setFont(look.font);
    }
    indicator_->setHidden(selected_ == noSegment);
}

void ScrollableSegmentedControl::setSelectedIndex(int index) {
    // An index out of range clears the selection instead of failing.
    selected_ = index >= 0 && index < numberOfSegments() ? index : noSegment;
    refreshLooks();
    // Running the layout inside the animation is what makes the bar slide to its new place.
    UIViewAnimation::animate(options_.animationDuration, [this] { layoutSubviews(); });
    // Comes last, so the listener sees the new state. It is also called when the same segment is
    // chosen again or the selection is cleared.
    if (onValueChanged) onValueChanged(sharedAs<ScrollableSegmentedControl>(), selected_);
}

// Real taps come through here too, so both follow one path; unlike setSelectedIndex(), a bad index
// is refused and the selection stays.
std::optional<std::string> ScrollableSegmentedControl::simulateTap(int index) {
    if (index < 0 || index >= numberOfSegments())
        return "no segment " + std::to_string(index) + " of " + std::to_string(numberOfSegments());
    setSelectedIndex(index);
    return std::nullopt;
}

void ScrollableSegmentedControl::layoutSubviews() {
    const CGRect area = bounds();
    strip_->setFrame(area);
    const int visible = std::max(1, options_.visibleItems);
    // With scrolling on, the width is shared by visibleItems, otherwise by all segments; the floor
    // of 1 prevents a division by zero. A control 300 wide showing 4 of 6 segments gives each 75
    // and a content width of 450.
    const int shown = options_.scrolling == SegmentScrolling::on ? visible : std::max(1, numberOfSegments());
    const CGFloat width = area.size.width / CGFloat(shown);
    for (std::size_t i = 0; i < buttons_.size(); ++i)
        buttons_[i]->setFrame({{width * CGFloat(i), 0}, {width, area.size.height}});
    const CGFloat dividerHeight = area.size.height * options_.verticalSeparatorHeightRatio;
    // Divider i stands on the edge between segments i and i + 1, centred in height: at height 40
    // and ratio 0.5 it is 20 high and starts at 10.
    for (std::size_t i = 0; i < dividers_.size(); ++i)
        dividers_[i]->setFrame(
            {{width * CGFloat(i + 1), (area.size.height - dividerHeight) / 2}, {1, dividerHeight}});
    strip_->setContentSize({width * CGFloat(buttons_.size()), area.size.height});
    const CGFloat line = options_.horizontalSeparatorHeight;
    separator_->setFrame(
        {{0, options_.horizontalSeparator == SegmentSeparatorKind::top ? 0 : area.size.height - line},
         {area.size.width, line}});
    // The bar is hidden without a selection, and its position could not be worked out from
    // noSegment.
    if (selected_ == noSegment) return;
    const CGFloat barWidth = width * options_.indicatorWidthRatio;
    const CGFloat barY = options_.indicatorPlacement == SegmentIndicatorPlacement::below
                             ? area.size.height - options_.indicatorHeight
                             : 0;
    // Centres the bar under or over its segment: with width 75, ratio 0.8 and segment 2, it is 60
    // wide and starts at 150 + 7.5 = 157.5.
    indicator_->setFrame(
        {{width * CGFloat(selected_) + (width - barWidth) / 2, barY}, {barWidth, options_.indicatorHeight}});
}

std::string ScrollableSegmentedControl::describeContent() const {
    std::string text =
        "segments=" + std::to_string(numberOfSegments()) + " selected=" + std::to_string(selected_);
    // The title is looked up only with a selection, as noSegment is no index into the items. Three
    // items with the second one, News, chosen give: segments=3 selected=1 "News".
    if (selected_ != noSegment) text += " \"" + items_[static_cast<std::size_t>(selected_)].title + "\"";
    return text;
}

}  // namespace kit
