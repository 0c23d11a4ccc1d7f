#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "JsonRead.h"

namespace demo_shop {

struct ProductQuery {
    std::optional<std::int64_t> categoryId;  // the category and every category below it
    std::string search;                      // part of the title, or the whole sku
    std::string sortBy = "date";  // "date", "price", "total_sales", "popularity", "rating", "title"
    bool ascending = false;
    bool onSaleOnly = false;
    std::int64_t page = 1;
    std::int64_t count = 10;
    std::vector<std::string> fields;  // the keys to keep; empty keeps the whole product
};

// The sample shop read from the data folder: options with the home layout, catalogue, pages, posts, checkout
// choices and the seed customers. Read once and never changed, so the server's threads share it freely.
class ShopCatalogue {
  public:
    // A variant names variants/<name>.json in the data folder: its keys replace those of options.json
    // (another home layout, an update message).
    static std::optional<ShopCatalogue> load(const std::filesystem::path& dataDir, std::string& error,
                                             const std::string& variant = {});
    static std::filesystem::path defaultDataDir();

    // The "data" of the options reply, with the overrides of the language when the data has them.
    Json options(std::string_view locale) const;
    std::string currency() const;
    const Json& checkoutFields() const;

    const Json* product(std::int64_t id) const;
    // The product whose sku is exactly the code; none for an empty code.
    const Json* productBySku(const std::string& sku) const;
    Json products(const ProductQuery& query) const;
    Json categories(std::optional<std::int64_t> parent) const;

    Json pageList() const;
    const Json* page(std::string_view pageId) const;
    Json posts(std::int64_t page, std::int64_t count) const;
    const Json* post(std::int64_t id) const;

    // Shipping rates that fit a province and a subtotal, and payment gateways, as the replies carry them.
    Json shippingRates(std::string_view state, std::int64_t subtotal) const;
    Json paymentGateways() const;
    const Json* gateway(std::string_view id) const;
    const Json* coupon(std::string_view code) const;
    Json deliveryTimes(std::string_view kind) const;  // "receive_time" or "send_time"

    const Json& customers() const { return customers_; }
    // Seed reviews by product id, replies nested in "child".
    const Json& reviews() const { return reviews_; }
    // Orders the shop holds from the start, for the last-order check.
    const Json& orders() const { return orders_; }
    // The push messages, newest first; a message with a "userid" is that customer's own.
    const Json& notifications() const { return notifications_; }

    // The lotteries with their leader boards, the fields a code registration asks for, one lottery by id.
    const Json& lotteries() const;
    const Json& lotteryUserFields() const;
    const Json* lottery(std::string_view id) const;
    // The products that buy wallet credit: those of the category named "Credit", which the app hides.
    Json creditProducts() const;
    // What one piece of a wallet-credit product adds to the wallet (its regular price); 0 for any other.
    std::int64_t creditValue(std::int64_t productId) const;

  private:
    ShopCatalogue() = default;
    std::string completeCategories();
    std::string completeHomeLotteries();
    bool inCategory(const Json& product, std::int64_t categoryId) const;

    Json options_;
    Json orders_;
    Json notifications_;
    Json products_;
    Json categories_;
    Json pages_;
    Json posts_;
    Json checkout_;
    Json customers_;
    Json lotteries_;
    Json reviews_;
};

}  // namespace demo_shop
