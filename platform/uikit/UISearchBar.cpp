/*
 * Builds a search bar out of a text field and a cancel button, and passes their events to the
 * bar's delegate. An event goes from the child to the relay, which looks up the bar and its
 * delegate and makes the matching call. Text, placeholder and first responder requests go the
 * other way, straight to the field. The children exist only once postInit has run: before that,
 * reads give empty answers and text or placeholder writes are dropped, while the cancel button's
 * title is remembered.
 */
#include "uikit/UISearchBar.h"

#include <algorithm>

#include "uikit/DescribeText.h"

namespace kit {

// Turns the inner field's and the cancel button's events into the bar's delegate calls. The bar owns it;
// it sees the bar weakly.
class UISearchBar::FieldRelay : public Object, public UITextFieldDelegate {
  public:
    // The bar holds the relay, so a shared pointer back would form a cycle and neither would be
    // freed. The action names registered here must match those given to addTarget in buildContent.
    explicit FieldRelay(std::weak_ptr<UISearchBar> bar) : bar_(std::move(bar)) {
        registerAction("textDidChange:", [this](const Sender&) {
            if (auto [bar, listener] = target(); listener) listener->searchBarTextDidChange(bar, bar->text());
        });
        registerAction("cancelTapped:", [this](const Sender&) {
            if (auto [bar, listener] = target(); listener) listener->searchBarCancelButtonClicked(bar);
        });
    }

    bool textFieldShouldBeginEditing(const std::shared_ptr<UITextField>&) override {
        auto [bar, listener] = target();
        // Without a delegate the answer is yes, so a bar that nobody listens to can still be
        // edited. The other questions below follow the same rule.
        return !listener || listener->searchBarShouldBeginEditing(bar);
    }
    void textFieldDidBeginEditing(const std::shared_ptr<UITextField>&) override {
        if (auto [bar, listener] = target(); listener) listener->searchBarTextDidBeginEditing(bar);
    }
    bool textFieldShouldEndEditing(const std::shared_ptr<UITextField>&) override {
        auto [bar, listener] = target();
        return !listener || listener->searchBarShouldEndEditing(bar);
    }
    void textFieldDidEndEditing(const std::shared_ptr<UITextField>&) override {
        if (auto [bar, listener] = target(); listener) listener->searchBarTextDidEndEditing(bar);
    }
    bool textFieldShouldChangeCharactersIn(const std::shared_ptr<UITextField>&, NSRange range,
                                           const std::string& replacement) override {
        auto [bar, listener] = target();
        return !listener || listener->searchBarShouldChangeTextIn(bar, range, replacement);
    }
    bool textFieldShouldReturn(const std::shared_ptr<UITextField>&) override {
        if (auto [bar, listener] = target(); listener) listener->searchBarSearchButtonClicked(bar);
        // The field gets the same answer whether or not a delegate heard of the search.
        return true;
    }

  private:
    // The delegate is found through a live bar, so a listener that is not null implies a bar that
    // is not null; that is why the callers test the listener alone. The shared pointers returned
    // keep both alive during the call.
    std::pair<std::shared_ptr<UISearchBar>, std::shared_ptr<UISearchBarDelegate>> target() const {
        auto bar = bar_.lock();
        return {bar, bar ? bar->delegate() : nullptr};
    }

