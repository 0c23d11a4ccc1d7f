/*
 * Turns each TransferJob into a DataResponse on the run loop: submit fixes the deadline, begin
 * checks the request, sets up an easy handle and adds it to the multi handle, and curl then asks
 * through onSocket and onTimer what to wait for. When the loop reports a socket or the time-out,
 * act lets curl work and passes finished handles to onDone, which returns to begin for a redirect
 * or goes on to finish, the one place that calls done_. active_ owns the running transfers and
 * idle_ keeps spare handles. A handle must leave active_ and the multi handle before it is
 * recycled.
 */
#include "net/CurlTransfers.h"

#include <poll.h>

#include <algorithm>
#include <chrono>
#include <cstring>

#include "net/RequestEncoding.h"
#include "net/URL.h"

namespace kit {

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kMaxRedirects = 5;
// Easy handles kept for reuse: making one per request cost a round trip more than its transfer's setup.
constexpr std::size_t kIdleHandles = 8;

bool isRedirect(long status) {
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

// At least 1, because curl reads 0 as "no limit of mine": 0.0004 seconds would truncate to 0 and
// lift the total time-out instead of ending the request at once.
long milliseconds(double seconds) {
    return std::max(1L, static_cast<long>(seconds * 1000));
}

std::string trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return std::string();
    const auto last = text.find_last_not_of(" \t\r\n");
    return std::string(text.substr(first, last - first + 1));
}

}  // namespace

// One request through all its redirect hops. curl holds raw pointers to this object, its body and
// its header list, so it lives on the heap and only the unique_ptr to it moves.
struct CurlTransfers::Transfer {
    explicit Transfer(TransferJob j) : job(std::move(j)) {}
    ~Transfer() { release(); }

    // The easy handle goes first because it still refers to the header list. Both pointers are
    // nulled, so the destructor can run this again after recycle has.
    void release() {
        if (easy) curl_easy_cleanup(easy);
        if (headerList) curl_slist_free_all(headerList);
        easy = nullptr;
        headerList = nullptr;
    }

    TransferJob job;  // job.request is the current hop: a redirect rewrites its address and method
    int hops = 0;
    // Set once in submit and shared by all hops, so redirects can't stretch the total time-out.
    Clock::time_point deadline;
    CURL* easy = nullptr;
    curl_slist* headerList = nullptr;
    std::string received;
    HeaderFields receivedHeaders;
    // Tells failureText that onBody stopped the transfer, since curl itself then reports just a
    // write error.
    bool overCap = false;
};

namespace {

using Transfer = CurlTransfers::Transfer;

// Room for the announced length at once: grown by doubling, a large body would leave its smaller buffers
// behind in the heap.
void reserveAnnounced(Transfer& transfer) {
    // Stays -1 when the server announced no length; the buffer then grows as the data comes.
    curl_off_t length = -1;
    if (curl_easy_getinfo(transfer.easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length) != CURLE_OK) return;
    if (length > 0 && static_cast<std::size_t>(length) <= transfer.job.maxReplyBytes) {
        transfer.received.reserve(static_cast<std::size_t>(length));
    }
}

// curl may call this many times per reply. Returning fewer bytes than it offered makes it end the
// transfer with an error, which is how the cap is enforced: with a cap of 1000 and 900 received, a
// piece of 200 is refused whole.
size_t onBody(char* data, size_t size, size_t count, void* context) {
    auto* transfer = static_cast<Transfer*>(context);
    const size_t bytes = size * count;
    if (transfer->received.size() + bytes > transfer->job.maxReplyBytes) {
        transfer->overCap = true;
        return 0;
    }
    if (transfer->received.empty()) reserveAnnounced(*transfer);
    transfer->received.append(data, bytes);
    return bytes;
}

size_t onHeader(char* data, size_t size, size_t count, void* context) {
    auto* transfer = static_cast<Transfer*>(context);
    // The data is not null-terminated, hence the view with an explicit length. A line with neither
    // "HTTP/" nor a colon, such as the blank one that ends the block, is skipped.
    const std::string_view line(data, size * count);
    // Each status line (a 100 Continue, then the real one) starts a new header block.
    if (line.rfind("HTTP/", 0) == 0) {
        transfer->receivedHeaders.clear();
    } else if (const auto colon = line.find(':'); colon != std::string_view::npos) {
        transfer->receivedHeaders.emplace_back(trimmed(line.substr(0, colon)),
                                               trimmed(line.substr(colon + 1)));
    }
    return size * count;
}

// A line break in a field would start another header line in the request, a colon in the name
// would move the split between name and value, and a null byte would cut the line short where
// headerList passes it as a C string.
bool headerFieldIsSafe(const std::pair<std::string, std::string>& header) {
    auto hasBreak = [](const std::string& text) {
        return text.find_first_of("\r\n", 0) != std::string::npos;
    };
    if (header.first.empty() || header.first.find(':') != std::string::npos) return false;
    return !hasBreak(header.first) && !hasBreak(header.second) &&
           header.first.find('\0') == std::string::npos && header.second.find('\0') == std::string::npos;
}

curl_slist* headerList(const HeaderFields& headers) {
    curl_slist* list = nullptr;
    for (const auto& [name, value] : headers) {
        // "Name;" is how curl sends a header with an empty value.
        const std::string line = value.empty() ? name + ";" : name + ": " + value;
        list = curl_slist_append(list, line.c_str());
    }
    // No "Expect: 100-continue" round trip for larger bodies.
    return curl_slist_append(list, "Expect:");
}

// Expects a handle with its options reset. A body is sent through curl's POST mode whatever the
// method is, and CUSTOMREQUEST then replaces just the word on the request line: a PUT with a body
// is a POST transfer named "PUT".
void setMethod(CURL* easy, const PreparedRequest& request) {
    const bool hasBody = !request.body.empty();
    if (request.method == HTTPMethod::GET && !hasBody) {
        curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
        return;
    }
    if (request.method == HTTPMethod::DELETE_ && !hasBody) {
        curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, "DELETE");
        return;
    }
    curl_easy_setopt(easy, CURLOPT_POST, 1L);
    curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
    // curl does not copy this data, so the body must stay unchanged until the handle is out of the
    // multi handle. The size is given separately because the body may hold null bytes.
    curl_easy_setopt(easy, CURLOPT_POSTFIELDS, request.body.data());
    if (request.method != HTTPMethod::POST)
        curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, methodName(request.method));
}

