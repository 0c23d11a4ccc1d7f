#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

namespace support {

// A real HTTP server on 127.0.0.1 and an ephemeral port, for tests of network code. It serves canned
// replies by method and path and records every request it receives. Started by the constructor, stopped
// and joined by the destructor, which never waits for a delayed or held reply. Each request it records also
// wakes the main run loop, so a test can pumpUntil on requestCount().
class LoopbackShop {
  public:
    using Headers = std::vector<std::pair<std::string, std::string>>;

    struct Reply {
        int status = 200;
        std::string body{};
        std::string contentType = "application/json";
        std::chrono::milliseconds delay{0};  // capped at kMaxWait
        Headers headers{};
        bool chunked = false;  // sent without a Content-Length, in chunks
    };

    struct RecordedRequest {
        std::string method;
        std::string target;  // the request line's target: path and query as sent
        std::string path;    // as sent, still percent-encoded
        std::string query;   // the raw text after "?"
        Headers headers;     // as received
        std::string body{};
        std::string contentType;

        std::string header(std::string_view name) const;  // case-insensitive; empty when absent
    };

    // No reply is delayed or held longer than this, so a forgotten release cannot hang a test.
    static constexpr std::chrono::seconds kMaxWait{30};

    LoopbackShop();
    ~LoopbackShop();
    LoopbackShop(const LoopbackShop&) = delete;
    LoopbackShop& operator=(const LoopbackShop&) = delete;

    std::string baseURL() const;  // "http://127.0.0.1:PORT/"
    int port() const { return port_; }

    // The file tests/fixtures/<name> as a JSON reply.
    static Reply fixture(const std::string& name, int status = 200);

    // Paths may be given with or without the leading "/". A queued reply is served once, before the route.
    void route(const std::string& method, const std::string& path, Reply reply);
    void queue(const std::string& method, const std::string& path, Reply reply);
    // Replies to a held path wait until it is released (or the shop stops).
    void hold(const std::string& path);
    void release(const std::string& path);

    std::vector<RecordedRequest> requests() const;
    RecordedRequest lastRequest() const;  // an empty record when none came
    std::size_t requestCount() const;

  private:
    void serve(const httplib::Request& request, httplib::Response& response);
    // With mutex_ held.
    Reply replyFor(const std::string& method, const std::string& path);

    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    int port_ = 0;

    mutable std::mutex mutex_;
    std::condition_variable changed_;
    bool stopping_ = false;
    std::map<std::pair<std::string, std::string>, Reply> routes_;
    std::map<std::pair<std::string, std::string>, std::deque<Reply>> queued_;
    std::set<std::string> held_;
    std::vector<RecordedRequest> recorded_;
};

}  // namespace support
