// Launch to the home rows, the whole process, against the curl program fetching the same requests (images
// included) one after another on one connection. Both talk to the same replay server, which answers each
// request from memory in one write (the demo shop filled it in a first run that is not timed), and both are
// timed from their start to their exit, nothing added to either side. A first start (no data folder yet: the
// program also writes its defaults file) and a start on the data folder a run before it kept are timed
// apart. "vs_curl_*" divides the app's time by curl's, both measured in the same iteration; the goal is at
// most 1.3. TULVENMARK_EXE in the environment names another build of the program, to set two builds side by
// side.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "Goal.h"
#include "ReplayShop.h"
#include "core/FeedbackModel.h"
#include "e2e/ChildProcess.h"

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

std::string write(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
    return path.string();
}

template <class Run>
double secondsOf(Run&& run) {
    const auto start = Clock::now();
    run();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// One curl process for all the requests: "--next" keeps the connection and starts the next request's own
// options. The app's own headers go with each, so the requests are the same size.
std::vector<std::string> curlArguments(const std::string& curl,
                                       const std::vector<bench_replay::Request>& requests,
                                       const std::string& server, const std::filesystem::path& folder) {
    std::vector<std::string> headers;
    for (const auto& [name, value] : app::FeedbackModel::shared().headers())
        headers.push_back(name + ": " + value);
    std::vector<std::string> arguments = {curl, "--silent", "--show-error"};
    for (std::size_t i = 0; i < requests.size(); ++i) {
        const auto& request = requests[i];
        if (i > 0) arguments.push_back("--next");
        for (const auto& header : headers) arguments.insert(arguments.end(), {"--header", header});
        if (request.method != "GET") arguments.insert(arguments.end(), {"--request", request.method});
        if (!request.body.empty()) {
            const auto body = write(folder / ("body" + std::to_string(i)), request.body);
            arguments.insert(arguments.end(), {"--data-binary", "@" + body});
        }
        arguments.insert(arguments.end(), {"--output", "/dev/null", server + request.target.substr(1)});
    }
    return arguments;
}

// The program's path on PATH, or empty.
std::string onPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::string folders = path ? path : "/usr/bin:/bin";
    for (std::size_t start = 0; start <= folders.size();) {
        auto end = folders.find(':', start);
        if (end == std::string::npos) end = folders.size();
        const auto candidate = std::filesystem::path(folders.substr(start, end - start)) / program;
        if (::access(candidate.c_str(), X_OK) == 0) return candidate.string();
        start = end + 1;
    }
    return {};
}

