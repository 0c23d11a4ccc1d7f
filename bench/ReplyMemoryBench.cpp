// Peak memory of the whole program opening a list of products, against a bare program that fetches the same
// bytes with libcurl, reads them with nlohmann's event parser and keeps what a client's list keeps of each
// product: its id, title, price and first image. The program runs a script from launch to the list and back
// out, with its log in a file as an interactive run keeps it; the shop is a stub that serves the product page
// for the list and passes every other request on to the demo shop. Both sides are processes of their own,
// each started from a small process of its own (see peakOf()), so each peak (ru_maxrss) is that side's alone.
// Each side runs with 1,000 and with 4,000 products: "peak_app_MB" is the program's peak for 1,000, and
// "per_product_vs_bare" divides what each further product costs the program by what it costs the bare one.
#include <benchmark/benchmark.h>
#include <curl/curl.h>
#include <fcntl.h>
#include <httplib.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "Goal.h"
#include "ProductReply.h"
#include "e2e/ChildProcess.h"
#include "foundation/MallocArenas.h"

extern char** environ;

namespace {

using namespace std::chrono_literals;
using Json = nlohmann::json;

constexpr const char* kBareSide = "--bare-side";
constexpr const char* kListPath = "/zephlon/products";

// What the bare side keeps of a product: what a list shows of it.
struct BareProduct {
    std::int64_t id = 0;
    std::string title;
    std::string price;
    std::string image;
};

// Reads the reply's events and keeps each product's record as it goes, building no tree of the reply: the
// least any client can hold to show the list.
class BareReader {
  public:
    std::vector<BareProduct> records;

    bool null() { return true; }
    bool boolean(bool) { return true; }
    bool number_integer(Json::number_integer_t value) { return number(std::to_string(value), value); }
    bool number_unsigned(Json::number_unsigned_t value) {
        return number(std::to_string(value), static_cast<std::int64_t>(value));
    }
    bool number_float(Json::number_float_t, const std::string& text) { return number(text, 0); }
    bool string(std::string& value) {
        if (inProduct()) {
            if (key_ == "title")
                records.back().title = std::move(value);
            else if (key_ == "price")
                records.back().price = std::move(value);
        } else if (inFirstImage() && key_ == "src") {
            records.back().image = std::move(value);
        }
        return true;
    }
    bool binary(Json::binary_t&) { return true; }
    bool start_object(std::size_t) {
        ++depth_;
        if (depth_ == kProduct && inProducts_) records.emplace_back();
        if (depth_ == kImage && inImages_) ++images_;
        return true;
    }
    bool end_object() {
        --depth_;
        return true;
    }
    bool start_array(std::size_t) {
        ++depth_;
        if (depth_ == kProduct - 1 && key_ == "products") inProducts_ = true;
        if (depth_ == kImage - 1 && inProducts_ && key_ == "images") {
            inImages_ = true;
            images_ = 0;
        }
        return true;
    }
    bool end_array() {
        if (depth_ == kProduct - 1) inProducts_ = false;
        if (depth_ == kImage - 1) inImages_ = false;
        --depth_;
        return true;
    }
    bool key(std::string& name) {
        key_ = name;
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) { return false; }

  private:
    // The reply's object, its "products" list, a product, its "images" list, an image.
    static constexpr int kProduct = 3;
    static constexpr int kImage = 5;

    bool inProduct() const { return inProducts_ && depth_ == kProduct && !records.empty(); }
    bool inFirstImage() const { return inImages_ && depth_ == kImage && images_ == 1 && !records.empty(); }
    bool number(const std::string& text, std::int64_t value) {
        if (inProduct()) {
            if (key_ == "id")
                records.back().id = value;
            else if (key_ == "price")
                records.back().price = text;
        }
        return true;
    }

    int depth_ = 0;
    bool inProducts_ = false;
    bool inImages_ = false;
    int images_ = 0;
    std::string key_;
};

size_t keep(char* data, size_t size, size_t count, void* context) {
    static_cast<std::string*>(context)->append(data, size * count);
    return size * count;
}

// The bare program: exits 0 when it read `count` products.
int bareSide(const char* url, std::size_t count) {
    kit::capMallocArenas();
    curl_global_init(CURL_GLOBAL_DEFAULT);
    std::string body;
    CURL* easy = curl_easy_init();
    curl_easy_setopt(easy, CURLOPT_URL, url);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, keep);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &body);
    const bool fetched = curl_easy_perform(easy) == CURLE_OK;
    curl_easy_cleanup(easy);
    if (!fetched) return 1;
    BareReader reader;
    if (!Json::sax_parse(body, &reader)) return 1;
    const bool whole = reader.records.size() == count && !reader.records.back().title.empty() &&
                       !reader.records.back().image.empty();
    return whole ? 0 : 1;
}

