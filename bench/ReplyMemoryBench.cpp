// Peak memory of the whole program opening a list of 1,000 products, against a bare program that fetches
// the same bytes with libcurl, parses them with nlohmann and keeps a record per product. The program runs a
// script from launch to the list and back out, with its log in a file as an interactive run keeps it; the
// shop is a stub that serves the 1,000-product page for the list and passes every other request on to the
// demo shop. Both sides are processes of their own, each started from a small process of its own (see
// peakOf()), so each peak (ru_maxrss) is that side's alone. "vs_bare" divides the program's peak by the bare one.
#include <benchmark/benchmark.h>
#include <curl/curl.h>
#include <httplib.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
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

// What the bare side keeps of a product: what the list and the product page show of it.
struct BareImage {
    std::int64_t id = 0;
    std::string src;
    std::string title;
};

struct BareVariation {
    std::int64_t id = 0;
    std::string price;
    std::string regularPrice;
    std::string sku;
    bool inStock = false;
    std::vector<std::pair<std::string, std::string>> attributes;
};

struct BareProduct {
    std::int64_t id = 0;
    std::int64_t totalSales = 0;
    std::int64_t ratingCount = 0;
    std::int64_t stockQuantity = 0;
    std::string title, type, status, permalink, sku, price, regularPrice, salePrice, priceHTML, description,
        shortDescription, createdAt, updatedAt, averageRating, featuredSrc;
    bool onSale = false;
    bool purchaseable = false;
    bool inStock = false;
    std::vector<std::int64_t> relatedIds;
    std::vector<std::string> categories;
    std::vector<BareImage> images;
    std::vector<BareVariation> variations;
};

std::string text(const Json& object, const char* key) {
    const auto found = object.find(key);
    if (found == object.end() || found->is_null()) return {};
    return found->is_string() ? found->get<std::string>() : found->dump();
}

std::int64_t integer(const Json& object, const char* key) {
    const auto found = object.find(key);
    return found != object.end() && found->is_number() ? found->get<std::int64_t>() : 0;
}

bool flag(const Json& object, const char* key) {
    const auto found = object.find(key);
    return found != object.end() && found->is_boolean() && found->get<bool>();
}

BareProduct bareProduct(const Json& json) {
    BareProduct product;
    product.id = integer(json, "id");
    product.totalSales = integer(json, "total_sales");
    product.ratingCount = integer(json, "rating_count");
    product.stockQuantity = integer(json, "stock_quantity");
    static const std::pair<const char*, std::string BareProduct::*> texts[] = {
        {"title", &BareProduct::title},
        {"type", &BareProduct::type},
        {"status", &BareProduct::status},
        {"permalink", &BareProduct::permalink},
        {"sku", &BareProduct::sku},
        {"price", &BareProduct::price},
        {"regular_price", &BareProduct::regularPrice},
        {"sale_price", &BareProduct::salePrice},
        {"price_html", &BareProduct::priceHTML},
        {"description", &BareProduct::description},
        {"short_description", &BareProduct::shortDescription},
        {"created_at", &BareProduct::createdAt},
        {"updated_at", &BareProduct::updatedAt},
        {"average_rating", &BareProduct::averageRating},
        {"featured_src", &BareProduct::featuredSrc}};
    for (const auto& [key, field] : texts) product.*field = text(json, key);
    product.onSale = flag(json, "on_sale");
    product.purchaseable = flag(json, "purchaseable");
    product.inStock = flag(json, "in_stock");
    for (const auto& id : json.value("related_ids", Json::array())) {
        if (id.is_number()) product.relatedIds.push_back(id.get<std::int64_t>());
    }
    for (const auto& category : json.value("categories", Json::array())) {
        product.categories.push_back(text(category, "name"));
    }
    for (const auto& image : json.value("images", Json::array())) {
        product.images.push_back({integer(image, "id"), text(image, "src"), text(image, "title")});
    }
    for (const auto& variation : json.value("variations", Json::array())) {
        BareVariation kept{integer(variation, "id"),         text(variation, "price"),
                           text(variation, "regular_price"), text(variation, "sku"),
                           flag(variation, "is_in_stock"),   {}};
        for (const auto& attribute : variation.value("attributes_array", Json::array())) {
            kept.attributes.emplace_back(text(attribute, "name"), text(attribute, "value"));
        }
        product.variations.push_back(std::move(kept));
    }
    return product;
}

size_t keep(char* data, size_t size, size_t count, void* context) {
    static_cast<std::string*>(context)->append(data, size * count);
    return size * count;
}

// The bare program: exits 0 when it read every product.
int bareSide(const char* url) {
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
    const Json reply = Json::parse(body, nullptr, false);
    std::vector<BareProduct> records;
    for (const auto& product : reply.value("products", Json::array()))
        records.push_back(bareProduct(product));
    return records.size() == static_cast<std::size_t>(bench_reply::kProducts) ? 0 : 1;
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
        // Its pictures come from here too, so the list's image requests get an answer at once.
        page_ = bench_reply::replyBytes();
        const std::string sample = "https://shop.example/";
        for (auto at = page_.find(sample); at != std::string::npos; at = page_.find(sample, at))
            page_.replace(at, sample.size(), origin());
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
            {
                std::lock_guard lock(mutex_);
                listTarget_ = request.target;
            }
            response.set_content(page_, "application/json");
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
    std::string page_;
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
    long app = 0;
    long bare = 0;
    for (auto _ : state) {
        std::filesystem::remove_all(folder / "data");
        const auto ran =
            runToTheEnd({TULVENMARK_EXE, "--script", script, "--settings", settings, "--data-dir",
                         (folder / "data").string(), "--log", (folder / "data" / "tulvenmark.log").string()},
                        120s);
        if (!ran || ran->status != 0) return state.SkipWithError("the program did not open the list");
        const auto bareRan = runToTheEnd({selfPath(), kBareSide, stub.listURL()}, 120s);
        if (!bareRan || bareRan->status != 0)
            return state.SkipWithError("the bare side did not read the list");
        app = ran->peakKB;
        bare = bareRan->peakKB;
    }
    std::filesystem::remove_all(folder);
    state.counters["peak_bare_MB"] = static_cast<double>(bare) / 1024;
    bench_goal::report(state, "peak_app_MB", static_cast<double>(app) / 1024, 60, bench_goal::Bound::Below);
    bench_goal::report(state, "vs_bare", static_cast<double>(app) / static_cast<double>(bare), 1.3);
}

BENCHMARK(BM_WholeProgramProductListPeak)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], kBareSide) == 0) return bareSide(argv[2]);
    if (argc > 2 && std::strcmp(argv[1], kPeakOf) == 0) return peakOf(argv + 2);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
