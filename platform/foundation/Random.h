#pragma once

#include <cstddef>
#include <cstdint>

namespace kit {

// Uniform random choices. Seeded from the system at start and after every platform reset; tests fix the
// seed to get a known sequence.
class Random {
  public:
    // Uniform in [0, upperExclusive); 0 when upperExclusive is 0.
    static std::size_t index(std::size_t upperExclusive);
    static void setSeed(std::uint64_t seed);
};

}  // namespace kit
