// What the side menu does: routing a tapped entry, going back home, refreshing the customer and choosing
// the language.
#include "catalogue/ActivityViewController.h"
#include "content/PageviewController.h"
#include "core/GlobalVariables.h"
#include "foundation/Localize.h"
#include "models/CustomerModel.h"
#include "models/ProductCategoriesModel.h"
#include "services/AlertSheetController.h"
#include "services/IconFont.h"
#include "services/SideDrawerController.h"
#include "shell/AppDelegate.h"
#include "shell/MainTabbarViewController.h"
#include "shell/RightMenuViewController.h"
#include "ui/CustomerLanguage.h"
#include "ui/MainStoryboard.h"
#include "ui/MyUIViewController.h"
#include "ui/UIButtonExt.h"
#include "ui/UIColorExt.h"
#include "ui/UIFontExt.h"
#include "uikit/UIButton.h"
#include "uikit/UINavigationController.h"
#include "uikit/UIStoryboard.h"

namespace app {

namespace {

constexpr const char* kNotifications = "NotificationsViewController";
constexpr const char* kActivity = "ActivityViewController";
constexpr const char* kWalletTitle = "افزایش اعتبار";
constexpr int kLanguageGlyph = 391;
constexpr kit::CGFloat kLanguageIconSide = 15;

using my = UIColorExt::my;

// Empty until there is an app delegate, and also when the delegate holds no drawer, so callers
// test the result.
std::shared_ptr<kit::SideDrawerController> drawer() {
    auto delegate = AppDelegate::shared();
    return delegate ? delegate->centerContainer : nullptr;
}

// The cast also gives null when the drawer's centre is some other controller. The menu then still
// routes a tap, but push drops the screen because it has no tabs to show it in.
std::shared_ptr<MainTabbarViewController> tabBar() {
    auto container = drawer();
    return container ? std::dynamic_pointer_cast<MainTabbarViewController>(container->centerViewController())
                     : nullptr;
}

// The navigation controller of the selected tab, when the tab is one.
std::shared_ptr<kit::UINavigationController> selectedStack(const kit::UITabBarController& tabs) {
    const auto& controllers = tabs.viewControllers();
    const int index = tabs.selectedIndex();
    // The index is compared as a signed number before the cast to size_t, because a negative one
    // would turn into a huge offset. With four tabs, 0 to 3 pass, while -1 and 4 give null.
    if (index < 0 || index >= static_cast<int>(controllers.size())) return nullptr;
    return std::dynamic_pointer_cast<kit::UINavigationController>(
        controllers[static_cast<std::size_t>(index)]);
}

// The code is stored and saved before SetupMenu runs, so whatever reads the customer's language
// from there on sees the new choice. Without a delegate the choice is still saved.
void chooseLanguage(const std::string& code) {
    currentCustomer().default_language = code;
    currentCustomer().save();
    if (auto delegate = AppDelegate::shared()) delegate->SetupMenu();
}

void styleLanguageButton(kit::UIButton& button) {
    if (const auto& label = button.titleLabel()) label->setFont(UIFontExt::mediumFont());
    button.setImage(
        kit::IconFont::image(kLanguageGlyph, {kLanguageIconSide, kLanguageIconSide}, kit::UIColor::green()),
        kit::UIControlState::normal);
    button.setTintColor(UIColorExt::color(my::blue));
    UIButtonExt::RightImageButton(button);
}

void styleCancelButton(kit::UIButton& button) {
    if (const auto& label = button.titleLabel()) label->setFont(UIFontExt::mediumFont());
    button.setTitleColor(UIColorExt::color(my::blacklight), kit::UIControlState::normal);
}

}  // namespace

// Rows of section 0 and rows marked as not clickable do nothing and leave the drawer open. For the
// rest, route decides whether the drawer closes.
void RightMenuViewController::didSelectRow(const std::shared_ptr<kit::UITableView>&,
                                           const kit::IndexPath& indexPath) {
    if (indexPath.section == 0) return;
    const menuItem* tapped = itemAt(indexPath);
    if (!tapped || !tapped->clickable) return;
    // A copy: opening the language sheet or a screen may rebuild the rows.
    const menuItem item = *tapped;
    if (!route(item, tabBar())) return;
    closeDrawer(drawer());
}

// Compares VCId with fixed names, exactly and case-sensitively. An id that matches none of them
// opens nothing but still returns true, so the drawer closes; false comes back just when the
// notifications screen cannot be made.
bool RightMenuViewController::route(const menuItem& item,
                                    const std::shared_ptr<MainTabbarViewController>& tabs) {
    const std::string& id = item.VCId;
    if (id == "Favorite") {
        // Favourites and the wallet share one controller class, told apart by the flags set on it.
        // They are set before the push, so the screen has them by the time it is shown. If the
        // cast fails, list is null and push ignores it.
        auto list = std::dynamic_pointer_cast<ActivityViewController>(screen(kActivity));
        if (list) list->showWishList = true;
        push(list, tabs);
    } else if (id == "Notifications") {
        auto messages = MyUIViewController::storyboardInstance(kNotifications);
        if (!messages) return false;
        push(messages, tabs);
    } else if (id == "Wallet") {
        auto list = std::dynamic_pointer_cast<ActivityViewController>(screen(kActivity));
        if (list) {
            // The wallet has no category of its own in the menu, so one is made here that carries
            // nothing but the localized title.
            auto category = std::make_shared<ProductCategoriesModel>();
            category->name = kit::localized(kWalletTitle);
            list->CategoryModel = category;
            list->creditsList = true;
        }
        push(list, tabs);
    } else if (id == "OrderHistoryViewController" || id == "IntroduceToFreindViewController") {
        push(screen(id), tabs);
    } else if (id == "RSSFeed") {
        push(screen("PostRSSViewController"), tabs);
    } else if (id == "Lottery") {
        push(screen("LotteriesViewController"), tabs);
    } else if (id == "Languages") {
        ChangeLanguage();
    } else if (id == "ShopPages") {
        push(pageScreen(item.param), tabs);
    } else if (id == "Login") {
        // Signing in switches to an existing tab instead of pushing a screen onto the current one.
        if (tabs) tabs->GoToProfileTab();
    }
    return true;
}

std::shared_ptr<kit::UIViewController> RightMenuViewController::screen(const std::string& identifier) const {
    // A menu made in code has no storyboard of its own; its screens then come from "Main".
    auto board = storyboard();
    if (!board) board = kit::make<kit::UIStoryboard>(kMainStoryboard);
    return board->instantiateViewController(identifier);
}

// Takes the first shop page whose page_id equals the entry's param. When none matches, the screen
// is still returned, with pagemodel as it was created.
std::shared_ptr<kit::UIViewController> RightMenuViewController::pageScreen(const std::string& pageId) const {
    auto page = std::dynamic_pointer_cast<PageviewController>(screen("PageviewController"));
    if (!page) return page;
    for (const auto& model : GlobalVariables::shared().ShopSetting.ShopPages) {
        if (model && model->page_id == pageId) {
            page->pagemodel = model;
            break;
        }
    }
    return page;
}

// Does nothing when the screen or the tabs are missing, or when the selected tab is not a
// navigation controller. Because of this, route can pass on the result of a failed lookup or cast
// unchecked.
void RightMenuViewController::push(const std::shared_ptr<kit::UIViewController>& screen,
                                   const std::shared_ptr<MainTabbarViewController>& tabs) {
    if (!screen || !tabs) return;
    if (auto stack = selectedStack(*tabs)) stack->pushViewController(screen, true);
}

// The call toggles, so it counts on the drawer being open, as it is when one of its rows has just
// been tapped. The side has to be the one the menu sits on: left for an English customer, right
// for the others.
void RightMenuViewController::closeDrawer(const std::shared_ptr<kit::SideDrawerController>& drawer) {
    if (!drawer) return;
    drawer->toggleDrawerSide(customerIsEnglish() ? kit::DrawerSide::left : kit::DrawerSide::right, true);
}

// The stack of the tab being left is popped first, since after the switch selectedStack would find
// the home tab's stack instead. With five tabs the index set is 4; with no tabs the count check
// keeps -1 from being set.
void RightMenuViewController::showHome() {
    auto tabs = tabBar();
    if (!tabs) return;
    if (auto stack = selectedStack(*tabs)) stack->popToRootViewController(false);
    // Home is the last tab whichever tabs the shop removed.
    const auto count = tabs->viewControllers().size();
    if (count > 0) tabs->setSelectedIndex(static_cast<int>(count) - 1);
}

// The order matters: load comes first because it could overwrite a DeviceId set before it, and the
// id is tested last because load may change it. An id of 0 stands for no known customer, and no
// credit is asked for then.
void RightMenuViewController::LoadingUserOptions() {
    CustomerModel& customer = currentCustomer();
    customer.load();
    // The stored record may predate the push service's identifier of this run.
    const std::string& deviceId = GlobalVariables::shared().ShopSetting.DeviceId;
    if (!deviceId.empty()) customer.DeviceId = deviceId;
    if (customer.id != 0) CustomerModel::getWalletCredit();
}

void RightMenuViewController::ChangeLanguage() {
    auto sheet = kit::make<kit::AlertSheetController>(kit::localized("تغییر زبان"),
                                                      kit::localized("لطفا زبان مد نظرتان را انتخاب کنید"),
                                                      kit::AlertSheetStyle::actionSheet);
    // The list is optional. When it is absent, the loop runs over an empty vector and the sheet
    // offers nothing but the cancel entry. The loop keeps the copy made by value_or alive until it
    // ends.
    const auto& languages = GlobalVariables::shared().ShopSetting.languages_list;
    for (const auto& language : languages.value_or(std::vector<ShopLanguagesListModel>{})) {
        auto action = kit::make<kit::AlertSheetAction>(
            language.name, kit::AlertSheetActionStyle::defaultStyle,
            [code = language.code](const std::shared_ptr<kit::AlertSheetAction>&) { chooseLanguage(code); });
        sheet->addAction(action);
        if (action->button()) styleLanguageButton(*action->button());
    }
    auto cancel = kit::make<kit::AlertSheetAction>(kit::localized("لغو"), kit::AlertSheetActionStyle::cancel);
    sheet->addAction(cancel);
    if (cancel->button()) styleCancelButton(*cancel->button());
    present(sheet, true);
}

}  // namespace app
