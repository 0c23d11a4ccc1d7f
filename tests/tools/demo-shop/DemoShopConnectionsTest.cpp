#include <arpa/inet.h>
#include <dirent.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "DemoShopFixture.h"

namespace {

using namespace demo_shop_testing;
using Clock = std::chrono::steady_clock;

constexpr const char* kHalfSentHead = "GET /zephlon/get_options_v2 HTTP/1.1\r\nHost: 127.0.0.1\r\n";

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
    Connection(Connection&& other) noexcept : fd_(other.fd_), connected_(other.connected_) { other.fd_ = -1; }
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

  private:
    int fd_;
    bool connected_ = false;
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

// Replies go out in more than one write; without TCP_NODELAY the second waits for the client's delayed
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

// Well inside the library's own default of five seconds.
TEST_F(DemoShopHeadTimeoutTest, RequestHeadThatStops_IsDroppedAfterTheTimeout) {
    Connection client(shop_->port());
    ASSERT_TRUE(client.send(kHalfSentHead));
    EXPECT_TRUE(client.closedByTheShop(std::chrono::seconds(4)));
}

}  // namespace
