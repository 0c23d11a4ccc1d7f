// Small GETs sent every 5 ms (without waiting for their replies) through the app's HTTP client while a 10 MB
// reply comes in, is parsed and is let go, against the same GETs alone, both in the same iteration against
// one loopback server. "median_vs_alone" divides the median latency beside the large reply by the median
// alone; "longest_turn_ms" is the longest stretch of work the main loop did without coming back to its
// timers while the large reply was handled (the goal is one frame at 60 Hz).
#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "Goal.h"
#include "foundation/RunLoop.h"
#include "net/HTTPClient.h"
#include "support/LoopbackShop.h"

namespace {

using Clock = std::chrono::steady_clock;
using kit::HTTPClient;

constexpr int kSmallRequests = 40;
constexpr auto kSpacing = std::chrono::milliseconds(5);
// Generous, for a loaded machine; a round that passes it is reported, never waited for without end.
constexpr auto kRoundBound = std::chrono::seconds(120);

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

// The longest stretch of main-thread work between two firings of a 1 ms real-clock ticker: the loop comes
// back to its timers only between turns, so that is its longest turn. Counted in the thread's CPU time, so
// that waiting for a core on a loaded machine is not taken for work.
class TurnWatch {
  public:
    explicit TurnWatch(kit::RunLoop& loop) : loop_(loop), last_(threadSeconds()) { schedule(); }
    ~TurnWatch() { loop_.cancel(timer_); }
    TurnWatch(const TurnWatch&) = delete;
    TurnWatch& operator=(const TurnWatch&) = delete;

    double longestSeconds() const { return longest_; }

  private:
    static double threadSeconds() {
        timespec now{};
        ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
        return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
    }

    void schedule() {
        timer_ = loop_.scheduleOnRealClock(0.001, [this] {
            const double now = threadSeconds();
            longest_ = std::max(longest_, now - last_);
            last_ = now;
            schedule();
        });
    }

    kit::RunLoop& loop_;
    double last_;
    kit::RunLoop::TimerId timer_ = 0;
    double longest_ = 0;
};

// What the handlers of one round write. They hold it, so a handler that runs after its round gave up
// writes here and not into a frame that is gone.
struct Round {
    std::vector<double> latencies = std::vector<double>(kSmallRequests, -1);
    int answered = 0;
    bool largeDone = false;
};

struct Outcome {
    double median = 0;
    double longestTurn = 0;
    bool finished = false;
};

// Median latency of the small GETs, sent every kSpacing whether or not earlier ones were answered.
Outcome measure(const support::LoopbackShop& shop, bool besideLarge) {
    auto& loop = kit::RunLoop::main();
    auto round = std::make_shared<Round>();
    round->largeDone = !besideLarge;
    TurnWatch turns(loop);
    if (besideLarge)
        get(shop.baseURL() + "large", [round](const kit::DataResponse&) { round->largeDone = true; });
    const auto start = Clock::now();
    for (int i = 0; i < kSmallRequests; ++i) {
        const auto sent = Clock::now();
        get(shop.baseURL() + "small", [round, i, sent](const kit::DataResponse&) {
            round->latencies[static_cast<std::size_t>(i)] =
                std::chrono::duration<double>(Clock::now() - sent).count();
            ++round->answered;
        });
        const auto next = start + kSpacing * (i + 1);
        loop.runUntil([&] { return Clock::now() >= next; }, kSpacing);
    }
    Outcome outcome;
    outcome.finished =
        loop.runUntil([&] { return round->largeDone && round->answered == kSmallRequests; }, kRoundBound);
    outcome.longestTurn = turns.longestSeconds();
    auto& latencies = round->latencies;
    std::nth_element(latencies.begin(), latencies.begin() + kSmallRequests / 2, latencies.end());
    outcome.median = latencies[kSmallRequests / 2];
    return outcome;
}

void BM_SmallGetsBesideLargeReply(benchmark::State& state) {
    support::LoopbackShop shop;
    shop.route("GET", "small", {.body = R"({"ok":true})"});
    shop.route("GET", "large", {.body = largeBody()});
    measure(shop, false);  // warms the connections up
    double alone = 0;
    double beside = 0;
    double longestTurn = 0;
    for (auto _ : state) {
        const Outcome quiet = measure(shop, false);
        const Outcome busy = measure(shop, true);
        if (!quiet.finished || !busy.finished) return state.SkipWithError("a round was not answered in time");
        alone += quiet.median;
        beside += busy.median;
        longestTurn = std::max(longestTurn, busy.longestTurn);
    }
    state.counters["median_alone_ms"] = alone / static_cast<double>(state.iterations()) * 1e3;
    state.counters["median_beside_ms"] = beside / static_cast<double>(state.iterations()) * 1e3;
    state.counters["median_vs_alone"] = beside / alone;
    bench_goal::report(state, "longest_turn_ms", longestTurn * 1e3, 16);
}

BENCHMARK(BM_SmallGetsBesideLargeReply)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
