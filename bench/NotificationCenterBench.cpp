// The notification centre under many registrations. "vs_none" divides a post's time among 100k
// registrations under other names by the same post's time with none; "per_token_vs_10k" divides the time
// per token of dropping 100k tokens by that of dropping 10k, so 1 means linear. Goals: a post among them
// within 2 times a post among none, dropping linear (at most 2: a token that searched the others
// would make it about 10).
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

#include "Goal.h"
#include "foundation/NotificationCenter.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kPostsPerIteration = 100;

double secondsOfPosts(kit::NotificationCenter& center, int& calls) {
    const auto start = Clock::now();
    for (int i = 0; i < kPostsPerIteration; ++i) center.post("posted");
    benchmark::DoNotOptimize(calls);
    return std::chrono::duration<double>(Clock::now() - start).count();
}

void BM_PostAmongOtherNames(benchmark::State& state) {
    kit::NotificationCenter crowded;
    kit::NotificationCenter empty;
    int calls = 0;
    std::vector<kit::NotificationToken> tokens;
    for (auto* center : {&crowded, &empty}) {
        for (int i = 0; i < 3; ++i) tokens.push_back(center->addObserver("posted", [&](auto&) { ++calls; }));
    }
    for (int i = 0; i < 100000; ++i) {
        tokens.push_back(crowded.addObserver("other" + std::to_string(i % 500), [&](auto&) { ++calls; }));
    }
    double many = 0;
    double none = 0;
    for (auto _ : state) {
        state.PauseTiming();
        none += secondsOfPosts(empty, calls);
        state.ResumeTiming();
        many += secondsOfPosts(crowded, calls);
    }
    state.SetItemsProcessed(state.iterations() * kPostsPerIteration);
    bench_goal::report(state, "vs_none", many / none, 2.0);
}

double secondsToDrop(int count) {
    kit::NotificationCenter center;
    std::vector<kit::NotificationToken> tokens;
    tokens.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        tokens.push_back(center.addObserver("name" + std::to_string(i % 50), [](auto&) {}));
    }
    const auto start = Clock::now();
    tokens.clear();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

void BM_DropTokens(benchmark::State& state) {
    double small = 0;
    double large = 0;
    for (auto _ : state) {
        state.PauseTiming();
        small += secondsToDrop(10000);
        state.ResumeTiming();
        large += secondsToDrop(100000);
    }
    bench_goal::report(state, "per_token_vs_10k", (large / 100000) / (small / 10000), 2.0);
}

BENCHMARK(BM_PostAmongOtherNames)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DropTokens)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
