// What logging a 10 MB reply costs the thread that logs it, against parsing the same reply. The
// "vs_parse" counter divides the time FeedbackModel::log keeps its caller by the parse's time, both
// measured in the same iteration. The log itself goes to /dev/null.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <string>

#include "core/FeedbackModel.h"
#include "foundation/LogWriter.h"
#include "net/JSON.h"

namespace {

using Clock = std::chrono::steady_clock;

std::string replyBytes() {
    std::string body = R"({"products":[)";
    for (int i = 0; body.size() < 10u * 1024 * 1024; ++i) {
        if (i > 0) body += ',';
        body += R"({"id":)" + std::to_string(i) + R"(,"title":"محصول شماره )" + std::to_string(i) +
                R"(","price":"120000","password":"x","tags":["a","b","c"],"in_stock":true,"rating":4.5})";
    }
    return body + "]}";
}

void BM_LogTenMegabyteReply(benchmark::State& state) {
    const int devNull = ::open("/dev/null", O_WRONLY);
    const int savedError = ::dup(STDERR_FILENO);
    ::dup2(devNull, STDERR_FILENO);
    const std::string bytes = replyBytes();
    double parse = 0;
    double log = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const auto parseStart = Clock::now();
        const kit::JSON reply = kit::JSON::parse(bytes);
        parse += std::chrono::duration<double>(Clock::now() - parseStart).count();
        state.ResumeTiming();
        const auto logStart = Clock::now();
        app::FeedbackModel::log(app::FeedbackModel::MyLogType::Success, kit::HTTPMethod::GET, "u", reply);
        log += std::chrono::duration<double>(Clock::now() - logStart).count();
        state.PauseTiming();
        kit::LogWriter::shared().flush();  // the next entry does not find the writer busy
        state.ResumeTiming();
    }
    ::dup2(savedError, STDERR_FILENO);
    ::close(savedError);
    ::close(devNull);
    state.counters["vs_parse"] = log / parse;
}

BENCHMARK(BM_LogTenMegabyteReply)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
