#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "net/JSON.h"

namespace app {

// The small records of an order's or a checkout's details, and the three server calls that fetch what the
// shop offers for the cart. Nothing makes an instance: the class is their namespace.
class OrderDetailsModel {
  public:
    // A payment method offered by the shop, or the payment part of an order.
    struct PaymentDetails {
        std::string method_id;
        std::string method_title;
        bool paid = false;
        std::string transaction_id;
        std::string id;
        std::string method_icon;
        std::string method_description;

        PaymentDetails() = default;
        // Reads both a gateway of the payment-methods reply and an order's "payment_details".
        explicit PaymentDetails(const kit::JSON& json);
        static std::vector<PaymentDetails> arrayFrom(const kit::JSON& json);
    };

    // One downloadable file of an order line.
    struct Download_files {
        std::string url;
        std::string prefix;
        std::string name;

        explicit Download_files(const kit::JSON& json);
        static std::vector<Download_files> arrayFrom(const kit::JSON& json);
    };

    // A meta entry of an order line; never read from a reply.
    struct ProductsMetaItems {
        std::string key;
        std::string label;
        std::string value;
    };

    // One line of an order. Amounts stay the texts the server sends.
    struct LineItems {
        std::int64_t id = 0;
        std::string subtotal;
        std::string subtotal_tax;
        std::string total;
        std::string total_tax;
        std::string price;
        std::int64_t quantity = 0;
        std::string tax_class;
        std::string name;
        std::int64_t product_id = 0;
        std::string sku;
        std::vector<ProductsMetaItems> meta;
        std::vector<Download_files> download_files;
        std::map<std::string, kit::JSON> variations;

        explicit LineItems(const kit::JSON& json);
        static std::vector<LineItems> arrayFrom(const kit::JSON& json);
    };

    // A shipping rate of the shipping-methods reply, or the cart's chosen shipping.
    struct ShippingLines {
        std::string id;
        std::string method_id;
        std::string label;
        std::string method_description;
        // Whole-number fee plus whole-number cost, as plain decimal text; a "total" member is ignored.
        std::string total;
        std::string fee;
        std::string cost;
        bool isSelected = false;

        ShippingLines() = default;
        explicit ShippingLines(const kit::JSON& json);
        static std::vector<ShippingLines> arrayFrom(const kit::JSON& json);
    };

    // A tax line of an order; never read from a reply.
    struct TaxsLines {
        std::int64_t id = 0;
        std::int64_t rate_id = 0;
        std::string code;
        std::string title;
        std::string total;
        bool compound = false;
    };

    // A fee line of an order; never read from a reply.
    struct FeeLines {
        std::int64_t id = 0;
        std::string title;
        bool taxable = false;
        std::string tax_class;
        std::string total;
        std::string total_tax;
    };

    // A coupon: its code and its discount as text.
    struct CouponLines {
        std::int64_t id = 0;
        std::string code;
        std::string amount;

        CouponLines() = default;
        explicit CouponLines(const kit::JSON& json);
    };

    using Failure = std::function<void(const std::string& message)>;

    // Asks the server to apply `code` (sent as given) to the shared cart. On "success" the whole reply goes
    // to the cart first, then `success` gets the coupon read from "data".
    static void applyCoupon(const std::string& code, std::function<void(const CouponLines&)> success,
                            Failure failure);
    // The shipping rates for the cart and the customer's checkout details; possibly empty.
    static void getShippingMethods(std::function<void(const std::vector<ShippingLines>&)> success,
                                   Failure failure);
    // The payment gateways for the cart and the customer's checkout details; possibly empty.
    static void getPaymentMethods(std::function<void(const std::vector<PaymentDetails>&)> success,
                                  Failure failure);

    OrderDetailsModel() = delete;
};

}  // namespace app
