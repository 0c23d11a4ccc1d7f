// The search popup over a base screen, with the SKU lookup against a real shop on loopback.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <map>
#include <memory>
#include <string>

#include "CatalogueTestSupport.h"
#include "catalogue/ActivityViewController.h"
#include "catalogue/SearchPopupViewController.h"
#include "product/NewProductDetailsViewController.h"
#include "support/LoopbackShop.h"
#include "support/RunLoopHelpers.h"
#include "support/ScreenProbe.h"
#include "ui/UIViewOverlays.h"
#include "uikit/UIKeyboard.h"
#include "uikit/UIScreen.h"
#include "uikit/UIStoryboard.h"

namespace app {
namespace {

using support::LoopbackShop;

// Drives the popup from the host's search button to what it leaves behind: a product list for
// typed text, a product page for a scanned code, or the popup still up when there is nothing to
// open. The fixture puts a host screen on a navigation stage, and tests reach the popup as that
// stage's presented controller. Screen changes are let through by settle() and fades by
// finishFades(), so a check placed before those calls sees the state in between. The table tests
// rebuild the screens for each row but keep one shop, so requests are counted from a point taken
// inside the row.
constexpr const char* kSkuPath = "zephlon/get_product_id_by_sku";
constexpr const char* kHost = "PopupHostScreen";

class SearchPopupViewControllerTest : public ::testing::Test {
  protected:
    void SetUp() override { fresh(); }
    void TearDown() override { kit::testing::resetPlatform(); }

    // Runs from SetUp and again at the start of each table row, so no row inherits the popup or
    // pushed pages of the one before. The scene must be registered before it is instantiated by
    // name, and the stage comes last because it is built around the finished host.
    void fresh() {
        cataloguetest::resetCatalogue(shop_.baseURL());
        kit::UIStoryboard::registerScene("Main", kHost, [] { return kit::make<MyUIViewController>(); });
        host_ = kit::UIStoryboard("Main").instantiateViewController<MyUIViewController>(kHost);
        stage_ = cataloguetest::Stage::around(host_);
    }

    // The popup as the host's search button opens it, once its presentation has finished.
    std::shared_ptr<SearchPopupViewController> openPopup() {
        host_->ShowSearchViewController();
        stage_.settle();
        // The cast gives null both when nothing is presented and when the presented screen is of
        // another type, which is why callers assert the result before using it.
        return std::dynamic_pointer_cast<SearchPopupViewController>(
            stage_.navigation->presentedViewController());
    }
    // Fades end on the manual clock.
    void finishFades() {
        // Advancing the clock by 1 lets the fade run out, and settle() then handles what its end
        // sets off. Checking dimmed() before this could still find an overlay that is on its way
        // out.
        support::advance(1);
        stage_.settle();
    }
    // The overlay is searched for by tag under the host's view, not the popup's, so the answer
    // stays meaningful after the popup has gone.
    bool dimmed() const { return host_->view()->viewWithTag(UIViewExt::kOverlayTag) != nullptr; }

