/*
 * Checks a single view controller's life: how its view comes to exist, how it is linked to parents
 * and containers, and how appearance calls are passed on and filtered. The view is made lazily,
 * from a set view, a loader, a registered nib or a plain default, and the shared log shows whether
 * and when viewDidLoad ran. Appearance is driven by hand through begin and end pairs, with no
 * window involved. The platform is reset before each test, which also keeps a registered nib from
 * carrying over.
 */
#include <gtest/gtest.h>

#include "KitPrinters.h"
#include "RecordingController.h"
#include "foundation/Testing.h"
#include "uikit/UINavigationController.h"
#include "uikit/UINavigationItem.h"
#include "uikit/UINib.h"
#include "uikit/UIScreen.h"
#include "uikit/UITabBarController.h"
#include "uikit/UIViewController.h"

namespace {

using kit::UIView;
using kit::UIViewController;
using testkit::RecordingController;
using Lines = std::vector<std::string>;

class UIViewControllerTest : public ::testing::Test {
  protected:
    void SetUp() override { kit::testing::resetPlatform(); }
    testkit::Log log = testkit::makeLog();
};

TEST_F(UIViewControllerTest, View_FirstAccess_LoadsOnceAtScreenSize) {
    auto screen = kit::make<RecordingController>("A", log);
    EXPECT_FALSE(screen->isViewLoaded());
    EXPECT_TRUE(log->empty());

    auto first = screen->view();
    // A second access must return the same view and not load again, hence the single viewDidLoad
    // in the log.
    auto second = screen->view();

    EXPECT_TRUE(screen->isViewLoaded());
    EXPECT_EQ(first, second);
    EXPECT_EQ(*log, Lines{"A viewDidLoad"});
    EXPECT_EQ(first->frame(), kit::UIScreen::main().bounds());
}

TEST_F(UIViewControllerTest, SetView_BeforeFirstAccess_KeepsTheViewWithoutViewDidLoad) {
    auto screen = kit::make<RecordingController>("A", log);
    auto replacement = kit::make<UIView>(kit::CGRect{0, 0, 10, 10});
    // A view set from outside takes the place of loading, so the later access finds it there and
    // viewDidLoad does not run.
    screen->setView(replacement);
    EXPECT_EQ(screen->view(), replacement);
    EXPECT_TRUE(log->empty());
}

TEST_F(UIViewControllerTest, ViewLoader_SeesOwnerAndRunsBeforeViewDidLoad) {
    auto screen = kit::make<RecordingController>("A", log);
    // A copy of the shared pointer, so the loader keeps the log alive by itself instead of
    // reaching through the fixture.
    auto currentLog = log;
    screen->setViewLoader([currentLog](UIViewController& owner) {
        // The cast holds because this loader is set on a RecordingController, and the owner passed
        // in is that same screen.
        currentLog->push_back("loader for " + static_cast<RecordingController&>(owner).name());
        return kit::make<UIView>(kit::CGRect{0, 0, 50, 60});
    });
    EXPECT_EQ(screen->view()->frame(), (kit::CGRect{0, 0, 50, 60}));
    EXPECT_EQ(*log, (Lines{"loader for A", "A viewDidLoad"}));
}

TEST_F(UIViewControllerTest, NibName_Registered_GivesTheNibsViewConnectedToTheOwner) {
    std::weak_ptr<kit::Object> ownerSeen;
    kit::UINib::registerNib("Card", {[&](const std::shared_ptr<kit::Object>& owner) {
                                         // Kept as a weak pointer, so the check does not prolong
                                         // the owner's life.
                                         ownerSeen = owner;
                                         kit::NibContents::Objects objects;
                                         // The nib's only top-level object becomes the screen's
                                         // view, recognised below by its 7 by 7 frame.
                                         objects.push_back(kit::make<UIView>(kit::CGRect{0, 0, 7, 7}));
                                         return objects;
                                     },
                                     {}});
    auto screen = kit::make<UIViewController>(std::string("Card"));
    EXPECT_EQ(screen->view()->frame(), (kit::CGRect{0, 0, 7, 7}));
    EXPECT_EQ(ownerSeen.lock(), screen);
}

TEST_F(UIViewControllerTest, SetTitle_MirrorsIntoNavigationItem) {
    auto screen = kit::make<UIViewController>();
    screen->setTitle("سبد خرید");
    EXPECT_EQ(screen->navigationItem()->title(), "سبد خرید");
}

TEST_F(UIViewControllerTest, AddChild_ThenRemove_CallsTheMoveHooksAndUnlinks) {
    auto parent = kit::make<UIViewController>();
    auto child = kit::make<RecordingController>("C", log);

    // addChild calls willMove itself and leaves didMove to the caller. Removal is the mirror
    // image: the caller announces willMove(nullptr) and removeFromParent calls didMove. Kept this
    // way, each hook runs once per move.
    parent->addChild(child);
    child->didMove(parent);
    EXPECT_EQ(child->parent(), parent);
    ASSERT_EQ(parent->children().size(), 1u);

    child->willMove(nullptr);
    child->removeFromParent();
    EXPECT_EQ(child->parent(), nullptr);
    EXPECT_TRUE(parent->children().empty());
    EXPECT_EQ(*log, (Lines{"C willMove", "C didMove", "C willMove(none)", "C didMove(none)"}));
}

TEST_F(UIViewControllerTest, Child_OfScreensInContainers_FindsTheNearestContainers) {
    auto tabs = kit::make<kit::UITabBarController>();
    auto page = kit::make<UIViewController>();
    auto navigation = kit::make<kit::UINavigationController>(page);
    tabs->setViewControllers({navigation});
    auto strip = kit::make<UIViewController>();
    page->addChild(strip);

    // The search climbs the parents: from strip through page to navigation, and one step further
    // to tabs.
    EXPECT_EQ(strip->navigationController(), navigation);
    EXPECT_EQ(strip->tabBarController(), tabs);
    // The search starts above the screen itself, so a navigation controller is not its own answer.
    EXPECT_EQ(navigation->navigationController(), nullptr);
    EXPECT_EQ(kit::make<UIViewController>()->navigationController(), nullptr);
}

TEST_F(UIViewControllerTest, Appearance_ReachesRegisteredChildrenInTheViewOnly) {
    auto parent = kit::make<RecordingController>("P", log);
    auto registered = kit::make<RecordingController>("R", log);
    auto page = kit::make<RecordingController>("Page", log);
    parent->addChild(registered);
    // A child needs both the registration and its view inside the parent's to be told of
    // appearance; page below has only the second.
    parent->view()->addSubview(registered->view());
    registered->didMove(parent);
    parent->view()->addSubview(page->view());  // a page shown without being registered
    log->clear();

    parent->beginAppearanceTransition(true, false);
    parent->endAppearanceTransition();

    // The parent comes before its child in both phases, and page hears nothing.
    EXPECT_EQ(*log, (Lines{"P viewWillAppear", "R viewWillAppear", "P viewDidAppear", "R viewDidAppear"}));
}

TEST_F(UIViewControllerTest, AppearanceTransition_RepeatedOrUnmatched_IsIgnored) {
    auto screen = kit::make<RecordingController>("A", log);
    // An end without a begin, a disappearance of a screen that is not showing, a second begin and
    // a second end are all dropped; one clean pair is left in the log.
    screen->endAppearanceTransition();
    screen->beginAppearanceTransition(false, false);
    screen->beginAppearanceTransition(true, false);
    screen->beginAppearanceTransition(true, false);
    screen->endAppearanceTransition();
    screen->endAppearanceTransition();
    // The view is loaded before viewWillAppear, although the test never asks for it.
    EXPECT_EQ(*log, (Lines{"A viewDidLoad", "A viewWillAppear", "A viewDidAppear"}));
    EXPECT_EQ(screen->appearanceState(), UIViewController::AppearanceState::appeared);
}

TEST_F(UIViewControllerTest, ModalPresentationStyle_KeepsThePlatformRawValues) {
    using Style = kit::UIModalPresentationStyle;
    // The raw numbers have gaps, so an enumerator added or moved without an explicit value would
    // shift them and fail here.
    const std::pair<Style, int> cases[] = {
        {Style::fullScreen, 0}, {Style::formSheet, 2}, {Style::custom, 4}, {Style::overCurrentContext, 6}};
    for (auto [style, raw] : cases) EXPECT_EQ(static_cast<int>(style), raw);
}

}  // namespace
