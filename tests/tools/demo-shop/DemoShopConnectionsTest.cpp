#include <arpa/inet.h>
#include <dirent.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "DemoShopFixture.h"

namespace {

using namespace demo_shop_testing;
using Clock = std::chrono::steady_clock;

constexpr const char* kHalfSentHead = "GET /zephlon/get_options_v2 HTTP/1.1\r\nHost: 127.0.0.1\r\n";
constexpr std::size_t kBodyLimit = 1 << 20;

std::string requestHead(const std::string& method, const std::string& path, const std::string& more = "") {
    return method + " " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\nAuthorization: " + kAuthorization + "\r\n" +
           more + "\r\n";
}

std::string chunk(const std::string& bytes) {
    char size[32];
    std::snprintf(size, sizeof size, "%zx\r\n", bytes.size());
    return size + bytes + "\r\n";
}

// One reply as it came off the wire.
struct RawReply {
    int status = 0;
    std::map<std::string, std::string> headers;  // names in lower case
    std::string body;
};

// A client connection of the test's own, closed when it goes.
class Connection {
  public:
    explicit Connection(int port) : fd_(::socket(AF_INET, SOCK_STREAM, 0)) {
        sockaddr_in shop{};
        shop.sin_family = AF_INET;
        shop.sin_port = htons(static_cast<uint16_t>(port));
        shop.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        connected_ = fd_ >= 0 && ::connect(fd_, reinterpret_cast<sockaddr*>(&shop), sizeof shop) == 0;
    }
    ~Connection() {
        if (fd_ >= 0) ::close(fd_);
    }
    Connection(Connection&& other) noexcept
        : fd_(other.fd_), connected_(other.connected_), received_(std::move(other.received_)) {
        other.fd_ = -1;
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    bool send(const std::string& bytes) const {
        return connected_ && ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL) == ssize_t(bytes.size());
    }
    int localPort() const {
        sockaddr_in local{};
        socklen_t size = sizeof local;
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&local), &size);
        return ntohs(local.sin_port);
    }
    // Whether the shop has closed its end (everything it sent is read and dropped), waiting up to `bound`.
    bool closedByTheShop(std::chrono::milliseconds bound) const {
        const auto until = Clock::now() + bound;
        for (;;) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now());
            pollfd watched{fd_, POLLIN, 0};
            if (::poll(&watched, 1, std::max<int>(0, int(left.count()))) <= 0) return false;
            char buffer[4096];
            const ssize_t got = ::recv(fd_, buffer, sizeof buffer, 0);
            if (got <= 0) return true;
        }
    }

    // The next reply (read by its Content-Length), waiting up to `bound`; none when it does not come whole.
    std::optional<RawReply> reply(std::chrono::milliseconds bound = std::chrono::seconds(5)) {
        const auto until = Clock::now() + bound;
        std::size_t headEnd;
        while ((headEnd = received_.find("\r\n\r\n")) == std::string::npos) {
            if (!receive(until)) return std::nullopt;
        }
        RawReply reply;
        std::string head = received_.substr(0, headEnd);
        if (head.rfind("HTTP/1.1 ", 0) != 0) return std::nullopt;
        reply.status = std::atoi(head.c_str() + 9);
        for (auto at = head.find("\r\n"); at != std::string::npos; at = head.find("\r\n", at + 2)) {
            const auto end = std::min(head.find("\r\n", at + 2), head.size());
            const std::string line = head.substr(at + 2, end - at - 2);
            const auto colon = line.find(':');
            std::string name = line.substr(0, colon);
            std::transform(name.begin(), name.end(), name.begin(),
                           [](unsigned char c) { return std::tolower(c); });
            reply.headers[name] =
                colon == std::string::npos ? "" : line.substr(line.find_first_not_of(' ', colon + 1));
        }
        const auto length = std::size_t(std::atoll(reply.headers["content-length"].c_str()));
        while (received_.size() < headEnd + 4 + length) {
            if (!receive(until)) return std::nullopt;
        }
        reply.body = received_.substr(headEnd + 4, length);
        received_.erase(0, headEnd + 4 + length);
        return reply;
    }

    // Sends `bytes` a piece at a time while watching for a reply; stops at the first byte the shop sends
    // back (or when it no longer takes any). Gives how much was sent.
    std::size_t sendUntilAnswered(const std::string& bytes, std::chrono::milliseconds bound) const {
        const auto until = Clock::now() + bound;
        std::size_t sent = 0;
        while (sent < bytes.size() && Clock::now() < until) {
            pollfd watched{fd_, POLLIN | POLLOUT, 0};
            if (::poll(&watched, 1, 100) <= 0) continue;
            if (watched.revents & (POLLIN | POLLERR | POLLHUP)) break;
            const ssize_t wrote =
                ::send(fd_, bytes.data() + sent, std::min<std::size_t>(bytes.size() - sent, 65536),
                       MSG_NOSIGNAL | MSG_DONTWAIT);
            if (wrote < 0 && errno != EAGAIN) break;
            if (wrote > 0) sent += std::size_t(wrote);
        }
        return sent;
    }

  private:
    bool receive(Clock::time_point until) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now());
        pollfd watched{fd_, POLLIN, 0};
        if (left.count() <= 0 || ::poll(&watched, 1, int(left.count())) <= 0) return false;
        char buffer[65536];
        const ssize_t got = ::recv(fd_, buffer, sizeof buffer, 0);
        if (got <= 0) return false;
        received_.append(buffer, std::size_t(got));
        return true;
    }

    int fd_;
    bool connected_ = false;
    std::string received_;
};

