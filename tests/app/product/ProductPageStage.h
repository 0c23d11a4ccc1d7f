#pragma once

#include <memory>
#include <string>

#include "../strips/StripTestSupport.h"
#include "product/NewProductDetailsViewController.h"
#include "support/LoopbackShop.h"
#include "support/RunLoopHelpers.h"
#include "ui/UIViewOverlays.h"

namespace producttest {

constexpr const char* kRelatedPath = "/zephlon/get_product_by_ids";

// A product reply: {"product": {...}} with the members given.
inline std::string productReply(const std::string& members) {
    return R"({"product":{)" + members + "}}";
}

// The product page of a product id on a navigation stack, against a loopback shop.
class ProductPageStage {
  public:
    ProductPageStage() {
        striptest::resetStrips();
        shop = std::make_unique<support::LoopbackShop>();
        striptest::shop().ServerName = shop->baseURL();
    }
    ~ProductPageStage() {
        stage = {};
        shop.reset();
    }

    static std::string productPath(std::int64_t id) { return "/zephlon/products/" + std::to_string(id); }

    // Opens the page of the id; the shop answers what the test routed.
    std::shared_ptr<app::NewProductDetailsViewController> open(std::int64_t id,
                                                               const std::string& title = "x") {
        page = kit::UIStoryboard("Main").instantiateViewController<app::NewProductDetailsViewController>(
            "NewProductDetailsViewController");
        page->product = striptest::fakeProduct({.id = id, .title = title});
        stage = striptest::Stage::around(page);
        return page;
    }

    // Until `done` holds; the clock moves on so that fades finish.
    bool until(const std::function<bool()>& done) {
        return support::pumpUntil([&] {
            support::advance(0.5);
            return done();
        });
    }
    bool indicatorsGone() const {
        return !app::UIViewExt::hasActivityIndicatory(page->view()) &&
               !app::UIViewExt::hasActivityIndicatory(page->HeaderView);
    }

    std::unique_ptr<support::LoopbackShop> shop;
    striptest::Stage stage;
    std::shared_ptr<app::NewProductDetailsViewController> page;
};

}  // namespace producttest
