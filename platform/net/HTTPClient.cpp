/*
 * Gives each sent request an id, keeps its handler in pending_ under that id and calls it at most
 * once, from a task posted to the main run loop. DataRequest collects the options and hands them
 * to HTTPClient::send, which submits a transfer; its raw reply comes back through route, is parsed
 * on the main loop or on the parser's queue depending on size, and ends in deliver. reset empties
 * pending_ and raises resets_, so late results find no handler and leave the new counts alone.
 */
#include "net/HTTPClient.h"

#include <curl/curl.h>

#include "foundation/RunLoop.h"
#include "foundation/SerialQueue.h"
#include "foundation/Testing.h"
#include "net/CurlTransfers.h"
#include "net/RequestEncoding.h"
#include "net/URL.h"

namespace kit {

namespace {

bool keptByEscape(unsigned char c) {
    // Besides letters, digits and "-._~", the slash and question mark stay as they are; "&", "="
    // and "+" are escaped.
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '~' || c == '/' || c == '?';
}

// A reply the transfer left unparsed gets its value, or the reason it has none.
void parseBody(DataResponse& response) {
    // A reply that already has an error keeps it, with its body unparsed.
    if (!response.error.empty() || !response.data || response.value) return;
    if (auto value = JSON::parseStrict(*response.data)) {
        response.value = std::move(*value);
    } else {
        // A 204 reply to responseJSON ends here with the "empty" text, as there is no JSON in it.
        response.error = response.data->empty() ? "The reply body is empty" : "The reply body is not JSON";
    }
}

}  // namespace

const char* methodName(HTTPMethod method) {
    switch (method) {
        case HTTPMethod::GET:
            return "GET";
        case HTTPMethod::POST:
            return "POST";
        case HTTPMethod::PUT:
            return "PUT";
        case HTTPMethod::DELETE_:
            return "DELETE";
    }
    return "GET";
}

std::optional<std::string> HTTPResponse::header(std::string_view name) const {
    // The first match wins, so of several fields with the same name just one is returned.
    for (const auto& [key, value] : headers) {
        if (request_encoding::sameHeaderName(key, name)) return value;
    }
    return std::nullopt;
}

DataRequest::DataRequest(HTTPClient& client, PreparedRequest request, std::string invalidReason)
    : client_(&client), request_(std::move(request)), invalidReason_(std::move(invalidReason)) {}

DataRequest& DataRequest::validate() {
    // Read when the request is sent, so it has to be set before responseJSON or responseData.
    validate_ = true;
    return *this;
}

void DataRequest::responseJSON(std::function<void(const DataResponse&)> handler) {
    send(ReplyBody::json, std::move(handler));
}

void DataRequest::responseData(std::function<void(const DataResponse&)> handler) {
    send(ReplyBody::bytes, std::move(handler));
}

void DataRequest::send(ReplyBody body, std::function<void(const DataResponse&)> handler) {
    // The prepared request is moved out below, so a DataRequest sends once; a second call does
    // nothing and its handler never runs.
    if (sent_) return;
    sent_ = true;
    client_->send(std::move(request_), validate_, body, invalidReason_, std::move(handler));
}

HTTPClient& HTTPClient::shared() {
    static HTTPClient client;
    return client;
}

HTTPClient::HTTPClient() {
    // Made first so that it is destroyed last: the transfers watch it and the parser posts to it.
    RunLoop& loop = RunLoop::main();
    // Must come before CurlTransfers is made, whose constructor creates the multi handle.
    curl_global_init(CURL_GLOBAL_DEFAULT);
    parser_ = std::make_unique<SerialQueue>();
    transfers_ = std::make_unique<CurlTransfers>(
        loop, [this](std::uint64_t id, ReplyBody body, DataResponse response) {
            route(id, body, std::move(response));
        });
    testing::registerReset("net.HTTPClient", [] { shared().reset(); });
}

HTTPClient::~HTTPClient() {
    // The transfers go first, dropping what is in flight while the parser still exists, and curl's
    // global state goes after its last handle.
    transfers_.reset();
    parser_.reset();
    curl_global_cleanup();
}

DataRequest HTTPClient::request(std::string url, HTTPMethod method, std::optional<JSON> parameters,
                                ParameterEncoding encoding, HeaderFields headers) {
    return request(
        request_encoding::prepare(std::move(url), method, parameters, encoding, std::move(headers)));
}

// A bad address is not reported here: the reason travels with the DataRequest and reaches the
// handler as an error once it is sent.
DataRequest HTTPClient::request(PreparedRequest prepared) {
    const auto url = URL::parse(prepared.url);
    std::string invalid;
    if (!url || !url->isWeb()) {
        invalid = "The address is not a valid http or https URL";
    } else if (url->userInfo) {
        // libcurl would turn it into an Authorization header of its own.
        invalid = "The address holds a user name or password, which is not sent";
    }
    return DataRequest(*this, std::move(prepared), std::move(invalid));
}

// Works byte by byte, so a UTF-8 "é" (C3 A9) becomes "%C3%A9", and "a b/c" becomes "a%20b/c".
std::string HTTPClient::escape(std::string_view component) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(component.size());
    for (char ch : component) {
        // A plain char may be negative, and c >> 4 would then index outside kHex.
        const auto c = static_cast<unsigned char>(ch);
        if (keptByEscape(c)) {
            out += ch;
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 0x0F];
        }
    }
    return out;
}

