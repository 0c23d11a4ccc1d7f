/*
 * Stands between a client and an origin shop over plain HTTP/1.1, one thread accepting and one
 * more serving each connection. A connection's thread cuts requests out of the byte stream, looks
 * each up in a map shared by the connections and, on a miss, fetches the reply with libcurl and
 * stores it before answering. One mutex guards the shared containers and is not held during a
 * fetch. Destruction ends the accepting thread first, then the connection threads, and closes
 * their descriptors last.
 */
#pragma once

#include <arpa/inet.h>
#include <curl/curl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

// A loopback server that answers from memory, each reply in one write with TCP_NODELAY, so neither side of
// a comparison pays for how the shop builds its replies. A request it has not seen yet is passed on to the
// origin once and its reply kept, with the origin's address in the body changed to this server's, so image
// addresses in replies come here too. It records the requests it answers, in order.
namespace bench_replay {

struct Request {
    std::string method;
    std::string target;  // path and query, as sent
    std::string body;
};

class ReplayShop {
  public:
    // The origin has to end in a slash: fetch() appends the target without its leading one, and
    // the rewriting swaps the origin for baseURL(), which ends in a slash too.
    explicit ReplayShop(std::string origin) : origin_(std::move(origin)) {
        listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        int yes = 1;
        ::setsockopt(listener_, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof(yes));
        // The port stays zero, so the kernel picks a free one and getsockname() reads it back.
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof(address);
        // When a step fails, port_ stays 0 and no thread starts, so port() tells a caller whether
        // the server is up.
        if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
            ::listen(listener_, 128) != 0 ||
            ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            return;
        port_ = ntohs(address.sin_port);
        // Started last, since the threads read listener_ and port_ without a lock.
        acceptor_ = std::thread([this] { acceptAll(); });
    }

    ~ReplayShop() {
        stopping_ = true;
        ::shutdown(listener_, SHUT_RDWR);
        ::close(listener_);
        // Once this thread has ended, nothing adds to open_ or connections_ any more.
        if (acceptor_.joinable()) acceptor_.join();
        std::vector<std::thread> connections;
        {
            // The threads are moved out and joined with the lock released, because a connection
            // still inside answer() needs the mutex to finish.
            std::lock_guard lock(mutex_);
            for (int connection : open_) ::shutdown(connection, SHUT_RDWR);
            connections.swap(connections_);
        }
        for (auto& thread : connections) thread.join();
        // Closed only after the joins, so the kernel cannot hand a descriptor's number to
        // something else while a thread still uses it.
        for (int connection : open_) ::close(connection);
    }

    ReplayShop(const ReplayShop&) = delete;
    ReplayShop& operator=(const ReplayShop&) = delete;

    int port() const { return port_; }
    std::string baseURL() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }

    // The requests answered and the connections accepted since the last call; both start again.
    std::vector<Request> takeRequests() {
        std::lock_guard lock(mutex_);
        return std::exchange(served_, {});
    }
    int takeConnections() { return accepted_.exchange(0); }
    // A bench that times the server itself keeps it to the least work: no record of what it answered.
    void stopRecording() { recording_ = false; }

  private:
    // All that is kept of an origin's reply; its other headers do not reach the client.
    struct Reply {
        long status = 0;
        std::string contentType;
        std::string body;
    };

    void acceptAll() {
        while (!stopping_) {
            const int connection = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
            if (connection < 0) return;
            ++accepted_;
            // The descriptor and its thread are added under one lock. serve() does not close the
            // descriptor when it returns; it stays in open_ until the destructor.
            std::lock_guard lock(mutex_);
            open_.push_back(connection);
            connections_.emplace_back([this, connection] { serve(connection); });
        }
    }

    // The name must be given in lower case, as it is searched for in a lowered copy; the value is
    // cut from the original, so its case survives. The 3 covers the line break before the name and
    // the colon after it.
    static std::optional<std::string> header(const std::string& head, const std::string& name) {
        std::string lower = head;
        std::transform(lower.begin(), lower.end(), lower.begin(), ::tolower);
        const auto at = lower.find("\r\n" + name + ":");
        if (at == std::string::npos) return std::nullopt;
        const auto start = head.find_first_not_of(' ', at + name.size() + 3);
        return head.substr(start, head.find("\r\n", start) - start);
    }

