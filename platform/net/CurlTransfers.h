#pragma once

#include <curl/curl.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "foundation/RunLoop.h"
#include "net/HTTPClient.h"

namespace kit {

struct TransferJob {
    std::uint64_t id = 0;
    PreparedRequest request;
    bool validate = false;
    ReplyBody body = ReplyBody::json;
    double connectTimeout = HTTPClient::kDefaultConnectTimeout;
    double totalTimeout = HTTPClient::kDefaultTotalTimeout;
    std::size_t maxReplyBytes = HTTPClient::kDefaultMaxReplyBytes;
};

// Runs transfers with a curl multi handle driven from the run loop: the loop watches the handle's sockets
// and wakes it for its time-outs, so a request crosses no thread. Finished transfers are handed to `done`,
// their bodies not yet parsed (no error and a body means "parse me"). Main thread only.
class CurlTransfers {
  public:
    using Done = std::function<void(std::uint64_t id, ReplyBody body, DataResponse response)>;

    CurlTransfers(RunLoop& loop, Done done);
    ~CurlTransfers();  // drops what is in flight
    CurlTransfers(const CurlTransfers&) = delete;
    CurlTransfers& operator=(const CurlTransfers&) = delete;

    // `done` may run inside the call, for a request that cannot start.
    void submit(TransferJob job);
    // Drops every transfer submitted so far without reporting it.
    void abortAll();

    struct Transfer;

  private:
    static int onSocket(CURL* easy, curl_socket_t socket, int what, void* self, void* socketData);
    static int onTimer(CURLM* multi, long timeoutMs, void* self);
    void watchSocket(curl_socket_t socket, int what);
    // Lets curl act on a ready socket (or its time-out), then takes what finished.
    void act(curl_socket_t socket, int events);
    void begin(std::unique_ptr<Transfer> transfer);
    void onDone(CURL* easy, CURLcode code);
    void finish(std::unique_ptr<Transfer> transfer, DataResponse response);
    void dropAll();
    CURL* takeEasy();
    void recycle(Transfer& transfer);

    RunLoop& loop_;
    Done done_;
    CURLM* multi_ = nullptr;
    std::map<curl_socket_t, RunLoop::WatchId> watches_;
    std::optional<RunLoop::TimerId> timer_;
    std::map<CURL*, std::unique_ptr<Transfer>> active_;
    std::vector<CURL*> idle_;  // reset handles for the next transfers
};

}  // namespace kit
