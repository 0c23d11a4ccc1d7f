#pragma once

#include <memory>
#include <optional>
#include <string>

#include "uikit/NSAttributedString.h"
#include "uikit/NSRange.h"
#include "uikit/UIControl.h"
#include "uikit/UIFont.h"
#include "uikit/UITextInputTraits.h"

namespace kit {

class UITextField;

enum class UITextBorderStyle { none = 0, line = 1, bezel = 2, roundedRect = 3 };
enum class UITextFieldViewMode { never = 0, whileEditing = 1, unlessEditing = 2, always = 3 };

// What a text field asks and tells its delegate; the defaults allow everything and do nothing.
class UITextFieldDelegate {
  public:
    virtual ~UITextFieldDelegate() = default;
    virtual bool textFieldShouldBeginEditing(const std::shared_ptr<UITextField>& textField) { return true; }
    virtual void textFieldDidBeginEditing(const std::shared_ptr<UITextField>& textField) {}
    virtual bool textFieldShouldEndEditing(const std::shared_ptr<UITextField>& textField) { return true; }
    virtual void textFieldDidEndEditing(const std::shared_ptr<UITextField>& textField) {}
    // `range` is in the field's text, in UTF-16 units, as the platform counts.
    virtual bool textFieldShouldChangeCharactersIn(const std::shared_ptr<UITextField>& textField,
                                                   NSRange range, const std::string& replacement) {
        return true;
    }
    virtual bool textFieldShouldClear(const std::shared_ptr<UITextField>& textField) { return true; }
    virtual bool textFieldShouldReturn(const std::shared_ptr<UITextField>& textField) { return true; }
};

// A one-line text input. It edits while it is first responder, which brings the keyboard up; the
// delegate hears the begin and end of editing and the return key. Text set by code sends no event; text
// typed (through simulateTyping, as the host and tests type) sends editing changed. A secure field never
// shows its text in a dump.
class UITextField : public UIControl {
  public:
    UITextField();
    explicit UITextField(const CGRect& frame);
    explicit UITextField(const Coder& coder);
    // A field that goes away while editing takes the keyboard down with it.
    ~UITextField() override;

    const std::string& text() const { return text_; }
    // Subclasses may override to act after the text is stored.
    virtual void setText(std::string text);
    const std::optional<std::string>& placeholder() const { return placeholder_; }
    // Also sets the attributed placeholder, in the placeholder grey.
    virtual void setPlaceholder(std::optional<std::string> placeholder);
    const std::optional<NSAttributedString>& attributedPlaceholder() const { return attributedPlaceholder_; }
    // Also sets the plain placeholder to its text.
    void setAttributedPlaceholder(std::optional<NSAttributedString> placeholder);
    static UIColor placeholderColor();

    const UIFont& font() const { return font_; }
    // None gives the system font at 17.
    void setFont(std::optional<UIFont> font);
    const UIColor& textColor() const { return textColor_; }
    void setTextColor(std::optional<UIColor> color) { textColor_ = color.value_or(UIColor::black()); }
    NSTextAlignment textAlignment() const { return alignment_; }
    void setTextAlignment(NSTextAlignment alignment) { alignment_ = alignment; }
    UITextBorderStyle borderStyle() const { return borderStyle_; }
    void setBorderStyle(UITextBorderStyle style) { borderStyle_ = style; }
    bool clearsOnBeginEditing() const { return clearsOnBegin_; }
    void setClearsOnBeginEditing(bool clears) { clearsOnBegin_ = clears; }
    UITextFieldViewMode clearButtonMode() const { return clearButtonMode_; }
    void setClearButtonMode(UITextFieldViewMode mode) { clearButtonMode_ = mode; }
    bool adjustsFontSizeToFitWidth() const { return adjustsFontSize_; }
    void setAdjustsFontSizeToFitWidth(bool adjusts) { adjustsFontSize_ = adjusts; }

