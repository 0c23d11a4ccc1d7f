// The page-builder rows' cells: the cell per row kind, the button look, the grid and banner tags, and what a
// cell reused for another row shows.
#include <gtest/gtest.h>

#include "BuilderTestSupport.h"
#include "content/TextViewContentTableViewCell.h"
#include "content/VideoTableViewCell.h"
#include "home/BannerTableCell.h"
#include "home/ButtonTableCell.h"
#include "home/GridTableCell.h"
#include "home/MainSlideShowView.h"
#include "home/SliderTableCell.h"
#include "strips/BlogPostCollectionInTableViewCell.h"
#include "strips/CollectionViewInTableViewCell.h"
#include "strips/LotteryHomePageLeaderBoardTableViewCell.h"
#include "support/FixtureFile.h"
#include "ui/UIColorExt.h"
#include "ui/UIViewOverlays.h"
#include "uikit/UIGestureRecognizer.h"

namespace {

using app::UIColorExt::my;

// Gives one slide, grid item or banner body as JSON text, so banner("a") carries the image address
// ending in a.png and a link to product 301. The text has to begin with its opening brace and
// nothing before it, because the banner row test cuts off that one character to merge these fields
// into an element of its own.
std::string banner(const std::string& image) {
    return R"({"image":"http://127.0.0.1:9/)" + image +
           R"(.png","link_type":"product","product":{"id":301}})";
}

class SinglePostBuilderViewControllerCellsTest : public buildertest::BuilderFixture {
  protected:
    // Both list addresses fail unless a test routes them again, so a product or post list has only
    // the items its own element brings. The base set-up has to run first, since the routes are put
    // on the server it leaves behind.
    void SetUp() override {
        BuilderFixture::SetUp();
        server->route("GET", "zephlon/get_products", {.status = 500, .body = "{}"});
        server->route("GET", "zephlon/posts", {.status = 500, .body = "{}"});
    }
    // Asks the screen's own data source method for the cell, which also answers for rows out of
    // view or past the end of the list. The reuse tests go through table()->cellForRow instead,
    // because they need the very cell the table holds for a row.
    std::shared_ptr<kit::UITableViewCell> rowCell(int row) {
        return screen->cellForRow(table(), kit::IndexPath::forRow(row, 0));
    }
};

// One element of each kind, so the row number is also the position in the list. The slider and the
// grid get one empty object as an item, which is enough for them to get their cells.
TEST_F(SinglePostBuilderViewControllerCellsTest, CellForRow_ByKey_GivesTheKindsCell) {
    show(
        R"([{"type":"slider","items":[{}]},{"type":"button"},{"type":"product_list","product_list_type":"recent"},
        {"type":"post_list","post_list_type":"recent"},{"type":"lottery_leader_board","title":"قرعه‌کشی"},
        {"type":"video"},{"type":"text","text_area":"<p>سلام</p>"},{"type":"grid","items":[{}]},
        {"type":"banner"}])");
    EXPECT_TRUE(std::dynamic_pointer_cast<app::SliderTableCell>(rowCell(0)));
    EXPECT_TRUE(std::dynamic_pointer_cast<app::ButtonTableCell>(rowCell(1)));
    EXPECT_TRUE(std::dynamic_pointer_cast<app::CollectionViewInTableViewCell>(rowCell(2)));
    EXPECT_TRUE(std::dynamic_pointer_cast<app::BlogPostCollectionInTableViewCell>(rowCell(3)));
    EXPECT_TRUE(std::dynamic_pointer_cast<app::LotteryHomePageLeaderBoardTableViewCell>(rowCell(4)));
    EXPECT_TRUE(std::dynamic_pointer_cast<app::VideoTableViewCell>(rowCell(5)));
    EXPECT_TRUE(std::dynamic_pointer_cast<app::TextViewContentTableViewCell>(rowCell(6)));
    EXPECT_TRUE(std::dynamic_pointer_cast<app::GridTableCell>(rowCell(7)));
    EXPECT_TRUE(std::dynamic_pointer_cast<app::BannerTableCell>(rowCell(8)));
    EXPECT_EQ(table()->estimatedRowHeight(), 200) << "set by the lottery, video and text rows";

    // Three ways for a row to have no usable key: row 1 now holds a key numbered 3, row 2 has the
    // right number but a kind that no row uses, and row 9 lies past the nine keys 0 to 8. Each has
    // to end in a plain cell rather than in a failure or in the cell of a neighbouring kind.
    screen->elements.GridKeys->at(1) = "3-banner";
    screen->elements.GridKeys->at(2) = "2-special_offer";
    for (int row : {1, 2, 9}) {
        auto plain = rowCell(row);
        ASSERT_TRUE(plain) << row;
        // The exact type is compared, because a cast to the base class would succeed for the
        // slider, button and other special cells as well.
        EXPECT_EQ(typeid(*plain), typeid(kit::UITableViewCell)) << row;
        // Without an identifier the plain cell cannot come back from the reuse queue for a row of
        // a real kind.
        EXPECT_FALSE(plain->reuseIdentifier()) << row;
    }
}

