/*
 * Presents a dimmed full-screen view for sharing text items and records the share as an effect on
 * its first appearance. No activity is chosen here: complete is called with the outcome, dismisses
 * the controller if it is presented, and then reports to the handler.
 */
#include "services/UIActivityViewController.h"

#include "services/Effects.h"
#include "uikit/UIScreen.h"
#include "uikit/UIView.h"

namespace kit {

namespace {

// The separator goes before every part but the first, so an empty list gives an empty string.
std::string joined(const std::vector<std::string>& parts, const std::string& separator) {
    std::string out;
    for (std::size_t i = 0; i < parts.size(); ++i) out += (i ? separator : std::string()) + parts[i];
    return out;
}

}  // namespace

UIActivityViewController::UIActivityViewController(std::vector<std::string> activityItems,
                                                   std::vector<std::string> applicationActivities)
    : items_(std::move(activityItems)), activities_(std::move(applicationActivities)) {
    setModalPresentationStyle(UIModalPresentationStyle::overFullScreen);
}

std::string UIActivityViewController::sharedText() const {
    return joined(items_, " ");
}

void UIActivityViewController::loadView() {
    auto root = make<UIView>(UIScreen::main().bounds());
    root->setBackgroundColor(UIColor::black().withAlphaComponent(0.4));
    setView(root);
}

void UIActivityViewController::viewDidAppear(bool animated) {
    UIViewController::viewDidAppear(animated);
    // Appearing again, for instance after another screen covered this one, must not record a
    // second share.
    if (recorded_) return;
    recorded_ = true;
    Effects::shared().record(EffectKind::share, {{"text", joined(items_, "\n")},
                                                 {"items", std::to_string(items_.size())},
                                                 {"excluded", joined(excluded_, "\n")}});
}

// An empty activity type means nothing was chosen, and the handler then receives false.
void UIActivityViewController::complete(const std::string& activityType) {
    // Copied so that the closure does not depend on this controller when the dismissal finishes.
    auto handler = completionWithItemsHandler;
    auto finish = [handler, activityType] {
        if (handler) handler(activityType, !activityType.empty());
    };
    if (presentingViewController()) {
        dismiss(true, finish);
    } else {
        finish();
    }
}

}  // namespace kit
