/*
 * Covers the way from a registered scene to a screen: factories stored under a storyboard and an
 * identifier, instantiation, views built on first access, and segues between scenes. Screens and
 * views write their hooks into one shared log, so a test can check the order across objects, while
 * SegueSource keeps its segue hooks in a list of its own. Registrations are global and a repeated
 * one throws, so tests can reuse names such as "Main" and "Home" only because resetPlatform runs
 * before each of them. A scene has to be registered before it is instantiated.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "RecordingController.h"
#include "foundation/Console.h"
#include "foundation/RunLoop.h"
#include "foundation/Testing.h"
#include "uikit/SceneViews.h"
#include "uikit/UIAppearance.h"
#include "uikit/UINavigationController.h"
#include "uikit/UIStoryboard.h"
#include "uikit/UIStoryboardSegue.h"
#include "uikit/UIWindow.h"

namespace {

using kit::UIStoryboard;
using kit::UIStoryboardSegueKind;
using kit::UIView;
using kit::UIViewController;
using Lines = std::vector<std::string>;

// A view that notes when it wakes from the scene.
class WakingView : public UIView {
  public:
    explicit WakingView(testkit::Log log) : log_(std::move(log)) {}
    void awakeFromNib() override { log_->push_back("view awakeFromNib"); }

  private:
    testkit::Log log_;
};

// A screen that notes its segue hooks and can refuse segues.
class SegueSource : public testkit::RecordingController {
  public:
    using testkit::Recording<>::Recording;
    // Asked before prepare; a false answer ends the segue there, so prepared gets no line for it.
    bool shouldPerformSegue(const std::string& identifier, const Sender&) override { return allow; }
    void prepare(const std::shared_ptr<kit::UIStoryboardSegue>& segue, const Sender&) override {
        prepared.push_back(segue->identifier() + " -> " + segue->destination()->storyboardIdentifier());
        // The title marks the very object that prepare was given. Tests then look for "prepared"
        // on the screen that ends up shown, which proves it is the same one. A destination of
        // another class is left unmarked.
        if (auto target = std::dynamic_pointer_cast<testkit::RecordingController>(segue->destination())) {
            target->setTitle("prepared");
        }
    }
    // Goes to prepared and not to the shared log, so waking a SegueSource never appears in the log
    // sequences below.
    void awakeFromNib() override { prepared.push_back("awakeFromNib"); }
    bool allow = true;
    Lines prepared;
};

class UIStoryboardTest : public ::testing::Test {
  protected:
    void SetUp() override { kit::testing::resetPlatform(); }
    // One test installs a sink that refers to a list local to its body, so the sink must be gone
    // before anything else prints.
    void TearDown() override { kit::Console::resetSink(); }

    void registerPlain(const std::string& storyboard, const std::string& identifier) {
        // The lambda copies the shared log and the identifier instead of capturing the fixture,
        // because the registered factory is stored globally and may outlive this object.
        auto currentLog = log;
        UIStoryboard::registerScene(storyboard, identifier, [currentLog, identifier] {
            return kit::make<testkit::RecordingController>(identifier, currentLog);
        });
    }

    testkit::Log log = testkit::makeLog();
};

TEST_F(UIStoryboardTest, Instantiate_RegisteredScene_MakesANewScreenThatKnowsItsStoryboard) {
    registerPlain("Main", "CartViewController");
    auto first = UIStoryboard("Main").instantiateViewController("CartViewController");
    auto second = UIStoryboard("Main").instantiateViewController("CartViewController");
    ASSERT_NE(first, nullptr);
    // The factory runs again for each call, so the two screens are separate objects.
    EXPECT_NE(first, second);
    ASSERT_NE(first->storyboard(), nullptr);
    EXPECT_EQ(first->storyboard()->name(), "Main");
    EXPECT_EQ(first->storyboardIdentifier(), "CartViewController");
    // A screen made directly, outside any storyboard, has none to report.
    EXPECT_EQ(kit::make<UIViewController>()->storyboard(), nullptr);
}

TEST_F(UIStoryboardTest, RegisterScene_SameIdentifierTwice_FailsAtOnce) {
    registerPlain("Main", "Home");
    EXPECT_THROW(registerPlain("Main", "Home"), std::logic_error);
    // An identifier has to be unique only within its own storyboard.
    EXPECT_NO_THROW(registerPlain("Other", "Home"));
}

TEST_F(UIStoryboardTest, UnknownIdentifier_FailsLoudlyInTestsAndGivesNoneInTheProgram) {
    registerPlain("Main", "Home");
    // Lookups are strict after resetPlatform, so a wrong name throws. With strictness off below,
    // the same lookup gives null and writes one console line.
    EXPECT_THROW(UIStoryboard("Main").instantiateViewController("Missing"), std::logic_error);

    Lines console;
    kit::Console::setSink([&](std::string_view line) { console.emplace_back(line); });
    UIStoryboard::setStrictLookups(false);
    EXPECT_EQ(UIStoryboard("Main").instantiateViewController("Missing"), nullptr);
    EXPECT_EQ(console.size(), 1u);
}

TEST_F(UIStoryboardTest, UnregisteredStoryboard_IsEmptyWithNoInitialScreen) {
    // Naming a storyboard that has no scenes throws nothing, even with strict lookups; exists
    // tells it from a registered one.
    UIStoryboard missing("NotificationsViewController");
    EXPECT_FALSE(missing.exists());
    EXPECT_EQ(missing.instantiateInitialViewController(), nullptr);
}

TEST_F(UIStoryboardTest, InitialScene_IsTheNamedScene) {
    UIStoryboard::registerScene("Main", "Start", [] {
        auto navigation = kit::make<kit::UINavigationController>(kit::make<UIViewController>());
        // A setting made inside the factory, which the test reads again at the end to show that
        // the screen returned is the factory's own.
        navigation->setNavigationBarHidden(true);
        return navigation;
    });
    UIStoryboard::setInitialScene("Main", "Start");
    auto initial = std::dynamic_pointer_cast<kit::UINavigationController>(
        UIStoryboard("Main").instantiateInitialViewController());
    ASSERT_NE(initial, nullptr);
    EXPECT_TRUE(initial->isNavigationBarHidden());
    EXPECT_EQ(initial->storyboardIdentifier(), "Start");
}

TEST_F(UIStoryboardTest, TypedInstantiate_OfAnotherClass_GivesNone) {
    registerPlain("Main", "Home");
    // The scene exists but its screen is a RecordingController, so the typed call gives null where
    // an unknown identifier would throw.
    EXPECT_EQ(UIStoryboard("Main").instantiateViewController<kit::UINavigationController>("Home"), nullptr);
    EXPECT_NE(UIStoryboard("Main").instantiateViewController<testkit::RecordingController>("Home"), nullptr);
}

TEST_F(UIStoryboardTest, SceneViews_BuildThenAppearanceThenOutletsThenAwake) {
    auto currentLog = log;
    // The rule is set before any WakingView exists and runs when one is prepared. It logs alpha
    // times ten as a whole number, so the 0.5 set while building reads as 5; any other figure
    // would mean the rule ran before the attribute was set.
    kit::appearance<WakingView>().set("tint", [currentLog](WakingView& view) {
        currentLog->push_back("appearance sees alpha " + std::to_string(static_cast<int>(view.alpha() * 10)));
    });
    UIStoryboard::registerScene("Main", "Screen", [currentLog] {
        auto screen = kit::make<UIViewController>(kit::Coder{});
        // Takes two steps: the first builds and returns the root view, and the second runs later
        // with that root, once its outlets can be connected.
        kit::setSceneViews(*screen, {[currentLog](UIViewController&) {
                                         auto root = kit::make<WakingView>(currentLog);
                                         root->setAlpha(0.5);  // a storyboard attribute
                                         currentLog->push_back("built");
                                         return std::static_pointer_cast<UIView>(root);
                                     },
                                     [currentLog](UIViewController&, const std::shared_ptr<UIView>&) {
                                         currentLog->push_back("connected");
                                     }});
        return screen;
    });
    auto screen = UIStoryboard("Main").instantiateViewController("Screen");
    EXPECT_TRUE(log->empty());  // the view waits for its first access
    screen->view();
    // awakeFromNib comes last, so a view can count on its attributes, appearance and outlets when
    // it wakes.
    EXPECT_EQ(*log, (Lines{"built", "appearance sees alpha 5", "connected", "view awakeFromNib"}));
}

class SegueTest : public UIStoryboardTest {
  protected:
    void SetUp() override {
        UIStoryboardTest::SetUp();
        auto currentLog = log;
        UIStoryboard::registerScene("Main", "List",
                                    [currentLog] { return kit::make<SegueSource>("List", currentLog); });
        registerPlain("Main", "Detail");
        UIStoryboard::registerSegue("Main", "List", "showDetail", UIStoryboardSegueKind::show, "Detail");
        // performSegue is given only the segue's name. The storyboard and scene it was registered
        // under must come from the source, so the source is made through the storyboard and not
        // with make.
        source = UIStoryboard("Main").instantiateViewController<SegueSource>("List");
    }
    std::shared_ptr<SegueSource> source;
};

TEST_F(SegueTest, PerformSegue_PreparesThenPushesOnTheSourcesStack) {
    // Putting the source in a stack is what turns this show segue into a push; the test after this
    // one leaves the stack out and gets a presentation.
    auto navigation = kit::make<kit::UINavigationController>(source);
    EXPECT_TRUE(source->performSegue("showDetail"));
    ASSERT_EQ(navigation->viewControllers().size(), 2u);
    auto detail = navigation->topViewController();
    EXPECT_EQ(detail->storyboardIdentifier(), "Detail");
    EXPECT_EQ(detail->title(), "prepared");
    // The first line dates from the fixture's setup, where the source was instantiated; the segue
    // itself adds only the second.
    EXPECT_EQ(source->prepared, (Lines{"awakeFromNib", "showDetail -> Detail"}));
}

TEST_F(SegueTest, PerformSegue_WithoutANavigationController_Presents) {
    EXPECT_TRUE(source->performSegue("showDetail"));
    ASSERT_NE(source->presentedViewController(), nullptr);
    EXPECT_EQ(source->presentedViewController()->storyboardIdentifier(), "Detail");
}

TEST_F(SegueTest, PerformSegue_RefusedBySource_MakesNothing) {
    auto navigation = kit::make<kit::UINavigationController>(source);
    source->allow = false;
    EXPECT_FALSE(source->performSegue("showDetail"));
    EXPECT_EQ(navigation->viewControllers().size(), 1u);
    // Only the wake from setup is there: prepare was not reached, and the stack still holds one
    // screen.
    EXPECT_EQ(source->prepared, Lines{"awakeFromNib"});
}

TEST_F(SegueTest, RegisterSegue_Twice_FailsAndUnknownSegueFailsLoudly) {
    // The fixture has already registered this segue from the same scene, so the repeat throws.
    EXPECT_THROW(
        UIStoryboard::registerSegue("Main", "List", "showDetail", UIStoryboardSegueKind::show, "Detail"),
        std::logic_error);
    EXPECT_THROW(source->performSegue("nowhere"), std::logic_error);
}

TEST_F(SegueTest, EmbedSegue_LoadsTheChildIntoItsContainerBeforeViewDidLoad) {
    auto currentLog = log;
    UIStoryboard::registerScene("Main", "Cart", [currentLog] {
        auto screen = kit::make<SegueSource>("Cart", currentLog);
        kit::setSceneViews(*screen, {[](UIViewController&) {
                                         auto root = kit::make<UIView>(kit::CGRect{0, 0, 375, 667});
                                         auto container = kit::make<UIView>(kit::CGRect{0, 100, 375, 300});
                                         // Must match the last argument of registerSegue below,
                                         // since that name is how the embed finds the view to
                                         // fill.
                                         container->setAccessibilityIdentifier("wv_listContainer");
                                         root->addSubview(container);
                                         return root;
                                     },
                                     {}});
        return screen;
    });
    UIStoryboard::registerSegue("Main", "Cart", "embedList", UIStoryboardSegueKind::embed, "Detail",
                                "wv_listContainer");
    auto cart = UIStoryboard("Main").instantiateViewController<SegueSource>("Cart");
    // Leaves only what loading the view writes, as the embedded child is made then.
    log->clear();
    cart->view();

    ASSERT_EQ(cart->children().size(), 1u);
    auto child = cart->children()[0];
    EXPECT_EQ(child->title(), "prepared");
    EXPECT_EQ(child->view()->superview()->accessibilityIdentifier(), "wv_listContainer");
    // The container is 375 by 300 at y 100. The child takes its size but starts at 0, because a
    // frame is measured in the superview's coordinates.
    EXPECT_EQ(child->view()->frame(), (kit::CGRect{0, 0, 375, 300}));
    // The child loads between its two move calls, and all of that is over before Cart's
    // viewDidLoad, so that hook can already use its child.
    EXPECT_EQ(*log, (Lines{"Detail willMove", "Detail viewDidLoad", "Detail didMove", "Cart viewDidLoad"}));
}

}  // namespace
