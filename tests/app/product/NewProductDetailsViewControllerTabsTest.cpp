// The custom tabs and the seller's row of a product page bound from a LoopbackShop reply.
#include <gtest/gtest.h>

#include <map>

#include "ProductPageStage.h"
#include "product/ProductHTML.h"
#include "services/Effects.h"
#include "services/URLOpener.h"
#include "ui/UIColorExt.h"

namespace app {
namespace {

using producttest::ProductPageStage;
using producttest::productReply;

// Each test binds a page through bound(), passing the value of "custom_tabs" as JSON, and then
// reads the page's outlets directly. The stage is a member, so the loopback shop is already
// running and set as the server when SetUp is called.
class NewProductDetailsViewControllerTabsTest : public ::testing::Test {
  protected:
    // The opener is installed first and the effects cleared after it, so a test starts from an
    // empty record even if installing leaves a trace.
    void SetUp() override {
        kit::URLOpener::install();
        kit::Effects::shared().clear();
    }
    // The tabs are pasted into the reply unquoted, so they must be a complete JSON array. Both
    // routes are set before the page opens, because it asks for its product as soon as its view
    // loads. The wait is for two requests: the product's GET alone would meet a count of one
    // before its reply had been handled. A timeout is reported by EXPECT_TRUE, and the page is
    // still returned.
    std::shared_ptr<NewProductDetailsViewController> bound(const std::string& tabs) {
        stage_.shop->route("GET", ProductPageStage::productPath(8),
                           {.body = productReply(R"("id":8,"custom_tabs":)" + tabs)});
        // The related-products request needs an answer too. A reply without success spares these
        // tests from describing related products.
        stage_.shop->route("POST", producttest::kRelatedPath, {.body = R"({"success":false})"});
        auto page = stage_.open(8);
        EXPECT_TRUE(stage_.until([&] { return stage_.shop->requestCount() >= 2; }));
        return page;
    }
    // Buttons come back in the order of the stack, which the tests rely on when they index them.
    // Arranged views of other kinds are passed over by the cast. The page must have been opened
    // through bound() first, since that is what sets stage_.page.
    std::vector<std::shared_ptr<kit::UIButton>> phoneButtons() const {
        std::vector<std::shared_ptr<kit::UIButton>> buttons;
        for (const auto& view : stage_.page->txv_ct_sellerTels.lock()->arrangedSubviews())
            if (auto button = std::dynamic_pointer_cast<kit::UIButton>(view)) buttons.push_back(button);
        return buttons;
    }
    ProductPageStage stage_;
};

// The title also goes into the body, so a row filled from the wrong tab shows up in both its label
// and its text: "A" gives the title "A" and the body "متن A". It is pasted into JSON as it is and
// must hold no quotes or backslashes.
std::string textTab(const std::string& title) {
    return R"({"type":"text","title":")" + title + R"(","desc":"<p>متن )" + title + R"(</p>"})";
}

// One tab object without the list's brackets, so that it can stand alone or between others. Its
// two phones and its coordinates are the values SellerTab_PinsTheShopOnAFixedMapWithItsPhones
// expects.
constexpr const char* kSeller =
    R"({"type":"seller","title":"فروشگاه","desc":"<p>نشانی</p>","lat":35.7,"lng":51.4,"tel":["123","456"]})";

// Which of the five text rows and the seller row each list of tabs fills, by position in the list.
struct TabsCase {
    const char* name;
    // The whole JSON array, brackets included, as bound() takes it.
    std::string tabs;
    // lbl_ct_1 .. lbl_ct_5, then the seller's title; empty when not filled.
    std::array<std::string, 6> titles;
    // Expected value of the page's flag of the same name: true in the cases whose list holds a
    // seller tab, false in the others.
    bool hasAddres;
};

class CustomTabsTest : public NewProductDetailsViewControllerTabsTest,
                       public ::testing::WithParamInterface<TabsCase> {};

// A tab's row follows from its place in the whole list, with the seller counted. In
// SellerBetweenTexts the seller is second, so lbl_ct_2 stays empty and "C" lands in lbl_ct_3
// rather than moving up. In SixTextTabs the sixth tab has no row left and shows nowhere, the
// seller's row included.
TEST_P(CustomTabsTest, Bind_ByTabs_FillsTheRowOfEachPosition) {
    const auto& c = GetParam();
    auto page = bound(c.tabs);
    // The order here must match TabsCase::titles and the texts array below, because one index runs
    // through all three; index 5 is the seller.
    const std::weak_ptr<kit::UILabel> labels[] = {page->lbl_ct_1, page->lbl_ct_2, page->lbl_ct_3,
                                                  page->lbl_ct_4, page->lbl_ct_5, page->lbl_ct_sellerTitle};
    const std::weak_ptr<kit::UITextView> texts[] = {page->txv_ct_1, page->txv_ct_2, page->txv_ct_3,
                                                    page->txv_ct_4, page->txv_ct_5, page->txv_ct_sellerdesc};
    for (std::size_t i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        // A label without text and one with an empty text both count as not filled.
        EXPECT_EQ(labels[i].lock()->text().value_or(""), c.titles[i]);
        auto shown = texts[i].lock()->attributedText().string();
        // The tab's HTML is read into text: the words stay, the markup and the wrapper's style go.
        if (c.titles[i].empty()) {
            // This also covers the seller's description when no seller title is expected. A filled
            // seller row has only its title compared here, since its body does not follow the
            // pattern of textTab().
            EXPECT_EQ(shown, "");
        } else if (i < 5) {
            // The body must belong to this row's own tab, so the title is part of the words
            // searched for. The whole text is printed on failure.
            EXPECT_NE(shown.find("متن " + c.titles[i]), std::string::npos) << shown;
            EXPECT_EQ(shown.find("iosContainer"), std::string::npos);
            EXPECT_EQ(shown.find("<p>"), std::string::npos);
        }
    }
    EXPECT_EQ(page->hasAddres, c.hasAddres);
}

// The last argument turns each case's name into the end of the test's name, so names must be
// unique and made of characters GoogleTest accepts there, which excludes spaces.
INSTANTIATE_TEST_SUITE_P(
    Tabs, CustomTabsTest,
    ::testing::Values(
        TabsCase{
            "TwoTextTabs", "[" + textTab("A") + "," + textTab("B") + "]", {"A", "B", "", "", "", ""}, false},
        TabsCase{"SellerBetweenTexts",
                 "[" + textTab("A") + "," + kSeller + "," + textTab("C") + "]",
                 {"A", "", "C", "", "", "فروشگاه"},
                 true},
        TabsCase{"SixTextTabs",
                 "[" + textTab("1") + "," + textTab("2") + "," + textTab("3") + "," + textTab("4") + "," +
                     textTab("5") + "," + textTab("6") + "]",
                 {"1", "2", "3", "4", "5", ""},
                 false},
        TabsCase{"SellerOnly", std::string("[") + kSeller + "]", {"", "", "", "", "", "فروشگاه"}, true},
        TabsCase{"EmptyList", "[]", {"", "", "", "", "", ""}, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The page's text is compared with what ProductHTML::customTabText gives for the full width of the
// view; the 60 is taken off inside ProductHTML, not by the caller. Equal strings say nothing about
// layout, so the paragraph style is checked on its own.
TEST_F(NewProductDetailsViewControllerTabsTest, TextTab_Html_IsTheWrapperAsWideAsTheViewLess60) {
    auto page = bound("[" + textTab("A") + "]");
    auto width = page->view()->frame().size.width;
    auto expected = ProductHTML::customTabText("<p>متن A</p>", width);
    auto shown = page->txv_ct_1.lock()->attributedText();
    EXPECT_EQ(shown.string(), expected.string());
    // The attributes at index 0 are those of the first character, so the text must not be empty.
    // The style is asserted before it is dereferenced.
    auto style = shown.attributes(0).paragraphStyle;
    ASSERT_TRUE(style);
    EXPECT_EQ(style->lineSpacing, 15);
    EXPECT_EQ(style->baseWritingDirection, kit::NSWritingDirection::rightToLeft);
    EXPECT_EQ(style->alignment, kit::NSTextAlignment::right);
}

// The coordinate is latitude first, so "lat":35.7 and "lng":51.4 become {35.7, 51.4}. The same
// point serves as the pin and as the centre of a region spanning 0.05 degrees each way.
TEST_F(NewProductDetailsViewControllerTabsTest, SellerTab_PinsTheShopOnAFixedMapWithItsPhones) {
    auto page = bound(std::string("[") + kSeller + "]");
    auto map = page->txv_ct_sellerMap.lock();
    ASSERT_EQ(map->annotations().size(), 1u);
    EXPECT_EQ(map->annotations()[0]->coordinate(), (kit::CLLocationCoordinate2D{35.7, 51.4}));
    EXPECT_EQ(map->annotations()[0]->title(), "فروشگاه");
    EXPECT_EQ(map->region(), (kit::MKCoordinateRegion{{35.7, 51.4}, {0.05, 0.05}}));
    EXPECT_FALSE(map->isUserInteractionEnabled());

    auto buttons = phoneButtons();
    ASSERT_EQ(buttons.size(), 2u);
    // In the order of the "tel" list in kSeller, which is the order the buttons are stacked in.
    const char* numbers[] = {"123", "456"};
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(buttons[i]->title(kit::UIControlState::normal), numbers[i]);
        EXPECT_EQ(buttons[i]->accessibilityHint(), numbers[i]);
        EXPECT_EQ(buttons[i]->frame().size.height, 40);
        EXPECT_EQ(buttons[i]->backgroundColor(), UIColorExt::color(UIColorExt::my::priceColor, "FF"));
        EXPECT_EQ(buttons[i]->titleColor(kit::UIControlState::normal), kit::UIColor::white());
        // As wide as the stack of phones and 40 high, by rules of its own.
        std::map<kit::NSLayoutAttribute, kit::CGFloat> sizes;
        // Only rules with the button as first item and no second item are gathered, so those tying
        // it to the stack or its neighbours are left out. Comparing the whole map then also fails
        // if the button carries such a rule for any attribute other than width and height.
        for (const auto& rule : buttons[i]->constraintsAffecting())
            if (rule->firstItem() == buttons[i] && !rule->secondItem())
                sizes[rule->firstAttribute()] = rule->constant();
        EXPECT_EQ(sizes,
                  (std::map<kit::NSLayoutAttribute, kit::CGFloat>{
                      {kit::NSLayoutAttribute::width, page->txv_ct_sellerTels.lock()->bounds().size.width},
                      {kit::NSLayoutAttribute::height, 40}}));
    }
}

// Here "tel" is missing rather than an empty list. The address still counts, so hasAddres is set
// while the stack gets no button.
TEST_F(NewProductDetailsViewControllerTabsTest, SellerTab_WithoutPhones_HasNoButtons) {
    auto page = bound(R"([{"type":"seller","title":"s","desc":"","lat":1,"lng":2}])");
    EXPECT_TRUE(page->hasAddres);
    EXPECT_TRUE(phoneButtons().empty());
}

// What holds one value is replaced by the later tab, and what holds a list grows: the title
// becomes "دوم" and the region moves to {10, 20}, while both pins remain and the phones run 123,
// 456, 789.
TEST_F(NewProductDetailsViewControllerTabsTest, SecondSellerTab_MovesTheMapAndAddsItsPhonesAfter) {
    auto page = bound(std::string("[") + kSeller +
                      R"(,{"type":"seller","title":"دوم","desc":"","lat":10,"lng":20,"tel":["789"]}])");
    auto map = page->txv_ct_sellerMap.lock();
    EXPECT_EQ(map->annotations().size(), 2u) << "the first pin stays";
    EXPECT_EQ(map->region().center, (kit::CLLocationCoordinate2D{10, 20}));
    EXPECT_EQ(page->lbl_ct_sellerTitle.lock()->text(), "دوم");
    auto buttons = phoneButtons();
    ASSERT_EQ(buttons.size(), 3u);
    EXPECT_EQ(buttons[2]->title(kit::UIControlState::normal), "789");
}

// A phone button dials "tel://" and the number as the shop wrote it, when the address is one and the
// device can dial it; otherwise the tap does nothing at all.
struct DialCase {
    const char* name;
    // Pasted into the reply's JSON as it stands, so it must need no escaping.
    const char* number;
    kit::DiallerPresence dialler;
    // Whether the tap should leave exactly one openURL effect; false expects none.
    bool dialled;
};

class DiallerTest : public NewProductDetailsViewControllerTabsTest,
                    public ::testing::WithParamInterface<DialCase> {};

// Every number gets its button, even an empty one or one that cannot be dialled, so the decision
// shows at the tap and not in the row of buttons. The tab leaves out the coordinates, which the
// phones do not depend on.
TEST_P(DiallerTest, PhoneTapped_ByNumber_DialsOnlyWhatTheDeviceCan) {
    const auto& c = GetParam();
    auto page = bound(R"([{"type":"seller","title":"s","tel":[")" + std::string(c.number) + R"("]}])");
    kit::URLOpener::shared()->setDiallerPresence(c.dialler);
    auto buttons = phoneButtons();
    ASSERT_EQ(buttons.size(), 1u);
    // Drops whatever loading the page recorded, so the counts below belong to the tap alone.
    kit::Effects::shared().clear();
    buttons[0]->sendActions(kit::UIControlEvents::touchUpInside);
    auto opened = kit::Effects::shared().entries(kit::EffectKind::openURL);
    ASSERT_EQ(opened.size(), c.dialled ? 1u : 0u);
    if (c.dialled) {
        EXPECT_EQ(opened[0].field("url"), "tel://" + std::string(c.number));
        EXPECT_EQ(opened[0].field("destination"), "dialler");
    }
    // An address that was tried and turned down would also leave no openURL entry. Counting
    // refusals tells that apart from a tap that never reached the opener.
    EXPECT_EQ(kit::Effects::shared().count(kit::EffectKind::openRefused), 0u) << "nothing is even tried";
}

INSTANTIATE_TEST_SUITE_P(
    Numbers, DiallerTest,
    ::testing::Values(DialCase{"Digits", "02166701234", kit::DiallerPresence::present, true},
                      DialCase{"Plus", "+982166701234", kit::DiallerPresence::present, true},
                      DialCase{"ServiceCode", "*140#", kit::DiallerPresence::present, true},
                      DialCase{"PauseAndWait", "021,123;4", kit::DiallerPresence::present, true},
                      DialCase{"NoDialler", "02166701234", kit::DiallerPresence::absent, false},
                      DialCase{"Space", "021 6670", kit::DiallerPresence::present, false},
                      DialCase{"Dash", "021-6670", kit::DiallerPresence::present, false},
                      DialCase{"Letters", "call-me", kit::DiallerPresence::present, false},
                      DialCase{"PersianDigits", "۰۲۱۶۶۷", kit::DiallerPresence::present, false},
                      DialCase{"Empty", "", kit::DiallerPresence::present, false},
                      DialCase{"SchemeInside", "1@evil.test/x", kit::DiallerPresence::present, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace app
