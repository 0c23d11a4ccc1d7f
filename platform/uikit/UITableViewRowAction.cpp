#include "uikit/UITableViewRowAction.h"

namespace kit {

UITableViewRowAction::UITableViewRowAction(UITableViewRowActionStyle style, std::string title,
                                           Handler handler)
    : style_(style), title_(std::move(title)), handler_(std::move(handler)) {}

void UITableViewRowAction::perform(const IndexPath& indexPath) {
    // Kept alive and intact while the handler runs, even if it drops the last reference to the action.
    auto self = sharedAs<UITableViewRowAction>();
    Handler handler = handler_;
    if (handler) handler(self, indexPath);
}

}  // namespace kit
