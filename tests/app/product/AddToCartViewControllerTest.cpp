// The option sheet on a loopback shop: the variation fetch, the option rows and their pickers, and the add
// action's endings (no match, server add, quantity first, free download).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "CartPopupTestSupport.h"
#include "cart/ShoppingCart.h"
#include "core/CartButtonType.h"
#include "core/Formatters.h"
#include "product/AddToCartViewController.h"
#include "product/ChooseCountViewController.h"
#include "services/PickerSheet.h"
#include "services/URLOpener.h"
#include "support/LoopbackShop.h"
#include "support/RunLoopHelpers.h"
#include "ui/UIColorExt.h"
#include "ui/UIViewOverlays.h"
#include "uikit/UIAlertController.h"
#include "uikit/UINavigationBar.h"
#include "uikit/UINavigationItem.h"
#include "uikit/UIStoryboard.h"

namespace app {
namespace {

using popuptest::fakeProduct;
using support::LoopbackShop;

// Requests to this path are counted to tell whether an add reached the shop.
constexpr const char* kAddPath = "/zephlon/cart/add_to_cart";
// Title of a row without a choice and also the first row of its picker, where confirming it clears
// the choice.
constexpr const char* kPlaceholder = "-- انتخاب کنید --";
// Banner shown when the choices do not lead to exactly one variation.
constexpr const char* kNotAvailable =
    "در حال حاضر این ترکیب کالا موجود نیست، لطفا اپشن های دیگر را انتخاب کنید.";

// Must give the path the sheet itself requests, since routes, holds and releases are matched by
// it.
std::string variationPath(std::int64_t id) {
    return "/zephlon/get_product_variation/" + std::to_string(id);
}

// Runs the sheet against a local shop server on a small view controller stage. The helpers open
// the sheet, wait for its variations and make choices through the pickers, so that the tests deal
// with outcomes. A test keeps its own shared pointer to the sheet beside sheet_.
class AddToCartViewControllerTest : public ::testing::Test {
  protected:
    // The setup lives in restart() so that the table tests can begin each case from the same
    // state.
    void SetUp() override { restart(); }
    void TearDown() override {
        // The sheet goes first because its release takes the overlay off its parent, which still
        // has to exist then. The shop goes last, after the screens that send requests to it.
        sheet_.reset();
        stage_ = {};
        shop_.reset();
    }
    void restart() {
        sheet_.reset();
        stage_ = {};
        shop_.reset();
        popuptest::resetPopups();
        kit::URLOpener::install();
        // A new shop starts with an empty request log, which the exact request counts rely on.
        shop_ = std::make_unique<LoopbackShop>();
        // The address is known once the shop exists and has to be set before a sheet opens and
        // sends its fetch.
        GlobalVariables::shared().ShopSetting.ServerName = shop_->baseURL();
        // Differs from the title seen for product id 0, so a test can tell whether this setting
        // reached the button.
        GlobalVariables::shared().ShopSetting.add_to_cart_button = "افزودن";
        GlobalVariables::shared().ShopSetting.set_cart_button_type(CartButtonType::simple_button);
        stage_ = popuptest::PopupStage::make();
    }
    // The sheet presented as the product tiles present it, over the stage, for the product.
    std::shared_ptr<AddToCartViewController> open(const std::shared_ptr<ProductsModel>& product) {
        sheet_ = kit::UIStoryboard("Main").instantiateViewController<AddToCartViewController>(
            "AddToCartViewController");
        sheet_->ParentViewController = stage_.navigation;
        sheet_->setModalPresentationStyle(kit::UIModalPresentationStyle::custom);
        sheet_->setTransitioningDelegate(stage_.beneath);
        // Set before presenting, because loading the view shows the price and starts the fetch
        // with the product's id.
        sheet_->Product = product;
        // The completion holds the navigation controller weakly, so a pending presentation does
        // not keep it alive.
        std::weak_ptr<kit::UINavigationController> weak = stage_.navigation;
        stage_.navigation->present(sheet_, true, [weak] {
            // The presenting side adds the overlay, and the sheet takes it off again when it is
            // released.
            if (auto shown = weak.lock()) UIViewExt::addOverlay(shown->view());
        });
        kit::RunLoop::main().runUntilIdle();
        return sheet_;
    }
    // The sheet open on a product whose variations the shop serves from the fixture, once they arrived.
    std::shared_ptr<AddToCartViewController> openWithVariations(const std::shared_ptr<ProductsModel>& product,
                                                                const std::string& fixture) {
        // The route has to be in place before open(), which already triggers the request.
        shop_->route("GET", variationPath(product->id), LoopbackShop::fixture(fixture));
        auto sheet = open(product);
        // attributesList stays without a value until the reply is handled, so it serves as the
        // sign of arrival. A timeout marks the test as failed but still returns the sheet.
        EXPECT_TRUE(support::pumpUntil([&] { return sheet->attributesList.has_value(); }));
        // Lets the fade of the busy box finish, so that later checks on the indicator start from a
        // clear button.
        support::advance(0.5);
        return sheet;
    }
    // Opens the row's picker and confirms the row of it with that text.
    void choose(const std::shared_ptr<AddToCartViewController>& sheet, int tag, const std::string& option) {
        // Option buttons carry tags from 1 upward in row order. A failed assertion in this helper
        // ends the helper, not the test that called it.
        auto button = sheet->scr_variationsHolder.lock()->viewWithTag(tag);
        ASSERT_TRUE(button);
        sheet->UpdateOptions(button);
        kit::RunLoop::main().runUntilIdle();
        auto picker = kit::PickerSheet::last();
        ASSERT_TRUE(picker);
        const auto& rows = picker->rows();
        // The position is looked up by text because choices in the other row can shorten this list
        // and shift its indexes.
        auto at = std::find(rows.begin(), rows.end(), option);
        ASSERT_NE(at, rows.end()) << option;
        ASSERT_EQ(picker->choose(static_cast<int>(at - rows.begin())), std::nullopt);
        kit::RunLoop::main().runUntilIdle();
    }
    std::string buttonTitle(const std::shared_ptr<AddToCartViewController>& sheet, int tag) const {
        auto button =
            std::dynamic_pointer_cast<kit::UIButton>(sheet->scr_variationsHolder.lock()->viewWithTag(tag));
        // A missing button gives empty text, so a comparison fails with a readable message instead
        // of a crash.
        return button ? button->title(kit::UIControlState::normal).value_or("") : "";
    }
    std::string text(const std::weak_ptr<kit::UILabel>& label) const {
        // Labels are held weakly and belong to the view, so the sheet must still be alive here.
        return label.lock()->text().value_or("");
    }
    // True when nothing is presented and also when another screen took the sheet's place, as the
    // quantity chooser does. Ask before sheet_ is reset: two null pointers compare equal and would
    // give false.
    bool closed() const { return stage_.navigation->presentedViewController() != sheet_; }
    std::size_t requestsTo(const std::string& path) const {
        std::size_t count = 0;
        // Compares the whole path. Fetches of variations are in the same log, so a plain request
        // count would include them.
        for (const auto& request : shop_->requests()) count += request.path == path ? 1 : 0;
        return count;
    }

