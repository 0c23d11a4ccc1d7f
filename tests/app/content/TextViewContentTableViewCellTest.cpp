// The HTML text row: the page it loads, its height before and after the load, and the loads it refuses.
#include <gtest/gtest.h>

#include "content/PostHTML.h"
#include "content/TextViewContentTableViewCell.h"
#include "foundation/RunLoop.h"
#include "foundation/Testing.h"
#include "services/Effects.h"
#include "ui/UIViewOverlays.h"
#include "uikit/UINib.h"

namespace {

using app::TextViewContentTableViewCell;

// Written out in full here instead of being taken from the code under test, so that a change to
// the wrapper shows up as a difference. The spacing counts too, as the comparison is exact.
constexpr const char* kHead =
    "<!doctype html><html><head><style>*{} img{height: auto;width:100%;text-align:center;} body "
    "{margin:8px;padding:0;word-wrap: break-word;    word-spacing: normal;    word-break: break-word;    "
    "text-align: justify;font-family:\"IRANSans\" !important;direction:rtl;text-align:justify !important;}"
    "</style></head><body><div id='iosContainer' style='text-align:justify !important;'>";

class TextViewContentTableViewCellTest : public ::testing::Test {
  protected:
    // Also sets up the members every test uses: a cell from its nib, its web view, and a table to
    // hand over when the row is filled.
    void SetUp() override {
        kit::testing::resetPlatform();
        // The nib has to be registered before it can be loaded by its identifier.
        TextViewContentTableViewCell::registerNib();
        cell = kit::UINib::loadNib<TextViewContentTableViewCell>(TextViewContentTableViewCell::kIdentifier);
        ASSERT_TRUE(cell);
        web = cell->txt_content.lock();
        ASSERT_TRUE(web);
        // Keeps the load pending, so the state before the finish can be seen.
        web->setManualFinish(true);
        table = kit::make<kit::UITableView>(kit::CGRect{0, 0, 375, 667});
    }
    double height() const { return cell->txt_content_height.lock()->constant(); }

    std::shared_ptr<TextViewContentTableViewCell> cell;
    std::shared_ptr<kit::UIWebView> web;
    std::shared_ptr<kit::UITableView> table;
};

TEST_F(TextViewContentTableViewCellTest, PageFor_Content_IsTheWrapperAroundItExactly) {
    // The length guards the expected text itself: a slip in the joined literals above fails here
    // first, before the pages are compared.
    EXPECT_EQ(std::string(kHead).size(), 373u);
    EXPECT_EQ(TextViewContentTableViewCell::pageFor(""), std::string(kHead) + "</div> </body></html>");
    // The ampersand and the script tag must come through unchanged, which shows that the content
    // is not escaped or filtered.
    const std::string content = "<p>چای <b>لاهیجان</b> & <script>x</script></p>";
    EXPECT_EQ(TextViewContentTableViewCell::pageFor(content), kHead + content + "</div> </body></html>");
    EXPECT_EQ(TextViewContentTableViewCell::pageFor(content), app::PostHTML::post(content))
        << "the text rows and the single post page share one wrapper";
}

TEST_F(TextViewContentTableViewCellTest, Fill_ThenFinishes_GrowsToTheFittedHeightEachTime) {
    EXPECT_TRUE(web->delegate()) << "the cell listens to its web view";
    EXPECT_FALSE(web->scrollView()->isScrollEnabled());
    // Filling starts the load but cannot know the height yet, so the row stays at 0 with its
    // overlay until a finish arrives.
    cell->FillItemWithContent("<p>سلام</p>", table, kit::IndexPath::forRow(0, 0));
    EXPECT_EQ(height(), 0);
    EXPECT_TRUE(app::UIViewExt::hasActivityIndicatory(web));
    EXPECT_FALSE(cell->loaded);
    EXPECT_EQ(*web->html(), TextViewContentTableViewCell::pageFor("<p>سلام</p>"));
    EXPECT_FALSE(web->baseURL());
    EXPECT_EQ(cell->tbl_table.lock(), table);

    // The second round proves that a later finish measures again, even though the row already
    // counts as loaded.
    for (const double fitted : {240.0, 310.0}) {
        web->setFittingHeight(fitted);
        web->simulateFinish();
        // The new height is followed by work on the run loop, which must be drained before the
        // results are read.
        kit::RunLoop::main().runUntilIdle();
        EXPECT_EQ(height(), fitted);
        EXPECT_TRUE(cell->loaded);
        // The row is the web view plus 16: 256 for a fit of 240, and 326 for 310.
        EXPECT_EQ(cell->systemLayoutSizeFitting({375, 0}).height, fitted + 16);
    }
    kit::RunLoop::main().advance(1);
    EXPECT_FALSE(app::UIViewExt::hasActivityIndicatory(web)) << "faded out";
}

TEST_F(TextViewContentTableViewCellTest, Navigation_ByAddress_OnlyWebAndTheWrapperLoadInPlace) {
    const std::pair<const char*, bool> cases[] = {
        {"https://shop.example/page", true}, {"http://shop.example/page", true}, {"about:blank", true},
        {"javascript:alert(1)", false},      {"file:///etc/passwd", false},      {"tel:0211234", false},
    };
    using Nav = kit::UIWebViewNavigationType;
    // Both kinds get the same answer for an address, so here even a tapped web link loads in
    // place, unlike on the single post page. The kind only decides whether a refusal is listed.
    for (const auto type : {Nav::other, Nav::linkClicked}) {
        for (const auto& [address, allowed] : cases) {
            const auto url = kit::URL::parse(address);
            ASSERT_TRUE(url) << address;
            // Emptied for each address, or an earlier refusal would be counted again.
            kit::Effects::shared().clear();
            EXPECT_EQ(cell->webViewShouldStartLoadWith(web, kit::URLRequest(*url), type), allowed) << address;
            // A tapped link that may not load is listed as refused.
            const bool refuses = type == Nav::linkClicked && !allowed;
            EXPECT_EQ(kit::Effects::shared().count(kit::EffectKind::openRefused), refuses ? 1u : 0u)
                << address;
        }
    }
}

}  // namespace