std::string failureText(const Transfer& transfer, CURLcode code) {
    // Two ways to exceed the cap: curl refuses an announced length, or onBody counts too many
    // bytes. Both get the same text.
    if (transfer.overCap || code == CURLE_FILESIZE_EXCEEDED) {
        return "The reply is larger than " + std::to_string(transfer.job.maxReplyBytes) + " bytes";
    }
    if (code == CURLE_OPERATION_TIMEDOUT) return "The request timed out";
    return std::string("The transfer failed: ") + curl_easy_strerror(code);
}

DataResponse failure(std::string error) {
    DataResponse response;
    response.error = std::move(error);
    return response;
}

DataResponse completed(Transfer& transfer, long status) {
    DataResponse response;
    char* effective = nullptr;
    // The string belongs to the easy handle, so it is copied into the response before finish
    // recycles that handle.
    curl_easy_getinfo(transfer.easy, CURLINFO_EFFECTIVE_URL, &effective);
    response.response =
        HTTPResponse{static_cast<int>(status), effective ? effective : transfer.job.request.url,
                     std::move(transfer.receivedHeaders)};
    response.data = std::move(transfer.received);
    // The body is parsed elsewhere (HTTPClient), so that this loop only moves bytes.
    if (transfer.job.validate && (status < 200 || status > 299)) {
        response.error = "The reply status " + std::to_string(status) + " is outside 200-299";
    }
    return response;
}

// Points the transfer at the redirect's target; an error text when the redirect may not be followed.
std::optional<std::string> followRedirect(Transfer& transfer, long status, const char* location) {
    // Five redirects are followed; the sixth raises hops to 6 and ends the request.
    if (++transfer.hops > kMaxRedirects) return "Too many redirects";
    const auto from = URL::parse(transfer.job.request.url);
    const auto to = URL::parse(location);
    // The request's headers go out again on the next hop, so the target has to share the origin of
    // the current one.
    if (!from || !to || !sameOrigin(*from, *to)) return "A redirect to another origin was refused";
    // libcurl would send the user information as credentials of its own.
    if (to->userInfo) return "A redirect to an address with a user name or password was refused";
    PreparedRequest& request = transfer.job.request;
    request.url = to->absoluteString;
    // A 303 turns every method into GET, while 301 and 302 do so just for POST. A PUT answered
    // with 302, or a POST answered with 307, is repeated with its method and body.
    const bool becomesGet =
        status == 303 || ((status == 301 || status == 302) && request.method == HTTPMethod::POST);
    if (becomesGet && request.method != HTTPMethod::GET) {
        request.method = HTTPMethod::GET;
        request.body.clear();
        // The body is gone, so the header describing it goes too.
        std::erase_if(request.headers, [](const auto& header) {
            return request_encoding::sameHeaderName(header.first, "Content-Type");
        });
    }
    // What the redirect reply carried must not be mixed into the next hop's body or counted
    // against its cap.
    transfer.received.clear();
    transfer.receivedHeaders.clear();
    return std::nullopt;
}

}  // namespace

