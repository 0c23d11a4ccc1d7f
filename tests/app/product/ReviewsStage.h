#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "../strips/StripTestSupport.h"
#include "product/CommentsViewController.h"
#include "support/LoopbackShop.h"
#include "support/RunLoopHelpers.h"

namespace producttest {

inline std::string reviewsPath(std::int64_t id) {
    return "/zephlon/products/" + std::to_string(id) + "/reviews";
}
constexpr const char* kPostCommentPath = "/zephlon/post_comment";

// The reviews list of a product on a navigation stack, against a loopback shop.
class ReviewsStage {
  public:
    ReviewsStage() {
        striptest::resetStrips();
        shop = std::make_unique<support::LoopbackShop>();
        striptest::shop().ServerName = shop->baseURL();
    }
    ~ReviewsStage() {
        stage = {};
        list.reset();
        shop.reset();
        kit::testing::resetPlatform();
    }

    // Opens the list as the product page does; the shop answers what the test routed.
    std::shared_ptr<app::CommentsViewController> open(std::shared_ptr<app::ProductsModel> product,
                                                      std::int64_t id = 101) {
        list = kit::UIStoryboard("Main").instantiateViewController<app::CommentsViewController>(
            "CommentsViewController");
        list->productId = id;
        list->productName = product ? product->title : std::string();
        list->product = std::move(product);
        stage = striptest::Stage::around(list);
        return list;
    }

    // Until `done` holds; the clock moves on so that fades finish.
    bool until(const std::function<bool()>& done) {
        return support::pumpUntil([&] {
            support::advance(0.5);
            stage.settle();
            return done();
        });
    }

    std::unique_ptr<support::LoopbackShop> shop;
    striptest::Stage stage;
    std::shared_ptr<app::CommentsViewController> list;
};

}  // namespace producttest
