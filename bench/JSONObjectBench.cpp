// One object with many keys: parsing it and looking up its last key, against nlohmann::json on the same
// bytes. The "vs_nlohmann" counters divide our time by nlohmann's, both measured in the same iteration; a
// parse is to stay within 1.5 times nlohmann's, a lookup within 5 times (its key index beside the members).
#include <benchmark/benchmark.h>

#include <chrono>
#include <nlohmann/json.hpp>
#include <string>

#include "Goal.h"
#include "net/JSON.h"

namespace {

using Clock = std::chrono::steady_clock;

std::string key(int i) {
    return "field_" + std::to_string(i);
}

// About 16 bytes a member: 64k keys make about 1 MB.
std::string objectBytes(int keys) {
    std::string bytes = "{";
    for (int i = 0; i < keys; ++i) {
        if (i > 0) bytes += ',';
        bytes += '"' + key(i) + "\":" + std::to_string(i);
    }
    return bytes + "}";
}

template <class Work>
double secondsOf(Work&& work) {
    const auto start = Clock::now();
    work();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

void BM_ParseWideObject(benchmark::State& state) {
    const auto keys = static_cast<int>(state.range(0));
    const std::string bytes = objectBytes(keys);
    double ours = 0;
    double theirs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        theirs += secondsOf([&] { benchmark::DoNotOptimize(nlohmann::json::parse(bytes).size()); });
        state.ResumeTiming();
        ours += secondsOf([&] { benchmark::DoNotOptimize(kit::JSON::parse(bytes).count()); });
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
    bench_goal::report(state, "parse_vs_nlohmann_" + std::to_string(keys), ours / theirs, 1.5);
}

void BM_LookupLastKey(benchmark::State& state) {
    constexpr int kLookups = 1000;
    const auto keys = static_cast<int>(state.range(0));
    const std::string bytes = objectBytes(keys);
    const kit::JSON value = kit::JSON::parse(bytes);
    const auto tree = nlohmann::json::parse(bytes);
    const std::string last = key(keys - 1);
    if (value[last].intValue() != keys - 1) state.SkipWithError("the last key did not read back");
    double ours = 0;
    double theirs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        theirs += secondsOf([&] {
            for (int i = 0; i < kLookups; ++i) benchmark::DoNotOptimize(tree.find(last)->get<int>());
        });
        state.ResumeTiming();
        ours += secondsOf([&] {
            for (int i = 0; i < kLookups; ++i) benchmark::DoNotOptimize(value[last].intValue());
        });
    }
    state.SetItemsProcessed(state.iterations() * kLookups);
    bench_goal::report(state, "lookup_vs_nlohmann_" + std::to_string(keys), ours / theirs, 5.0);
}

BENCHMARK(BM_ParseWideObject)
    ->Arg(8)
    ->Arg(1 << 10)
    ->Arg(1 << 14)
    ->Arg(1 << 16)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LookupLastKey)->Arg(8)->Arg(1 << 10)->Arg(1 << 16)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
