#pragma once

#include <cstddef>
#include <limits>

namespace kit {

// A span of a text in UTF-16 code units, as the platform counts text positions.
struct NSRange {
    static constexpr std::size_t notFound = std::numeric_limits<std::size_t>::max();

    std::size_t location = 0;
    std::size_t length = 0;

    std::size_t end() const { return location + length; }
    bool contains(std::size_t index) const { return index >= location && index < end(); }
    bool operator==(const NSRange&) const = default;
};

}  // namespace kit
