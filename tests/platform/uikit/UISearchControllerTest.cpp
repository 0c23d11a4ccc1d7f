/*
 * Follows a search controller through editing, typing, cancelling and direct activation, and
 * checks what its updater hears. Updater stores the bar's text together with the active state at
 * the moment of each call, so a test can see whether the two change in step. The fixture holds the
 * updater, and one test lets go of it to check the controller without a listener.
 */
#include <gtest/gtest.h>

#include <vector>

#include "foundation/Testing.h"
#include "uikit/UISearchController.h"

namespace {

using kit::UISearchController;

struct Updater : kit::UISearchResultsUpdating {
    std::vector<std::pair<std::string, bool>> calls;  // text and active state at each update
    void updateSearchResults(const std::shared_ptr<UISearchController>& controller) override {
        calls.emplace_back(controller->searchBar()->text(), controller->isActive());
    }
};

class UISearchControllerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        kit::testing::resetPlatform();
        controller = kit::make<UISearchController>();
        updater = std::make_shared<Updater>();
        controller->setSearchResultsUpdater(updater);
    }
    std::shared_ptr<UISearchController> controller;
    std::shared_ptr<Updater> updater;
};

TEST_F(UISearchControllerTest, EditTypeCancel_UpdaterSeesEveryTextAndStateChange) {
    controller->searchBar()->becomeFirstResponder();
    EXPECT_EQ(controller->searchBar()->searchField()->simulateTyping("کفش"), std::nullopt);
    controller->searchBar()->setShowsCancelButton(true);
    EXPECT_EQ(controller->searchBar()->simulateCancelButton(), std::nullopt);

    const std::vector<std::pair<std::string, bool>> expected = {{"", true}, {"کفش", true}, {"", false}};
    // One entry for each step: focus activates with no text, typing adds the text, and cancel
    // clears both text and active state in a single update.
    EXPECT_EQ(updater->calls, expected);
    EXPECT_FALSE(controller->isActive());
    EXPECT_FALSE(controller->searchBar()->isFirstResponder());
}

TEST_F(UISearchControllerTest, SetActive_SameStateTwice_TellsOnce_AndUpdaterGoneIsSkipped) {
    controller->setActive(true);
    // Already active, so this is no change and the count stays at 1.
    controller->setActive(true);
    EXPECT_EQ(updater->calls.size(), 1u);
    updater.reset();
    controller->setActive(false);  // must not touch the released updater
    EXPECT_FALSE(controller->isActive());
    EXPECT_TRUE(controller->hidesNavigationBarDuringPresentation());
    EXPECT_TRUE(controller->dimsBackgroundDuringPresentation());
}

}  // namespace
