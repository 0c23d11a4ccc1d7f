// Reading a product list reply into records, against a bare parse of the same bytes. The "vs_bare" counter
// of BM_ModelParse is its time per reply divided by the bare parse's.
#include <benchmark/benchmark.h>

#include <chrono>
#include <nlohmann/json.hpp>
#include <string>

#include "Goal.h"
#include "ProductReply.h"
#include "models/ProductsModel.h"
#include "net/JSON.h"

namespace {

using bench_reply::kProducts;
using bench_reply::replyBytes;

std::size_t modelParse(const std::string& bytes) {
    const auto reply = kit::JSON::parse(bytes);
    auto products = app::ProductsModel::parse(reply["products"]);
    return products ? products->size() : 0;
}

std::size_t bareParse(const std::string& bytes) {
    return nlohmann::json::parse(bytes)["products"].size();
}

double secondsOf(std::size_t (*parse)(const std::string&), const std::string& bytes) {
    const auto start = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(parse(bytes));
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_BareParse(benchmark::State& state) {
    const auto& bytes = replyBytes();
    for (auto _ : state) benchmark::DoNotOptimize(bareParse(bytes));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}

// Each iteration also runs one bare parse outside the timed part, so the ratio compares runs made under
// the same machine load.
void BM_ModelParse(benchmark::State& state) {
    const auto& bytes = replyBytes();
    double model = 0;
    double bare = 0;
    for (auto _ : state) {
        state.PauseTiming();
        bare += secondsOf(bareParse, bytes);
        state.ResumeTiming();
        model += secondsOf(modelParse, bytes);
    }
    if (modelParse(bytes) != kProducts) state.SkipWithError("the reply did not read as 1000 products");
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
    bench_goal::report(state, "vs_bare", model / bare, 1.2);
}

BENCHMARK(BM_BareParse)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ModelParse)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
