#pragma once

#include <optional>

#include "uikit/UIControl.h"

namespace kit {

// A row of dots, one per page, the current one highlighted. The current page always lies within the pages.
class UIPageControl : public UIControl {
  public:
    UIPageControl();
    explicit UIPageControl(const CGRect& frame);
    explicit UIPageControl(const Coder& coder);

    int numberOfPages() const { return pages_; }
    void setNumberOfPages(int pages);
    int currentPage() const { return current_; }
    void setCurrentPage(int page);
    bool hidesForSinglePage() const { return hidesForSinglePage_; }
    void setHidesForSinglePage(bool hides) { hidesForSinglePage_ = hides; }
    const std::optional<UIColor>& pageIndicatorTintColor() const { return pageTint_; }
    void setPageIndicatorTintColor(std::optional<UIColor> color) { pageTint_ = color; }
    const std::optional<UIColor>& currentPageIndicatorTintColor() const { return currentTint_; }
    void setCurrentPageIndicatorTintColor(std::optional<UIColor> color) { currentTint_ = color; }

    // Seven points a dot and nine between, as tall as a dot row.
    static CGSize sizeForNumberOfPages(int pages);

  protected:
    std::string describeContent() const override;

  private:
    int pages_ = 0;
    int current_ = 0;
    bool hidesForSinglePage_ = false;
    std::optional<UIColor> pageTint_;
    std::optional<UIColor> currentTint_;
};

}  // namespace kit
