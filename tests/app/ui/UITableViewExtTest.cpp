/*
 * Checks the message that a table shows behind its rows: the helper installs a background view of
 * the table's own size, with the label as its second subview, and turns the separators off.
 */
#include <gtest/gtest.h>

#include "foundation/Testing.h"
#include "ui/UITableViewExt.h"
#include "uikit/Object.h"
#include "uikit/UILabel.h"

namespace app {
namespace {

class UITableViewExtTest : public ::testing::Test {
  protected:
    void SetUp() override { kit::testing::resetPlatform(); }
};

TEST_F(UITableViewExtTest, AddEmptyBackground_AnyOptionalY_ShowsTheMessageBehindTheRowsWithoutSeparators) {
    for (int optionalY : {0, 150}) {
        auto table = kit::make<kit::UITableView>(kit::CGRect{0, 64, 320, 500});
        UITableViewExt::AddEmptyBackground(*table, "سفارشی ندارید", optionalY);
        const auto background = table->backgroundView();
        ASSERT_TRUE(background);
        EXPECT_EQ(background->bounds().size, (kit::CGSize{320, 500}));
        const auto label = std::dynamic_pointer_cast<kit::UILabel>(background->subviews().at(1));
        ASSERT_TRUE(label);
        EXPECT_EQ(label->text(), "سفارشی ندارید");
        // The y of 314 comes out for both 0 and 150, so the argument does not move the label. It
        // equals 64 + 500 / 2, the middle of the table's frame.
        EXPECT_EQ(label->frame(), (kit::CGRect{0, 314, 320, 40})) << optionalY;
        EXPECT_EQ(table->separatorStyle(), kit::UITableViewCellSeparatorStyle::none);
    }
}

}  // namespace
}  // namespace app
