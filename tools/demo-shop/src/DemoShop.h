#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <mutex>
#include <ostream>
#include <regex>
#include <string>
#include <vector>

#include "HttpServer.h"
#include "PricedCart.h"
#include "ShopCatalogue.h"
#include "ShopCredentials.h"
#include "ShopRequest.h"
#include "ShopReviews.h"
#include "ShopState.h"

namespace demo_shop {

// The demo shop server: the app's REST interface over the sample catalogue, on 127.0.0.1 only. Every call
// but the images and the bank page needs the shop's credentials. bind() then run() (which blocks until
// stop(), callable from any thread). With a state folder (an existing one), what the shop learns (customers,
// carts, orders, reviews) is kept there across restarts.
class DemoShop {
  public:
    DemoShop(ShopCatalogue catalogue, ShopCredentials credentials,
             const std::filesystem::path& stateDir = {});
    ~DemoShop();
    DemoShop(const DemoShop&) = delete;
    DemoShop& operator=(const DemoShop&) = delete;

    // Binds 127.0.0.1:port (0 picks a free port); gives the bound port, or -1 when it cannot bind.
    int bind(int port);
    // Serves until stop(); false when it was not bound or failed.
    bool run();
    void stop();

    int port() const { return port_; }
    std::string baseURL() const;  // "http://127.0.0.1:PORT/"
    // How long a client may take to send a whole request head, and then its body, before the shop drops the
    // connection; and how long a kept-alive connection may wait for its next request. Set before run().
    void setRequestHeadTimeout(std::chrono::milliseconds timeout);
    void setRequestBodyTimeout(std::chrono::milliseconds timeout);
    void setIdleTimeout(std::chrono::milliseconds timeout);
    // One line per request ("GET /path 200"); none when no stream is set.
    void setLog(std::ostream* log);

  private:
    using Handler = ShopReply (DemoShop::*)(const ShopRequest&);
    struct Route {
        std::string method;
        std::regex path;
        Handler handler;
        bool needsCredentials = true;
    };

    void addRoutes();
    HttpServer::Reply dispatch(const HttpRequest& request);
    HttpServer::Reply write(const ShopReply& reply) const;
    void logLine(const HttpRequest& request, int status);

    // Public: the sample pictures, downloads and the demo bank page, which are opened without credentials.
    ShopReply image(const ShopRequest& request);
    ShopReply download(const ShopRequest& request);
    ShopReply bankPage(const ShopRequest& request);

    // Options, pages, catalogue and posts (DemoShopCatalogue.cpp).
    ShopReply options(const ShopRequest& request);
    ShopReply pages(const ShopRequest& request);
    ShopReply page(const ShopRequest& request);
    ShopReply productList(const ShopRequest& request);
    ShopReply homeProducts(const ShopRequest& request);
    ShopReply specialOffer(const ShopRequest& request);
    ShopReply product(const ShopRequest& request);
    ShopReply productsByIds(const ShopRequest& request);
    ShopReply productIdBySku(const ShopRequest& request);
    ShopReply variations(const ShopRequest& request);
    ShopReply allCategories(const ShopRequest& request);
    ShopReply childCategories(const ShopRequest& request);
    ShopReply posts(const ShopRequest& request);
    ShopReply post(const ShopRequest& request);

    // Lotteries and the wallet-credit products (DemoShopLottery.cpp).
    ShopReply lotteries(const ShopRequest& request);
    ShopReply lottery(const ShopRequest& request);
    ShopReply registerLotteryCode(const ShopRequest& request);
    ShopReply creditProducts(const ShopRequest& request);

    // Customers (DemoShopAccount.cpp).
    ShopReply registerCustomer(const ShopRequest& request);
    ShopReply updateCustomer(const ShopRequest& request);
    ShopReply fetchCustomer(const ShopRequest& request);
    ShopReply login(const ShopRequest& request);
    ShopReply walletCredit(const ShopRequest& request);
    ShopReply resetPassword(const ShopRequest& request);

    // Cart, checkout choices, orders (DemoShopCart.cpp, DemoShopCheckout.cpp).
    ShopReply syncCart(const ShopRequest& request);
    ShopReply storedCart(const ShopRequest& request);
    ShopReply addToCart(const ShopRequest& request);
    ShopReply applyCoupon(const ShopRequest& request);
    ShopReply shippingMethods(const ShopRequest& request);
    ShopReply paymentMethods(const ShopRequest& request);
    ShopReply receiveTimes(const ShopRequest& request);
    ShopReply sendTimes(const ShopRequest& request);
    ShopReply checkout(const ShopRequest& request);
    ShopReply order(const ShopRequest& request);

    // The order history, repay and the push messages (DemoShopOrders.cpp).
    ShopReply customerOrders(const ShopRequest& request);
    ShopReply orderPaymentURL(const ShopRequest& request);
    ShopReply notifications(const ShopRequest& request);

    // Reviews (DemoShopReviews.cpp).
    ShopReply flatReviews(const ShopRequest& request);
    ShopReply threadedReviews(const ShopRequest& request);
    ShopReply postComment(const ShopRequest& request);

    ProductQuery queryFrom(const ShopRequest& request) const;
    // A product, or a list of them, with the special offers' time left as of now.
    Json withOfferTimes(Json products) const;
    std::string checkoutRefusal(const PricedCart& cart, const Json& checkout) const;
    Json orderFrom(const PricedCart& cart, const Json& body, const Json& rate, const Json& gateway,
                   const std::string& userAgent) const;

    ShopCatalogue catalogue_;
    std::chrono::steady_clock::time_point started_ = std::chrono::steady_clock::now();
    ShopCredentials credentials_;
    ShopState state_;
    ShopReviews reviews_;
    std::vector<Route> routes_;
    std::mutex logMutex_;
    std::ostream* log_ = nullptr;
    int port_ = -1;
    // Last, so it stops (and its workers end) before anything its handlers use goes.
    HttpServer server_;
};

}  // namespace demo_shop
