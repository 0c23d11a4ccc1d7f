/*
 * Checks that the placeholder scenes can be made from their storyboards and do not displace scenes
 * registered earlier. The parameterised test instantiates one scene per row, then looks at its
 * class name, its base class and the labels in its view tree. The second fixture resets the
 * platform without registering anything, so its tests control the order of registration
 * themselves.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "foundation/Testing.h"
#include "placeholders/CartViewController.h"
#include "placeholders/PlaceholderScreen.h"
#include "shell/ShellScenes.h"
#include "ui/MyUITableViewController.h"
#include "ui/MyUIViewController.h"
#include "uikit/UILabel.h"
#include "uikit/UIStoryboard.h"

namespace app {
namespace {

// Tells which of the two base classes the instantiated screen must cast to.
enum class Base { screen, table };

struct SceneCase {
    const char* storyboard;
    const char* identifier;
    Base base;
};

// The labels of the view tree that show the text.
int labelsShowing(const std::shared_ptr<kit::UIView>& view, const std::string& text) {
    int count = 0;
    // Counts exact matches of the whole text; a label that merely contains the name does not
    // count.
    if (auto label = std::dynamic_pointer_cast<kit::UILabel>(view); label && label->text() == text) ++count;
    // Descends into each subview, so the label is found at whatever depth the screen puts it.
    for (const auto& child : view->subviews()) count += labelsShowing(child, text);
    return count;
}

class PlaceholderScenesTest : public ::testing::TestWithParam<SceneCase> {
  protected:
    void SetUp() override {
        kit::testing::resetPlatform();
        registerPlaceholderScenes();
    }
};

TEST_P(PlaceholderScenesTest, Instantiate_ByIdentifier_MakesItsClassShowingItsName) {
    const SceneCase& c = GetParam();
    auto screen = kit::UIStoryboard(c.storyboard).instantiateViewController(c.identifier);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->className(), c.identifier);
    if (c.base == Base::table) {
        EXPECT_NE(std::dynamic_pointer_cast<MyUITableViewController>(screen), nullptr);
    } else {
        EXPECT_NE(std::dynamic_pointer_cast<MyUIViewController>(screen), nullptr);
    }
    // Asking for view() gives the tree to search. Exactly one label must match, so a missing name
    // and a doubled one both fail.
    EXPECT_EQ(labelsShowing(screen->view(), c.identifier), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Scenes, PlaceholderScenesTest,
    ::testing::Values(SceneCase{"Main", "SinglePostBuilderViewController", Base::screen},
                      SceneCase{"Main", "LoginViewController", Base::screen},
                      SceneCase{"Main", "OrderHistoryViewController", Base::table},
                      SceneCase{"Main", "IntroduceToFreindViewController", Base::screen},
                      SceneCase{"Main", "LotteriesViewController", Base::screen},
                      SceneCase{"Main", "CartViewController", Base::screen},
                      SceneCase{"Main", "PaymentResultVc", Base::screen},
                      SceneCase{"Main", "NewRegisterVC", Base::screen},
                      SceneCase{"Main", "ChooseShippingMethodTVC", Base::table},
                      SceneCase{"NotificationsViewController", "NotificationsViewController", Base::screen}),
    [](const ::testing::TestParamInfo<SceneCase>& info) { return std::string(info.param.identifier); });

class PlaceholderRegistrationTest : public ::testing::Test {
  protected:
    void SetUp() override { kit::testing::resetPlatform(); }
};

TEST_F(PlaceholderRegistrationTest, Register_Again_OrOverAnExistingScene_KeepsWhatIsThere) {
    // A local subclass marks the earlier registration: a placeholder made in its place would not
    // cast to RealCart, and the typed instantiation at the end would give null.
    class RealCart : public CartViewController {};
    kit::UIStoryboard::registerScene("Main", "CartViewController", [] { return kit::make<RealCart>(); });
    registerPlaceholderScenes();
    // The second call meets scenes that the first one has just registered, so it has to skip them
    // quietly.
    EXPECT_NO_THROW(registerPlaceholderScenes());
    EXPECT_NE(kit::UIStoryboard("Main").instantiateViewController<RealCart>("CartViewController"), nullptr);
}

TEST_F(PlaceholderRegistrationTest, NotificationsStoryboard_InitialSceneIsTheList) {
    registerPlaceholderScenes();
    // No identifier is passed here, so the result depends on the storyboard having an initial
    // scene, which the lookups by identifier above do not show.
    auto list = MyUIViewController::storyboardInstance("NotificationsViewController");
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->className(), "NotificationsViewController");
}

}  // namespace
}  // namespace app
