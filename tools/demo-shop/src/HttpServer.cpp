/*
 * Runs the shop's HTTP connections on one epoll loop and has worker threads make the replies. A
 * connection goes from accept() through receive() and readRequest() to hand(), whose worker queues
 * the finished bytes in done_ and wakes the loop through wake_; takeDone() then has them written,
 * and finishReply() either waits for the next request or lingers before closing. Connections
 * belong to the loop's thread alone, so doneMutex_ guards just the list that workers fill. bind()
 * must succeed before run(), and a server that has been stopped does not serve again because
 * stopping_ stays set.
 */
#include "HttpServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <optional>

#include "RequestReader.h"

namespace demo_shop {

namespace {

// Pending connections the kernel queues, so a burst of parallel clients is never refused.
constexpr int kListenBacklog = 1024;
// Workers kept for making replies (more start while all are busy, up to the cap), and how long one beyond
// those stays idle before it ends. No worker ever waits on a client.
constexpr std::size_t kCoreWorkers = 8;
constexpr std::size_t kMaxWorkers = 64;
constexpr std::chrono::seconds kIdleWorkerEnd{10};
// After a reply that closes the connection, what the client still sends is read and dropped for this long,
// so that it gets the reply instead of a reset.
constexpr std::chrono::milliseconds kLinger{1000};
// Out of descriptors: accepting pauses this long rather than spin on a queue it cannot take from.
constexpr std::chrono::milliseconds kAcceptPause{100};
// Event ids of the two descriptors that are not connections. nextConnection_ counts up from 1, so
// a connection's id meets neither 0 nor the largest 64-bit value.
constexpr std::uint64_t kListenerId = 0;
constexpr std::uint64_t kWakeId = ~std::uint64_t(0);
constexpr std::string_view kContinue = "HTTP/1.1 100 Continue\r\n\r\n";

// An unlisted status still gets a phrase, so the status line keeps its form; clients go by the
// number.
const char* reason(int status) {
    switch (status) {
        case 200:
            return "OK";
        case 201:
            return "Created";
        case 400:
            return "Bad Request";
        case 401:
            return "Unauthorized";
        case 403:
            return "Forbidden";
        case 404:
            return "Not Found";
        case 409:
            return "Conflict";
        case 413:
            return "Payload Too Large";
        case 431:
            return "Request Header Fields Too Large";
        case 500:
            return "Internal Server Error";
        case 501:
            return "Not Implemented";
        case 505:
            return "HTTP Version Not Supported";
        default:
            return "Status";
    }
}

}  // namespace

// One client's socket and its progress. The phase goes from Reading to Handling to Writing, then
// back to Reading when kept alive or on to Lingering; a refused request skips Handling. The
// destructor does not close fd, so HttpServer::close() has to run before an entry is erased.
struct HttpServer::Connection {
    enum class Phase { Reading, Handling, Writing, Lingering };

    Connection(int fd, std::uint64_t id, const Limits& limits)
        : fd(fd), id(id), reader(limits.maxHead, limits.maxBody) {}

    int fd;
    std::uint64_t id;
    RequestReader reader;
    Phase phase = Phase::Reading;
    bool started = false;  // the current request's first byte has come
    // Set once per request, so that later pieces of the body neither extend its deadline nor send
    // the 100 Continue again.
    bool inBody = false;
    // The descriptor is closed and its number may already belong to another socket, so nothing may
    // use fd from here on.
    bool dead = false;
    std::uint32_t watched = 0;  // epoll events asked for; 0 when not registered
    // What it limits depends on the phase. It is ignored during Handling, when the server itself
    // is at work.
    Clock::time_point deadline;
    std::string out;
    // How many bytes of out the kernel has taken; send() resumes from here.
    std::size_t sent = 0;
    bool closeAfter = false;
};

// Either descriptor may come out as -1 here; bind() checks both, so such a server never starts to
// listen.
HttpServer::HttpServer(Handler handler, Refusal refusal, Log log)
    : handler_(std::move(handler)),
      refusal_(std::move(refusal)),
      log_(std::move(log)),
      wake_(::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)),
      epoll_(::epoll_create1(EPOLL_CLOEXEC)),
      workers_(std::make_unique<WorkerPool>(kCoreWorkers, kMaxWorkers, kIdleWorkerEnd)) {}

