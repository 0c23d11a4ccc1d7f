// The product page's fetch of its product and of the related products, against a loopback shop.
#include <gtest/gtest.h>

#include "ProductPageStage.h"
#include "strips/ProductsListCarouselViewController.h"
#include "support/QueryFields.h"

namespace app {
namespace {

using producttest::kRelatedPath;
using producttest::ProductPageStage;
using producttest::productReply;
using support::LoopbackShop;

// Follows the page's two requests in turn: a GET for the product by id, then, from its reply, a
// POST for the related ids. A failed product load ends the chain after the first request, while a
// usable related reply adds a carousel as a child controller inside the panel. Each fixture owns a
// stage with its own loopback shop; tests route the replies before opening the page and then wait
// on the request count and the indicators.
class NewProductDetailsViewControllerLoadingTest : public ::testing::Test {
  protected:
    ProductPageStage stage_;
};

TEST_F(NewProductDetailsViewControllerLoadingTest, Load_ById_AsksForTheProductAndReplacesTheRecord) {
    stage_.shop->route("GET", ProductPageStage::productPath(1523),
                       {.body = productReply(R"("id":1523,"title":"کتاب","related_ids":[12,7,30])")});
    stage_.shop->route("POST", kRelatedPath, {.body = R"({"success":false})"});
    auto page = stage_.open(1523);
    ASSERT_TRUE(stage_.until([&] { return stage_.shop->requestCount() >= 2; }));

    // The order is fixed, because the ids sent in the second request come from the reply to the
    // first.
    auto requests = stage_.shop->requests();
    EXPECT_EQ(requests[0].method, "GET");
    EXPECT_EQ(requests[0].path, "/zephlon/products/1523");
    EXPECT_EQ(page->product->title, "کتاب");
    EXPECT_EQ(page->lbl_title.lock()->text(), "کتاب");
    EXPECT_EQ(requests[1].path, kRelatedPath);
    // Ids are joined with commas in the order of the reply, not sorted.
    EXPECT_EQ(support::queryFields(requests[1].body).at("ids"), "12,7,30");
    // A separate wait, because a request reaching the shop does not mean that its reply has been
    // handled.
    EXPECT_TRUE(stage_.until([&] { return stage_.indicatorsGone(); }));
}

TEST_F(NewProductDetailsViewControllerLoadingTest, Load_WithoutId_SendsNothingAndShowsNoIndicator) {
    auto page = stage_.open(0);
    // With no request to wait for, the page is just left to settle before the absence is checked.
    stage_.stage.settle();
    EXPECT_EQ(stage_.shop->requestCount(), 0u);
    EXPECT_FALSE(UIViewExt::hasActivityIndicatory(page->view()));
    EXPECT_EQ(page->HeaderView, nullptr);
}

// Every way the product load fails keeps the opener's record, stops both indicators and sends nothing more.
struct FailedLoad {
    const char* name;
    // ServerError alone sets a status; the other replies fail by content: text that is not JSON,
    // no product member, or a product that is a list.
    LoopbackShop::Reply reply;
};

class ProductLoadFailureTest : public ::testing::TestWithParam<FailedLoad> {
  protected:
    ProductPageStage stage_;
};

TEST_P(ProductLoadFailureTest, Load_Failed_KeepsTheRecordAndStopsTheIndicators) {
    stage_.shop->route("GET", ProductPageStage::productPath(5), GetParam().reply);
    auto page = stage_.open(5, "از فهرست");
    // Kept for comparison after the failure: the page must still hold this very record, not just
    // one with the same title.
    auto opened = page->product;
    ASSERT_TRUE(stage_.until([&] { return stage_.shop->requestCount() >= 1 && stage_.indicatorsGone(); }));
    EXPECT_EQ(page->product, opened);
    EXPECT_EQ(page->product->title, "از فهرست");
    EXPECT_EQ(stage_.shop->requestCount(), 1u) << "no retry, no related request";
}

INSTANTIATE_TEST_SUITE_P(
    Replies, ProductLoadFailureTest,
    ::testing::Values(FailedLoad{"ServerError", {.status = 500, .body = R"({"errors":[{"message":"x"}]})"}},
                      FailedLoad{"NotJSON", {.body = "<html>", .contentType = "text/html"}},
                      FailedLoad{"NoProduct", {.body = R"({"success":true})"}},
                      FailedLoad{"ProductNotAnObject", {.body = R"({"product":[1,2]})"}}),
    [](const auto& info) { return std::string(info.param.name); });

// The related reply: only "success" true with products builds the carousel; anything else stops the
// panel's indicator and leaves the panel empty.
struct RelatedCase {
    const char* name;
    // Raw JSON for the reply's related_ids; sentIds is the same list as it appears in the request.
    const char* relatedIds;
    LoopbackShop::Reply reply;
    const char* sentIds;
    bool carousel;
};

class RelatedProductsTest : public ::testing::TestWithParam<RelatedCase> {
  protected:
    ProductPageStage stage_;
};

TEST_P(RelatedProductsTest, RelatedReply_ByShape_BuildsTheCarouselOnlyWithProducts) {
    const auto& c = GetParam();
    stage_.shop->route("GET", ProductPageStage::productPath(9),
                       {.body = productReply(std::string(R"("id":9,"related_ids":)") + c.relatedIds)});
    stage_.shop->route("POST", kRelatedPath, c.reply);
    auto page = stage_.open(9);
    auto panel = page->pn_relatedProducts.lock();
    // The panel's indicator goes once the related reply has been handled, so a missing carousel
    // after this wait is a result and not a matter of timing.
    ASSERT_TRUE(stage_.until(
        [&] { return stage_.shop->requestCount() >= 2 && !UIViewExt::hasActivityIndicatory(panel); }));
    // at() throws when the field is missing, so even an empty list has to send ids, with an empty
    // value.
    EXPECT_EQ(support::queryFields(stage_.shop->lastRequest().body).at("ids"), c.sentIds);
    std::shared_ptr<ProductsListCarouselViewController> carousel;
    for (const auto& child : page->children())
        if (auto found = std::dynamic_pointer_cast<ProductsListCarouselViewController>(child))
            carousel = found;
    EXPECT_EQ(carousel != nullptr, c.carousel);
    // Cases without a carousel end here; the checks below need one.
    if (!carousel) return;
    EXPECT_EQ(carousel->HeaderTitle, "محصولات مرتبط");
    EXPECT_TRUE(carousel->btn_showAll.lock()->isHidden());
    EXPECT_EQ(carousel->Products->size(), 2u);
    EXPECT_EQ(carousel->view()->superview(), panel);
}

// NoSuccess and SuccessFalse do carry a product, which shows that the list alone is not enough.
// EmptyIdsStillAsk has success but no products and gets no carousel either.
INSTANTIATE_TEST_SUITE_P(
    Replies, RelatedProductsTest,
    ::testing::Values(
        RelatedCase{
            "TwoProducts", "[3,4]", {.body = R"({"success":true,"data":[{"id":3},{"id":4}]})"}, "3,4", true},
        RelatedCase{"EmptyIdsStillAsk", "[]", {.body = R"({"success":true,"data":[]})"}, "", false},
        RelatedCase{"NoSuccess", "[3]", {.body = R"({"data":[{"id":3}]})"}, "3", false},
        RelatedCase{"SuccessFalse", "[3]", {.body = R"({"success":false,"data":[{"id":3}]})"}, "3", false},
        RelatedCase{"DataNotAList", "[3]", {.body = R"({"success":true,"data":{"id":3}})"}, "3", false},
        RelatedCase{"Failure", "[3]", {.status = 500, .body = "{}"}, "3", false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace app
