/*
 * Presents a picker sheet from a window's root controller and checks what it shows, how it ends
 * and what it refuses. The fixture makes the window key with a root controller, because the sheet
 * is read back as that root's presented controller. Each test builds a request, shows it, lets the
 * run loop advance, then acts on the sheet. Both handlers write to one shared list of strings, so
 * the tests can tell which ending ran, with which row and how often.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/Testing.h"
#include "services/PickerSheet.h"
#include "support/RunLoopHelpers.h"
#include "uikit/UIBarButtonItem.h"
#include "uikit/UIButton.h"
#include "uikit/UIPickerView.h"
#include "uikit/UIToolbar.h"
#include "uikit/UIWindow.h"

namespace {

using kit::PickerSheet;

class PickerSheetTest : public ::testing::Test {
  protected:
    void SetUp() override {
        kit::testing::resetPlatform();
        window->setRootViewController(root);
        window->makeKeyAndVisible();
    }
    void TearDown() override { kit::testing::resetPlatform(); }

    // Row 0 is a prompt, but it counts as a row: three rows give the valid indexes 0 to 2. The
    // handlers capture the fixture and append to `heard`, which a test clears if it shows more
    // than one sheet.
    PickerSheet::Request request() {
        PickerSheet::Request r;
        r.title = "pa_color";
        r.rows = {"-- انتخاب کنید --", "قرمز", "آبی"};
        r.origin = origin;
        r.done = {"انتخاب این گزینه", kit::UIBarButtonItemStyle::done};
        r.cancel = {"لغو", kit::UIBarButtonItemStyle::done};
        r.onDone = [this](int row) { heard.push_back("done " + std::to_string(row)); };
        r.onCancel = [this] { heard.push_back("cancel"); };
        return r;
    }

    // Needed after showing and after ending a sheet, so that the presentation or dismissal is over
    // before the root controller is asked what it presents.
    void settle() { support::advance(1); }

    std::shared_ptr<kit::UIViewController> root = kit::make<kit::UIViewController>();
    std::shared_ptr<kit::UIWindow> window = kit::make<kit::UIWindow>();
    std::shared_ptr<kit::UIButton> origin = kit::make<kit::UIButton>(kit::UIButtonType::custom);
    std::vector<std::string> heard;
};

TEST_F(PickerSheetTest, Show_PresentsTheRowsOnTheInitialRowWithBothButtons) {
    auto sheet = PickerSheet::show(request());
    settle();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(root->presentedViewController(), sheet);
    EXPECT_EQ(PickerSheet::last(), sheet);
    EXPECT_EQ(sheet->title(), "pa_color");
    EXPECT_EQ(sheet->picker()->numberOfRows(0), 3);
    EXPECT_EQ(sheet->picker()->title(0, 0), "-- انتخاب کنید --");
    EXPECT_EQ(sheet->selectedRow(), 0);
    EXPECT_EQ(sheet->origin(), origin);
    std::vector<std::string> titles;
    for (const auto& item : sheet->toolbar()->items()) {
        titles.push_back(item->title().value_or(""));
        EXPECT_EQ(item->style(), kit::UIBarButtonItemStyle::done);
    }
    // Cancel comes first and done second. The case that taps the done bar button relies on this
    // order when it takes item 1.
    EXPECT_EQ(titles, (std::vector<std::string>{"لغو", "انتخاب این گزینه"}));
}

TEST_F(PickerSheetTest, Endings_CloseTheSheetThenRunTheirHandlerOnce) {
    struct Ending {
        const char* name;
        std::function<void(PickerSheet&)> act;
        const char* heard;
    };
    // Picking with `choose` ends the sheet by itself, while turning the wheel only moves the
    // selection and needs `done` after it. The last case turns nothing, so it reports the initial
    // row 0.
    const Ending endings[] = {
        {"choose", [](PickerSheet& s) { EXPECT_EQ(s.choose(2), std::nullopt); }, "done 2"},
        {"turn then done",
         [](PickerSheet& s) {
             EXPECT_EQ(s.picker()->simulateSelect(1), std::nullopt);
             s.done();
         },
         "done 1"},
        {"cancel", [](PickerSheet& s) { s.cancel(); }, "cancel"},
        {"done bar button",
         [](PickerSheet& s) { EXPECT_TRUE(s.toolbar()->items()[1]->simulateTap() == std::nullopt); },
         "done 0"},
    };
    for (const auto& ending : endings) {
        heard.clear();
        auto sheet = PickerSheet::show(request());
        settle();
        ending.act(*sheet);
        sheet->cancel();  // a second ending is ignored
        settle();
        EXPECT_EQ(root->presentedViewController(), nullptr) << ending.name;
        // Comparing with a one-element list catches a handler that never ran as well as the extra
        // "cancel" that the second ending would add.
        EXPECT_EQ(heard, (std::vector<std::string>{ending.heard})) << ending.name;
    }
}

TEST_F(PickerSheetTest, Choose_OutsideTheRows_IsRefusedAndKeepsTheSheet) {
    auto sheet = PickerSheet::show(request());
    settle();
    // A returned value is a refusal and `nullopt` is success. With three rows, 3 is the first
    // index past the end.
    EXPECT_NE(sheet->choose(3), std::nullopt);
    EXPECT_NE(sheet->choose(-1), std::nullopt);
    settle();
    EXPECT_EQ(root->presentedViewController(), sheet);
    EXPECT_TRUE(heard.empty());
}

}  // namespace
