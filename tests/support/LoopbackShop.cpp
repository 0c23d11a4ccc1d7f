/*
 * Answers HTTP requests from tables of canned replies while a test runs against it. The test
 * thread fills the routes, queues and holds; the server's threads enter serve(), which records the
 * request, wakes the main run loop, picks a reply through replyFor() and then waits out any hold
 * or delay. Both sides share those tables and the record under one mutex, and one condition
 * variable signals a release or the shutdown. The constructor returns once the server is listening
 * or its wait runs out, and the destructor must wake the waiting handlers before it joins.
 */
#include "support/LoopbackShop.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <algorithm>
#include <cctype>

#include "foundation/RunLoop.h"
#include "support/FixtureFile.h"

namespace support {

namespace {

// Makes "cart" and "/cart" the same table key; an empty path becomes "/".
std::string normalised(const std::string& path) {
    return (!path.empty() && path[0] == '/') ? path : "/" + path;
}

bool sameName(std::string_view a, std::string_view b) {
    // The form with both end iterators gives false for names of different lengths. The casts
    // matter because tolower is undefined for negative char values.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

// cpp-httplib answers 400 to a multipart type before any handler runs when it cannot split the body
// (the app sends a JSON body under "multipart/form-data"), so the type is set aside and the body kept raw.
constexpr const char* kSetAsideType = "X-Loopback-Content-Type";

httplib::Server::HandlerResponse setMultipartAside(const httplib::Request& request, httplib::Response&) {
    auto& editable = const_cast<httplib::Request&>(request);  // routing's own, non-const request
    auto type = editable.headers.find("Content-Type");
    if (type != editable.headers.end() && type->second.rfind("multipart/", 0) == 0) {
        // Copied first, since erasing the header destroys the string the iterator points to.
        const std::string original = type->second;
        editable.headers.erase(type);
        editable.headers.emplace("Content-Type", "application/octet-stream");
        editable.headers.emplace(kSetAsideType, original);
    }
    // Unhandled lets routing go on to the ordinary handlers, which now receive the body unsplit.
    return httplib::Server::HandlerResponse::Unhandled;
}

std::string jsonQuoted(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        // Control characters are dropped rather than escaped. Without the cast, bytes of UTF-8
        // text would be negative where char is signed, and would be dropped too.
        if (static_cast<unsigned char>(c) >= 0x20) out += c;
    }
    return out + "\"";
}

}  // namespace

std::string LoopbackShop::RecordedRequest::header(std::string_view name) const {
    for (const auto& [key, value] : headers) {
        if (sameName(key, name)) return value;
    }
    return std::string();
}

LoopbackShop::LoopbackShop() : server_(std::make_unique<httplib::Server>()) {
    // One request per connection, so stopping never waits on an idle keep-alive connection.
    server_->set_keep_alive_max_count(1);
    server_->set_pre_routing_handler(setMultipartAside);
    auto handler = [this](const httplib::Request& request, httplib::Response& response) {
        serve(request, response);
    };
    // The patterns match any path, so a request without a route is still recorded and gets the 404
    // of replyFor().
    server_->Get(".*", handler);
    server_->Post(".*", handler);
    server_->Put(".*", handler);
    server_->Patch(".*", handler);
    server_->Delete(".*", handler);
    port_ = server_->bind_to_any_port("127.0.0.1");
    // No thread is started in this case, which is why the destructor asks whether it is joinable.
    if (port_ <= 0) {
        ADD_FAILURE() << "the loopback shop could not bind to 127.0.0.1";
        return;
    }
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    // stop() before the loop is running would be lost and the join would hang.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!server_->is_running() && std::chrono::steady_clock::now() < deadline) std::this_thread::yield();
}

LoopbackShop::~LoopbackShop() {
    {
        // Set under the mutex so that a handler about to wait cannot miss it. The notification has
        // to come before the join, which waits for handlers still running.
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    server_->stop();
    if (thread_.joinable()) thread_.join();
}

std::string LoopbackShop::baseURL() const {
    return "http://127.0.0.1:" + std::to_string(port_) + "/";
}

LoopbackShop::Reply LoopbackShop::fixture(const std::string& name, int status) {
    auto text = fixtureText(name);
    // The failure is already recorded by now; the 500 just gives the client an answer.
    if (!text) return Reply{.status = 500};
    return Reply{.status = status, .body = std::move(*text)};
}

void LoopbackShop::route(const std::string& method, const std::string& path, Reply reply) {
    std::lock_guard lock(mutex_);
    routes_[{method, normalised(path)}] = std::move(reply);
}

void LoopbackShop::queue(const std::string& method, const std::string& path, Reply reply) {
    std::lock_guard lock(mutex_);
    queued_[{method, normalised(path)}].push_back(std::move(reply));
}

void LoopbackShop::hold(const std::string& path) {
    std::lock_guard lock(mutex_);
    held_.insert(normalised(path));
}

void LoopbackShop::release(const std::string& path) {
    {
        std::lock_guard lock(mutex_);
        held_.erase(normalised(path));
    }
    changed_.notify_all();
}

std::vector<LoopbackShop::RecordedRequest> LoopbackShop::requests() const {
    std::lock_guard lock(mutex_);
    return recorded_;
}

LoopbackShop::RecordedRequest LoopbackShop::lastRequest() const {
    std::lock_guard lock(mutex_);
    return recorded_.empty() ? RecordedRequest{} : recorded_.back();
}

std::size_t LoopbackShop::requestCount() const {
    std::lock_guard lock(mutex_);
    return recorded_.size();
}

void LoopbackShop::serve(const httplib::Request& request, httplib::Response& response) {
    const auto question = request.target.find('?');
    RecordedRequest record;
    record.method = request.method;
    record.target = request.target;
    // When there is no "?", question is npos and substr takes the whole target. For "/a?b=1" the
    // path is "/a" and the query "b=1".
    record.path = request.target.substr(0, question);
    record.query = question == std::string::npos ? std::string() : request.target.substr(question + 1);
    const std::string setAside = request.get_header_value(kSetAsideType);
    for (const auto& [name, value] : request.headers) {
        // The marker header is left out and the original type put back below, so the record shows
        // what the client sent.
        if (sameName(name, kSetAsideType)) continue;
        record.headers.emplace_back(name,
                                    !setAside.empty() && sameName(name, "Content-Type") ? setAside : value);
    }
    record.body = request.body;
    record.contentType = setAside.empty() ? request.get_header_value("Content-Type") : setAside;
    // A copy, because the record is moved away before the path is last used.
    const std::string path = record.path;
    std::optional<Reply> chosen;
    {
        std::lock_guard lock(mutex_);
        recorded_.push_back(std::move(record));
        // Chosen with the record, so queued replies go to requests in the order they were recorded even
        // when the server's threads run on in another order.
        if (held_.count(path) == 0) chosen = replyFor(request.method, path);
    }
    // Wakes a test waiting in pumpUntil on what the shop has received.
    kit::RunLoop::main().post([] {});
    if (!chosen) {
        std::unique_lock lock(mutex_);
        // Any release wakes every waiter, so the condition looks at this path again. The reply is
        // picked only after the wait, so one queued or routed during the hold still counts; a
        // timeout or shutdown also goes on to pick one.
        changed_.wait_for(lock, kMaxWait, [&] { return stopping_ || held_.count(path) == 0; });
        chosen = replyFor(request.method, path);
    }
    const Reply reply = std::move(*chosen);
    if (reply.delay > std::chrono::milliseconds(0)) {
        std::unique_lock lock(mutex_);
        // Waiting on the condition variable instead of sleeping lets the destructor cut the delay
        // short. A delay of 60 s is limited to 30 s.
        changed_.wait_for(lock, std::min<std::chrono::milliseconds>(reply.delay, kMaxWait),
                          [this] { return stopping_; });
    }
    response.status = reply.status;
    for (const auto& [name, value] : reply.headers) response.set_header(name, value);
    if (!reply.chunked) {
        response.set_content(reply.body, reply.contentType);
        return;
    }
    // The provider runs after serve() has returned, so it owns a copy of the body. A body of 600
    // bytes goes out as 256, 256 and 88; the call at offset 600 then ends the stream.
    response.set_chunked_content_provider(
        reply.contentType, [body = reply.body](size_t offset, httplib::DataSink& sink) {
            constexpr size_t kChunk = 256;
            if (offset < body.size()) {
                sink.write(body.data() + offset, std::min(kChunk, body.size() - offset));
            } else {
                sink.done();
            }
            return true;
        });
}

LoopbackShop::Reply LoopbackShop::replyFor(const std::string& method, const std::string& path) {
    const std::pair key{method, path};
    // A used-up queue stays in the map as an empty deque, so finding the key is not enough. Queued
    // replies are moved out, while a route's reply is copied and can be served again.
    if (auto queued = queued_.find(key); queued != queued_.end() && !queued->second.empty()) {
        Reply reply = std::move(queued->second.front());
        queued->second.pop_front();
        return reply;
    }
    if (auto routed = routes_.find(key); routed != routes_.end()) return routed->second;
    return Reply{
        .status = 404,
        .body = R"({"errors":[{"message":)" + jsonQuoted("no route for " + method + " " + path) + "}]}"};
}

}  // namespace support
