#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "JsonRead.h"

namespace demo_shop {

class ShopCatalogue;

// The shop's reading of a cart request: the lines it can sell, priced from the catalogue (never from the
// request), with a note for every line it had to drop or cut, and the coupon in force.
class PricedCart {
  public:
    // No single line may exceed this, so that no total can leave the 64-bit range.
    static constexpr std::int64_t kMaxQuantity = 1000;

    // Reads "products" and, when present, "product_to_add" of a cart request body.
    static PricedCart fromRequest(const ShopCatalogue& catalogue, const Json& body);

    bool empty() const { return lines_.empty(); }
    bool allVirtual() const;
    std::int64_t subtotal() const;
    std::int64_t discount() const { return discount_; }
    const std::vector<std::string>& problems() const { return problems_; }

    // Applies a coupon (blank clears it); false, with a problem noted, when the code cannot be used.
    bool applyCoupon(const ShopCatalogue& catalogue, const std::string& code);
    const std::string& couponCode() const { return couponCode_; }
    std::int64_t couponId() const { return couponId_; }

    // The "data" of a cart reply: line_items, error, coupon_code, subtotal, discount_cart.
    Json replyData() const;
    // The line_items of an order placed from this cart.
    Json orderLines() const;

  private:
    struct Line {
        const Json* product = nullptr;
        const Json* variation = nullptr;
        std::int64_t quantity = 0;
    };

    void add(const ShopCatalogue& catalogue, const Json& entry);
    void cutToStock();
    std::int64_t lineTotal(const Line& line) const;
    std::string lineTitle(const Line& line) const;

    std::vector<Line> lines_;
    std::vector<std::string> problems_;
    std::string couponCode_;
    std::int64_t couponId_ = 0;
    std::int64_t discount_ = 0;
};

}  // namespace demo_shop
