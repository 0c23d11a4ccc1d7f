/*
 * Checks a table that ties an image view to a row and slot, looked up by the view's identity and
 * holding only its latest mark.
 */
#include <gtest/gtest.h>

#include "home/RowImageMarks.h"
#include "uikit/UIImageView.h"

namespace {

using app::RowImageMarks;

TEST(RowImageMarksTest, Find_ByView_GivesItsLatestMarkAndNoneForOthersOrGoneViews) {
    RowImageMarks marks;
    auto first = kit::make<kit::UIImageView>(kit::CGRect{});
    auto second = kit::make<kit::UIImageView>(kit::CGRect{});
    marks.mark(first, {.row = 30, .slot = -1});
    marks.mark(second, {.row = 0, .slot = 0});
    marks.mark(first, {.row = 4, .slot = 2});
    ASSERT_TRUE(marks.find(first));
    EXPECT_EQ(marks.find(first)->row, 4);
    EXPECT_EQ(marks.find(first)->slot, 2);
    EXPECT_EQ(marks.find(second)->row, 0);
    EXPECT_FALSE(marks.find(kit::make<kit::UIImageView>(kit::CGRect{}))) << "never marked";
    EXPECT_FALSE(marks.find(nullptr));

    // Expiry proves that the marks do not keep the view alive. The later mark on another view
    // checks that adding entries does not bring the old one back.
    std::weak_ptr<kit::UIImageView> gone = second;
    second.reset();
    ASSERT_TRUE(gone.expired());
    // A new view may take the freed one's place in memory; it must not inherit the old mark.
    auto fresh = kit::make<kit::UIImageView>(kit::CGRect{});
    marks.mark(first, {.row = 5, .slot = 1});
    EXPECT_FALSE(marks.find(fresh));
}

}  // namespace
