/*
 * Builds the request that the cart calls and the checkout start from, using the shared cart and
 * the current customer. The caller adds what its own call needs, such as the product to add or the
 * checkout details.
 */
#include "cart/ShoppingCart.h"
#include "models/CustomerModel.h"
#include "models/ProductsModel.h"

namespace app {

NewCartModel ShoppingCart::makeNewCartModel() {
    NewCartModel request;
    const ShoppingCart& cart = shared();
    request.products = makeNewCartProducts(cart.CartItems());
    request.coupon_code = cart.Coupon().code;
    request.customer_id = currentCustomer().id;
    return request;
}

std::vector<NewCartProductModel> ShoppingCart::makeNewCartProducts(const Lines& items) {
    std::vector<NewCartProductModel> lines;
    for (const auto& item : items) {
        // The request has no separate mark for a removal; the line is just absent. Lines A, B and
        // C with B deleted are sent as A and C.
        if (item->deleted) continue;
        NewCartProductModel line;
        line.add_to_cart = item->id;
        line.product_id = item->id;
        line.quantity = item->quantity;
        line.title_with_variation = item->title_with_varation;
        if (item->variations && !item->variations->empty()) {
            line.variation_id = item->variations->front().variation_id;
            line.variation = item->variations->front();
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

}  // namespace app
