// Peak memory of the 1,000-product list through FeedbackModel::getRequest and into records, against
// libcurl + the same parse + the same records. Each side runs in a child process of its own, so each peak
// (ru_maxrss) is that side's alone, both in the program's malloc configuration; "vs_bare" divides the app's
// peak by the bare one.
#include <benchmark/benchmark.h>
#include <curl/curl.h>

#include <memory>
#include <string>
#include <vector>

#include "ChildRun.h"
#include "ProductReply.h"
#include "core/FeedbackModel.h"
#include "core/GlobalVariables.h"
#include "foundation/LogWriter.h"
#include "foundation/RunLoop.h"
#include "models/ProductsModel.h"
#include "support/LoopbackShop.h"

namespace {

using Records = std::optional<std::vector<std::shared_ptr<app::ProductsModel>>>;

size_t keep(char* data, size_t size, size_t count, void* context) {
    static_cast<std::string*>(context)->append(data, size * count);
    return size * count;
}

std::size_t throughTheApp(const support::LoopbackShop& shop) {
    app::GlobalVariables::shared().ShopSetting.ServerName = shop.baseURL();
    Records records;
    bool done = false;
    app::FeedbackModel::shared().getRequest(
        shop.baseURL() + "products", {},
        [&](const kit::JSON& value) {
            records = app::ProductsModel::parse(value["products"]);
            done = true;
        },
        [&](const std::string&) { done = true; });
    kit::RunLoop::main().runUntil([&] { return done; }, std::chrono::seconds(60));
    kit::LogWriter::shared().flush();
    return records ? records->size() : 0;
}

std::size_t throughBareCurl(const support::LoopbackShop& shop) {
    std::string body;
    CURL* easy = curl_easy_init();
    const std::string url = shop.baseURL() + "products";
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, keep);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &body);
    curl_easy_perform(easy);
    curl_easy_cleanup(easy);
    const Records records = app::ProductsModel::parse(kit::JSON::parse(body)["products"]);
    return records ? records->size() : 0;
}

// Runs one side in a child process; its peak resident size in kB, or -1 when it did not read the list.
long peakOf(std::size_t (*side)(const support::LoopbackShop&)) {
    return bench_child::run<long>([side] {
               support::LoopbackShop shop;
               shop.route("GET", "products", {.body = bench_reply::replyBytes()});
               return side(shop) == static_cast<std::size_t>(bench_reply::kProducts)
                          ? bench_child::peakResidentKB()
                          : -1L;
           })
        .value_or(-1);
}

void BM_ProductListPeakMemory(benchmark::State& state) {
    long app = 0;
    long bare = 0;
    for (auto _ : state) {
        app = peakOf(throughTheApp);
        bare = peakOf(throughBareCurl);
    }
    if (app <= 0 || bare <= 0) return state.SkipWithError("a side did not read the product list");
    state.counters["peak_app_MB"] = static_cast<double>(app) / 1024;
    state.counters["peak_bare_MB"] = static_cast<double>(bare) / 1024;
    state.counters["vs_bare"] = static_cast<double>(app) / static_cast<double>(bare);
}

BENCHMARK(BM_ProductListPeakMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
