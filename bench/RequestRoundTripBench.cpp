// Round trips through the app's HTTP client against bare libcurl on the same loopback server: 1,000
// sequential GETs against one reused easy handle ("vs_reused_easy"), and 100 concurrent GETs against one
// multi handle ("vs_curl_multi"). Both sides run in the same iteration.
#include <benchmark/benchmark.h>
#include <curl/curl.h>
#include <httplib.h>
#include <sys/socket.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "Goal.h"
#include "foundation/RunLoop.h"
#include "net/HTTPClient.h"

namespace {

using Clock = std::chrono::steady_clock;
using kit::HTTPClient;

// Both sides of a comparison loop over the same count, so the summed times divide without scaling
// by requests.
constexpr int kSequential = 1000;
constexpr int kConcurrent = 100;

// A bare server with a thread for every connection both clients keep open, so it is never what is measured.
class Server {
  public:
    Server() {
        // Connections kept alive hold on to a worker in this library, so the pool covers both
        // clients' 100 connections at once with 8 to spare: 208 threads.
        server_.new_task_queue = [] { return new httplib::ThreadPool(2 * kConcurrent + 8); };
        server_.set_tcp_nodelay(true);
        server_.Get("/small", [](const httplib::Request&, httplib::Response& response) {
            response.set_content(R"({"ok":true})", "application/json");
        });
        // The library listens with a queue of 5; 100 connections at once would wait for SYN retries.
        int listening = -1;
        // The callback runs while the port is being bound, which is how the descriptor gets out of
        // the library. Setting a callback replaces the library's default options, so they are
        // applied here by hand.
        server_.set_socket_options([&listening](socket_t sock) {
            httplib::default_socket_options(sock);
            listening = sock;
        });
        port_ = server_.bind_to_any_port("127.0.0.1");
        // Calling listen again on a listening socket only changes its queue length, here to 400.
        if (listening >= 0) ::listen(listening, 4 * kConcurrent);
        thread_ = std::thread([this] { server_.listen_after_bind(); });
    }
    // Stopping makes listen_after_bind return; without it the join would wait forever, and a
    // thread still joinable at destruction ends the process.
    ~Server() {
        server_.stop();
        thread_.join();
    }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/small"; }

  private:
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
};

// libcurl may deliver one body in several pieces, so each is appended. Returning any number other
// than the bytes received would make it abort the transfer.
size_t keep(char* data, size_t size, size_t count, void* context) {
    static_cast<std::string*>(context)->append(data, size * count);
    return size * count;
}

// The handler keeps a reference to the counter, so the caller must stay in its frame until the
// replies it counts have come in.
void get(const std::string& url, int& answered) {
    HTTPClient::shared()
        .request(url, kit::HTTPMethod::GET, std::nullopt, kit::ParameterEncoding::queryString, {})
        .validate()
        .responseJSON([&answered](const kit::DataResponse& response) {
            if (response.isSuccess()) ++answered;
        });
}

double clientSequential(const std::string& url) {
    const auto start = Clock::now();
    int answered = 0;
    for (int i = 0; i < kSequential; ++i) {
        get(url, answered);
        // Turns the main loop until reply i has been counted, so only one request is under way at
        // a time.
        kit::RunLoop::main().runUntil([&] { return answered == i + 1; });
    }
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// The body lives in this frame, so the write options are set again on each call, before the clock
// starts. The handle itself comes from the caller and keeps its connection between calls.
double curlSequential(CURL* easy, const std::string& url) {
    std::string body;
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, keep);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &body);
    const auto start = Clock::now();
    for (int i = 0; i < kSequential; ++i) {
        body.clear();
        curl_easy_perform(easy);
        // The client's handler receives parsed JSON, so the bare side parses too and the ratio
        // compares equal work.
        benchmark::DoNotOptimize(kit::JSON::parse(body));
    }
    return std::chrono::duration<double>(Clock::now() - start).count();
}

double clientConcurrent(const std::string& url) {
    const auto start = Clock::now();
    int answered = 0;
    for (int i = 0; i < kConcurrent; ++i) get(url, answered);
    kit::RunLoop::main().runUntil([&] { return answered == kConcurrent; });
    return std::chrono::duration<double>(Clock::now() - start).count();
}

double curlConcurrent(CURLM* multi, const std::string& url) {
    std::vector<CURL*> handles;
    // Sized up front: libcurl holds pointers to these strings, and a growing vector would move
    // them.
    std::vector<std::string> bodies(kConcurrent);
    const auto start = Clock::now();
    for (int i = 0; i < kConcurrent; ++i) {
        CURL* easy = curl_easy_init();
        curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, keep);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, &bodies[static_cast<std::size_t>(i)]);
        curl_multi_add_handle(multi, easy);
        handles.push_back(easy);
    }
    // Starts at 1 so the loop is entered; curl_multi_perform then overwrites it with the number of
    // unfinished transfers.
    int running = 1;
    while (running > 0) {
        curl_multi_perform(multi, &running);
        if (running > 0) curl_multi_poll(multi, nullptr, 0, 100, nullptr);
    }
    for (auto& body : bodies) benchmark::DoNotOptimize(kit::JSON::parse(body));
    // The clock is read before the handles are torn down, so clean-up isn't counted, though
    // creating them is.
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    for (CURL* easy : handles) {
        // An easy handle must leave the multi handle before it is cleaned up.
        curl_multi_remove_handle(multi, easy);
        curl_easy_cleanup(easy);
    }
    return seconds;
}

void BM_SequentialGets(benchmark::State& state) {
    Server server;
    const std::string url = server.url();
    CURL* easy = curl_easy_init();
    double client = 0;
    double curl = 0;
    for (auto _ : state) {
        // The framework's own time covers the client alone; the ratio comes from the two sums,
        // each taken with its own clock.
        state.PauseTiming();
        curl += curlSequential(easy, url);
        state.ResumeTiming();
        client += clientSequential(url);
    }
    curl_easy_cleanup(easy);
    state.SetItemsProcessed(state.iterations() * kSequential);
    state.counters["vs_reused_easy"] = client / curl;
}

void BM_ConcurrentGets(benchmark::State& state) {
    Server server;
    const std::string url = server.url();
    // Made once for all iterations, since the multi handle owns the connection pool and later
    // rounds can reuse its connections.
    CURLM* multi = curl_multi_init();
    double client = 0;
    double curl = 0;
    for (auto _ : state) {
        state.PauseTiming();
        curl += curlConcurrent(multi, url);
        state.ResumeTiming();
        client += clientConcurrent(url);
    }
    curl_multi_cleanup(multi);
    state.SetItemsProcessed(state.iterations() * kConcurrent);
    // A ratio of sums: 0.24 s for the client against 0.20 s for libcurl gives 1.2, reported with
    // 1.3 as the goal.
    bench_goal::report(state, "vs_curl_multi", client / curl, 1.3);
}

BENCHMARK(BM_SequentialGets)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ConcurrentGets)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

BENCHMARK_MAIN();