    // send() may take only part of the bytes, so it repeats from where it stopped. MSG_NOSIGNAL
    // turns a closed peer into a false result instead of a SIGPIPE that would end the process.
    static bool sendAll(int connection, const std::string& bytes) {
        for (std::size_t sent = 0; sent < bytes.size();) {
            const auto wrote = ::send(connection, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
            if (wrote <= 0) return false;
            sent += static_cast<std::size_t>(wrote);
        }
        return true;
    }

    void serve(int connection) {
        // Outlives each request, since one recv() can bring the end of one request and the start
        // of the next.
        std::string pending;
        char chunk[65536];
        for (;;) {
            std::size_t end;
            while ((end = pending.find("\r\n\r\n")) == std::string::npos) {
                const auto got = ::recv(connection, chunk, sizeof(chunk), 0);
                if (got <= 0) return;
                pending.append(chunk, static_cast<std::size_t>(got));
            }
            // Keeps the last header's line break, which header() and fetch() rely on to find where
            // that line ends.
            const std::string head = pending.substr(0, end + 2);
            pending.erase(0, end + 4);
            const auto length =
                std::strtoul(header(head, "content-length").value_or("0").c_str(), nullptr, 10);
            // A client that sent Expect may hold its body back until it gets this, so it must go
            // out before the body is awaited.
            if (header(head, "expect") && !sendAll(connection, "HTTP/1.1 100 Continue\r\n\r\n")) return;
            while (pending.size() < length) {
                const auto got = ::recv(connection, chunk, sizeof(chunk), 0);
                if (got <= 0) return;
                pending.append(chunk, static_cast<std::size_t>(got));
            }
            Request request;
            const auto firstSpace = head.find(' ');
            request.method = head.substr(0, firstSpace);
            // For "GET /a?b=1 HTTP/1.1" the spaces are at 3 and 10, so 6 characters from 4 give
            // "/a?b=1".
            request.target = head.substr(firstSpace + 1, head.find(' ', firstSpace + 1) - firstSpace - 1);
            request.body = pending.substr(0, length);
            pending.erase(0, length);
            const Reply reply = answer(request, head);
            std::string bytes = "HTTP/1.1 " + std::to_string(reply.status) +
                                " Replayed\r\nContent-Type: " + reply.contentType +
                                "\r\nContent-Length: " + std::to_string(reply.body.size()) + "\r\n\r\n" +
                                reply.body;
            if (!sendAll(connection, bytes)) return;
        }
    }

    Reply answer(const Request& request, const std::string& head) {
        // Headers are not part of the key: requests that differ only in them share the first one's
        // reply.
        const std::string key = request.method + " " + request.target + "\n" + request.body;
        {
            std::lock_guard lock(mutex_);
            if (recording_) served_.push_back(request);
            if (auto found = kept_.find(key); found != kept_.end()) return found->second;
        }
        Reply reply = fetch(request, head);
        std::lock_guard lock(mutex_);
        // Two connections may miss the same key together and both fetch; emplace keeps the first
        // reply stored, and both return that one.
        return kept_.emplace(key, std::move(reply)).first->second;
    }

    static size_t collect(char* bytes, size_t size, size_t count, void* into) {
        static_cast<std::string*>(into)->append(bytes, size * count);
        return size * count;
    }

    // The origin's reply, its address in the body replaced by ours.
    Reply fetch(const Request& request, const std::string& head) {
        Reply reply;
        CURL* easy = curl_easy_init();
        curl_slist* headers = nullptr;
        // The request's own headers but those of this connection and its body's framing.
        for (auto at = head.find("\r\n"); at != std::string::npos && at + 2 < head.size();) {
            const auto next = head.find("\r\n", at + 2);
            const std::string line = head.substr(at + 2, next - at - 2);
            std::string name = line.substr(0, line.find(':'));
            std::transform(name.begin(), name.end(), name.begin(), ::tolower);
            if (name != "host" && name != "connection" && name != "content-length" && name != "expect" &&
                name != "transfer-encoding")
                headers = curl_slist_append(headers, line.c_str());
            at = next;
        }
        const std::string url = origin_ + request.target.substr(1);
        curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
        curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, request.method.c_str());
        if (!request.body.empty()) {
            // libcurl does not copy this body; the request outlives the transfer. The explicit
            // size lets it hold zero bytes.
            curl_easy_setopt(easy, CURLOPT_POSTFIELDS, request.body.data());
            curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE, static_cast<long>(request.body.size()));
        }
        curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers);
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, collect);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, &reply.body);
        if (curl_easy_perform(easy) == CURLE_OK) {
            curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &reply.status);
            char* type = nullptr;
            curl_easy_getinfo(easy, CURLINFO_CONTENT_TYPE, &type);
            // The string belongs to the handle, so it is copied before the cleanup.
            reply.contentType = type ? type : "application/octet-stream";
        } else {
            reply.status = 502;
        }
        curl_slist_free_all(headers);
        curl_easy_cleanup(easy);
        const std::string ours = baseURL();
        for (auto at = reply.body.find(origin_); at != std::string::npos; at = reply.body.find(origin_, at)) {
            reply.body.replace(at, origin_.size(), ours);
            // Steps past the inserted address, so it is not searched again.
            at += ours.size();
        }
        return reply;
    }

    std::string origin_;
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_ = false;
    std::atomic<bool> recording_ = true;
    std::atomic<int> accepted_ = 0;
    std::thread acceptor_;
    // Guards open_, connections_, served_ and kept_.
    std::mutex mutex_;
    std::vector<int> open_;
    std::vector<std::thread> connections_;
    std::vector<Request> served_;
    std::map<std::string, Reply> kept_;
};

}  // namespace bench_replay
