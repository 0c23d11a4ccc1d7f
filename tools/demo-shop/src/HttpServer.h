#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "HttpRequest.h"
#include "WorkerPool.h"

namespace demo_shop {

// A small HTTP/1.1 server on one loopback address. One thread (the one in run()) watches every connection
// with epoll and does all their reading and writing without blocking; only a request that has arrived
// whole goes to a worker, which makes the reply. So a client that sends slowly, or not at all, ties up no
// worker, and each part of a request has a deadline for the whole of it rather than for each read: the
// head, the body, a kept-alive connection's idle time and the reply's write. Every request body is held to
// one size limit however it is framed, checked while it arrives.
class HttpServer {
  public:
    struct Reply {
        int status = 200;
        std::string contentType;
        std::string body;
    };
    using Handler = std::function<Reply(const HttpRequest&)>;
    // The reply to a request the server refuses by itself (400, 413, 431, 501, 505).
    using Refusal = std::function<Reply(int status)>;
    using Log = std::function<void(const HttpRequest&, int status)>;

    struct Limits {
        std::size_t maxHead = 64 * 1024;
        std::size_t maxBody = 1 << 20;
        std::chrono::milliseconds head{2000};    // from a request's first byte to the end of its head
        std::chrono::milliseconds body{10000};   // from the end of the head to the end of the body
        std::chrono::milliseconds idle{5000};    // a kept-alive connection between requests
        std::chrono::milliseconds write{10000};  // a reply the client does not take, from its last progress
    };

    HttpServer(Handler handler, Refusal refusal, Log log);
    ~HttpServer();
    HttpServer(const HttpServer&) = delete;
    HttpServer& operator=(const HttpServer&) = delete;

    // Set before run().
    Limits& limits() { return limits_; }

    // Listens on host:port (0 picks a free port); gives the port, or -1 when it cannot.
    int bind(const char* host, int port);
    // Serves until stop(); false when it was not bound or its wait for events failed. Connections are closed
    // when it returns.
    bool run();
    // From any thread, before or during run(); returns once run() has ended (or at once before it).
    void stop();

  private:
    struct Connection;
    struct Done {
        std::uint64_t connection;
        std::string bytes;
        bool close;
    };
    using Clock = std::chrono::steady_clock;

    void accept();
    void onEvent(Connection& connection, std::uint32_t events);
    void receive(Connection& connection);
    void readRequest(Connection& connection);
    void hand(Connection& connection);
    void refuse(Connection& connection, int status);
    void startWriting(Connection& connection, std::string bytes, bool close);
    void send(Connection& connection);
    void finishReply(Connection& connection);
    void linger(Connection& connection);
    void watch(Connection& connection, std::uint32_t events);
    void close(Connection& connection);
    void takeDone();
    void expire();
    int nextTimeout() const;
    std::string replyBytes(const HttpRequest& request, const Reply& reply, bool close) const;

    Handler handler_;
    Refusal refusal_;
    Log log_;
    Limits limits_;
    int listener_ = -1;
    int wake_ = -1;  // an eventfd: stop() and the workers' finished replies
    int epoll_ = -1;
    bool accepting_ = true;
    Clock::time_point acceptAgain_{};
    std::map<std::uint64_t, std::unique_ptr<Connection>> connections_;
    std::uint64_t nextConnection_ = 1;
    std::unique_ptr<WorkerPool> workers_;

    std::mutex doneMutex_;
    std::vector<Done> done_;

    std::atomic<bool> stopping_{false};
    std::mutex runMutex_;
    std::condition_variable runEnded_;
    bool running_ = false;
};

}  // namespace demo_shop
