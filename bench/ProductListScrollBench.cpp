// The product list screen scrolled to the end of 1,000 products, ten a page from a loopback shop, against
// reading the same page replies into records alone. Each side runs in a child process of its own, so each
// peak (ru_maxrss) is that side's alone. Counters: the cells the list made and the most it showed at once,
// time per page of each side and their ratio, and each side's peak with their ratio. Goals: the cells made
// at most twice the most on screen at once (the visible ones and the reuse pool), the screen's peak under
// 60 MB.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ChildRun.h"
#include "Goal.h"
#include "ProductReply.h"
#include "catalogue/ActivityViewController.h"
#include "core/GlobalVariables.h"
#include "foundation/Console.h"
#include "foundation/LogWriter.h"
#include "foundation/RunLoop.h"
#include "foundation/Testing.h"
#include "models/ProductsModel.h"
#include "shell/ShellScenes.h"
#include "support/LoopbackShop.h"
#include "uikit/UINavigationController.h"
#include "uikit/UIStoryboard.h"
#include "uikit/UIWindow.h"

namespace {

using Clock = std::chrono::steady_clock;
using Records = std::vector<std::shared_ptr<app::ProductsModel>>;

constexpr int kPerPage = 10;
constexpr int kPages = bench_reply::kProducts / kPerPage;
// A finger's step down the list, in points.
constexpr kit::CGFloat kScrollStep = 200;

// The pages of the 1,000 products, their pictures on `origin`: images the list asks for get an answer there
// (a 404 from the loopback shop) instead of waiting on a name lookup of the sample host.
std::vector<std::string> pageReplies(const std::string& origin) {
    static const std::string sampleOrigin = "https://shop.example/";
    std::vector<std::string> pages;
    for (int page = 0; page < kPages; ++page) {
        bench_reply::Tree products = bench_reply::Tree::array();
        for (int i = 1; i <= kPerPage; ++i) products.push_back(bench_reply::product(page * kPerPage + i));
        std::string bytes = bench_reply::Tree{{"products", products}}.dump();
        for (auto at = bytes.find(sampleOrigin); at != std::string::npos; at = bytes.find(sampleOrigin, at))
            bytes.replace(at, sampleOrigin.size(), origin);
        pages.push_back(std::move(bytes));
    }
    return pages;
}

struct Outcome {
    double seconds = 0;  // for all the pages
    long peakKB = 0;
    long products = 0;
    long cellsMade = 0;
    long mostVisible = 0;
};

// Counts each cell once while it lives; a new cell at the address of a freed one counts again.
class CellCount {
  public:
    void see(const std::vector<std::shared_ptr<kit::UICollectionViewCell>>& cells) {
        for (const auto& cell : cells) {
            auto& known = seen_[cell.get()];
            if (known.lock() == cell) continue;
            known = cell;
            ++made_;
        }
        most_ = std::max(most_, static_cast<long>(cells.size()));
    }
    long made() const { return made_; }
    long most() const { return most_; }

