/*
 * Drives a small demo app through the screen probe, as a user would: find text, tap, select rows,
 * go back and answer alerts. The app is a list that pushes a detail page, which in turn opens a
 * half-height popup or an alert. The probe's actions return no value on success and a short reason
 * on refusal, so the tests compare both outcomes directly. The demo's controllers wire buttons to
 * actions by name, and the fixture puts the list in a navigation controller inside a visible
 * window.
 */
#include <gtest/gtest.h>

#include "KitPrinters.h"
#include "foundation/RunLoop.h"
#include "foundation/Testing.h"
#include "services/BannerMessenger.h"
#include "support/ScreenProbe.h"
#include "uikit/UIAlertController.h"
#include "uikit/UIButton.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"
#include "uikit/UIPresentationController.h"
#include "uikit/UITabBarController.h"
#include "uikit/UITabBarItem.h"
#include "uikit/UITableView.h"
#include "uikit/UITableViewCell.h"
#include "uikit/UIWindow.h"

namespace {

using kit::CGRect;
using kit::UIButton;
using kit::UIViewController;
using support::ScreenProbe;
using Lines = std::vector<std::string>;

// The 0 is the normal control state; the title is set for that state alone.
std::shared_ptr<UIButton> button(const std::string& title, const CGRect& frame) {
    auto made = kit::make<UIButton>(kit::UIButtonType::system);
    made->setFrame(frame);
    made->setTitle(title, 0);
    return made;
}

// The lower half of the container.
class HalfPresentation : public kit::UIPresentationController {
  public:
    using UIPresentationController::UIPresentationController;
    // In a container of 375 by 667 the result is {0, 333.5, 375, 333.5}, the frame the end-to-end
    // test expects.
    CGRect frameOfPresentedViewInContainerView() const override {
        auto area = containerView()->bounds();
        return {0, area.height() / 2, area.width(), area.height() / 2};
    }
};

// A half-height chooser: picking a count hands it back and closes.
class CountPopup : public UIViewController {
  public:
    // Set by the opener after creation; it may be empty, in which case a choice only closes the
    // popup.
    std::function<void(int)> onChoose;

    void viewDidLoad() override {
        view()->setBackgroundColor(kit::UIColor::white());
        auto pick = button("۳", {20, 20, 80, 44});
        // The action is stored in this object, so capturing the raw pointer does not outlive it.
        // The name must equal the one given to addTarget, as the two meet only by text.
        registerAction("choose:", [this](const Sender&) {
            // The count is handed over before the popup starts to close, while the popup is surely
            // still there.
            if (onChoose) onChoose(3);
            dismiss(true);
        });
        pick->addTarget(sharedAs<Object>(), "choose:", kit::UIControlEvents::touchUpInside);
        view()->addSubview(pick);
    }
};

// A product's page: its name, a button that opens the half popup, and an alert for a disabled action.
class DetailScreen : public UIViewController, public kit::UIViewControllerTransitioningDelegate {
  public:
    // The title is read from the member because the parameter has been moved from by then.
    explicit DetailScreen(std::string name) : name_(std::move(name)) { setTitle(name_); }
    int count = 1;

    void viewDidLoad() override {
        auto label = kit::make<kit::UILabel>(CGRect{20, 100, 300, 30});
        label->setText(name_);
        view()->addSubview(label);
        auto choose = button("انتخاب تعداد", {20, 150, 200, 44});
        registerAction("openCount:", [this](const Sender&) { openCount(); });
        choose->addTarget(sharedAs<Object>(), "openCount:", kit::UIControlEvents::touchUpInside);
        view()->addSubview(choose);
        auto hidden = button("پنهان", {20, 200, 200, 44});
        // Has no action; it exists so that the probe can find its text and still refuse the tap.
        hidden->setHidden(true);
        view()->addSubview(hidden);
        auto remove = button("حذف", {20, 250, 200, 44});
        registerAction("warn:", [this](const Sender&) { warn(); });
        remove->addTarget(sharedAs<Object>(), "warn:", kit::UIControlEvents::touchUpInside);
        view()->addSubview(remove);
    }
    // Asked for when the popup is presented, since openCount() makes this page the popup's
    // transitioning delegate.
    std::shared_ptr<kit::UIPresentationController> presentationController(
        const std::shared_ptr<UIViewController>& presented,
        const std::shared_ptr<UIViewController>& presenting,
        const std::shared_ptr<UIViewController>&) override {
        return kit::make<HalfPresentation>(presented, presenting);
    }