// stop() comes first because run() uses these descriptors until it ends.
HttpServer::~HttpServer() {
    stop();
    for (int fd : {listener_, wake_, epoll_}) {
        if (fd >= 0) ::close(fd);
    }
}

// Only SO_REUSEADDR: SO_REUSEPORT would let a second shop share a taken port and split its requests.
// Accepted sockets get TCP_NODELAY too, so a reply is never held back for a delayed acknowledgement.
int HttpServer::bind(const char* host, int port) {
    // A server binds once: with a listener in place, a second call gives -1 and leaves the first
    // as it was.
    if (listener_ >= 0 || wake_ < 0 || epoll_ < 0 || port < 0 || port > 65535) return -1;
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) return -1;
    int yes = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    socklen_t size = sizeof address;
    // getsockname() overwrites the address with the one really bound, so asking for port 0 returns
    // the port the kernel picked. listener_ is set only after all four calls succeed.
    if (::inet_pton(AF_INET, host, &address.sin_addr) != 1 ||
        ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(fd, kListenBacklog) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
        ::close(fd);
        return -1;
    }
    listener_ = fd;
    return ntohs(address.sin_port);
}

// Each round waits for events, serves them, closes what is overdue and only then erases dead
// connections. Descriptors are watched level-triggered, so anything left unread is reported again
// in the next round.
bool HttpServer::run() {
    if (listener_ < 0) return false;
    {
        // Set under the lock so that a stop() from now on waits for the end. If stop() came
        // earlier, stopping_ is already true and the loop below is not entered.
        std::lock_guard lock(runMutex_);
        running_ = true;
    }
    epoll_event event{};
    event.events = EPOLLIN;
    event.data.u64 = kWakeId;
    ::epoll_ctl(epoll_, EPOLL_CTL_ADD, wake_, &event);
    event.data.u64 = kListenerId;
    ::epoll_ctl(epoll_, EPOLL_CTL_ADD, listener_, &event);

    std::vector<epoll_event> events(256);
    bool failed = false;
    while (!stopping_) {
        // The pause after running out of descriptors is over, so the listener is watched again. If
        // that fails, another pause starts.
        if (!accepting_ && Clock::now() >= acceptAgain_) {
            event.data.u64 = kListenerId;
            accepting_ = ::epoll_ctl(epoll_, EPOLL_CTL_ADD, listener_, &event) == 0;
            if (!accepting_) acceptAgain_ = Clock::now() + kAcceptPause;
        }
        const int ready = ::epoll_wait(epoll_, events.data(), int(events.size()), nextTimeout());
        // A signal that interrupts the wait gives -1 with EINTR; the round then handles no events
        // but still expires connections.
        if (ready < 0 && errno != EINTR) {
            failed = true;
            break;
        }
        for (int i = 0; i < ready; ++i) {
            const std::uint64_t id = events[i].data.u64;
            if (id == kListenerId) {
                accept();
            } else if (id == kWakeId) {
                // Reading sets the eventfd's counter back to zero, and several wake-ups may have
                // merged into one, so takeDone() empties the whole list. The read has to come
                // first: a reply queued after the list is taken raises the counter again and is
                // not missed.
                std::uint64_t count = 0;
                [[maybe_unused]] const auto got = ::read(wake_, &count, sizeof count);
                takeDone();
            } else if (const auto found = connections_.find(id); found != connections_.end()) {
                // Events carry an id and not a pointer or descriptor. Ids are not reused, so an
                // event for a connection that is gone finds nothing, whereas a descriptor number
                // could already belong to a new client.
                onEvent(*found->second, events[i].events);
            }
        }
        expire();
        std::erase_if(connections_, [](const auto& entry) { return entry.second->dead; });
    }

    for (auto& [id, connection] : connections_) close(*connection);
    connections_.clear();
    workers_->shutdown();
    // Notified under the lock: a stop() that sees the end may destroy the server at once.
    std::lock_guard lock(runMutex_);
    running_ = false;
    runEnded_.notify_all();
    // A loop that failed ended by itself, so the caller knows no stop() will come.
    return !failed;
}

