/*
 * Shows the new-version notice as an action sheet and passes the check for a last order on to
 * LastOrderResult. The notice is driven by the update message in the shop settings, so these must
 * be loaded before ShowUpdatePopup is called. An empty message shows nothing, and an empty
 * download link leaves a sheet with just the cancel action.
 */
#include "core/GlobalVariables.h"
#include "foundation/Localize.h"
#include "home/ExploreViewController.h"
#include "home/HomeLinks.h"
#include "home/LastOrderResult.h"
#include "services/AlertSheetAction.h"
#include "services/AlertSheetController.h"
#include "services/IconFont.h"
#include "ui/UIButtonExt.h"
#include "ui/UIColorExt.h"
#include "ui/UIFontExt.h"
#include "uikit/UIButton.h"
#include "uikit/UILabel.h"

// The new-version notice and the return to an order paid in the browser.
namespace app {

namespace {

constexpr int kUpdateGlyph = 207;

}  // namespace

void ExploreViewController::ShowUpdatePopup() {
    const auto& update = GlobalVariables::shared().ShopSetting.updateMessage;
    if (update.message.empty()) return;
    auto sheet = kit::make<kit::AlertSheetController>("نسخه جدید", kit::localized(update.message),
                                                      kit::AlertSheetStyle::actionSheet);
    if (!update.download_link.empty()) {
        auto action = kit::make<kit::AlertSheetAction>(
            "بروزرسانی", kit::AlertSheetActionStyle::defaultStyle,
            [](const std::shared_ptr<kit::AlertSheetAction>&) {
                // The link is read from the settings again when tapped, so the handler captures
                // nothing and follows a link that changed while the sheet was open.
                HomeLinks::openOutside(GlobalVariables::shared().ShopSetting.updateMessage.download_link);
            });
        sheet->addAction(action);
        // The button is styled only if the action has one, and after the action was added to the
        // sheet.
        if (const auto& button = action->button()) {
            button->titleLabel()->setFont(UIFontExt::mediumFont());
            button->setImage(kit::IconFont::image(kUpdateGlyph, {15, 15}, kit::UIColor::green()),
                             kit::UIControlState::normal);
            button->setTintColor(UIColorExt::color(UIColorExt::my::blue, "FF"));
            UIButtonExt::RightImageButton(*button);
        }
    }
    auto cancel = kit::make<kit::AlertSheetAction>(kit::localized("لغو"), kit::AlertSheetActionStyle::cancel);
    // Added whether or not there is a link, so the sheet can always be dismissed.
    sheet->addAction(cancel);
    if (const auto& button = cancel->button()) {
        button->titleLabel()->setFont(UIFontExt::mediumFont());
        button->setTitleColor(UIColorExt::color(UIColorExt::my::blacklight, "FF"),
                              kit::UIControlState::normal);
    }
    present(sheet, true);
}

void ExploreViewController::CheckForLastOrder() {
    LastOrderResult::check(sharedAs<kit::UIViewController>());
}

}  // namespace app