    // Declared first and so destroyed last: the screens held by host_ and stage_ are let go while
    // the server they may call still exists.
    LoopbackShop shop_;
    std::shared_ptr<MyUIViewController> host_;
    cataloguetest::Stage stage_;
};

TEST_F(SearchPopupViewControllerTest, Open_FromABaseScreen_ShowsItsOwnBarAndTheScannerTexts) {
    auto popup = openPopup();
    ASSERT_TRUE(popup);
    EXPECT_TRUE(dimmed());
    // The popup refers back to its opener through a weak pointer, so it has to be locked for the
    // comparison.
    EXPECT_EQ(popup->ParentViewController.lock(), host_);
    EXPECT_EQ(popup->searchController.lock()->placeholder(), "جستجو");
    EXPECT_EQ(popup->searchController.lock()->cancelButtonText(), "لغو");
    EXPECT_EQ(popup->tableView.lock()->numberOfRows(0), 0);
    ASSERT_TRUE(popup->readerVC);
    EXPECT_EQ(popup->readerVC->headerCloseButton()->title(kit::UIControlState::normal), "بستن");
    EXPECT_EQ(popup->readerVC->headerTitleLabel()->text(), "بارکدخوان");
    EXPECT_EQ(popup->readerVC->messageLabel()->text(), "دوربین را روی بارکد نگه دارید");
    support::ScreenProbe probe(stage_.window);
    EXPECT_NE(probe.findText("جستجو"), nullptr) << "the popup's own bar title";
}

// Text made up of spaces alone counts as empty and leaves the popup up, but accepted text is
// passed on untrimmed: "  کفش ورزشی " must reach the list with its outer spaces.
TEST_F(SearchPopupViewControllerTest, SearchButton_ByText_OpensTheListAfterTheDismissalOrStays) {
    const struct {
        const char* name;
        std::string typed;
        bool opens;
    } cases[] = {
        {"a word", "کفش", true},
        {"spaces kept", "  کفش ورزشی ", true},
        {"spaces only", "   ", false},
        {"empty", "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fresh();
        auto popup = openPopup();
        ASSERT_TRUE(popup);
        auto bar = popup->searchController.lock();
        bar->setText(c.typed);
        bar->simulateSearchButton();
        // Read before settle() on purpose. The stack still holds just the host here, which pins
        // the order: the popup is dismissed first and the list is pushed afterwards.
        EXPECT_EQ(stage_.navigation->viewControllers().size(), 1u)
            << "nothing is pushed before the dismissal";
        stage_.settle();
        if (!c.opens) {
            EXPECT_EQ(stage_.navigation->presentedViewController(), popup);
            continue;
        }
        EXPECT_EQ(stage_.navigation->presentedViewController(), nullptr);
        auto list = std::dynamic_pointer_cast<ActivityViewController>(stage_.navigation->topViewController());
        ASSERT_TRUE(list);
        ASSERT_TRUE(list->searchParameter);
        // Comparing whole maps also proves that "Search" is the sole parameter; an extra key would
        // fail the row.
        EXPECT_EQ(*list->searchParameter, (std::map<std::string, std::string>{{"Search", c.typed}}));
    }
}

// Replies that give a usable id lead to the product page, while an id of 0, empty data,
// non-numeric text and a 500 status all end in the same not-found message with the scanner still
// open.
TEST_F(SearchPopupViewControllerTest, ScannedCode_BySkuReply_OpensTheProductOrShowsNotFound) {
    const struct {
        const char* name;
        LoopbackShop::Reply reply;
        std::int64_t openedId;  // 0: the scanner stays up with the error
    } cases[] = {
        {"numeric data", LoopbackShop::fixture("get_product_id_by_sku-number.json"), 42},
        {"numeric text data", LoopbackShop::fixture("get_product_id_by_sku-text.json"), 43},
        {"data 0", LoopbackShop::fixture("get_product_id_by_sku-unknown.json"), 0},
        {"empty data", LoopbackShop::fixture("get_product_id_by_sku-empty.json"), 0},
        {"text that is no number", LoopbackShop::fixture("get_product_id_by_sku-not-a-number.json"), 0},
        {"server error", LoopbackShop::fixture("generic-error.json", 500), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fresh();
        // Routed before the popup opens, so the reply is in place by the time the simulated scan
        // sends its lookup.
        shop_.route("POST", kSkuPath, c.reply);
        auto popup = openPopup();
        ASSERT_TRUE(popup);
        ASSERT_TRUE(popup->perform("btn_qr_searchWithSender:"));
        stage_.settle();
        auto scanner = popup->readerVC;
        ASSERT_EQ(popup->presentedViewController(), scanner);
        // The shop outlives the rows, so its log still holds their requests. This count marks
        // where the present scan begins.
        const auto before = shop_.requestCount();

        // The code contains a space, an ampersand and an equals sign, the characters that would
        // break a form body if they were sent raw.
        scanner->simulateCapture("6260100 1&x=2", "EAN_13");
        EXPECT_TRUE(UIViewExt::hasActivityIndicatory(scanner->view()));
        // Ends on either outcome, a second controller on the stack or an error text, so one wait
        // serves the rows that open a product and those that do not.
        ASSERT_TRUE(support::pumpUntil([&] {
            return stage_.navigation->viewControllers().size() == 2 || !scanner->errorText().empty();
        }));
        stage_.settle();
        // The product page that opens asks for its product as well; the lookup is the one POST.
        const auto requests = shop_.requests();
        std::vector<LoopbackShop::RecordedRequest> lookups;
        // Skips the first `before` entries and keeps the POSTs. The log is held in one local so
        // that both iterators belong to the same container.
        std::copy_if(requests.begin() + static_cast<std::ptrdiff_t>(before), requests.end(),
                     std::back_inserter(lookups),
                     [](const auto& request) { return request.method == "POST"; });
        ASSERT_EQ(lookups.size(), 1u);
        const auto& request = lookups.front();
        EXPECT_EQ(request.method, "POST");
        // The space becomes %20, & becomes %26 and = becomes %3D. Unescaped, the body would split
        // at the ampersand into a shortened sku and a second field named x.
        EXPECT_EQ(request.body, "sku=6260100%201%26x%3D2") << "one form value, whatever the code holds";

        finishFades();
        if (c.openedId == 0) {
            EXPECT_EQ(scanner->errorText(), "محصول پیدا نشد");
            EXPECT_EQ(popup->presentedViewController(), scanner) << "the scanner stays for another code";
            EXPECT_FALSE(UIViewExt::hasActivityIndicatory(scanner->view()));
            continue;
        }
        EXPECT_EQ(stage_.navigation->presentedViewController(), nullptr) << "popup and scanner are gone";
        auto page = std::dynamic_pointer_cast<NewProductDetailsViewController>(
            stage_.navigation->topViewController());
        ASSERT_TRUE(page);
        EXPECT_EQ(page->product->id, c.openedId);
        EXPECT_EQ(page->product->title, "دفتر خط دار");
        EXPECT_FALSE(dimmed());
    }
}

TEST_F(SearchPopupViewControllerTest, ScannerButtons_AndClose_PresentItThenGiveAFreshPopup) {
    auto popup = openPopup();
    ASSERT_TRUE(popup);
    // Remembered before the tap because the two entry points differ: the button leaves the
    // scanner's presentation style alone, while scanAction: below switches it to a form sheet.
    const auto ownStyle = popup->readerVC->modalPresentationStyle();
    support::ScreenProbe probe(stage_.window);
    ASSERT_EQ(probe.tap(popup->btn_qr_search.lock()), std::nullopt);
    stage_.settle();
    EXPECT_EQ(popup->presentedViewController(), popup->readerVC);
    EXPECT_EQ(popup->readerVC->modalPresentationStyle(), ownStyle);

    popup->readerVC->simulateClose();
    stage_.settle();
    // Closing the scanner does not return to the old popup but brings up a new instance, with an
    // empty search text and no scanner over it.
    auto fresh =
        std::dynamic_pointer_cast<SearchPopupViewController>(stage_.navigation->presentedViewController());
    ASSERT_TRUE(fresh);
    EXPECT_NE(fresh, popup);
    EXPECT_EQ(fresh->searchController.lock()->text(), "");
    EXPECT_EQ(fresh->presentedViewController(), nullptr);

    ASSERT_TRUE(fresh->perform("scanAction:"));
    stage_.settle();
    EXPECT_EQ(fresh->readerVC->modalPresentationStyle(), kit::UIModalPresentationStyle::formSheet);
    EXPECT_EQ(fresh->presentedViewController(), fresh->readerVC);
}

TEST_F(SearchPopupViewControllerTest, Keyboard_UpAndDown_MovesTheTopEdge) {
    const kit::CGFloat screenHeight = kit::UIScreen::main().bounds().size.height;
    // A keyboard whose top lies at or below the screen's bottom edge counts as hidden, and the
    // popup rests at half the screen height. Otherwise the edge is the keyboard height less 100,
    // so 216 gives 116.
    EXPECT_EQ(SearchPopupViewController::topEdgeForKeyboard({0, screenHeight, 375, 216}), screenHeight / 2);
    EXPECT_EQ(SearchPopupViewController::topEdgeForKeyboard({0, screenHeight + 10, 375, 216}),
              screenHeight / 2);
    EXPECT_EQ(SearchPopupViewController::topEdgeForKeyboard({0, screenHeight - 216, 375, 216}), 116);

    auto popup = openPopup();
    ASSERT_TRUE(popup);
    kit::UIKeyboard::show();
    stage_.settle();
    EXPECT_EQ(popup->view()->frame().origin.y, kit::UIKeyboard::height - 100);
    kit::UIKeyboard::hide();
    stage_.settle();
    EXPECT_EQ(popup->view()->frame().origin.y, screenHeight / 2);
}

TEST_F(SearchPopupViewControllerTest, Close_ByTheBarButton_DismissesAndTakesTheDimAway) {
    auto popup = openPopup();
    ASSERT_TRUE(popup);
    ASSERT_TRUE(popup->perform("CloseMe"));
    stage_.settle();
    EXPECT_EQ(stage_.navigation->presentedViewController(), nullptr);
    // The test's own strong reference would keep the popup alive after its dismissal, so it is
    // dropped before the fade is run to its end.
    popup.reset();
    finishFades();
    EXPECT_FALSE(dimmed()) << "the released popup takes the overlay away";
}

}  // namespace
}  // namespace app
