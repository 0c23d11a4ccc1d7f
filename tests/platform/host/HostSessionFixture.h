/*
 * Builds a small app for the host session tests to drive with text commands. HostSessionTest
 * resets the platform, launches TestDelegate and pumps the main run loop, so a test body starts
 * with HomeScreen showing in the first tab. Tests then send lines to the session and look at the
 * result through the delegate's public members and those of the screens. Buttons work through an
 * action name that the screen registers and the button's target repeats. Screen closures hold weak
 * pointers to their screen, and the log of opened pushes is shared so that its handler needs no
 * delegate.
 */
#pragma once

#include <gtest/gtest.h>

#include "foundation/RunLoop.h"
#include "foundation/Testing.h"
#include "host/HostScreen.h"
#include "host/HostSession.h"
#include "services/PushNotificationService.h"
#include "services/forms/Forms.h"
#include "uikit/UIAlertController.h"
#include "uikit/UIApplication.h"
#include "uikit/UIApplicationDelegate.h"
#include "uikit/UIButton.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"
#include "uikit/UITabBarController.h"
#include "uikit/UITabBarItem.h"
#include "uikit/UITableView.h"
#include "uikit/UITableViewCell.h"
#include "uikit/UITextField.h"
#include "uikit/UIWindow.h"

namespace hosttest {

using kit::CGRect;
using kit::UIViewController;

// The x, width and height are fixed, so callers keep buttons apart by y alone: one at 220 ends at
// 264, clear of the next at 270. The action name ties the button to its closure, so give two
// buttons on one screen different names.
inline std::shared_ptr<kit::UIButton> addButton(UIViewController& screen, const std::string& title, double y,
                                                const std::string& action, std::function<void()> run) {
    auto made = kit::make<kit::UIButton>(kit::UIButtonType::system);
    made->setFrame({20, y, 200, 44});
    made->setTitle(title, 0);
    // The wrapper drops the sender, so callers can pass a closure without arguments. Moving run
    // into the capture lets it live on after this call returns.
    screen.registerAction(action, [run = std::move(run)](const UIViewController::Sender&) { run(); });
    // This needs a shared pointer to the screen, so the screen must already be owned by one:
    // create it with kit::make before adding buttons.
    made->addTarget(screen.sharedAs<kit::Object>(), action, kit::UIControlEvents::touchUpInside);
    screen.view()->addSubview(made);
    return made;
}

// A product page: a name, two fields, a button that warns with an alert, and one that never works.
class DetailScreen : public UIViewController {
  public:
    std::string typed;

    void viewDidLoad() override {
        setTitle("جزئیات");
        auto name = kit::make<kit::UILabel>(CGRect{20, 100, 300, 30});
        name->setText("چای سبز");
        view()->addSubview(name);
        field = kit::make<kit::UITextField>(CGRect{20, 140, 300, 30});
        field->setPlaceholder("نام");
        view()->addSubview(field);
        secret = kit::make<kit::UITextField>(CGRect{20, 180, 300, 30});
        secret->setPlaceholder("رمز");
        secret->setSecureTextEntry(true);
        view()->addSubview(secret);
        // The screen keeps the registered closure, so a shared pointer captured in it would make
        // the screen own itself and stay alive for good.
        std::weak_ptr<DetailScreen> weak = sharedAs<DetailScreen>();
        addButton(*this, "هشدار", 220, "warn:", [weak] {
            if (auto self = weak.lock()) self->warn();
        });
        // addButton returns the button, which lets it be disabled in the same statement. The empty
        // closure is enough, as no effect is expected from it.
        addButton(*this, "خاموش", 270, "off:", [] {})->setEnabled(false);
    }
    // Both fields are null until viewDidLoad has run, so load the view before using them.
    std::shared_ptr<kit::UITextField> field;
    std::shared_ptr<kit::UITextField> secret;

  private:
    void warn() {
        auto alert = kit::make<kit::UIAlertController>(std::string("خطا"), std::string("ممکن نیست"),
                                                       kit::UIAlertControllerStyle::alert);
        alert->addAction(
            kit::make<kit::UIAlertAction>(std::string("باشه"), kit::UIAlertActionStyle::defaultStyle));
        present(alert, true);
    }
};

// An address form: a name line, a province picked inline, and an address area.
inline std::shared_ptr<kit::FormViewController> addressForm() {
    auto screen = kit::make<kit::FormViewController>();
    auto section = kit::make<kit::Section>();
    screen->form()->append(section);
    section->append(kit::make<kit::TextRow>("name", [](kit::TextRow& row) { row.setPlaceholder("نام"); }));
    // As the second row of section 0 it is opened with `select 0 1`. Its starting value is the
    // first option, so the opened wheel marks choice 0 as selected.
    section->append(kit::make<kit::PickerInlineRow>("province", [](kit::PickerInlineRow& row) {
        row.setTitle("استان");
        row.setOptions({"تهران", "اصفهان", "فارس"});
        row.setValue(std::string("تهران"));
    }));
    section->append(kit::make<kit::TextAreaRow>("address"));
    return screen;
}

// The first screen: a greeting, a logo, a button to the product page and one whose effect comes later.
class HomeScreen : public UIViewController {
  public:
    std::shared_ptr<kit::UILabel> greeting;

