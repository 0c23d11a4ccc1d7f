/*
 * Binds a product tile loaded from its nib to made-up products and checks the texts, colours and
 * star value it shows, then the page it opens. `setData` takes the product and, last, the
 * navigation controller to push on; the tests that just look at the tile pass null there. The shop
 * settings are global and one test turns catalog mode on, so the fixture resets the platform
 * before each test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "StripTestSupport.h"
#include "core/Formatters.h"
#include "product/NewProductDetailsViewController.h"
#include "strips/ProductCollectionViewCell.h"
#include "ui/UIColorExt.h"
#include "uikit/UINib.h"

namespace app {
namespace {

using striptest::fakeProduct;
using striptest::ProductSpec;

class ProductCollectionViewCellTest : public ::testing::Test {
  protected:
    void SetUp() override { striptest::resetStrips(); }

    static std::shared_ptr<ProductCollectionViewCell> tile() {
        return kit::UINib::loadNib<ProductCollectionViewCell>("ProductCollectionViewCell");
    }
    static std::string text(const std::weak_ptr<kit::UILabel>& label) {
        // Attributed text wins over plain text, and a label with neither reads as an empty string.
        // The outlets are weak and locked without a null check, so the caller must still hold the
        // tile.
        auto shown = label.lock();
        return shown->attributedText() ? shown->attributedText()->string() : shown->text().value_or("");
    }
};

TEST_F(ProductCollectionViewCellTest, Bind_PriceAndRatingTable_ShowsPricesStockAndTheStarsAsTheShopDoes) {
    // The star control gets the average minus 5, so 4.5 gives -0.5 and 5 gives 0, while an empty,
    // unreadable or zero average reads 2. A sale of 0 counts as no sale and leaves the old price
    // empty; an unreadable regular price is formatted as 0.
    const struct {
        const char* name;
        ProductSpec product;
        std::string newPrice;
        std::string oldPrice;
        double rating;
    } cases[] = {
        {"sale",
         {.price = 1000, .sale = 1200, .regular = "1500", .averageRating = "4.5"},
         formatPrice(1200),
         formatPrice(1500),
         -0.5},
        {"no sale", {.price = 1000, .sale = 0, .averageRating = "3"}, formatPrice(1000), "", -2},
        {"regular not a number", {.sale = 700, .regular = "x"}, formatPrice(700), formatPrice(0), 2},
        {"out of stock, stock not managed", {.inStock = false, .averageRating = "5"}, "ناموجود", "", 0},
        {"unrated", {.price = 800, .averageRating = ""}, formatPrice(800), "", 2},
        {"rating not a number", {.price = 800, .averageRating = "good"}, formatPrice(800), "", 2},
        {"rating 0", {.price = 800, .averageRating = "0"}, formatPrice(800), "", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // gtest runs SetUp once per test, so later rows need their own reset.
        SetUp();
        auto cell = tile();
        cell->setData(fakeProduct(c.product), {}, nullptr);
        EXPECT_EQ(text(cell->lbl_newprice), c.newPrice);
        EXPECT_EQ(text(cell->lbl_oldPrice), c.oldPrice);
        EXPECT_EQ(cell->lbl_starRating.lock()->rating(), c.rating);
    }
}

TEST_F(ProductCollectionViewCellTest, Bind_OutOfStock_DimsTheText) {
    auto cell = tile();
    cell->setData(fakeProduct({.inStock = false}), {}, nullptr);
    EXPECT_EQ(cell->lbl_newprice.lock()->textColor(), UIColorExt::color(UIColorExt::my::black, "77"));
    auto container = cell->vw_container.lock();
    EXPECT_EQ(container->layer()->cornerRadius(), 10);
    EXPECT_EQ(container->superview()->layer()->borderColor(),
              UIColorExt::color(UIColorExt::my::whitedark, "FF"));
}

TEST_F(ProductCollectionViewCellTest, Bind_CatalogMode_EmptiesPricesAndKeepsTheRating) {
    auto cell = tile();
    cell->setData(fakeProduct({.averageRating = "4"}), {}, nullptr);
    // Turned on between two binds of one tile: the prices of the first bind must be wiped, while
    // the rating stays at 4 - 5 = -1 instead of moving to 1 - 5 = -4.
    striptest::shop().plugins_catalog_mode = true;
    cell->setData(fakeProduct({.sale = 100, .averageRating = "1"}), {}, nullptr);
    EXPECT_EQ(text(cell->lbl_newprice), "");
    EXPECT_EQ(text(cell->lbl_oldPrice), "");
    EXPECT_EQ(cell->lbl_starRating.lock()->rating(), -1);
}

TEST_F(ProductCollectionViewCellTest, GoToProductPage_Bound_PushesThePageOfTheSameProduct) {
    auto product = fakeProduct({.id = 4});
    auto screen = kit::make<kit::UIViewController>();
    auto stage = striptest::Stage::around(screen);
    auto cell = tile();
    cell->setData(product, {}, stage.navigation);
    ASSERT_TRUE(cell->perform("GoToProductPageWithSender:"));
    auto page =
        std::dynamic_pointer_cast<NewProductDetailsViewController>(stage.navigation->topViewController());
    ASSERT_TRUE(page);
    // Compares pointers, so an equal copy of the product would fail.
    EXPECT_EQ(page->product, product);
}

}  // namespace
}  // namespace app
