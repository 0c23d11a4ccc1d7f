/*
 * Turns the JSON body of a cart request into priced lines, notes for the shopper and an optional
 * coupon. fromRequest passes the entries through add, which merges and caps them, and cutToStock
 * then trims the merged counts. Lines hold pointers into the catalogue, so a cart must not outlive
 * the records it was built from. applyCoupon works out the discount from the subtotal at that
 * moment and has to run before replyData if the reply is to show it; orderLines leaves the
 * discount out.
 */
#include "PricedCart.h"

#include <algorithm>

#include "ProductRecords.h"
#include "ShopCatalogue.h"

namespace demo_shop {

namespace {

std::string quoted(const std::string& title) {
    return "«" + title + "»";
}

// Reshapes the product's downloads into the keys an order line carries. The result starts as an
// array, so a product with no downloads gives an empty list and not null.
Json downloadFiles(const Json& product) {
    Json files = Json::array();
    for (const Json& download : memberOrNull(product, "downloads")) {
        files.push_back(
            {{"prefix", "دانلود"}, {"url", textAt(download, "file")}, {"name", textAt(download, "name")}});
    }
    return files;
}

}  // namespace

PricedCart PricedCart::fromRequest(const ShopCatalogue& catalogue, const Json& body) {
    PricedCart cart;
    // These go in before product_to_add, so a product already in the cart joins its line: 2 in the
    // cart and 1 added make 3.
    for (const Json& entry : memberOrNull(body, "products")) cart.add(catalogue, entry);
    const Json& toAdd = memberOrNull(body, "product_to_add");
    if (toAdd.is_object()) {
        // The app sends the product record's own count, which a product fresh from a list leaves at 0.
        Json entry = toAdd;
        if (integerAt(entry, "quantity") <= 0) entry["quantity"] = 1;
        cart.add(catalogue, entry);
    }
    // Stock is compared after all entries are merged. Compared entry by entry, 2 and then 3 of a
    // product with 4 in stock would both pass.
    cart.cutToStock();
    return cart;
}

void PricedCart::add(const ShopCatalogue& catalogue, const Json& entry) {
    const std::int64_t productId = integerAt(entry, "product_id", integerAt(entry, "add-to-cart"));
    const std::int64_t quantity = integerAt(entry, "quantity");
    if (quantity <= 0) return;  // a line brought to zero is the shopper removing it
    const Json* product = catalogue.product(productId);
    if (!product) {
        problems_.push_back("کالای شماره " + std::to_string(productId) + " در فروشگاه نیست.");
        return;
    }
    const std::string title = textAt(*product, "title");
    const Json* variation = nullptr;
    if (product_records::isVariable(*product)) {
        // Price and stock of a variable product are read from its variation, so an entry that
        // matches none cannot become a line.
        variation = product_records::findVariation(*product, integerAt(entry, "variation_id"));
        if (!variation) {
            problems_.push_back("لطفا ویژگی‌های " + quoted(title) + " را انتخاب کنید.");
            return;
        }
    }
    if (!product_records::inStock(*product, variation)) {
        problems_.push_back(quoted(title) + " موجود نیست.");
        return;
    }
    // Lines are matched by address, which relies on the catalogue giving the same record for the
    // same id. Two variations of one product stay separate lines.
    const auto same = std::find_if(lines_.begin(), lines_.end(), [&](const Line& line) {
        return line.product == product && line.variation == variation;
    });
    // Both counts are capped below, so the sum cannot overflow.
    const std::int64_t capped = std::min(quantity, kMaxQuantity);
    if (same == lines_.end()) {
        lines_.push_back(Line{product, variation, capped});
    } else {
        // A line of 600 that receives 700 more stops at 1000.
        same->quantity = std::min(same->quantity + capped, kMaxQuantity);
    }
    if (quantity > kMaxQuantity) {
        problems_.push_back("از " + quoted(title) + " حداکثر " + std::to_string(kMaxQuantity) +
                            " عدد در یک سفارش پذیرفته می‌شود.");
    }
}

void PricedCart::cutToStock() {
    for (Line& line : lines_) {
        const auto limit = product_records::stockLimit(*line.product, line.variation);
        if (limit && line.quantity > *limit) {
            // A stock of 3 cuts a line of 5 to 3. A negative stock is taken as 0, so the note says
            // 0 and the line is removed below.
            line.quantity = std::max<std::int64_t>(*limit, 0);
            problems_.push_back("از " + quoted(lineTitle(line)) + " تنها " + std::to_string(line.quantity) +
                                " عدد موجود است.");
        }
    }
    // Removal waits for the end of the loop, because erasing inside it would invalidate the
    // iteration.
    std::erase_if(lines_, [](const Line& line) { return line.quantity <= 0; });
}

bool PricedCart::allVirtual() const {
    // all_of is true when there are no lines, so an empty cart also counts as virtual; a caller
    // that cares must ask empty() as well.
    return std::all_of(lines_.begin(), lines_.end(),
                       [](const Line& line) { return flagAt(*line.product, "virtual"); });
}

std::int64_t PricedCart::lineTotal(const Line& line) const {
    return product_records::unitPrice(*line.product, line.variation) * line.quantity;
}

std::int64_t PricedCart::subtotal() const {
    std::int64_t sum = 0;
    for (const Line& line : lines_) sum += lineTotal(line);
    return sum;
}

// Adds the chosen values to the product title, so "Shirt" with the values "red" and "XL" reads
// "Shirt - red - XL".
std::string PricedCart::lineTitle(const Line& line) const {
    std::string title = textAt(*line.product, "title");
    if (line.variation) {
        for (const Json& pair : memberOrNull(*line.variation, "attributes_array")) {
            title += " - " + textAt(pair, "value");
        }
    }
    return title;
}

bool PricedCart::applyCoupon(const ShopCatalogue& catalogue, const std::string& code) {
    // The earlier coupon is dropped before any check, so a refused code leaves the cart with no
    // coupon and no discount.
    couponCode_.clear();
    couponId_ = 0;
    discount_ = 0;
    if (isBlank(code)) return true;
    const Json* coupon = catalogue.coupon(code);
    if (!coupon) {
        problems_.push_back("کد تخفیف " + quoted(trimmed(code)) + " معتبر نیست.");
        return false;
    }
    const std::string name = textAt(*coupon, "code");
    if (empty()) {
        problems_.push_back("سبد خرید خالی است؛ کد تخفیف " + quoted(name) + " اعمال نشد.");
        return false;
    }
    const std::int64_t total = subtotal();
    const std::int64_t minimum = integerAt(*coupon, "min_subtotal");
    if (total < minimum) {
        problems_.push_back("کد تخفیف " + quoted(name) + " برای خریدهای از " + std::to_string(minimum) +
                            " تومان به بالاست.");
        return false;
    }
    const std::int64_t amount = std::max<std::int64_t>(integerAt(*coupon, "amount"), 0);
    // The percentage is held to 100 and a fixed amount to the subtotal, so the discount never
    // exceeds what the lines cost. Integer division rounds down: 15 percent of 1999 is 29985 / 100
    // = 299.
    discount_ = textAt(*coupon, "kind") == "percent" ? total * std::min<std::int64_t>(amount, 100) / 100
                                                     : std::min(amount, total);
    // Keeps the code as the catalogue spells it, not as the shopper typed it.
    couponCode_ = name;
    couponId_ = integerAt(*coupon, "id");
    return true;
}

Json PricedCart::replyData() const {
    Json items = Json::array();
    for (const Line& line : lines_) {
        // line_subtotal and line_total are equal because the coupon is taken off the whole cart,
        // in discount_cart and total, and not spread over the lines.
        Json item = {{"product", *line.product},
                     {"quantity", line.quantity},
                     {"line_subtotal", lineTotal(line)},
                     {"line_total", lineTotal(line)}};
        if (line.variation) {
            item["variation_id"] = integerAt(*line.variation, "variation_id");
            item["variation"] = product_records::cartVariation(*line.variation);
        }
        items.push_back(std::move(item));
    }
    std::string error;
    for (const std::string& problem : problems_) error += (error.empty() ? "" : "\n") + problem;
    return {{"line_items", std::move(items)},
            {"error", error},
            {"coupon_code", couponCode_},
            {"subtotal", subtotal()},
            {"discount_cart", std::to_string(discount_)},
            {"total", subtotal() - discount_}};
}

Json PricedCart::orderLines() const {
    Json lines = Json::array();
    for (const Line& line : lines_) {
        const std::int64_t total = lineTotal(line);
        // Both branches are existing objects, so the reference binds to the record itself without
        // a copy. The sku and variation id come from it, while name, product id and downloads
        // start from the product.
        const Json& sold = line.variation ? *line.variation : *line.product;
        // The size is read before the push, so ids run 1, 2, 3 in line order.
        lines.push_back({{"id", static_cast<std::int64_t>(lines.size()) + 1},
                         {"name", lineTitle(line)},
                         {"product_id", integerAt(*line.product, "id")},
                         {"variation_id", line.variation ? integerAt(sold, "variation_id") : 0},
                         {"quantity", line.quantity},
                         {"price", std::to_string(product_records::unitPrice(*line.product, line.variation))},
                         {"subtotal", std::to_string(total)},
                         {"subtotal_tax", "0"},
                         {"total", std::to_string(total)},
                         {"total_tax", "0"},
                         {"tax_class", ""},
                         {"sku", textAt(sold, "sku")},
                         {"download_files", downloadFiles(*line.product)}});
    }
    return lines;
}

}  // namespace demo_shop
