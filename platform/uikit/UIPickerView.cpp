/*
 * Asks the data source for counts and the delegate for titles at the time of each call, and stores
 * just the selected row of each wheel. The stored rows can lag behind the source: there may be
 * fewer of them than wheels, or a row may be past the end until a reload. Reads therefore pass
 * through clampedRow again.
 */
#include "uikit/UIPickerView.h"

#include <algorithm>

#include "uikit/DescribeText.h"

namespace kit {

namespace {

constexpr CGRect kDefaultFrame{0, 0, 320, 216};

}  // namespace

UIPickerView::UIPickerView() : UIPickerView(kDefaultFrame) {}

UIPickerView::UIPickerView(const CGRect& frame) : UIView(frame) {}

UIPickerView::UIPickerView(const Coder& coder) : UIView(coder) {}

int UIPickerView::numberOfComponents() const {
    auto source = dataSource();
    // The data source takes a pointer to a non-const picker, so a const method has to cast. With
    // no source or no shared pointer to the picker, the count is 0.
    auto self = std::const_pointer_cast<UIPickerView>(sharedAs<UIPickerView>());
    return source && self ? std::max(0, source->numberOfComponents(self)) : 0;
}

int UIPickerView::numberOfRows(int component) const {
    auto source = dataSource();
    auto self = std::const_pointer_cast<UIPickerView>(sharedAs<UIPickerView>());
    // The source is asked for rows only after it has reported that the wheel exists.
    if (!source || !self || component < 0 || component >= numberOfComponents()) return 0;
    return std::max(0, source->numberOfRowsInComponent(self, component));
}

std::optional<std::string> UIPickerView::title(int row, int component) const {
    auto listener = delegate();
    auto self = std::const_pointer_cast<UIPickerView>(sharedAs<UIPickerView>());
    if (!listener || !self || row < 0 || row >= numberOfRows(component)) return std::nullopt;
    return listener->titleForRow(self, row, component);
}

int UIPickerView::clampedRow(int row, int component) const {
    int rows = numberOfRows(component);
    // std::clamp needs its low bound not to exceed its high one, which would be -1 here, so a
    // wheel without rows gets -1 instead.
    if (rows == 0) return -1;
    return std::clamp(row, 0, rows - 1);
}

void UIPickerView::selectRow(int row, int component, bool) {
    if (component < 0 || component >= numberOfComponents()) return;
    // Grows just far enough for this wheel, and skipped wheels start at row 0. Selecting in wheel
    // 2 of an empty vector makes three entries.
    if (selected_.size() <= static_cast<std::size_t>(component)) selected_.resize(component + 1, 0);
    selected_[component] = clampedRow(row, component);
}

int UIPickerView::selectedRow(int component) const {
    if (component < 0 || component >= numberOfComponents()) return -1;
    // A wheel with no stored row counts as row 0. Clamping on read covers a source that has
    // shrunk: a stored 7 with five rows left reads as 4.
    int row = static_cast<std::size_t>(component) < selected_.size() ? selected_[component] : 0;
    return clampedRow(row, component);
}

void UIPickerView::reloadAllComponents() {
    int components = numberOfComponents();
    selected_.resize(components, 0);
    // A wheel that was empty holds -1, which the clamp raises to 0 once it has rows.
    for (int c = 0; c < components; ++c) selected_[c] = clampedRow(selected_[c], c);
}

void UIPickerView::reloadComponent(int component) {
    if (component >= 0 && static_cast<std::size_t>(component) < selected_.size()) {
        selected_[component] = clampedRow(selected_[component], component);
    }
}

std::optional<std::string> UIPickerView::simulateSelect(int row, int component) {
    if (auto refusal = touchRefusal()) return refusal;
    // A bad row is refused here, where selectRow would clamp it. A wheel that does not exist has 0
    // rows, so this also rejects a bad component.
    if (row < 0 || row >= numberOfRows(component)) return "no such row";
    // Selecting comes before the delegate call, so a delegate that reads selectedRow sees the new
    // row.
    selectRow(row, component);
    auto self = sharedAs<UIPickerView>();
    if (auto listener = delegate(); listener && self) listener->didSelectRow(self, row, component);
    return std::nullopt;
}

std::string UIPickerView::describeContent() const {
    std::string line;
    int components = numberOfComponents();
    for (int c = 0; c < components; ++c) {
        int row = selectedRow(c);
        std::string part = "wheel" + std::to_string(c) + "=" + std::to_string(row);
        if (auto shown = title(row, c)) part += " " + describeText(*shown);
        appendPart(line, part);
    }
    return line;
}

}  // namespace kit
