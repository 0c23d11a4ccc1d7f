#pragma once

#include <optional>
#include <string>

#include "uikit/NSAttributedString.h"
#include "uikit/NSParagraphStyle.h"
#include "uikit/UIColor.h"
#include "uikit/UIFont.h"
#include "uikit/UIView.h"

namespace kit {

// A read-only text. Plain text takes the label's font, colour and alignment; attributed text brings its
// own. Drawing happens in the layout pass, through drawText(), so a subclass can move the text rectangle.
// Labels take no touches unless told to.
class UILabel : public UIView {
  public:
    static constexpr CGFloat defaultFontSize = 17;

    UILabel();
    explicit UILabel(const CGRect& frame);
    explicit UILabel(const Coder& coder);

    std::optional<std::string> text() const;
    // Replaces any attributed text. Subclasses may override to act after the text is stored.
    virtual void setText(std::optional<std::string> text);
    // The attributed text set, or the plain text with the label's attributes; none without text.
    std::optional<NSAttributedString> attributedText() const;
    virtual void setAttributedText(std::optional<NSAttributedString> text);

    const UIFont& font() const { return font_; }
    // None gives the system font at 17. An attributed text takes the new font over its whole length.
    void setFont(std::optional<UIFont> font);
    const UIColor& textColor() const { return textColor_; }
    // None gives black. An attributed text takes the new colour over its whole length.
    void setTextColor(std::optional<UIColor> color);
    NSTextAlignment textAlignment() const { return alignment_; }
    void setTextAlignment(NSTextAlignment alignment);
    // 0 means as many lines as the text needs.
    int numberOfLines() const { return numberOfLines_; }
    void setNumberOfLines(int lines);
    NSLineBreakMode lineBreakMode() const { return lineBreakMode_; }
    void setLineBreakMode(NSLineBreakMode mode) { lineBreakMode_ = mode; }
    bool adjustsFontSizeToFitWidth() const { return adjustsFontSize_; }
    void setAdjustsFontSizeToFitWidth(bool adjusts) { adjustsFontSize_ = adjusts; }
    CGFloat minimumScaleFactor() const { return minimumScaleFactor_; }
    void setMinimumScaleFactor(CGFloat factor) { minimumScaleFactor_ = factor; }
    // The width multi-line text wraps at when the label measures itself; 0 for none.
    CGFloat preferredMaxLayoutWidth() const { return preferredMaxLayoutWidth_; }
    void setPreferredMaxLayoutWidth(CGFloat width);
    bool isEnabled() const { return enabled_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }

    // Draws the text into the rectangle; the base records it.
    virtual void drawText(const CGRect& rect);
    // Where the text was drawn last; none before the first drawing.
    const std::optional<CGRect>& drawnTextRect() const { return drawnTextRect_; }

    CGSize intrinsicContentSize() const override;
    CGSize sizeThatFits(const CGSize& size) const override;
    void layoutSubviews() override;

  protected:
    std::string describeContent() const override;

  private:
    void commonSetup();
    void textDidChange();
    const UIFont& measuringFont() const;

    std::optional<std::string> text_;
    std::optional<NSAttributedString> attributed_;
    UIFont font_ = UIFont::defaultFont(defaultFontSize);
    UIColor textColor_ = UIColor::black();
    NSTextAlignment alignment_ = NSTextAlignment::natural;
    int numberOfLines_ = 1;
    NSLineBreakMode lineBreakMode_ = NSLineBreakMode::byTruncatingTail;
    bool adjustsFontSize_ = false;
    CGFloat minimumScaleFactor_ = 0;
    CGFloat preferredMaxLayoutWidth_ = 0;
    bool enabled_ = true;
    std::optional<CGRect> drawnTextRect_;
};

}  // namespace kit
