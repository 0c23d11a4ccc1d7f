// Launch to the home rows against the demo shop on loopback, side by side with the same HTTP round trips
// made by a bare libcurl client in the same iteration. The app is the real program running a script that
// waits for the home screen; its reply log names every address it asked for, and curl asks for the same
// ones, one after another on one handle. "vs_round_trips" divides the launch time by the round trips plus
// 50 ms (the goal is at most 1.2).
#include <benchmark/benchmark.h>
#include <curl/curl.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "core/FeedbackModel.h"
#include "e2e/ChildProcess.h"

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

size_t discard(char*, size_t size, size_t count, void*) {
    return size * count;
}

std::string write(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
    return path.string();
}

// The addresses of the GETs the reply log shows, in the order they were answered.
std::vector<std::string> askedAddresses(const std::filesystem::path& log) {
    std::ifstream in(log);
    std::vector<std::string> addresses;
    const std::string mark = "GET : ";
    for (std::string line; std::getline(in, line);) {
        const auto at = line.find(mark);
        if (at == std::string::npos || line.find("END") != std::string::npos) continue;
        std::string address = line.substr(at + mark.size());
        address = address.substr(0, address.find(' '));
        addresses.push_back(address);
    }
    return addresses;
}

double secondsOfRoundTrips(CURL* easy, const std::vector<std::string>& addresses, curl_slist* headers) {
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, discard);
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers);
    const auto start = Clock::now();
    for (const auto& address : addresses) {
        curl_easy_setopt(easy, CURLOPT_URL, address.c_str());
        curl_easy_perform(easy);
    }
    return std::chrono::duration<double>(Clock::now() - start).count();
}

void BM_LaunchToHomeRows(benchmark::State& state) {
    const auto folder = std::filesystem::temp_directory_path() / "tulvenmark-launch-bench";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    std::unique_ptr<e2e::ChildProcess> shop;
    const int port =
        e2e::startListening(shop, {DEMO_SHOP_EXE, "--port", "0"}, (folder / "shop.log").string());
    if (port <= 0) return state.SkipWithError("the demo shop did not start");
    const std::string server = "http://127.0.0.1:" + std::to_string(port) + "/";
    const auto settings = write(folder / "settings.json", "{\"ServerName\": \"" + server + "\"}");
    const auto script = write(folder / "home.txt", "wait 5\nexpect screen ExploreViewController\n");

    curl_slist* headers = nullptr;
    for (const auto& [name, value] : app::FeedbackModel::shared().headers())
        headers = curl_slist_append(headers, (name + ": " + value).c_str());
    CURL* easy = curl_easy_init();
    double appTime = 0;
    double curlTime = 0;
    std::size_t requests = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const auto data = folder / "data";
        std::filesystem::remove_all(data);
        const auto log = folder / "app.log";
        std::filesystem::remove(log);
        state.ResumeTiming();
        const auto start = Clock::now();
        auto app = e2e::ChildProcess::spawn({TULVENMARK_EXE, "--script", script, "--settings", settings,
                                             "--data-dir", data.string(), "--log", log.string()});
        auto finished = app ? app->finish(60s) : std::nullopt;
        appTime += std::chrono::duration<double>(Clock::now() - start).count();
        state.PauseTiming();
        if (!finished || finished->status != 0) {
            state.SkipWithError("the app did not reach the home screen");
            break;
        }
        const auto addresses = askedAddresses(log);
        requests = addresses.size();
        curlTime += secondsOfRoundTrips(easy, addresses, headers);
        state.ResumeTiming();
    }
    const double iterations = static_cast<double>(state.iterations());
    if (iterations > 0 && curlTime > 0) {
        state.counters["requests"] = static_cast<double>(requests);
        state.counters["vs_round_trips"] = (appTime / iterations) / (curlTime / iterations + 0.050);
    }
    curl_easy_cleanup(easy);
    curl_slist_free_all(headers);
    std::filesystem::remove_all(folder);
}

BENCHMARK(BM_LaunchToHomeRows)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
