/*
 * Drives a push row inside a real form, navigation controller and window, from the tap to the
 * value coming back. Selecting the row calls the maker held by its presentation mode; the made
 * controller gets the row, the selector title and a dismissal callback. The chooser then writes to
 * the row and calls that callback, which pops it from the navigation stack. The fixture counts
 * made controllers, so a test can tell that nothing was opened.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/Testing.h"
#include "services/forms/Forms.h"
#include "uikit/UINavigationController.h"
#include "uikit/UIWindow.h"

namespace {

// A chooser that edits its row's text.
class Chooser : public kit::UIViewController, public kit::TypedRowControllerType<std::string> {
  public:
    // The value is written before the dismissal runs, so the row already holds the choice when the
    // form is on top again.
    void choose(const std::string& text) {
        if (auto edited = row()) edited->setValue(text);
        if (auto dismiss = onDismissCallback()) dismiss(sharedAs<kit::UIViewController>());
    }
};

class PushRowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        kit::testing::resetPlatform();
        screen = kit::make<kit::FormViewController>();
        auto section = kit::make<kit::Section>();
        screen->form()->append(section);
        row = kit::make<kit::PushRow<std::string>>("city", [this](kit::PushRow<std::string>& made) {
            made.setTitle("City");
            made.setSelectorTitle("Choose a city");
            // The first callback builds the controller on selection, not during set-up, which is
            // why the count is still 0 before a tap. The second is the way back.
            made.setPresentationMode(kit::PresentationMode<kit::UIViewController>::show(
                [this] {
                    ++made_;
                    return kit::make<Chooser>();
                },
                [](const std::shared_ptr<kit::UIViewController>& controller) {
                    // The pop is not animated, as the test checks the top controller straight
                    // after choosing.
                    if (auto navigation = controller->navigationController())
                        navigation->popViewController(false);
                }));
        });
        section->append(row);
        navigation = kit::make<kit::UINavigationController>(screen);
        window = kit::make<kit::UIWindow>();
        window->setRootViewController(navigation);
        window->makeKeyAndVisible();
        window->layoutIfNeeded();
    }

    int made_ = 0;
    std::shared_ptr<kit::FormViewController> screen;
    std::shared_ptr<kit::PushRow<std::string>> row;
    std::shared_ptr<kit::UINavigationController> navigation;
    std::shared_ptr<kit::UIWindow> window;
};

TEST_F(PushRowTest, Tap_PushesTheMadeControllerWithTheRowTitleAndDismissal) {
    ASSERT_FALSE(screen->tableView()->simulateTapRow(kit::IndexPath::forRow(0, 0)));
    auto chooser = std::dynamic_pointer_cast<Chooser>(navigation->topViewController());
    ASSERT_NE(chooser, nullptr);
    EXPECT_EQ(chooser->row(), row);
    EXPECT_EQ(chooser->title(), "Choose a city");
    ASSERT_TRUE(chooser->onDismissCallback());

    chooser->choose("Shiraz");
    EXPECT_EQ(row->value(), "Shiraz");
    EXPECT_EQ(navigation->topViewController(), screen);
    // The cell is refreshed by hand before its label is read.
    row->updateCell();
    EXPECT_EQ(row->cell()->detailTextLabel()->text(), "Shiraz");
    EXPECT_EQ(row->cell()->accessoryType(), kit::UITableViewCellAccessoryType::disclosureIndicator);
}

TEST_F(PushRowTest, DisabledRowOrNoPresentation_OpensNothing) {
    // Two separate reasons to open nothing: first a disabled row that has a presentation, then an
    // enabled row that has none.
    row->setDisabled(true);
    row->didSelect();
    row->setDisabled(false);
    row->setPresentationMode(std::nullopt);
    row->didSelect();
    EXPECT_EQ(made_, 0);
    EXPECT_EQ(navigation->topViewController(), screen);
}

TEST_F(PushRowTest, DisplayValueFor_DecidesTheShownText) {
    row->setValue(std::string("Qom"));
    row->setDisplayValueFor([](const std::optional<std::string>& value) -> std::optional<std::string> {
        return value ? "<" + *value + ">" : "";
    });
    row->updateCell();
    EXPECT_EQ(row->cell()->detailTextLabel()->text(), "<Qom>");
    // An empty function removes the formatter. The row still holds "Qom", yet its display value
    // becomes absent.
    row->setDisplayValueFor({});
    EXPECT_EQ(row->displayValue(), std::nullopt);
}

}  // namespace
