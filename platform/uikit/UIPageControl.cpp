/*
 * Keeps a page count and a current page, and holds both in range on each write by either setter.
 * Set the count first: while there are no pages, asking for page 3 stores 0.
 */
#include "uikit/UIPageControl.h"

#include <algorithm>

#include "uikit/DescribeText.h"

namespace kit {

UIPageControl::UIPageControl() : UIPageControl(CGRect::zero()) {}

UIPageControl::UIPageControl(const CGRect& frame) : UIControl(frame) {}

UIPageControl::UIPageControl(const Coder& coder) : UIControl(coder) {}

void UIPageControl::setNumberOfPages(int pages) {
    pages_ = std::max(0, pages);
    current_ = std::clamp(current_, 0, std::max(0, pages_ - 1));
}

void UIPageControl::setCurrentPage(int page) {
    current_ = std::clamp(page, 0, std::max(0, pages_ - 1));
}

CGSize UIPageControl::sizeForNumberOfPages(int pages) {
    int n = std::max(0, pages);
    // Three pages have two gaps, so 3 * 7 + 2 * 9 = 39 points. Without the case for zero, no pages
    // would give a width of -9.
    return {n == 0 ? 0 : n * 7.0 + (n - 1) * 9.0, 37};
}

std::string UIPageControl::describeContent() const {
    std::string line = "page=" + std::to_string(current_) + "/" + std::to_string(pages_);
    appendPart(line, UIControl::describeContent());
    return line;
}

}  // namespace kit
