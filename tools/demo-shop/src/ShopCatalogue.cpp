/*
 * Loads the sample shop's JSON files into memory, checks and completes them once, then answers
 * lookups and filtered lists from the result. In load the files are read first, a variant may
 * replace some options, products are completed and checked for unique ids, and categories and
 * home-layout lotteries are then filled in from data already held. The query methods are const and
 * rely on those completed values. Single lookups return pointers into the catalogue, or nullptr
 * when nothing matches, while lists are built as fresh JSON arrays that callers own.
 */
#include "ShopCatalogue.h"

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>

#include "ProductRecords.h"

namespace demo_shop {

namespace {

// Parsing runs with exceptions off, so broken text comes back as a discarded value. Its type
// equals none of the kinds asked for, which lets one comparison catch both bad JSON and a wrong
// top-level type. The error text is written only on failure, so it must be empty before the call
// for the caller to tell the two outcomes apart.
Json readDataFile(const std::filesystem::path& dir, const char* name, Json::value_t kind,
                  std::string& error) {
    const auto path = dir / name;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read " + path.string();
        return Json();
    }
    std::ostringstream text;
    text << in.rdbuf();
    Json value = Json::parse(text.str(), nullptr, false);
    if (value.type() != kind) {
        error =
            path.string() + (value.is_discarded() ? " is not valid JSON" : " holds the wrong kind of value");
        return Json();
    }
    return value;
}

// The keys of variants/<name>.json replace those of the options; an empty text when it went well.
std::string applyVariant(const std::filesystem::path& dataDir, const std::string& variant, Json& options) {
    // Dots and slashes fail this test, so the name cannot lead out of the variants folder.
    if (variant.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789-") != std::string::npos)
        return "a variant is named with small letters, digits and '-': " + variant;
    std::string error;
    const std::string name = variant + ".json";
    const Json replaced = readDataFile(dataDir / "variants", name.c_str(), Json::value_t::object, error);
    if (!error.empty()) return error;
    // Replacement is whole at the top level: a variant that carries "homepage_config" drops the
    // base layout entirely instead of merging into it.
    for (const auto& [key, value] : replaced.items()) options[key] = value;
    return std::string();
}

// strtod reads the leading number of the text, so "4.50" gives 4.5; text that starts with no
// number leaves end at the beginning and counts as 0.
double ratingOf(const Json& product) {
    const std::string text = textAt(product, "average_rating");
    char* end = nullptr;
    const double rating = std::strtod(text.c_str(), &end);
    return end == text.c_str() ? 0 : rating;
}

// Ascending order for one sort key; products() swaps the arguments to get descending order. A key
// not listed here, including the default "date", falls through to created_at, which is compared as
// text and so follows time only when the dates are written from year down to second with fixed
// widths.
bool comesBefore(const Json& a, const Json& b, const std::string& sortBy) {
    if (sortBy == "price") return integerAt(a, "price") < integerAt(b, "price");
    // "bestseller" is the product list's own name for this order.
    if (sortBy == "total_sales" || sortBy == "popularity" || sortBy == "bestseller") {
        return integerAt(a, "total_sales") < integerAt(b, "total_sales");
    }
    if (sortBy == "rating") return ratingOf(a) < ratingOf(b);
    if (sortBy == "title") return textAt(a, "title") < textAt(b, "title");
    return textAt(a, "created_at") < textAt(b, "created_at");
}

// Only ASCII letters are folded, so other letters must match in their exact case. A part of the
// title is enough, but the sku must match as a whole: "ab" does not find the sku "AB-1".
bool matchesSearch(const Json& product, const std::string& search) {
    if (search.empty()) return true;
    const std::string wanted = lowerASCII(search);
    return lowerASCII(textAt(product, "title")).find(wanted) != std::string::npos ||
           lowerASCII(textAt(product, "sku")) == wanted;
}

// A requested field the product lacks is left out rather than sent as null.
Json withFields(const Json& product, const std::vector<std::string>& fields) {
    if (fields.empty()) return product;
    Json kept = Json::object();
    for (const std::string& field : fields) {
        if (product.contains(field)) kept[field] = product[field];
    }
    return kept;
}

// The object is taken by value, so erasing keys changes a copy and the catalogue keeps its full
// record. Erasing a key that is absent does nothing.
Json without(Json object, std::initializer_list<const char*> keys) {
    for (const char* key : keys) object.erase(key);
    return object;
}

}  // namespace

std::filesystem::path ShopCatalogue::defaultDataDir() {
    return DEMO_SHOP_DATA_DIR;
}

std::optional<ShopCatalogue> ShopCatalogue::load(const std::filesystem::path& dataDir, std::string& error,
                                                 const std::string& variant) {
    ShopCatalogue shop;
    // Ties each member to its file and to the top-level type it must have; a new data file needs a
    // row here to be loaded and checked.
    const struct {
        Json ShopCatalogue::*member;
        const char* name;
        Json::value_t kind;
    } files[] = {
        {&ShopCatalogue::options_, "options.json", Json::value_t::object},
        {&ShopCatalogue::products_, "products.json", Json::value_t::array},
        {&ShopCatalogue::categories_, "categories.json", Json::value_t::array},
        {&ShopCatalogue::pages_, "pages.json", Json::value_t::array},
        {&ShopCatalogue::posts_, "posts.json", Json::value_t::array},
        {&ShopCatalogue::checkout_, "checkout.json", Json::value_t::object},
        {&ShopCatalogue::customers_, "customers.json", Json::value_t::array},
        {&ShopCatalogue::lotteries_, "lotteries.json", Json::value_t::object},
        {&ShopCatalogue::orders_, "orders.json", Json::value_t::array},
        {&ShopCatalogue::notifications_, "notifications.json", Json::value_t::array},
        {&ShopCatalogue::reviews_, "reviews.json", Json::value_t::object},
    };
    // The loop below reads a non-empty error as failure, so text left by an earlier call would
    // stop the load at the first file.
    error.clear();
    for (const auto& file : files) {
        shop.*file.member = readDataFile(dataDir, file.name, file.kind, error);
        if (!error.empty()) return std::nullopt;
    }

    // The variant goes in before the home lotteries are completed, so a layout that comes from the
    // variant gets its leader boards too.
    if (!variant.empty()) {
        error = applyVariant(dataDir, variant, shop.options_);
        if (!error.empty()) return std::nullopt;
    }

    std::set<std::int64_t> ids;
    for (Json& product : shop.products_) {
        if (auto problem = product_records::complete(product); !problem.empty()) {
            error = "products.json: " + problem;
            return std::nullopt;
        }
        // insert reports false in second when the id was already in the set. Lookups by id stop at
        // the first match, so a duplicate would be unreachable.
        if (!ids.insert(integerAt(product, "id")).second) {
            error = "products.json: the id " + product["id"].dump() + " is used twice";
            return std::nullopt;
        }
    }
    // Categories follow the products because each category's count is taken from the product list.
    if (auto problem = shop.completeCategories(); !problem.empty()) {
        error = "categories.json: " + problem;
        return std::nullopt;
    }
    if (auto problem = shop.completeHomeLotteries(); !problem.empty()) {
        error = "options.json: " + problem;
        return std::nullopt;
    }
    return shop;
}

// Returns an empty text on success, else the problem. The first loop fills defaults for all
// categories before the second one counts, because inCategory follows "parent" from one category
// to another and reads that key without checking that it exists.
std::string ShopCatalogue::completeCategories() {
    for (Json& category : categories_) {
        if (integerAt(category, "id") <= 0) return "a category without a positive id";
        for (const char* key : {"slug", "description", "disabled_message"}) {
            if (!category.contains(key)) category[key] = "";
        }
        if (!category.contains("parent")) category["parent"] = 0;
        if (!category.contains("display")) category["display"] = "default";
        if (!category.contains("is_enabled")) category["is_enabled"] = true;
        const std::string image = textAt(category, "image");
        // Addresses with a scheme and values that start with "{{" stay as written; rfind with
        // position 0 tests only the start of the text.
        if (!image.empty() && image.find("://") == std::string::npos && image.rfind("{{", 0) != 0) {
            category["image"] = product_records::imageAddress(image);
        }
    }
    for (Json& category : categories_) {
        const std::int64_t id = integerAt(category, "id");
        // Products of categories further down count as well, and a product assigned to several
        // categories of one branch still counts once.
        category["count"] = std::count_if(products_.begin(), products_.end(),
                                          [&](const Json& product) { return inCategory(product, id); });
    }
    return std::string();
}

// A leader-board row of the home layout names its lottery; the board and the title come from that lottery,
// so the row and the lottery screens never disagree.
std::string ShopCatalogue::completeHomeLotteries() {
    // Indexing a non-const object adds a missing key as null, so options without a home layout
    // stop at the array check instead of throwing.
    Json& elements = options_["homepage_config"]["elements"];
    if (!elements.is_array()) return std::string();
    for (Json& element : elements) {
        if (textAt(element, "type") != "lottery_leader_board") continue;
        const std::string id = textAt(element, "lottery_id");
        // The pointer leads into lotteries_, which stays untouched while the elements of options_
        // are changed.
        const Json* found = lottery(id);
        if (!found) return "the home layout names the lottery \"" + id + "\", which lotteries.json lacks";
        if (!element.contains("title")) element["title"] = textAt(*found, "name");
        element["leader_board"] = memberOrNull(*found, "leader_board");
    }
    return std::string();
}

// True when the product is assigned to the category or to one below it. With category 7 under 3,
// and 3 at the top with parent 0, a product assigned to 7 is found for 3: the walk visits 7, then
// 3. It ends at parent 0, at an id no category has, or after 16 steps.
bool ShopCatalogue::inCategory(const Json& product, std::int64_t categoryId) const {
    for (const Json& assigned : memberOrNull(product, "category_ids")) {
        auto current = toInteger(assigned);
        // The walk up the tree is bounded, so a loop in the data cannot hang a request.
        for (int depth = 0; current && *current != 0 && depth < 16; ++depth) {
            if (*current == categoryId) return true;
            const auto parent =
                std::find_if(categories_.begin(), categories_.end(),
                             [&](const Json& category) { return integerAt(category, "id") == *current; });
            current = parent == categories_.end() ? std::nullopt : toInteger((*parent)["parent"]);
        }
    }
    return false;
}

Json ShopCatalogue::options(std::string_view locale) const {
    Json data = without(options_, {"translations"});
    // Unlike a variant, a translation is merged in depth: nested objects keep the keys it does not
    // name, and a null in it removes the key. The translations themselves are left out of the
    // reply.
    const Json& overrides = memberOrNull(memberOrNull(options_, "translations"), locale);
    if (overrides.is_object()) data.merge_patch(overrides);
    return data;
}

std::string ShopCatalogue::currency() const {
    return textAt(options_, "currency");
}

const Json& ShopCatalogue::checkoutFields() const {
    return memberOrNull(memberOrNull(options_, "custom_checkout_fields"), "billing");
}

const Json* ShopCatalogue::product(std::int64_t id) const {
    const auto found = std::find_if(products_.begin(), products_.end(),
                                    [&](const Json& product) { return integerAt(product, "id") == id; });
    return found == products_.end() ? nullptr : &*found;
}

const Json* ShopCatalogue::productBySku(const std::string& sku) const {
    if (sku.empty()) return nullptr;
    const auto found = std::find_if(products_.begin(), products_.end(),
                                    [&](const Json& product) { return textAt(product, "sku") == sku; });
    return found == products_.end() ? nullptr : &*found;
}

// Filters, sorts, then copies only the requested page. Until that last step the list holds
// pointers into products_, so products that are not sent are never copied.
Json ShopCatalogue::products(const ProductQuery& query) const {
    std::vector<const Json*> chosen;
    for (const Json& product : products_) {
        if (query.categoryId && !inCategory(product, *query.categoryId)) continue;
        if (query.onSaleOnly && !flagAt(product, "on_sale")) continue;
        if (matchesSearch(product, query.search)) chosen.push_back(&product);
    }
    // Descending order swaps the arguments instead of negating the result, since a negated
    // comparison would call equal products smaller than each other, which the sort does not allow.
    // The stable sort keeps equal products in file order both ways.
    std::stable_sort(chosen.begin(), chosen.end(), [&](const Json* a, const Json* b) {
        return query.ascending ? comesBefore(*a, *b, query.sortBy) : comesBefore(*b, *a, query.sortBy);
    });
    // Out-of-range values are pulled in, not refused: a count of 0 becomes 1 and 500 becomes 100.
    // Page 3 with a count of 10 starts at index 20, and a page past the end gives an empty array.
    // The page limit also keeps the multiplication far from overflow.
    const std::int64_t count = std::clamp<std::int64_t>(query.count, 1, 100);
    const std::int64_t page = std::clamp<std::int64_t>(query.page, 1, 100000);
    Json list = Json::array();
    for (std::int64_t at = (page - 1) * count; at < static_cast<std::int64_t>(chosen.size()); ++at) {
        if (static_cast<std::int64_t>(list.size()) == count) break;
        list.push_back(withFields(*chosen[static_cast<std::size_t>(at)], query.fields));
    }
    return list;
}

// Without a parent the list holds all categories. A parent of 0 gives the top level, because load
// fills in 0 where the data names none.
Json ShopCatalogue::categories(std::optional<std::int64_t> parent) const {
    Json list = Json::array();
    for (const Json& category : categories_) {
        if (!parent || integerAt(category, "parent") == *parent) list.push_back(category);
    }
    return list;
}

Json ShopCatalogue::pageList() const {
    Json list = Json::array();
    for (const Json& page : pages_) list.push_back(without(page, {"content", "published"}));
    return list;
}

const Json* ShopCatalogue::page(std::string_view pageId) const {
    const auto found = std::find_if(pages_.begin(), pages_.end(),
                                    [&](const Json& page) { return textAt(page, "page_id") == pageId; });
    return found == pages_.end() ? nullptr : &*found;
}

Json ShopCatalogue::posts(std::int64_t page, std::int64_t count) const {
    count = std::clamp<std::int64_t>(count, 1, 100);
    page = std::clamp<std::int64_t>(page, 1, 100000);
    Json list = Json::array();
    for (std::int64_t at = (page - 1) * count; at < static_cast<std::int64_t>(posts_.size()); ++at) {
        if (static_cast<std::int64_t>(list.size()) == count) break;
        list.push_back(posts_[static_cast<std::size_t>(at)]);
    }
    return list;
}

const Json* ShopCatalogue::post(std::int64_t id) const {
    const auto found = std::find_if(posts_.begin(), posts_.end(),
                                    [&](const Json& post) { return integerAt(post, "id") == id; });
    return found == posts_.end() ? nullptr : &*found;
}

Json ShopCatalogue::shippingRates(std::string_view state, std::int64_t subtotal) const {
    Json rates = Json::array();
    for (const Json& rate : memberOrNull(checkout_, "shipping_rates")) {
        const Json& states = memberOrNull(rate, "states");
        // A rate whose states are not an array applies to every province, while an empty array
        // matches none.
        if (states.is_array() && std::find(states.begin(), states.end(), Json(state)) == states.end())
            continue;
        // The minimum is inclusive: with a min_subtotal of 500, a subtotal of 500 qualifies and
        // 499 does not.
        if (subtotal < integerAt(rate, "min_subtotal")) continue;
        rates.push_back(without(rate, {"states", "min_subtotal"}));
    }
    return rates;
}

// "online" is stripped from the reply but can still be read from the record that gateway()
// returns.
Json ShopCatalogue::paymentGateways() const {
    Json gateways = Json::array();
    for (const Json& gateway : memberOrNull(checkout_, "payment_gateways")) {
        gateways.push_back(without(gateway, {"online"}));
    }
    return gateways;
}

const Json* ShopCatalogue::gateway(std::string_view id) const {
    for (const Json& gateway : memberOrNull(checkout_, "payment_gateways")) {
        if (textAt(gateway, "id") == id) return &gateway;
    }
    return nullptr;
}

// The typed code is trimmed and compared without regard to ASCII case, so " spring5 " finds
// "SPRING5".
const Json* ShopCatalogue::coupon(std::string_view code) const {
    for (const Json& coupon : memberOrNull(checkout_, "coupons")) {
        if (sameTextIgnoringASCIICase(textAt(coupon, "code"), trimmed(code))) return &coupon;
    }
    return nullptr;
}

Json ShopCatalogue::deliveryTimes(std::string_view kind) const {
    return memberOrNull(checkout_, kind);
}

const Json& ShopCatalogue::lotteries() const {
    return memberOrNull(lotteries_, "lotteries");
}

const Json& ShopCatalogue::lotteryUserFields() const {
    return memberOrNull(lotteries_, "user_fields");
}

const Json* ShopCatalogue::lottery(std::string_view id) const {
    for (const Json& lottery : lotteries()) {
        if (textAt(lottery, "id") == id) return &lottery;
    }
    return nullptr;
}

namespace {

// The name must match exactly, including case. Both credit methods find the category through this
// test, so renaming it in the data leaves them with an empty list and a value of 0.
bool isCreditCategory(const Json& category) {
    return textAt(category, "name") == "Credit";
}

}  // namespace

Json ShopCatalogue::creditProducts() const {
    const auto credit = std::find_if(categories_.begin(), categories_.end(), isCreditCategory);
    if (credit == categories_.end()) return Json::array();
    ProductQuery query;
    query.categoryId = integerAt(*credit, "id");
    query.sortBy = "price";
    query.ascending = true;
    // 100 is the most products() returns for one page, and only the first page is asked for.
    query.count = 100;
    return products(query);
}

// Looks for the credit category among the product's own category_ids, without walking up the tree.
// A negative regular price counts as 0, so buying credit never lowers a wallet.
std::int64_t ShopCatalogue::creditValue(std::int64_t productId) const {
    const Json* found = product(productId);
    const auto credit = std::find_if(categories_.begin(), categories_.end(), isCreditCategory);
    if (!found || credit == categories_.end()) return 0;
    const Json& categories = memberOrNull(*found, "category_ids");
    if (!categories.is_array()) return 0;
    const std::int64_t creditId = integerAt(*credit, "id");
    for (const Json& category : categories) {
        if (toInteger(category) == creditId)
            return std::max<std::int64_t>(integerAt(*found, "regular_price"), 0);
    }
    return 0;
}

}  // namespace demo_shop
