#include "foundation/Random.h"

#include <limits>
#include <mutex>
#include <random>

#include "foundation/Testing.h"

namespace kit {

namespace {

std::uint64_t systemSeed() {
    std::random_device device;
    return static_cast<std::uint64_t>(device()) << 32 ^ device();
}

struct State {
    std::mutex mutex;
    std::mt19937_64 engine{systemSeed()};
};

State& state() {
    static State& instance = []() -> State& {
        static State made;
        testing::registerReset("foundation.Random", [] { Random::setSeed(systemSeed()); });
        return made;
    }();
    return instance;
}

}  // namespace

std::size_t Random::index(std::size_t upperExclusive) {
    if (upperExclusive <= 1) return 0;
    auto& s = state();
    std::lock_guard lock(s.mutex);
    // Rejection instead of a plain modulo, which would favour the low values; it also gives the same
    // sequence for a seed on every standard library.
    const std::uint64_t upper = upperExclusive;
    const std::uint64_t limit =
        std::numeric_limits<std::uint64_t>::max() - std::numeric_limits<std::uint64_t>::max() % upper;
    std::uint64_t draw = 0;
    do {
        draw = s.engine();
    } while (draw >= limit);
    return static_cast<std::size_t>(draw % upper);
}

void Random::setSeed(std::uint64_t seed) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    s.engine.seed(seed);
}

}  // namespace kit
