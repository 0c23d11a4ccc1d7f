/*
 * Checks how one screen is presented over another and taken away again: who hears which appearance
 * call and when, where the presented view is hosted, and when completions run. Recording
 * controllers write their callbacks into one shared log, and the tests add their own notes to it,
 * so the order across screens, calls and run loop turns can be compared as one list. Work put off
 * to a later turn happens only when a test pumps the run loop. Helpers put up a root screen and
 * build screens with a given style.
 */
#include <gtest/gtest.h>

#include "KitPrinters.h"
#include "RecordingController.h"
#include "foundation/Console.h"
#include "foundation/RunLoop.h"
#include "foundation/Testing.h"
#include "uikit/UINavigationController.h"
#include "uikit/UIPresentationController.h"
#include "uikit/UIScreen.h"
#include "uikit/UITransitionView.h"
#include "uikit/UIWindow.h"

namespace {

using kit::UIModalPresentationStyle;
using kit::UIViewController;
using testkit::RecordingController;
using Lines = std::vector<std::string>;

// Gives the presented screen the lower half of the container, read anew at each call.
class LowerHalfPresentation : public kit::UIPresentationController {
  public:
    using UIPresentationController::UIPresentationController;
    kit::CGRect frameOfPresentedViewInContainerView() const override {
        // Works in the container's own coordinates: bounds of 375 by 667 give y = 333.5 and height
        // 333.5.
        auto bounds = containerView()->bounds();
        return {0, bounds.height() / 2, bounds.width(), bounds.height() / 2};
    }
};

// A transitioning delegate that counts its calls and answers with the lower half.
class HalfDelegate : public kit::UIViewControllerTransitioningDelegate {
  public:
    std::shared_ptr<kit::UIPresentationController> presentationController(
        const std::shared_ptr<UIViewController>& presented,
        const std::shared_ptr<UIViewController>& presenting,
        const std::shared_ptr<UIViewController>& source) override {
        // The counter lets a test tell a style that consults the delegate from one that never
        // does.
        ++asked;
        lastPresenting = presenting;
        lastSource = source;
        return kit::make<LowerHalfPresentation>(presented, presenting);
    }
    int asked = 0;
    std::shared_ptr<UIViewController> lastPresenting;
    std::shared_ptr<UIViewController> lastSource;
};

class UIViewControllerPresentationTest : public ::testing::Test {
  protected:
    void SetUp() override {
        kit::testing::resetPlatform();
        window = kit::make<kit::UIWindow>();
    }
    // A test may install a sink that refers to its own locals; putting the default back keeps
    // later output from going through it.
    void TearDown() override { kit::Console::resetSink(); }

    std::shared_ptr<RecordingController> showRoot(const std::string& name) {
        auto root = kit::make<RecordingController>(name, log);
        window->setRootViewController(root);
        window->makeKeyAndVisible();
        // Drops the root's own loading and appearance lines, so a test's log starts with what it
        // does itself.
        log->clear();
        return root;
    }
    std::shared_ptr<RecordingController> screen(const std::string& name, UIModalPresentationStyle style) {
        auto made = kit::make<RecordingController>(name, log);
        // The style has to be in place before present, which chooses the kind of presentation by
        // it.
        made->setModalPresentationStyle(style);
        return made;
    }
    void note(const std::string& line) { log->push_back(line); }

