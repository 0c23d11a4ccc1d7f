// The product page's buttons, on a page bound from a LoopbackShop reply.
#include <gtest/gtest.h>

#include <vector>

#include "CartPopupTestSupport.h"
#include "ProductPageStage.h"
#include "cart/ShoppingCart.h"
#include "models/CustomerModel.h"
#include "net/HTTPClient.h"
#include "product/AddToCartViewController.h"
#include "product/ChooseCountViewController.h"
#include "product/CommentsViewController.h"
#include "product/ProductMoreInfoViewController.h"
#include "services/UIActivityViewController.h"
#include "uikit/UIBarButtonItem.h"
#include "uikit/UINavigationItem.h"

namespace app {
namespace {

using producttest::ProductPageStage;
using producttest::productReply;
using support::LoopbackShop;

class NewProductDetailsViewControllerActionsTest : public ::testing::Test {
  protected:
    // The wish list belongs to the global customer, so entries left by an earlier test would turn
    // the first tap on the heart from an add into a removal.
    void SetUp() override { currentCustomer().WishList.clear(); }
    // Opens product 42 with the given raw JSON members placed after its id. The id ends in a
    // comma, so members can't be empty and must not begin with a comma of its own.
    std::shared_ptr<NewProductDetailsViewController> bound(const std::string& members) {
        stage_.shop->route("GET", ProductPageStage::productPath(42),
                           {.body = productReply(R"("id":42,)" + members)});
        // The related products are refused, which leaves the page with just its own product while
        // still giving the second reply that the wait below counts.
        stage_.shop->route("POST", producttest::kRelatedPath, {.body = R"({"success":false})"});
        // The product and its related products, counted from here: a test may open pages one after another.
        // Bound once both replies are handled, not only asked for.
        const auto before = stage_.shop->requestCount();
        auto page = stage_.open(42);
        EXPECT_TRUE(stage_.until([&] {
            return stage_.shop->requestCount() >= before + 2 && kit::HTTPClient::shared().pendingCount() == 0;
        }));
        return page;
    }
    std::shared_ptr<kit::UIButton> heart() const {
        // The heart is the custom view of the second of two bar items. With any other number of
        // items the result is null, so a missing heart fails an assertion instead of reading past
        // the end.
        auto items = stage_.page->navigationItem()->rightBarButtonItems();
        return items.size() == 2 ? std::dynamic_pointer_cast<kit::UIButton>(items[1]->customView()) : nullptr;
    }
    // Presentations from a screen on a stack go up to its navigation controller.
    std::shared_ptr<kit::UIViewController> presented() const {
        // Asks the page first and the navigation controller second, so a test need not know which
        // of them ended up presenting. Null means that neither did.
        auto shown = stage_.page->presentedViewController();
        return shown ? shown : stage_.stage.navigation->presentedViewController();
    }
    ProductPageStage stage_;
};

TEST_F(NewProductDetailsViewControllerActionsTest, Heart_Tapped_TogglesTheProductInTheWishList) {
    // Starts with the product already in the list, so the first tap takes it out and the second
    // puts it back; both directions are covered on one page.
    currentCustomer().WishList = {42};
    auto page = bound(R"("title":"t")");
    // Holding the old button keeps its address in use. A redrawn heart therefore can't land at the
    // same address and pass for the old one.
    auto first = heart();
    ASSERT_TRUE(first);
    page->btn_addWishList_(nullptr);
    EXPECT_TRUE(currentCustomer().WishList.empty());
    EXPECT_NE(heart(), first) << "the heart is redrawn";
    page->btn_addWishList_(nullptr);
    // Compares the whole list, so adding the product twice would fail as well as not adding it.
    EXPECT_EQ(currentCustomer().WishList, (std::vector<std::int64_t>{42}));
    // Still two items: the redraw replaces the heart and does not append another.
    EXPECT_EQ(page->navigationItem()->rightBarButtonItems().size(), 2u);
}

TEST_F(NewProductDetailsViewControllerActionsTest, ReviewsAndMoreInfo_Tapped_PushTheirScreensWithTheProduct) {
    auto page = bound(R"("title":"کتاب")");
    page->btn_comments_(nullptr);
    stage_.stage.settle();
    auto comments =
        std::dynamic_pointer_cast<CommentsViewController>(stage_.stage.navigation->topViewController());
    ASSERT_TRUE(comments);
    EXPECT_EQ(comments->productId, 42);
    EXPECT_EQ(comments->productName, "کتاب");
    EXPECT_EQ(comments->product, page->product);
    // Back to the page without animation, so that the next screen is pushed from the page and is
    // the one found on top.
    stage_.stage.navigation->popViewController(false);
    stage_.stage.settle();
    page->btn_compare_(nullptr);
    stage_.stage.settle();
    auto info = std::dynamic_pointer_cast<ProductMoreInfoViewController>(
        stage_.stage.navigation->topViewController());
    ASSERT_TRUE(info);
    EXPECT_EQ(info->product, page->product);
}

// The scene connects the page's buttons to their actions: a touch on the button, not a direct call.
TEST_F(NewProductDetailsViewControllerActionsTest, ReviewsAndMoreInfoButtons_Touched_ReachTheirActions) {
    auto page = bound(R"("title":"کتاب")");
    const struct {
        // The outlets are copied from the one page that both rounds use, which is why each round
        // has to leave that page on top again.
        std::weak_ptr<kit::UIButton> button;
        const char* opens;
    } cases[] = {{page->btn_comments, "CommentsViewController"},
                 {page->btn_compare, "ProductMoreInfoViewController"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.opens);
        auto button = c.button.lock();
        ASSERT_TRUE(button);
        button->sendActions(kit::UIControlEvents::touchUpInside);
        stage_.stage.settle();
        // Comparing class names lets a single loop check two different screen types without a cast
        // for each.
        EXPECT_EQ(stage_.stage.navigation->topViewController()->className(), c.opens);
        stage_.stage.navigation->popViewController(false);
        stage_.stage.settle();
    }
}

TEST_F(NewProductDetailsViewControllerActionsTest, Share_Tapped_OffersTitleThenAddress) {
    auto page = bound(R"("title":"کتاب","permalink":"https://shop.example/p/42")");
    page->btn_share_(nullptr);
    stage_.stage.settle();
    auto sheet = std::dynamic_pointer_cast<kit::UIActivityViewController>(presented());
    ASSERT_TRUE(sheet);
    // The order is part of the check: the title comes first and the permalink second.
    EXPECT_EQ(sheet->activityItems(), (std::vector<std::string>{"کتاب", "https://shop.example/p/42"}));
    EXPECT_EQ(sheet->excludedActivityTypes().size(), 2u);
}

TEST_F(NewProductDetailsViewControllerActionsTest, AddToCart_VariableProduct_OpensTheOptionSheet) {
    // The type is all that the reply gives, and it alone has to lead to the option sheet, with no
    // attributes or price present.
    auto page = bound(R"("type":"variable")");
    page->btn_AddToCart_(nullptr);
    stage_.stage.settle();
    auto sheet = std::dynamic_pointer_cast<AddToCartViewController>(presented());
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->Product, page->product);
    // The sheet is handed the navigation controller as its parent, not the page.
    EXPECT_EQ(sheet->ParentViewController.lock(), stage_.stage.navigation);
}

// A simple product: the keyboard cart button opens the quantity chooser, set to change the cart's line when
// the cart holds the product; every other cart button adds on the server with a spinner and a banner.
struct SimpleAddCase {
    const char* name;
    CartButtonType buttonType;
    // Quantity of the product in the local cart before the tap; 0 means the cart starts empty.
    std::int64_t inCart;
    bool opensChooser;
    std::int64_t quantity;  // the product's quantity once the action ran: 1 once put into the local cart
    // The shop's answer to the add. The chooser cases leave it and the banners at their defaults,
    // since they send nothing.
    LoopbackShop::Reply reply{};
    std::vector<std::string> banners{};
};

class SimpleAddTest : public NewProductDetailsViewControllerActionsTest,
                      public ::testing::WithParamInterface<SimpleAddCase> {};

TEST_P(SimpleAddTest, AddToCart_SimpleProduct_ByCartButtonType) {
    const auto& c = GetParam();
    app::testing::setOnline(true);
    // The button type and the cart are set before the page is opened, so the page sees them from
    // the start.
    striptest::shop().set_cart_button_type(c.buttonType);
    std::vector<std::shared_ptr<ProductsModel>> lines;
    if (c.inCart) {
        // The cart's line is an object of its own with its own quantity, apart from the product
        // the page loads. That is how the cart can hold 3 while the page's product starts at 5.
        auto line = striptest::fakeProduct({.id = 42, .title = "x"});
        line->quantity = c.inCart;
        lines.push_back(line);
    }
    // Called even when there are no lines, because the cart is shared and this replaces whatever
    // an earlier case left in it.
    ShoppingCart::shared().setCartItems(lines);
    stage_.shop->route("POST", "/zephlon/cart/add_to_cart", c.reply);
    // The starting quantity of 5 differs from both the 3 in the cart and the 1 set by an add, so
    // the final value shows which path ran.
    auto page = bound(R"("type":"simple","title":"کتاب","price":1000,"quantity":5)");
    ASSERT_EQ(page->product->quantity, 5);
    const auto before = stage_.shop->requestCount();
    page->btn_AddToCart_(nullptr);
    auto add = page->btn_addToCart.lock();
    if (c.opensChooser) {
        stage_.stage.settle();
        auto chooser = std::dynamic_pointer_cast<ChooseCountViewController>(presented());
        ASSERT_TRUE(chooser);
        EXPECT_EQ(chooser->Product, page->product);
        // The chooser changes an existing line only when the cart already holds the product; with
        // an empty cart it is opened for a new one.
        EXPECT_EQ(chooser->ChangeCount, c.inCart > 0);
        EXPECT_EQ(stage_.shop->requestCount(), before) << "nothing is sent before the count is chosen";
    } else {
        // Checked straight after the tap, with no settling in between: the spinner has to be on
        // the button before the reply is handled.
        EXPECT_TRUE(UIViewExt::hasActivityIndicatory(add));
        ASSERT_TRUE(stage_.until([&] { return !popuptest::bannerTitles().empty(); }));
        EXPECT_EQ(stage_.shop->lastRequest().path, "/zephlon/cart/add_to_cart");
        EXPECT_EQ(popuptest::bannerTitles(), c.banners);
        support::advance(1);  // the spinner fades out before it goes
        EXPECT_FALSE(UIViewExt::hasActivityIndicatory(add));
        // Adding on the server opens no chooser or other sheet.
        EXPECT_EQ(presented(), nullptr);
    }
    // 3 when the chooser opened on a line of the cart, 5 when it opened with none, 1 after a
    // successful add, and 5 again after a refusal, which must leave the product as it was.
    EXPECT_EQ(page->product->quantity, c.quantity);
}

// Each case's name becomes part of its gtest name, so it has to be unique and made of letters and
// digits only. In the refused case the expected banner is the message from the reply's errors
// list.
INSTANTIATE_TEST_SUITE_P(
    CartButtons, SimpleAddTest,
    ::testing::Values(SimpleAddCase{"KeyboardThreeInTheCart", CartButtonType::keyboard, 3, true, 3},
                      SimpleAddCase{"KeyboardNoneInTheCart", CartButtonType::keyboard, 0, true, 5},
                      SimpleAddCase{"SimpleButtonAdded",
                                    CartButtonType::simple_button,
                                    0,
                                    false,
                                    1,
                                    LoopbackShop::fixture("add_to_cart-added.json"),
                                    {"با موفقیت به سبد خرید اضافه شد."}},
                      SimpleAddCase{"ToggleRefused",
                                    CartButtonType::toggle,
                                    0,
                                    false,
                                    5,
                                    {.status = 400, .body = R"({"errors":[{"message":"موجودی کافی نیست"}]})"},
                                    {"موجودی کافی نیست"}}),
    [](const auto& info) { return std::string(info.param.name); });

// The page's own buttons reach their actions through the taps a finger makes.
TEST_F(NewProductDetailsViewControllerActionsTest, PageButtons_Tapped_OpenTheirScreens) {
    struct Case {
        const char* name;
        // A pointer to the member, not a copy of the outlet, because each round opens a page of
        // its own and the button has to be taken from that one.
        std::weak_ptr<kit::UIButton> NewProductDetailsViewController::*button;
        // Receives both the top of the stack and the presented screen, since two of the buttons
        // push and the third presents. The lambdas capture nothing, which is what lets them
        // convert to plain function pointers.
        bool (*opened)(const std::shared_ptr<kit::UIViewController>& top,
                       const std::shared_ptr<kit::UIViewController>& presented);
    };
    const Case cases[] = {
        {"more information", &NewProductDetailsViewController::btn_compare,
         [](const auto& top, const auto&) {
             // The double negation turns the pointer into a bool, as a shared_ptr does not convert
             // to the bool return type by itself.
             return !!std::dynamic_pointer_cast<ProductMoreInfoViewController>(top);
         }},
        {"reviews", &NewProductDetailsViewController::btn_comments,
         [](const auto& top, const auto&) {
             return !!std::dynamic_pointer_cast<CommentsViewController>(top);
         }},
        {"add to cart", &NewProductDetailsViewController::btn_addToCart,
         [](const auto&, const auto& shown) {
             return !!std::dynamic_pointer_cast<AddToCartViewController>(shown);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // On sale now, with attributes: every button shows and takes taps.
        auto page = bound(
            R"("type":"variable","title":"t","price":"450000","in_stock":true,"_sale_price_dates_from":"0",)"
            R"("_sale_price_dates_to":"4102444800","attributes":[{"name":"رنگ","options":["سفید"]}])");
        // The page is dereferenced first because shared_ptr offers no operator for going through a
        // pointer to member.
        auto button = ((*page).*c.button).lock();
        ASSERT_TRUE(button);
        // Unlike sendActions, which fires the button's actions directly, this goes the way of a
        // finger; no value back is the result expected when the tap gets through.
        EXPECT_EQ(button->simulateTap(), std::nullopt);
        stage_.stage.settle();
        EXPECT_TRUE(c.opened(stage_.stage.navigation->topViewController(), presented()));
    }
}

}  // namespace
}  // namespace app
