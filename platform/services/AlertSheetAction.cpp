/*
 * Runs the handler from a local copy, so the running function does not depend on the member
 * handler_ staying unchanged.
 */
#include "services/AlertSheetAction.h"

#include "uikit/UIButton.h"

namespace kit {

AlertSheetAction::AlertSheetAction(std::string title, AlertSheetActionStyle style, Handler handler)
    : title_(std::move(title)), style_(style), handler_(std::move(handler)) {}

void AlertSheetAction::runHandler() {
    if (!handler_) return;
    auto handler = handler_;
    handler(sharedAs<AlertSheetAction>());
}

}  // namespace kit
