#pragma once

#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "DemoShop.h"
#include "foundation/Testing.h"

namespace demo_shop_testing {

using demo_shop::DemoShop;
using demo_shop::ShopCatalogue;
using demo_shop::ShopCredentials;
using Json = nlohmann::json;

// Credentials of the test's own, written out by hand so that a fault in the shop's encoding shows.
inline constexpr const char* kToken = "demo-token";
inline constexpr const char* kAppId = "demo-app";
inline constexpr const char* kAuthorization = "Basic ZGVtby10b2tlbjpkZW1vLWFwcA==";

struct Answer {
    int status = 0;
    Json body;
    std::string raw;
    std::string contentType;
};

inline Json cartLine(std::int64_t product, std::int64_t quantity, std::int64_t variation = 0) {
    Json line = {{"add-to-cart", product}, {"quantity", quantity}, {"product_id", product}};
    if (variation != 0) line["variation_id"] = variation;
    return line;
}

// The checkout block as the app builds it: eighteen keys, the second address line always empty.
inline Json checkoutBlock(const std::string& state, const std::string& shipping, const std::string& payment) {
    return {{"terms-field", 1},
            {"terms", "on"},
            {"order_comments", ""},
            {"payment_method", payment},
            {"shipping_method", shipping.empty() ? Json::array() : Json::array({shipping})},
            {"company", ""},
            {"address_1", "خیابان ولیعصر، پلاک ۱۲"},
            {"address_2", ""},
            {"city", "تهران"},
            {"state", state},
            {"postcode", "1234567890"},
            {"phone", "09120000000"},
            {"email", "demo@example.com"},
            {"country", "IR"},
            {"first_name", "سارا"},
            {"time_to_send_order", ""},
            {"time_to_receive_order", "شنبه - صبح، ۹ تا ۱۲"},
            {"last_name", "رضایی"}};
}

inline Json cartBody(std::int64_t customer, Json products, const std::string& coupon = "",
                     Json checkout = "") {
    return {{"customer_id", customer},
            {"products", std::move(products)},
            {"coupon_code", coupon},
            {"checkout", std::move(checkout)}};
}

// Starts the demo shop in-process on a free loopback port, with its own sample data, and talks to it
// as the app does.
class DemoShopFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        kit::testing::resetPlatform();
        startShop();
    }

    void TearDown() override { stopShop(); }

    void startShop() {
        std::string error;
        auto catalogue = ShopCatalogue::load(ShopCatalogue::defaultDataDir(), error, variant_);
        ASSERT_TRUE(catalogue) << error;
        shop_ = std::make_unique<DemoShop>(std::move(*catalogue), ShopCredentials(kToken, kAppId), stateDir_);
        if (headTimeout_) shop_->setRequestHeadTimeout(*headTimeout_);
        if (idleTimeout_) shop_->setIdleTimeout(*idleTimeout_);
        ASSERT_GT(shop_->bind(0), 0);
        server_ = std::thread([this] { shop_->run(); });
        client_ = std::make_unique<httplib::Client>("127.0.0.1", shop_->port());
        client_->set_connection_timeout(5);
        client_->set_read_timeout(10);
    }

    void stopShop() {
        client_.reset();
        if (shop_) shop_->stop();
        if (server_.joinable()) server_.join();
        shop_.reset();
    }

    static Answer answerOf(const httplib::Result& result) {
        Answer answer;
        if (!result) {
            ADD_FAILURE() << "no reply from the demo shop (error " << static_cast<int>(result.error()) << ")";
            return answer;
        }
        answer.status = result->status;
        answer.raw = result->body;
        answer.contentType = result->get_header_value("Content-Type");
        answer.body = Json::parse(result->body, nullptr, false);
        return answer;
    }

    Answer get(const std::string& path,
               const httplib::Headers& headers = {{"Authorization", kAuthorization}}) {
        return answerOf(client_->Get(path, headers));
    }

    Answer post(const std::string& path, const Json& body,
                const httplib::Headers& headers = {{"Authorization", kAuthorization}}) {
        return answerOf(client_->Post(path, headers, body.dump(), "application/json"));
    }

    Answer postForm(const std::string& path, const httplib::Params& form) {
        return answerOf(client_->Post(path, {{"Authorization", kAuthorization}}, form));
    }

    std::int64_t priceOf(std::int64_t product, std::int64_t variation = 0) {
        const Json record = get("/zephlon/products/" + std::to_string(product)).body["product"];
        if (variation == 0) return std::stoll(record.value("price", "0"));
        for (const Json& candidate : record["variations"]) {
            if (candidate["variation_id"] == variation) return candidate["display_price"].get<std::int64_t>();
        }
        ADD_FAILURE() << "no variation " << variation << " of product " << product;
        return 0;
    }

    // Set by a fixture's constructor to serve an options variant, to wait longer or shorter for a request
    // head or between kept-alive requests, or to keep the shop's state in a folder.
    std::string variant_;
    std::optional<std::chrono::milliseconds> headTimeout_;
    std::optional<std::chrono::milliseconds> idleTimeout_;
    std::filesystem::path stateDir_;
    std::unique_ptr<DemoShop> shop_;
    std::thread server_;
    std::unique_ptr<httplib::Client> client_;
};

}  // namespace demo_shop_testing