// The flag is set before the write, so the loop sees it once woken. Without the write, an idle
// loop could sleep in epoll_wait() with no timeout and never look at the flag.
void HttpServer::stop() {
    stopping_ = true;
    const std::uint64_t one = 1;
    [[maybe_unused]] const auto wrote = ::write(wake_, &one, sizeof one);
    std::unique_lock lock(runMutex_);
    runEnded_.wait(lock, [this] { return !running_; });
}

// Takes every queued client until accept4() reports that none is left, which ends in the plain
// return below.
void HttpServer::accept() {
    for (;;) {
        const int fd = ::accept4(listener_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0) {
            // ECONNABORTED concerns just the one client that gave up while queued; the next may be
            // fine.
            if (errno == EINTR || errno == ECONNABORTED) continue;
            // The clients stay in the queue, so a watched listener would be reported again at once
            // and the loop would spin. It leaves the epoll set until acceptAgain_, and
            // nextTimeout() wakes the loop for that.
            if (errno == EMFILE || errno == ENFILE || errno == ENOBUFS || errno == ENOMEM) {
                ::epoll_ctl(epoll_, EPOLL_CTL_DEL, listener_, nullptr);
                accepting_ = false;
                acceptAgain_ = Clock::now() + kAcceptPause;
            }
            return;
        }
        int yes = 1;
        ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
        const std::uint64_t id = nextConnection_++;
        auto& connection =
            *connections_.emplace(id, std::make_unique<Connection>(fd, id, limits_)).first->second;
        // A client that connects and sends nothing is held to the head limit too, 2 seconds by
        // default. The first byte starts that time afresh in readRequest().
        connection.deadline = Clock::now() + limits_.head;
        watch(connection, EPOLLIN);
    }
}

// The event mask is not needed: a hang-up or an error shows in the result of the recv() or send()
// that follows.
void HttpServer::onEvent(Connection& connection, std::uint32_t) {
    if (connection.dead) return;
    switch (connection.phase) {
        case Connection::Phase::Reading:
            return receive(connection);
        case Connection::Phase::Writing:
            return send(connection);
        case Connection::Phase::Lingering:
            return linger(connection);
        case Connection::Phase::Handling:
            return;
    }
}

// Reads until the socket has no more or the request leaves the Reading phase. Bytes that arrive
// while a worker makes the reply stay in the kernel's buffer, which slows a client that sends
// ahead.
void HttpServer::receive(Connection& connection) {
    char buffer[16384];
    while (!connection.dead && connection.phase == Connection::Phase::Reading) {
        const ssize_t got = ::recv(connection.fd, buffer, sizeof buffer, 0);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return;
        // Zero means the client has ended its sending side; a half-received request is dropped
        // without a reply.
        if (got <= 0) return close(connection);
        connection.reader.add(std::string_view(buffer, static_cast<std::size_t>(got)));
        readRequest(connection);
    }
}

// Moves the connection on by what the reader has made of its bytes so far.
void HttpServer::readRequest(Connection& connection) {
    const auto state = connection.reader.state();
    // From the first byte the head limit replaces the connect or idle deadline. It is set once per
    // request, so sending one byte at a time gains a client no extra time.
    if (!connection.started && connection.reader.started()) {
        connection.started = true;
        connection.deadline = Clock::now() + limits_.head;
    }
    if (state == RequestReader::State::Body && !connection.inBody) {
        connection.inBody = true;
        connection.deadline = Clock::now() + limits_.body;
        // A client that asked for it may hold its body back until this line arrives. It goes out
        // directly, outside connection.out, so there is no way to resume it and a short write
        // closes the connection.
        if (connection.reader.expectsContinue() && ::send(connection.fd, kContinue.data(), kContinue.size(),
                                                          MSG_NOSIGNAL) != ssize_t(kContinue.size())) {
            return close(connection);
        }
    }
    if (state == RequestReader::State::Complete) return hand(connection);
    if (state == RequestReader::State::Failed) return refuse(connection, connection.reader.failure());
}