TEST_F(SinglePostBuilderViewControllerCellsTest, ButtonRow_ByLinkType_ShowsItsIconInTheRowColours) {
    // The expected icon for each link type, in row order, so icons[row] describes the button in
    // that row. The last entry has an empty link type and shows the same list icon as the category
    // types.
    const std::pair<const char*, const char*> icons[] = {
        {"instagram", "ic_arrow_right"},
        {"telegram", "ic_arrow_right"},
        {"single_category", "ic_format_list_bulleted"},
        {"product", "ic_view_carousel"},
        {"post", "ic_view_carousel"},
        {"search", "ic_search"},
        {"categories_page", "ic_format_list_bulleted"},
        {"", "ic_format_list_bulleted"},
    };
    std::string elements = "[";
    // The text starts as a lone bracket, so its size is 1 only before the first element, and a
    // comma goes in front of each later one. Each button asks for a red background, which lets the
    // check below show that the colour from the element is ignored.
    for (const auto& [type, icon] : icons)
        elements += std::string(elements.size() > 1 ? "," : "") +
                    R"({"type":"button","text":"خرید چای","background_color":"#ff0000","link_type":")" +
                    type + R"("})";
    show(elements + "]");
    for (int row = 0; row < static_cast<int>(std::size(icons)); ++row) {
        // The cell holds its button weakly in btn, so lock() takes a strong reference that keeps
        // the button alive after the temporary cell pointer is gone.
        auto button = std::dynamic_pointer_cast<app::ButtonTableCell>(rowCell(row))->btn.lock();
        ASSERT_TRUE(button) << row;
        EXPECT_EQ(iconOf(button), icons[row].second) << icons[row].first;
        EXPECT_EQ(button->title(kit::UIControlState::normal), "خرید چای");
        EXPECT_EQ(button->backgroundColor(), app::UIColorExt::color(my::white))
            << "never the element's colour";
        EXPECT_EQ(button->titleColor(kit::UIControlState::normal), app::UIColorExt::color(my::navigtionbar));
        EXPECT_EQ(button->layer()->cornerRadius(), 5);
    }
}

