/*
 * Builds an alert or action sheet as a dimmed full-screen view with a white box of equal rows, and
 * routes taps to the actions. Content changes before the view loads are just stored; after that, a
 * new message or action rebuilds the whole box. A button tap and tapAction both end in choose,
 * which dismisses the alert and runs the handler from the dismissal's completion.
 */
#include "uikit/UIAlertController.h"

#include <algorithm>

#include "uikit/UIButton.h"
#include "uikit/UILabel.h"
#include "uikit/UIScreen.h"

namespace kit {

namespace {

constexpr CGFloat kBoxWidth = 270;
constexpr CGFloat kRowHeight = 44;
constexpr const char* kChooseAction = "kit.alertActionTapped:";

}  // namespace

UIAlertController::UIAlertController(std::optional<std::string> title, std::optional<std::string> message,
                                     UIAlertControllerStyle style)
    : message_(std::move(message)), style_(style) {
    setTitle(std::move(title));
    setModalPresentationStyle(UIModalPresentationStyle::custom);
}

void UIAlertController::setMessage(std::optional<std::string> message) {
    message_ = std::move(message);
    if (isViewLoaded()) rebuild();
}

void UIAlertController::addAction(const std::shared_ptr<UIAlertAction>& action) {
    if (!action) return;
    actions_.push_back(action);
    if (isViewLoaded()) rebuild();
}

// An action without a title matches no string, not even an empty one. A null result means the tap
// was accepted.
std::optional<std::string> UIAlertController::tapAction(const std::string& title) {
    auto it =
        std::find_if(actions_.begin(), actions_.end(), [&](const auto& a) { return a->title() == title; });
    if (it == actions_.end()) return "no action titled " + title;
    if (!(*it)->isEnabled()) return "disabled";
    choose(*it);
    return std::nullopt;
}

void UIAlertController::choose(const std::shared_ptr<UIAlertAction>& action) {
    if (!action) return;
    // The closure holds the action itself, so it outlives the alert if the alert is released by
    // the dismissal.
    dismiss(true, [action] { action->runHandler(); });
}

// Relies on rebuild adding one button per action in the same order. An unknown action gives an
// index past the end, and before the view loads there are no buttons, so both cases return null.
std::shared_ptr<UIButton> UIAlertController::buttonForAction(
    const std::shared_ptr<UIAlertAction>& action) const {
    auto it = std::find(actions_.begin(), actions_.end(), action);
    auto index = static_cast<std::size_t>(it - actions_.begin());
    return index < buttons_.size() ? buttons_[index] : nullptr;
}

void UIAlertController::loadView() {
    auto root = make<UIView>(UIScreen::main().bounds());
    root->setBackgroundColor(UIColor::black().withAlphaComponent(0.4));
    setView(root);
    // Has to follow setView, since rebuild returns early without a loaded root view.
    rebuild();
}

void UIAlertController::rebuild() {
    auto root = viewIfLoaded();
    if (!root) return;
    if (box_) box_->removeFromSuperview();
    buttons_.clear();
    box_ = make<UIView>();
    box_->setBackgroundColor(UIColor::white());
    CGFloat y = 0;
    for (const auto& text : {title(), message_}) {
        // A missing title or message takes no row, so y grows by 44 for each row that exists.
        if (!text) continue;
        auto label = make<UILabel>(CGRect{8, y, kBoxWidth - 16, kRowHeight});
        label->setText(text);
        label->setNumberOfLines(0);
        label->setTextAlignment(NSTextAlignment::center);
        box_->addSubview(label);
        y += kRowHeight;
    }
    // The alert owns its buttons and each button keeps its closure, so a strong pointer here would
    // form a cycle and keep the alert alive.
    std::weak_ptr<UIAlertController> weak = sharedAs<UIAlertController>();
    for (const auto& action : actions_) {
        auto button = make<UIButton>(UIButtonType::system);
        button->setFrame({0, y, kBoxWidth, kRowHeight});
        button->setTitle(action->title(), 0);
        button->setEnabled(action->isEnabled());
        std::weak_ptr<UIAlertAction> weakAction = action;
        button->registerAction(kChooseAction, [weak, weakAction](const Sender&) {
            auto alert = weak.lock();
            if (alert) alert->choose(weakAction.lock());
        });
        button->addTarget(button, kChooseAction, UIControlEvents::touchUpInside);
        box_->addSubview(button);
        buttons_.push_back(button);
        y += kRowHeight;
    }
    CGRect area = root->bounds();
    // An alert is centred and a sheet sits on the bottom edge. With four rows y is 176, so in a
    // 320 by 480 area at the origin the box starts at x 25, and its top is 152 for an alert or 304
    // for a sheet.
    CGFloat top = style_ == UIAlertControllerStyle::alert ? (area.height() - y) / 2 : area.maxY() - y;
    box_->setFrame({(area.width() - kBoxWidth) / 2, top, kBoxWidth, y});
    root->addSubview(box_);
}

}  // namespace kit
