#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "net/JSON.h"

namespace kit {

class CurlTransfers;
class SerialQueue;

enum class HTTPMethod { GET, POST, PUT, DELETE_ };
const char* methodName(HTTPMethod method);  // "GET", "POST", "PUT", "DELETE"

enum class ParameterEncoding {
    queryString,  // onto the address, whatever the method
    form,         // URL encoding: onto the address for GET and DELETE, else a form body
    json,         // one compact JSON body
};

using HeaderFields = std::vector<std::pair<std::string, std::string>>;

// What a finished transfer does with the body: parse it as JSON, or hand the bytes on as they came.
enum class ReplyBody { json, bytes };

struct HTTPResponse {
    int statusCode = 0;
    std::string url;  // the final address, after redirects
    HeaderFields headers;

    // The first header of that name, compared case-insensitively.
    std::optional<std::string> header(std::string_view name) const;
};

// One finished request. On success `value` holds the parsed body (for a bytes reply, `error` is empty and
// `data` holds the body); on failure `error` says why. `response` and `data` are there whenever the server
// answered, whatever the outcome.
struct DataResponse {
    std::optional<HTTPResponse> response;
    std::optional<std::string> data;
    std::optional<JSON> value;
    std::string error;

    bool isSuccess() const { return value.has_value(); }
};

struct PreparedRequest {
    std::string url;
    HTTPMethod method = HTTPMethod::GET;
    HeaderFields headers;
    std::string body;
};

class HTTPClient;

// A request not yet sent. responseJSON() sends it; its handler runs exactly once, later, on the main run
// loop.
class DataRequest {
  public:
    DataRequest(DataRequest&&) = default;
    DataRequest& operator=(DataRequest&&) = default;
    DataRequest(const DataRequest&) = delete;
    DataRequest& operator=(const DataRequest&) = delete;

    // Lets only a status from 200 to 299 through; without it any status goes on to the JSON parse.
    DataRequest& validate();
    // Only the first call of either sends the request.
    void responseJSON(std::function<void(const DataResponse&)> handler);
    // The body is not parsed: success is an empty `error`, with the bytes in `data`.
    void responseData(std::function<void(const DataResponse&)> handler);

  private:
    friend class HTTPClient;
    DataRequest(HTTPClient& client, PreparedRequest request, std::string invalidReason);
    void send(ReplyBody body, std::function<void(const DataResponse&)> handler);

    HTTPClient* client_;
    PreparedRequest request_;
    std::string invalidReason_;  // set when the request cannot be sent at all
    bool validate_ = false;
    bool sent_ = false;
};

// The one HTTP client, used from the main thread: transfers move while the main run loop waits or pumps
// (it watches their sockets), and replies come back on it. TLS is always verified; redirects are followed
// only within the first address's origin.
class HTTPClient {
  public:
    static constexpr double kDefaultConnectTimeout = 15;
    static constexpr double kDefaultTotalTimeout = 60;
    static constexpr std::size_t kDefaultMaxReplyBytes = 32u * 1024 * 1024;
    // Bodies up to this size are parsed on the main loop just before their handler runs; larger ones on a
    // parsing thread, so neither the transfers nor the main loop wait for them. Replies of each kind are
    // delivered in the order their transfers finished; a small reply may overtake a large one still parsing.
    static constexpr std::size_t kParseOnMainUpTo = 64u * 1024;

    static HTTPClient& shared();
    ~HTTPClient();
    HTTPClient(const HTTPClient&) = delete;
    HTTPClient& operator=(const HTTPClient&) = delete;

    // `parameters` is an object; nested values travel as k[]/k[sub] and Booleans as 1/0 in URL encodings.
    DataRequest request(std::string url, HTTPMethod method, std::optional<JSON> parameters,
                        ParameterEncoding encoding, HeaderFields headers);
    // Sent as given; an explicit "Content-Type" is kept.
    DataRequest request(PreparedRequest request);

    // A query component: every byte but the unreserved characters, "/" and "?" is percent-encoded.
    static std::string escape(std::string_view component);

    // Requests whose handler has not run yet; the host waits on it for replies. Main thread only.
    std::size_t pendingCount() const { return pending_.size(); }
    // Replies on the parsing thread or on their way back from it, whether or not their request is still
    // waited for. Main thread only.
    std::size_t parsingCount() const { return parsing_; }
    // Nothing asked is still out and nothing that arrived is still on its way to the main loop.
    bool isSettled() const { return pending_.empty() && parsing_ == 0; }

    // Work that follows a reply and is too large for the main loop: `work` runs on the parsing thread, after
    // the replies already there, then `then` on the main loop; both count as parsing until `then` has run.
    // `then` is dropped when the client was reset meanwhile. Main thread only.
    void runBeside(std::function<void()> work, std::function<void()> then);

    void setTimeouts(double connectSeconds, double totalSeconds);
    void setMaxReplyBytes(std::size_t bytes);

  private:
    friend class DataRequest;
    using Handler = std::function<void(const DataResponse&)>;

    HTTPClient();
    void send(PreparedRequest request, bool validate, ReplyBody body, const std::string& invalidReason,
              Handler handler);
    void route(std::uint64_t id, ReplyBody body, DataResponse response);
    void deliver(std::uint64_t id, const DataResponse& response);
    void release(DataResponse response);
    void reset();

    std::unique_ptr<SerialQueue> parser_;
    std::unique_ptr<CurlTransfers> transfers_;
    std::map<std::uint64_t, Handler> pending_;  // main thread only
    std::size_t parsing_ = 0;                   // main thread only
    // A hand-back from before a reset, which the reset may have dropped, counts for nothing.
    std::uint64_t resets_ = 0;
    std::uint64_t nextId_ = 1;
    double connectTimeout_ = kDefaultConnectTimeout;
    double totalTimeout_ = kDefaultTotalTimeout;
    std::size_t maxReplyBytes_ = kDefaultMaxReplyBytes;
};

}  // namespace kit
