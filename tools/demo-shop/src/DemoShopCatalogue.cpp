/*
 * Answers the app's requests to read pages, products, categories, posts and the shop options from
 * the catalogue. List requests first have their parameters turned into a ProductQuery, which the
 * catalogue runs; requests for one record look it up by pointer, and a null pointer becomes a 404
 * or, for a scanned code, an ordinary reply without success. Product records pass through one
 * shared step that sets the offer time from how long the shop has been running, so lists and
 * single products agree.
 */
#include <algorithm>
#include <sstream>

#include "DemoShop.h"
#include "ProductRecords.h"

namespace demo_shop {

namespace {

// Parts are trimmed and blank ones dropped, so "12, ,7," gives "12" and "7", and an empty text
// gives an empty list.
std::vector<std::string> commaSeparated(const std::string& text) {
    std::vector<std::string> parts;
    std::istringstream in(text);
    for (std::string part; std::getline(in, part, ',');) {
        if (auto clean = trimmed(part); !clean.empty()) parts.push_back(std::move(clean));
    }
    return parts;
}

ShopReply notFound(std::string_view what) {
    return ShopReply::error(404, "not_found", std::string(what) + " یافت نشد.");
}

}  // namespace

ShopReply DemoShop::options(const ShopRequest& request) {
    return ShopReply::ok({{"success", true}, {"data", catalogue_.options(request.param("locale"))}});
}

ShopReply DemoShop::pages(const ShopRequest&) {
    return ShopReply::ok(catalogue_.pageList());
}

// The page screen takes a reply with a "success" key for no page, so a page's reply carries none.
ShopReply DemoShop::page(const ShopRequest& request) {
    const Json* page = catalogue_.page(request.groups.at(0));
    if (!page) return notFound("صفحه");
    // An unpublished page is answered as the shop's plugin does: a "success" key and no content.
    const Json& published = memberOrNull(*page, "published");
    // Only an explicit false withholds the page; a "published" value that is not a boolean does
    // not.
    if (published.is_boolean() && !published.get<bool>())
        return ShopReply::ok({{"success", false}, {"message", "این صفحه هنوز منتشر نشده است."}});
    return ShopReply::ok({{"title", textAt(*page, "title")}, {"post_content", textAt(*page, "content")}});
}

// Reads the filter, sort order and paging shared by the plain list, the home list and the special
// offers.
ProductQuery DemoShop::queryFrom(const ShopRequest& request) const {
    ProductQuery query;
    // A category of zero or below counts as none, and the query keeps its default.
    if (auto category = request.number("category_id"); category && *category > 0) query.categoryId = category;
    query.search = trimmed(request.param("q").empty() ? request.param("search") : request.param("q"));
    if (auto sortBy = request.param("sortby"); !sortBy.empty()) query.sortBy = sortBy;
    const std::string order = lowerASCII(request.param("order"));
    // Depends on sortBy being settled above: without an order, titles ascend and other sorts
    // descend. With one, "ASC" and "asc" ascend and any other word descends.
    query.ascending = order.empty() ? query.sortBy == "title" : order == "asc";
    query.page = request.number("page").value_or(1);
    query.count = request.number("count").value_or(10);
    query.fields = commaSeparated(request.param("fields"));
    return query;
}

// Takes the products by value, so the times are written into a copy and the catalogue's own
// records stay unchanged. An array is handled element by element; anything else is taken as a
// single product.
Json DemoShop::withOfferTimes(Json products) const {
    // The steady clock keeps the elapsed seconds from jumping when the system time is changed.
    const auto since =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - started_);
    if (!products.is_array()) {
        product_records::setOfferTimeLeft(products, since.count());
        return products;
    }
    for (Json& product : products) product_records::setOfferTimeLeft(product, since.count());
    return products;
}

ShopReply DemoShop::productList(const ShopRequest& request) {
    return ShopReply::ok({{"products", withOfferTimes(catalogue_.products(queryFrom(request)))}});
}