    testkit::Log log = testkit::makeLog();
    std::shared_ptr<kit::UIWindow> window;
};

// Pairs a style with whether the presenter counts as covered, and so gets disappear and appear
// calls.
struct StyleCase {
    UIModalPresentationStyle style;
    bool presenterDisappears;
};

class PresentationStyleTest : public UIViewControllerPresentationTest,
                              public ::testing::WithParamInterface<StyleCase> {};

TEST_P(PresentationStyleTest, PresentThenDismiss_CallsThePresenterOnlyWhenCovered) {
    auto root = showRoot("A");
    auto popup = screen("B", GetParam().style);
    // Not animated, so the appearance calls finish inside present; the completion still waits for
    // the next turn, and "presented" follows "present returned".
    root->present(popup, false, [this] { note("presented"); });
    note("present returned");
    kit::RunLoop::main().pump();
    // Animated, so only the "will" calls come before dismiss returns; the "did" calls and the
    // completion need the pump.
    popup->dismiss(true, [this] { note("dismissed"); });
    note("dismiss returned");
    kit::RunLoop::main().pump();

    // The expected list is built step by step, with the presenter's lines slotted in between. A
    // covering style gives 13 lines, the others 9, the four extra ones being A's.
    Lines expected = {"B viewDidLoad"};
    auto add = [&](std::initializer_list<const char*> lines) {
        expected.insert(expected.end(), lines.begin(), lines.end());
    };
    if (GetParam().presenterDisappears) add({"A viewWillDisappear"});
    add({"B viewWillAppear [being presented]"});
    if (GetParam().presenterDisappears) add({"A viewDidDisappear"});
    add({"B viewDidAppear [being presented]", "present returned", "presented",
         "B viewWillDisappear [being dismissed]"});
    if (GetParam().presenterDisappears) add({"A viewWillAppear"});
    add({"dismiss returned", "B viewDidDisappear [being dismissed]"});
    if (GetParam().presenterDisappears) add({"A viewDidAppear"});
    add({"dismissed"});
    EXPECT_EQ(*log, expected);
    EXPECT_EQ(root->presentedViewController(), nullptr);
    EXPECT_EQ(popup->presentingViewController(), nullptr);
}

// formSheet counts as covering here, just like fullScreen; under custom and overCurrentContext the
// presenter stays visible and hears nothing.
INSTANTIATE_TEST_SUITE_P(Styles, PresentationStyleTest,
                         ::testing::Values(StyleCase{UIModalPresentationStyle::fullScreen, true},
                                           StyleCase{UIModalPresentationStyle::formSheet, true},
                                           StyleCase{UIModalPresentationStyle::custom, false},
                                           StyleCase{UIModalPresentationStyle::overCurrentContext, false}));

TEST_F(UIViewControllerPresentationTest, CustomPresentation_AsksTheDelegateAndGivesTheLowerHalf) {
    auto root = showRoot("A");
    auto delegate = std::make_shared<HalfDelegate>();
    auto popup = screen("B", UIModalPresentationStyle::custom);
    popup->setTransitioningDelegate(delegate);
    root->present(popup, true);

    EXPECT_EQ(delegate->asked, 1);
    EXPECT_EQ(delegate->lastPresenting, root);
    // The screen that called present is the source; it has no parent here, so it is the presenter
    // as well.
    EXPECT_EQ(delegate->lastSource, root);
    ASSERT_NE(std::dynamic_pointer_cast<LowerHalfPresentation>(popup->presentationController()), nullptr);
    // The final frame is set although the presentation is animated and nothing has been pumped:
    // 667 / 2 = 333.5.
    EXPECT_EQ(popup->view()->frame(), (kit::CGRect{0, 333.5, 375, 333.5}));

    // The frame is read again when the container lays out.
    auto container = popup->presentationController()->containerView();
    container->setFrame({0, 0, 375, 500});
    container->layoutIfNeeded();
    // With the container cut to 500, both the origin and the height become 500 / 2 = 250.
    EXPECT_EQ(popup->view()->frame(), (kit::CGRect{0, 250, 375, 250}));
}

TEST_F(UIViewControllerPresentationTest, FullScreenStyle_IgnoresTheTransitioningDelegate) {
    auto root = showRoot("A");
    auto delegate = std::make_shared<HalfDelegate>();
    auto popup = screen("B", UIModalPresentationStyle::fullScreen);
    popup->setTransitioningDelegate(delegate);
    root->present(popup, false);
    EXPECT_EQ(delegate->asked, 0);
    EXPECT_EQ(popup->view()->frame(), kit::UIScreen::main().bounds());
}

TEST_F(UIViewControllerPresentationTest, Present_PutsAContainerOverTheContentAndDismissTakesItAway) {
    auto root = showRoot("A");
    auto popup = screen("B", UIModalPresentationStyle::fullScreen);
    root->present(popup, false);
    // The root's view and the container above it; this must hold before index 1 is read.
    ASSERT_EQ(window->subviews().size(), 2u);
    auto container = std::dynamic_pointer_cast<kit::UITransitionView>(window->subviews()[1]);
    ASSERT_NE(container, nullptr);
    EXPECT_TRUE(container->coversBelow());
    EXPECT_EQ(popup->view()->superview(), container);

    // Called on the presenter, dismiss takes down what it presents. The popup's view loses its
    // window because the container leaves with it.
    root->dismiss(false);
    EXPECT_EQ(window->subviews().size(), 1u);
    EXPECT_EQ(popup->view()->window(), nullptr);
}

TEST_F(UIViewControllerPresentationTest, SecondPresent_WhileOneIsUp_IsIgnoredAndLogged) {
    Lines console;
    // The line is copied into a string, as a string_view need not stay valid after the call.
    // Installed before the root is shown, the sink also proves that nothing else is logged.
    kit::Console::setSink([&](std::string_view line) { console.emplace_back(line); });
    auto root = showRoot("A");
    auto first = screen("B", UIModalPresentationStyle::fullScreen);
    auto second = screen("C", UIModalPresentationStyle::fullScreen);
    root->present(first, false);
    bool completed = false;
    root->present(second, false, [&] { completed = true; });
    kit::RunLoop::main().pump();

    EXPECT_EQ(root->presentedViewController(), first);
    EXPECT_EQ(second->presentingViewController(), nullptr);
    EXPECT_FALSE(second->isViewLoaded());
    // A refused present drops its completion altogether; the pump above gave it the chance to run.
    // The second screen's view is not even loaded.
    EXPECT_FALSE(completed);
    ASSERT_EQ(console.size(), 1u);
    EXPECT_NE(console[0].find("already presenting"), std::string::npos);
}

TEST_F(UIViewControllerPresentationTest, DismissOnPresenter_TakesDownTheWholeChain) {
    auto root = showRoot("A");
    auto b = screen("B", UIModalPresentationStyle::fullScreen);
    auto c = screen("C", UIModalPresentationStyle::custom);
    root->present(b, false);
    // C is presented by B, which makes a chain of A, B and C; the custom style leaves B appeared
    // underneath.
    b->present(c, false);
    log->clear();

    root->dismiss(false);

    // The topmost screen goes first in both phases. B gets no appear calls on the way, since it
    // leaves too, and A comes back only once.
    EXPECT_EQ(*log, (Lines{"C viewWillDisappear [being dismissed]", "B viewWillDisappear [being dismissed]",
                           "A viewWillAppear", "C viewDidDisappear [being dismissed]",
                           "B viewDidDisappear [being dismissed]", "A viewDidAppear"}));
    EXPECT_EQ(root->presentedViewController(), nullptr);
    EXPECT_EQ(b->presentedViewController(), nullptr);
    EXPECT_EQ(window->subviews().size(), 1u);
}

TEST_F(UIViewControllerPresentationTest, PresentFromAChild_IsHostedByTheRootContainer) {
    auto page = kit::make<RecordingController>("Page", log);
    auto navigation = kit::make<kit::UINavigationController>(page);
    window->setRootViewController(navigation);
    window->makeKeyAndVisible();
    auto popup = screen("B", UIModalPresentationStyle::custom);
    page->present(popup, false);
    // The page asked, but its outermost container becomes the presenter, so both links join the
    // navigation controller and the popup.
    EXPECT_EQ(popup->presentingViewController(), navigation);
    EXPECT_EQ(navigation->presentedViewController(), popup);
}

TEST_F(UIViewControllerPresentationTest, DismissalCompletion_SeesNothingPresentedAndMayPresentAgain) {
    auto root = showRoot("A");
    root->present(screen("B", UIModalPresentationStyle::fullScreen), false);
    auto chooser = screen("C", UIModalPresentationStyle::fullScreen);
    bool sawEmpty = false;
    // The link to B is cleared before the completion runs; otherwise the present inside it would
    // be refused as a second one.
    root->dismiss(true, [&] {
        sawEmpty = root->presentedViewController() == nullptr;
        root->present(chooser, false);
    });
    kit::RunLoop::main().pump();
    EXPECT_TRUE(sawEmpty);
    EXPECT_EQ(root->presentedViewController(), chooser);
}

TEST_F(UIViewControllerPresentationTest, DismissWithNothingPresented_StillCompletesLater) {
    auto root = showRoot("A");
    bool completed = false;
    // With nothing to dismiss, the completion is still called, and still on a later turn rather
    // than inside dismiss.
    root->dismiss(false, [&] { completed = true; });
    EXPECT_FALSE(completed);
    kit::RunLoop::main().pump();
    EXPECT_TRUE(completed);
}

TEST_F(UIViewControllerPresentationTest, PresenterReleased_TakesItsContainerOutOfTheWindow) {
    auto root = showRoot("A");
    {
        auto other = kit::make<UIViewController>();
        window->setRootViewController(other);
        other->present(screen("B", UIModalPresentationStyle::fullScreen), false);
        ASSERT_EQ(window->subviews().size(), 2u);
    }
    // The local pointer ended with the scope above, so replacing the root drops the window's hold
    // on the presenter. The container it had put into the window must go too, from two subviews to
    // one.
    window->setRootViewController(root);
    kit::RunLoop::main().pump();
    EXPECT_EQ(window->subviews().size(), 1u);
}

// Over a stack, the screen that is covered and uncovered is the stack's top.
TEST_F(UIViewControllerPresentationTest, FullScreenOverAStack_TheTopDisappearsAndComesBack) {
    auto page = kit::make<RecordingController>("A", log);
    auto navigation = kit::make<kit::UINavigationController>(page);
    window->setRootViewController(navigation);
    window->makeKeyAndVisible();
    log->clear();
    auto popup = screen("B", UIModalPresentationStyle::fullScreen);

    page->present(popup, true, [this] { note("presented"); });
    // An animated present returns after the "will" calls; the "did" calls come with the pump and
    // are cleared from the log below.
    EXPECT_EQ(*log, (Lines{"B viewDidLoad", "A viewWillDisappear", "B viewWillAppear [being presented]"}));
    kit::RunLoop::main().pump();
    log->clear();

    // Not animated, so this time the "will" and "did" calls all come before "dismiss returned",
    // and only the completion waits for the pump.
    popup->dismiss(false, [this] { note("dismissed"); });
    note("dismiss returned");
    kit::RunLoop::main().pump();
    EXPECT_EQ(*log, (Lines{"B viewWillDisappear [being dismissed]", "A viewWillAppear",
                           "B viewDidDisappear [being dismissed]", "A viewDidAppear", "dismiss returned",
                           "dismissed"}));
}

}  // namespace