  private:
    void openCount() {
        auto popup = kit::make<CountPopup>();
        // The custom style is what makes UIKit ask the delegate for a presentation controller;
        // with another style the half-height frame would not apply.
        popup->setModalPresentationStyle(kit::UIModalPresentationStyle::custom);
        popup->setTransitioningDelegate(sharedAs<DetailScreen>());
        // The popup keeps only a weak link to the page, so the callback neither prolongs the
        // page's life nor touches it once it is gone.
        std::weak_ptr<DetailScreen> weak = sharedAs<DetailScreen>();
        popup->onChoose = [weak](int chosen) {
            if (auto self = weak.lock()) self->count = chosen;
        };
        // Presented from the navigation controller, whereas the alert below is presented from the
        // page itself. The probe has to find both.
        navigationController()->present(popup, true);
    }
    void warn() {
        auto alert = kit::make<kit::UIAlertController>(std::string("خطا"), std::string("ممکن نیست"),
                                                       kit::UIAlertControllerStyle::alert);
        alert->addAction(
            kit::make<kit::UIAlertAction>(std::string("باشه"), kit::UIAlertActionStyle::defaultStyle));
        present(alert, true);
    }
    std::string name_;
};

// A list of products; selecting one pushes its page.
class ListScreen : public UIViewController,
                   public kit::UITableViewDataSource,
                   public kit::UITableViewDelegate {
  public:
    // The row number is the index into this list, for the cell's text as well as for the page that
    // gets pushed.
    const Lines names{"چای", "قهوه", "کیک"};
    std::shared_ptr<kit::UITableView> table;

    void viewDidLoad() override {
        setTitle("فهرست");
        table = kit::make<kit::UITableView>(view()->bounds());
        // The identifier must be registered before reloadData(), because cellForRow() dequeues
        // cells by it.
        table->registerClass<kit::UITableViewCell>("row");
        // Data source and delegate are in place before the reload, which needs the source for its
        // rows. sharedAs() works here because the view loads after the controller has a shared
        // owner.
        table->setDataSource(sharedAs<ListScreen>());
        table->setDelegate(sharedAs<ListScreen>());
        view()->addSubview(table);
        table->reloadData();
    }
    int numberOfRows(const std::shared_ptr<kit::UITableView>&, int) override {
        return static_cast<int>(names.size());
    }
    std::shared_ptr<kit::UITableViewCell> cellForRow(const std::shared_ptr<kit::UITableView>& tableView,
                                                     const kit::IndexPath& indexPath) override {
        auto cell = tableView->dequeueReusableCell("row", indexPath);
        // Set on each call, since a reused cell may still show the text of its former row.
        cell->textLabel()->setText(names[static_cast<std::size_t>(indexPath.row)]);
        return cell;
    }
    void didSelectRow(const std::shared_ptr<kit::UITableView>&, const kit::IndexPath& indexPath) override {
        navigationController()->pushViewController(
            kit::make<DetailScreen>(names[static_cast<std::size_t>(indexPath.row)]), true);
    }
};

// Each test gets its own list, navigation controller and window, so a page pushed in one test does
// not show in the next.
class ScreenProbeTest : public ::testing::Test {
  protected:
    void SetUp() override {
        kit::testing::resetPlatform();
        list = kit::make<ListScreen>();
        navigation = kit::make<kit::UINavigationController>(list);
        window = kit::make<kit::UIWindow>();
        window->setRootViewController(navigation);
        window->makeKeyAndVisible();
        // Lays out at once, so that the table has its cells before a test first looks for text.
        window->layoutIfNeeded();
    }
    std::shared_ptr<ListScreen> list;
    std::shared_ptr<kit::UINavigationController> navigation;
    std::shared_ptr<kit::UIWindow> window;
    // Built with the fixture, before SetUp() creates the window, so it has to look up the current
    // screen when it is used.
    ScreenProbe probe;
};

TEST_F(ScreenProbeTest, Demo_ListDetailAndHalfPopup_RunEndToEnd) {
    EXPECT_NE(probe.findText("کیک"), nullptr);
    // The arguments are section and row; row 1 is the second name in the list, which the page must
    // then show.
    EXPECT_EQ(probe.selectRow(0, 1), std::nullopt);
    EXPECT_EQ(probe.navigationStack(), (Lines{"ListScreen", "DetailScreen"}));
    auto detail = probe.visible<DetailScreen>();
    ASSERT_NE(detail, nullptr);
    EXPECT_NE(probe.findText("قهوه"), nullptr);

    EXPECT_EQ(probe.tapText("انتخاب تعداد"), std::nullopt);
    auto popup = probe.visible<CountPopup>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(probe.presentedChain(), Lines{"CountPopup"});
    // Half of 667 is 333.5, which proves that the page's own presentation controller set the
    // frame.
    EXPECT_EQ(popup->view()->frame(), (CGRect{0, 333.5, 375, 333.5}));
    EXPECT_NE(probe.findText("قهوه"), nullptr);  // the page still shows above the popup

    // One tap runs the whole chain: the popup's action calls onChoose with 3, the page stores it,
    // and the popup is dismissed. The count was 1 before, so the 3 checked below can only come
    // from this tap.
    EXPECT_EQ(probe.tapText("۳"), std::nullopt);
    EXPECT_EQ(probe.presented(), nullptr);
    EXPECT_EQ(detail->count, 3);

    EXPECT_EQ(probe.back(), std::nullopt);
    EXPECT_EQ(probe.navigationStack(), Lines{"ListScreen"});
    // The list is the root of the stack, so there is nothing to go back to.
    EXPECT_EQ(probe.back(), "no back button");
}

TEST_F(ScreenProbeTest, Refusals_SayWhy) {
    EXPECT_EQ(probe.selectRow(0, 9), "no such row");
    // Succeeds and pushes a page, so the same call on the next line fails for another reason: the
    // table is no longer on screen.
    EXPECT_EQ(probe.selectRow(0, 0), std::nullopt);
    EXPECT_EQ(probe.selectRow(0, 0), "no table on screen");
    // The text exists but its button is hidden, and that must read differently from a text that no
    // view shows.
    EXPECT_EQ(probe.tapText("پنهان"), "hidden");
    EXPECT_EQ(probe.tapText("نیست"), "no view shows نیست");
    EXPECT_EQ(probe.tapAlertAction("باشه"), "no alert on screen");
    // The search has to return the button itself, not a label inside it, or the cast would give
    // null and the next line would fail.
    auto choose = std::dynamic_pointer_cast<UIButton>(probe.findText("انتخاب تعداد"));
    choose->setEnabled(false);
    EXPECT_EQ(probe.tap(choose), "disabled");
    // A button that was never added to the window.
    EXPECT_EQ(probe.tap(kit::make<UIButton>()), "not on screen");
}

TEST_F(ScreenProbeTest, Alert_IsReadAndAnsweredByTitle) {
    EXPECT_EQ(probe.selectRow(0, 2), std::nullopt);
    EXPECT_EQ(probe.tapText("حذف"), std::nullopt);
    // The order is title, message, then the titles of the actions.
    EXPECT_EQ(probe.alertTexts(), (Lines{"خطا", "ممکن نیست", "باشه"}));
    // The action has no handler; answering it only closes the alert, and the page beneath must be
    // visible again.
    EXPECT_EQ(probe.tapAlertAction("باشه"), std::nullopt);
    EXPECT_EQ(probe.presented(), nullptr);
    EXPECT_EQ(probe.visible<DetailScreen>() != nullptr, true);
}

TEST_F(ScreenProbeTest, Dump_ShowsTheVisibleScreenAsText) {
    EXPECT_EQ(probe.selectRow(0, 0), std::nullopt);
    auto text = probe.dumpText();
    // Texts appear in quotes in the dump, so searching with the quotes matches a whole text and
    // not part of a longer one.
    EXPECT_NE(text.find("\"چای\""), std::string::npos) << text;
    EXPECT_EQ(text.find("\"قهوه\""), std::string::npos) << text;  // the list left the screen
    // No pointer values may appear, since they would change the dump from run to run.
    EXPECT_EQ(text.find("0x"), std::string::npos);
}

TEST_F(ScreenProbeTest, Tabs_AndBanners_AreReadBack) {
    auto tabs = kit::make<kit::UITabBarController>();
    auto other = kit::make<UIViewController>();
    // Only the second tab gets a badge, so the first must read as no value rather than an empty
    // text.
    other->tabBarItem()->setBadgeValue("2");
    tabs->setViewControllers({navigation, other});
    // Replaces the root set up by the fixture; the navigation controller now lives inside the
    // first tab.
    window->setRootViewController(tabs);

    EXPECT_EQ(probe.tabBadges(), (std::vector<std::optional<std::string>>{std::nullopt, "2"}));
    EXPECT_EQ(probe.selectTab(1), std::nullopt);
    EXPECT_EQ(probe.visibleController(), other);
    EXPECT_EQ(probe.selectTab(5), "no such tab");

    kit::BannerMessenger::shared().showStatusBarBanner("بروزرسانی شد", kit::UIColor::green(),
                                                       kit::UIColor::white(), std::nullopt, 5);
    ASSERT_EQ(probe.banners().size(), 1u);
    EXPECT_EQ(probe.banners()[0].field("title"), "بروزرسانی شد");
    // Nothing in the test opened an address, so showing a banner must not have recorded one.
    EXPECT_TRUE(probe.openedAddresses().empty());
}

}  // namespace
