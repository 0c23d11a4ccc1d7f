// Requests on one kept-alive connection to the demo shop, against the same requests to a server that only
// reads each request head, looks its reply up and sends it in one write with TCP_NODELAY: the least any
// server can do for them. The reference's reply is the shop's own, fetched once before the timing starts.
// "vs_bare_server" divides the shop's time per request by the reference's, both measured in the same
// iteration; a reply held back by Nagle's algorithm costs tens of milliseconds.
#include <benchmark/benchmark.h>
#include <curl/curl.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "DemoShop.h"
#include "Goal.h"
#include "ReplayShop.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kRequests = 20;

size_t discard(char*, size_t size, size_t count, void*) {
    return size * count;
}

// kRequests GETs through one reused easy handle, so the connection is kept alive between them.
double secondsOfRequests(CURL* easy, const std::string& url) {
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, discard);
    const auto start = Clock::now();
    for (int i = 0; i < kRequests; ++i) curl_easy_perform(easy);
    return std::chrono::duration<double>(Clock::now() - start).count();
}

void BM_KeptAliveRequests(benchmark::State& state) {
    std::string error;
    auto catalogue = demo_shop::ShopCatalogue::load(demo_shop::ShopCatalogue::defaultDataDir(), error);
    if (!catalogue) return state.SkipWithError(error.c_str());
    demo_shop::DemoShop shop(std::move(*catalogue), demo_shop::ShopCredentials("t", "a"));
    if (shop.bind(0) <= 0) return state.SkipWithError("the demo shop could not bind");
    std::thread shopThread([&] { shop.run(); });

    bench_replay::ReplayShop bare(shop.baseURL());
    if (bare.port() <= 0) return state.SkipWithError("the reference server could not bind");
    bare.stopRecording();

    CURL* toShop = curl_easy_init();
    CURL* toBare = curl_easy_init();
    const std::string path = "images/slide1.png";
    const std::string shopURL = shop.baseURL() + path;
    const std::string bareURL = bare.baseURL() + path;
    // The reference keeps the shop's reply from this first request on.
    secondsOfRequests(toBare, bareURL);
    double shopTime = 0;
    double bareTime = 0;
    for (auto _ : state) {
        state.PauseTiming();
        bareTime += secondsOfRequests(toBare, bareURL);
        state.ResumeTiming();
        shopTime += secondsOfRequests(toShop, shopURL);
    }
    state.SetItemsProcessed(state.iterations() * kRequests);
    bench_goal::report(state, "vs_bare_server", shopTime / bareTime, 3.0);
    curl_easy_cleanup(toShop);
    curl_easy_cleanup(toBare);
    shop.stop();
    shopThread.join();
}

BENCHMARK(BM_KeptAliveRequests)->Unit(benchmark::kMillisecond)->MinTime(1.0);

}  // namespace

BENCHMARK_MAIN();
