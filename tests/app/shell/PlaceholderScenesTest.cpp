#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "foundation/Testing.h"
#include "placeholders/PageviewController.h"
#include "placeholders/PlaceholderScreen.h"
#include "shell/ShellScenes.h"
#include "ui/MyUITableViewController.h"
#include "ui/MyUIViewController.h"
#include "uikit/UILabel.h"
#include "uikit/UIStoryboard.h"

namespace app {
namespace {

enum class Base { screen, table };

struct SceneCase {
    const char* storyboard;
    const char* identifier;
    Base base;
};

// The labels of the view tree that show the text.
int labelsShowing(const std::shared_ptr<kit::UIView>& view, const std::string& text) {
    int count = 0;
    if (auto label = std::dynamic_pointer_cast<kit::UILabel>(view); label && label->text() == text) ++count;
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
    EXPECT_EQ(labelsShowing(screen->view(), c.identifier), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Scenes, PlaceholderScenesTest,
    ::testing::Values(SceneCase{"Main", "SingleRSSPostViewController", Base::screen},
                      SceneCase{"Main", "PostRSSViewController", Base::table},
                      SceneCase{"Main", "PageviewController", Base::screen}),
    [](const ::testing::TestParamInfo<SceneCase>& info) { return std::string(info.param.identifier); });

class PlaceholderRegistrationTest : public ::testing::Test {
  protected:
    void SetUp() override { kit::testing::resetPlatform(); }
};

TEST_F(PlaceholderRegistrationTest, Register_Again_OrOverAnExistingScene_KeepsWhatIsThere) {
    class RealPages : public PageviewController {};
    kit::UIStoryboard::registerScene("Main", "PageviewController", [] { return kit::make<RealPages>(); });
    registerPlaceholderScenes();
    EXPECT_NO_THROW(registerPlaceholderScenes());
    EXPECT_NE(kit::UIStoryboard("Main").instantiateViewController<RealPages>("PageviewController"), nullptr);
}

TEST_F(PlaceholderRegistrationTest, PageScreen_WithoutAPageSet_HoldsAnEmptyPage) {
    registerPlaceholderScenes();
    auto page = kit::UIStoryboard("Main").instantiateViewController<PageviewController>("PageviewController");
    ASSERT_NE(page, nullptr);
    ASSERT_NE(page->pagemodel, nullptr);
    EXPECT_EQ(page->pagemodel->page_id, "");
}

}  // namespace
}  // namespace app
