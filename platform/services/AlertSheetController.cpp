/*
 * Builds a box of two labels and a growing stack of buttons, and leads each choice through
 * choose(). The box exists from postInit on, before any view is loaded, so actions can be added
 * before the screen is presented. Both addAction and loadView end in place(), which lays out the
 * whole stack again from the current list of actions.
 */
#include "services/AlertSheetController.h"

#include <algorithm>

#include "uikit/UIAppearance.h"
#include "uikit/UIButton.h"
#include "uikit/UILabel.h"
#include "uikit/UIScreen.h"

namespace kit {

namespace {

constexpr CGFloat kWidth = 300;
constexpr CGFloat kRow = 44;
constexpr const char* kContainer = "AlertSheetController";
constexpr const char* kChooseAction = "kit.alertSheetActionTapped:";

}  // namespace

AlertSheetController::AlertSheetController(std::string title, std::string message, AlertSheetStyle style)
    : style_(style), message_(std::move(message)) {
    setTitle(std::move(title));
    setModalPresentationStyle(UIModalPresentationStyle::overFullScreen);
}

void AlertSheetController::postInit() {
    UIViewController::postInit();
    UIAppearance::ContainerScope scope(kContainer);
    box_ = make<UIView>();
    box_->setBackgroundColor(UIColor::white());
    titleLabel_ = make<UILabel>();
    titleLabel_->setText(title());
    titleLabel_->setTextAlignment(NSTextAlignment::center);
    messageLabel_ = make<UILabel>();
    messageLabel_->setText(message_);
    messageLabel_->setNumberOfLines(0);
    messageLabel_->setTextAlignment(NSTextAlignment::center);
    box_->addSubview(titleLabel_);
    box_->addSubview(messageLabel_);
}

void AlertSheetController::addAction(const std::shared_ptr<AlertSheetAction>& action) {
    // An action is added once at most; a second button would replace button_ and leave the first
    // in the box with no action owning it.
    if (!action || std::find(actions_.begin(), actions_.end(), action) != actions_.end()) return;
    UIAppearance::ContainerScope scope(kContainer);
    auto button = make<UIButton>(UIButtonType::custom);
    // The button gives its title label its own default font after the label was made; the presenter's
    // label look is meant for that label too.
    UIAppearance::apply(*button->titleLabel());
    button->setTitle(action->title(), 0);
    button->setTitleColor(UIColor::black(), 0);
    std::weak_ptr<AlertSheetController> weak = sharedAs<AlertSheetController>();
    // The action owns its button and the button owns this closure, so a strong pointer to the
    // action here would be a cycle that keeps both alive.
    std::weak_ptr<AlertSheetAction> weakAction = action;
    button->registerAction(kChooseAction, [weak, weakAction](const Sender&) {
        if (auto controller = weak.lock()) controller->choose(weakAction.lock());
    });
    // The button is its own target because kChooseAction is registered on the button, not on the
    // controller.
    button->addTarget(button, kChooseAction, UIControlEvents::touchUpInside);
    action->button_ = button;
    actions_.push_back(action);
    box_->addSubview(button);
    place();
}

std::optional<std::string> AlertSheetController::tapAction(const std::string& title) {
    auto it =
        std::find_if(actions_.begin(), actions_.end(), [&](const auto& a) { return a->title() == title; });
    if (it == actions_.end()) return "no action titled " + title;
    choose(*it);
    return std::nullopt;
}

void AlertSheetController::choose(const std::shared_ptr<AlertSheetAction>& action) {
    if (!action) return;
    // The closure holds the action itself, so its handler can still run if the controller is
    // released during the dismissal.
    dismiss(true, [action] { action->runHandler(); });
}

void AlertSheetController::loadView() {
    auto root = make<UIView>(UIScreen::main().bounds());
    root->setBackgroundColor(UIColor::black().withAlphaComponent(0.4));
    root->addSubview(box_);
    setView(root);
    place();
}

void AlertSheetController::place() {
    CGFloat y = 0;
    titleLabel_->setFrame({8, y, kWidth - 16, kRow});
    y += kRow;
    messageLabel_->setFrame({8, y, kWidth - 16, kRow});
    y += kRow;
    for (const auto& action : actions_) {
        action->button()->setFrame({0, y, kWidth, kRow});
        y += kRow;
    }
    CGRect area = UIScreen::main().bounds();
    // Here y is the full height of the stack. With two actions it is 4 * 44 = 176, so on a 375 by
    // 667 screen an alert starts at 245.5, an action sheet at 491, and both at x = 37.5.
    CGFloat top = style_ == AlertSheetStyle::alert ? (area.height() - y) / 2 : area.maxY() - y;
    box_->setFrame({(area.width() - kWidth) / 2, top, kWidth, y});
}

}  // namespace kit
