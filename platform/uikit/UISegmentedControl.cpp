/*
 * Keeps a list of segments and one selected index, adjusting the index as the list changes so that
 * it stays on the same segment or becomes noSegment. Setting a title or enabled flag outside the
 * list does nothing, while insertion clamps its position. Only simulateSelect sends value changed.
 */
#include "uikit/UISegmentedControl.h"

#include <algorithm>

#include "uikit/DescribeText.h"

namespace kit {

UISegmentedControl::UISegmentedControl() : UISegmentedControl(CGRect::zero()) {}

UISegmentedControl::UISegmentedControl(const std::vector<std::string>& items) : UIControl(CGRect::zero()) {
    for (const auto& item : items) segments_.push_back({item});
}

UISegmentedControl::UISegmentedControl(const CGRect& frame) : UIControl(frame) {}

UISegmentedControl::UISegmentedControl(const Coder& coder) : UIControl(coder) {}

void UISegmentedControl::setSelectedSegmentIndex(int index) {
    selected_ = exists(index) ? index : noSegment;
}

void UISegmentedControl::setTitle(std::optional<std::string> title, int segment) {
    if (exists(segment)) segments_[segment].title = std::move(title);
}

std::optional<std::string> UISegmentedControl::titleForSegment(int segment) const {
    return exists(segment) ? segments_[segment].title : std::nullopt;
}

void UISegmentedControl::insertSegment(std::string title, int segment, bool) {
    // Clamped to the count, not the last index, so appending works: with 3 segments, 7 becomes 3
    // and -2 becomes 0.
    auto at = static_cast<std::size_t>(std::clamp(segment, 0, numberOfSegments()));
    segments_.insert(segments_.begin() + static_cast<std::ptrdiff_t>(at), {std::move(title)});
    // Inserting at 1 while 2 is selected moves the selection to 3. The comparison is made in int
    // because noSegment, -1, would turn into a huge number if compared as std::size_t.
    if (selected_ >= static_cast<int>(at)) ++selected_;
}

void UISegmentedControl::removeSegment(int segment, bool) {
    if (!exists(segment)) return;
    segments_.erase(segments_.begin() + segment);
    if (selected_ == segment) {
        selected_ = noSegment;
    } else if (selected_ > segment) {
        // With 3 selected, removing 1 gives 2; a selection before the removed segment stays put.
        --selected_;
    }
}

void UISegmentedControl::removeAllSegments() {
    segments_.clear();
    selected_ = noSegment;
}

void UISegmentedControl::setEnabled(bool enabled, int segment) {
    if (exists(segment)) segments_[segment].enabled = enabled;
}

bool UISegmentedControl::isEnabledForSegment(int segment) const {
    return exists(segment) && segments_[segment].enabled;
}

std::optional<std::string> UISegmentedControl::simulateSelect(int segment) {
    if (auto refusal = touchRefusal()) return refusal;
    if (!exists(segment)) return "no such segment";
    // Only taps check this flag; setSelectedSegmentIndex can still select a disabled segment.
    if (!segments_[segment].enabled) return "segment disabled";
    selected_ = segment;
    sendActions(UIControlEvents::valueChanged);
    return std::nullopt;
}

std::string UISegmentedControl::describeContent() const {
    std::string line;
    for (int i = 0; i < numberOfSegments(); ++i) {
        std::string part = describeText(segments_[i].title.value_or(""));
        if (i == selected_) part = "[" + part + "]";
        appendPart(line, part);
    }
    appendPart(line, UIControl::describeContent());
    return line;
}

}  // namespace kit
