/*
 * Checks an image row inside a form: its cell takes the row's value when it is set up, and a text
 * that is no address starts no image request. FormStage supplies the registered images.
 */
#include <gtest/gtest.h>

#include "FormStage.h"
#include "forms/CustomImageRow.h"

namespace {

TEST(CustomImageRowTest, Setup_ShowsTheValueOnceInARoundedCell) {
    formtest::FormStage stage;
    auto first = kit::UIImage::named("ic_locationBanner");
    auto row = kit::make<app::CustomImageRow>("banner",
                                              [first](app::CustomImageRow& made) { made.setValue(first); });
    auto form = kit::make<kit::Form>();
    auto section = kit::make<kit::Section>();
    form->append(section);
    section->append(row);
    auto cell = row->cell();
    auto image = cell->img.lock();
    ASSERT_TRUE(image);
    // Needed for the comparison below to mean anything: a missing image would be null and match an
    // empty view.
    ASSERT_TRUE(first);
    EXPECT_EQ(cell->height(), 100);
    EXPECT_EQ(image->layer()->cornerRadius(), 5);
    EXPECT_EQ(image->image(), first);
    // Updating the existing cell must not exchange the picture; the value is read when the cell is
    // set up.
    row->setValue(kit::UIImage::named("user"));
    row->updateCell();
    EXPECT_EQ(image->image(), first) << "only a new cell shows a new image";
}

TEST(CustomImageRowTest, SetImageFrom_NotAnAddress_LoadsNothing) {
    formtest::FormStage stage;
    auto row = kit::make<app::CustomImageRow>("banner");
    auto form = kit::make<kit::Form>();
    auto section = kit::make<kit::Section>();
    form->append(section);
    section->append(row);
    row->cell()->SetImageFrom("not an address");
    EXPECT_EQ(row->cell()->img.lock()->image(), nullptr);
    // Checks the recorded effects too, since an empty view alone could also mean a request still
    // under way.
    EXPECT_TRUE(kit::Effects::shared().entries("imageRequest").empty());
}

}  // namespace
