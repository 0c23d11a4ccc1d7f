// Shopping scripts against the demo shop: browsing to a product, its options and quantity, the cart, search,
// the barcode scanner and the wish list.
#include <gtest/gtest.h>

#include <string>

#include "AppScriptTest.h"
#include "ScriptSteps.h"

namespace {

using e2e::AppScriptTest;

using e2e::steps::kStarted;

// From the home tab to the shirts, through the category list and the clothing below it.
constexpr const char* kToTheShirts =
    "tab 3\n"
    "wait 2\n"
    "expect screen CategoriesTableViewController\n"
    "tap \"پوشاک\"\n"
    "wait 2\n"
    "expect text \"آخرین محصولات\"\n"
    "tap \"پیراهن و تی‌شرت\"\n"
    "wait 2\n"
    "expect screen ActivityViewController\n";

// The printed t-shirt's page and its option sheet: white, then large, the one variation of that pair.
constexpr const char* kWhiteLargeShirt =
    "tap \"تی‌شرت نخی طرح اسلیمی\"\n"
    "wait 2\n"
    "expect screen NewProductDetailsViewController\n"
    "tap \"افزودن به سبد خرید\"\n"
    "wait 2\n"
    "expect screen AddToCartViewController\n"
    "expect text \"رنگ\"\n"
    "expect text \"سایز\"\n"
    "tap \"-- انتخاب کنید --\"\n"
    "expect screen PickerSheet\n"
    "pick 1\n"
    "wait 1\n"
    "expect text \"سفید\"\n"
    "tap \"-- انتخاب کنید --\"\n"
    "expect screen PickerSheet\n"
    "pick 2\n"
    "wait 1\n"
    // The price of the white large variation, not the product's lowest.
    "expect text \"‏۴۵۰٬۰۰۰ تومان\"\n";

// The categories tab as the segmented browser, at the clothes.
constexpr const char* kToTheSegmentedClothes =
    "tab 3\n"
    "wait 2\n"
    "tap \"پوشاک\"\n"
    "wait 2\n"
    "expect screen CategoriesV3ViewController\n";

// From a product page of the segmented browser: into the cart, back, and the total bar (its caption) opens
// the quick-cart panel.
constexpr const char* kAddedThenTheQuickCart =
    "tap \"افزودن به سبد خرید\"\n"
    "wait 2\n"
    "back\n"
    "wait 1\n"
    "expect screen CategoriesV3ViewController\n"
    "tap \"تکمیل سفارش\"\n"
    "wait 1\n";

using e2e::count;

class CatalogueE2ETest : public AppScriptTest {};

TEST_F(CatalogueE2ETest, CategoryList_ToTheSecondPage_ThenOptionsIntoTheCart) {
    const int port = startDemoShop();
    ASSERT_GT(port, 0);
    auto run = runScript(port, std::string(kStarted) + kToTheShirts +
                                   // Ten shirts on the first page; the eleventh comes with the second.
                                   "expect text \"تی‌شرت نخی طرح اسلیمی\"\n"
                                   "scroll 20\n"
                                   "wait 2\n"
                                   "expect text \"پیراهن محلی گیلانی\"\n" +
                                   kWhiteLargeShirt +
                                   "tap \"افزودن به سبد خرید\"\n"
                                   "wait 1\n"
                                   "expect screen NewProductDetailsViewController\n"
                                   "expect text \"با موفقیت به سبد خرید اضافه شد.\"\n"
                                   "dump\n");
    ASSERT_EQ(run.status, 0) << run.err << run.out;
    EXPECT_NE(run.out.find("tab 0 \"سبد خرید\" badge \"1\""), std::string::npos) << run.out;
    // One request a page: the short second page ends the list, the third finds nothing more.
    EXPECT_EQ(count(run.err, "products?category_id=11&locale=fa&page=1&"), 1u) << run.err;
    EXPECT_EQ(count(run.err, "products?category_id=11&locale=fa&page=2&"), 1u) << run.err;
    EXPECT_EQ(count(run.err, "zephlon/cart/add_to_cart"), 1u) << run.err;
}

// White large costs more than the shirt's lowest price: its card in the cart counts two at its own price, as
// the cart total and the shop do.
TEST_F(CatalogueE2ETest, CartCard_VariationLineCountedUp_ShowsItsOwnPriceTimesTheCount) {
    const int port = startDemoShop();
    ASSERT_GT(port, 0);
    auto run = runScript(port, std::string(kStarted) + kToTheShirts + kWhiteLargeShirt +
                                   "tap \"افزودن به سبد خرید\"\n"
                                   "wait 2\n"
                                   "tab 0\n"
                                   "wait 2\n"
                                   "expect screen CartViewController\n"
                                   "focus \"۱\"\n"
                                   "type \"2\"\n"
                                   "wait 2\n"
                                   "expect no text \"‏۸۴۰٬۰۰۰ تومان\"\n"
                                   "dump\n");
    ASSERT_EQ(run.status, 0) << run.err << run.out;
    EXPECT_NE(
        run.out.find(
            "\"تی‌شرت نخی طرح اسلیمی - سفید - L\" \"‏۴۵۰٬۰۰۰ تومان\" "
            "\"‏۹۰۰٬۰۰۰ "
            "تومان\" "
            "\"۲\""),
        std::string::npos)
        << run.out;
}

// The shop's cart button asks for a quantity: the chooser adds three at once, and its total is what the
// cart then charges for them.
TEST_F(CatalogueE2ETest, KeyboardCart_OptionsThenQuantity_AddsThatManyAtTheVariationsPrice) {
    const int port = startDemoShop("keyboard-cart");
    ASSERT_GT(port, 0);
    auto run = runScript(port, std::string(kStarted) + kToTheShirts + kWhiteLargeShirt +
                                   "tap \"افزودن به سبد خرید\"\n"
                                   "wait 1\n"
                                   "expect screen ChooseCountViewController\n"
                                   "expect text \"تی‌شرت نخی طرح اسلیمی - سفید - L\"\n"
                                   "tap \"+\"\n"
                                   "tap \"+\"\n"
                                   "wait 1\n"
                                   // Three at the white large shirt's own price, not the product's.
                                   "expect text \"‏۱٬۳۵۰٬۰۰۰ تومان\"\n"
                                   "expect no text \"‏۱٬۲۶۰٬۰۰۰ تومان\"\n"
                                   "tap \"افزودن به سبد خرید\"\n"
                                   "wait 2\n"
                                   "expect screen NewProductDetailsViewController\n"
                                   "dump\n"
                                   "tab 0\n"
                                   "wait 2\n"
                                   "expect screen CartViewController\n"
                                   "expect text \"‏۱٬۳۵۰٬۰۰۰ تومان\"\n");
    ASSERT_EQ(run.status, 0) << run.err << run.out;
    EXPECT_NE(run.out.find("tab 0 \"سبد خرید\" badge \"3\""), std::string::npos) << run.out;
    EXPECT_EQ(count(run.err, "zephlon/cart/add_to_cart"), 1u) << run.err;
}

// The shop shows categories as a segmented browser: the quick cart under it lists what was just added, and
// a swipe on its line uncovers the plus that counts one more.
TEST_F(CatalogueE2ETest, SegmentedBrowser_QuickCartLine_SwipedPlusCountsOneMore) {
    const int port = startDemoShop("segmented-categories");
    ASSERT_GT(port, 0);
    auto run = runScript(port, std::string(kStarted) + kToTheSegmentedClothes +
                                   "tap \"کیف چرمی دست‌دوز\"\n"
                                   "wait 2\n" +
                                   kAddedThenTheQuickCart +
                                   "expect text \"تعداد : \u200f۱\"\n"
                                   "swipe 0 \"➕\"\n"
                                   "wait 1\n"
                                   "dump\n");
    ASSERT_EQ(run.status, 0) << run.err << run.out;
    EXPECT_NE(run.out.find("تعداد : 2"), std::string::npos) << run.out;
    // The plus counts on the device only.
    EXPECT_EQ(count(run.err, "zephlon/cart/add_to_cart"), 1u) << run.err;
}

// The quick cart's line of the white large shirt shows what the cart charges for it, the variation's price
// times the count, as its own total bar does.
TEST_F(CatalogueE2ETest, SegmentedBrowser_QuickCartVariationLine_ShowsTheVariationsPriceTimesTheCount) {
    const int port = startDemoShop("segmented-categories");
    ASSERT_GT(port, 0);
    auto run = runScript(port, std::string(kStarted) + kToTheSegmentedClothes + kWhiteLargeShirt +
                                   kAddedThenTheQuickCart +
                                   "dump\n"
                                   "swipe 0 \"➕\"\n"
                                   "wait 1\n"
                                   "dump\n");
    ASSERT_EQ(run.status, 0) << run.err << run.out;
    const std::string line = "\"تی‌شرت نخی طرح اسلیمی - سفید - L\" ";
    EXPECT_NE(run.out.find(line + "\"تعداد : \u200f۱\" \"‏۴۵۰٬۰۰۰ تومان\""),
              std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find(
                  line + "\"تعداد : 2  ‏۹۰۰٬۰۰۰ تومان\" \"‏۹۰۰٬۰۰۰ تومان\""),
              std::string::npos)
        << run.out;
    EXPECT_EQ(run.out.find("‏۴۲۰٬۰۰۰ تومان\"\n"), std::string::npos)
        << "the product's own price" << run.out;
}

// The list's own search bar shows no placeholder: its field is listed with a number and the bar's outlet
// as its name, and either reaches it.
TEST_F(CatalogueE2ETest, ListSearchField_ByNumberOrByName_SearchesTheCategory) {
    const int port = startDemoShop();
    ASSERT_GT(port, 0);
    auto run = runScript(port, std::string(kStarted) + e2e::steps::kToTheNovels +
                                   "dump\n"
                                   "focus 1\n"
                                   "type \"بوف\"\n"
                                   "enter\n"
                                   "wait 2\n"
                                   "expect text \"بوف کور\"\n"
                                   "expect no text \"گلستان سعدی (چاپ جیبی)\"\n"
                                   "tap \"searchController\"\n"
                                   "type \"گلستان\"\n"
                                   "enter\n"
                                   "wait 2\n"
                                   "expect text \"گلستان سعدی (چاپ جیبی)\"\n"
                                   "expect no text \"بوف کور\"\n");
    ASSERT_EQ(run.status, 0) << run.err << run.out;
    EXPECT_NE(run.out.find("Field [1] \"\" name \"searchController\""), std::string::npos) << run.out;
    // Both searches stay within the novels.
    EXPECT_EQ(count(run.err, "category_id=21&locale=fa&page=1&q="), 2u) << run.err;
}

struct SearchCase {
    const char* name;
    const char* query;
    const char* shown;     // a text the results show
    const char* notShown;  // one they must not
};

void PrintTo(const SearchCase& c, std::ostream* os) {
    *os << c.name;
}

class CatalogueSearchTest : public AppScriptTest, public ::testing::WithParamInterface<SearchCase> {};

TEST_P(CatalogueSearchTest, SearchPopup_Text_OpensTheResultList) {
    const auto& c = GetParam();
    const int port = startDemoShop();
    ASSERT_GT(port, 0);
    auto run = runScript(port, std::string(kStarted) +
                                   "tap \"جستجو در فروشگاه\"\n"
                                   "wait 1\n"
                                   "expect screen SearchPopupViewController\n"
                                   "focus \"جستجو\"\n"
                                   "type \"" +
                                   c.query +
                                   "\"\n"
                                   "enter\n"
                                   "wait 2\n"
                                   "expect screen ActivityViewController\n"
                                   "expect text \"" +
                                   c.shown +
                                   "\"\n"
                                   "expect no text \"" +
                                   c.notShown + "\"\n");
    EXPECT_EQ(run.status, 0) << run.err << run.out;
}

INSTANTIATE_TEST_SUITE_P(
    Queries, CatalogueSearchTest,
    ::testing::Values(SearchCase{"oneTitle", "شاهنامه", "شاهنامه فردوسی", "دیوان حافظ"},
                      SearchCase{"partOfTitles", "دیوان", "دیوان پروین اعتصامی", "شاهنامه فردوسی"},
                      SearchCase{"wholeSku", "HM-301", "سماور برقی استیل", "قوری چینی گل سرخی"},
                      SearchCase{"nothingFound", "زیردریایی", "کالایی یافت نشد.", "اضافه به سبد خرید"}),
    [](const auto& info) { return std::string(info.param.name); });

struct ScanCase {
    const char* name;
    const char* code;  // a code, or a file under the source folder
    const char* screen;
    const char* shown;
};

void PrintTo(const ScanCase& c, std::ostream* os) {
    *os << c.name;
}

class CatalogueScanTest : public AppScriptTest, public ::testing::WithParamInterface<ScanCase> {};

TEST_P(CatalogueScanTest, Scanner_Code_OpensItsProductOrSaysItIsUnknown) {
    const auto& c = GetParam();
    const int port = startDemoShop();
    ASSERT_GT(port, 0);
    std::string code = c.code;
    if (code.ends_with(".png")) code = std::string(TULVENMARK_SOURCE_DIR) + "/" + code;
    auto run = runScript(port, std::string(kStarted) + e2e::steps::kToTheScanner + "scan \"" + code +
                                   "\"\n"
                                   "wait 2\n"
                                   "expect screen " +
                                   c.screen +
                                   "\n"
                                   "expect text \"" +
                                   c.shown + "\"\n");
    EXPECT_EQ(run.status, 0) << run.err << run.out;
    EXPECT_EQ(count(run.err, "zephlon/get_product_id_by_sku"), 1u) << run.err;
}

INSTANTIATE_TEST_SUITE_P(Codes, CatalogueScanTest,
                         ::testing::Values(ScanCase{"barcodeImage", "tools/demo-shop/samples/sku-barcode.png",
                                                    "NewProductDetailsViewController",
                                                    "هدفون بی‌سیم"},
                                           ScanCase{"textSku", "BK-201", "NewProductDetailsViewController",
                                                    "دیوان حافظ (نسخه نفیس)"},
                                           ScanCase{"unknownCode", "0000000000000",
                                                    "BarcodeScannerViewController", "محصول پیدا نشد"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The heart on a product page puts it on the wish list, which the stored customer keeps for the next start;
// a second tap takes it off again.
TEST_F(CatalogueE2ETest, WishListHeart_AddsTheProduct_KeptAcrossRuns_AndTakesItOff) {
    const int port = startDemoShop();
    ASSERT_GT(port, 0);
    const std::string toTheWishList =
        "menu\n"
        "wait 1\n"
        "tap \"لیست علاقه مندی ها\"\n"
        "wait 2\n"
        "expect screen ActivityViewController\n";
    const std::string toTheDiwan =
        "scroll 4\n"
        "tap \"دیوان حافظ (نسخه نفیس)\"\n"
        "wait 2\n"
        "expect screen NewProductDetailsViewController\n";
    auto first =
        runScript(port, std::string(kStarted) + toTheWishList + "expect text \"کالایی پیدا نشد.\"\n" +
                            "back\nwait 1\n" + toTheDiwan + "tap \"علاقه مندی\"\nwait 1\nback\nwait 1\n" +
                            toTheWishList + "expect text \"دیوان حافظ (نسخه نفیس)\"\n");
    ASSERT_EQ(first.status, 0) << first.err << first.out;

    auto again =
        runScript(port, std::string(kStarted) + toTheWishList + "expect text \"دیوان حافظ (نسخه نفیس)\"\n" +
                            "back\nwait 1\n" + toTheDiwan + "tap \"علاقه مندی\"\nwait 1\nback\nwait 1\n" +
                            toTheWishList + "expect text \"کالایی پیدا نشد.\"\n" +
                            "expect no text \"دیوان حافظ (نسخه نفیس)\"\n");
    EXPECT_EQ(again.status, 0) << again.err << again.out;
}

}  // namespace
