#include <gtest/gtest.h>

#include "FormStage.h"
#include "forms/ImageCheckRow.h"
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
    EXPECT_EQ(rows[0]->cell()->imageView()->image(), unticked);
    rows[0]->didSelect();
    rows[0]->updateCell();
    EXPECT_EQ(rows[0]->value(), "a");
    EXPECT_EQ(rows[0]->cell()->imageView()->image(), ticked);
    EXPECT_EQ(rows[0]->cell()->accessoryType(), kit::UITableViewCellAccessoryType::none);
    rows[1]->setValue("other");
    rows[1]->updateCell();
    EXPECT_EQ(rows[1]->cell()->imageView()->image(), rows[1]->cell()->trueImage()) << "any value ticks it";
    EXPECT_EQ(rows[0]->displayValue(), std::nullopt);
}

}  // namespace
