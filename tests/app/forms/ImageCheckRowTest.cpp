/*
 * Checks a selectable form row that shows one circle image while it has no value and another once
 * it has one. Its single test puts two rows in a selectable section, refreshes their cells, and
 * compares the image on show before and after a selection.
 */
#include <gtest/gtest.h>

#include "FormStage.h"
#include "forms/ImageCheckRow.h"
#include "ui/UIColorExt.h"
#include "uikit/UIImageView.h"

namespace {

using Row = app::ImageCheckRow<std::string>;

TEST(ImageCheckRowTest, Selection_InASelectableSection_ShowsTheTickedCircleWithoutAccessory) {
    formtest::FormStage stage;
    auto form = kit::make<kit::Form>();
    auto section = kit::make<kit::SelectableSection<std::string>>();
    form->append(section);
    std::vector<std::shared_ptr<Row>> rows;
    for (const char* option : {"a", "b"}) {
        auto row = kit::make<Row>(option);
        // This is what didSelect later stores: selecting the first row leaves its value() as "a".
        row->setSelectableValue(std::string(option));
        section->append(row);
        rows.push_back(row);
    }
    for (const auto& row : rows) row->updateCell();
    auto ticked = rows[0]->cell()->trueImage();
    auto unticked = rows[0]->cell()->falseImage();
    ASSERT_TRUE(ticked);
    ASSERT_TRUE(unticked);
    EXPECT_NE(ticked, unticked);
    // Both circles in the shop's main colour.
    const kit::UIColor main = app::UIColorExt::color(app::UIColorExt::my::navigtionbar);
    EXPECT_EQ(ticked->name(), "ic_circle_selected");
    EXPECT_EQ(ticked->descriptor().color, main);
    EXPECT_EQ(unticked->name(), "ic_circle_unselected");
    EXPECT_EQ(unticked->descriptor().color, main);
    EXPECT_EQ(rows[0]->cell()->imageView()->image(), unticked);
    rows[0]->didSelect();
    // The cell is refreshed before its image is read, so the check does not depend on the
    // selection repainting it.
    rows[0]->updateCell();
    EXPECT_EQ(rows[0]->value(), "a");
    EXPECT_EQ(rows[0]->cell()->imageView()->image(), ticked);
    EXPECT_EQ(rows[0]->cell()->accessoryType(), kit::UITableViewCellAccessoryType::none);
    // The option here is "b", so "other" shows that the tick follows having a value, not matching
    // the option.
    rows[1]->setValue("other");
    rows[1]->updateCell();
    EXPECT_EQ(rows[1]->cell()->imageView()->image(), rows[1]->cell()->trueImage()) << "any value ticks it";
    EXPECT_EQ(rows[0]->displayValue(), std::nullopt);
}

}  // namespace
