/*
 * Checks which ways of starting a refresh reach a target registered for valueChanged: a simulated
 * pull does, a call from code does not. Each test counts deliveries through an action closure on a
 * plain Object. A pull puts the control into its refreshing state, which lasts until endRefreshing
 * and turns down further pulls in the meantime.
 */
#include <gtest/gtest.h>

#include "foundation/Testing.h"
#include "uikit/UIRefreshControl.h"
#include "uikit/UIScrollView.h"

namespace {

class UIRefreshControlTest : public ::testing::Test {
  protected:
    void SetUp() override { kit::testing::resetPlatform(); }
};

TEST_F(UIRefreshControlTest, Pull_SendsValueChangedOnce_UntilCodeEndsTheRefresh) {
    auto table = kit::make<kit::UIScrollView>(kit::CGRect{0, 0, 375, 600});
    auto refresh = kit::make<kit::UIRefreshControl>();
    table->addSubview(refresh);
    int pulls = 0;
    auto screen = std::make_shared<kit::Object>();
    screen->registerAction("refresh:", [&](const kit::Object::Sender&) { ++pulls; });
    refresh->addTarget(screen, "refresh:", kit::UIControlEvents::valueChanged);

    EXPECT_EQ(refresh->simulatePull(), std::nullopt);
    EXPECT_TRUE(refresh->isRefreshing());
    // The refusal comes back as text and sends nothing, so pulls stays at 1 until endRefreshing
    // lets the next pull through.
    EXPECT_EQ(refresh->simulatePull(), "already refreshing");
    EXPECT_EQ(pulls, 1);
    refresh->endRefreshing();
    EXPECT_EQ(refresh->simulatePull(), std::nullopt);
    EXPECT_EQ(pulls, 2);
}

TEST_F(UIRefreshControlTest, BeginRefreshingInCode_SendsNothing) {
    auto refresh = kit::make<kit::UIRefreshControl>();
    int pulls = 0;
    auto screen = std::make_shared<kit::Object>();
    screen->registerAction("refresh:", [&](const kit::Object::Sender&) { ++pulls; });
    refresh->addTarget(screen, "refresh:", kit::UIControlEvents::valueChanged);
    refresh->beginRefreshing();
    EXPECT_TRUE(refresh->isRefreshing());
    EXPECT_EQ(pulls, 0);
}

}  // namespace
