/*
 * Builds synthetic product list replies as JSON, the same bytes on every run, since each value is
 * fixed or computed from a product's number. Small builders for images, attributes and variations
 * return trees that the product builder nests into one record; a reply wraps records numbered from
 * 1 in a "products" array and dumps it to text. The tree type keeps keys in insertion order, so
 * the order written here is the order a reader meets.
 */
#pragma once
// A product list reply of the shop's shape, for the benches that read one.
#include <nlohmann/json.hpp>
#include <string>

namespace bench_reply {

using Tree = nlohmann::ordered_json;

// ProductListScrollBench divides this by its page size of 10 to get 100 pages. Keep it a multiple
// of that: at 1005 the integer division still gives 100 pages, and the five products left over
// would never be served.
inline constexpr int kProducts = 1000;

inline Tree image(int product, int index) {
    return {{"id", product * 10 + index},
            {"position", index},
            {"src", "https://shop.example/wp-content/uploads/2023/05/محصول-" + std::to_string(product) + "-" +
                        std::to_string(index) + ".jpg"},
            {"title", "تصویر " + std::to_string(index)},
            {"alt", ""},
            {"created_at", "2023-05-01T10:00:00"},
            {"updated_at", "2023-05-02T10:00:00"}};
}

inline Tree attribute(const char* name, const char* slug, std::initializer_list<const char*> options) {
    // Starting from an explicit array makes an empty `options` come out as [] rather than null.
    Tree list = Tree::array();
    for (const char* option : options) list.push_back(option);
    return {{"name", name},    {"slug", slug},      {"position", 0},
            {"visible", true}, {"variation", true}, {"options", list}};
}

// The price appears both as a string and as a number from the same sum, so the two must change
// together: index 2 gives "110000" and 110000.
inline Tree variation(int product, int index) {
    const int id = product * 100 + index;
    return {{"id", id},
            {"variation_id", id},
            {"price", std::to_string(100000 + index * 5000)},
            {"regular_price", "150000"},
            {"sale_price", ""},
            {"display_price", 100000 + index * 5000},
            {"display_regular_price", 150000},
            {"is_in_stock", true},
            {"variation_is_visible", true},
            {"variation_is_active", true},
            {"is_purchasable", true},
            {"sku", "SKU-" + std::to_string(id)},
            {"weight", "0.5"},
            {"dimensions", {{"length", "10"}, {"width", "20"}, {"height", "5"}, {"unit", "cm"}}},
            {"image", Tree::array({image(product, 9)})},
            {"attributes", Tree::array({{{"name", "%D8%B1%D9%86%DA%AF"},
                                         {"slug", "pa_color"},
                                         {"option", "%D9%82%D8%B1%D9%85%D8%B2"}}})},
            {"attributes_array", Tree::array({{{"name", "pa_color"}, {"value", "%D9%82%D8%B1%D9%85%D8%B2"}},
                                              {{"name", "pa_size"}, {"value", "XL"}}})}};
}

// Field types are mixed on purpose of coverage: "price" is a string while "sale_price" is a number
// here and an empty string in a variation.
inline Tree product(int id) {
    Tree categories = Tree::array();
    categories.push_back({{"id", 15}, {"name", "پوشاک"}, {"slug", "clothes"}, {"parent", 0}});
    // The second category cycles through ids 16 to 20, so product 7 gets 18; its name and slug
    // stay the same.
    categories.push_back({{"id", 16 + id % 5}, {"name", "پیراهن"}, {"slug", "shirts"}, {"parent", 15}});
    Tree variations = Tree::array();
    for (int i = 0; i < 3; ++i) variations.push_back(variation(id, i));
    return {{"id", id},
            {"title", "پیراهن نخی مدل " + std::to_string(id)},
            {"type", "variable"},
            {"status", "publish"},
            {"permalink", "https://shop.example/product/shirt-" + std::to_string(id)},
            {"sku", "SH-" + std::to_string(id)},
            {"price", "120000"},
            {"regular_price", "150000"},
            {"sale_price", 120000},
            {"price_html", "<span class=\"amount\">۱۲۰٬۰۰۰ تومان</span>"},
            {"on_sale", true},
            {"purchaseable", true},
            {"in_stock", true},
            {"visible", true},
            {"shipping_required", true},
            {"shipping_taxable", true},
            {"reviews_allowed", true},
            {"average_rating", "4.50"},
            {"rating_count", 12},
            {"total_sales", 340},
            {"stock_quantity", 25},
            {"related_ids", Tree::array({id + 1, id + 2, id + 3, id + 4})},
            {"description", "<p>پارچه نخی با دوخت مرغوب، مناسب استفاده روزانه.</p>"},
            {"short_description", "<p>پیراهن نخی</p>"},
            {"created_at", "2023-05-01T10:00:00"},
            {"updated_at", "2023-05-02T10:00:00"},
            {"dimensions", {{"length", "70"}, {"width", "50"}, {"height", "2"}, {"unit", "cm"}}},
            {"categories", categories},
            {"images", Tree::array({image(id, 0), image(id, 1), image(id, 2)})},
            {"attributes",
             Tree::array({attribute("%D8%B1%D9%86%DA%AF", "pa_color", {"%D9%82%D8%B1%D9%85%D8%B2", "blue"}),
                          attribute("size", "pa_size", {"M", "L", "XL"})})},
            {"variations", variations},
            {"featured_src", "https://shop.example/wp-content/uploads/2023/05/featured.jpg"},
            {"special_offer_remaining_time", 0}};
}

// A reply of `count` products.
inline std::string replyBytes(int count) {
    // A count of zero or less still yields a valid reply with an empty "products" array.
    Tree products = Tree::array();
    for (int id = 1; id <= count; ++id) products.push_back(product(id));
    return Tree{{"products", products}}.dump();
}

// The full reply is built once, on the first call, and the reference stays valid until the
// program's statics are destroyed. That first call bears the whole cost of building, so make it
// before timing starts.
inline const std::string& replyBytes() {
    static const std::string bytes = replyBytes(kProducts);
    return bytes;
}

}  // namespace bench_reply
