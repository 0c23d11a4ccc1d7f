/*
 * Turns the current customer and the shop's settings into the side menu's rows and draws them as a
 * table. buildMenuItems makes the sections, ReloadMenuData stores them in menuItems, and the table
 * callbacks answer from that stored copy, so a change of customer or settings shows only after
 * another ReloadMenuData. The header row is the exception: its name and credit are read afresh
 * whenever its cell is filled. Section 0 is always the header, and the height, cell and separator
 * code rely on that.
 */
#include "shell/RightMenuViewController.h"

#include <cmath>

#include "core/Formatters.h"
#include "core/GlobalVariables.h"
#include "core/StringExt.h"
#include "foundation/Localize.h"
#include "models/CustomerModel.h"
#include "shell/MenuTableViewUserInfo.h"
#include "shell/RightViewCell.h"
#include "shell/ShellScenes.h"
#include "ui/MainStoryboard.h"
#include "ui/UIApplicationExt.h"
#include "ui/UIColorExt.h"
#include "uikit/SceneViews.h"
#include "uikit/UIApplication.h"
#include "uikit/UIImage.h"
#include "uikit/UINavigationController.h"
#include "uikit/UIScreen.h"
#include "uikit/UIStoryboard.h"

namespace app {

namespace {

constexpr const char* kScene = "RightMenuViewController";
constexpr const char* kHeaderCell = "MenuTableViewUserInfo";
constexpr const char* kItemCell = "cell";
// The same 240 points in which MenuTableViewUserInfo::fromScene lays out the header, so its fixed
// frames fit the row.
constexpr kit::CGFloat kHeaderHeight = 240;
constexpr kit::CGFloat kItemHeight = 50;
constexpr kit::CGFloat kIconWidth = 60;

constexpr const char* kCreditLabel = "موجودی اعتبار : ";
constexpr const char* kNoCredit = "موجودی اعتبار : - ";
constexpr const char* kWalletTitle = "افزایش اعتبار";

using my = UIColorExt::my;

const ShopSettings& settings() {
    return GlobalVariables::shared().ShopSetting;
}

bool isSignedIn() {
    return currentCustomer().id > 0;
}

bool rightToLeftForced() {
    return UIApplicationExt::MySemantic() == kit::UISemanticContentAttribute::forceRightToLeft;
}

// Row positions depend on the customer and the settings, so a row is identified by its VCId and
// not by its index. A guest in catalog mode with neither a referral entry nor languages gets four
// rows; a signed-in customer with everything on gets eight.
std::vector<RightMenuViewController::menuItem> entries() {
    using Item = RightMenuViewController::menuItem;
    std::vector<Item> items;
    items.emplace_back(kit::localized("لیست علاقه مندی ها"), true, "ic_favorite", "Favorite");
    items.emplace_back(kit::localized("پیام ها"), true, "ic_forum", "Notifications");
    if (isSignedIn()) items.emplace_back(kit::localized(kWalletTitle), true, "ic_gift_box", "Wallet");
    if (!settings().plugins_catalog_mode) {
        items.emplace_back(kit::localized("تاریخچه سفارشات"), true, "ic_7_days",
                           "OrderHistoryViewController");
    }
    if (const auto& refer = settings().introduce_to_friends) {
        items.emplace_back(refer->sidebar_title, true, "ic_send", "IntroduceToFreindViewController");
    }
    items.emplace_back(settings().rssMenuName, true, "ic_rss", "RSSFeed");
    items.emplace_back(settings().lotteryMenuName, true, "ic_lottery", "Lottery");
    if (settings().languages_list) {
        items.emplace_back(kit::localized("انتخاب زبان"), true, "ic_compare", "Languages");
    }
    return items;
}

// The credit as a whole number of the signed 64-bit range; none when it cannot be one.
std::optional<std::int64_t> wholeCredit(double credit) {
    // Infinity and NaN have no integer value, and the comparisons below would let NaN through.
    if (!std::isfinite(credit)) return std::nullopt;
    const double whole = std::trunc(credit);
    // The bounds differ on purpose: -2^63 is a valid 64-bit value, while 2^63 is one past the
    // largest. Casting a double outside this range is undefined behaviour, so the test has to come
    // before the cast. A credit of 1250.75 passes as 1250.
    if (whole < -0x1p63 || whole >= 0x1p63) return std::nullopt;
    return static_cast<std::int64_t>(whole);
}

// The scene's view: the table with its two prototype cells.
std::shared_ptr<kit::UIView> buildMenuTable(kit::UIViewController&) {
    auto table = kit::make<kit::UITableView>(kit::UIScreen::main().bounds(), kit::UITableViewStyle::plain);
    table->registerNib([] { return RightViewCell::fromScene(); }, kItemCell);
    table->registerNib([] { return MenuTableViewUserInfo::fromScene(); }, kHeaderCell);
    return table;
}

}  // namespace

void registerMenuScenes() {
    // A scene already registered under this name is kept, so a repeated call changes nothing.
    if (kit::UIStoryboard::hasScene(kMainStoryboard, kScene)) return;
    kit::UIStoryboard::registerScene(kMainStoryboard, kScene, [] {
        auto menu = kit::make<RightMenuViewController>(kit::Coder{});
        // The second step is empty because the table has no outlets to connect; each cell connects
        // its own when it is built.
        kit::setSceneViews(*menu, {buildMenuTable, {}});
        return std::static_pointer_cast<kit::UIViewController>(menu);
    });
}

RightMenuViewController::RightMenuViewController(kit::UITableViewStyle style)
    : kit::UITableViewController(style) {}

RightMenuViewController::RightMenuViewController(std::string nibName)
    : kit::UITableViewController(std::move(nibName)) {}

RightMenuViewController::RightMenuViewController(const kit::Coder& coder)
    : kit::UITableViewController(coder) {}

void RightMenuViewController::viewDidLoad() {
    kit::UITableViewController::viewDidLoad();
    // Comes before ReloadMenuData because the sections depend on the customer it reads again: the
    // wallet and login entries follow from the customer's id.
    LoadingUserOptions();
    ReloadMenuData();
    auto table = tableView();
    if (table) table->setBackgroundColor(UIColorExt::color(my::white));
    if (auto navigation = navigationController()) navigation->setNavigationBarHidden(true, true);
    // The header reaches up under the status bar.
    const kit::CGFloat statusBar = kit::UIApplication::shared().statusBarFrame().height();
    // A negative top inset moves the content up: with a 20-point status bar it is -20, and the
    // header starts 20 points higher.
    if (table) table->setContentInset({-statusBar, 0, 0, 0});
}

RightMenuViewController::Sections RightMenuViewController::buildMenuItems() {
    Sections sections;
    // A blank entry that only gives section 0 its single row; headerCell takes nothing from it.
    sections.push_back({menuItem()});
    sections.push_back(entries());
    const auto& pages = settings().ShopPages;
    if (!pages.empty()) {
        std::vector<menuItem> section;
        for (const auto& page : pages) {
            // A null page is skipped. The empty image makes itemCell drop the icon, and the page's
            // id travels as the entry's param.
            if (page) section.emplace_back(page->title, true, "", "ShopPages", page->page_id);
        }
        sections.push_back(std::move(section));
    }
    // Login is always the last section, but its index varies: 3 when the shop has pages, 2 when it
    // has none.
    if (!isSignedIn()) {
        sections.push_back({menuItem(kit::localized("ورود به حساب کاربری"), true, "ic_unlock", "Login")});
    }
    return sections;
}

void RightMenuViewController::ReloadMenuData() {
    // Assigned before reloadData, since the table asks for its section and row counts from
    // menuItems.
    menuItems = buildMenuItems();
    // A menu that was never shown builds its table when its view loads.
    if (auto table = std::dynamic_pointer_cast<kit::UITableView>(viewIfLoaded())) table->reloadData();
}

std::string RightMenuViewController::headerName() {
    const CustomerModel& customer = currentCustomer();
    // A blank first name falls back to the username, even when a last name is present.
    if (StringExt::isBlank(customer.first_name)) return customer.username;
    return customer.first_name + " " + customer.last_name;
}

std::string RightMenuViewController::creditLine() {
    // Catalog mode leaves the line empty, which is different from the dash shown for no credit.
    if (settings().plugins_catalog_mode) return "";
    const double credit = currentCustomer().credit;
    const auto whole = wholeCredit(credit);
    // A credit that cannot be written as a whole number shows as none rather than as a wrong amount.
    if (credit == 0 || !whole) return kit::localized(kNoCredit);
    return kit::localized(std::string(kCreditLabel) + formatPrice(*whole));
}

int RightMenuViewController::numberOfSections(const std::shared_ptr<kit::UITableView>&) {
    return static_cast<int>(menuItems.size());
}

int RightMenuViewController::numberOfRows(const std::shared_ptr<kit::UITableView>&, int section) {
    // An index outside the sections counts as no rows. The sign is tested first because a negative
    // value cast to size_t would become a huge index.
    if (section < 0 || section >= static_cast<int>(menuItems.size())) return 0;
    return static_cast<int>(menuItems[static_cast<std::size_t>(section)].size());
}

// The pointer leads into menuItems and dangles once ReloadMenuData replaces them, so copy the
// entry before anything that may rebuild the menu. An index outside the sections or rows gives
// null.
const RightMenuViewController::menuItem* RightMenuViewController::itemAt(
    const kit::IndexPath& indexPath) const {
    if (indexPath.section < 0 || indexPath.section >= static_cast<int>(menuItems.size())) return nullptr;
    const auto& section = menuItems[static_cast<std::size_t>(indexPath.section)];
    if (indexPath.row < 0 || indexPath.row >= static_cast<int>(section.size())) return nullptr;
    return &section[static_cast<std::size_t>(indexPath.row)];
}

std::shared_ptr<kit::UITableViewCell> RightMenuViewController::cellForRow(
    const std::shared_ptr<kit::UITableView>& tableView, const kit::IndexPath& indexPath) {
    auto cell = indexPath.section == 0 ? headerCell(tableView) : itemCell(tableView, indexPath);
    // The table always gets a cell: a plain empty one stands in when the prototype cannot be
    // dequeued or is of another class.
    return cell ? cell : kit::make<kit::UITableViewCell>();
}

std::shared_ptr<kit::UITableViewCell> RightMenuViewController::headerCell(
    const std::shared_ptr<kit::UITableView>& tableView) {
    auto cell = std::dynamic_pointer_cast<MenuTableViewUserInfo>(tableView->dequeueReusableCell(kHeaderCell));
    // Without both labels the cell goes back unfilled; a null cell is replaced in cellForRow.
    if (!cell || !cell->lbl_name || !cell->lbl_value) return cell;
    cell->lbl_name->setText(headerName());
    cell->lbl_value->setText(creditLine());
    // Otherwise the labels keep the right alignment that fromScene gave them.
    if (rightToLeftForced()) {
        cell->lbl_name->setTextAlignment(kit::NSTextAlignment::center);
        cell->lbl_value->setTextAlignment(kit::NSTextAlignment::center);
    }
    return cell;
}

std::shared_ptr<kit::UITableViewCell> RightMenuViewController::itemCell(
    const std::shared_ptr<kit::UITableView>& tableView, const kit::IndexPath& indexPath) {
    auto cell =
        std::dynamic_pointer_cast<RightViewCell>(tableView->dequeueReusableCell(kItemCell, indexPath));
    const menuItem* item = itemAt(indexPath);
    if (!cell || !item) return cell;
    if (cell->lbl_title) {
        cell->lbl_title->setText(item->title);
        cell->lbl_title->setTextColor(UIColorExt::color(my::blacklight));
        if (rightToLeftForced()) cell->lbl_title->setTextAlignment(kit::NSTextAlignment::left);
    }
    // Width, visibility and picture are set for rows with and without an icon because cells are
    // reused: one that last showed a shop page has a zero-width, hidden icon and needs both
    // undone.
    const bool hasIcon = !item->image.empty();
    if (cell->con_width_img_icon) cell->con_width_img_icon->setConstant(hasIcon ? kIconWidth : 0);
    if (cell->img_icon) {
        cell->img_icon->setHidden(!hasIcon);
        if (hasIcon) cell->img_icon->setImage(kit::UIImage::named(item->image));
    }
    return cell;
}

std::optional<kit::CGFloat> RightMenuViewController::heightForRow(const std::shared_ptr<kit::UITableView>&,
                                                                  const kit::IndexPath& indexPath) {
    return indexPath.section == 0 ? kHeaderHeight : kItemHeight;
}

std::shared_ptr<kit::UIView> RightMenuViewController::viewForHeader(
    const std::shared_ptr<kit::UITableView>& tableView, int section) {
    // The header row has no line above it; each later section begins with a one-point line across
    // the table's width.
    if (section == 0) return nullptr;
    auto line = kit::make<kit::UIView>(kit::CGRect{0, 0, tableView->frame().width(), 1});
    line->setBackgroundColor(UIColorExt::color(my::blacklight));
    return line;
}

}  // namespace app