void HTTPClient::setTimeouts(double connectSeconds, double totalSeconds) {
    connectTimeout_ = connectSeconds;
    totalTimeout_ = totalSeconds;
}

void HTTPClient::setMaxReplyBytes(std::size_t bytes) {
    maxReplyBytes_ = bytes;
}

void HTTPClient::send(PreparedRequest request, bool validate, ReplyBody body,
                      const std::string& invalidReason, Handler handler) {
    const std::uint64_t id = nextId_++;
    pending_.emplace(id, std::move(handler));
    if (!invalidReason.empty()) {
        DataResponse response;
        response.error = invalidReason;
        // Posted rather than called, so a handler does not run inside send, whatever the outcome.
        RunLoop::main().post([this, id, response] { deliver(id, response); });
        return;
    }
    // The limits are copied into the job, so later changes to them affect just later requests.
    transfers_->submit(
        TransferJob{id, std::move(request), validate, body, connectTimeout_, totalTimeout_, maxReplyBytes_});
}

void HTTPClient::route(std::uint64_t id, ReplyBody body, DataResponse response) {
    if (body == ReplyBody::bytes) {
        RunLoop::main().post([this, id, response = std::move(response)] { deliver(id, response); });
        return;
    }
    if (response.data && response.data->size() > kParseOnMainUpTo) {
        // Counted on the main thread along with the current resets_. If a reset comes during the
        // parse, parsing_ is 0 again and may count newer work; the old task sees that resets_
        // differs and leaves the count alone.
        ++parsing_;
        parser_->tryPost([this, id, resets = resets_, response = std::move(response)]() mutable {
            parseBody(response);
            RunLoop::main().post([this, id, resets, response = std::move(response)]() mutable {
                deliver(id, response);
                // Counted down after the handler, so whoever waits for quiet also sees what it started.
                if (resets == resets_ && parsing_ > 0) --parsing_;
                release(std::move(response));
            });
        });
        return;
    }
    RunLoop::main().post([this, id, response = std::move(response)]() mutable {
        // A reply whose request was dropped meanwhile is not worth parsing.
        if (pending_.count(id) != 0) parseBody(response);
        deliver(id, response);
    });
}

void HTTPClient::deliver(std::uint64_t id, const DataResponse& response) {
    auto found = pending_.find(id);
    if (found == pending_.end()) return;
    // Moved out and erased before the call, because the handler may send requests or reset the
    // client, which changes pending_.
    Handler handler = std::move(found->second);
    pending_.erase(found);
    if (handler) handler(response);
}

// Runs work on the parser's queue and then the second function on the main loop, counted in
// parsing_ like a large reply. After a reset in between, work has still run but the second
// function is skipped.
void HTTPClient::runBeside(std::function<void()> work, std::function<void()> then) {
    ++parsing_;
    parser_->tryPost([this, resets = resets_, work = std::move(work), then = std::move(then)]() mutable {
        if (work) work();
        RunLoop::main().post([this, resets, then = std::move(then)] {
            if (resets != resets_) return;
            if (then) then();
            if (parsing_ > 0) --parsing_;
        });
    });
}

// Freeing the tree of a large reply takes as long as parsing it did, so the parser's thread does that too.
// Whatever a handler kept of it stays shared and alive.
void HTTPClient::release(DataResponse response) {
    parser_->tryPost([response = std::move(response)] {});
}

void HTTPClient::reset() {
    transfers_->abortAll();
    // nextId_ is not set back: a reply still on its way keeps an id that no new request can get,
    // so deliver drops it.
    pending_.clear();
    parsing_ = 0;
    ++resets_;
    connectTimeout_ = kDefaultConnectTimeout;
    totalTimeout_ = kDefaultTotalTimeout;
    maxReplyBytes_ = kDefaultMaxReplyBytes;
}

}  // namespace kit
