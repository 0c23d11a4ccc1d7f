/*
 * Builds an alert or action sheet that offers a list of files, each behind its own button. make
 * adds the file actions in list order and the cancel action after them, then has the view loaded
 * and styles the buttons that now exist. A tap hands the file's address to open, which passes it
 * on to the application helper. filesOf converts an order line's files into the type make expects,
 * so order downloads can use the same dialog.
 */
#include "product/DownloadsDialog.h"

#include "foundation/Localize.h"
#include "services/IconFont.h"
#include "ui/UIApplicationExt.h"
#include "ui/UIButtonExt.h"
#include "ui/UIColorExt.h"
#include "ui/UIFontExt.h"
#include "uikit/UIAlertAction.h"
#include "uikit/UIButton.h"

namespace app::DownloadsDialog {

namespace {

constexpr const char* kMessage = "لینک ها در مرورگرتان باز می شود و قابل دانلود و ذخیره سازی هستند.";
constexpr const char* kCancel = "لغو";

}  // namespace

void open(const std::string& file) {
    UIApplicationExt::openWebAddress(file);
}

// Order and duplicates are kept, and the source's `url` lands in the field called `file`. An empty
// list gives an empty result, for which make builds a dialog with just the cancel button.
std::vector<downloadsModel> filesOf(const std::vector<OrderDetailsModel::Download_files>& files) {
    std::vector<downloadsModel> made;
    for (const auto& download : files) {
        downloadsModel file;
        file.name = download.name;
        file.file = download.url;
        made.push_back(std::move(file));
    }
    return made;
}

std::shared_ptr<kit::UIAlertController> make(const std::string& title,
                                             const std::vector<downloadsModel>& files,
                                             kit::UIAlertControllerStyle style) {
    auto dialog = kit::make<kit::UIAlertController>(title, kit::localized(kMessage), style);
    std::vector<std::shared_ptr<kit::UIAlertAction>> actions;
    for (const auto& download : files) {
        // The address is copied into the closure, because `download` refers into the caller's
        // vector, which may be gone by the time the button is tapped.
        actions.push_back(kit::make<kit::UIAlertAction>(
            download.name, kit::UIAlertActionStyle::defaultStyle,
            [file = download.file](const std::shared_ptr<kit::UIAlertAction>&) { open(file); }));
        // The action is also kept in `actions`, since buttonForAction needs the same object later
        // to find its button.
        dialog->addAction(actions.back());
    }
    // It has no handler, so choosing it runs no code of ours.
    auto cancel = kit::make<kit::UIAlertAction>(kit::localized(kCancel), kit::UIAlertActionStyle::cancel);
    dialog->addAction(cancel);
    // The dialog makes its buttons with its view, and again for every action added, so they are styled last.
    dialog->loadViewIfNeeded();
    for (const auto& action : actions) {
        auto button = dialog->buttonForAction(action);
        // An action without a button is skipped for styling alone; it stays in the dialog with its
        // handler.
        if (!button) continue;
        button->titleLabel()->setFont(UIFontExt::mediumFont());
        button->setImage(kit::IconFont::image(kit::IconGlyph::download, {15, 15}, kit::UIColor::green()),
                         kit::UIControlState::normal);
        button->setTintColor(UIColorExt::color(UIColorExt::my::blue));
        UIButtonExt::RightImageButton(*button);
    }
    if (auto button = dialog->buttonForAction(cancel)) {
        button->titleLabel()->setFont(UIFontExt::mediumFont());
        button->setTitleColor(UIColorExt::color(UIColorExt::my::blacklight), kit::UIControlState::normal);
    }
    return dialog;
}

}  // namespace app::DownloadsDialog