CurlTransfers::CurlTransfers(RunLoop& loop, Done done)
    : loop_(loop), done_(std::move(done)), multi_(curl_multi_init()) {
    // curl keeps this object's address for both callbacks, so the object must stay where it is as
    // long as multi_ exists.
    curl_multi_setopt(multi_, CURLMOPT_SOCKETFUNCTION, &CurlTransfers::onSocket);
    curl_multi_setopt(multi_, CURLMOPT_SOCKETDATA, this);
    curl_multi_setopt(multi_, CURLMOPT_TIMERFUNCTION, &CurlTransfers::onTimer);
    curl_multi_setopt(multi_, CURLMOPT_TIMERDATA, this);
}

CurlTransfers::~CurlTransfers() {
    dropAll();
    for (CURL* easy : idle_) curl_easy_cleanup(easy);
    // Closing connections can still call onSocket, so watches_ has to be usable here; watches left
    // afterwards are removed below. The timer is cancelled because its closure holds this object.
    curl_multi_cleanup(multi_);
    for (const auto& [socket, watch] : watches_) loop_.unwatch(watch);
    if (timer_) loop_.cancel(*timer_);
}

void CurlTransfers::submit(TransferJob job) {
    auto transfer = std::make_unique<Transfer>(std::move(job));
    const double total = transfer->job.totalTimeout;
    transfer->deadline = Clock::now() + std::chrono::microseconds(static_cast<long long>(total * 1e6));
    begin(std::move(transfer));
}

void CurlTransfers::abortAll() {
    dropAll();
}

int CurlTransfers::onSocket(CURL*, curl_socket_t socket, int what, void* self, void*) {
    static_cast<CurlTransfers*>(self)->watchSocket(socket, what);
    return 0;
}

// Keeps one watch per socket in step with what curl wants: removed, changed or newly added.
// CURL_POLL_INOUT has both bits set and so becomes POLLIN | POLLOUT.
void CurlTransfers::watchSocket(curl_socket_t socket, int what) {
    const auto found = watches_.find(socket);
    if (what == CURL_POLL_REMOVE) {
        if (found == watches_.end()) return;
        loop_.unwatch(found->second);
        watches_.erase(found);
        return;
    }
    const short events =
        static_cast<short>(((what & CURL_POLL_IN) ? POLLIN : 0) | ((what & CURL_POLL_OUT) ? POLLOUT : 0));
    if (found != watches_.end()) return loop_.rewatch(found->second, events);
    watches_[socket] = loop_.watch(socket, events, [this, socket](short revents) {
        int flags = 0;
        // A hang-up counts as readable so that curl reads the remaining data and notices the end
        // itself.
        if (revents & (POLLIN | POLLHUP)) flags |= CURL_CSELECT_IN;
        if (revents & POLLOUT) flags |= CURL_CSELECT_OUT;
        if (revents & (POLLERR | POLLNVAL)) flags |= CURL_CSELECT_ERR;
        act(socket, flags);
    });
}

// curl asks for one time-out at a time; acting on it from inside this callback is not allowed.
int CurlTransfers::onTimer(CURLM*, long timeoutMs, void* context) {
    auto* self = static_cast<CurlTransfers*>(context);
    // A new time-out replaces the old one, and a negative value just cancels it.
    if (self->timer_) self->loop_.cancel(*std::exchange(self->timer_, std::nullopt));
    if (timeoutMs >= 0) {
        self->timer_ = self->loop_.scheduleOnRealClock(static_cast<double>(timeoutMs) / 1000, [self] {
            // Cleared before act, since curl may call onTimer from there: the fired timer must not
            // be cancelled, nor a newly set one forgotten.
            self->timer_.reset();
            self->act(CURL_SOCKET_TIMEOUT, 0);
        });
    }
    return 0;
}

void CurlTransfers::act(curl_socket_t socket, int events) {
    int running = 0;
    // One action can finish several transfers, so the messages are read until none is left. The
    // result is passed on by value because removing the handle in onDone invalidates the message.
    curl_multi_socket_action(multi_, socket, events, &running);
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(multi_, &left)) {
        if (message->msg == CURLMSG_DONE) onDone(message->easy_handle, message->data.result);
    }
}

