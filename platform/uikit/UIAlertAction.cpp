/*
 * Hands the action itself to its handler, called through a local copy; an action without a handler
 * does nothing.
 */
#include "uikit/UIAlertAction.h"

namespace kit {

UIAlertAction::UIAlertAction(std::optional<std::string> title, UIAlertActionStyle style, Handler handler)
    : title_(std::move(title)), style_(style), handler_(std::move(handler)) {}

void UIAlertAction::runHandler() {
    if (!handler_) return;
    auto handler = handler_;
    handler(sharedAs<UIAlertAction>());
}

}  // namespace kit