  private:
    std::map<const void*, std::weak_ptr<kit::UICollectionViewCell>> seen_;
    long made_ = 0;
    long most_ = 0;
};

long productsOf(const app::ActivityViewController& list) {
    return list.ProductContainer ? static_cast<long>(list.ProductContainer->size()) : 0;
}

// Steps down to the bottom of what is loaded; the screen asks for the next page on the way.
void scrollToTheBottom(kit::UICollectionView& collection, kit::UIWindow& window, CellCount& cells) {
    for (;;) {
        window.layoutIfNeeded();
        cells.see(collection.visibleCells());
        const kit::CGFloat bottom =
            std::max<kit::CGFloat>(0, collection.contentSize().height - collection.bounds().size.height);
        const kit::CGFloat at = collection.contentOffset().y;
        if (at >= bottom) return;
        collection.setContentOffset({0, std::min(bottom, at + kScrollStep)});
    }
}

Outcome scrollTheScreen() {
    Outcome outcome;
    kit::testing::resetPlatform();
    kit::Console::setSink([](std::string_view) {});
    app::registerAppScenes();
    support::LoopbackShop shop;
    for (const auto& page : pageReplies(shop.baseURL()))
        shop.queue("GET", "zephlon/products", {.body = page});
    shop.route("GET", "zephlon/products", {.body = R"({"products":[]})"});
    app::GlobalVariables::shared().ShopSetting.ServerName = shop.baseURL();

    auto list = kit::UIStoryboard("Main").instantiateViewController<app::ActivityViewController>(
        "ActivityViewController");
    auto navigation = kit::make<kit::UINavigationController>(list);
    navigation->setStoryboard(kit::make<kit::UIStoryboard>("Main"), "");
    auto window = kit::make<kit::UIWindow>();
    window->setRootViewController(navigation);
    const auto start = Clock::now();
    window->makeKeyAndVisible();
    auto& loop = kit::RunLoop::main();
    CellCount cells;
    loop.runUntil([&] { return productsOf(*list) > 0; }, std::chrono::seconds(10));
    // A scroll to the bottom asks for the next page; its reply adds the rows the next scroll goes through.
    while (productsOf(*list) < bench_reply::kProducts) {
        const long before = productsOf(*list);
        const std::size_t asked = shop.requestCount();
        if (auto collection = list->collectionView.lock()) scrollToTheBottom(*collection, *window, cells);
        if (shop.requestCount() == asked && list->requestedPage != list->page) break;  // nothing asked for
        if (!loop.runUntil([&] { return productsOf(*list) > before; }, std::chrono::seconds(10))) break;
    }
    outcome.seconds = std::chrono::duration<double>(Clock::now() - start).count();
    outcome.products = productsOf(*list);
    outcome.cellsMade = cells.made();
    outcome.mostVisible = cells.most();
    kit::LogWriter::shared().flush();
    return outcome;
}

Outcome parseAlone() {
    Outcome outcome;
    Records records;
    // The same bytes as the screen's replies, with a port of the same length.
    const auto pages = pageReplies("http://127.0.0.1:65535/");
    const auto start = Clock::now();
    for (const auto& page : pages) {
        auto products = app::ProductsModel::parse(kit::JSON::parse(page)["products"]);
        if (!products) break;
        for (auto& product : *products) records.push_back(std::move(product));
    }
    outcome.seconds = std::chrono::duration<double>(Clock::now() - start).count();
    outcome.products = static_cast<long>(records.size());
    return outcome;
}

// Runs one side in a child process; its outcome with its peak, or a peak of -1 when the child failed.
Outcome inAChild(Outcome (*side)()) {
    return bench_child::run<Outcome>([side] {
               Outcome outcome = side();
               outcome.peakKB = bench_child::peakResidentKB();
               return outcome;
           })
        .value_or(Outcome{.peakKB = -1});
}

void BM_ProductListScrollToTheEnd(benchmark::State& state) {
    Outcome screen;
    Outcome parse;
    double screenSeconds = 0;
    double parseSeconds = 0;
    for (auto _ : state) {
        screen = inAChild(scrollTheScreen);
        parse = inAChild(parseAlone);
        screenSeconds += screen.seconds;
        parseSeconds += parse.seconds;
    }
    if (screen.peakKB <= 0 || parse.peakKB <= 0) return state.SkipWithError("a side did not finish");
    if (screen.products != bench_reply::kProducts || parse.products != bench_reply::kProducts)
        return state.SkipWithError("a side did not read all 1000 products");
    const auto runs = static_cast<double>(state.iterations());
    state.counters["cells_made"] = static_cast<double>(screen.cellsMade);
    // The cells on screen at most plus the reuse pool, never one per product.
    bench_goal::report(state, "cells_made_vs_visible",
                       static_cast<double>(screen.cellsMade) / static_cast<double>(screen.mostVisible), 2.0);
    state.counters["cells_visible_most"] = static_cast<double>(screen.mostVisible);
    state.counters["ms_per_page_screen"] = screenSeconds / runs / kPages * 1000;
    state.counters["ms_per_page_parse"] = parseSeconds / runs / kPages * 1000;
    state.counters["time_vs_parse"] = screenSeconds / parseSeconds;
    bench_goal::report(state, "peak_screen_MB", static_cast<double>(screen.peakKB) / 1024, 60,
                       bench_goal::Bound::Below);
    state.counters["peak_parse_MB"] = static_cast<double>(parse.peakKB) / 1024;
    state.counters["peak_vs_parse"] = static_cast<double>(screen.peakKB) / static_cast<double>(parse.peakKB);
}

BENCHMARK(BM_ProductListScrollToTheEnd)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