ShopReply DemoShop::homeProducts(const ShopRequest& request) {
    return ShopReply::ok(
        {{"success", true}, {"data", withOfferTimes(catalogue_.products(queryFrom(request)))}});
}

ShopReply DemoShop::specialOffer(const ShopRequest& request) {
    ProductQuery query = queryFrom(request);
    // Set after the request has been read, so no parameter can widen the list beyond products on
    // sale.
    query.onSaleOnly = true;
    return ShopReply::ok({{"success", true}, {"data", withOfferTimes(catalogue_.products(query))}});
}

ShopReply DemoShop::product(const ShopRequest& request) {
    const auto id = request.groupNumber(0);
    // An id that is not a number and an id the catalogue lacks both end as a null pointer, and so
    // as the same 404.
    const Json* product = id ? catalogue_.product(*id) : nullptr;
    if (!product) return notFound("کالا");
    return ShopReply::ok({{"product", withOfferTimes(*product)}});
}

ShopReply DemoShop::productsByIds(const ShopRequest& request) {
    Json list = Json::array();
    for (const std::string& text : commaSeparated(request.field("ids"))) {
        // The limit counts products found, not ids asked for: unknown or unreadable ids are
        // skipped without using up a place. The reply keeps the order of the ids, and an id given
        // twice yields its product twice.
        if (list.size() >= 100) break;
        const auto id = toInteger(Json(text));
        if (const Json* product = id ? catalogue_.product(*id) : nullptr) list.push_back(*product);
    }
    return ShopReply::ok({{"success", true}, {"data", withOfferTimes(std::move(list))}});
}

// A scanned barcode (digits only) is answered with the id as text, any other code with the id as a number:
// the shop's plugin sends both forms.
ShopReply DemoShop::productIdBySku(const ShopRequest& request) {
    const std::string sku = trimmed(request.field("sku"));
    const Json* product = catalogue_.productBySku(sku);
    if (!product)
        return ShopReply::ok({{"success", false}, {"data", ""}, {"message", "کالایی با این کد پیدا نشد."}});
    // One character other than 0 to 9 makes the code a non-barcode: for a product with id 57,
    // "6260001" is answered with "57" and "A-6260001" with 57.
    const bool digits = std::all_of(sku.begin(), sku.end(), [](char c) { return c >= '0' && c <= '9'; });
    const std::int64_t id = integerAt(*product, "id");
    return ShopReply::ok({{"success", true},
                          {"data", digits ? Json(std::to_string(id)) : Json(id)},
                          {"product", withOfferTimes(*product)}});
}

ShopReply DemoShop::variations(const ShopRequest& request) {
    const auto id = request.groupNumber(0);
    const Json* product = id ? catalogue_.product(*id) : nullptr;
    if (!product) return notFound("کالا");
    return ShopReply::ok({{"success", true}, {"data", product_records::variationChoices(*product)}});
}

ShopReply DemoShop::allCategories(const ShopRequest&) {
    return ShopReply::ok({{"product_categories", catalogue_.categories(std::nullopt)}});
}

ShopReply DemoShop::childCategories(const ShopRequest& request) {
    return ShopReply::ok(
        {{"product_categories", catalogue_.categories(request.number("parent").value_or(0))}});
}

ShopReply DemoShop::posts(const ShopRequest& request) {
    const Json list =
        catalogue_.posts(request.number("page").value_or(1), request.number("count").value_or(10));
    // The count is the number of posts in this reply, not the total over all pages.
    return ShopReply::ok({{"success", true}, {"count", list.size()}, {"data", list}});
}

ShopReply DemoShop::post(const ShopRequest& request) {
    const auto id = request.groupNumber(0);
    const Json* post = id ? catalogue_.post(*id) : nullptr;
    if (!post) return notFound("نوشته");
    return ShopReply::ok({{"success", true}, {"post", *post}});
}

}  // namespace demo_shop
