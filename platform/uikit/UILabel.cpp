/*
 * Stores a label's text, measures it and records where it is drawn. Text lives in two fields:
 * attributed_ wins when set, and text_ then mirrors its string. Setters store first and then ask
 * for layout, and the layout pass calls drawText() with the bounds. Both measuring methods share
 * one font choice and differ in the wrapping width.
 */
#include "uikit/UILabel.h"

#include "uikit/DescribeText.h"
#include "uikit/TextMetrics.h"

namespace kit {

UILabel::UILabel() : UILabel(CGRect::zero()) {}

UILabel::UILabel(const CGRect& frame) : UIView(frame) {
    commonSetup();
}

UILabel::UILabel(const Coder& coder) : UIView(coder) {
    commonSetup();
}

void UILabel::commonSetup() {
    setUserInteractionEnabled(false);
    setOpaque(false);
}

std::optional<std::string> UILabel::text() const {
    if (attributed_) return attributed_->string();
    return text_;
}

void UILabel::setText(std::optional<std::string> text) {
    text_ = std::move(text);
    // Without this the old attributed text would still win in text().
    attributed_.reset();
    textDidChange();
}

std::optional<NSAttributedString> UILabel::attributedText() const {
    if (attributed_) return attributed_;
    if (!text_) return std::nullopt;
    // Built afresh on each call from the label's current attributes and not stored, so later
    // changes to the font or colour show up in the next call.
    NSParagraphStyle style;
    style.alignment = alignment_;
    style.lineBreakMode = lineBreakMode_;
    return NSAttributedString(*text_,
                              {.font = font_, .foregroundColor = textColor_, .paragraphStyle = style});
}

void UILabel::setAttributedText(std::optional<NSAttributedString> text) {
    attributed_ = std::move(text);
    // Keeps the mirror in step; passing none clears both fields.
    text_ = attributed_ ? std::optional<std::string>(attributed_->string()) : std::nullopt;
    textDidChange();
}

void UILabel::setFont(std::optional<UIFont> font) {
    font_ = font ? *font : UIFont::defaultFont(defaultFontSize);
    // Attributed text carries its own fonts, so the new one is written over the whole range
    // through a mutable copy. The other attributes are not named in the call.
    if (attributed_) {
        NSMutableAttributedString text(*attributed_);
        text.addAttributes({.font = font_}, {0, text.length()});
        attributed_ = text;
    }
    textDidChange();
}

void UILabel::setTextColor(std::optional<UIColor> color) {
    textColor_ = color ? *color : UIColor::black();
    if (attributed_) {
        NSMutableAttributedString text(*attributed_);
        text.addAttributes({.foregroundColor = textColor_}, {0, text.length()});
        attributed_ = text;
    }
    setNeedsLayout();
}

void UILabel::setTextAlignment(NSTextAlignment alignment) {
    // Unlike the font and colour, the alignment is not written into an attributed text.
    alignment_ = alignment;
    setNeedsLayout();
}

void UILabel::setNumberOfLines(int lines) {
    numberOfLines_ = lines;
    textDidChange();
}

void UILabel::setPreferredMaxLayoutWidth(CGFloat width) {
    preferredMaxLayoutWidth_ = width;
    textDidChange();
}

void UILabel::textDidChange() {
    setNeedsLayout();
}

// The first run's font stands for the whole text when it has one, so a text of mixed fonts is
// measured by its opening run. Otherwise the label's font is used.
const UIFont& UILabel::measuringFont() const {
    if (attributed_ && !attributed_->runs().empty()) {
        const auto& first = attributed_->runs().front().attributes.font;
        if (first) return *first;
    }
    return font_;
}

CGSize UILabel::intrinsicContentSize() const {
    // A single line never wraps, so the preferred width counts for other line counts alone.
    CGFloat width = numberOfLines_ == 1 ? TextMetrics::unlimited : preferredMaxLayoutWidth_;
    return TextMetrics::size(text().value_or(""), measuringFont(), width, numberOfLines_);
}

CGSize UILabel::sizeThatFits(const CGSize& size) const {
    // With one line the offered width is ignored, and the result may be wider than the offer.
    CGFloat width = numberOfLines_ == 1 ? TextMetrics::unlimited : size.width;
    return TextMetrics::size(text().value_or(""), measuringFont(), width, numberOfLines_);
}

void UILabel::layoutSubviews() {
    UIView::layoutSubviews();
    // A virtual call: an override can pass a changed rectangle to the base, which then records
    // that one.
    drawText(bounds());
}

void UILabel::drawText(const CGRect& rect) {
    drawnTextRect_ = rect;
}

std::string UILabel::describeContent() const {
    std::string line;
    if (auto shown = text()) appendPart(line, describeText(*shown));
    // Shows the label's own font, even where an attributed run has another.
    appendPart(line, "font=" + font_.fontName() + "/" + kit::describe(font_.pointSize()));
    if (textColor_ != UIColor::black()) appendPart(line, "color=" + textColor_.hexText());
    if (attributed_) {
        for (const auto& run : attributed_->runs()) {
            if (run.attributes.strikethroughStyle.value_or(0) != 0) {
                appendPart(line, "struck");
                // One struck run is enough; stopping here keeps the word from repeating.
                break;
            }
        }
    }
    return line;
}

}  // namespace kit
