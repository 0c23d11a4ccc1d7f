#pragma once

#include <string>

#include "uikit/UITableView.h"

namespace app::UITableViewExt {

// Shows the empty-state picture and message behind the rows and hides the separators. optionalY is
// accepted and not used.
void AddEmptyBackground(kit::UITableView& table, const std::string& message, int optionalY = 0);

}  // namespace app::UITableViewExt
