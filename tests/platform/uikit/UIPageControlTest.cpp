/*
 * Checks that a page control keeps its current page within the number of pages, both when the page
 * is set and when the number shrinks.
 */
#include <gtest/gtest.h>

#include "foundation/Testing.h"
#include "uikit/UIPageControl.h"

namespace {

class UIPageControlTest : public ::testing::Test {
  protected:
    void SetUp() override { kit::testing::resetPlatform(); }
};

// The profile pages' indicator follows the page the scroll view settles on, within the pages.
TEST_F(UIPageControlTest, CurrentPage_StaysWithinThePages) {
    auto dots = kit::make<kit::UIPageControl>();
    dots->setNumberOfPages(3);
    struct Case {
        int set;
        int read;
    };
    // Pages count from zero, so with three of them 5 is pulled down to 2 and -1 is raised to 0.
    for (const auto& c : {Case{2, 2}, Case{5, 2}, Case{-1, 0}}) {
        dots->setCurrentPage(c.set);
        EXPECT_EQ(dots->currentPage(), c.read) << c.set;
    }
    dots->setCurrentPage(2);
    // Page 2 no longer exists once only two pages remain, so the selection drops to 1 without
    // another setCurrentPage call.
    dots->setNumberOfPages(2);
    EXPECT_EQ(dots->currentPage(), 1);
    dots->setPageIndicatorTintColor(kit::UIColor::lightGray());
    dots->setCurrentPageIndicatorTintColor(kit::UIColor::black());
    EXPECT_EQ(dots->currentPageIndicatorTintColor(), kit::UIColor::black());
}

}  // namespace
