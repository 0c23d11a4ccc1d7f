#pragma once

#include <memory>
#include <string>
#include <vector>

#include "cart/OrderDetailsModel.h"
#include "models/downloadsModel.h"
#include "uikit/UIAlertController.h"

namespace app {

// The list of a free download's files: one button per file in order, each opening its address in the
// browser, then "لغو". The product page shows it as an alert, the option sheet as an action sheet.
namespace DownloadsDialog {

std::shared_ptr<kit::UIAlertController> make(const std::string& title,
                                             const std::vector<downloadsModel>& files,
                                             kit::UIAlertControllerStyle style);
// Download addresses come from the shop: only web addresses are opened.
void open(const std::string& file);
// An order line's files as the dialog lists them.
std::vector<downloadsModel> filesOf(const std::vector<OrderDetailsModel::Download_files>& files);

}  // namespace DownloadsDialog

}  // namespace app
