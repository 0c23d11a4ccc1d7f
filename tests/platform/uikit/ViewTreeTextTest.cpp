/*
 * Checks the text dump of a view tree and the searches built on the same walk: finding views by
 * text, choosing the visible controller, and reading the text a view shows. The fixture resets the
 * platform and makes a window for each test. The helpers build labels and one-view screens, and
 * show() puts a root into that window, which the searches then take as their starting point.
 */
#include <gtest/gtest.h>

#include "foundation/Testing.h"
#include "uikit/UIButton.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"
#include "uikit/UITabBarController.h"
#include "uikit/UITextField.h"
#include "uikit/UIWindow.h"
#include "uikit/ViewTreeText.h"

namespace {

using kit::UIView;
using kit::UIViewController;
using kit::ViewTreeText;

class ViewTreeTextTest : public ::testing::Test {
  protected:
    void SetUp() override {
        kit::testing::resetPlatform();
        window = kit::make<kit::UIWindow>();
    }
    std::shared_ptr<UIViewController> show(const std::shared_ptr<UIViewController>& root) {
        window->setRootViewController(root);
        window->makeKeyAndVisible();
        return root;
    }
    static std::shared_ptr<kit::UILabel> label(const std::string& text,
                                               const kit::CGRect& frame = {0, 0, 100, 20}) {
        auto made = kit::make<kit::UILabel>(frame);
        made->setText(text);
        return made;
    }
    static std::shared_ptr<UIViewController> screenWith(const std::shared_ptr<UIView>& content) {
        auto screen = kit::make<UIViewController>();
        screen->view()->addSubview(content);
        return screen;
    }
    std::shared_ptr<kit::UIWindow> window;
};

TEST_F(ViewTreeTextTest, Dump_IndentsShownViewsAndLeavesHiddenSubtreesOut) {
    auto box = kit::make<UIView>(kit::CGRect{0, 0, 200, 100});
    auto hidden = kit::make<UIView>(kit::CGRect{0, 0, 10, 10});
    hidden->setHidden(true);
    hidden->addSubview(label("secret"));
    box->addSubview(label("سلام"));
    box->addSubview(hidden);

    auto lines = ViewTreeText::dump(box);
    // Four views were built, but the hidden one takes its label with it, which leaves the box and
    // the visible label.
    ASSERT_EQ(lines.size(), 2u);
    // Searching backwards from position 0 can match only at the start, so a result of 0 means
    // "begins with". The two spaces on the next line mark one level of depth.
    EXPECT_EQ(lines[0].rfind("UIView ", 0), 0u);
    EXPECT_EQ(lines[1].rfind("  UILabel ", 0), 0u);
    EXPECT_NE(lines[1].find("\"سلام\""), std::string::npos);
    // A printed pointer would make the dump of the same tree differ from run to run.
    for (const auto& line : lines) EXPECT_EQ(line.find("0x"), std::string::npos) << line;
}

// A presentation style, and whether the presenting screen can still be found beneath it.
struct LayerCase {
    kit::UIModalPresentationStyle style;
    bool contentStaysVisible;
};

class VisibleLayersTest : public ViewTreeTextTest, public ::testing::WithParamInterface<LayerCase> {};

TEST_P(VisibleLayersTest, Presentation_HidesTheContentOnlyWhenItCoversIt) {
    auto root = show(screenWith(label("content")));
    auto popup = screenWith(label("popup"));
    popup->setModalPresentationStyle(GetParam().style);
    // The popup is presented after the root is visible and without animation, so the checks can
    // follow at once, with no pumping of the run loop.
    root->present(popup, false);

    EXPECT_NE(ViewTreeText::find(window, ViewTreeText::withText("popup")), nullptr);
    EXPECT_EQ(ViewTreeText::find(window, ViewTreeText::withText("content")) != nullptr,
              GetParam().contentStaysVisible);
    EXPECT_EQ(ViewTreeText::visibleController(window), popup);
}

INSTANTIATE_TEST_SUITE_P(Styles, VisibleLayersTest,
                         ::testing::Values(LayerCase{kit::UIModalPresentationStyle::fullScreen, false},
                                           LayerCase{kit::UIModalPresentationStyle::custom, true}));

TEST_F(ViewTreeTextTest, VisibleController_FollowsTabsStacksAndPresentations) {
    auto home = kit::make<UIViewController>();
    auto detail = kit::make<UIViewController>();
    auto navigation = kit::make<kit::UINavigationController>(home);
    auto tabs = kit::make<kit::UITabBarController>();
    tabs->setViewControllers({kit::make<UIViewController>(), navigation});
    // Tab 0 holds a plain controller of the same class as the expected one, so the test also shows
    // that the selected tab is followed and not the first.
    tabs->setSelectedIndex(1);
    show(tabs);
    navigation->pushViewController(detail, false);

    EXPECT_EQ(ViewTreeText::visibleController(window), detail);
    // Home lies under detail in the stack and adds no entry: the path holds one name for each
    // level, ending with the visible controller.
    EXPECT_EQ(ViewTreeText::controllerPath(window),
              (std::vector<std::string>{"UITabBarController", "UINavigationController", "UIViewController"}));
}

TEST_F(ViewTreeTextTest, Find_PrefersTheFrontLayerThenShownViews) {
    auto hiddenOk = kit::make<kit::UIButton>();
    hiddenOk->setTitle("OK", 0);
    hiddenOk->setHidden(true);
    auto content = kit::make<UIView>();
    content->addSubview(hiddenOk);
    auto root = show(screenWith(content));
    auto front = kit::make<kit::UIButton>();
    front->setTitle("OK", 0);
    auto popup = screenWith(front);
    // The custom style keeps the content's layer in the search; under fullScreen the content would
    // drop out, as the layer cases above show.
    popup->setModalPresentationStyle(kit::UIModalPresentationStyle::custom);
    root->present(popup, false);

    // Unlike dump(), a search still returns hidden views. The popup's button is shown and in the
    // front layer, so it comes first, and the hidden one behind it comes last.
    auto found = ViewTreeText::findAll(window, ViewTreeText::withText("OK"));
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0], front);
    EXPECT_EQ(found[1], hiddenOk);
}

TEST_F(ViewTreeTextTest, TextOf_ReadsLabelsButtonsAndFieldPlaceholders) {
    auto field = kit::make<kit::UITextField>();
    field->setPlaceholder("ایمیل");
    // The placeholder counts only while the field has no text; once text is set, the text wins.
    EXPECT_EQ(ViewTreeText::textOf(*field), "ایمیل");
    field->setText("a@b.c");
    EXPECT_EQ(ViewTreeText::textOf(*field), "a@b.c");
    auto button = kit::make<kit::UIButton>();
    button->setTitle("حذف کوپن", 0);
    EXPECT_EQ(ViewTreeText::textOf(*button), "حذف کوپن");
    EXPECT_EQ(ViewTreeText::textOf(*label("x")), "x");
    // A view that carries no text gives no value, which is distinct from an empty string.
    EXPECT_EQ(ViewTreeText::textOf(*kit::make<UIView>()), std::nullopt);
}

}  // namespace