    // Keyboard traits.
    UIKeyboardType keyboardType() const { return traits_.keyboardType; }
    void setKeyboardType(UIKeyboardType type) { traits_.keyboardType = type; }
    UIReturnKeyType returnKeyType() const { return traits_.returnKeyType; }
    void setReturnKeyType(UIReturnKeyType type) { traits_.returnKeyType = type; }
    UITextAutocorrectionType autocorrectionType() const { return traits_.autocorrectionType; }
    void setAutocorrectionType(UITextAutocorrectionType type) { traits_.autocorrectionType = type; }
    UITextAutocapitalizationType autocapitalizationType() const { return traits_.autocapitalizationType; }
    void setAutocapitalizationType(UITextAutocapitalizationType type) {
        traits_.autocapitalizationType = type;
    }
    bool isSecureTextEntry() const { return traits_.isSecureTextEntry; }
    void setSecureTextEntry(bool secure) { traits_.isSecureTextEntry = secure; }
    bool enablesReturnKeyAutomatically() const { return traits_.enablesReturnKeyAutomatically; }
    void setEnablesReturnKeyAutomatically(bool enables) { traits_.enablesReturnKeyAutomatically = enables; }

    // Side views, owned by the field and shown by their modes.
    const std::shared_ptr<UIView>& leftView() const { return leftView_; }
    void setLeftView(std::shared_ptr<UIView> view);
    UITextFieldViewMode leftViewMode() const { return leftViewMode_; }
    void setLeftViewMode(UITextFieldViewMode mode);
    const std::shared_ptr<UIView>& rightView() const { return rightView_; }
    void setRightView(std::shared_ptr<UIView> view);
    UITextFieldViewMode rightViewMode() const { return rightViewMode_; }
    void setRightViewMode(UITextFieldViewMode mode);

    std::shared_ptr<UITextFieldDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<UITextFieldDelegate> delegate) { delegate_ = std::move(delegate); }
    bool isEditing() const { return isFirstResponder(); }

    std::shared_ptr<UIView> inputAccessoryView() const override { return inputAccessoryView_; }
    void setInputAccessoryView(std::shared_ptr<UIView> view) { inputAccessoryView_ = std::move(view); }

    // Only an enabled field edits; the delegate may refuse either end.
    bool canBecomeFirstResponder() const override;
    bool canResignFirstResponder() const override;
    bool becomeFirstResponder() override;

    // Typing from the host or a test: the field starts editing, the delegate may refuse the change, and an
    // accepted change sends editing changed. Gives the reason when the field could not take it.
    [[nodiscard]] std::optional<std::string> simulateTyping(const std::string& text,
                                                            TypingMode mode = TypingMode::replace);
    // The return key: asks the delegate, and on yes sends did-end-on-exit. The delegate's answer.
    [[nodiscard]] bool simulateReturnKey();

    CGSize intrinsicContentSize() const override;
    void layoutSubviews() override;

  protected:
    void didBecomeFirstResponder() override;
    void didResignFirstResponder() override;
    std::string describeContent() const override;

  private:
    void commonSetup();
    bool showsSideView(UITextFieldViewMode mode) const;
    void placeSideViews();

    std::string text_;
    std::optional<std::string> placeholder_;
    std::optional<NSAttributedString> attributedPlaceholder_;
    UIFont font_ = UIFont::defaultFont(17);
    UIColor textColor_ = UIColor::black();
    NSTextAlignment alignment_ = NSTextAlignment::natural;
    UITextBorderStyle borderStyle_ = UITextBorderStyle::none;
    bool clearsOnBegin_ = false;
    UITextFieldViewMode clearButtonMode_ = UITextFieldViewMode::never;
    bool adjustsFontSize_ = false;
    UITextInputTraits traits_;
    std::shared_ptr<UIView> leftView_;
    std::shared_ptr<UIView> rightView_;
    UITextFieldViewMode leftViewMode_ = UITextFieldViewMode::never;
    UITextFieldViewMode rightViewMode_ = UITextFieldViewMode::never;
    std::weak_ptr<UITextFieldDelegate> delegate_;
    std::shared_ptr<UIView> inputAccessoryView_;
    bool editing_ = false;
};

}  // namespace kit
