// One scroll step of a table of 1,000,000 rows near its end, against the same step near its start. The
// "end_vs_start" counter divides the first time by the second, both measured in the same iteration (the
// goal is at most 2).
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "Goal.h"
#include "uikit/UITableView.h"
#include "uikit/UITableViewDataSource.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kRows = 1000000;
constexpr kit::CGFloat kRowHeight = 44;
constexpr int kStepsPerIteration = 20;

class Rows : public kit::UITableViewDataSource {
  public:
    int numberOfRows(const std::shared_ptr<kit::UITableView>&, int) override { return kRows; }
    std::shared_ptr<kit::UITableViewCell> cellForRow(const std::shared_ptr<kit::UITableView>& table,
                                                     const kit::IndexPath&) override {
        return table->dequeueReusableCell("row");
    }
};

// Scrolls one row at a time from the given row, kStepsPerIteration times.
double secondsOfSteps(kit::UITableView& table, int fromRow) {
    table.setContentOffset({0, fromRow * kRowHeight});
    const auto start = Clock::now();
    for (int step = 1; step <= kStepsPerIteration; ++step) {
        table.setContentOffset({0, (fromRow + step) * kRowHeight});
    }
    return std::chrono::duration<double>(Clock::now() - start).count();
}

void BM_ScrollStep(benchmark::State& state) {
    auto rows = std::make_shared<Rows>();
    auto table = kit::make<kit::UITableView>(kit::CGRect(0, 0, 320, 640));
    table->registerClass<kit::UITableViewCell>("row");
    table->setRowHeight(kRowHeight);
    table->setDataSource(rows);
    table->layoutIfNeeded();
    double nearEnd = 0;
    double nearStart = 0;
    for (auto _ : state) {
        state.PauseTiming();
        nearStart += secondsOfSteps(*table, 100);
        state.ResumeTiming();
        nearEnd += secondsOfSteps(*table, kRows - 100);
    }
    if (table->indexPathsForVisibleRows().empty()) state.SkipWithError("no rows on screen");
    state.SetItemsProcessed(state.iterations() * kStepsPerIteration);
    bench_goal::report(state, "end_vs_start", nearEnd / nearStart, 2.0);
}

BENCHMARK(BM_ScrollStep)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