    std::weak_ptr<UISearchBar> bar_;
};

UISearchBar::UISearchBar() : UISearchBar(CGRect{0, 0, 0, barHeight}) {}

UISearchBar::UISearchBar(const CGRect& frame) : UIView(frame) {}

UISearchBar::UISearchBar(const Coder& coder) : UIView(coder) {}

void UISearchBar::postInit() {
    // The relay needs a weak pointer to the bar, and no shared pointer owns the bar yet while its
    // constructor runs. The content is therefore built here.
    UIView::postInit();
    buildContent();
}

void UISearchBar::buildContent() {
    relay_ = std::make_shared<FieldRelay>(sharedAs<UISearchBar>());
    content_ = make<UIView>(bounds());
    // The content view follows the bar's size through this mask, and layoutSubviews measures from
    // the content view's bounds.
    content_->setAutoresizingMask(UIViewAutoresizing::flexibleWidth | UIViewAutoresizing::flexibleHeight);
    addSubview(content_);
    field_ = make<UITextField>();
    field_->setReturnKeyType(UIReturnKeyType::search);
    field_->setBorderStyle(UITextBorderStyle::roundedRect);
    field_->setDelegate(relay_);
    field_->addTarget(relay_, "textDidChange:", UIControlEvents::editingChanged);
    content_->addSubview(field_);
    cancel_ = make<UIButton>(UIButtonType::system);
    cancel_->setTitle(cancelText_, UIControlState::normal);
    cancel_->setHidden(true);
    cancel_->addTarget(relay_, "cancelTapped:", UIControlEvents::touchUpInside);
    content_->addSubview(cancel_);
    setNeedsLayout();
}

std::string UISearchBar::text() const {
    return field_ ? field_->text() : std::string();
}

void UISearchBar::setText(std::string text) {
    if (field_) field_->setText(std::move(text));
}

std::optional<std::string> UISearchBar::placeholder() const {
    return field_ ? field_->placeholder() : std::nullopt;
}

void UISearchBar::setPlaceholder(std::optional<std::string> placeholder) {
    if (field_) field_->setPlaceholder(std::move(placeholder));
}

void UISearchBar::setShowsCancelButton(bool shows, bool) {
    // Kept apart from the button's hidden state because layout, the description and the simulated
    // tap all read it. The second argument is ignored, so the change is immediate.
    showsCancel_ = shows;
    if (cancel_) cancel_->setHidden(!shows);
    setNeedsLayout();
}

void UISearchBar::setCancelButtonText(std::string text) {
    cancelText_ = std::move(text);
    if (cancel_) cancel_->setTitle(cancelText_, UIControlState::normal);
    // A new title can change the button's width, and with it the room left for the field.
    setNeedsLayout();
}

bool UISearchBar::enablesReturnKeyAutomatically() const {
    return field_ && field_->enablesReturnKeyAutomatically();
}

void UISearchBar::setEnablesReturnKeyAutomatically(bool enables) {
    if (field_) field_->setEnablesReturnKeyAutomatically(enables);
}

bool UISearchBar::becomeFirstResponder() {
    // The field takes the key input on the bar's behalf, so the bar counts as first responder
    // exactly when its field does.
    return field_ && field_->becomeFirstResponder();
}

bool UISearchBar::resignFirstResponder() {
    // With no field there is nothing to give up, so this succeeds, as UIResponder's contract
    // expects.
    return !field_ || field_->resignFirstResponder();
}

bool UISearchBar::isFirstResponder() const {
    return field_ && field_->isFirstResponder();
}

void UISearchBar::simulateSearchButton() {
    // Goes through the field's return key, so that the delegate hears of the search by way of the
    // relay, as it would for typed input. The result is dropped on purpose.
    if (field_) (void)field_->simulateReturnKey();
}

std::optional<std::string> UISearchBar::simulateCancelButton() {
    if (!showsCancel_ || !cancel_) return "no cancel button";
    return cancel_->simulateTap();
}

CGSize UISearchBar::sizeThatFits(const CGSize&) const {
    // Ignores the size offered and keeps the current width; just the height is fixed.
    return {bounds().width(), barHeight};
}

// The field fills the bar less a margin; a shown cancel button takes its width off the trailing end.
void UISearchBar::layoutSubviews() {
    UIView::layoutSubviews();
    if (!content_) return;
    constexpr CGFloat margin = 8;
    CGRect area = content_->bounds().insetBy(margin, 6);
    // A bar too small for its margins may leave a null rectangle, and the frames below are then
    // worked out from zeros.
    if (area.isNull()) area = CGRect::zero();
    CGFloat cancelWidth = 0;
    if (showsCancel_) {
        cancelWidth = cancel_->intrinsicContentSize().width;
        cancel_->setFrame({area.maxX() - cancelWidth, area.minY(), cancelWidth, area.height()});
        // The margin is added after the button is placed, so it becomes the gap between the two.
        // With content 320 wide the area runs from 8 to 312; a button 50 wide starts at 262, and
        // the field takes 304 - 58 = 246 points and ends at 254.
        cancelWidth += margin;
    }
    // The floor of zero keeps the field's width from going negative when the button needs more
    // room than the area has.
    field_->setFrame(
        {area.minX(), area.minY(), std::max<CGFloat>(0, area.width() - cancelWidth), area.height()});
}

std::string UISearchBar::describeContent() const {
    std::string line;
    if (!text().empty()) appendPart(line, describeText(text()));
    if (auto shown = placeholder()) appendPart(line, "placeholder=" + describeText(*shown));
    if (showsCancel_) appendPart(line, "cancel=" + describeText(cancelText_));
    return line;
}

}  // namespace kit