// The grid is given five items for its three images, so the last two must be left out without
// upsetting the tags or the taps of the first three.
TEST_F(SinglePostBuilderViewControllerCellsTest, GridRow_AtRowFour_TagsItsImagesAndShowsAtMostThree) {
    show(R"([{"type":"button"},{"type":"button"},{"type":"button"},{"type":"button"},
        {"type":"grid","items":[)" +
         banner("a") + "," + banner("b") + "," + banner("c") + "," + banner("d") + "," + banner("e") + "]}]");
    auto grid = std::dynamic_pointer_cast<app::GridTableCell>(rowCell(4));
    ASSERT_TRUE(grid);
    // Strong references to the images of the first cell, kept so that the recogniser count below
    // is read from the same views after the row is asked for again.
    const auto images = {grid->img_first.lock(), grid->img_second.lock(), grid->img_third.lock()};
    // A grid image's tag is 30 plus the row plus 20 for each image before it, so row 4 gives 34,
    // 54 and 74. The row and the position can both be worked out from it while the row stays below
    // 20.
    int tag = 34;
    for (const auto& image : images) {
        ASSERT_TRUE(image);
        EXPECT_EQ(image->tag(), tag);
        EXPECT_FALSE(image->isHidden());
        EXPECT_EQ(image->contentMode(), kit::UIViewContentMode::scaleToFill);
        // An image view ignores touches by default in UIKit, so without this flag the recogniser
        // on it would not see a tap.
        EXPECT_TRUE(image->isUserInteractionEnabled());
        tag += 20;
    }
    // Filling a cell can happen many times over its life. If each pass added a recogniser, one tap
    // would follow the link several times.
    rowCell(4);
    for (const auto& image : images)
        EXPECT_EQ(image->gestureRecognizers()->size(), 1u) << "asked again, no second recogniser";
}

// A short grid hides the images it has no item for, and a cell keeps that state when it is reused.
// Filling it for a longer grid therefore has to show the images again, not only set their
// pictures.
TEST_F(SinglePostBuilderViewControllerCellsTest, GridRow_ReusedForALongerGrid_ShowsEveryImageAgain) {
    show(R"([{"type":"grid","items":[)" + banner("a") + R"(]},{"type":"grid","items":[)" + banner("b") + "," +
         banner("c") + "," + banner("d") + "]}]");
    auto shortGrid = std::dynamic_pointer_cast<app::GridTableCell>(rowCell(0));
    ASSERT_TRUE(shortGrid);
    EXPECT_TRUE(shortGrid->img_second.lock()->isHidden());
    EXPECT_TRUE(shortGrid->img_third.lock()->isHidden());
    // Kept to prove below that the long grid gets this same cell, whose second and third images
    // were hidden.
    auto first = table()->cellForRow(kit::IndexPath::forRow(0, 0));
    // Row 0 becomes a button and the long grid stays in row 1, so the grid cell that served row 0
    // is free to be taken up by row 1.
    rebuild(R"([{"type":"button"},{"type":"grid","items":[)" + banner("b") + "," + banner("c") + "," +
            banner("d") + "]}]");
    auto reused =
        std::dynamic_pointer_cast<app::GridTableCell>(table()->cellForRow(kit::IndexPath::forRow(1, 0)));
    // The rest of the test means something only if this holds, as a newly made cell would never
    // have had its images hidden.
    ASSERT_EQ(reused, first) << "the short grid's cell came back for the long one";
    for (const auto& image :
         {reused->img_first.lock(), reused->img_second.lock(), reused->img_third.lock()}) {
        ASSERT_TRUE(image);
        EXPECT_FALSE(image->isHidden());
    }
    // The tag has to follow the new row too: 30 + 1 + 2 x 20 = 71, where the same image in row 0
    // would have 70.
    EXPECT_EQ(reused->img_third.lock()->tag(), 71);
}

// The first slider has the single slide a and the second has b and c. After the rebuild the cell
// from row 0 serves the second one, so leftovers from its earlier use would show up in the count
// or in the first image.
TEST_F(SinglePostBuilderViewControllerCellsTest, SliderRow_ReusedForAnotherRow_ShowsThatRowsSlides) {
    show(R"([{"type":"slider","items":[)" + banner("a") + R"(]},{"type":"slider","items":[)" + banner("b") +
         "," + banner("c") + "]}]");
    auto first = table()->cellForRow(kit::IndexPath::forRow(0, 0));
    rebuild(R"([{"type":"button"},{"type":"slider","items":[)" + banner("b") + "," + banner("c") + "]}]");
    auto reused =
        std::dynamic_pointer_cast<app::SliderTableCell>(table()->cellForRow(kit::IndexPath::forRow(1, 0)));
    ASSERT_EQ(reused, first);
    auto slides = reused->container.lock();
    ASSERT_TRUE(slides && slides->Slides);
    // Two slides and not three: the new list replaces the old one instead of being added to it.
    ASSERT_EQ(slides->Slides->size(), 2u);
    EXPECT_EQ((*slides->Slides)[0]->image, "http://127.0.0.1:9/b.png");
}

TEST_F(SinglePostBuilderViewControllerCellsTest, TextRow_ReusedForAnotherText_LoadsThatText) {
    show(R"([{"type":"text","text_area":"<p>چای سیاه</p>"},{"type":"text","text_area":"<p>چای سبز</p>"}])");
    auto first = std::dynamic_pointer_cast<app::TextViewContentTableViewCell>(
        table()->cellForRow(kit::IndexPath::forRow(0, 0)));
    ASSERT_TRUE(first && first->loaded);
    // The web view is held here across the reload and the rebuild, so its request count can be
    // compared before and after.
    auto web = first->txt_content.lock();
    // The height constraint's value after the page has loaded. The row is 16 points taller than
    // this, so a change to the cell's vertical spacing has to be matched in the check below.
    const auto fitted = first->txt_content_height.lock()->constant();
    EXPECT_GT(fitted, 0);
    EXPECT_EQ(table()->rectForRow(kit::IndexPath::forRow(0, 0)).size.height, fitted + 16)
        << "the row grew to its page once it loaded";
    const auto loads = web->loadedRequests().size();
    // A reload fills the cell again with unchanged text. The request count must stand still,
    // because loading a page changes the row height, and loading it on each fill could set off one
    // reload after another.
    table()->reloadData();
    settle();
    EXPECT_EQ(web->loadedRequests().size(), loads) << "the same text is not loaded again";
    rebuild(R"([{"type":"button"},{"type":"text","text_area":"<p>چای سبز</p>"}])");
    auto reused = std::dynamic_pointer_cast<app::TextViewContentTableViewCell>(
        table()->cellForRow(kit::IndexPath::forRow(1, 0)));
    ASSERT_EQ(reused, first);
    // Compared with the output of pageFor, the cell's own wrapper around the text, so the test
    // does not depend on the markup that surrounds the paragraph.
    EXPECT_EQ(*web->html(), app::TextViewContentTableViewCell::pageFor("<p>چای سبز</p>"));
}

TEST_F(SinglePostBuilderViewControllerCellsTest, BannerRow_AtRowSix_TagsItsImageOnce) {
    // Six buttons push the banner down to row 6. Dropping the first character of banner("x")
    // removes its opening brace, so its fields continue the object begun with the type, and its
    // closing brace ends the whole element.
    show(R"([{"type":"button"},{"type":"button"},{"type":"button"},{"type":"button"},{"type":"button"},
        {"type":"button"},)" +
         std::string(R"({"type":"banner",)") + banner("x").substr(1) + "]");
    auto row = std::dynamic_pointer_cast<app::BannerTableCell>(rowCell(6));
    ASSERT_TRUE(row);
    auto image = row->img_banner.lock();
    // A banner's tag is the bare row number, without the 30 that a grid image adds.
    EXPECT_EQ(image->tag(), 6);
    EXPECT_TRUE(image->clipsToBounds());
    // The rounding sits on the view around the image, while the image itself only clips its
    // picture to its bounds.
    EXPECT_EQ(image->superview()->layer()->cornerRadius(), 10);
    rowCell(6);
    EXPECT_EQ(image->gestureRecognizers()->size(), 1u);
}

