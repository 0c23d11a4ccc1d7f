/*
 * Builds the player screen and routes its close button through the action registered under kClose
 * in postInit, the same name loadView gives the button as its target action.
 */
#include "services/AVPlayerViewController.h"

#include "uikit/UIButton.h"
#include "uikit/UILabel.h"
#include "uikit/UIScreen.h"

namespace kit {

namespace {
constexpr const char* kClose = "close";
}  // namespace

void AVPlayerViewController::postInit() {
    UIViewController::postInit();
    registerAction(kClose, [this](const Sender&) { close(); });
}

void AVPlayerViewController::loadView() {
    const auto bounds = UIScreen::main().bounds();
    auto root = make<UIView>(bounds);
    root->setBackgroundColor(UIColor::black());
    // The line is 30 high, so starting 15 above the middle centres it: on a screen 800 high it
    // runs from 385 to 415.
    auto line = make<UILabel>(CGRect{0, bounds.size.height / 2 - 15, bounds.size.width, 30});
    // The text is taken once, so a player set after loading does not change it.
    line->setText(player ? "video: " + player->url().absoluteString : std::string("video"));
    line->setTextColor(UIColor::white());
    root->addSubview(line);
    // The system player's own way out: without it a presented player could never be left.
    auto closeButton = make<UIButton>(CGRect{{16, 28}, {60, 32}});
    closeButton->setTitle("\u2715", UIControlState::normal);
    closeButton->addTarget(sharedAs<Object>(), kClose, UIControlEvents::touchUpInside);
    root->addSubview(closeButton);
    setView(root);
}

void AVPlayerViewController::close() {
    if (player) player->pause();
    dismiss(true);
}

}  // namespace kit
