/*
 * Tests the share sheet from presentation to completion. Presenting it from the root controller
 * records one share effect, and completing it closes the sheet and calls the handler. The tests
 * advance the run loop after each of these steps, since they look at the state that follows.
 */
#include <gtest/gtest.h>

#include <string>

#include "foundation/Testing.h"
#include "services/Effects.h"
#include "services/UIActivityViewController.h"
#include "support/RunLoopHelpers.h"
#include "uikit/UIWindow.h"

namespace {

using kit::UIActivityViewController;

class UIActivityViewControllerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        kit::testing::resetPlatform();
        window->setRootViewController(root);
        window->makeKeyAndVisible();
    }
    void TearDown() override { kit::testing::resetPlatform(); }

    std::shared_ptr<kit::UIViewController> root = kit::make<kit::UIViewController>();
    std::shared_ptr<kit::UIWindow> window = kit::make<kit::UIWindow>();
};

TEST_F(UIActivityViewControllerTest, Presenting_RecordsTheItemsAndExclusionsOnce) {
    auto sheet = kit::make<UIActivityViewController>(
        std::vector<std::string>{"گوشی نمونه", "https://shop.example/p/42"}, std::vector<std::string>{});
    sheet->setExcludedActivityTypes(
        {std::string(kit::UIActivityType::airDrop), std::string(kit::UIActivityType::addToReadingList)});
    // Creating and configuring the sheet shares nothing; the effect belongs to its presentation.
    EXPECT_EQ(kit::Effects::shared().count(kit::EffectKind::share), 0u);
    root->present(sheet, true);
    support::advance(1);
    // This has to stop the test on failure, because the next line dereferences the last effect.
    ASSERT_EQ(kit::Effects::shared().count(kit::EffectKind::share), 1u);
    const auto effect = *kit::Effects::shared().last(kit::EffectKind::share);
    // The effect joins the items with line breaks, while `sharedText` below joins them with
    // spaces.
    EXPECT_EQ(effect.field("text"), "گوشی نمونه\nhttps://shop.example/p/42");
    EXPECT_EQ(effect.field("items"), "2");
    EXPECT_EQ(effect.field("excluded"),
              "com.apple.UIKit.activity.AirDrop\ncom.apple.UIKit.activity.AddToReadingList");
    EXPECT_EQ(sheet->sharedText(), "گوشی نمونه https://shop.example/p/42");
    EXPECT_TRUE(sheet->wasShared());
}

TEST_F(UIActivityViewControllerTest, Complete_ClosesThenReportsTheTarget) {
    // An empty target stands for a cancelled sheet, so the handler gets an empty type and false.
    const struct {
        std::string target;
        bool completed;
    } cases[] = {{"com.apple.UIKit.activity.Message", true}, {"", false}};
    for (const auto& c : cases) {
        auto sheet =
            kit::make<UIActivityViewController>(std::vector<std::string>{"متن"}, std::vector<std::string>{});
        std::string heard = "none";
        bool closedFirst = false;
        sheet->completionWithItemsHandler = [&](const std::string& type, bool completed) {
            heard = type + (completed ? " done" : " cancelled");
            // Read inside the handler, because only there can the order be seen: the root must
            // already present nothing when the handler runs.
            closedFirst = root->presentedViewController() == nullptr;
        };
        root->present(sheet, true);
        support::advance(1);
        sheet->complete(c.target);
        // Lets the sheet close and the handler run while the locals it captured by reference still
        // exist. It also frees the root to present the next case's sheet.
        support::advance(1);
        EXPECT_EQ(heard, c.target + (c.completed ? " done" : " cancelled"));
        EXPECT_TRUE(closedFirst);
    }
}

}  // namespace