std::filesystem::path freshFolder(const std::string& name) {
    const auto folder = std::filesystem::temp_directory_path() / name;
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

std::string theProgram() {
    const char* other = std::getenv("TULVENMARK_EXE");
    return other && *other ? other : TULVENMARK_EXE;
}

enum class DataFolder { Fresh, Kept };

void launchToHomeRows(benchmark::State& state, DataFolder dataFolder) {
    const std::string curl = onPath("curl");
    if (curl.empty()) return state.SkipWithError("the curl program is not installed");
    const auto folder = freshFolder("tulvenmark-launch-bench");
    std::unique_ptr<e2e::ChildProcess> shop;
    const int port =
        e2e::startListening(shop, {DEMO_SHOP_EXE, "--port", "0"}, (folder / "shop.log").string());
    if (port <= 0) return state.SkipWithError("the demo shop did not start");
    bench_replay::ReplayShop replay("http://127.0.0.1:" + std::to_string(port) + "/");
    if (replay.port() <= 0) return state.SkipWithError("the replay server did not start");
    const auto settings = write(folder / "settings.json", "{\"ServerName\": \"" + replay.baseURL() + "\"}");
    const auto script = write(folder / "home.txt", "wait 5\nexpect screen ExploreViewController\n");
    const auto data = folder / "data";
    const std::string program = theProgram();
    const auto launch = [&] {
        if (dataFolder == DataFolder::Fresh) std::filesystem::remove_all(data);
        auto app = e2e::ChildProcess::spawn({program, "--script", script, "--settings", settings,
                                             "--data-dir", data.string(), "--log", "/dev/null"});
        auto finished = app ? app->finish(60s) : std::nullopt;
        return finished && finished->status == 0;
    };
    // The first run fills the replay server from the demo shop; the requests it made are curl's. A kept
    // folder is made by one run before that, so the requests are those of a start that finds it.
    std::filesystem::remove_all(data);
    if (dataFolder == DataFolder::Kept && !launch())
        return state.SkipWithError("the app did not reach the home screen");
    replay.takeRequests();
    if (!launch()) return state.SkipWithError("the app did not reach the home screen");
    const auto requests = replay.takeRequests();
    replay.takeConnections();
    const auto arguments = curlArguments(curl, requests, replay.baseURL(), folder);

    double appTime = 0;
    double curlTime = 0;
    int appConnections = 0;
    int curlConnections = 0;
    for (auto _ : state) {
        bool launched = false;
        appTime += secondsOf([&] { launched = launch(); });
        appConnections = replay.takeConnections();
        std::optional<e2e::ChildProcess::Finished> fetched;
        curlTime += secondsOf([&] {
            auto curl = e2e::ChildProcess::spawn(arguments);
            fetched = curl ? curl->finish(60s) : std::nullopt;
        });
        curlConnections = replay.takeConnections();
        if (!launched) return state.SkipWithError("the app did not reach the home screen");
        if (!fetched || fetched->status != 0)
            return state.SkipWithError(("curl did not fetch every request: " +
                                        (fetched ? std::to_string(fetched->status) + " " + fetched->err : ""))
                                           .c_str());
    }
    state.counters["requests"] = static_cast<double>(requests.size());
    state.counters["app_connections"] = appConnections;
    state.counters["curl_connections"] = curlConnections;
    const double iterations = static_cast<double>(state.iterations());
    state.counters["app_ms"] = appTime / iterations * 1000;
    state.counters["curl_ms"] = curlTime / iterations * 1000;
    bench_goal::report(state, dataFolder == DataFolder::Fresh ? "vs_curl_first_start" : "vs_curl_kept_data",
                       appTime / curlTime, 1.3);
    std::filesystem::remove_all(folder);
}

void BM_LaunchToHomeRows_FirstStart(benchmark::State& state) {
    launchToHomeRows(state, DataFolder::Fresh);
}

void BM_LaunchToHomeRows_KeptDataFolder(benchmark::State& state) {
    launchToHomeRows(state, DataFolder::Kept);
}

// Process start: the program with a script that only quits, beside a bare program ("true") and a program
// that does nothing but is linked with the same shared libraries (the least any start of the program can
// take), each started and waited for by the same launcher in the same iteration. "vs_libraries_floor"
// divides the program's time by the floor's; the goal is at most 1.25. What lies above the floor, counted
// in instructions on a quit-only first start: about half is OpenSSL's set-up inside libcurl's global init
// (most of it reading OpenSSL's configuration file), a fifth the exit handlers, and the rest the program's
// own start (the first screen, the settings, the script).
void BM_StartAndQuit(benchmark::State& state) {
    const std::string bare = onPath("true");
    if (bare.empty()) return state.SkipWithError("the true program is not installed");
    const auto folder = freshFolder("tulvenmark-start-bench");
    const auto script = write(folder / "quit.txt", "quit\n");
    const auto data = folder / "data";
    const std::string program = theProgram();
    double appTime = 0;
    double bareTime = 0;
    double floorTime = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove_all(data);
        state.ResumeTiming();
        bool quit = false;
        appTime += secondsOf([&] {
            auto app = e2e::ChildProcess::spawn(
                {program, "--script", script, "--data-dir", data.string(), "--log", "/dev/null"});
            auto finished = app ? app->finish(60s) : std::nullopt;
            quit = finished && finished->status == 0;
        });
        state.PauseTiming();
        bareTime += secondsOf([&] {
            auto started = e2e::ChildProcess::spawn({bare});
            if (started) started->finish(60s);
        });
        floorTime += secondsOf([&] {
            auto started = e2e::ChildProcess::spawn({FLOOR_EXE});
            if (started) started->finish(60s);
        });
        state.ResumeTiming();
        if (!quit) return state.SkipWithError("the app did not start and quit");
    }
    const double iterations = static_cast<double>(state.iterations());
    state.counters["bare_ms"] = bareTime / iterations * 1000;
    state.counters["vs_bare"] = appTime / bareTime;
    state.counters["libraries_floor_ms"] = floorTime / iterations * 1000;
    state.counters["start_ms"] = appTime / iterations * 1000;
    bench_goal::report(state, "vs_libraries_floor", appTime / floorTime, 1.25);
    std::filesystem::remove_all(folder);
}

BENCHMARK(BM_LaunchToHomeRows_FirstStart)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_LaunchToHomeRows_KeptDataFolder)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_StartAndQuit)->Unit(benchmark::kMillisecond)->Iterations(40);

}  // namespace

BENCHMARK_MAIN();
