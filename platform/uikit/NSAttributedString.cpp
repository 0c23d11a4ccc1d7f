/*
 * Stores text as UTF-8 but takes and returns positions in UTF-16 units, converting by walking the
 * characters from the start. Attributes live in runs_, and the editing methods rely on these being
 * in order and without gaps. An edit clamps its range, splits the runs at both ends, works on the
 * whole runs in between and then merges equal neighbours. length_ caches the length in units and
 * has to change together with text_ and runs_.
 */
#include "uikit/NSAttributedString.h"

#include <algorithm>

namespace kit {

namespace {

// Bytes and UTF-16 units of the character that starts at `at`. Malformed or cut-off sequences count as one
// byte, one unit.
struct CharSize {
    std::size_t bytes = 1;
    std::size_t units = 1;
};

CharSize charAt(std::string_view text, std::size_t at) {
    auto lead = static_cast<unsigned char>(text[at]);
    // The high bits of the first byte give the length: C3 shifted right by 5 is 6, so two bytes;
    // F0 shifted right by 3 is 1E, so four.
    std::size_t bytes = lead < 0x80           ? 1
                        : (lead >> 5) == 0x6  ? 2
                        : (lead >> 4) == 0xE  ? 3
                        : (lead >> 3) == 0x1E ? 4
                                              : 1;
    // The default size of one byte and one unit keeps every scan moving forward, whatever the
    // bytes are.
    if (at + bytes > text.size()) return {};
    for (std::size_t i = 1; i < bytes; ++i) {
        if ((static_cast<unsigned char>(text[at + i]) & 0xC0) != 0x80) return {};
    }
    // Four-byte characters lie above U+FFFF and take a surrogate pair in UTF-16.
    return {bytes, bytes == 4 ? 2u : 1u};
}

}  // namespace

std::size_t NSAttributedString::utf16Length(std::string_view text) {
    std::size_t units = 0;
    for (std::size_t at = 0; at < text.size();) {
        CharSize c = charAt(text, at);
        at += c.bytes;
        units += c.units;
    }
    return units;
}

// The length is measured on text_ because `text` has been moved from. Members are initialised in
// the order of their declaration, so text_ has to be declared before length_.
NSAttributedString::NSAttributedString(std::string text, const TextAttributes& attributes)
    : text_(std::move(text)), length_(utf16Length(text_)) {
    // Empty text gets no run at all.
    if (length_ > 0) runs_.push_back({{0, length_}, attributes});
}

// An index inside a surrogate pair gives the start of that character, and one past the end gives
// the size of the text in bytes.
std::size_t NSAttributedString::byteOffset(std::size_t index) const {
    std::size_t units = 0;
    std::size_t at = 0;
    while (at < text_.size()) {
        CharSize c = charAt(text_, at);
        if (units + c.units > index) break;
        units += c.units;
        at += c.bytes;
    }
    return at;
}

NSRange NSAttributedString::clamp(NSRange range) const {
    std::size_t start = std::min(range.location, length_);
    // Comparing with the remaining length avoids an overflow in start + length when the caller
    // passes a huge length.
    std::size_t end = range.length > length_ - start ? length_ : start + range.length;
    // Snap outwards to whole characters, so a range never splits a surrogate pair.
    std::size_t snappedStart = start;
    std::size_t snappedEnd = end;
    std::size_t units = 0;
    for (std::size_t at = 0; at < text_.size();) {
        CharSize c = charAt(text_, at);
        std::size_t next = units + c.units;
        // With "a", an emoji and "b", the emoji covers units 1 and 2, so the range {2, 1} becomes
        // {1, 2}.
        if (start > units && start < next) snappedStart = units;
        if (end > units && end < next) snappedEnd = next;
        at += c.bytes;
        units = next;
    }
    return {snappedStart, snappedEnd - snappedStart};
}

TextAttributes NSAttributedString::attributes(std::size_t index, NSRange* effectiveRange) const {
    for (const auto& run : runs_) {
        if (run.range.contains(index)) {
            if (effectiveRange) *effectiveRange = run.range;
            return run.attributes;
        }
    }
    // At or past the end there is no run: the caller gets default attributes and an empty range.
    if (effectiveRange) *effectiveRange = {std::min(index, length_), 0};
    return {};
}

std::string NSAttributedString::substring(NSRange range) const {
    NSRange r = clamp(range);
    std::size_t from = byteOffset(r.location);
    return text_.substr(from, byteOffset(r.end()) - from);
}

NSAttributedString NSAttributedString::attributedSubstring(NSRange range) const {
    NSRange r = clamp(range);
    NSAttributedString out(substring(r));
    for (const auto& run : runs_) {
        std::size_t start = std::max(run.range.location, r.location);
        std::size_t end = std::min(run.range.end(), r.end());
        if (start < end) out.runs_.push_back({{start - r.location, end - start}, run.attributes});
    }
    out.mergeRuns();
    return out;
}

NSRange NSAttributedString::rangeOf(std::string_view text) const {
    if (text.empty()) return {NSRange::notFound, 0};
    std::size_t at = text_.find(text);
    if (at == std::string::npos) return {NSRange::notFound, 0};
    // The search works in bytes, so both the position and the length are converted to units.
    return {utf16Length(std::string_view(text_).substr(0, at)), utf16Length(text)};
}

// Makes a run start at `index` and returns its position in runs_, or the number of runs when the
// index is at the end. Splitting {0, 10} at 4 leaves {0, 4} and {4, 6} and returns 1.
std::size_t NSAttributedString::splitAt(std::size_t index) {
    for (std::size_t i = 0; i < runs_.size(); ++i) {
        Run& run = runs_[i];
        if (run.range.location == index) return i;
        if (run.range.contains(index)) {
            // The tail is copied and the head shortened before the insert, which may move the
            // storage and leave `run` dangling.
            Run tail{{index, run.range.end() - index}, run.attributes};
            run.range.length = index - run.range.location;
            runs_.insert(runs_.begin() + static_cast<std::ptrdiff_t>(i) + 1, tail);
            return i + 1;
        }
    }
    return runs_.size();
}

void NSAttributedString::mergeRuns() {
    std::vector<Run> merged;
    for (auto& run : runs_) {
        if (run.range.length == 0) continue;
        if (!merged.empty() && merged.back().attributes == run.attributes) {
            // Adding the length is enough because neighbouring runs touch.
            merged.back().range.length += run.range.length;
        } else {
            merged.push_back(std::move(run));
        }
    }
    runs_ = std::move(merged);
}

template <class Change>
void NSMutableAttributedString::changeRuns(NSRange range, Change change) {
    NSRange r = clamp(range);
    if (r.length == 0) return;
    // The start is split first: splitting the end afterwards inserts behind it, so `first` stays
    // valid.
    std::size_t first = splitAt(r.location);
    std::size_t last = splitAt(r.end());
    for (std::size_t i = first; i < last; ++i) change(runs_[i].attributes);
    mergeRuns();
}

void NSMutableAttributedString::setAttributes(const TextAttributes& attributes, NSRange range) {
    changeRuns(range, [&](TextAttributes& run) { run = attributes; });
}

void NSMutableAttributedString::addAttributes(const TextAttributes& attributes, NSRange range) {
    changeRuns(range, [&](TextAttributes& run) { run = run.merged(attributes); });
}

void NSMutableAttributedString::removeAttribute(NSAttributedStringKey key, NSRange range) {
    changeRuns(range, [&](TextAttributes& run) { run.remove(key); });
}

void NSMutableAttributedString::replaceCharacters(NSRange range, std::string_view text) {
    NSRange r = clamp(range);
    // Replaced text passes on the attributes of its first character. An insertion takes those of
    // the character before it, or of the first character when made at the start.
    TextAttributes inherited =
        r.length > 0 || r.location == 0 ? attributes(r.location) : attributes(r.location - 1);
    replaceCharacters(r, NSAttributedString(std::string(text), inherited));
}

void NSMutableAttributedString::replaceCharacters(NSRange range, const NSAttributedString& text) {
    NSRange r = clamp(range);
    std::size_t first = r.location < length_ ? splitAt(r.location) : runs_.size();
    std::size_t last = r.end() < length_ ? splitAt(r.end()) : runs_.size();
    runs_.erase(runs_.begin() + static_cast<std::ptrdiff_t>(first),
                runs_.begin() + static_cast<std::ptrdiff_t>(last));
    std::size_t added = text.length();
    // Runs behind the gap shift by the change in length: replacing {2, 3} with one unit moves a
    // run from 5 to 3. Subtracting first cannot go below zero, since these runs start at or after
    // the end of the range.
    for (std::size_t i = first; i < runs_.size(); ++i)
        runs_[i].range.location = runs_[i].range.location - r.length + added;
    std::vector<Run> inserted = text.runs();
    for (auto& run : inserted) run.range.location += r.location;
    runs_.insert(runs_.begin() + static_cast<std::ptrdiff_t>(first), inserted.begin(), inserted.end());

    // Both byte offsets refer to the old text, so they are worked out before text_ changes.
    std::size_t from = byteOffset(r.location);
    text_.replace(from, byteOffset(r.end()) - from, text.string());
    length_ = length_ - r.length + added;
    mergeRuns();
}

void NSMutableAttributedString::insert(const NSAttributedString& text, std::size_t index) {
    replaceCharacters(NSRange{index, 0}, text);
}

// The common case of building a text piece by piece, without the scans a general replacement needs.
void NSMutableAttributedString::append(const NSAttributedString& text) {
    // Runs are shifted by the old length_, which is why it is updated after the loop.
    for (auto run : text.runs()) {
        run.range.location += length_;
        if (!runs_.empty() && runs_.back().attributes == run.attributes) {
            runs_.back().range.length += run.range.length;
        } else {
            runs_.push_back(std::move(run));
        }
    }
    text_ += text.string();
    length_ += text.length();
}

void NSMutableAttributedString::deleteCharacters(NSRange range) {
    replaceCharacters(range, NSAttributedString());
}

}  // namespace kit
