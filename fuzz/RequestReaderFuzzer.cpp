#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "RequestReader.h"

namespace {

constexpr std::size_t kMaxHead = 2048;
constexpr std::size_t kMaxBody = 4096;

struct Outcome {
    std::vector<std::string> bodies;
    int failure = 0;
};

// Reads the bytes in pieces of `step` (0: all at once), taking every complete request.
Outcome readAll(std::string_view bytes, std::size_t step) {
    demo_shop::RequestReader reader(kMaxHead, kMaxBody);
    Outcome outcome;
    std::size_t at = 0;
    do {
        const std::size_t size = step == 0 ? bytes.size() : std::min(step, bytes.size() - at);
        auto state = reader.add(bytes.substr(at, size));
        at += size;
        while (state == demo_shop::RequestReader::State::Complete) {
            auto request = reader.take();
            // A body over the limit is never handed on, however it was framed.
            if (request.body.size() > kMaxBody) __builtin_trap();
            outcome.bodies.push_back(std::move(request.body));
            state = reader.add({});
        }
        if (state == demo_shop::RequestReader::State::Failed) {
            outcome.failure = reader.failure();
            break;
        }
    } while (at < bytes.size());
    return outcome;
}

}  // namespace

// The shop reads requests as the bytes arrive: however they are split, the same requests come out.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::size_t step = 1 + data[0] % 16;
    const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    const auto whole = readAll(bytes, 0);
    const auto pieces = readAll(bytes, step);
    if (whole.bodies != pieces.bodies || whole.failure != pieces.failure) __builtin_trap();
    return 0;
}