// Serves the list's page itself and hands everything else to the demo shop.
class StubShop {
  public:
    explicit StubShop(int demoShopPort) : upstream_(demoShopPort) {
        server_.new_task_queue = [] { return new httplib::ThreadPool(16); };
        server_.set_tcp_nodelay(true);
        auto forward = [this](const httplib::Request& request, httplib::Response& response) {
            serve(request, response);
        };
        server_.Get(".*", forward);
        server_.Post(".*", forward);
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::yield();
    }
    // The list's page from now on holds `count` products.
    void serveProducts(int count) {
        // Its pictures come from here too, so the list's image requests get an answer at once.
        auto page = std::make_shared<const std::string>([&] {
            std::string bytes = bench_reply::replyBytes(count);
            const std::string sample = "https://shop.example/";
            for (auto at = bytes.find(sample); at != std::string::npos; at = bytes.find(sample, at))
                bytes.replace(at, sample.size(), origin());
            return bytes;
        }());
        std::lock_guard lock(mutex_);
        page_ = std::move(page);
    }
    ~StubShop() {
        server_.stop();
        thread_.join();
    }
    std::string origin() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }
    // The page's address as the program asked for it; the bare side asks for the same one.
    std::string listURL() const {
        std::lock_guard lock(mutex_);
        return listTarget_.empty() ? origin() + "zephlon/products?page=1" : origin() + listTarget_.substr(1);
    }

  private:
    void serve(const httplib::Request& request, httplib::Response& response) {
        if (request.path == kListPath && request.has_param("page")) {
            std::shared_ptr<const std::string> page;
            {
                std::lock_guard lock(mutex_);
                listTarget_ = request.target;
                page = page_;
            }
            response.set_content(*page, "application/json");
            return;
        }
        httplib::Client shop("127.0.0.1", upstream_);
        httplib::Headers headers;
        for (const auto& [name, value] : request.headers) {
            if (name != "Host" && name != "Content-Length" && name != "REMOTE_ADDR" &&
                name != "REMOTE_PORT" && name != "LOCAL_ADDR" && name != "LOCAL_PORT")
                headers.emplace(name, value);
        }
        auto reply = request.method == "POST" ? shop.Post(request.target.c_str(), headers, request.body,
                                                          request.get_header_value("Content-Type").c_str())
                                              : shop.Get(request.target.c_str(), headers);
        if (!reply) {
            response.status = 502;
            return;
        }
        response.status = reply->status;
        response.set_content(reply->body, reply->get_header_value("Content-Type").c_str());
    }

    httplib::Server server_;
    int upstream_;
    int port_ = 0;
    std::thread thread_;
    std::shared_ptr<const std::string> page_;
    mutable std::mutex mutex_;
    std::string listTarget_;
};

struct Run {
    int status = -1;
    long peakKB = 0;
};

constexpr const char* kPeakOf = "--peak-of";

// Runs argv with standard input, output and error on /dev/null and writes "STATUS PEAK_KB" to standard
// output. This is the start of a fresh, small process: a child's ru_maxrss counts what the process it was
// started from had resident (Linux takes the old image's high-water mark at exec, and posix_spawn runs the
// child in the parent's memory until then), so spawned straight from this benchmark, with its stub and
// replies, each program's peak would carry the benchmark's own and grow from one repetition to the next.
int peakOf(char** argv) {
    const pid_t pid = ::fork();
    if (pid < 0) return 1;
    if (pid == 0) {
        const int devNull = ::open("/dev/null", O_RDWR);
        for (int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) ::dup2(devNull, fd);
        ::execv(argv[0], argv);
        ::_exit(127);
    }
    int raw = 0;
    rusage usage{};
    if (::wait4(pid, &raw, 0, &usage) != pid) return 1;
    std::printf("%d %ld\n", WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, usage.ru_maxrss);
    return 0;
}

std::string selfPath() {
    return std::filesystem::read_symlink("/proc/self/exe").string();
}