TEST_F(SinglePostBuilderViewControllerCellsTest, ListRows_WithoutItems_ShowTheIndicatorAndWithItemsTheStrip) {
    // The first list brings no items and its request fails, so it has to go on waiting. The second
    // brings one product in the element itself and needs no reply to be shown.
    show(R"([{"type":"product_list","product_list_type":"bestseller","title":"پرفروش‌ها"},
        {"type":"product_list","product_list_type":"recent","title":"تازه‌ها","items":[{"id":301,"title":"چای"}]}])");
    auto waiting = std::dynamic_pointer_cast<app::CollectionViewInTableViewCell>(rowCell(0));
    ASSERT_TRUE(waiting);
    EXPECT_TRUE(app::UIViewExt::hasActivityIndicatory(waiting));
    auto filled = std::dynamic_pointer_cast<app::CollectionViewInTableViewCell>(rowCell(1));
    ASSERT_TRUE(filled);
    EXPECT_FALSE(app::UIViewExt::hasActivityIndicatory(filled));
    EXPECT_EQ(filled->HeaderTitle, "تازه‌ها");
    EXPECT_EQ(filled->collectionViewBackground, kit::UIColor::white());
}

TEST_F(SinglePostBuilderViewControllerCellsTest, GiftGuide_EveryRow_GetsItsKindsCellAndAHeight) {
    const auto reply = support::fixtureText("posts-gift-guide.json");
    ASSERT_TRUE(reply);
    // These routes replace the failing ones from the set-up, and they must be in place before the
    // screen is presented, since loading it sends the requests.
    server->route("GET", "zephlon/posts/710", {.body = *reply});
    server->route("GET", "zephlon/get_products",
                  {.body = R"({"data":[{"id":101,"title":"تی‌شرت نخی طرح اسلیمی"}]})"});
    server->route("GET", "zephlon/posts", {.body = R"({"data":[{"id":602,"title":"راهنمای دم کردن چای"}]})"});
    present(make());
    waitForReplies();
    ASSERT_TRUE(screen->elements.GridKeys);
    // A key is the row number, a dash and the kind. Product lists use their list type as the kind,
    // and post lists put "post-" in front of it, which keeps recent posts in row 13 apart from
    // recent products in row 12.
    EXPECT_EQ(*screen->elements.GridKeys,
              (std::vector<std::string>{"0-slider", "1-text", "2-button", "3-button", "4-button", "5-button",
                                        "6-button", "7-button", "8-button", "9-button", "10-bestseller",
                                        "11-special_category", "12-recent", "13-post-recent", "14-grid",
                                        "15-video", "16-banner", "17-lottery"}));
    for (int row = 0; row < table()->numberOfRows(0); ++row) {
        auto shown = rowCell(row);
        ASSERT_TRUE(shown) << row;
        EXPECT_NE(typeid(*shown), typeid(kit::UITableViewCell)) << row;
        // Zero is the height of a row with nothing to show, so this also proves that each element
        // of the fixture was read with its content. An automatic height passes as well.
        EXPECT_NE(screen->rowHeight(row), 0) << row;
    }
    // The items were not in the keys' rows by themselves: each loader stores its reply in the
    // model found under its key.
    for (const char* key : {"10-bestseller", "11-special_category", "12-recent"})
        EXPECT_TRUE(screen->elements.modelFor<app::GridProductList>(key)->items) << key;
    EXPECT_TRUE(screen->elements.modelFor<app::GridPostList>("13-post-recent")->items);
}

}  // namespace

