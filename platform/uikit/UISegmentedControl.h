#pragma once

#include <optional>
#include <string>
#include <vector>

#include "uikit/UIControl.h"

namespace kit {

// A row of titled segments, at most one selected. Code selecting a segment sends no event; a tap from the
// host or a test sends value changed.
class UISegmentedControl : public UIControl {
  public:
    static constexpr int noSegment = -1;

    UISegmentedControl();
    explicit UISegmentedControl(const std::vector<std::string>& items);
    explicit UISegmentedControl(const CGRect& frame);
    explicit UISegmentedControl(const Coder& coder);

    int numberOfSegments() const { return static_cast<int>(segments_.size()); }
    int selectedSegmentIndex() const { return selected_; }
    // An index outside the segments selects none.
    void setSelectedSegmentIndex(int index);
    void setTitle(std::optional<std::string> title, int segment);
    std::optional<std::string> titleForSegment(int segment) const;
    // Indexes past the end append.
    void insertSegment(std::string title, int segment, bool animated = false);
    void removeSegment(int segment, bool animated = false);
    void removeAllSegments();
    void setEnabled(bool enabled, int segment);
    bool isEnabledForSegment(int segment) const;
    using UIControl::setEnabled;

    // Gives the reason when refused: the control, or the segment, cannot take the tap.
    [[nodiscard]] std::optional<std::string> simulateSelect(int segment);

  protected:
    std::string describeContent() const override;

  private:
    struct Segment {
        std::optional<std::string> title;
        bool enabled = true;
    };
    bool exists(int segment) const { return segment >= 0 && segment < numberOfSegments(); }

    std::vector<Segment> segments_;
    int selected_ = noSegment;
};

}  // namespace kit