// The reply is made on a worker; the connection is not watched until it comes back.
void HttpServer::hand(Connection& connection) {
    connection.phase = Connection::Phase::Handling;
    // Unwatched, or level-triggered epoll would report waiting bytes over and over while nobody
    // reads them.
    watch(connection, 0);
    auto request = std::make_shared<HttpRequest>(connection.reader.take());
    // The job gets the connection's id and not a reference, since connections belong to the loop's
    // thread. It owns the request through the shared pointer.
    workers_->enqueue([this, id = connection.id, request] {
        Reply reply;
        try {
            reply = handler_(*request);
        } catch (...) {
            reply = refusal_(500);
        }
        if (log_) log_(*request, reply.status);
        Done done{id, replyBytes(*request, reply, !request->keepAlive), !request->keepAlive};
        {
            // Queued before the wake-up, so the loop finds the reply when it looks.
            std::lock_guard lock(doneMutex_);
            done_.push_back(std::move(done));
        }
        const std::uint64_t one = 1;
        [[maybe_unused]] const auto wrote = ::write(wake_, &one, sizeof one);
    });
}

// Runs on the loop's thread without a worker. The connection is closed afterwards, because after a
// request that could not be read there is no telling where the next one begins. A request that
// failed before its method was known is not logged.
void HttpServer::refuse(Connection& connection, int status) {
    const HttpRequest& request = connection.reader.request();
    const Reply reply = refusal_(status);
    if (log_ && !request.method.empty()) log_(request, status);
    startWriting(connection, replyBytes(request, reply, true), true);
}

void HttpServer::takeDone() {
    std::vector<Done> done;
    {
        // The swap keeps the lock short, so workers can queue replies while these are being
        // written.
        std::lock_guard lock(doneMutex_);
        done.swap(done_);
    }
    for (Done& reply : done) {
        const auto found = connections_.find(reply.connection);
        if (found == connections_.end() || found->second->phase != Connection::Phase::Handling) continue;
        startWriting(*found->second, std::move(reply.bytes), reply.close);
    }
}

// Sends at once instead of waiting for an event, so a reply that fits the socket's buffer needs no
// further round of the loop.
void HttpServer::startWriting(Connection& connection, std::string bytes, bool close) {
    connection.phase = Connection::Phase::Writing;
    connection.out = std::move(bytes);
    connection.sent = 0;
    connection.closeAfter = close;
    connection.deadline = Clock::now() + limits_.write;
    send(connection);
}

