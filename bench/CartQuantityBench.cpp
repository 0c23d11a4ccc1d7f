// One quantity change in a cart of 150 lines against the same change in a cart of one line: the change
// posts the whole cart, and the shop's reply (a product record per line) is parsed, logged and applied.
// What is counted is the main thread's CPU time from the change until its completion runs, so the parse
// queue and the log writer, which run beside it, count on neither side. "vs_one_line" divides the time per
// change at 150 lines by the time at one line, both measured in the same iteration against one loopback shop.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <time.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "Goal.h"
#include "ProductReply.h"
#include "cart/ShoppingCart.h"
#include "core/GlobalVariables.h"
#include "foundation/LogWriter.h"
#include "foundation/RunLoop.h"
#include "foundation/Testing.h"
#include "foundation/UserDefaults.h"
#include "models/ProductsModel.h"
#include "net/JSON.h"
#include "support/LoopbackShop.h"

namespace {

constexpr int kBigCart = 150;
constexpr int kChanges = 10;

double threadSeconds() {
    timespec now{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// The shop's cart reply for `lines` lines of one unit each.
std::string cartReply(int lines) {
    bench_reply::Tree items = bench_reply::Tree::array();
    for (int id = 1; id <= lines; ++id) {
        items.push_back({{"product", bench_reply::product(id)}, {"quantity", 1}, {"line_subtotal", 120000}});
    }
    return bench_reply::Tree{{"success", true},
                             {"data",
                              {{"line_items", items},
                               {"error", ""},
                               {"coupon_code", ""},
                               {"subtotal", 120000 * lines},
                               {"discount_cart", "0"}}}}
        .dump();
}

// Main-thread seconds per quantity change of the first line, in a cart of `lines` lines.
double secondsPerChange(support::LoopbackShop& shop, int lines) {
    const std::string reply = cartReply(lines);
    shop.route("POST", std::string(app::rawValue(app::GlobalVariables::Addresses::UpdateCart)),
               {.body = reply});
    app::ShoppingCart::applyServerCart(kit::JSON::parse(reply));
    auto& cart = app::ShoppingCart::shared();
    auto& loop = kit::RunLoop::main();
    double total = 0;
    for (int change = 0; change < kChanges; ++change) {
        bool done = false;
        const double start = threadSeconds();
        cart.setItemQuantity(1, 0, 2 + change % 2, true, [&done] { done = true; });
        loop.runUntil([&done] { return done; }, std::chrono::seconds(30));
        total += threadSeconds() - start;
        if (!done || static_cast<int>(cart.CartItems().size()) != lines) return -1;
    }
    kit::LogWriter::shared().flush();  // the next change does not find the writer busy
    return total / kChanges;
}

void BM_QuantityChange(benchmark::State& state) {
    const auto folder =
        std::filesystem::temp_directory_path() / ("tulvenmark-cart-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    kit::testing::resetPlatform();
    kit::UserDefaults::standard().useFile((folder / "defaults.json").string());
    // The reply log goes where an interactive run's would go: out of the way, written by its own thread.
    const int devNull = ::open("/dev/null", O_WRONLY);
    const int savedError = ::dup(STDERR_FILENO);
    ::dup2(devNull, STDERR_FILENO);
    support::LoopbackShop shop;
    app::GlobalVariables::shared().ShopSetting.ServerName = shop.baseURL();
    secondsPerChange(shop, 1);  // warms the connection up
    double one = 0;
    double big = 0;
    bool failed = false;
    for (auto _ : state) {
        const double small = secondsPerChange(shop, 1);
        const double large = secondsPerChange(shop, kBigCart);
        failed = failed || small < 0 || large < 0;
        one += small;
        big += large;
    }
    ::dup2(savedError, STDERR_FILENO);
    ::close(savedError);
    ::close(devNull);
    std::filesystem::remove_all(folder);
    if (failed) return state.SkipWithError("a change was not answered");
    const auto runs = static_cast<double>(state.iterations());
    state.counters["ms_one_line"] = one / runs * 1e3;
    state.counters["ms_150_lines"] = big / runs * 1e3;
    bench_goal::report(state, "vs_one_line", big / one, 4);
}

BENCHMARK(BM_QuantityChange)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
