/*
 * Drives a table view cell mostly on its own: which labels a style offers, when the standard views
 * come into being, where layout puts them and when the selected background is in the tree. The
 * fitting test puts the cell in a real table, because the table is what overwrites its frame.
 * Platform state is reset before each test, so none depends on another having run.
 */
#include <gtest/gtest.h>

#include <memory>

#include "KitPrinters.h"
#include "foundation/Testing.h"
#include "uikit/UITableView.h"
#include "uikit/UITableViewCell.h"

namespace {

using kit::CGRect;
using kit::UITableViewCell;
using kit::UITableViewCellStyle;

class UITableViewCellTest : public ::testing::Test {
  protected:
    void SetUp() override { kit::testing::resetPlatform(); }
};

TEST_F(UITableViewCellTest, Styles_DefaultHasNoDetailLabel) {
    struct Case {
        UITableViewCellStyle style;
        bool hasDetail;
    };
    const Case cases[] = {
        {UITableViewCellStyle::default_, false},
        {UITableViewCellStyle::value1, true},
        {UITableViewCellStyle::value2, true},
        {UITableViewCellStyle::subtitle, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.style));
        // The labels are read through their getters, so this holds whether a label is built at
        // construction or on first use.
        auto cell = kit::make<UITableViewCell>(c.style, "id");
        EXPECT_EQ(cell->detailTextLabel() != nullptr, c.hasDetail);
        EXPECT_EQ(cell->textLabel()->superview(), cell->contentView());
        EXPECT_EQ(cell->textLabel(), cell->textLabel()) << "made once";
    }
}

TEST_F(UITableViewCellTest, StandardViews_AreMadeOnlyWhenAskedFor) {
    // A cell built from a coder stands for one with a custom layout. Its content view starts
    // empty, and the bare getter call below is what adds the image view.
    auto cell = kit::make<UITableViewCell>(kit::Coder{});
    EXPECT_TRUE(cell->contentView()->subviews().empty()) << "a custom cell that never uses them carries none";
    cell->imageView();
    EXPECT_EQ(cell->contentView()->subviews().size(), 1u);
}

TEST_F(UITableViewCellTest, Layout_SubtitleStacksTheLabelsAndAccessoryTakesTheTrailingEdge) {
    auto cell = kit::make<UITableViewCell>(UITableViewCellStyle::subtitle, std::nullopt);
    cell->setFrame({0, 0, 320, 60});
    cell->textLabel()->setText("Title");
    cell->detailTextLabel()->setText("Detail");
    auto badge = kit::make<kit::UIView>(CGRect(0, 0, 20, 20));
    cell->setAccessoryView(badge);
    // Across the 320 points the badge leaves a 15-point margin on its right: 320 - 15 - 20 = 285.
    // It is centred in height: (60 - 20) / 2 = 20. The content view ends where the badge starts,
    // and the labels are inset by 15 on both sides, 285 - 30 = 255, with 30 points of height each.
    cell->layoutIfNeeded();
    EXPECT_EQ(badge->frame(), CGRect(285, 20, 20, 20));
    EXPECT_EQ(cell->contentView()->frame(), CGRect(0, 0, 285, 60));
    EXPECT_EQ(cell->textLabel()->frame(), CGRect(15, 0, 255, 30));
    EXPECT_EQ(cell->detailTextLabel()->frame(), CGRect(15, 30, 255, 30));
}

TEST_F(UITableViewCellTest, SelectedBackground_ShowsOnlyWhileSelectedOrHighlighted) {
    auto cell = kit::make<UITableViewCell>();
    auto selected = kit::make<kit::UIView>();
    cell->setSelectedBackgroundView(selected);
    EXPECT_EQ(selected->superview(), nullptr);
    cell->setHighlighted(true);
    EXPECT_EQ(selected->superview(), cell);
    EXPECT_EQ(cell->subviews().back(), cell->contentView()) << "behind the content";
    cell->setHighlighted(false);
    EXPECT_EQ(selected->superview(), nullptr);
    // The highlight is already off here, so the selection alone could bring the background back,
    // and the style must stop it.
    cell->setSelectionStyle(kit::UITableViewCellSelectionStyle::none);
    cell->setSelected(true);
    EXPECT_EQ(selected->superview(), nullptr) << "selection style none shows no selection";
}

TEST_F(UITableViewCellTest, Fitting_KeepsTheBuiltHeightAfterATableSizedTheCell) {
    struct Source : kit::UITableViewDataSource {
        std::shared_ptr<UITableViewCell> cell;
        int numberOfRows(const std::shared_ptr<kit::UITableView>&, int) override { return 1; }
        std::shared_ptr<UITableViewCell> cellForRow(const std::shared_ptr<kit::UITableView>&,
                                                    const kit::IndexPath&) override {
            return cell;
        }
    };
    auto source = std::make_shared<Source>();
    source->cell = kit::make<UITableViewCell>(kit::Coder{});
    // This height has to be set before the table lays out, since it is the one the cell must
    // remember after the table gives it a 50-point frame.
    source->cell->setFrame({0, 0, 375, 120});
    auto table = kit::make<kit::UITableView>(CGRect(0, 0, 375, 600));
    table->setDataSource(source);
    table->setRowHeight(50);
    table->layoutIfNeeded();
    EXPECT_EQ(source->cell->frame().height(), 50);
    EXPECT_EQ(source->cell->systemLayoutSizeFitting({375, 0}), (kit::CGSize{375, 120}));
}

TEST_F(UITableViewCellTest, RawValues_MatchThePlatform) {
    // These numbers are compared as integers because renumbering an enumerator would still compile
    // everywhere its name is used.
    EXPECT_EQ(kit::UITableView::automaticDimension, -1);
    EXPECT_EQ(static_cast<int>(kit::UITableViewCellSeparatorStyle::none), 0);
    EXPECT_EQ(static_cast<int>(kit::UITableViewCellSeparatorStyle::singleLine), 1);
    EXPECT_EQ(static_cast<int>(kit::UITableViewRowAnimation::right), 1);
    EXPECT_EQ(static_cast<int>(kit::UITableViewRowAnimation::automatic), 100);
    EXPECT_EQ(static_cast<int>(kit::UITableViewCellEditingStyle::delete_), 1);
    EXPECT_EQ(static_cast<int>(UITableViewCellStyle::subtitle), 3);
    EXPECT_EQ(static_cast<int>(kit::UITableViewCellAccessoryType::checkmark), 3);
}

}  // namespace
