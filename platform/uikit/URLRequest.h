#pragma once

#include <string>

#include "foundation/RunLoop.h"
#include "net/URL.h"

namespace kit {

// A request a web view loads: an address and how to ask for it.
struct URLRequest {
    explicit URLRequest(URL address) : url(std::move(address)) {}

    URL url;
    std::string httpMethod = "GET";
    TimeInterval timeoutInterval = 60;

    bool operator==(const URLRequest&) const = default;
};

}  // namespace kit
