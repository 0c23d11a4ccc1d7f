/*
 * Runs the app's start against a shop served on the loopback interface, with a clock the tests
 * move by hand. The delegate launches and shows the splash, which asks for the shop options,
 * retries on failure, then asks for the pages and has the delegate build the main or login root.
 * Requests are counted at the shop and handled replies in the console log, while two spies note
 * when a root is built and how the no-internet screen appears. The splash starts working as soon
 * as it loads, so routes, settings and the stored customer must be in place before launch().
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "account/LoginViewController.h"
#include "core/GlobalVariables.h"
#include "core/PagesModel.h"
#include "foundation/Console.h"
#include "foundation/RunLoop.h"
#include "foundation/Testing.h"
#include "models/CustomerModel.h"
#include "net/HTTPClient.h"
#include "net/JSON.h"
#include "services/Reachability.h"
#include "services/SideDrawerController.h"
#include "shell/AppDelegate.h"
#include "shell/MainTabbarViewController.h"
#include "shell/NoInternetViewController.h"
#include "shell/RightMenuViewController.h"
#include "shell/ShellScenes.h"
#include "shell/SplashViewController.h"
#include "support/LoopbackShop.h"
#include "support/RunLoopHelpers.h"
#include "support/ScreenProbe.h"
#include "uikit/HexColor.h"
#include "uikit/NSLayoutConstraint.h"
#include "uikit/SceneViews.h"
#include "uikit/UIApplication.h"
#include "uikit/UINavigationController.h"
#include "uikit/UIStoryboard.h"
#include "uikit/UIView.h"
#include "uikit/UIViewAnimation.h"
#include "uikit/UIWindow.h"

namespace app {
namespace {

using support::LoopbackShop;

// The paths have no leading slash because they are appended to the shop's base URL; requestsTo
// adds one to match what the shop records.
constexpr const char* kOptions = "zephlon/get_options_v2";
constexpr const char* kPages = "zephlon/pages";
// Ends in the username that the signed-in case stores, so the two have to change together.
constexpr const char* kWallet = "zephlon/get_wallet_credit/sara";
constexpr const char* kPagesReply =
    R"([{"id":"1","page_id":"12","title":"درباره ما","position":"1","icon":""}])";

ShopSettings& settings() {
    return GlobalVariables::shared().ShopSetting;
}

double now() {
    return kit::RunLoop::main().now();
}

// The recorded full options reply, with forced login switched as asked.
LoopbackShop::Reply optionsReply(bool forceLogin) {
    // The data object is taken out, changed and put back, so the rest of the recorded reply stays
    // as it is, including the "IRT" currency that a test looks for.
    kit::JSON reply = kit::JSON::parse(LoopbackShop::fixture("get_options_v2-full.json").body);
    kit::JSON data = reply["data"];
    data.set("force_login", forceLogin);
    reply.set("data", data);
    return {.body = reply.compact()};
}

// Notes how many requests the shop client still waits on each time a root is built.
class RootSpy : public AppDelegate {
  public:
    // Holds one entry for each root built, so comparing it with a one-element list also proves
    // that the root was built just once.
    std::vector<std::size_t> pendingAtRoot;

    // The count is taken before the base class runs, because building the root can start requests
    // of its own, such as the home tab's.
    void SetupMenu() override {
        note();
        AppDelegate::SetupMenu();
    }
    void SetupMenuForceLogin() override {
        note();
        AppDelegate::SetupMenuForceLogin();
    }

  private:
    // Counts the requests of the shared client as a whole, so any request under way is included,
    // whoever started it.
    void note() { pendingAtRoot.push_back(kit::HTTPClient::shared().pendingCount()); }
};

// The real no-internet screen, noting whether each appearance was animated.
class NoInternetSpy : public NoInternetViewController {
  public:
    using NoInternetViewController::NoInternetViewController;
    // One entry per appearance: a list holding a single false means that the screen came up once
    // and without animation.
    std::vector<bool> appearedAnimated;

    void viewWillAppear(bool animated) override {
        appearedAnimated.push_back(animated);
        NoInternetViewController::viewWillAppear(animated);
    }
};

// Registers the spy under the real screen's storyboard and identifier, so code that asks for that
// scene gets the spy. It is given the real screen's views, which is why its try-again button can
// be tapped.
void registerNoInternetSpy() {
    kit::UIStoryboard::registerScene("Main", "NoInternetViewController", [] {
        auto screen = kit::make<NoInternetSpy>(kit::Coder{});
        kit::setSceneViews(*screen, NoInternetViewController::sceneViews());
        return screen;
    });
}

// Sits in the splash's view and notes the launcher image's bottom constant and height at its first two
// layouts.
class LayoutProbe : public kit::UIView {
  public:
    struct Seen {
        double constant;
        double imageHeight;
    };
    // Weak because the splash owns its view and the view owns this probe; a strong pointer would
    // close the circle and keep all three alive.
    std::weak_ptr<SplashViewController> splash;
    std::vector<Seen> seen;

    void layoutSubviews() override {
        auto owner = splash.lock();
        auto bottom = owner ? owner->lbl_subSplash_con_bottom.lock() : nullptr;
        auto image = owner ? owner->lbl_subSplash.lock() : nullptr;
        // A layout that comes before the outlets are connected is not noted, so the first entry
        // always has a real constant and height.
        if (!bottom || !image) return;
        seen.push_back({bottom->constant(), image->bounds().height()});
        // Asks for one more layout after the first, so that the intro's layout pass reaches this
        // view again. Once two are noted it stops asking; without that limit each layout would
        // request the next.
        if (seen.size() < 2) setNeedsLayout();
    }
};

// How far below the root's bottom edge the bottom rule, with this constant, puts the image's bottom edge
// (first = second + constant).
double imageDropBelowRoot(const kit::NSLayoutConstraint& bottom, const kit::UIView& image, double constant) {
    // With the image first, image bottom = root bottom + constant, so the drop is the constant.
    // With the root first, root bottom = image bottom + constant, so the sign turns: a constant of
    // -200 puts the image 200 below. This holds for a multiplier of 1, which the test checks.
    return bottom.firstItem().get() == &image ? constant : -constant;
}

// Looks through all sections of the menu for an item with exactly this title.
bool menuListsPage(const RightMenuViewController& menu, const std::string& title) {
    for (const auto& section : menu.menuItems) {
        for (const auto& item : section) {
            if (item.title == title) return true;
        }
    }
    return false;
}

class SplashViewControllerTest : public ::testing::Test {
  protected:
    void SetUp() override { restart(); }
    void TearDown() override { kit::testing::resetPlatform(); }

    // A clean platform, a new shop and a delegate that has not launched yet.
    void restart() {
        // The reset comes first so that it cannot undo the console sink, the reachability source
        // and the scene set up below it.
        kit::testing::resetPlatform();
        // A new shop and an emptied log bring the request and reply counts back to zero, which the
        // tests that loop over cases rely on.
        shop_ = std::make_unique<LoopbackShop>();
        log_.clear();
        kit::Console::setSink([this](std::string_view line) { log_.emplace_back(line); });
        // Every host counts as reachable, so failures in these tests come from the shop's replies
        // and never from a missing connection.
        kit::Reachability::setSource([](const std::string&) -> std::optional<std::uint32_t> {
            return kit::ReachabilityFlags::reachable;
        });
        registerNoInternetSpy();
        delegate_ = std::make_shared<RootSpy>();
        splash_.reset();
    }

    // The whole start: the delegate launches and the window shows the splash, which loads at once.
    void launch() {
        // The address has to be set after the restart, which resets the settings, and before the
        // launch, which already sends the first request.
        settings().ServerName = shop_->baseURL();
        ASSERT_TRUE(kit::UIApplication::shared().launch(delegate_));
        auto navigation =
            std::dynamic_pointer_cast<kit::UINavigationController>(delegate_->window()->rootViewController());
        ASSERT_TRUE(navigation);
        splash_ = std::dynamic_pointer_cast<SplashViewController>(navigation->topViewController());
        ASSERT_TRUE(splash_);
    }

    // Counts requests as the shop received them, including those it is still holding back, so this
    // can run ahead of repliesFrom.
    std::size_t requestsTo(const std::string& path) const {
        auto all = shop_->requests();
        return std::count_if(all.begin(), all.end(), [&](const auto& r) { return r.path == "/" + path; });
    }

    // Replies the shop client has handed on: it logs each one just before its closure runs.
    std::size_t repliesFrom(const std::string& path) const {
        // The log line is searched for the address as a substring, so a path that is the beginning
        // of another one would count the replies of both.
        const std::string address = "GET : " + shop_->baseURL() + path;
        return std::count_if(log_.begin(), log_.end(), [&](const std::string& line) {
            return line.find(address) != std::string::npos;
        });
    }

    // Walks the clock through the attempts at `path`, expected at these clock times, and waits for each
    // reply.
    void expectAttemptsAt(const std::string& path, const std::vector<double>& times) {
        // For times 0, 2, 6 the second round moves the clock by 1.75, checks that there is still
        // one request, and moves the last 0.25 to reach 2. This pins each attempt from both sides:
        // not early and not late.
        for (std::size_t i = 0; i < times.size(); ++i) {
            SCOPED_TRACE("attempt " + std::to_string(i + 1));
            if (i > 0) {
                support::advance(times[i] - now() - 0.25);
                EXPECT_EQ(requestsTo(path), i) << "asked again too early";
                support::advance(0.25);
            }
            // The reply must be handled before the clock moves on, since the wait for the next
            // attempt starts with the failure.
            ASSERT_TRUE(support::pumpUntil([&] { return repliesFrom(path) == i + 1; }));
            EXPECT_EQ(requestsTo(path), i + 1);
            // Waiting for a reply runs the loop without moving the clock, so the time is still
            // exactly that of the attempt.
            EXPECT_DOUBLE_EQ(now(), times[i]);
        }
    }

    // Null when nothing is presented or when it is another screen, so the result also serves as a
    // check that the screen is not shown.
    std::shared_ptr<NoInternetSpy> noInternetScreen() const {
        return std::dynamic_pointer_cast<NoInternetSpy>(
            support::ScreenProbe(delegate_->window()).presented());
    }

    std::unique_ptr<LoopbackShop> shop_;
    std::vector<std::string> log_;
    std::shared_ptr<RootSpy> delegate_;
    // Keeps the splash alive after the root has been replaced, so its counters can still be read;
    // the test that checks its release has to clear this first.
    std::shared_ptr<SplashViewController> splash_;
};

// The waits of 2, 4, 6 and 8 seconds add up to attempts at 0, 2, 6, 12 and 20. After the fifth
// failure the no-internet screen comes up instead of another timer.
TEST_F(SplashViewControllerTest, Options_FailingEveryTime_RetryAfter2468ThenTheNoInternetScreen) {
    const struct {
        const char* name;
        LoopbackShop::Reply reply;
    } cases[] = {
        {"server error", LoopbackShop::fixture("generic-error.json", 500)},
        // The shop refusing its own options counts as a failed request, so the start-up never stalls.
        {"success false", {.body = R"({"success":false,"data":{"currency":"EUR","force_login":true}})"}},
        {"no JSON", {.body = "<html>maintenance</html>", .contentType = "text/html"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        restart();
        shop_->route("GET", kOptions, c.reply);
        launch();

        expectAttemptsAt(kOptions, {0, 2, 6, 12, 20});

        auto screen = noInternetScreen();
        ASSERT_TRUE(screen);
        EXPECT_EQ(screen->appearedAnimated, std::vector<bool>{false}) << "shown without animation";
        // Counts the retries and not the attempts: five requests are the first one and four
        // retries.
        EXPECT_EQ(splash_->retry, 4);
        // The refused reply carries "EUR" and a forced login, so the unchanged currency shows that
        // its data was ignored.
        EXPECT_EQ(settings().currency, "IRR") << "nothing stored";
        EXPECT_FALSE(delegate_->centerContainer);
        // Sixty seconds is well beyond the longest wait of 8, so a timer left running would fire
        // and raise the request count.
        support::advance(60);
        kit::RunLoop::main().runUntilIdle();
        EXPECT_EQ(requestsTo(kOptions), 5u) << "no timer after the screen";

        // Try-again online fails again: the screen comes back at once, a new one.
        const double before = now();
        support::ScreenProbe probe(delegate_->window());
        ASSERT_EQ(probe.tap(screen->btn_tryagain.lock()), std::nullopt);
        // The old screen is still held by this test, so the new one cannot have the same address
        // and the comparison is sound.
        ASSERT_TRUE(support::pumpUntil([&] {
            auto again = noInternetScreen();
            return again && again != screen;
        }));
        EXPECT_EQ(noInternetScreen()->appearedAnimated, std::vector<bool>{false});
        EXPECT_EQ(requestsTo(kOptions), 6u);
        // One request more and no time passed: a failed try-again does not go through the waits a
        // second time.
        EXPECT_EQ(now(), before);
    }
}

// The login root is built only when login is forced and the stored customer has no id; the other
// two combinations give the tab bar. In each case the pages request must already be under way when
// the root is replaced.
TEST_F(SplashViewControllerTest, Options_Stored_RequestPagesThenBuildTheRootForTheCustomer) {
    enum class Root { tabBar, login };
    const struct {
        const char* name;
        bool forceLogin;
        std::int64_t customerId;
        Root root;
    } cases[] = {
        {"login not forced", false, 0, Root::tabBar},
        {"forced login, guest", true, 0, Root::login},
        {"forced login, signed in", true, 5, Root::tabBar},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        restart();
        // An id of 0 stands for a guest, for whom nothing is stored.
        if (c.customerId != 0) {
            currentCustomer().id = c.customerId;
            currentCustomer().username = "sara";
            currentCustomer().save();
            currentCustomer().id = 0;  // the splash reads the stored one
            shop_->hold(kWallet);      // so it is still under way when the root is built
        }
        shop_->route("GET", kOptions, optionsReply(c.forceLogin));
        shop_->route("GET", kPages, {.body = kPagesReply});
        launch();

        // Waits for both, because the root is built while the pages request is still open and the
        // checks below need its result too.
        ASSERT_TRUE(
            support::pumpUntil([&] { return delegate_->centerContainer && repliesFrom(kPages) == 1; }));
        // Only the options reply has been handled by then: the pages request (and a signed-in customer's
        // credit request) are under way.
        EXPECT_EQ(delegate_->pendingAtRoot, std::vector<std::size_t>{c.customerId != 0 ? 2u : 1u})
            << "the pages request starts before the root is replaced";
        auto centre = delegate_->centerContainer->centerViewController();
        if (c.root == Root::tabBar) {
            EXPECT_TRUE(std::dynamic_pointer_cast<MainTabbarViewController>(centre));
        } else {
            auto navigation = std::dynamic_pointer_cast<kit::UINavigationController>(centre);
            ASSERT_TRUE(navigation);
            EXPECT_TRUE(std::dynamic_pointer_cast<LoginViewController>(navigation->topViewController()));
        }
        EXPECT_EQ(settings().currency, "IRT");
        // Stops here when no page was stored, since the next line reads the first one.
        ASSERT_EQ(settings().ShopPages.size(), 1u);
        EXPECT_EQ(settings().ShopPages[0]->page_id, "12");
        // The home tab asks for the options again, for its layout.
        const std::size_t homeRequests = c.root == Root::tabBar ? 1u : 0u;
        // The held credit request shows only that it was sent. A guest is checked by the total
        // instead: options and pages make 2 requests, and the home tab's options request makes 3
        // when the tab bar is shown.
        if (c.customerId != 0) {
            EXPECT_TRUE(support::pumpUntil([&] { return requestsTo(kWallet) >= 1; }));
        } else {
            // The result of the wait is not used: if the requests never come, the exact count
            // below reports it.
            support::pumpUntil([&] { return shop_->requests().size() >= 2u + homeRequests; });
            EXPECT_EQ(shop_->requests().size(), 2u + homeRequests) << "a guest asks for no credit";
        }
        support::pumpUntil([&] { return requestsTo(kOptions) >= 1u + homeRequests; });
        EXPECT_EQ(requestsTo(kOptions), 1u + homeRequests);
    }
}

// Holding the pages reply forces the order that matters here: the root and its menu exist first,
// then the pages arrive and have to reach that new menu.
TEST_F(SplashViewControllerTest, Pages_ArrivingAfterTheRootChange_ReloadTheNewMenu) {
    shop_->route("GET", kOptions, optionsReply(false));
    shop_->route("GET", kPages, {.body = kPagesReply});
    shop_->hold(kPages);
    launch();
    ASSERT_TRUE(support::pumpUntil([&] { return delegate_->centerContainer && requestsTo(kPages) == 1; }));
    ASSERT_TRUE(delegate_->menuViewContorller);
    // Without this check the later one could pass on a menu that listed the page from the start.
    EXPECT_FALSE(menuListsPage(*delegate_->menuViewContorller, "درباره ما"));
    // The fixture's own pointer is given up before the reply is released; otherwise the splash
    // could not expire, however the request handled it.
    std::weak_ptr<SplashViewController> splash = splash_;
    splash_.reset();

    shop_->release(kPages);
    ASSERT_TRUE(support::pumpUntil([&] { return repliesFrom(kPages) == 1; }));

    EXPECT_EQ(settings().ShopPages.size(), 1u);
    EXPECT_TRUE(menuListsPage(*delegate_->menuViewContorller, "درباره ما"));
    EXPECT_TRUE(splash.expired()) << "the reply was the last to hold the old splash";
}

// An empty list and an empty object both count as nothing received and keep the earlier pages. An
// object with content but no list is not empty, so it replaces them, and as it holds no pages the
// result is an empty list.
TEST_F(SplashViewControllerTest, Pages_ByReplyShape_ReplaceThePagesOnlyWhenNotEmpty) {
    const struct {
        const char* name;
        const char* body;
        std::vector<std::string> titles;
    } cases[] = {
        {"empty list keeps them", "[]", {"قبلی"}},
        {"empty object keeps them", "{}", {"قبلی"}},
        {"pages replace them", kPagesReply, {"درباره ما"}},
        {"an object that is no list empties them", R"({"message":"x"})", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        restart();
        // The earlier page is put in after the restart and before the launch, so it is there when
        // the reply arrives.
        auto before = std::make_shared<PagesModel>();
        before->title = "قبلی";
        settings().ShopPages = {before};
        shop_->route("GET", kOptions, optionsReply(false));
        shop_->route("GET", kPages, {.body = c.body});
        launch();

        ASSERT_TRUE(support::pumpUntil([&] { return repliesFrom(kPages) == 1; }));

        std::vector<std::string> titles;
        for (const auto& page : settings().ShopPages) titles.push_back(page->title);
        EXPECT_EQ(titles, c.titles);
    }
}

// The pages have a retry counter of their own with the same waits. The options succeed at time 0,
// so the attempts again fall at 0, 2, 6, 12 and 20, and they go on after the root has been
// replaced.
TEST_F(SplashViewControllerTest, Pages_FailingEveryTime_RetryFourTimesThenStopQuietly) {
    shop_->route("GET", kOptions, optionsReply(false));
    shop_->route("GET", kPages, LoopbackShop::fixture("generic-error.json", 500));
    launch();

    expectAttemptsAt(kPages, {0, 2, 6, 12, 20});

    support::advance(60);
    kit::RunLoop::main().runUntilIdle();
    EXPECT_EQ(requestsTo(kPages), 5u);
    EXPECT_EQ(splash_->retryPages, 4);
    // Missing pages do not block the app, so giving up shows no screen and leaves the list empty.
    EXPECT_FALSE(noInternetScreen());
    EXPECT_TRUE(settings().ShopPages.empty());
}

// Only the exact value "enable" keeps the launcher image, and only then does the options request
// wait 3 seconds for the intro. The texts, colours and the 0.7-second animation are there in all
// three cases.
TEST_F(SplashViewControllerTest, Load_ByLauncherImage_PlaysTheIntroAndWaitsOnlyWithTheImage) {
    const struct {
        const char* setting;
        bool image;
        double firstAttempt;
    } cases[] = {
        {"enable", true, 3},
        {"disable", false, 0},
        {"Enable", false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.setting);
        restart();
        settings().hasLauncherBackgroundImage = c.setting;
        settings().AppName = "فروشگاه نمونه";
        settings().Slogan = "همه چیز";
        settings().Subslogan = "ارسال رایگان";
        settings().SloganColor = "#112233";
        settings().SplashScreenBackgroundColor = "#445566";
        shop_->route("GET", kOptions, optionsReply(false));
        shop_->route("GET", kPages, {.body = "[]"});
        // Cleared before the launch, so that an animation recorded by an earlier case cannot
        // satisfy the check below.
        kit::UIViewAnimation::clearRecordedAnimations();
        launch();

        auto name = splash_->lbl_appname.lock();
        ASSERT_TRUE(name);
        EXPECT_EQ(name->text(), "فروشگاه نمونه");
        EXPECT_EQ(name->alpha(), 1);
        for (const auto& [outlet, text] :
             {std::pair{splash_->lbl_slogan, "همه چیز"}, std::pair{splash_->lbl_subSlogan, "ارسال رایگان"}}) {
            auto label = outlet.lock();
            ASSERT_TRUE(label);
            EXPECT_EQ(label->text(), text);
            EXPECT_EQ(label->textColor(), kit::HexColor::color("#112233"));
        }
        const auto& animations = kit::UIViewAnimation::recordedAnimations();
        EXPECT_TRUE(std::any_of(animations.begin(), animations.end(),
                                [](const auto& a) { return a.duration == 0.7; }));
        EXPECT_TRUE(splash_->navigationController()->isNavigationBarHidden());
        EXPECT_EQ(splash_->view()->backgroundColor(), kit::HexColor::color("#445566"));
        auto image = splash_->lbl_subSplash.lock();
        // Without the image the outlet may be empty or the view may just have left its parent;
        // both count as not shown. The top constraint below is judged in the same way.
        EXPECT_EQ(image && image->superview(), c.image);
        auto top = splash_->lbl_subSplash_con_top.lock();
        EXPECT_EQ(top && top->isActive(), c.image);
        if (c.image) {
            ASSERT_TRUE(splash_->lbl_subSplash_con_bottom.lock());
            EXPECT_EQ(splash_->lbl_subSplash_con_bottom.lock()->constant(), 0) << "slid into place";
        }

        // The clock moves by the expected wait and no further, so a splash that waited longer than
        // this would never build the root in this test.
        support::advance(c.firstAttempt);
        ASSERT_TRUE(support::pumpUntil([&] { return delegate_->centerContainer != nullptr; }));
        EXPECT_TRUE(support::pumpUntil([&] { return repliesFrom(kPages) == 1; }));
        support::pumpUntil([&] { return requestsTo(kOptions) >= 2u; });
        EXPECT_EQ(requestsTo(kOptions), 2u)
            << "the splash's one, after the intro when there is one, then the home tab's";
    }
}

// Loads the splash alone, without delegate or shop route, to see the two layout states around the
// intro. The image first lies its own height below its place and then slides up to a constant of
// 0.
TEST_F(SplashViewControllerTest, Load_WithLauncherImage_StartsTheImageBelowItsPlaceThenSlidesItUp) {
    settings().hasLauncherBackgroundImage = "enable";
    // Nothing is launched here, so the test registers the scenes itself before asking the
    // storyboard for one.
    registerSplashScenes();
    auto splash =
        kit::UIStoryboard("Main").instantiateViewController<SplashViewController>("SplashViewController");
    ASSERT_TRUE(splash);
    auto probe = kit::make<LayoutProbe>();
    probe->splash = splash;
    // Has to be set before the view is first asked for, because that call loads the view and plays
    // the intro in one go.
    splash->setAfterViewLoad(
        [probe](kit::UIViewController& owner) { owner.viewIfLoaded()->addSubview(probe); });
    kit::UIViewAnimation::clearRecordedAnimations();

    auto root = splash->view();

    auto image = splash->lbl_subSplash.lock();
    auto bottom = splash->lbl_subSplash_con_bottom.lock();
    ASSERT_TRUE(image && bottom);
    ASSERT_EQ(image->superview(), root);
    EXPECT_EQ(bottom->firstAttribute(), kit::NSLayoutAttribute::bottom);
    EXPECT_EQ(bottom->secondAttribute(), kit::NSLayoutAttribute::bottom);
    EXPECT_EQ(bottom->multiplier(), 1);
    // Compared as a set because either view may be the constraint's first item; imageDropBelowRoot
    // then takes the order into account.
    const std::set<kit::UIView*> items{bottom->firstItem().get(), bottom->secondItem().get()};
    EXPECT_EQ(items, (std::set<kit::UIView*>{root.get(), image.get()}));
    // The first layout comes before the intro, the second from the intro's block.
    ASSERT_EQ(probe->seen.size(), 2u);
    const double height = probe->seen[0].imageHeight;
    EXPECT_GT(height, 0);
    // Together with the drop checked below, this fixes the direction: for a height of 200 the
    // constant is -200 and the image must end up 200 lower, not higher.
    EXPECT_EQ(probe->seen[0].constant, -height) << "before the intro";
    EXPECT_EQ(probe->seen[1].constant, 0) << "after the intro";
    EXPECT_EQ(bottom->constant(), 0);
    EXPECT_EQ(imageDropBelowRoot(*bottom, *image, probe->seen[0].constant), height) << "starts below";
    const auto& animations = kit::UIViewAnimation::recordedAnimations();
    ASSERT_EQ(animations.size(), 1u);
    EXPECT_EQ(animations[0].duration, 0.7);
}

// Only "en" forces right-to-left; "fa" and a blank language leave the direction unspecified.
TEST_F(SplashViewControllerTest, Load_ByStoredLanguage_ForcesRightToLeftOnlyForEnglish) {
    const struct {
        const char* language;
        kit::UISemanticContentAttribute semantic;
    } cases[] = {
        {"en", kit::UISemanticContentAttribute::forceRightToLeft},
        {"fa", kit::UISemanticContentAttribute::unspecified},
        {" ", kit::UISemanticContentAttribute::unspecified},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("\"") + c.language + "\"");
        restart();
        currentCustomer().default_language = c.language;
        currentCustomer().save();
        // The language is saved and then cleared in memory, so finding it again after the launch
        // proves that the splash loaded the stored customer.
        currentCustomer().default_language.clear();
        // With the options held back the start stays at the splash, so no later screen takes part
        // in what is checked.
        shop_->hold(kOptions);

        launch();

        EXPECT_EQ(currentCustomer().default_language, c.language) << "loaded before the direction";
        // A view made only now shows the direction that new views get by default, not one set on a
        // particular view of the splash.
        EXPECT_EQ(kit::make<kit::UIView>()->semanticContentAttribute(), c.semantic);
        shop_->release(kOptions);
    }
}

}  // namespace
}  // namespace app