void HttpServer::send(Connection& connection) {
    while (connection.sent < connection.out.size()) {
        // MSG_NOSIGNAL turns a write to a closed connection into an error; otherwise SIGPIPE could
        // end the process.
        const ssize_t wrote = ::send(connection.fd, connection.out.data() + connection.sent,
                                     connection.out.size() - connection.sent, MSG_NOSIGNAL);
        if (wrote < 0 && errno == EINTR) continue;
        // EPOLLOUT is asked for only while the buffer is full, since a socket with room would be
        // reported in every round. If 60000 of 100000 bytes went out, the next call starts at byte
        // 60000.
        if (wrote < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return watch(connection, EPOLLOUT);
        if (wrote <= 0) return close(connection);
        connection.sent += static_cast<std::size_t>(wrote);
        connection.deadline = Clock::now() + limits_.write;
    }
    finishReply(connection);
}

// A kept-alive connection waits for its next request, which may have come already behind this one.
void HttpServer::finishReply(Connection& connection) {
    connection.out.clear();
    connection.out.shrink_to_fit();
    // Ending just the sending side tells the client that the reply is complete while linger() goes
    // on reading.
    if (connection.closeAfter) {
        ::shutdown(connection.fd, SHUT_WR);
        connection.phase = Connection::Phase::Lingering;
        connection.deadline = Clock::now() + kLinger;
        watch(connection, EPOLLIN);
        return;
    }
    connection.phase = Connection::Phase::Reading;
    connection.started = false;
    connection.inBody = false;
    connection.deadline = Clock::now() + limits_.idle;
    watch(connection, EPOLLIN);
    // Adding nothing makes the reader look at bytes it already holds from behind the last request.
    // They have left the socket, so no epoll event would announce them. The calls cannot nest far:
    // a complete request goes to a worker, and a refused one ends in Lingering.
    connection.reader.add({});
    readRequest(connection);
}

// Does not renew the deadline, so a client that keeps sending is still cut off after kLinger.
void HttpServer::linger(Connection& connection) {
    char buffer[16384];
    for (;;) {
        const ssize_t got = ::recv(connection.fd, buffer, sizeof buffer, 0);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return;
        if (got <= 0) return close(connection);
    }
}

void HttpServer::watch(Connection& connection, std::uint32_t events) {
    if (events == connection.watched) return;
    epoll_event event{};
    event.events = events;
    event.data.u64 = connection.id;
    // Zero events removes the descriptor rather than changing its mask to zero, because epoll
    // reports errors and hang-ups even when they are not asked for.
    const int operation = events == 0               ? EPOLL_CTL_DEL
                          : connection.watched == 0 ? EPOLL_CTL_ADD
                                                    : EPOLL_CTL_MOD;
    // A connection that cannot be watched would hear of nothing until its deadline, so it is
    // closed now.
    if (::epoll_ctl(epoll_, operation, connection.fd, &event) != 0 && events != 0) return close(connection);
    connection.watched = events;
}

// The connection goes from the map after the current round of events, so no caller is left holding it.
void HttpServer::close(Connection& connection) {
    if (connection.dead) return;
    connection.dead = true;
    if (connection.watched != 0) ::epoll_ctl(epoll_, EPOLL_CTL_DEL, connection.fd, nullptr);
    connection.watched = 0;
    ::close(connection.fd);
}

// Connections in Handling are passed over: a slow handler is not the client's doing, and the reply
// still needs its connection.
void HttpServer::expire() {
    const auto now = Clock::now();
    for (auto& [id, connection] : connections_) {
        if (!connection->dead && connection->phase != Connection::Phase::Handling &&
            connection->deadline <= now)
            close(*connection);
    }
}

// Milliseconds until the nearest deadline or the end of the accept pause; -1 waits without limit.
// The added 1 makes up for rounding down: with 0.4 ms left the cast gives 0, and the loop would
// spin until the deadline passed.
int HttpServer::nextTimeout() const {
    const auto now = Clock::now();
    std::optional<Clock::time_point> next;
    if (!accepting_) next = acceptAgain_;
    for (const auto& [id, connection] : connections_) {
        if (connection->dead || connection->phase == Connection::Phase::Handling) continue;
        if (!next || connection->deadline < *next) next = connection->deadline;
    }
    if (!next) return -1;
    if (*next <= now) return 0;
    return int(std::chrono::duration_cast<std::chrono::milliseconds>(*next - now).count()) + 1;
}

// The whole reply in one piece, so it goes out in one write.
std::string HttpServer::replyBytes(const HttpRequest& request, const Reply& reply, bool close) const {
    std::string bytes = "HTTP/1.1 " + std::to_string(reply.status) + " " + reason(reply.status) + "\r\n";
    if (!reply.contentType.empty()) bytes += "Content-Type: " + reply.contentType + "\r\n";
    bytes += "Content-Length: " + std::to_string(reply.body.size()) + "\r\n";
    if (close) {
        bytes += "Connection: close\r\n";
    } else {
        // The header counts whole seconds, so 5000 ms becomes 5, and 400 ms, which would round
        // down to 0, becomes 1.
        const auto idle = std::chrono::duration_cast<std::chrono::seconds>(limits_.idle).count();
        bytes += "Connection: keep-alive\r\nKeep-Alive: timeout=" + std::to_string(std::max<long>(idle, 1)) +
                 "\r\n";
    }
    bytes += "\r\n";
    // A HEAD reply still states the length the body would have, but must not carry it, or the
    // client would take those bytes for the start of the next reply.
    if (request.method != "HEAD") bytes += reply.body;
    return bytes;
}

}  // namespace demo_shop