    // Members are destroyed in reverse order, which gives the same sequence as TearDown: sheet,
    // stage, shop.
    std::unique_ptr<LoopbackShop> shop_;
    popuptest::PopupStage stage_;
    std::shared_ptr<AddToCartViewController> sheet_;
};

TEST_F(AddToCartViewControllerTest, Load_FetchesVariations_BuildsOneRowPerAttribute) {
    // Holding the reply freezes the sheet in its waiting state, so the checks before release()
    // cannot race with the answer.
    shop_->hold(variationPath(7));
    shop_->route("GET", variationPath(7), LoopbackShop::fixture("get_product_variation-colour-size.json"));
    auto product = fakeProduct({.price = 800});
    auto sheet = open(product);
    ASSERT_TRUE(sheet);
    auto add = sheet->btn_addToCart.lock();
    EXPECT_EQ(text(sheet->lbl_priceTitle), "قیمت :");
    EXPECT_EQ(text(sheet->lbl_price), formatPrice(800));
    EXPECT_EQ(add->title(kit::UIControlState::normal), "افزودن");
    EXPECT_FALSE(add->isUserInteractionEnabled()) << "until the variations arrive";
    ASSERT_TRUE(UIViewExt::hasActivityIndicatory(add));
    EXPECT_EQ(add->viewWithTag(UIViewExt::kActivityIndicatoryTag)->backgroundColor(), kit::UIColor::white());
    // Waits until the request has reached the shop, since lastRequest() has nothing to report
    // before that.
    ASSERT_TRUE(support::pumpUntil([&] { return shop_->requestCount() == 1; }));
    EXPECT_EQ(shop_->lastRequest().method, "GET");
    EXPECT_EQ(shop_->lastRequest().query, "") << "no parameters of its own";

    shop_->release(variationPath(7));
    ASSERT_TRUE(support::pumpUntil([&] { return sheet->attributesList.has_value(); }));
    support::advance(0.5);
    EXPECT_TRUE(add->isUserInteractionEnabled());
    EXPECT_FALSE(UIViewExt::hasActivityIndicatory(add));
    // Two lists are in play: the product takes the 4 variations as sent, while the sheet works
    // with the 3 that have a price.
    EXPECT_EQ(product->variations->size(), 4u) << "the product holds every variation of the reply";
    ASSERT_TRUE(sheet->variationsList);
    EXPECT_EQ(sheet->variationsList->size(), 3u) << "the one costing 0 is dropped";

    auto holder = sheet->scr_variationsHolder.lock();
    // The second button starts at 132, which is 86 below the first, and is 40 high: 132 + 40 =
    // 172, the full content height.
    EXPECT_EQ(holder->contentSize().height, 172);
    const struct {
        int tag;
        kit::CGFloat y;
        const char* label;
    } rows[] = {{1, 46, "رنگ"}, {2, 132, "اندازه"}};
    for (const auto& row : rows) {
        auto button = std::dynamic_pointer_cast<kit::UIButton>(holder->viewWithTag(row.tag));
        ASSERT_TRUE(button) << row.tag;
        EXPECT_EQ(button->frame().origin.y, row.y);
        EXPECT_EQ(button->frame().size, (kit::CGSize{300, 40}));
        EXPECT_EQ(button->center().x, holder->center().x);
        EXPECT_EQ(button->title(kit::UIControlState::normal), kPlaceholder);
        EXPECT_EQ(button->titleColor(kit::UIControlState::normal),
                  UIColorExt::color(UIColorExt::my::navigtionbar, "FF"));
    }
    std::vector<std::string> labels;
    // Row labels have tag 0, which separates them from other tagged labels in the holder. Subviews
    // come in the order they were added, so this also checks the row order.
    for (const auto& view : holder->subviews())
        if (auto label = std::dynamic_pointer_cast<kit::UILabel>(view); label && label->tag() == 0)
            labels.push_back(label->text().value_or(""));
    EXPECT_EQ(labels, (std::vector<std::string>{"رنگ", "اندازه"}));
}

TEST_F(AddToCartViewControllerTest, Load_Outcomes_Table) {
    // Each case gives a product and a reply and expects the resting state of the sheet: whether a
    // request went out, whether the add button responds, the number of option rows and the
    // button's title.
    const struct {
        const char* name;
        popuptest::ProductSpec product;
        // Without a value no route is set up, which fits the case that must not send a request.
        std::optional<LoopbackShop::Reply> reply;
        bool requested;
        // A failed fetch takes the busy box away but leaves the button locked, since there are no
        // variations to choose from.
        bool responsive;
        // In the "nothing kept" case the one variation has no price and is dropped, so the
        // attribute gets no row although the reply names it.
        std::size_t rows;
        // The download title needs both a price of 0 and a downloadable product. With the same
        // reply, a free product that is not downloadable keeps the normal title.
        const char* addTitle;
    } cases[] = {
        {"product id 0 sends nothing", {.id = 0}, std::nullopt, false, true, 0, "افزودن به سبد خرید"},
        {"fetch fails", {}, LoopbackShop::Reply{.status = 500, .body = "{}"}, true, false, 0, "افزودن"},
        {"nothing kept",
         {},
         LoopbackShop::Reply{.body = R"({"data":{"variations":[{"variation_id":1}],
            "attributes":[{"slug":"pa_color","name":"رنگ"}]}})"},
         true,
         true,
         0,
         "افزودن"},
        {"free downloadable product",
         {.price = 0, .downloadable = true},
         LoopbackShop::fixture("get_product_variation-free-download.json"),
         true,
         true,
         1,
         "دانلود فایل"},
        {"free but not downloadable",
         {.price = 0},
         LoopbackShop::fixture("get_product_variation-free-download.json"),
         true,
         true,
         1,
         "افزودن"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Gives the case a new shop and settings, so requests of the case before are not counted
        // again.
        restart();
        if (c.reply) shop_->route("GET", variationPath(c.product.id), *c.reply);
        auto sheet = open(fakeProduct(c.product));
        ASSERT_TRUE(sheet);
        // Product id 0 sends nothing, so waiting for a request would run into the timeout.
        if (c.requested) {
            ASSERT_TRUE(support::pumpUntil([&] { return shop_->requestCount() == 1; }));
        }
        kit::RunLoop::main().runUntilIdle();
        // The reply was handled once the busy box fades out (a fade takes its end state at once).
        ASSERT_TRUE(support::pumpUntil([&] {
            auto box = sheet->btn_addToCart.lock()->viewWithTag(UIViewExt::kActivityIndicatoryTag);
            return !box || box->alpha() == 0;
        }));
        // The fade sets alpha to 0 at once, but the box leaves the button later, and the indicator
        // check below needs it gone.
        support::advance(0.5);
        auto add = sheet->btn_addToCart.lock();
        EXPECT_EQ(shop_->requestCount(), c.requested ? 1u : 0u);
        EXPECT_EQ(add->isUserInteractionEnabled(), c.responsive);
        EXPECT_FALSE(UIViewExt::hasActivityIndicatory(add));
        EXPECT_EQ(add->title(kit::UIControlState::normal), c.addTitle);
        std::size_t rows = 0;
        // Looks one tag past the two rows the largest fixture builds, so a surplus row would be
        // counted.
        for (int tag = 1; tag <= 3; ++tag)
            rows += sheet->scr_variationsHolder.lock()->viewWithTag(tag) ? 1 : 0;
        EXPECT_EQ(rows, c.rows);
        // Converted to std::string because comparing two char pointers would compare addresses,
        // not text.
        if (std::string(c.addTitle) == "دانلود فایل") {
            EXPECT_EQ(add->backgroundColor(), UIColorExt::color(UIColorExt::my::blue, "FF"));
        }
    }
}

TEST_F(AddToCartViewControllerTest, Appear_Bar_TitledWithACloseItem_AndTheStyleStaysHalf) {
    auto sheet = openWithVariations(fakeProduct(), "get_product_variation-colour-size.json");
    std::shared_ptr<kit::UINavigationBar> bar;
    for (const auto& view : sheet->view()->subviews())
        if (auto found = std::dynamic_pointer_cast<kit::UINavigationBar>(view)) bar = found;
    ASSERT_TRUE(bar);
    EXPECT_EQ(bar->frame().size.height, 44);
    EXPECT_EQ(bar->topItem()->title(), "انتخاب آپشن ها");
    EXPECT_EQ(bar->topItem()->leftBarButtonItem()->action(), "CloseMe");
    // Full is asked for but must have no effect, as this screen stays a half sheet.
    sheet->setPresentationStyle(MyUIViewController::MyPresentationViewControllerStyle::Full);
    EXPECT_EQ(sheet->presentationStyle(), MyUIViewController::MyPresentationViewControllerStyle::Half);
    // The sheet covers the lower half of a view 667 points high: 333.5 + 333.5 = 667.
    EXPECT_EQ(sheet->view()->frame(), (kit::CGRect{0, 333.5, 375, 333.5}));
}

TEST_F(AddToCartViewControllerTest, Pickers_ChoicesNarrowTheOtherRowAndAMatchShowsItsPrice) {
    auto sheet = openWithVariations(fakeProduct({.price = 800}), "get_product_variation-colour-size.json");
    auto colour = sheet->scr_variationsHolder.lock()->viewWithTag(1);
    sheet->UpdateOptions(colour);
    kit::RunLoop::main().runUntilIdle();
    auto picker = kit::PickerSheet::last();
    ASSERT_TRUE(picker);
    EXPECT_EQ(picker->title(), "pa_color") << "the slug the variations carry";
    // The rows show display names, while the cart later receives the short values such as "red".
    EXPECT_EQ(picker->rows(), (std::vector<std::string>{kPlaceholder, "قرمز", "آبی"}));
    EXPECT_EQ(picker->initialRow(), 0);
    // The picker is tied to the button that opened it, so the sender passed to UpdateOptions
    // matters.
    EXPECT_EQ(picker->origin(), colour);
    EXPECT_EQ(picker->doneButton().title, "انتخاب این گزینه");
    EXPECT_EQ(picker->cancelButton().title, "لغو");
    EXPECT_EQ(picker->cancelButton().style, kit::UIBarButtonItemStyle::done);
    picker->cancel();
    kit::RunLoop::main().runUntilIdle();
    EXPECT_EQ(buttonTitle(sheet, 1), kPlaceholder) << "cancel changes nothing";

    // Choosing the size first narrows the colour row from the other side, so narrowing does not
    // depend on going from top to bottom.
    choose(sheet, 2, "متوسط");
    sheet->UpdateOptions(colour);
    kit::RunLoop::main().runUntilIdle();
    EXPECT_EQ(kit::PickerSheet::last()->rows(), (std::vector<std::string>{kPlaceholder, "قرمز", "آبی"}))
        << "blue leaves the size open";
    kit::PickerSheet::last()->cancel();
    kit::RunLoop::main().runUntilIdle();
    // Medium alone still fits both colours, so no single variation is selected and the product's
    // own price of 800 stays.
    EXPECT_EQ(text(sheet->lbl_price), formatPrice(800));

    choose(sheet, 1, "قرمز");
    EXPECT_EQ(buttonTitle(sheet, 1), "قرمز");
    EXPECT_EQ(text(sheet->lbl_price), formatPrice(1200)) << "red and medium select one variation";
    choose(sheet, 1, kPlaceholder);
    EXPECT_EQ(buttonTitle(sheet, 1), kPlaceholder) << "the first row clears the choice";
    EXPECT_EQ(text(sheet->lbl_price), formatPrice(1200)) << "the label keeps the last matched price";
}

TEST_F(AddToCartViewControllerTest, Add_Endings_Table) {
    // The four ways a tap on the add button can end. Refused and added both reach the server, the
    // other two do not.
    enum class Ending { notAvailable, added, refused, quantityFirst };
    const struct {
        const char* name;
        CartButtonType style;
        // Row tag and option text, applied in this order before the tap.
        std::vector<std::pair<int, std::string>> choices;
        // Routed in every case, so an add that should not happen would get a normal answer and
        // show up in the request count.
        LoopbackShop::Reply addReply;
        Ending ending;
    } cases[] = {
        {"a row unchosen",
         CartButtonType::simple_button,
         {{1, "قرمز"}},
         LoopbackShop::fixture("add_to_cart-added.json"),
         Ending::notAvailable},
        {"two variations fit",
         CartButtonType::toggle,
         {{1, "آبی"}},
         LoopbackShop::fixture("add_to_cart-added.json"),
         Ending::notAvailable},
        {"a match goes to the server",
         CartButtonType::simple_button,
         {{1, "قرمز"}, {2, "متوسط"}},
         LoopbackShop::fixture("add_to_cart-added.json"),
         Ending::added},
        {"the server refuses",
         CartButtonType::none,
         {{1, "قرمز"}, {2, "متوسط"}},
         {.status = 400, .body = R"({"errors":[{"message":"موجودی کافی نیست"}]})"},
         Ending::refused},
        {"keyboard asks the quantity first",
         CartButtonType::keyboard,
         {{1, "قرمز"}, {2, "متوسط"}},
         LoopbackShop::fixture("add_to_cart-added.json"),
         Ending::quantityFirst},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        restart();
        // Comes after restart(), which sets the simple button, and before the sheet opens.
        GlobalVariables::shared().ShopSetting.set_cart_button_type(c.style);
        shop_->route("POST", kAddPath, c.addReply);
        auto product = fakeProduct({.id = 31, .title = "پیراهن"});
        auto sheet = openWithVariations(product, "get_product_variation-colour-size.json");
        for (const auto& [tag, option] : c.choices) choose(sheet, tag, option);
        auto add = sheet->btn_addToCart.lock();
        ASSERT_EQ(add->simulateTap(), std::nullopt);
        // Checked before the run loop turns again, so the busy box must appear within the tap
        // itself, even when no variation will match.
        EXPECT_TRUE(UIViewExt::hasActivityIndicatory(add));
        // Two endings depend on a reply from the shop and show a banner once it is handled. The
        // others finish on the local run loop.
        if (c.ending == Ending::added || c.ending == Ending::refused) {
            ASSERT_TRUE(support::pumpUntil([&] { return !popuptest::bannerTitles().empty(); }));
        }
        // Runs the waiting callbacks, then lets the animations play, then runs what their endings
        // queued. The quantity chooser needs the last turn because it opens after the sheet has
        // gone.
        kit::RunLoop::main().runUntilIdle();
        support::advance(0.5);
        kit::RunLoop::main().runUntilIdle();

        // A refusal counts as matched, because the product is changed before the server is asked
        // and is not changed back.
        const bool matched = c.ending != Ending::notAvailable;
        EXPECT_EQ(product->title_with_varation, matched ? "پیراهن - red - m" : "پیراهن");
        // A match replaces the 4 variations of the product by the chosen one. Without a match the
        // list keeps its 4.
        EXPECT_EQ(product->variations->size(), matched ? 1u : 4u);
        if (matched) {
            EXPECT_EQ(product->variations->front().variation_id, 102);
        }
        EXPECT_EQ(requestsTo(kAddPath), (c.ending == Ending::added || c.ending == Ending::refused) ? 1u : 0u);
        switch (c.ending) {
            case Ending::notAvailable:
                EXPECT_EQ(popuptest::bannerTitles(), std::vector<std::string>{kNotAvailable});
                EXPECT_FALSE(closed());
                EXPECT_FALSE(UIViewExt::hasActivityIndicatory(add));
                break;
            case Ending::added: {
                // The add is the last request in the log, so its body holds the sent line.
                // Attribute keys are "attribute_" followed by the slug, with the short value and
                // not the name shown in the picker.
                auto line = kit::JSON::parse(shop_->lastRequest().body)["product_to_add"];
                EXPECT_EQ(line["variation_id"].intValue(), 102);
                EXPECT_EQ(line["attribute_pa_color"].stringValue(), "red");
                EXPECT_EQ(line["attribute_pa_size"].stringValue(), "m");
                EXPECT_EQ(popuptest::bannerTitles(),
                          std::vector<std::string>{"با موفقیت به سبد خرید اضافه شد."});
                EXPECT_TRUE(closed());
                break;
            }
            case Ending::refused:
                EXPECT_EQ(popuptest::bannerTitles(), std::vector<std::string>{"موجودی کافی نیست"});
                // After a refusal the sheet stays and the button is free again, so the user can
                // choose differently or retry.
                EXPECT_FALSE(closed());
                EXPECT_FALSE(UIViewExt::hasActivityIndicatory(add));
                break;
            case Ending::quantityFirst: {
                // The cast gives null when something else, or nothing, is presented.
                auto chooser = std::dynamic_pointer_cast<ChooseCountViewController>(
                    stage_.navigation->presentedViewController());
                ASSERT_TRUE(chooser) << "opened once the sheet has gone";
                // Compares pointers: the chooser must work on the same product object, which
                // already holds the matched variation and the extended title.
                EXPECT_EQ(chooser->Product, product);
                EXPECT_FALSE(chooser->ChangeCount);
                // The chooser belongs to the screen under the sheet, not to the navigation
                // controller that was the sheet's own parent.
                EXPECT_EQ(chooser->ParentViewController.lock(), stage_.beneath);
                break;
            }
        }
    }
}

TEST_F(AddToCartViewControllerTest, Add_AfterAMatch_OnlyTheSameVariationMatchesAgain) {
    // The refusal keeps the sheet open, which makes a second press on the same match possible.
    shop_->route("POST", kAddPath, {.status = 400, .body = R"({"errors":[{"message":"نه"}]})"});
    auto product = fakeProduct({.id = 31, .title = "پیراهن"});
    auto sheet = openWithVariations(product, "get_product_variation-colour-size.json");
    choose(sheet, 1, "قرمز");
    choose(sheet, 2, "متوسط");
    auto add = sheet->btn_addToCart.lock();
    // The second press starts from a product already reduced to one variation and already titled.
    // It must match again and give the same title, not "- red - m" twice.
    for (int press = 0; press < 2; ++press) {
        ASSERT_EQ(add->simulateTap(), std::nullopt);
        ASSERT_TRUE(
            support::pumpUntil([&] { return requestsTo(kAddPath) == static_cast<std::size_t>(press + 1); }));
        // Banners add up over the presses, so press 0 waits for one and press 1 for two.
        support::pumpUntil(
            [&] { return popuptest::bannerTitles().size() == static_cast<std::size_t>(press + 1); });
        support::advance(0.5);
    }
    EXPECT_EQ(product->title_with_varation, "پیراهن - red - m") << "rebuilt, not accumulated";

    // Small can still be picked although the product was reduced to red and medium, so the picker
    // rows do not come from the product's reduced list.
    choose(sheet, 2, kPlaceholder);
    choose(sheet, 2, "کوچک");
    EXPECT_EQ(text(sheet->lbl_price), formatPrice(1200))
        << "red and small is no longer in the product's list";
    // Removes the two refusal banners, so the list checked below holds what this last press
    // showed.
    kit::Effects::shared().clear();
    ASSERT_EQ(add->simulateTap(), std::nullopt);
    support::advance(0.5);
    EXPECT_EQ(popuptest::bannerTitles(), std::vector<std::string>{kNotAvailable});
    // Still the two earlier requests: a press without a match is stopped before the server.
    EXPECT_EQ(requestsTo(kAddPath), 2u);
}

TEST_F(AddToCartViewControllerTest, Add_FreeDownload_OffersTheFilesAndOpensOnlyWebAddresses) {
    auto product = fakeProduct({.id = 44, .title = "کتاب", .price = 0, .downloadable = true});
    auto sheet = openWithVariations(product, "get_product_variation-free-download.json");
    // A free download also needs its option chosen before the tap, since the files belong to the
    // matched variation.
    choose(sheet, 1, "PDF");
    auto add = sheet->btn_addToCart.lock();
    ASSERT_EQ(add->simulateTap(), std::nullopt);
    kit::RunLoop::main().runUntilIdle();
    support::advance(0.5);
    EXPECT_EQ(add->title(kit::UIControlState::normal), "دانلود فایل");
    EXPECT_EQ(add->backgroundColor(), UIColorExt::color(UIColorExt::my::blue, "FF"));
    EXPECT_FALSE(UIViewExt::hasActivityIndicatory(add));
    EXPECT_EQ(requestsTo(kAddPath), 0u) << "nothing goes to the cart";

    // The file list is presented by the sheet itself, so it is found there and not on the
    // navigation controller.
    auto downloads = std::dynamic_pointer_cast<kit::UIAlertController>(sheet->presentedViewController());
    ASSERT_TRUE(downloads);
    EXPECT_EQ(downloads->preferredStyle(), kit::UIAlertControllerStyle::actionSheet);
    EXPECT_EQ(downloads->title(), "کتاب");
    EXPECT_EQ(downloads->message(), "لینک ها در مرورگرتان باز می شود و قابل دانلود و ذخیره سازی هستند.");
    std::vector<std::string> titles;
    for (const auto& action : downloads->actions()) titles.push_back(action->title().value_or(""));
    // Files come in the order of the variation, with the cancel entry last. The checks below use
    // front() and back() on that basis.
    EXPECT_EQ(titles, (std::vector<std::string>{"نسخه PDF", "نسخه محلی", "لغو"}));
    EXPECT_EQ(downloads->actions().back()->style(), kit::UIAlertActionStyle::cancel);
    auto file = downloads->buttonForAction(downloads->actions().front());
    ASSERT_TRUE(file);
    EXPECT_TRUE(file->image(kit::UIControlState::normal));
    EXPECT_EQ(
        downloads->buttonForAction(downloads->actions().back())->titleColor(kit::UIControlState::normal),
        UIColorExt::color(UIColorExt::my::blacklight));

    // The local file goes first, while no address has been opened, so a count of 0 proves that
    // this tap opened nothing.
    ASSERT_EQ(downloads->tapAction("نسخه محلی"), std::nullopt);
    kit::RunLoop::main().runUntilIdle();
    EXPECT_EQ(kit::Effects::shared().count(kit::EffectKind::openURL), 0u) << "a file address stays closed";
    // Tapping an entry closed the list, so it is built again, and the pointer is fetched anew
    // because the old one refers to the closed list.
    sheet->CreateDownloadsLink();
    kit::RunLoop::main().runUntilIdle();
    downloads = std::dynamic_pointer_cast<kit::UIAlertController>(sheet->presentedViewController());
    ASSERT_TRUE(downloads);
    ASSERT_EQ(downloads->tapAction("نسخه PDF"), std::nullopt);
    kit::RunLoop::main().runUntilIdle();
    auto opened = kit::Effects::shared().entries(kit::EffectKind::openURL);
    // Asserted before front() is used, which needs at least one entry.
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened.front().field("url"), "https://files.test/book.pdf");
    EXPECT_FALSE(closed()) << "the sheet stays under the downloads";
}

TEST_F(AddToCartViewControllerTest, Release_AfterClosing_TakesTheOverlayOffTheParent) {
    auto sheet = openWithVariations(fakeProduct(), "get_product_variation-colour-size.json");
    // The overlay was put there by open() when the presentation finished. Without this check the
    // final one could pass with no overlay at all.
    ASSERT_TRUE(stage_.navigation->view()->viewWithTag(UIViewExt::kOverlayTag));
    sheet->CloseMe();
    kit::RunLoop::main().runUntilIdle();
    support::advance(0.5);
    // Asked while sheet_ still points to the sheet, as closed() compares against it.
    EXPECT_TRUE(closed());
    EXPECT_TRUE(stage_.navigation->view()->viewWithTag(UIViewExt::kOverlayTag))
        << "until the sheet is released";
    // The test and the fixture each hold the sheet, and the overlay goes when the last owner lets
    // go, so both pointers have to be reset.
    sheet.reset();
    sheet_.reset();
    // Gives the removal of the overlay time to finish.
    support::advance(0.5);
    EXPECT_FALSE(stage_.navigation->view()->viewWithTag(UIViewExt::kOverlayTag));
}

}  // namespace
}  // namespace app
