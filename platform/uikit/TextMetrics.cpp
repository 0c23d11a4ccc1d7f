/*
 * Estimates text size by counting graphemes. A size request goes to the installed measure, a
 * process-wide value that starts empty, or else to the standard rule. That rule turns the width
 * into graphemes per line, feeds LineBreaker one newline-separated paragraph at a time, then
 * scales the longest line and the line count by the font's unit sizes.
 */
#include "uikit/TextMetrics.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

#include "foundation/Testing.h"
#include "foundation/Text.h"

namespace kit {

namespace {

TextMetrics::Measure& installedMeasure() {
    static TextMetrics::Measure measure = [] {
        testing::registerReset("kit.uikit.textMetrics", [] { installedMeasure() = nullptr; });
        return TextMetrics::Measure{};
    }();
    return measure;
}

// Greedy wrapping over grapheme counts; `capacity` is how many graphemes fit on a line (0: no limit).
class LineBreaker {
  public:
    explicit LineBreaker(std::size_t capacity) : capacity_(capacity) {}

    // Holds the open line's length in current and pushes it when the next word and its space no
    // longer fit. At capacity 4, "ab cd" needs 2 + 1 + 2 = 5, so it gives two lines of 2; the
    // space at the break counts on neither. An empty paragraph still pushes one line of 0.
    void paragraph(std::string_view text) {
        bool open = false;
        std::size_t current = 0;
        for (;;) {
            std::size_t space = text.find(' ');
            std::size_t word = text::graphemeCount(text.substr(0, space));
            if (!open) {
                current = place(word);
                open = true;
            } else if (capacity_ == 0 || current + 1 + word <= capacity_) {
                current += 1 + word;
            } else {
                lines_.push_back(current);
                current = place(word);
            }
            if (space == std::string_view::npos) break;
            text.remove_prefix(space + 1);
        }
        lines_.push_back(current);
    }

    const std::vector<std::size_t>& lines() const { return lines_; }

  private:
    // Starts a line with a word; a word longer than a line fills whole lines first. Returns what is left on
    // the open line.
    std::size_t place(std::size_t word) {
        if (capacity_ == 0 || word <= capacity_) return word;
        // The - 1 keeps a word that fills its lines exactly from leaving an empty open line: at
        // capacity 5, 10 graphemes push one full line and leave 5, while 11 push two and leave 1.
        std::size_t full = (word - 1) / capacity_;
        for (std::size_t i = 0; i < full; ++i) lines_.push_back(capacity_);
        return word - full * capacity_;
    }

    std::size_t capacity_;
    std::vector<std::size_t> lines_;
};

}  // namespace

CGFloat TextMetrics::graphemeWidth(const UIFont& font) {
    return 0.5 * font.pointSize();
}

CGFloat TextMetrics::lineHeight(const UIFont& font) {
    return std::ceil(1.2 * font.pointSize());
}

CGSize TextMetrics::standardSize(std::string_view text, const UIFont& font, CGFloat maxWidth, int maxLines) {
    if (text.empty()) return {};
    CGFloat unit = graphemeWidth(font);
    std::size_t capacity = 0;
    if (maxWidth > 0 && unit > 0) {
        // At least 1, because 0 means no limit to LineBreaker. The 1e-9 makes up for a quotient
        // that rounds to just under a whole number. At 10 points the unit is 5, so a width of 52
        // fits 10 graphemes.
        capacity = static_cast<std::size_t>(std::max(1.0, std::floor(maxWidth / unit + 1e-9)));
    }
    LineBreaker breaker(capacity);
    for (;;) {
        std::size_t newline = text.find('\n');
        breaker.paragraph(text.substr(0, newline));
        if (newline == std::string_view::npos) break;
        text.remove_prefix(newline + 1);
    }
    std::vector<std::size_t> lines = breaker.lines();
    // Cut before the widest line is sought, so dropped lines do not widen the result.
    if (maxLines > 0 && lines.size() > static_cast<std::size_t>(maxLines)) lines.resize(maxLines);
    std::size_t widest = *std::max_element(lines.begin(), lines.end());
    return {static_cast<CGFloat>(widest) * unit, static_cast<CGFloat>(lines.size()) * lineHeight(font)};
}

CGSize TextMetrics::size(std::string_view text, const UIFont& font, CGFloat maxWidth, int maxLines) {
    if (const auto& measure = installedMeasure()) return measure(text, font, maxWidth, maxLines);
    return standardSize(text, font, maxWidth, maxLines);
}

void TextMetrics::setMeasure(Measure measure) {
    installedMeasure() = std::move(measure);
}

}  // namespace kit
