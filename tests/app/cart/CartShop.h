#pragma once

#include <memory>
#include <string>

#include "core/GlobalVariables.h"
#include "support/LoopbackShop.h"
#include "support/RunLoopHelpers.h"

namespace carttest {

// The shop server of the cart tests, on loopback, and the settings pointed at it.
class CartShop {
  public:
    CartShop() : shop_(std::make_unique<support::LoopbackShop>()) { pointSettingsAtShop(); }

    support::LoopbackShop& operator*() { return *shop_; }
    support::LoopbackShop* operator->() { return shop_.get(); }

    void pointSettingsAtShop() { app::GlobalVariables::shared().ShopSetting.ServerName = shop_->baseURL(); }
    // An address on which nothing listens any more, so every request fails in transport.
    void pointSettingsAtClosedPort() {
        std::string closed;
        {
            support::LoopbackShop gone;
            closed = gone.baseURL();
        }
        app::GlobalVariables::shared().ShopSetting.ServerName = closed;
    }

    static support::LoopbackShop::Reply body(int status, std::string text,
                                             std::string contentType = "application/json") {
        support::LoopbackShop::Reply reply;
        reply.status = status;
        reply.body = std::move(text);
        reply.contentType = std::move(contentType);
        return reply;
    }

  private:
    std::unique_ptr<support::LoopbackShop> shop_;
};

// One outcome of a shop call as the tables give it: a reply served by the shop, or none for a transport
// failure.
struct Outcome {
    const char* name;
    std::optional<support::LoopbackShop::Reply> reply;
};

}  // namespace carttest
