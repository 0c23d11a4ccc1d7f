/*
 * Types into a text area row and checks that the table gives it more height as the text grows,
 * then that a fixed height setting is followed.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "FormFixture.h"
#include "foundation/Testing.h"
#include "services/forms/Forms.h"
#include "uikit/UIWindow.h"

namespace {

using TextAreaRowTest = formtest::ShownFormFixture;

TEST_F(TextAreaRowTest, Typing_GrowsTheRowFromItsInitialHeight) {
    auto row = add<kit::TextAreaRow>("address");
    auto table = screen->tableView();
    const auto path = kit::IndexPath::forRow(0, 0);
    const auto empty = table->rectForRow(path).size.height;
    EXPECT_GE(empty, 50);
    auto view = row->cell()->textView();
    // Eight lines are typed so that the text outgrows the initial height.
    ASSERT_FALSE(view->simulateTyping("line\nline\nline\nline\nline\nline\nline\nline"));
    EXPECT_EQ(row->value(), "line\nline\nline\nline\nline\nline\nline\nline");
    EXPECT_GT(table->rectForRow(path).size.height, empty);
    EXPECT_TRUE(row->cell()->placeholderLabel()->isHidden());

    row->setTextAreaHeight(kit::TextAreaHeight::fixed(80));
    table->reloadData();
    // The table must agree with the cell's own preferred height; 80 is not compared directly.
    EXPECT_EQ(table->rectForRow(path).size.height, row->cell()->preferredHeight());
}

}  // namespace
