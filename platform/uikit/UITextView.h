#pragma once

#include <memory>
#include <optional>
#include <string>

#include "uikit/NSAttributedString.h"
#include "uikit/NSTextContainer.h"
#include "uikit/UIFont.h"
#include "uikit/UIScrollView.h"
#include "uikit/UITextInputTraits.h"

namespace kit {

class UITextView;

// What a text view asks and tells its delegate, besides scrolling; the defaults allow everything.
class UITextViewDelegate : public UIScrollViewDelegate {
  public:
    virtual bool textViewShouldBeginEditing(const std::shared_ptr<UITextView>& textView) { return true; }
    virtual void textViewDidBeginEditing(const std::shared_ptr<UITextView>& textView) {}
    virtual bool textViewShouldEndEditing(const std::shared_ptr<UITextView>& textView) { return true; }
    virtual void textViewDidEndEditing(const std::shared_ptr<UITextView>& textView) {}
    virtual bool textViewShouldChangeTextIn(const std::shared_ptr<UITextView>& textView, NSRange range,
                                            const std::string& replacement) {
        return true;
    }
    virtual void textViewDidChange(const std::shared_ptr<UITextView>& textView) {}
};

// A scrolling, multi-line text, editable unless told otherwise. The text sits inside the container inset
// and the line padding; its measured size is the content size.
class UITextView : public UIScrollView {
  public:
    UITextView();
    explicit UITextView(const CGRect& frame);
    explicit UITextView(const Coder& coder);
    // A field that goes away while editing takes the keyboard down with it.
    ~UITextView() override;

    const std::string& text() const;
    // Replaces any attributed text. Sends no change to the delegate.
    virtual void setText(std::string text);
    // The attributed text set, or the plain text with the view's attributes.
    NSAttributedString attributedText() const;
    void setAttributedText(std::optional<NSAttributedString> text);

    const UIFont& font() const { return font_; }
    void setFont(std::optional<UIFont> font);
    const UIColor& textColor() const { return textColor_; }
    void setTextColor(std::optional<UIColor> color);
    NSTextAlignment textAlignment() const { return alignment_; }
    void setTextAlignment(NSTextAlignment alignment) { alignment_ = alignment; }
    const UIEdgeInsets& textContainerInset() const { return containerInset_; }
    void setTextContainerInset(const UIEdgeInsets& insets);
    NSTextContainer& textContainer() { return container_; }
    const NSTextContainer& textContainer() const { return container_; }
    bool isEditable() const { return editable_; }
    void setEditable(bool editable);
    bool isSelectable() const { return selectable_; }
    void setSelectable(bool selectable) { selectable_ = selectable; }

    UIKeyboardType keyboardType() const { return traits_.keyboardType; }
    void setKeyboardType(UIKeyboardType type) { traits_.keyboardType = type; }
    UIReturnKeyType returnKeyType() const { return traits_.returnKeyType; }
    void setReturnKeyType(UIReturnKeyType type) { traits_.returnKeyType = type; }

    std::shared_ptr<UITextViewDelegate> delegate() const { return delegate_.lock(); }
    // The same object is the scroll delegate.
    void setDelegate(std::weak_ptr<UITextViewDelegate> delegate);
    bool isEditing() const { return isFirstResponder(); }

    std::shared_ptr<UIView> inputAccessoryView() const override { return inputAccessoryView_; }
    void setInputAccessoryView(std::shared_ptr<UIView> view) { inputAccessoryView_ = std::move(view); }

    bool canBecomeFirstResponder() const override { return editable_; }
    bool canResignFirstResponder() const override;
    bool becomeFirstResponder() override;

    // Typing from the host or a test, as UITextField's; an accepted change tells the delegate.
    [[nodiscard]] std::optional<std::string> simulateTyping(const std::string& text,
                                                            TypingMode mode = TypingMode::replace);

    // The text's height for the width, with the insets and the padding.
    CGSize sizeThatFits(const CGSize& size) const override;
    CGSize intrinsicContentSize() const override;
    void layoutSubviews() override;

  protected:
    void didBecomeFirstResponder() override;
    void didResignFirstResponder() override;
    std::string describeContent() const override;

  private:
    void commonSetup();
    void textDidChange();
    const UIFont& measuringFont() const;

    std::string text_;
    std::optional<NSAttributedString> attributed_;
    UIFont font_ = UIFont::defaultFont(12);
    UIColor textColor_ = UIColor::black();
    NSTextAlignment alignment_ = NSTextAlignment::natural;
    UIEdgeInsets containerInset_{8, 0, 8, 0};
    NSTextContainer container_;
    bool editable_ = true;
    bool selectable_ = true;
    UITextInputTraits traits_;
    std::weak_ptr<UITextViewDelegate> delegate_;
    std::shared_ptr<UIView> inputAccessoryView_;
    bool editing_ = false;
};

}  // namespace kit
