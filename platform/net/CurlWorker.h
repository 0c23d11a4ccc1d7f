#pragma once

#include <curl/curl.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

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

// Runs transfers on one thread with a curl multi handle. Finished transfers are handed to `done` on that
// thread, their bodies not yet parsed (no error and a body means "parse me"); it must only pass them on.
class CurlWorker {
  public:
    using Done = std::function<void(std::uint64_t id, ReplyBody body, DataResponse response)>;

    explicit CurlWorker(Done done);
    ~CurlWorker();  // stops the thread and drops what is in flight
    CurlWorker(const CurlWorker&) = delete;
    CurlWorker& operator=(const CurlWorker&) = delete;

    void submit(TransferJob job);
    // Drops every transfer submitted so far without reporting it.
    void abortAll();

    struct Transfer;

  private:
    void run();
    void begin(std::unique_ptr<Transfer> transfer);
    void onDone(CURL* easy, CURLcode code);
    void finish(std::unique_ptr<Transfer> transfer, DataResponse response);
    void dropAll();
    CURL* takeEasy();
    void recycle(Transfer& transfer);

    Done done_;
    CURLM* multi_ = nullptr;
    std::mutex mutex_;
    std::vector<TransferJob> incoming_;
    bool abort_ = false;
    bool stopping_ = false;
    std::map<CURL*, std::unique_ptr<Transfer>> active_;  // worker thread only
    std::vector<CURL*> idle_;                            // reset handles for the next transfers; worker only
    std::thread thread_;
};

}  // namespace kit
