#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "uikit/NSRange.h"
#include "uikit/TextAttributes.h"

namespace kit {

// A text with attributes on its runs; positions and ranges count UTF-16 code units. A plain value: copies
// are independent. Ranges past the end are cut at the end, so bad positions never fail.
class NSAttributedString {
  public:
    // A stretch of text with one set of attributes. The runs cover the whole text in order, and
    // neighbouring runs differ.
    struct Run {
        NSRange range;
        TextAttributes attributes;
        bool operator==(const Run&) const = default;
    };

    NSAttributedString() = default;
    explicit NSAttributedString(std::string text, const TextAttributes& attributes = {});

    const std::string& string() const { return text_; }
    // In UTF-16 code units.
    std::size_t length() const { return length_; }
    const std::vector<Run>& runs() const { return runs_; }

    // The attributes at a position; empty past the end. The range of the run holding it goes to
    // `effectiveRange` when given.
    TextAttributes attributes(std::size_t index, NSRange* effectiveRange = nullptr) const;
    NSAttributedString attributedSubstring(NSRange range) const;
    std::string substring(NSRange range) const;
    // The first occurrence, or {notFound, 0}; the empty text is never found.
    NSRange rangeOf(std::string_view text) const;

    bool operator==(const NSAttributedString&) const = default;

    // UTF-16 length of a UTF-8 text; a malformed byte counts as one unit.
    static std::size_t utf16Length(std::string_view text);

  protected:
    NSRange clamp(NSRange range) const;
    // Makes a run start at `index` (0 < index < length); returns the number of the run that starts there.
    std::size_t splitAt(std::size_t index);
    void mergeRuns();
    std::size_t byteOffset(std::size_t index) const;

    std::string text_;
    std::size_t length_ = 0;
    std::vector<Run> runs_;
};

// The editable form.
class NSMutableAttributedString : public NSAttributedString {
  public:
    using NSAttributedString::NSAttributedString;
    explicit NSMutableAttributedString(const NSAttributedString& other) : NSAttributedString(other) {}

    // Replaces the attributes of the range.
    void setAttributes(const TextAttributes& attributes, NSRange range);
    // Lays the given members over what the range has.
    void addAttributes(const TextAttributes& attributes, NSRange range);
    void removeAttribute(NSAttributedStringKey key, NSRange range);

    // New characters take the attributes of the first replaced character, or of the one before when
    // nothing is replaced.
    void replaceCharacters(NSRange range, std::string_view text);
    void replaceCharacters(NSRange range, const NSAttributedString& text);
    void insert(const NSAttributedString& text, std::size_t index);
    void append(const NSAttributedString& text);
    void deleteCharacters(NSRange range);

  private:
    template <class Change>
    void changeRuns(NSRange range, Change change);
};

}  // namespace kit
