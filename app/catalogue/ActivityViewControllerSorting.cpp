/*
 * Handles the two ways a user changes what the list asks for: the sort dialog and the search bar.
 * The sort button opens the dialog, a choice there goes to chooseSort, and that marks the option,
 * redraws the button and restarts the list. The search handlers change searchParameter, call
 * resetList and then ask for products. In each path the new choice is stored before createProducts
 * runs.
 */
#include "catalogue/ActivityViewController.h"
#include "core/GlobalVariables.h"
#include "core/StringExt.h"
#include "ui/UIColorExt.h"
#include "ui/UIFontExt.h"
#include "ui/UIImageExt.h"
#include "ui/UIViewOverlays.h"
#include "uikit/HexColor.h"
#include "uikit/UIAlertAction.h"
#include "uikit/UIAlertController.h"
#include "uikit/UIBarButtonItem.h"
#include "uikit/UIButton.h"
#include "uikit/UIImage.h"
#include "uikit/UINavigationItem.h"

namespace app {

namespace {

// Must equal the name registered in postInit, since the button finds its handler by this text.
constexpr const char* kSortAction = "btn_sortAction:";
constexpr const char* kUnsorted = "مرتب سازی";

void styleDialogButton(const std::shared_ptr<kit::UIButton>& button) {
    if (!button) return;
    button->titleLabel()->setFont(UIFontExt::mediumFont());
    button->setTitleColor(UIColorExt::color(UIColorExt::my::blacklight), kit::UIControlState::normal);
}

}  // namespace

// Builds a new button on each call and replaces the right bar item with it. The title is the name
// of the first selected option, or the default text when there are no options or none is selected.
void ActivityViewController::SetFilterButton() {
    auto button = kit::make<kit::UIButton>(kit::UIButtonType::custom);
    button->titleLabel()->setFont(UIFontExt::smallFont());
    std::string title = kUnsorted;
    if (SortOptions) {
        for (const auto& option : *SortOptions) {
            if (option.selected) {
                title = option.name;
                break;
            }
        }
    }
    button->setTitle(title, kit::UIControlState::normal);
    auto tint = kit::HexColor::color(GlobalVariables::shared().ShopSetting.APPSecondColor);
    if (auto arrow = kit::UIImage::named("ic_arrow_drop_down"))
        button->setImage(UIImageExt::imageWithColorWithColor1(*arrow, tint), kit::UIControlState::normal);
    button->addTarget(sharedAs<kit::Object>(), kSortAction, kit::UIControlEvents::touchUpInside);
    button->setBackgroundColor(kit::UIColor::clear());
    button->setTitleColor(UIColorExt::color(UIColorExt::my::secondColor), kit::UIControlState::normal);
    navigationItem()->setRightBarButtonItem(
        kit::make<kit::UIBarButtonItem>(std::static_pointer_cast<kit::UIView>(button)));
}

void ActivityViewController::btn_sortAction_(const kit::Object::Sender&) {
    if (!SortOptions) return;
    auto dialog = kit::make<kit::UIAlertController>("   مرتب سازی", "مرتب سازی بر اساس",
                                                    kit::UIAlertControllerStyle::alert);
    // The actions hold the screen weakly, so a dialog presented by the screen does not in turn
    // keep it alive.
    std::weak_ptr<ActivityViewController> weak = sharedAs<ActivityViewController>();
    std::vector<std::pair<std::shared_ptr<kit::UIAlertAction>, bool>> added;
    for (std::size_t i = 0; i < SortOptions->size(); ++i) {
        auto action = kit::make<kit::UIAlertAction>(
            (*SortOptions)[i].name, kit::UIAlertActionStyle::defaultStyle, [weak, i](const auto&) {
                if (auto self = weak.lock()) self->chooseSort(i);
            });
        dialog->addAction(action);
        added.emplace_back(action, (*SortOptions)[i].selected);
    }
    auto cancel = kit::make<kit::UIAlertAction>("لغو", kit::UIAlertActionStyle::cancel);
    dialog->addAction(cancel);
    // The view is loaded first because the styling below needs the buttons that belong to the
    // actions.
    dialog->loadViewIfNeeded();
    for (const auto& [action, selected] : added) {
        auto button = dialog->buttonForAction(action);
        styleDialogButton(button);
        if (button && selected) button->setBackgroundColor(UIColorExt::color(UIColorExt::my::whitedark));
    }
    styleDialogButton(dialog->buttonForAction(cancel));
    present(dialog, true);
}

void ActivityViewController::chooseSort(std::size_t index) {
    if (!SortOptions || index >= SortOptions->size()) return;
    // Clearing every flag first keeps at most one option selected: picking index 2 while 0 is
    // marked leaves only 2.
    for (auto& option : *SortOptions) option.selected = false;
    (*SortOptions)[index].selected = true;
    UIViewExt::showActivityIndicatory(view());
    // Runs after the flags change, since the button takes its title from them.
    SetFilterButton();
    createProducts(true);
}

// Replaces the search with the bar's text: "tea" gives a map of Search to "tea", while blank text
// or a null bar removes the search altogether.
void ActivityViewController::searchBarSearchButtonClicked(
    const std::shared_ptr<kit::UISearchBar>& searchBar) {
    DismisKeyboard();
    auto text = searchBar ? searchBar->text() : std::string();
    if (StringExt::isBlank(text))
        searchParameter.reset();
    else
        searchParameter = std::map<std::string, std::string>{{"Search", text}};
    // The list is reset here, so createProducts is called without its restart flag, unlike in
    // chooseSort.
    resetList();
    UIViewExt::showActivityIndicatory(view());
    createProducts(false);
}

void ActivityViewController::searchBarCancelButtonClicked(
    const std::shared_ptr<kit::UISearchBar>& searchBar) {
    DismisKeyboard();
    // Text still in the bar keeps the current search and list; only a blank bar goes on to drop
    // the search and load again.
    if (searchBar && !StringExt::isBlank(searchBar->text())) return;
    searchParameter.reset();
    resetList();
    UIViewExt::showActivityIndicatory(view());
    createProducts(false);
}

}  // namespace app
