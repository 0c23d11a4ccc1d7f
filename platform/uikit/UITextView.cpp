/*
 * Keeps a multi-line text as a plain string and, when one is set, an attributed string whose
 * characters the plain one mirrors. The setters for text, font and insets mark the view for
 * layout, and layoutSubviews() turns the measured size into the scrollable content size. Focus
 * runs through UIView's responder calls: the delegate is asked first, then the did-hooks tell the
 * delegate and the keyboard. Simulated typing takes the focus, asks about the change and only then
 * edits.
 */
#include "uikit/UITextView.h"

#include <algorithm>

#include "uikit/DescribeText.h"
#include "uikit/TextMetrics.h"
#include "uikit/UIKeyboard.h"

namespace kit {

UITextView::UITextView() : UITextView(CGRect::zero()) {}

UITextView::UITextView(const CGRect& frame) : UIScrollView(frame) {
    commonSetup();
}

UITextView::UITextView(const Coder& coder) : UIScrollView(coder) {
    commonSetup();
}

UITextView::~UITextView() {
    // Tests the flag, not isFirstResponder(): the responder slot is a weak pointer, which no
    // longer locks to a view being destroyed.
    if (editing_) UIKeyboard::inputDidEndEditing();
}

void UITextView::commonSetup() {
    setBackgroundColor(UIColor::white());
}

const std::string& UITextView::text() const {
    return text_;
}

void UITextView::setText(std::string text) {
    text_ = std::move(text);
    attributed_.reset();
    textDidChange();
}

NSAttributedString UITextView::attributedText() const {
    if (attributed_) return *attributed_;
    NSParagraphStyle style;
    style.alignment = alignment_;
    return NSAttributedString(text_, {.font = font_, .foregroundColor = textColor_, .paragraphStyle = style});
}

void UITextView::setAttributedText(std::optional<NSAttributedString> text) {
    attributed_ = std::move(text);
    // Read from attributed_ because text was just moved from; passing none empties the plain text
    // too.
    text_ = attributed_ ? attributed_->string() : std::string();
    textDidChange();
}

void UITextView::setFont(std::optional<UIFont> font) {
    font_ = font ? *font : UIFont::defaultFont(12);
    textDidChange();
}

void UITextView::setTextColor(std::optional<UIColor> color) {
    textColor_ = color.value_or(UIColor::black());
}

void UITextView::setTextContainerInset(const UIEdgeInsets& insets) {
    containerInset_ = insets;
    textDidChange();
}

void UITextView::setEditable(bool editable) {
    editable_ = editable;
    if (!editable_ && isFirstResponder()) resignFirstResponder();
}

void UITextView::setDelegate(std::weak_ptr<UITextViewDelegate> delegate) {
    delegate_ = delegate;
    UIScrollView::setDelegate(std::weak_ptr<UIScrollViewDelegate>(delegate.lock()));
}

void UITextView::textDidChange() {
    setNeedsLayout();
}

const UIFont& UITextView::measuringFont() const {
    // Only the first run's font counts, so later runs are measured as if set in it.
    if (attributed_ && !attributed_->runs().empty() && attributed_->runs().front().attributes.font) {
        return *attributed_->runs().front().attributes.font;
    }
    return font_;
}

// A positive width wraps the text in what the sides leave and comes back unchanged; otherwise the
// text is measured with the unlimited width and its own width plus the sides is returned. With
// side insets of 0 and a padding of 5, width 100 wraps at 90, and width 8 is raised from -2 to 1.
// The height is never less than one line plus the insets.
CGSize UITextView::sizeThatFits(const CGSize& size) const {
    CGFloat sides = containerInset_.left + containerInset_.right + 2 * container_.lineFragmentPadding;
    CGFloat width = size.width > 0 ? std::max<CGFloat>(1, size.width - sides) : TextMetrics::unlimited;
    CGSize text = TextMetrics::size(text_, measuringFont(), width, container_.maximumNumberOfLines);
    CGFloat height = std::max(text.height, TextMetrics::lineHeight(measuringFont()));
    return {size.width > 0 ? size.width : text.width + sides,
            height + containerInset_.top + containerInset_.bottom};
}

CGSize UITextView::intrinsicContentSize() const {
    if (isScrollEnabled()) return {noIntrinsicMetric, noIntrinsicMetric};
    return sizeThatFits({bounds().width(), 0});
}

void UITextView::layoutSubviews() {
    UIScrollView::layoutSubviews();
    setContentSize(sizeThatFits({bounds().width(), 0}));
}

bool UITextView::canResignFirstResponder() const {
    auto listener = delegate();
    // The delegate takes a non-const view, hence the cast; with no delegate or no shared owner,
    // resigning is allowed.
    auto self = std::const_pointer_cast<UITextView>(sharedAs<UITextView>());
    return !listener || !self || listener->textViewShouldEndEditing(self);
}

bool UITextView::becomeFirstResponder() {
    if (isFirstResponder()) return true;
    if (!canBecomeFirstResponder()) return false;
    auto self = sharedAs<UITextView>();
    if (auto listener = delegate(); listener && self && !listener->textViewShouldBeginEditing(self))
        return false;
    // Lives until the return, so it spans both the former holder's resignation and this view's
    // didBecomeFirstResponder().
    UIKeyboard::Handover handover;
    return UIScrollView::becomeFirstResponder();
}

void UITextView::didBecomeFirstResponder() {
    editing_ = true;
    auto self = sharedAs<UITextView>();
    if (auto listener = delegate(); listener && self) listener->textViewDidBeginEditing(self);
    UIKeyboard::inputDidBeginEditing();
}

// The responder slot is cleared before this hook runs, so the delegate already sees isEditing() as
// false.
void UITextView::didResignFirstResponder() {
    editing_ = false;
    auto self = sharedAs<UITextView>();
    if (auto listener = delegate(); listener && self) listener->textViewDidEndEditing(self);
    UIKeyboard::inputDidEndEditing();
}

// Returns none on success, otherwise the reason for the refusal. The range counts UTF-16 units: on
// "abc", replace asks about {0, 3} and append about {3, 0}, so typing "de" leaves "de" or "abcde".
std::optional<std::string> UITextView::simulateTyping(const std::string& text, TypingMode mode) {
    if (auto refusal = touchRefusal()) return refusal;
    auto self = sharedAs<UITextView>();
    if (!becomeFirstResponder()) return "cannot edit";
    std::size_t length = NSAttributedString::utf16Length(text_);
    NSRange range = mode == TypingMode::replace ? NSRange{0, length} : NSRange{length, 0};
    auto listener = delegate();
    if (listener && self && !listener->textViewShouldChangeTextIn(self, range, text)) {
        return "refused by the delegate";
    }
    if (attributed_) {
        NSMutableAttributedString edited(*attributed_);
        edited.replaceCharacters(range, text);
        setAttributedText(edited);
    } else {
        setText(mode == TypingMode::replace ? text : text_ + text);
    }
    if (listener && self) listener->textViewDidChange(self);
    return std::nullopt;
}

std::string UITextView::describeContent() const {
    std::string line;
    if (!text_.empty()) appendPart(line, describeText(text_));
    if (!editable_) appendPart(line, "readonly");
    if (isEditing()) appendPart(line, "editing");
    appendPart(line, UIScrollView::describeContent());
    return line;
}

}  // namespace kit
