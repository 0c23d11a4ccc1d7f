#pragma once

#include <optional>
#include <string>

#include "foundation/RunLoop.h"

namespace kit {

// What the app is waiting for, for a front end that shows progress (the phone shows a spinner): the server
// it talks to, and the next try of a request that failed. Main thread only.
class ActivityStatus {
  public:
    struct Retry {
        int attempt = 0;
        TimeInterval due = 0;  // on the main run loop's clock
    };

    static ActivityStatus& shared();

    // "host:port" of the server the app is talking to; empty when unknown.
    const std::string& server() const { return server_; }
    void setServer(std::string server) { server_ = std::move(server); }

    const std::optional<Retry>& retry() const { return retry_; }
    void setRetry(std::optional<Retry> retry) { retry_ = retry; }

  private:
    std::string server_;
    std::optional<Retry> retry_;
};

}  // namespace kit
