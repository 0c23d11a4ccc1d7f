// Reading one million "&" without ";" against one million plain letters of the same length. The
// "vs_letters" counter of BM_Ampersands is its time per read divided by the letters' read, so a reader that
// goes back over the text for each "&" shows as a ratio far above one (the goal is at most 2).
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "Goal.h"
#include "foundation/Testing.h"
#include "uikit/HTMLReader.h"

namespace {

constexpr std::size_t kLength = 1'000'000;

double secondsToRead(const std::string& html) {
    const auto start = std::chrono::steady_clock::now();
    const auto text = kit::HTMLReader::read(html);
    benchmark::DoNotOptimize(text.length());
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_Letters(benchmark::State& state) {
    kit::testing::resetPlatform();
    const std::string html(kLength, 'a');
    for (auto _ : state) benchmark::DoNotOptimize(kit::HTMLReader::read(html).length());
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * html.size()));
}

// Each iteration also reads the letters outside the timed part, so the ratio compares reads made under the
// same machine load.
void BM_Ampersands(benchmark::State& state) {
    kit::testing::resetPlatform();
    const std::string ampersands(kLength, '&');
    const std::string letters(kLength, 'a');
    double amp = 0;
    double plain = 0;
    for (auto _ : state) {
        state.PauseTiming();
        plain += secondsToRead(letters);
        state.ResumeTiming();
        amp += secondsToRead(ampersands);
    }
    if (kit::HTMLReader::read(ampersands).string() != ampersands) {
        state.SkipWithError("the ampersands did not read back whole");
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * ampersands.size()));
    // Linear: each "&" costs at most a look ahead of an entity's longest length.
    bench_goal::report(state, "vs_letters", amp / plain, 2.0);
}

BENCHMARK(BM_Letters)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Ampersands)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