    void viewDidLoad() override {
        setTitle("خانه");
        greeting = kit::make<kit::UILabel>(CGRect{20, 100, 300, 30});
        greeting->setText("سلام");
        view()->addSubview(greeting);
        auto logo = kit::make<kit::UIImageView>(
            std::make_shared<kit::UIImage>(kit::UIImageDescriptor{.name = "logo"}));
        view()->addSubview(logo);
        std::weak_ptr<HomeScreen> weak = sharedAs<HomeScreen>();
        // Makes a new DetailScreen for each tap, so nothing typed on an earlier one carries over.
        // The screen must be in a navigation stack by then, which the delegate ensures by making
        // it the root.
        addButton(*this, "بعدی", 150, "next:", [weak] {
            if (auto self = weak.lock())
                self->navigationController()->pushViewController(kit::make<DetailScreen>(), true);
        });
        auto tagged = addButton(*this, "بعداً", 200, "later:", [weak] {
            // The tap itself changes nothing on screen; the greeting changes when the scheduled
            // closure runs. That closure locks the weak pointer again because the screen may be
            // gone by then.
            kit::RunLoop::main().schedule(2, [weak] {
                if (auto self = weak.lock()) self->greeting->setText("خوش آمدید");
            });
        });
        tagged->setTag(7);
    }
};

// The cart: one row a line, each with its name and count.
class CartScreen : public UIViewController,
                   public kit::UITableViewDataSource,
                   public kit::UITableViewDelegate {
  public:
    // Gives both the row count and the row texts, so an index below the count is a valid one here.
    const std::vector<std::string> names{"چای", "قهوه"};
    // Empty until a row is selected, which keeps "nothing chosen" apart from row 0.
    std::optional<int> chosen;

    void viewDidLoad() override {
        setTitle("سبد");
        auto table = kit::make<kit::UITableView>(view()->bounds());
        // The identifier must match the one cellForRow dequeues with, and it has to be registered
        // before the reload asks for cells.
        table->registerClass<kit::UITableViewCell>("row");
        table->setDataSource(sharedAs<CartScreen>());
        table->setDelegate(sharedAs<CartScreen>());
        view()->addSubview(table);
        table->reloadData();
    }
    int numberOfRows(const std::shared_ptr<kit::UITableView>&, int) override {
        return static_cast<int>(names.size());
    }
    std::shared_ptr<kit::UITableViewCell> cellForRow(const std::shared_ptr<kit::UITableView>& tableView,
                                                     const kit::IndexPath& indexPath) override {
        auto cell = tableView->dequeueReusableCell("row", indexPath);
        cell->textLabel()->setText(names[static_cast<std::size_t>(indexPath.row)]);
        return cell;
    }
    void didSelectRow(const std::shared_ptr<kit::UITableView>&, const kit::IndexPath& indexPath) override {
        chosen = indexPath.row;
    }
};

// Launches like the app: a window with a tab bar whose first tab is a navigation stack.
class TestDelegate : public kit::UIApplicationDelegate {
  public:
    std::shared_ptr<kit::UITabBarController> tabs;
    std::shared_ptr<kit::UINavigationController> navigation;
    std::shared_ptr<CartScreen> cart;
    // Shared because the push handler keeps its own reference, so it can still write to the log if
    // this delegate is gone.
    std::shared_ptr<std::vector<std::string>> opened = std::make_shared<std::vector<std::string>>();
    std::vector<std::string> lifeCycle;

    void applicationDidBecomeActive(kit::UIApplication&) override { lifeCycle.push_back("active"); }
    void applicationDidEnterBackground(kit::UIApplication&) override { lifeCycle.push_back("background"); }
    void applicationWillEnterForeground(kit::UIApplication&) override { lifeCycle.push_back("foreground"); }

    bool didFinishLaunchingWithOptions(kit::UIApplication&, const kit::LaunchOptions*) override {
        navigation = kit::make<kit::UINavigationController>(kit::make<HomeScreen>());
        navigation->tabBarItem()->setTitle("خانه");
        cart = kit::make<CartScreen>();
        cart->tabBarItem()->setTitle("سبد");
        // A fixed text that happens to match the two cart names; it does not follow them if they
        // change.
        cart->tabBarItem()->setBadgeValue("2");
        tabs = kit::make<kit::UITabBarController>();
        tabs->setViewControllers({navigation, cart});
        auto window = kit::make<kit::UIWindow>();
        window->setRootViewController(tabs);
        setWindow(window);
        window->makeKeyAndVisible();
        kit::PushNotificationService::shared().start(
            nullptr, "app", [log = opened](const kit::PushOpenedResult& r) {
                // A push without additional data adds an empty string, so the log still counts it.
                log->push_back(r.additionalData ? r.additionalData->compact() : "");
            });
        return true;
    }
};

// A derived fixture that overrides SetUp must call this one first, as the delegate is null before
// it. GoogleTest builds a new fixture object for each test, so no session is carried over.
class HostSessionTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The application, run loop and push service are shared objects, so they are reset before
        // the launch or one test's state would reach the next.
        kit::testing::resetPlatform();
        delegate = std::make_shared<TestDelegate>();
        kit::UIApplication::shared().launch(delegate);
        // Lets work queued by the launch run before the test sends its first command.
        kit::RunLoop::main().pump();
    }
    std::shared_ptr<TestDelegate> delegate;
    kit::HostSession session;
};

}  // namespace hosttest
