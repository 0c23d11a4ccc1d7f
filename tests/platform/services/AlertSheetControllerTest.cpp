/*
 * Drives alert sheets through the kit's own platform, with no real screen. The fixture resets the
 * platform and shows a root controller in a key window, which the tap test needs to present a
 * sheet on. Actions are built apart from the sheet and joined to it by addAction, after which
 * their buttons can be read, styled and tapped. Presenting and closing are followed by a pump of
 * the main run loop before results are checked.
 */
#include <gtest/gtest.h>

#include "foundation/RunLoop.h"
#include "foundation/Testing.h"
#include "services/AlertSheetController.h"
#include "uikit/UIAppearance.h"
#include "uikit/UIButton.h"
#include "uikit/UILabel.h"
#include "uikit/UIWindow.h"

namespace {

using kit::AlertSheetAction;
using kit::AlertSheetController;

class AlertSheetControllerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        kit::testing::resetPlatform();
        root = kit::make<kit::UIViewController>();
        window = kit::make<kit::UIWindow>();
        window->setRootViewController(root);
        window->makeKeyAndVisible();
    }
    std::shared_ptr<kit::UIViewController> root;
    std::shared_ptr<kit::UIWindow> window;
};

TEST_F(AlertSheetControllerTest, Actions_KeepTheirOrderAndGetButtonsOnceAdded) {
    auto sheet = kit::make<AlertSheetController>("تغییر زبان", "لطفا زبان مد نظرتان را انتخاب کنید",
                                                 kit::AlertSheetStyle::actionSheet);
    auto persian = kit::make<AlertSheetAction>("فارسی", kit::AlertSheetActionStyle::defaultStyle);
    // An action has no button of its own; addAction is what gives it one, so code that styles a
    // button must add the action first.
    EXPECT_EQ(persian->button(), nullptr);
    sheet->addAction(persian);
    sheet->addAction(kit::make<AlertSheetAction>("English", kit::AlertSheetActionStyle::defaultStyle));
    sheet->addAction(kit::make<AlertSheetAction>("لغو", kit::AlertSheetActionStyle::cancel));

    ASSERT_NE(persian->button(), nullptr);
    EXPECT_EQ(persian->button()->currentTitle(), "فارسی");
    std::vector<std::string> titles;
    for (const auto& action : sheet->actions()) titles.push_back(action->title());
    EXPECT_EQ(titles, (std::vector<std::string>{"فارسی", "English", "لغو"}));
}

TEST_F(AlertSheetControllerTest, Labels_TakeTheLookRestrictedToTheController) {
    auto small = *kit::UIFont::named("IRANSans", 10);
    // The rule is set before the sheet and its action exist, so both labels are created with it in
    // force.
    kit::appearanceWhenContainedIn<kit::UILabel>("AlertSheetController")
        .set("font", [small](kit::UILabel& label) { label.setFont(small); });
    auto sheet = kit::make<AlertSheetController>("t", "m", kit::AlertSheetStyle::alert);
    auto action = kit::make<AlertSheetAction>("OK", kit::AlertSheetActionStyle::defaultStyle);
    sheet->addAction(action);
    EXPECT_EQ(sheet->titleLabel()->font(), small);
    EXPECT_EQ(action->button()->titleLabel()->font(), small);
    // A label made outside any sheet keeps another font, which shows the rule is limited to the
    // named container.
    EXPECT_NE(kit::make<kit::UILabel>()->font(), small);
}

TEST_F(AlertSheetControllerTest, Tap_ClosesThenRunsTheHandler) {
    auto sheet = kit::make<AlertSheetController>("t", "m", kit::AlertSheetStyle::actionSheet);
    std::vector<std::string> seen;
    sheet->addAction(kit::make<AlertSheetAction>(
        "file.pdf", kit::AlertSheetActionStyle::defaultStyle,
        [&](const std::shared_ptr<AlertSheetAction>& action) {
            // The handler looks at the root while it runs, so the recorded text tells whether the
            // sheet was already closed at that moment.
            seen.push_back(action->title() +
                           (root->presentedViewController() ? " while shown" : " after close"));
        }));
    sheet->addAction(kit::make<AlertSheetAction>("لغو", kit::AlertSheetActionStyle::cancel));
    root->present(sheet, true);
    kit::RunLoop::main().pump();
    EXPECT_TRUE(root->isVisible());

    EXPECT_EQ(sheet->tapAction("nothing"), "no action titled nothing");
    // Taps report failure as text and success as nullopt, as the unknown title above shows.
    EXPECT_EQ(sheet->actions()[0]->button()->simulateTap(), std::nullopt);
    kit::RunLoop::main().pump();
    EXPECT_EQ(seen, std::vector<std::string>{"file.pdf after close"});
}

}  // namespace