// Starts the program through peakOf(); its exit status and peak, or none when it did not end within the
// bound (it is killed then, with the process that started it).
std::optional<Run> runToTheEnd(const std::vector<std::string>& argv, std::chrono::seconds bound) {
    int report[2];
    if (::pipe2(report, O_CLOEXEC) != 0) return std::nullopt;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, report[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
    posix_spawnattr_setpgroup(&attributes, 0);
    const std::string self = selfPath();
    std::vector<char*> args = {const_cast<char*>(self.c_str()), const_cast<char*>(kPeakOf)};
    for (const auto& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    pid_t pid = -1;
    const int failed = posix_spawn(&pid, args[0], &actions, &attributes, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    ::close(report[1]);
    if (failed != 0) {
        ::close(report[0]);
        return std::nullopt;
    }
    const auto deadline = std::chrono::steady_clock::now() + bound;
    int raw = 0;
    while (::waitpid(pid, &raw, WNOHANG) != pid) {
        if (std::chrono::steady_clock::now() >= deadline) {
            ::kill(-pid, SIGKILL);
            ::waitpid(pid, &raw, 0);
            ::close(report[0]);
            return std::nullopt;
        }
        std::this_thread::sleep_for(5ms);
    }
    char text[64] = {};
    const auto got = ::read(report[0], text, sizeof(text) - 1);
    ::close(report[0]);
    Run run;
    if (got <= 0 || std::sscanf(text, "%d %ld", &run.status, &run.peakKB) != 2) return std::nullopt;
    return run;
}

std::string write(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
    return path.string();
}

constexpr int kFewer = bench_reply::kProducts;
constexpr int kMore = 4 * bench_reply::kProducts;

struct Peaks {
    long appKB = 0;
    long bareKB = 0;
};

void BM_WholeProgramProductListPeak(benchmark::State& state) {
    const auto folder =
        std::filesystem::temp_directory_path() / ("tulvenmark-memory-bench-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    std::unique_ptr<e2e::ChildProcess> demoShop;
    const int shopPort =
        e2e::startListening(demoShop, {DEMO_SHOP_EXE, "--port", "0"}, (folder / "shop.log").string());
    if (shopPort <= 0) return state.SkipWithError("the demo shop did not start");
    StubShop stub(shopPort);
    const auto settings = write(folder / "settings.json", "{\"ServerName\": \"" + stub.origin() + "\"}");
    const auto script = write(folder / "list.txt",
                              "wait 5\nexpect screen ExploreViewController\n"
                              "tab 3\nwait 2\ntap \"کتاب\"\nwait 2\ntap \"رمان\"\nwait 2\n"
                              "expect screen ActivityViewController\nwait 2\nquit\n");
    // Both sides' peaks with `count` products on the list's page, or none (the error is set).
    const auto peaksWith = [&](int count) -> std::optional<Peaks> {
        stub.serveProducts(count);
        std::filesystem::remove_all(folder / "data");
        const auto ran =
            runToTheEnd({TULVENMARK_EXE, "--script", script, "--settings", settings, "--data-dir",
                         (folder / "data").string(), "--log", (folder / "data" / "tulvenmark.log").string()},
                        120s);
        if (!ran || ran->status != 0) {
            state.SkipWithError("the program did not open the list");
            return std::nullopt;
        }
        const auto bareRan =
            runToTheEnd({selfPath(), kBareSide, stub.listURL(), std::to_string(count)}, 120s);
        if (!bareRan || bareRan->status != 0) {
            state.SkipWithError("the bare side did not read the list");
            return std::nullopt;
        }
        return Peaks{ran->peakKB, bareRan->peakKB};
    };
    Peaks fewer;
    Peaks more;
    for (auto _ : state) {
        const auto withFewer = peaksWith(kFewer);
        if (!withFewer) return;
        const auto withMore = peaksWith(kMore);
        if (!withMore) return;
        fewer = *withFewer;
        more = *withMore;
    }
    std::filesystem::remove_all(folder);
    const double further = kMore - kFewer;
    const double appPerProductKB = static_cast<double>(more.appKB - fewer.appKB) / further;
    const double barePerProductKB = static_cast<double>(more.bareKB - fewer.bareKB) / further;
    state.counters["peak_bare_MB"] = static_cast<double>(fewer.bareKB) / 1024;
    state.counters["peak_vs_bare"] = static_cast<double>(fewer.appKB) / static_cast<double>(fewer.bareKB);
    state.counters["per_product_app_KB"] = appPerProductKB;
    state.counters["per_product_bare_KB"] = barePerProductKB;
    bench_goal::report(state, "peak_app_MB", static_cast<double>(fewer.appKB) / 1024, 60,
                       bench_goal::Bound::Below);
    bench_goal::report(state, "per_product_vs_bare", appPerProductKB / barePerProductKB, 1.3);
}

BENCHMARK(BM_WholeProgramProductListPeak)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

}  // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::strcmp(argv[1], kBareSide) == 0)
        return bareSide(argv[2], std::strtoul(argv[3], nullptr, 10));
    if (argc > 2 && std::strcmp(argv[1], kPeakOf) == 0) return peakOf(argv + 2);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
