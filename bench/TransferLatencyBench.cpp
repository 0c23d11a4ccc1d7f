// Small GETs sent every 5 ms (without waiting for their replies) through the app's HTTP client while a 10 MB
// reply comes in and is parsed, against the same GETs alone. "median_vs_alone" divides the median latency
// beside the large reply by the median alone, both measured in the same iteration against one loopback
// server.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "foundation/RunLoop.h"
#include "net/HTTPClient.h"
#include "support/LoopbackShop.h"

namespace {

using Clock = std::chrono::steady_clock;
using kit::HTTPClient;

constexpr int kSmallRequests = 40;
constexpr auto kSpacing = std::chrono::milliseconds(5);

std::string largeBody() {
    std::string body = "[";
    for (int i = 0; body.size() < 10u * 1024 * 1024; ++i) {
        if (i > 0) body += ',';
        body += R"({"id":)" + std::to_string(i) + R"(,"title":"محصول شماره )" + std::to_string(i) +
                R"(","price":"120000","tags":["a","b","c"],"in_stock":true})";
    }
    return body + "]";
}

void get(const std::string& url, std::function<void(const kit::DataResponse&)> handler) {
    HTTPClient::shared()
        .request(url, kit::HTTPMethod::GET, std::nullopt, kit::ParameterEncoding::queryString, {})
        .validate()
        .responseJSON(std::move(handler));
}

// Median latency of the small GETs, sent every kSpacing whether or not earlier ones were answered.
double medianSmallLatency(const support::LoopbackShop& shop, bool besideLarge) {
    auto& loop = kit::RunLoop::main();
    bool largeDone = !besideLarge;
    if (besideLarge) get(shop.baseURL() + "large", [&](const kit::DataResponse&) { largeDone = true; });
    std::vector<double> latencies(kSmallRequests, -1);
    int answered = 0;
    const auto start = Clock::now();
    for (int i = 0; i < kSmallRequests; ++i) {
        const auto sent = Clock::now();
        get(shop.baseURL() + "small", [&latencies, &answered, i, sent](const kit::DataResponse&) {
            latencies[static_cast<std::size_t>(i)] =
                std::chrono::duration<double>(Clock::now() - sent).count();
            ++answered;
        });
        const auto next = start + kSpacing * (i + 1);
        loop.runUntil([&] { return Clock::now() >= next; }, kSpacing);
    }
    loop.runUntil([&] { return largeDone && answered == kSmallRequests; });
    std::nth_element(latencies.begin(), latencies.begin() + kSmallRequests / 2, latencies.end());
    return latencies[kSmallRequests / 2];
}

void BM_SmallGetsBesideLargeReply(benchmark::State& state) {
    support::LoopbackShop shop;
    shop.route("GET", "small", {.body = R"({"ok":true})"});
    shop.route("GET", "large", {.body = largeBody()});
    medianSmallLatency(shop, false);  // warms the connections up
    double alone = 0;
    double beside = 0;
    for (auto _ : state) {
        alone += medianSmallLatency(shop, false);
        beside += medianSmallLatency(shop, true);
    }
    state.counters["median_alone_ms"] = alone / static_cast<double>(state.iterations()) * 1e3;
    state.counters["median_beside_ms"] = beside / static_cast<double>(state.iterations()) * 1e3;
    state.counters["median_vs_alone"] = beside / alone;
}

BENCHMARK(BM_SmallGetsBesideLargeReply)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