int portOf(int fd, int (*name)(int, sockaddr*, socklen_t*)) {
    sockaddr_in address{};
    socklen_t size = sizeof address;
    if (name(fd, reinterpret_cast<sockaddr*>(&address), &size) != 0 || address.sin_family != AF_INET)
        return -1;
    return ntohs(address.sin_port);
}

// The shop runs in this process: its socket on `port`, the listening one or the one accepted from the
// client at `peerPort`.
std::optional<int> shopSocket(int port, std::optional<int> peerPort) {
    std::optional<int> found;
    DIR* fds = ::opendir("/proc/self/fd");
    if (!fds) return found;
    while (const dirent* entry = ::readdir(fds)) {
        const int fd = std::atoi(entry->d_name);
        if (fd <= 2 || fd == ::dirfd(fds) || portOf(fd, ::getsockname) != port) continue;
        int listening = 0;
        socklen_t size = sizeof listening;
        ::getsockopt(fd, SOL_SOCKET, SO_ACCEPTCONN, &listening, &size);
        if (peerPort ? portOf(fd, ::getpeername) == *peerPort : listening == 1) {
            found = fd;
            break;
        }
    }
    ::closedir(fds);
    return found;
}

bool sendsWithoutDelay(int fd) {
    int noDelay = 0;
    socklen_t size = sizeof noDelay;
    return ::getsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &noDelay, &size) == 0 && noDelay != 0;
}

// The head time-out is long here, so that nothing the test holds open is dropped while it looks.
class DemoShopConnectionsTest : public DemoShopFixture {
  protected:
    DemoShopConnectionsTest() { headTimeout_ = std::chrono::seconds(60); }
};

TEST_F(DemoShopConnectionsTest, ManyHalfSentRequests_ANormalRequest_IsAnsweredWhileTheyAreStillHeld) {
    std::vector<Connection> halfSent;
    for (int i = 0; i < 200; ++i) {
        halfSent.emplace_back(shop_->port());
        ASSERT_TRUE(halfSent.back().send(kHalfSentHead)) << "connection " << i;
    }

    const Answer answer = get("/zephlon/pages");
    EXPECT_EQ(answer.status, 200) << answer.raw;
    int dropped = 0;
    for (const Connection& connection : halfSent) dropped += connection.closedByTheShop({}) ? 1 : 0;
    EXPECT_EQ(dropped, 0) << "the request was answered only once waiting connections were dropped";
}