void CurlTransfers::begin(std::unique_ptr<Transfer> transfer) {
    const PreparedRequest& request = transfer->job.request;
    // Runs on every hop. A failure here goes through finish, so done_ can be called before submit
    // returns.
    if (!std::all_of(request.headers.begin(), request.headers.end(), headerFieldIsSafe)) {
        return finish(std::move(transfer), failure("A header field holds a line break or is malformed"));
    }
    // With a total of 30 seconds and 12 spent on the first hop, the next one gets 18. The connect
    // time-out starts anew per hop.
    const auto remaining = std::chrono::duration<double>(transfer->deadline - Clock::now()).count();
    if (remaining <= 0) return finish(std::move(transfer), failure("The request timed out"));
    // After a redirect this hands back the previous hop's handle and header list; a first hop has
    // neither.
    recycle(*transfer);
    CURL* easy = takeEasy();
    if (easy == nullptr) return finish(std::move(transfer), failure("The transfer could not start"));
    transfer->easy = easy;
    transfer->headerList = headerList(request.headers);
    curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    // Redirects are left to onDone, so that followRedirect can check each target.
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(easy, CURLOPT_VERBOSE, 0L);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, milliseconds(transfer->job.connectTimeout));
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, milliseconds(remaining));
    // Covers announced lengths; onBody also catches replies that announce none.
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(transfer->job.maxReplyBytes));
    curl_easy_setopt(easy, CURLOPT_USERAGENT, "tulvenmark");
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer->headerList);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, onBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, onHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, transfer.get());
    setMethod(easy, request);
    if (curl_multi_add_handle(multi_, easy) != CURLM_OK) {
        return finish(std::move(transfer), failure("The transfer could not start"));
    }
    // Adding the handle can do no more than schedule a time-out through onTimer, so no transfer
    // finishes before it is listed here.
    active_[easy] = std::move(transfer);
}

void CurlTransfers::onDone(CURL* easy, CURLcode code) {
    auto found = active_.find(easy);
    if (found == active_.end()) return;
    // Taken out of active_ first: recycle keeps just handles that are not listed there, and done_
    // may submit or abort, which changes the map.
    std::unique_ptr<Transfer> transfer = std::move(found->second);
    active_.erase(found);
    curl_multi_remove_handle(multi_, easy);
    if (code != CURLE_OK) {
        // Worded before the transfer is handed on: argument order is not fixed.
        DataResponse failed = failure(failureText(*transfer, code));
        return finish(std::move(transfer), std::move(failed));
    }
    long status = 0;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    char* location = nullptr;
    // With following switched off, curl still reports where it would have gone, as an absolute
    // address. It is null without a Location header, and the 3xx then ends as an ordinary reply.
    curl_easy_getinfo(easy, CURLINFO_REDIRECT_URL, &location);
    if (isRedirect(status) && location != nullptr) {
        if (auto refused = followRedirect(*transfer, status, location)) {
            return finish(std::move(transfer), failure(std::move(*refused)));
        }
        return begin(std::move(transfer));
    }
    DataResponse response = completed(*transfer, status);
    finish(std::move(transfer), std::move(response));
}

void CurlTransfers::finish(std::unique_ptr<Transfer> transfer, DataResponse response) {
    // Copied out because the transfer is destroyed before done_ runs. By then its handle is back
    // in idle_, ready for a request that done_ submits.
    const auto id = transfer->job.id;
    const auto body = transfer->job.body;
    recycle(*transfer);
    transfer.reset();
    done_(id, body, std::move(response));
}

CURL* CurlTransfers::takeEasy() {
    if (idle_.empty()) return curl_easy_init();
    CURL* easy = idle_.back();
    idle_.pop_back();
    return easy;
}

// Keeps the easy handle of a transfer that is out of the multi handle, with every option reset; a
// transfer still in it keeps its handle for its destructor.
void CurlTransfers::recycle(Transfer& transfer) {
    if (transfer.easy != nullptr && active_.count(transfer.easy) == 0 && idle_.size() < kIdleHandles) {
        // The reset drops the options that point into this transfer, which may be freed next. When
        // idle_ already holds 8 handles, release cleans this one up instead.
        curl_easy_reset(transfer.easy);
        idle_.push_back(std::exchange(transfer.easy, nullptr));
    }
    transfer.release();
}

void CurlTransfers::dropAll() {
    // A handle must leave the multi handle before it is cleaned up, which clear() does through the
    // destructors. Nothing reaches done_.
    for (auto& [easy, transfer] : active_) curl_multi_remove_handle(multi_, easy);
    active_.clear();
}

}  // namespace kit
