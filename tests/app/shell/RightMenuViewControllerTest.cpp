/*
 * Exercises the side menu from its list of entries up to the taps that steer the app. Some tests
 * call buildMenuItems() directly, which reads the shared customer and shop settings; the others
 * build a whole root with buildRoot(), holding tab bar, drawer and menu, and act on it through
 * MenuRoot. A spy delegate replaces the rebuild of the root, so a language change can be observed
 * without losing the objects under test. Settings that shape the root, such as language and
 * catalog mode, must be in place before buildRoot(), whereas later changes to the customer or
 * pages reach the table through ReloadMenuData().
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "../ui/LocalizationTable.h"
#include "account/AccountScenes.h"
#include "account/OrdersScenes.h"
#include "catalogue/ActivityViewController.h"
#include "catalogue/CatalogueScenes.h"
#include "checkout/CheckoutScenes.h"
#include "content/ContentScenes.h"
#include "content/PageviewController.h"
#include "core/Formatters.h"
#include "core/GlobalVariables.h"
#include "foundation/RunLoop.h"
#include "foundation/Testing.h"
#include "foundation/UserDefaults.h"
#include "home/HomeScenes.h"
#include "models/CustomerModel.h"
#include "product/ProductScenes.h"
#include "services/AlertSheetController.h"
#include "services/IconFont.h"
#include "services/SideDrawerController.h"
#include "shell/AppDelegate.h"
#include "shell/MainTabbarViewController.h"
#include "shell/MenuTableViewUserInfo.h"
#include "shell/RightMenuViewController.h"
#include "shell/RightViewCell.h"
#include "shell/ShellScenes.h"
#include "ui/MyUIViewController.h"
#include "ui/UIButtonExt.h"
#include "ui/UIColorExt.h"
#include "ui/UIFontExt.h"
#include "uikit/Object.h"
#include "uikit/UIApplication.h"
#include "uikit/UIButton.h"
#include "uikit/UIImage.h"
#include "uikit/UINavigationController.h"
#include "uikit/UIStoryboard.h"
#include "uikit/UIWindow.h"

namespace app {
namespace {

using my = UIColorExt::my;
using Routes = std::vector<std::vector<std::string>>;

// The credit line with a dash in place of an amount. The same string is also the lookup key in the
// English table of the alignment test, so the two uses must stay identical.
constexpr const char* kNoCredit = "موجودی اعتبار : - ";
constexpr const char* kCreditLabel = "موجودی اعتبار : ";
constexpr const char* kNotifications = "NotificationsViewController";

ShopSettings& settings() {
    return GlobalVariables::shared().ShopSetting;
}

std::shared_ptr<PagesModel> page(const std::string& pageId, const std::string& title) {
    auto model = std::make_shared<PagesModel>();
    model->page_id = pageId;
    model->title = title;
    return model;
}

ShopLanguagesListModel language(const std::string& code, const std::string& name) {
    ShopLanguagesListModel model;
    model.code = code;
    model.name = name;
    return model;
}

// Fills the shared customer in memory and saves nothing. The id decides the state: 42 gives a
// signed-in menu, while the tests pass 0 and -1 to get the guest menu.
void signIn(std::int64_t id = 42) {
    currentCustomer().id = id;
    currentCustomer().username = "sara";
    currentCustomer().first_name = "سارا";
    currentCustomer().last_name = "کریمی";
}

void referAFriend(const std::string& title) {
    IntroduceTofriendsModel refer;
    refer.sidebar_title = title;
    settings().introduce_to_friends = refer;
}

// Reduces the sections to their routes but keeps the section borders, so a comparison covers both
// grouping and order.
Routes routesOf(const RightMenuViewController::Sections& sections) {
    Routes routes;
    for (const auto& section : sections) {
        routes.emplace_back();
        for (const auto& item : section) routes.back().push_back(item.VCId);
    }
    return routes;
}

// The row of the entry with that route; the nth one when several share it.
std::optional<kit::IndexPath> rowOf(const RightMenuViewController& menu, const std::string& route,
                                    int nth = 0) {
    for (int s = 0; s < static_cast<int>(menu.menuItems.size()); ++s) {
        const auto& section = menu.menuItems[static_cast<std::size_t>(s)];
        for (int r = 0; r < static_cast<int>(section.size()); ++r) {
            // The counter drops only on a match, since && skips nth-- otherwise. For nth = 2 the
            // first two matches take it to 1 and then 0, and the third one is returned.
            if (section[static_cast<std::size_t>(r)].VCId == route && nth-- == 0) return kit::IndexPath{s, r};
        }
    }
    return std::nullopt;
}

// Stands in for the root builder: counts the rebuilds and what the customer held at that moment.
class RootSpyDelegate : public AppDelegate {
  public:
    // Does not call the base class, so the existing root stays in place after a language change
    // and the test can go on using it.
    void SetupMenu() override {
        ++setups;
        languageAtSetup = currentCustomer().default_language;
        auto stored = kit::UserDefaults::standard().dictionary("user");
        // A customer that was never saved gives an empty string here, which sets it apart from one
        // saved with a language.
        storedLanguageAtSetup =
            stored ? kit::JSON::fromPropertyList(*stored)["default_language"].stringValue() : std::string();
    }
    int setups = 0;
    std::string languageAtSetup;
    std::string storedLanguageAtSetup;
};

// The normal root as the shell builds it: the tab bar in the centre, the menu as the drawer on the side of
// the customer's language, shown in a key window.
struct MenuRoot {
    std::shared_ptr<kit::UIWindow> window;
    std::shared_ptr<kit::SideDrawerController> drawer;
    std::shared_ptr<MainTabbarViewController> tabs;
    std::shared_ptr<RightMenuViewController> menu;
    // Kept beside the drawer so that opening it and checking it refer to the side the menu was
    // really put on.
    kit::DrawerSide side = kit::DrawerSide::right;

    std::shared_ptr<kit::UINavigationController> stack(int index) const {
        // An index outside the tabs throws from at(), and a tab that is not a navigation
        // controller gives null.
        return std::dynamic_pointer_cast<kit::UINavigationController>(
            tabs->viewControllers().at(static_cast<std::size_t>(index)));
    }
    std::shared_ptr<kit::UINavigationController> selectedStack() const {
        return stack(tabs->selectedIndex());
    }
    void openDrawer() const {
        drawer->openDrawerSide(side, false);
        kit::RunLoop::main().runUntilIdle();
    }
    void tap(const kit::IndexPath& indexPath) const {
        // Calls the row handler directly, so a tap works even when the drawer is closed. The loop
        // is then moved on, giving the drawer and the pushed or presented screen time to settle
        // before the caller checks them.
        menu->didSelectRow(menu->tableView(), indexPath);
        kit::RunLoop::main().advance(1);
    }
    std::shared_ptr<kit::AlertSheetController> sheet() const {
        // Null when nothing is presented on the drawer or when the presented controller is of
        // another kind, so tests can use it as a yes-or-no check.
        return std::dynamic_pointer_cast<kit::AlertSheetController>(drawer->presentedViewController());
    }
};

class RightMenuViewControllerTest : public ::testing::Test {
  protected:
    void SetUp() override { fresh(); }

    // Also called at the start of each case in the table-driven tests, so that customer, settings,
    // scenes and call counts do not leak from one case into the next.
    void fresh() {
        kit::testing::resetPlatform();
        registerTabBarScenes();
        registerHomeScenes();
        registerCatalogueScenes();
        registerProductScenes();
        registerCheckoutScenes();
        registerOrdersScenes();
        registerContentScenes();
        registerScreenScenes();
        registerAccountScenes();
        registerMenuScenes();
        // These are the icon names the menu entries carry. Registering them lets a row find its
        // image by name, as the test of the icon rows expects.
        for (const char* name : {"ic_favorite", "ic_forum", "ic_gift_box", "ic_7_days", "ic_send", "ic_rss",
                                 "ic_lottery", "ic_compare", "ic_unlock"}) {
            kit::UIImage::registerNamed(
                name, std::make_shared<kit::UIImage>(kit::UIImageDescriptor{.name = name, .size = {24, 24}}));
        }
        // A new spy per call starts the counts at zero. It is installed after the reset and kept
        // in the fixture, so tests can read what it recorded.
        delegate_ = std::make_shared<RootSpyDelegate>();
        AppDelegate::setShared(delegate_);
    }

    MenuRoot buildRoot() {
        kit::UIStoryboard main("Main");
        MenuRoot root;
        root.tabs = main.instantiateViewController<MainTabbarViewController>("MainTabbarViewController");
        root.menu = main.instantiateViewController<RightMenuViewController>("RightMenuViewController");
        // The language must be set before this point, because it fixes the drawer side for good.
        // "en" puts the menu on the left; other values, the empty one included, put it on the
        // right.
        const bool english = currentCustomer().default_language == "en";
        root.side = english ? kit::DrawerSide::left : kit::DrawerSide::right;
        root.drawer = english ? kit::make<kit::SideDrawerController>(root.tabs, root.menu, nullptr)
                              : kit::make<kit::SideDrawerController>(root.tabs, nullptr, root.menu);
        // The menu reaches the root through the delegate, so both fields are filled before the
        // window is shown and the menu is used.
        delegate_->centerContainer = root.drawer;
        delegate_->menuViewContorller = root.menu;
        root.window = kit::make<kit::UIWindow>();
        root.window->setRootViewController(root.drawer);
        root.window->makeKeyAndVisible();
        kit::RunLoop::main().runUntilIdle();
        return root;
    }

    std::shared_ptr<RootSpyDelegate> delegate_;
};

TEST_F(RightMenuViewControllerTest, BuildMenuItems_ByCustomerAndShop_ListsTheSectionsInOrder) {
    const std::vector<std::string> guestEntries = {"Favorite", "Notifications", "OrderHistoryViewController",
                                                   "RSSFeed", "Lottery"};
    // Differs from the guest list by Wallet alone, which sits between the messages and the order
    // history.
    const std::vector<std::string> signedInEntries = {
        "Favorite", "Notifications", "Wallet", "OrderHistoryViewController", "RSSFeed", "Lottery"};
    // In the expected routes the first section is the header, a single row with an empty route.
    // Login forms a section of its own at the end, for guests. The language list is optional: left
    // unset it adds no entry, but once set it adds one even when it is empty.
    const struct {
        const char* what;
        std::function<void()> arrange;
        Routes routes;
    } cases[] = {
        {"guest", [] {}, {{""}, guestEntries, {"Login"}}},
        {"signed in", [] { signIn(); }, {{""}, signedInEntries}},
        {"a negative id is no customer", [] { signIn(-1); }, {{""}, guestEntries, {"Login"}}},
        {"catalog mode drops the order history",
         [] {
             signIn();
             settings().plugins_catalog_mode = true;
         },
         {{""}, {"Favorite", "Notifications", "Wallet", "RSSFeed", "Lottery"}}},
        {"guest with pages: pages before login",
         [] {
             settings().ShopPages = {page("3", "درباره ما"), page("5", "قوانین")};
         },
         {{""}, guestEntries, {"ShopPages", "ShopPages"}, {"Login"}}},
        {"signed in with pages: no login section",
         [] {
             signIn();
             settings().ShopPages = {page("3", "درباره ما")};
         },
         {{""}, signedInEntries, {"ShopPages"}}},
        {"an empty language list still offers the choice",
         [] { settings().languages_list = std::vector<ShopLanguagesListModel>{}; },
         {{""},
          {"Favorite", "Notifications", "OrderHistoryViewController", "RSSFeed", "Lottery", "Languages"},
          {"Login"}}},
        {"refer-a-friend after the order history",
         [] { referAFriend("معرفی به دوستان"); },
         {{""},
          {"Favorite", "Notifications", "OrderHistoryViewController", "IntroduceToFreindViewController",
           "RSSFeed", "Lottery"},
          {"Login"}}},
    };
    for (const auto& c : cases) {
        fresh();
        // Runs after fresh(), which would otherwise wipe what the case has set up.
        c.arrange();
        EXPECT_EQ(routesOf(RightMenuViewController::buildMenuItems()), c.routes) << c.what;
    }
}

TEST_F(RightMenuViewControllerTest, BuildMenuItems_EveryEntry_HasItsTitleIconAndParameter) {
    signIn();
    referAFriend("معرفی به دوستان");
    settings().rssMenuName = "بلاگ";
    // An empty name from the shop is kept as it is: the Lottery row is expected to have an empty
    // title rather than a default one.
    settings().lotteryMenuName = "";
    settings().languages_list = std::vector<ShopLanguagesListModel>{language("fa", "فارسی")};
    settings().ShopPages = {page("3", "درباره ما")};
    struct Row {
        std::string title;
        std::string image;
        std::string route;
        std::string param;
        // Compares the four strings in one go; the failure message further down prints route and
        // title, as Row has no printer of its own.
        bool operator==(const Row&) const = default;
    };
    // Pages have no icon and carry their page id as the parameter, here "3". That id is what a tap
    // later uses to find the page.
    const std::vector<std::vector<Row>> expected = {
        {{"", "", "", ""}},
        {
            {"لیست علاقه مندی ها", "ic_favorite", "Favorite", ""},
            {"پیام ها", "ic_forum", "Notifications", ""},
            {"افزایش اعتبار", "ic_gift_box", "Wallet", ""},
            {"تاریخچه سفارشات", "ic_7_days", "OrderHistoryViewController", ""},
            {"معرفی به دوستان", "ic_send", "IntroduceToFreindViewController", ""},
            {"بلاگ", "ic_rss", "RSSFeed", ""},
            {"", "ic_lottery", "Lottery", ""},
            {"انتخاب زبان", "ic_compare", "Languages", ""},
        },
        {{"درباره ما", "", "ShopPages", "3"}},
    };
    const auto sections = RightMenuViewController::buildMenuItems();
    std::vector<std::vector<Row>> rows;
    for (const auto& section : sections) {
        rows.emplace_back();
        for (const auto& item : section) {
            rows.back().push_back({item.title, item.image, item.VCId, item.param});
            EXPECT_TRUE(item.clickable) << item.VCId;
        }
    }
    // The sizes are asserted first, here and per section, because the loops index both tables with
    // the same positions.
    ASSERT_EQ(rows.size(), expected.size());
    for (std::size_t s = 0; s < rows.size(); ++s) {
        ASSERT_EQ(rows[s].size(), expected[s].size()) << "section " << s;
        for (std::size_t r = 0; r < rows[s].size(); ++r) {
            EXPECT_TRUE(rows[s][r] == expected[s][r])
                << "section " << s << " row " << r << ": " << rows[s][r].route << " \"" << rows[s][r].title
                << "\"";
        }
    }
    // Turns the same shop into a guest's. The pages are still set, so back() also confirms that
    // the login section comes after them.
    signIn(0);
    const auto guest = RightMenuViewController::buildMenuItems();
    ASSERT_EQ(guest.back().size(), 1u);
    EXPECT_EQ(guest.back()[0].title, "ورود به حساب کاربری");
    EXPECT_EQ(guest.back()[0].image, "ic_unlock");
}

TEST_F(RightMenuViewControllerTest, BuildMenuItems_InEnglish_LocalisesOnlyTheMenusOwnTitles) {
    // The shop's own blog title is put in the table on purpose. If the menu translated it, the row
    // would read "What's new" and the check below would fail.
    testing::LocalizationTable table(
        {{"لیست علاقه مندی ها", "Wish list"}, {"ورود به حساب کاربری", "Sign in"}, {"تازه ها", "What's new"}});
    testing::LocalizationTable::speak("en");
    settings().rssMenuName = "تازه ها";  // as the shop options hold it
    const auto sections = RightMenuViewController::buildMenuItems();
    EXPECT_EQ(sections[1][0].title, "Wish list");
    // For a guest, row 3 of section 1 is the feed, after favourites, messages and order history.
    // Its title must come through exactly as the shop wrote it.
    EXPECT_EQ(sections[1][3].title, "تازه ها");
    EXPECT_EQ(sections.back()[0].title, "Sign in");
}

TEST_F(RightMenuViewControllerTest, ViewDidLoad_FromItsScene_BuildsAWhiteTableUnderTheStatusBar) {
    auto menu = kit::UIStoryboard("Main").instantiateViewController<RightMenuViewController>(
        "RightMenuViewController");
    ASSERT_TRUE(menu);
    // The menu is wrapped before its view loads, so that loading finds a navigation controller
    // whose bar it can hide.
    auto navigation = kit::make<kit::UINavigationController>(menu);
    menu->loadViewIfNeeded();
    auto table = menu->tableView();
    ASSERT_TRUE(table);
    EXPECT_EQ(routesOf(menu->menuItems), routesOf(RightMenuViewController::buildMenuItems()));
    EXPECT_EQ(table->backgroundColor(), UIColorExt::color(my::white));
    // The negative top inset pulls the table up by the height of the status bar, so the header
    // starts at the top edge of the screen.
    EXPECT_EQ(table->contentInset(),
              (kit::UIEdgeInsets{-kit::UIApplication::shared().statusBarFrame().height(), 0, 0, 0}));
    // Guards the check above: with a status bar of height zero it would hold even if no inset had
    // been set.
    EXPECT_LT(table->contentInset().top, 0);
    EXPECT_TRUE(navigation->isNavigationBarHidden());
}

TEST_F(RightMenuViewControllerTest, Table_OnTheRoot_ShowsHeaderRowsAndSeparatorsAtTheirHeights) {
    settings().ShopPages = {page("3", "درباره ما")};
    auto root = buildRoot();
    auto table = root.menu->tableView();
    // Header, guest entries, pages and login make four sections; the single page is what adds the
    // fourth.
    ASSERT_EQ(table->numberOfSections(), 4);
    EXPECT_EQ(table->numberOfRows(0), 1);
    EXPECT_EQ(table->numberOfRows(1), 5);
    EXPECT_EQ(table->rectForRow({0, 0}).height(), 240);
    EXPECT_EQ(table->rectForRow({1, 0}).height(), 50);
    EXPECT_EQ(table->rectForRow({3, 0}).height(), 50);
    EXPECT_FALSE(table->headerView(0)) << "no line above the header";
    // Sections after the first are headed by a line one point high across the full width of the
    // table, which serves as the separator.
    for (int section = 1; section < 4; ++section) {
        auto line = table->headerView(section);
        ASSERT_TRUE(line) << section;
        EXPECT_EQ(line->frame().height(), 1) << section;
        EXPECT_EQ(line->frame().width(), table->frame().width()) << section;
        EXPECT_EQ(line->backgroundColor(), UIColorExt::color(my::blacklight)) << section;
    }
}

TEST_F(RightMenuViewControllerTest, ReloadMenuData_AfterTheRootIsShown_RedrawsTheTable) {
    auto root = buildRoot();
    auto table = root.menu->tableView();
    ASSERT_EQ(table->numberOfSections(), 3);
    // The pages reply and a sign-in both arrive after the root is built.
    settings().ShopPages = {page("3", "درباره ما"), page("5", "قوانین")};
    signIn();
    root.menu->ReloadMenuData();
    // The count stays at three although the content changed: the login section is gone and the
    // pages section has come in. The row counts below are what show that the table was redrawn.
    ASSERT_EQ(table->numberOfSections(), 3);
    // Signing in adds Wallet to the five guest rows.
    EXPECT_EQ(table->numberOfRows(1), 6);
    EXPECT_EQ(table->numberOfRows(2), 2);
    auto header = std::dynamic_pointer_cast<MenuTableViewUserInfo>(table->cellForRow({0, 0}));
    ASSERT_TRUE(header);
    EXPECT_EQ(header->lbl_name->text(), "سارا کریمی");
}

// Covers the limits of the credit value. The amount is cut to a whole number, not rounded, and a
// value that does not fit a signed 64-bit integer falls back to the dash. Zero shows the dash as
// well.
TEST_F(RightMenuViewControllerTest, HeaderRow_ByCustomer_ShowsNameAndCreditLine) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double infinity = std::numeric_limits<double>::infinity();
    // A first name made of blanks counts as missing, and then the last name is ignored too. A
    // missing last name still leaves the joining space, so the expected name in the catalog case
    // ends in a blank.
    const struct {
        const char* what;
        std::string first, last, username;
        double credit;
        bool catalog;
        std::string name;
        std::string creditLine;
    } cases[] = {
        {"guest", "", "", "", 0, false, "", kNoCredit},
        {"first and last name, credit truncated", "سارا", "کریمی", "sara", 12500.7, false, "سارا کریمی",
         kCreditLabel + formatPrice(12500)},
        {"negative credit truncated toward zero", "سارا", "کریمی", "sara", -250.9, false, "سارا کریمی",
         kCreditLabel + formatPrice(-250)},
        {"blank first name shows the user name", " \t ", "کریمی", "sara", 0, false, "sara", kNoCredit},
        {"catalog mode has no credit line", "سارا", "", "sara", 12500, true, "سارا ", ""},
        {"NaN shows no amount", "", "", "sara", nan, false, "sara", kNoCredit},
        {"infinity shows no amount", "", "", "sara", infinity, false, "sara", kNoCredit},
        {"beyond 64 bits shows no amount", "", "", "sara", 1e30, false, "sara", kNoCredit},
        {"below 64 bits shows no amount", "", "", "sara", -1e30, false, "sara", kNoCredit},
        {"2^63 is just beyond", "", "", "sara", 0x1p63, false, "sara", kNoCredit},
        {"the largest whole credit below 2^63", "", "", "sara", 0x1p62, false, "sara",
         kCreditLabel + formatPrice(std::int64_t{1} << 62)},
    };
    for (const auto& c : cases) {
        fresh();
        // The root is built before the customer is filled in, so the values can reach the header
        // only through ReloadMenuData().
        auto root = buildRoot();
        currentCustomer().first_name = c.first;
        currentCustomer().last_name = c.last;
        currentCustomer().username = c.username;
        currentCustomer().credit = c.credit;
        settings().plugins_catalog_mode = c.catalog;
        root.menu->ReloadMenuData();
        auto header =
            std::dynamic_pointer_cast<MenuTableViewUserInfo>(root.menu->tableView()->cellForRow({0, 0}));
        ASSERT_TRUE(header) << c.what;
        EXPECT_EQ(header->lbl_name->text(), c.name) << c.what;
        // Catalog mode expects an empty text here, not the dash, even though the customer has
        // 12500 in credit.
        EXPECT_EQ(header->lbl_value->text(), c.creditLine) << c.what;
        EXPECT_EQ(header->lbl_name->textAlignment(), kit::NSTextAlignment::right) << c.what;
    }
}

TEST_F(RightMenuViewControllerTest, Rows_InEachLanguage_AlignAsTheLanguageReads) {
    // The header and the entries align differently in English, centred against left, while in
    // Persian both are on the right.
    const struct {
        const char* language;
        kit::NSTextAlignment header;
        kit::NSTextAlignment item;
        std::string creditLine;
    } cases[] = {
        {"en", kit::NSTextAlignment::center, kit::NSTextAlignment::left, "Credit: -"},
        {"fa", kit::NSTextAlignment::right, kit::NSTextAlignment::right, kNoCredit},
    };
    for (const auto& c : cases) {
        fresh();
        // Persian reads the app's own table; English a table of this test.
        std::optional<testing::LocalizationTable> english;
        // Held in an optional declared inside the loop, so the English table exists for its own
        // case and is gone before the Persian one starts.
        if (std::string(c.language) == "en")
            english.emplace(std::map<std::string, std::string>{{kNoCredit, "Credit: -"}});
        // Comes after fresh(), which resets the state, and before buildRoot(), which picks the
        // drawer side and draws the cells in the chosen language.
        testing::LocalizationTable::speak(c.language);
        auto root = buildRoot();
        auto tableView = root.menu->tableView();
        auto header = std::dynamic_pointer_cast<MenuTableViewUserInfo>(tableView->cellForRow({0, 0}));
        auto item = std::dynamic_pointer_cast<RightViewCell>(tableView->cellForRow({1, 0}));
        ASSERT_TRUE(header && item) << c.language;
        EXPECT_EQ(header->lbl_name->textAlignment(), c.header) << c.language;
        EXPECT_EQ(header->lbl_value->textAlignment(), c.header) << c.language;
        EXPECT_EQ(header->lbl_value->text(), c.creditLine) << c.language;
        EXPECT_EQ(item->lbl_title->textAlignment(), c.item) << c.language;
    }
}

TEST_F(RightMenuViewControllerTest, ItemRows_WithAndWithoutIcon_SizeTheIconAndColourTheTitle) {
    settings().ShopPages = {page("3", "درباره ما")};
    auto root = buildRoot();
    auto table = root.menu->tableView();
    auto favourite = std::dynamic_pointer_cast<RightViewCell>(table->cellForRow({1, 0}));
    auto shopPage = std::dynamic_pointer_cast<RightViewCell>(table->cellForRow({2, 0}));
    ASSERT_TRUE(favourite && shopPage);

    EXPECT_EQ(favourite->lbl_title->text(), "لیست علاقه مندی ها");
    EXPECT_EQ(favourite->lbl_title->textColor(), UIColorExt::color(my::blacklight));
    // The width constraint and the hidden flag go together: 60 with a visible icon, and 0 with a
    // hidden one for a page, whose entry has no image name. The zero width leaves no gap in front
    // of the title.
    EXPECT_EQ(favourite->con_width_img_icon->constant(), 60);
    EXPECT_FALSE(favourite->img_icon->isHidden());
    ASSERT_TRUE(favourite->img_icon->image());
    EXPECT_EQ(favourite->img_icon->image()->name(), "ic_favorite");

    EXPECT_EQ(shopPage->lbl_title->text(), "درباره ما");
    EXPECT_EQ(shopPage->lbl_title->textColor(), UIColorExt::color(my::blacklight));
    EXPECT_EQ(shopPage->con_width_img_icon->constant(), 0);
    EXPECT_TRUE(shopPage->img_icon->isHidden());
}

TEST_F(RightMenuViewControllerTest, RightViewCell_Highlight_DimsOnlyTheTitle) {
    // Made from its scene, so the outlets are connected, unlike the bare cell at the end of the
    // test.
    auto cell = RightViewCell::fromScene();
    cell->setHighlighted(true, false);
    EXPECT_EQ(cell->lbl_title->alpha(), 0.5);
    // The cell's own alpha must stay at 1, since lowering it would dim the icon as well.
    EXPECT_EQ(cell->alpha(), 1);
    cell->setHighlighted(false, true);
    EXPECT_EQ(cell->lbl_title->alpha(), 1);
    auto bare = kit::make<RightViewCell>(kit::UITableViewCellStyle::default_, "cell");
    bare->setHighlighted(true);  // no outlets connected: nothing to dim
}

// Signed in, with every optional entry and three pages, two of which share an id.
class RightMenuRoutingTest : public RightMenuViewControllerTest {
  protected:
    void arrange() {
        referAFriend("معرفی به دوستان");
        settings().languages_list = std::vector<ShopLanguagesListModel>{language("fa", "فارسی")};
        // The first two pages share the id "7" but not the title. Since entries carry just the id,
        // this shows which page wins when a tap looks one up.
        settings().ShopPages = {page("7", "درباره ما"), page("7", "قوانین"), page("9", "تماس")};
    }
    // Built as a guest, then signed in the way the login screen does it: the customer, then a reload.
    MenuRoot signedInRoot() {
        // The shop is set up before the root is built, so the menu already has these entries when
        // it first loads.
        arrange();
        auto root = buildRoot();
        signIn();
        root.menu->ReloadMenuData();
        // Selects tab 1 so that a push onto the first tab, instead of the selected one, would be
        // caught.
        root.tabs->setSelectedIndex(1);
        root.openDrawer();
        return root;
    }
};

TEST_F(RightMenuRoutingTest, Tap_EachScreenEntry_PushesItsScreenOnTheSelectedTabAndClosesTheDrawer) {
    using Check = std::function<void(const kit::UIViewController& top)>;
    // For entries where the class of the pushed screen is all there is to check.
    const Check nothingMore = [](const kit::UIViewController&) {};
    const struct {
        const char* route;
        // Picks among rows that share a route. For the pages, 0, 1 and 2 stand for the ids "7",
        // "7" and "9".
        int nth;
        const char* screen;
        Check check;
    } cases[] = {
        {"Favorite", 0, "ActivityViewController",
         [](const kit::UIViewController& top) {
             // The cast to a reference throws if the screen has another class. The class name is
             // checked before this runs, so the log names the wrong screen first.
             const auto& list = dynamic_cast<const ActivityViewController&>(top);
             EXPECT_TRUE(list.showWishList);
             EXPECT_FALSE(list.creditsList);
             EXPECT_FALSE(list.CategoryModel);
         }},
        {"Notifications", 0, "NotificationsViewController", nothingMore},
        {"Wallet", 0, "ActivityViewController",
         [](const kit::UIViewController& top) {
             // Wallet and Favorite open the same class, so the two flags and the category are what
             // tell them apart. Wallet brings a category made for the purpose, with the entry's
             // title and id 0, whereas Favorite has none.
             const auto& list = dynamic_cast<const ActivityViewController&>(top);
             EXPECT_TRUE(list.creditsList);
             EXPECT_FALSE(list.showWishList);
             ASSERT_TRUE(list.CategoryModel);
             EXPECT_EQ(list.CategoryModel->name, "افزایش اعتبار");
             EXPECT_EQ(list.CategoryModel->id, 0);
         }},
        {"OrderHistoryViewController", 0, "OrderHistoryViewController", nothingMore},
        {"IntroduceToFreindViewController", 0, "IntroduceToFreindViewController", nothingMore},
        {"RSSFeed", 0, "PostRSSViewController", nothingMore},
        {"Lottery", 0, "LotteriesViewController", nothingMore},
        {"ShopPages", 0, "PageviewController",
         [](const kit::UIViewController& top) {
             EXPECT_EQ(dynamic_cast<const PageviewController&>(top).pagemodel, settings().ShopPages[0]);
         }},
        {"ShopPages", 1, "PageviewController",
         [](const kit::UIViewController& top) {
             // The second page row holds the parameter "7", and the search by id stops at the
             // first page that has it, so index 0 is expected and not 1.
             EXPECT_EQ(dynamic_cast<const PageviewController&>(top).pagemodel, settings().ShopPages[0])
                 << "a shared page id opens the first page with it";
         }},
        {"ShopPages", 2, "PageviewController",
         [](const kit::UIViewController& top) {
             EXPECT_EQ(dynamic_cast<const PageviewController&>(top).pagemodel, settings().ShopPages[2]);
         }},
    };
    for (const auto& c : cases) {
        fresh();
        auto root = signedInRoot();
        auto row = rowOf(*root.menu, c.route, c.nth);
        ASSERT_TRUE(row) << c.route;
        root.tap(*row);

        auto stack = root.stack(1);
        EXPECT_EQ(root.tabs->selectedIndex(), 1) << c.route;
        // Two controllers mean the tab's own first screen plus the one pushed by the tap.
        // Asserted, because the top controller is read next.
        ASSERT_EQ(stack->viewControllers().size(), 2u) << c.route;
        const auto& top = *stack->topViewController();
        EXPECT_EQ(top.className(), c.screen) << c.route;
        c.check(top);
        EXPECT_EQ(root.drawer->openSide(), kit::DrawerSide::none) << c.route;
        EXPECT_EQ(root.stack(0)->viewControllers().size(), 1u) << c.route << ": only the selected tab";
    }
}

TEST_F(RightMenuRoutingTest, Tap_EntriesThatOpenNoScreen_CloseTheDrawerOnlyWhenTheyActed) {
    const struct {
        const char* what;
        // Arranges the case on the open root and gives the row to tap.
        std::function<kit::IndexPath(MenuRoot&)> arrange;
        // Rows that react to nothing leave the drawer open. A clickable row closes it even if its
        // route is unknown or its page no longer exists.
        bool closes;
    } cases[] = {
        {"the header row",
         [](MenuRoot&) {
             return kit::IndexPath{0, 0};
         },
         false},
        {"an entry that is not clickable",
         [](MenuRoot& root) {
             // Changes the live entry without a reload, because rebuilding the list would make it
             // clickable again.
             root.menu->menuItems[1][0].clickable = false;
             return kit::IndexPath{1, 0};
         },
         false},
        {"an entry without a route",
         [](MenuRoot& root) {
             root.menu->menuItems[1][0].VCId = "Nowhere";
             return kit::IndexPath{1, 0};
         },
         true},
        {"a page entry whose page is gone",
         [](MenuRoot& root) {
             // The settings change but the menu is not reloaded, so the first page row still asks
             // for id "7" while "9" is now the sole page left.
             settings().ShopPages = {page("9", "تماس")};
             return *rowOf(*root.menu, "ShopPages", 0);
         },
         true},
    };
    for (const auto& c : cases) {
        fresh();
        auto root = signedInRoot();
        auto row = c.arrange(root);
        root.tap(row);
        EXPECT_EQ(root.drawer->openSide(), c.closes ? kit::DrawerSide::none : root.side) << c.what;
        EXPECT_FALSE(root.sheet()) << c.what;
        // Null when the tab still shows just its first screen, which is the expected result for a
        // case that opens nothing.
        auto pushed =
            root.stack(1)->viewControllers().size() > 1 ? root.stack(1)->topViewController() : nullptr;
        // This branch serves the missing page: if its screen is pushed, it must hold a page object
        // with an empty id rather than a null pointer. In the other cases the cast gives null and
        // nothing may have been pushed.
        if (auto pageScreen = std::dynamic_pointer_cast<PageviewController>(pushed)) {
            EXPECT_TRUE(pageScreen->pagemodel)
                << c.what << ": the page screen keeps the page it was made with";
            EXPECT_TRUE(pageScreen->pagemodel->page_id.empty()) << c.what;
        } else {
            EXPECT_FALSE(pushed) << c.what;
        }
    }
}

TEST_F(RightMenuRoutingTest, TapMessages_WithoutTheirStoryboard_StopsWithTheDrawerOpen) {
    // Drops the scenes registered by SetUp(), so those needed for the root have to be registered
    // again below. The order and screen scenes are left out of that list.
    kit::testing::resetPlatform();
    // A storyboard of that name without an initial scene: the messages screen cannot be made.
    kit::UIStoryboard::registerScene(kNotifications, "other",
                                     [] { return kit::make<kit::UIViewController>(); });
    registerTabBarScenes();
    registerHomeScenes();
    registerCatalogueScenes();
    registerProductScenes();
    registerCheckoutScenes();
    registerContentScenes();
    registerAccountScenes();
    registerMenuScenes();
    // Installed again because the reset came after SetUp() had set it.
    AppDelegate::setShared(delegate_);
    // Confirms the precondition: if the messages screen could still be made, the rest of the test
    // would prove nothing.
    ASSERT_FALSE(MyUIViewController::storyboardInstance(kNotifications));

    auto root = signedInRoot();
    root.tap(*rowOf(*root.menu, "Notifications"));
    EXPECT_EQ(root.stack(1)->viewControllers().size(), 1u);
    // The drawer stays open when the screen cannot be made, unlike a tap on an unknown route,
    // which closes it.
    EXPECT_EQ(root.drawer->openSide(), root.side);
}

TEST_F(RightMenuRoutingTest, TapLogin_ForAGuest_SlidesToTheProfileTabWithoutAPush) {
    const struct {
        bool catalog;
        // The profile tab is at index 1 normally and at index 0 in catalog mode, so login has to
        // work out its position from the tab layout.
        int profile;
    } cases[] = {{false, 1}, {true, 0}};
    for (const auto& c : cases) {
        fresh();
        // Must precede buildRoot(), because the tab bar takes its tabs from this setting.
        settings().plugins_catalog_mode = c.catalog;
        auto root = buildRoot();
        root.openDrawer();
        const auto home = root.tabs->selectedIndex();
        // If the profile tab were selected from the start, the check after the tap would pass
        // without any switch.
        ASSERT_NE(home, c.profile);
        root.tap(*rowOf(*root.menu, "Login"));
        EXPECT_EQ(root.tabs->selectedIndex(), c.profile) << "catalog " << c.catalog;
        // Goes through the whole tab bar, so a login screen pushed on a tab other than the
        // selected one would be found too.
        for (std::size_t tab = 0; tab < root.tabs->viewControllers().size(); ++tab) {
            EXPECT_EQ(root.stack(static_cast<int>(tab))->viewControllers().size(), 1u) << "tab " << tab;
        }
        EXPECT_EQ(root.drawer->openSide(), kit::DrawerSide::none) << "catalog " << c.catalog;
    }
}

// The empty language stands for a customer who has not chosen one; it behaves like Persian, with
// the menu on the right.
TEST_F(RightMenuRoutingTest, Tap_ByLanguage_ClosesTheDrawerOnTheMenusSide) {
    const struct {
        const char* language;
        kit::DrawerSide side;
    } cases[] = {{"en", kit::DrawerSide::left}, {"fa", kit::DrawerSide::right}, {"", kit::DrawerSide::right}};
    for (const auto& c : cases) {
        fresh();
        currentCustomer().default_language = c.language;
        auto root = buildRoot();
        ASSERT_EQ(root.side, c.side);
        root.openDrawer();
        ASSERT_EQ(root.drawer->openSide(), c.side) << c.language;
        root.tap(*rowOf(*root.menu, "Lottery"));
        EXPECT_EQ(root.drawer->openSide(), kit::DrawerSide::none) << c.language;
        // No tab is selected by hand here, so the push is looked for on whichever tab the root
        // starts with.
        EXPECT_EQ(root.selectedStack()->viewControllers().size(), 2u) << c.language;
    }
}

TEST_F(RightMenuViewControllerTest, ShowHome_ByTabLayout_PopsTheSelectedTabAndSelectsTheLastOne) {
    const struct {
        bool catalog;
        bool categories;
        // The full layout has five tabs. Catalog mode takes one away and hidden categories take
        // away another, giving 4, 4 and 3.
        std::size_t tabs;
    } cases[] = {{false, true, 5}, {false, false, 4}, {true, true, 4}, {true, false, 3}};
    for (const auto& c : cases) {
        fresh();
        settings().plugins_catalog_mode = c.catalog;
        settings().zephlon_categories_is_visible = c.categories;
        auto root = buildRoot();
        ASSERT_EQ(root.tabs->viewControllers().size(), c.tabs);
        // Starts on the first tab with two extra screens on it, so both effects of showHome() can
        // be seen: the stack goes from three controllers to one, and the selection moves away.
        root.tabs->setSelectedIndex(0);
        root.stack(0)->pushViewController(kit::make<kit::UIViewController>(), false);
        root.stack(0)->pushViewController(kit::make<kit::UIViewController>(), false);
        kit::RunLoop::main().runUntilIdle();

        root.menu->showHome();
        EXPECT_EQ(root.stack(0)->viewControllers().size(), 1u) << c.tabs << " tabs";
        // Home is the last tab in each layout, so its index is the tab count less one: 4 with five
        // tabs, 2 with three.
        EXPECT_EQ(root.tabs->selectedIndex(), static_cast<int>(c.tabs) - 1) << c.tabs << " tabs";
        // Checks the screen itself, so an index that merely happens to be the last one is not
        // enough.
        EXPECT_EQ(root.selectedStack()->viewControllers().front()->className(), "ExploreViewController")
            << c.tabs << " tabs";
    }
}

TEST_F(RightMenuViewControllerTest, ShowHome_WithoutATabBarRoot_DoesNothing) {
    auto menu = kit::UIStoryboard("Main").instantiateViewController<RightMenuViewController>(
        "RightMenuViewController");
    menu->showHome();  // no root yet
    // A root with a navigation controller in the centre instead of a tab bar. It gets a second
    // screen, so that a wrongly performed pop would leave one controller instead of two.
    auto login = kit::make<kit::UINavigationController>(
        kit::UIStoryboard("Main").instantiateViewController("LoginViewController"));
    login->pushViewController(kit::make<kit::UIViewController>(), false);
    delegate_->centerContainer = kit::make<kit::SideDrawerController>(login, nullptr, nullptr);
    delegate_->menuViewContorller = menu;
    menu->showHome();
    EXPECT_EQ(login->viewControllers().size(), 2u) << "the forced-login root is no tab bar";
}

TEST_F(RightMenuRoutingTest, TapLanguages_WithTheShopsLanguages_PresentsTheSheetAndClosesTheDrawer) {
    const struct {
        const char* what;
        std::vector<ShopLanguagesListModel> languages;
        std::vector<std::string> actions;
    } cases[] = {
        {"two languages", {language("fa", "فارسی"), language("en", "English")}, {"فارسی", "English", "لغو"}},
        {"an empty list", {}, {"لغو"}},
    };
    // Serves as the reference for the glyph on the language buttons. Size and colour are compared
    // with literal values further down.
    const auto glyph = kit::IconFont::image(391, {15, 15}, kit::UIColor::green());
    ASSERT_TRUE(glyph);
    for (const auto& c : cases) {
        fresh();
        arrange();
        // Follows arrange(), which sets a list of its own that would otherwise replace the one of
        // this case.
        settings().languages_list = c.languages;
        auto root = buildRoot();
        root.openDrawer();
        root.tap(*rowOf(*root.menu, "Languages"));

        auto sheet = root.sheet();
        ASSERT_TRUE(sheet) << c.what;
        EXPECT_EQ(root.drawer->openSide(), kit::DrawerSide::none) << c.what;
        EXPECT_EQ(sheet->style(), kit::AlertSheetStyle::actionSheet);
        EXPECT_EQ(sheet->title(), "تغییر زبان");
        EXPECT_EQ(sheet->message(), "لطفا زبان مد نظرتان را انتخاب کنید");
        std::vector<std::string> titles;
        for (const auto& action : sheet->actions()) titles.push_back(action->title());
        EXPECT_EQ(titles, c.actions) << c.what;

        // The cancel action comes last and is there even for an empty list, so back() is valid. It
        // has no handler, which is why choosing it can change nothing.
        const auto& cancel = sheet->actions().back();
        EXPECT_EQ(cancel->style(), kit::AlertSheetActionStyle::cancel);
        EXPECT_FALSE(cancel->hasHandler());
        EXPECT_EQ(cancel->button()->titleLabel()->font(), UIFontExt::mediumFont());
        EXPECT_EQ(cancel->button()->titleColor(kit::UIControlState::normal),
                  UIColorExt::color(my::blacklight));
        // Visits the language actions and stops before cancel. Writing i + 1 < size keeps the
        // unsigned arithmetic from wrapping. With the empty list the size is 1, so the body does
        // not run.
        for (std::size_t i = 0; i + 1 < sheet->actions().size(); ++i) {
            const auto& action = sheet->actions()[i];
            const auto& button = *action->button();
            EXPECT_EQ(action->style(), kit::AlertSheetActionStyle::defaultStyle) << action->title();
            EXPECT_EQ(button.titleLabel()->font(), UIFontExt::mediumFont()) << action->title();
            auto image = button.image(kit::UIControlState::normal);
            ASSERT_TRUE(image) << action->title();
            EXPECT_EQ(image->descriptor().glyph, glyph->descriptor().glyph) << action->title();
            EXPECT_EQ(image->descriptor().color, kit::UIColor::green()) << action->title();
            EXPECT_EQ(image->size(), (kit::CGSize{15, 15})) << action->title();
            EXPECT_EQ(button.tintColor(), UIColorExt::color(my::blue)) << action->title();
            // Mirroring the button swaps the sides of image and title, which puts the icon after
            // the name.
            EXPECT_EQ(button.transform(), kit::CGAffineTransform::horizontalMirror())
                << "image right of title";
        }
    }
}

TEST_F(RightMenuRoutingTest, ChooseLanguage_FromTheSheet_StoresItThenRebuildsTheRoot) {
    arrange();
    settings().languages_list =
        std::vector<ShopLanguagesListModel>{language("fa", "فارسی"), language("en", "English")};
    auto root = buildRoot();
    root.openDrawer();
    root.tap(*rowOf(*root.menu, "Languages"));
    ASSERT_TRUE(root.sheet());

    // The spy takes its snapshot inside SetupMenu(), so the checks below prove an order: the
    // language is set and saved first, and the root is rebuilt afterwards.
    ASSERT_FALSE(root.sheet()->tapAction("English"));
    kit::RunLoop::main().advance(1);
    EXPECT_EQ(delegate_->setups, 1);
    EXPECT_EQ(delegate_->languageAtSetup, "en");
    EXPECT_EQ(delegate_->storedLanguageAtSetup, "en") << "saved before the rebuild";
    EXPECT_EQ(currentCustomer().default_language, "en");

    // The same root can be used again because the spy did not replace it. The drawer is closed by
    // now, but tap() goes straight to the row handler.
    root.tap(*rowOf(*root.menu, "Languages"));
    ASSERT_TRUE(root.sheet());
    ASSERT_FALSE(root.sheet()->tapAction("لغو"));
    kit::RunLoop::main().advance(1);
    // Still the one rebuild from the first choice, as the spy keeps counting across both sheets.
    EXPECT_EQ(delegate_->setups, 1) << "cancel changes nothing";
    EXPECT_EQ(currentCustomer().default_language, "en");
}

TEST_F(RightMenuViewControllerTest, LoadingUserOptions_ByPushIdentifier_KeepsTheRunsDeviceIdInMemoryOnly) {
    const struct {
        const char* what;
        std::string pushId;
        std::string deviceId;
    } cases[] = {
        {"the push service reported an id", "push-7", "push-7"},
        {"no id yet: the stored one stays", "", "stored-id"},
    };
    for (const auto& c : cases) {
        fresh();
        currentCustomer().first_name = "سارا";
        currentCustomer().DeviceId = "stored-id";
        // Saves one state and then changes the copy in memory, so that a reload from storage can
        // be told apart from leaving the customer alone.
        currentCustomer().save();
        currentCustomer().first_name = "changed in memory";
        currentCustomer().DeviceId = "changed in memory";
        // The settings carry the id reported by the push service in this run. If it is not empty
        // it takes the place of the stored id after the reload.
        settings().DeviceId = c.pushId;

        auto root = buildRoot();  // the menu's load runs LoadingUserOptions
        // The first name comes back from storage, which shows that the whole customer was read
        // again and not just the device id.
        EXPECT_EQ(currentCustomer().first_name, "سارا") << c.what;
        EXPECT_EQ(currentCustomer().DeviceId, c.deviceId) << c.what;
        // The saved dictionary exists because of save() above, so it is read without a check. It
        // must still hold "stored-id", even in the case where memory now has "push-7".
        auto stored = kit::JSON::fromPropertyList(*kit::UserDefaults::standard().dictionary("user"));
        EXPECT_EQ(stored["DeviceId"].stringValue(), "stored-id") << c.what << ": nothing saved";

        // Spoils the value once more to show that a direct call repeats the work, and that it is
        // not done just once when the view loads.
        currentCustomer().DeviceId = "changed again";
        root.menu->LoadingUserOptions();
        EXPECT_EQ(currentCustomer().DeviceId, c.deviceId) << c.what << ": each call";
    }
}

}  // namespace
}  // namespace app