// A reply too long for one segment would otherwise keep its last piece back for the client's delayed
// acknowledgement on a kept-alive connection.
TEST_F(DemoShopConnectionsTest, Sockets_ListeningAndAccepted_SendWithoutDelay) {
    const auto listening = shopSocket(shop_->port(), std::nullopt);
    ASSERT_TRUE(listening) << "no listening socket on the shop's port";
    EXPECT_TRUE(sendsWithoutDelay(*listening));

    Connection client(shop_->port());
    ASSERT_TRUE(client.send(kHalfSentHead));
    std::optional<int> accepted;
    for (const auto until = Clock::now() + std::chrono::seconds(10); !accepted && Clock::now() < until;) {
        accepted = shopSocket(shop_->port(), client.localPort());
        if (!accepted) std::this_thread::yield();
    }
    ASSERT_TRUE(accepted) << "the shop did not accept the connection";
    EXPECT_TRUE(sendsWithoutDelay(*accepted));
}

class DemoShopHeadTimeoutTest : public DemoShopFixture {
  protected:
    DemoShopHeadTimeoutTest() { headTimeout_ = std::chrono::milliseconds(100); }
};

// A head that stops half-way is dropped at the deadline, not kept open.
TEST_F(DemoShopHeadTimeoutTest, RequestHeadThatStops_IsDroppedAfterTheTimeout) {
    Connection client(shop_->port());
    ASSERT_TRUE(client.send(kHalfSentHead));
    EXPECT_TRUE(client.closedByTheShop(std::chrono::seconds(4)));
}

// Each dripping connection sends a byte far more often than the head's deadline, as a per-read time-out
// would allow for ever; the whole head is due within the deadline, and the shop answers others meanwhile.
class DemoShopDripTest : public DemoShopFixture {
  protected:
    DemoShopDripTest() { headTimeout_ = std::chrono::milliseconds(500); }
};

TEST_F(DemoShopDripTest, DrippingHeads_AreDroppedAtTheHeadDeadline_WhileOthersAreAnswered) {
    constexpr int kDrippers = 30;
    const std::string endless = "GET /zephlon/pages HTTP/1.1\r\nX-Drip: " + std::string(4000, 'a');
    std::vector<Connection> drippers;
    for (int i = 0; i < kDrippers; ++i) drippers.emplace_back(shop_->port());

    const auto started = Clock::now();
    std::vector<bool> dropped(kDrippers, false);
    bool answeredWhileDripping = false;
    for (std::size_t sent = 0; sent < endless.size() && Clock::now() - started < std::chrono::seconds(5);
         ++sent) {
        int open = 0;
        for (int i = 0; i < kDrippers; ++i) {
            if (!dropped[i])
                dropped[i] = !drippers[i].send(endless.substr(sent, 1)) || drippers[i].closedByTheShop({});
            open += dropped[i] ? 0 : 1;
        }
        if (open == 0) break;
        if (!answeredWhileDripping) {
            answeredWhileDripping = get("/zephlon/pages").status == 200;
        }
        std::this_thread::sleep_for(
            std::chrono::milliseconds(10));  // the drip's pace, not a wait for the shop
    }
    EXPECT_TRUE(answeredWhileDripping);
    EXPECT_EQ(std::count(dropped.begin(), dropped.end(), true), kDrippers)
        << "a head that never ends is kept as long as each byte comes in time";
    EXPECT_GE(Clock::now() - started, *headTimeout_) << "dropped before the deadline";
}

