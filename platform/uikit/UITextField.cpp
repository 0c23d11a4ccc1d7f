/*
 * Runs a one-line text input through focus, typing and the return key. becomeFirstResponder asks
 * the delegate before handing over to UIControl, and the two did-hooks then keep editing_, the
 * side views, the delegate, the control's targets and UIKeyboard in step. simulateTyping goes
 * through the same focus path before it changes the text. Delegate calls are skipped when there is
 * no delegate or no shared pointer to the field, and the answer then counts as yes.
 */
#include "uikit/UITextField.h"

#include <algorithm>

#include "uikit/DescribeText.h"
#include "uikit/TextMetrics.h"
#include "uikit/UIKeyboard.h"

namespace kit {

UITextField::UITextField() : UITextField(CGRect::zero()) {}

UITextField::UITextField(const CGRect& frame) : UIControl(frame) {
    commonSetup();
}

UITextField::UITextField(const Coder& coder) : UIControl(coder) {
    commonSetup();
}

UITextField::~UITextField() {
    // editing_ is set and cleared by the did-hooks, so a field that has already resigned does not
    // report a second end.
    if (editing_) UIKeyboard::inputDidEndEditing();
}

void UITextField::commonSetup() {
    setContentVerticalAlignment(UIControlContentVerticalAlignment::center);
}

UIColor UITextField::placeholderColor() {
    return UIColor::withWhite(0.7, 1);
}

void UITextField::setText(std::string text) {
    text_ = std::move(text);
    setNeedsLayout();
}

void UITextField::setPlaceholder(std::optional<std::string> placeholder) {
    placeholder_ = std::move(placeholder);
    // Cleared first, so passing none leaves neither form of the placeholder behind.
    attributedPlaceholder_.reset();
    if (placeholder_) {
        attributedPlaceholder_ =
            NSAttributedString(*placeholder_, {.font = font_, .foregroundColor = placeholderColor()});
    }
}

void UITextField::setAttributedPlaceholder(std::optional<NSAttributedString> placeholder) {
    attributedPlaceholder_ = std::move(placeholder);
    placeholder_ =
        attributedPlaceholder_ ? std::optional<std::string>(attributedPlaceholder_->string()) : std::nullopt;
}

void UITextField::setFont(std::optional<UIFont> font) {
    font_ = font ? *font : UIFont::defaultFont(17);
    setNeedsLayout();
}

void UITextField::setLeftView(std::shared_ptr<UIView> view) {
    // The app may have moved the old view to another parent since; it is then left where it is.
    if (leftView_ && leftView_->superview().get() == this) leftView_->removeFromSuperview();
    leftView_ = std::move(view);
    if (leftView_) addSubview(leftView_);
    placeSideViews();
}

void UITextField::setLeftViewMode(UITextFieldViewMode mode) {
    leftViewMode_ = mode;
    placeSideViews();
}

void UITextField::setRightView(std::shared_ptr<UIView> view) {
    if (rightView_ && rightView_->superview().get() == this) rightView_->removeFromSuperview();
    rightView_ = std::move(view);
    if (rightView_) addSubview(rightView_);
    placeSideViews();
}

void UITextField::setRightViewMode(UITextFieldViewMode mode) {
    rightViewMode_ = mode;
    placeSideViews();
}

// The two editing modes follow first responder status through isEditing(), not editing_, so
// placeSideViews has to run again when that status changes.
bool UITextField::showsSideView(UITextFieldViewMode mode) const {
    switch (mode) {
        case UITextFieldViewMode::never:
            return false;
        case UITextFieldViewMode::whileEditing:
            return isEditing();
        case UITextFieldViewMode::unlessEditing:
            return !isEditing();
        case UITextFieldViewMode::always:
            return true;
    }
    // Reached only by a value outside the enum, which shows nothing.
    return false;
}

// Side views sit at the ends, centred vertically, keeping their own sizes.
void UITextField::placeSideViews() {
    CGRect b = bounds();
    if (leftView_) {
        leftView_->setHidden(!showsSideView(leftViewMode_));
        CGSize size = leftView_->frame().size;
        leftView_->setFrame({b.minX(), b.midY() - size.height / 2, size.width, size.height});
    }
    if (rightView_) {
        rightView_->setHidden(!showsSideView(rightViewMode_));
        CGSize size = rightView_->frame().size;
        // In a field 200 by 40 with its origin at zero, a right view 20 by 20 lands at x 180, y
        // 10.
        rightView_->setFrame({b.maxX() - size.width, b.midY() - size.height / 2, size.width, size.height});
    }
}

void UITextField::layoutSubviews() {
    UIControl::layoutSubviews();
    placeSideViews();
}

bool UITextField::canBecomeFirstResponder() const {
    return isEnabled();
}

bool UITextField::canResignFirstResponder() const {
    auto listener = delegate();
    // The delegate takes a pointer to a non-const field, so the const of this method is cast away.
    auto self = std::const_pointer_cast<UITextField>(sharedAs<UITextField>());
    return !listener || !self || listener->textFieldShouldEndEditing(self);
}

bool UITextField::becomeFirstResponder() {
    // A field already editing does not ask the delegate again, so repeated simulateTyping calls
    // ask to begin only once.
    if (isFirstResponder()) return true;
    if (!canBecomeFirstResponder()) return false;
    auto self = sharedAs<UITextField>();
    if (auto listener = delegate(); listener && self && !listener->textFieldShouldBeginEditing(self))
        return false;
    // A named local lives until the return, so it spans the whole base call; an unnamed temporary
    // would end before it.
    UIKeyboard::Handover handover;
    return UIControl::becomeFirstResponder();
}

void UITextField::didBecomeFirstResponder() {
    editing_ = true;
    auto self = sharedAs<UITextField>();
    // Clears the member directly, so setText overrides do not run and no editingChanged is sent.
    // The delegate already sees the empty text in textFieldDidBeginEditing.
    if (clearsOnBegin_) text_.clear();
    placeSideViews();
    if (auto listener = delegate(); listener && self) listener->textFieldDidBeginEditing(self);
    sendActions(UIControlEvents::editingDidBegin);
    UIKeyboard::inputDidBeginEditing();
}

void UITextField::didResignFirstResponder() {
    editing_ = false;
    auto self = sharedAs<UITextField>();
    placeSideViews();
    if (auto listener = delegate(); listener && self) listener->textFieldDidEndEditing(self);
    sendActions(UIControlEvents::editingDidEnd);
    UIKeyboard::inputDidEndEditing();
}

std::optional<std::string> UITextField::simulateTyping(const std::string& text, TypingMode mode) {
    if (auto refusal = touchRefusal()) return refusal;
    auto self = sharedAs<UITextField>();
    if (!becomeFirstResponder()) return "cannot edit";
    // Measured after becomeFirstResponder, which may have emptied the text. For "abc", replace
    // gives the range {0, 3} and the other mode {3, 0}, an insertion at the end.
    std::size_t length = NSAttributedString::utf16Length(text_);
    NSRange range = mode == TypingMode::replace ? NSRange{0, length} : NSRange{length, 0};
    if (auto listener = delegate();
        listener && self && !listener->textFieldShouldChangeCharactersIn(self, range, text)) {
        // The text stays as it was, but the field is not made to resign.
        return "refused by the delegate";
    }
    // Stored before the event goes out, so targets of editingChanged read the new text.
    setText(mode == TypingMode::replace ? text : text_ + text);
    sendActions(UIControlEvents::editingChanged);
    return std::nullopt;
}

// Neither answer adds a line break or resigns here; ending the edit is left to the delegate or a
// target.
bool UITextField::simulateReturnKey() {
    auto self = sharedAs<UITextField>();
    auto listener = delegate();
    bool answer = !listener || !self || listener->textFieldShouldReturn(self);
    if (answer) sendActions(UIControlEvents::editingDidEndOnExit);
    return answer;
}

CGSize UITextField::intrinsicContentSize() const {
    std::string shown = text_.empty() ? placeholder_.value_or("") : text_;
    CGSize size = TextMetrics::size(shown, font_);
    CGFloat border = borderStyle_ == UITextBorderStyle::none ? 0 : 7;
    // Text measuring 100 by 20 with a line height of 20 asks for 114 by 34 with a border. The line
    // height is a minimum, so an empty field keeps one line.
    return {size.width + 2 * border, std::max(size.height, TextMetrics::lineHeight(font_)) + 2 * border};
}

std::string UITextField::describeContent() const {
    std::string line;
    if (!text_.empty()) {
        // An empty secure field falls through to its placeholder, so "secure" also tells that some
        // text is present.
        appendPart(line, isSecureTextEntry() ? std::string("secure") : describeText(text_));
    } else if (placeholder_) {
        appendPart(line, "placeholder=" + describeText(*placeholder_));
    }
    if (isEditing()) appendPart(line, "editing");
    appendPart(line, UIControl::describeContent());
    return line;
}

}  // namespace kit