namespace {

// Every button and tappable view at or under the view, tapped once.
void tapEverything(const std::shared_ptr<kit::UIView>& view) {
    // Walks the tree depth first, the view before its children. A button that also has recognisers
    // gets both kinds of tap.
    if (auto button = std::dynamic_pointer_cast<kit::UIButton>(view))
        button->sendActions(kit::UIControlEvents::touchUpInside);
    if (view->gestureRecognizers() && !view->gestureRecognizers()->empty())
        (void)kit::UIGestureRecognizer::simulateTap(view);
    for (const auto& child : view->subviews()) tapEverything(child);
}

// Elements of the wrong shape from the shop: entries that are no objects, fields of another kind, item lists
// that are no lists. Each row still gets its cell, and its height and a tap on it do not fail.
TEST_F(SinglePostBuilderViewControllerCellsTest, MalformedElements_EveryRowStillGetsItsCell) {
    // The list replies are malformed too: one has text where the list belongs, the other a list
    // whose entries are not objects.
    server->route("GET", "zephlon/get_products", {.body = R"({"data":"none"})"});
    server->route("GET", "zephlon/posts", {.body = R"({"data":[1,"x",null]})"});
    show(R"([
        1, "banner", null, [], {"type":5},
        {"type":"slider","items":[1,"a",null,[]]},
        {"type":"grid","items":[null,{"image":7,"link_type":["product"],"product":"x"}]},
        {"type":"button","text":12,"link_type":"product","product":"x","category":[],"post":7},
        {"type":"button","link_type":"post","post":[]},
        {"type":"banner","image":{},"link":[1],"link_type":"single_category","category":"x"},
        {"type":"product_list","product_list_type":"bestseller","items":"bad","count":"abc","category":5},
        {"type":"post_list","post_list_type":"recent","items":{"a":1},"count":-3},
        {"type":"lottery_leader_board","lottery_id":[1],"title":{},"leader_board":{"a":1}},
        {"type":"text","text_area":["<p>x</p>"]},
        {"type":"video","video_url":5,"thumbnail":[]}])");
    ASSERT_TRUE(screen->elements.GridKeys);
    // The first five entries have no usable type and are dropped before numbering, so the slider
    // is row 0 and the fifteen entries give ten keys without a gap.
    EXPECT_EQ(*screen->elements.GridKeys,
              (std::vector<std::string>{"0-slider", "1-grid", "2-button", "3-button", "4-banner",
                                        "5-bestseller", "6-post-recent", "7-lottery", "8-text", "9-video"}));
    for (int row = 0; row < table()->numberOfRows(0); ++row) {
        auto shown = rowCell(row);
        ASSERT_TRUE(shown) << row;
        EXPECT_NE(typeid(*shown), typeid(kit::UITableViewCell)) << row;
        (void)screen->rowHeight(row);
        // Measured again for each row, because taps on earlier rows may have pushed screens that
        // are still on the stack.
        const auto stacked = navigation->viewControllers().size();
        tapEverything(shown);
        settle();
        // Row 2 is the button whose link type is product but whose product is a piece of text, so
        // there is no page to push.
        if (row == 2) {
            EXPECT_EQ(navigation->viewControllers().size(), stacked) << "a link without its product";
        }
    }
}

}  // namespace