// However the body is framed, it is held to the limit while it arrives: the refusal comes without the
// body's end, and the shop goes on answering.
TEST_F(DemoShopConnectionsTest, Body_OverTheLimit_IsRefusedWith413WhileItArrives) {
    const std::string path = "/zephlon/get_product_by_ids";
    const std::string json = "Content-Type: application/json\r\n";
    const std::string overLimit(kBodyLimit + 1, '[');
    const struct {
        const char* name;
        std::string request;
        int status;
    } cases[] = {
        {"chunks past the limit, never ended",
         requestHead("POST", path, json + "Transfer-Encoding: chunked\r\n") +
             chunk(std::string(kBodyLimit / 2, '[')) + chunk(std::string(kBodyLimit / 2, '[')) + chunk("[") +
             chunk(std::string(kBodyLimit, '[')),
         413},
        {"one chunk past the limit",
         requestHead("POST", path, json + "Transfer-Encoding: chunked\r\n") + chunk(overLimit), 413},
        {"a length past the limit",
         requestHead("POST", path, json + "Content-Length: " + std::to_string(overLimit.size()) + "\r\n") +
             overLimit,
         413},
        {"chunks of exactly the limit",
         requestHead("POST", path, json + "Transfer-Encoding: chunked\r\n") +
             chunk("\"" + std::string(kBodyLimit / 2 - 1, 'a')) +
             chunk(std::string(kBodyLimit / 2 - 1, 'a') + "\"") + chunk("") + "\r\n",
         200},
        {"small chunks",
         requestHead("POST", path, json + "Transfer-Encoding: chunked\r\n") + chunk("{\"ids\":") +
             chunk("[101]}") + chunk("") + "\r\n",
         200},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Connection client(shop_->port());
        client.sendUntilAnswered(c.request, std::chrono::seconds(5));
        const auto reply = client.reply();
        ASSERT_TRUE(reply) << "no reply";
        EXPECT_EQ(reply->status, c.status) << reply->body;
        if (c.status == 413) {
            EXPECT_EQ(reply->headers.at("connection"), "close");
            EXPECT_TRUE(Json::parse(reply->body, nullptr, false)["errors"].is_array()) << reply->body;
        }
        EXPECT_EQ(get("/zephlon/pages").status, 200);
    }
}

TEST_F(DemoShopConnectionsTest, Request_AskingToContinue_IsToldToBeforeItSendsTheBody) {
    Connection client(shop_->port());
    const std::string body = "{\"ids\":[101]}";
    ASSERT_TRUE(
        client.send(requestHead("POST", "/zephlon/get_product_by_ids",
                                "Content-Type: application/json\r\nExpect: 100-continue\r\nContent-Length: " +
                                    std::to_string(body.size()) + "\r\n")));
    const auto goOn = client.reply();
    ASSERT_TRUE(goOn);
    EXPECT_EQ(goOn->status, 100);
    ASSERT_TRUE(client.send(body));
    const auto reply = client.reply();
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->status, 200) << reply->body;
}

class DemoShopKeepAliveTest : public DemoShopFixture {
  protected:
    DemoShopKeepAliveTest() { idleTimeout_ = std::chrono::milliseconds(300); }
};

TEST_F(DemoShopKeepAliveTest, Connection_StaysOpenWhileUsed_AndClosesOnceIdle) {
    Connection client(shop_->port());
    for (int i = 0; i < 25; ++i) {
        ASSERT_TRUE(client.send(requestHead("GET", "/zephlon/pages"))) << "request " << i;
        const auto reply = client.reply();
        ASSERT_TRUE(reply) << "request " << i;
        EXPECT_EQ(reply->status, 200);
        ASSERT_EQ(reply->headers.at("connection"), "keep-alive") << "request " << i;
    }
    // Two requests in one write are answered in turn.
    ASSERT_TRUE(client.send(requestHead("GET", "/zephlon/pages") + requestHead("GET", "/zephlon/nowhere")));
    const auto first = client.reply();
    const auto second = client.reply();
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->status, 200);
    EXPECT_EQ(second->status, 404);

    EXPECT_TRUE(client.closedByTheShop(std::chrono::seconds(4))) << "kept past the idle time-out";
}

TEST_F(DemoShopKeepAliveTest, Request_AskingToClose_IsAnsweredAndClosed) {
    Connection client(shop_->port());
    ASSERT_TRUE(client.send(requestHead("GET", "/zephlon/pages", "Connection: close\r\n")));
    const auto reply = client.reply();
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->status, 200);
    EXPECT_EQ(reply->headers.at("connection"), "close");
    EXPECT_TRUE(client.closedByTheShop(std::chrono::milliseconds(200)));
}

}  // namespace
