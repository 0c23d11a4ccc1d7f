#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "services/SegmentedControlOptions.h"
#include "uikit/UIView.h"

namespace kit {

class UIButton;
class UIImage;
class UIScrollView;

// One segment's content: a title, an image, or both.
struct SegmentItem {
    std::string title;
    std::shared_ptr<UIImage> image;
};

// A strip of segments that scrolls sideways when more than the visible count are set up, with a selection
// indicator under the chosen one. Unlike UISegmentedControl, every change of the selected index, by a tap
// or by code, runs onValueChanged with the new index, even when the index stays the same.
class ScrollableSegmentedControl : public UIView {
  public:
    static constexpr int noSegment = -1;

    ScrollableSegmentedControl();
    explicit ScrollableSegmentedControl(const CGRect& frame);
    explicit ScrollableSegmentedControl(const Coder& coder);

    // Replaces the segments; the selection becomes none, without an event.
    void setup(std::vector<SegmentItem> items, SegmentStyle style, SegmentedControlOptions options);

    const std::vector<SegmentItem>& items() const { return items_; }
    SegmentStyle style() const { return style_; }
    const SegmentedControlOptions& options() const { return options_; }
    int numberOfSegments() const { return static_cast<int>(items_.size()); }

    int selectedIndex() const { return selected_; }
    // An index outside the segments selects none (-1); the handler hears the index as stored.
    void setSelectedIndex(int index);

    // The segment buttons, in item order.
    const std::vector<std::shared_ptr<UIButton>>& segmentButtons() const { return buttons_; }
    const std::shared_ptr<UIScrollView>& strip() const { return strip_; }

    // A tap on a segment; refused, with the reason, when there is no such segment.
    [[nodiscard]] std::optional<std::string> simulateTap(int index);

    std::function<void(const std::shared_ptr<ScrollableSegmentedControl>& control, int index)> onValueChanged;

    void layoutSubviews() override;

  protected:
    void postInit() override;
    std::string describeContent() const override;

  private:
    void rebuild();
    void refreshLooks();

    std::vector<SegmentItem> items_;
    SegmentStyle style_ = SegmentStyle::text;
    SegmentedControlOptions options_;
    int selected_ = noSegment;
    std::shared_ptr<UIScrollView> strip_;
    std::shared_ptr<UIView> indicator_;
    std::shared_ptr<UIView> separator_;
    std::vector<std::shared_ptr<UIButton>> buttons_;
    std::vector<std::shared_ptr<UIView>> dividers_;
};

}  // namespace kit
