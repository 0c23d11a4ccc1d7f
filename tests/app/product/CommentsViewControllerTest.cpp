// The reviews list against a real shop on loopback: the address per display type, flat and threaded rows,
// the empty and failed replies, the header and the add-review button.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "ReviewsStage.h"
#include "core/Formatters.h"
#include "product/CommentsTableCell.h"
#include "product/NewCommentViewController.h"
#include "services/IconFont.h"
#include "ui/UIColorExt.h"
#include "ui/UIViewOverlays.h"
#include "uikit/UIBarButtonItem.h"
#include "uikit/UIImage.h"
#include "uikit/UINavigationItem.h"

namespace app {
namespace {

using producttest::reviewsPath;
using producttest::ReviewsStage;
using support::LoopbackShop;

// Opens the reviews list for product 101 over a loopback shop and compares its rows, header and
// buttons with the reply. Most tests set the display type and a route first and then call
// loaded(), which opens the screen and waits until its activity indicator is gone, the sign that
// the reply was handled. The display type is a shared setting used twice, once for the address and
// once more when the reply is turned into rows. CommentsViewController::levelStyle gives the
// expected indent and tint of a row, and its own values are fixed by a separate table of levels.
std::shared_ptr<ProductsModel> tshirt() {
    auto product = striptest::fakeProduct(
        {.id = 101, .title = "تی‌شرت نخی طرح اسلیمی", .averageRating = "4.60"});
    product->rating_count = 18;
    return product;
}

// Every label text of the subtree, front to back.
void collectTexts(const std::shared_ptr<kit::UIView>& view, std::vector<std::string>& out) {
    // A table may have no background view, so a null view simply adds no text.
    if (!view) return;
    if (auto label = std::dynamic_pointer_cast<kit::UILabel>(view); label && label->text())
        out.push_back(*label->text());
    // A view's own text is added before those of its subviews, which follow in their stored order.
    for (const auto& child : view->subviews()) collectTexts(child, out);
}
std::vector<std::string> textsOf(const std::shared_ptr<kit::UIView>& view) {
    std::vector<std::string> out;
    collectTexts(view, out);
    return out;
}

// Holds the stage with its shop. The helpers for the table and its cells go through stage_.list,
// so a list must have been opened before they are used.
class CommentsViewControllerTest : public ::testing::Test {
  protected:
    // Opens the list and waits for the reviews reply to be handled.
    std::shared_ptr<CommentsViewController> loaded(std::shared_ptr<ProductsModel> product = tshirt()) {
        auto list = stage_.open(std::move(product));
        // An expectation and not an assertion, because GoogleTest's fatal assertions can only be
        // used in functions returning void. After a timeout the test therefore goes on with the
        // unfinished list.
        EXPECT_TRUE(stage_.until([&] { return !UIViewExt::hasActivityIndicatory(list->view()); }));
        return list;
    }
    std::shared_ptr<kit::UITableView> table() const { return stage_.list->tableView.lock(); }
    // Gives null when the table has no cell for the row or when the cell is of another type.
    std::shared_ptr<CommentsTableCell> cell(int row) const {
        return std::dynamic_pointer_cast<CommentsTableCell>(
            table()->cellForRow(kit::IndexPath::forRow(row, 0)));
    }
    // The suffix is empty for the flat address and "/v2" for the threaded one. It must fit the
    // display type set by the test, or the screen asks for an address that has no such reply.
    void routeReviews(const std::string& suffix, LoopbackShop::Reply reply) {
        stage_.shop->route("GET", reviewsPath(101) + suffix, std::move(reply));
    }

    ReviewsStage stage_;
};

TEST_F(CommentsViewControllerTest, Load_DisplayType_PicksTheFlatOrThreadedAddress) {
    // Only the exact text "v2" gives the threaded address. Another letter case, a trailing space,
    // an empty value or an unknown type falls back to the flat one.
    const struct {
        const char* type;
        const char* suffix;
    } cases[] = {{"v1", ""}, {"v2", "/v2"}, {"V2", ""}, {"", ""}, {"v2 ", ""}, {"v3", ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("type \"") + c.type + "\"");
        // Set before the screen opens, because the address is chosen while it loads.
        striptest::shop().review_page_display_type = c.type;
        EXPECT_EQ(CommentsViewController::reviewsURL(101, c.type),
                  stage_.shop->baseURL() + "zephlon/products/101/reviews" + c.suffix);
        routeReviews(c.suffix, LoopbackShop::fixture("reviews-threaded.json"));
        // One shop serves all the cases and its count keeps growing, so each case compares with
        // the count just before its own screen opens.
        const auto before = stage_.shop->requestCount();
        loaded();
        ASSERT_EQ(stage_.shop->requestCount(), before + 1) << "one request per screen";
        EXPECT_EQ(stage_.shop->lastRequest().path, reviewsPath(101) + c.suffix);
    }
}

// One display type with the rows it should give. The two lists run in parallel: levels[i] is the
// level of the review ids[i].
struct RowCase {
    const char* name;
    const char* type;
    std::vector<std::int64_t> ids;
    std::vector<std::int64_t> levels;
};

// GoogleTest finds this function through the type's namespace and prints the case's name on a
// failure instead of the raw bytes of the struct.
void PrintTo(const RowCase& c, std::ostream* os) {
    *os << c.name;
}

// Joins the fixture's helpers with a parameter, so each row case runs as a test of its own with a
// new stage.
class CommentsRowsTest : public CommentsViewControllerTest, public ::testing::WithParamInterface<RowCase> {};

TEST_P(CommentsRowsTest, Reply_OfTheDisplayType_ListsTheReviewsOfItsLevels) {
    const RowCase& c = GetParam();
    striptest::shop().review_page_display_type = c.type;
    // Both types get the same body, so a difference in the rows comes from how the list reads it
    // and not from the data.
    routeReviews(std::string(c.type) == "v2" ? "/v2" : "", LoopbackShop::fixture("reviews-threaded.json"));
    auto list = loaded();
    std::vector<std::int64_t> ids;
    std::vector<std::int64_t> levels;
    for (const auto& comment : list->comments) {
        ids.push_back(comment.id);
        levels.push_back(comment.level);
    }
    EXPECT_EQ(ids, c.ids);
    EXPECT_EQ(levels, c.levels);
    EXPECT_EQ(table()->numberOfRows(0), static_cast<int>(c.ids.size()));
    for (int row = 0; row < static_cast<int>(c.ids.size()); ++row) {
        SCOPED_TRACE("row " + std::to_string(row));
        auto shown = cell(row);
        // Stops here on a missing cell, since the lines below read its outlets directly.
        ASSERT_TRUE(shown);
        // The style is worked out from the expected level, not from the loaded comment, so a wrong
        // level in the list cannot hide a wrong look.
        const auto style = CommentsViewController::levelStyle(c.levels[row]);
        EXPECT_EQ(shown->container_width.lock()->constant(), style.containerWidth);
        EXPECT_EQ(shown->contentView()->backgroundColor(), std::optional<kit::UIColor>(style.background));
        EXPECT_EQ(shown->lbl_name.lock()->text(),
                  std::optional<std::string>(list->comments[row].reviewer_name));
    }
}

// The flat type keeps the three reviews of level 0. The threaded type puts replies right after
// what they belong to: 31 is followed by 32 at level 1 and 33 at level 2, and 36 by 37 at level 1.
// The lambda turns each name into part of the test's name, so names must be made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Types, CommentsRowsTest,
    ::testing::Values(RowCase{"flat", "v1", {31, 35, 36}, {0, 0, 0}},
                      RowCase{"threadedDownToLevelTwo", "v2", {31, 32, 33, 35, 36, 37}, {0, 1, 2, 0, 0, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

// The display type is read when the reply is handled, so options that changed meanwhile decide the rows.
TEST_F(CommentsViewControllerTest, Reply_AfterTheDisplayTypeChanged_ListsByTheNewType) {
    striptest::shop().review_page_display_type = "v1";
    routeReviews("", LoopbackShop::fixture("reviews-threaded.json"));
    // Keeps the reply back at the shop, which leaves a gap between request and reply for changing
    // the setting.
    stage_.shop->hold(reviewsPath(101));
    // Opened directly and not through loaded(), which would wait for the end of a reply that is
    // still being held.
    auto list = stage_.open(tshirt());
    // The request must have reached the shop before the type changes, otherwise the address itself
    // could be built from the new type.
    ASSERT_TRUE(stage_.until([&] { return stage_.shop->requestCount() == 1; }));
    EXPECT_EQ(stage_.shop->lastRequest().path, reviewsPath(101));
    striptest::shop().review_page_display_type = "v2";
    stage_.shop->release(reviewsPath(101));
    ASSERT_TRUE(stage_.until([&] { return !list->comments.empty(); }));
    std::vector<std::int64_t> levels;
    for (const auto& comment : list->comments) levels.push_back(comment.level);
    // These are the threaded levels although the request went to the flat address, so the type was
    // read again when the reply came in.
    EXPECT_EQ(levels, (std::vector<std::int64_t>{0, 1, 2, 0, 0, 1}));
}

TEST_F(CommentsViewControllerTest, Levels_GiveTheirIndentAndTint) {
    using UIColorExt::my;
    // Each reply level takes 32 points off the container's width, 1 × 32 and then 2 × 32, with a
    // stronger tint on the second. Levels outside 0 to 2, such as 3 and -1, look like a top review
    // instead of continuing the series.
    const struct {
        std::int64_t level;
        kit::CGFloat width;
        kit::UIColor background;
    } cases[] = {{0, 0, kit::UIColor::white()},
                 {1, -32, UIColorExt::color(my::whitedark, "22")},
                 {2, -64, UIColorExt::color(my::whitedark, "44")},
                 {3, 0, kit::UIColor::white()},
                 {-1, 0, kit::UIColor::white()}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        const auto style = CommentsViewController::levelStyle(c.level);
        EXPECT_EQ(style.containerWidth, c.width);
        EXPECT_EQ(style.background, c.background);
    }
}

TEST_F(CommentsViewControllerTest, Row_ShowsTheReviewAsSentAndItsWholeStars) {
    striptest::shop().review_page_display_type = "v2";
    routeReviews("/v2", LoopbackShop::fixture("reviews-threaded.json"));
    loaded();
    // The first four threaded rows have the levels 0, 1, 2 and 0, hence a narrowing of 0, 32, 64
    // and 0. The dates come in two formats and both are expected unchanged, so the cell neither
    // parses nor converts them.
    const struct {
        int row;
        const char* date;
        const char* text;
        double stars;
        kit::CGFloat narrowedBy;
    } cases[] = {
        {0, "2024-03-12T09:15:00",
         "پارچه‌اش خنک و نرم است و بعد از شستشو آب نرفت.", 5, 0},
        {1, "2024-03-12T11:40:00", "ممنون از نظر شما، خوشحالیم که راضی بودید.", 0, 32},
        {2, "2024-03-13T08:05:00", "سایز بزرگ‌ترش را هم دارید؟", 4, 64},
        {3, "1402/12/20", "رنگش کمی با عکس فرق دارد.", 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        auto shown = cell(c.row);
        ASSERT_TRUE(shown);
        EXPECT_EQ(shown->lbl_date.lock()->text(), std::optional<std::string>(c.date));
        EXPECT_EQ(shown->lbl_text.lock()->text(), std::optional<std::string>(c.text));
        auto stars = shown->lbl_stars.lock();
        EXPECT_EQ(stars->rating(), c.stars);
        EXPECT_EQ(stars->layer()->cornerRadius(), 10);
        // Frames follow from the constraints only after a layout pass, so the width below would
        // not be reliable without it.
        shown->layoutIfNeeded();
        ASSERT_FALSE(shown->contentView()->subviews().empty());
        // The container is the first subview of the content view. Its width constant is negative
        // for replies, so at level 2 it ends up 64 points narrower than the content view.
        EXPECT_EQ(shown->contentView()->subviews().front()->frame().width(),
                  shown->contentView()->bounds().width() - c.narrowedBy);
    }
}

// A cell that showed a reply and is reused for a review loses the indent and the tint.
TEST_F(CommentsViewControllerTest, Reload_ReusedCells_TakeTheirNewRowsLevel) {
    striptest::shop().review_page_display_type = "v2";
    routeReviews("/v2", LoopbackShop::fixture("reviews-threaded.json"));
    auto list = loaded();
    // Row 2 holds the level 2 reply, the one with the widest indent and strongest tint. The
    // pointer is kept to recognise the cell after the reload.
    auto reply = cell(2);
    ASSERT_TRUE(reply);
    // The list is turned round in place without a new request. The levels 0, 1, 2, 0, 0, 1 become
    // 1, 0, 0, 2, 1, 0, so row 2 changes from a reply to a top review.
    std::reverse(list->comments.begin(), list->comments.end());
    table()->reloadData();
    stage_.stage.settle();
    const auto rows = static_cast<int>(list->comments.size());
    for (int row = 0; row < rows; ++row) {
        SCOPED_TRACE(row);
        auto shown = cell(row);
        const auto style = CommentsViewController::levelStyle(list->comments[row].level);
        EXPECT_EQ(shown->container_width.lock()->constant(), style.containerWidth);
        EXPECT_EQ(shown->contentView()->backgroundColor(), std::optional<kit::UIColor>(style.background));
    }
    const auto visible = table()->visibleCells();
    // Finding the old cell among the visible ones shows that cells were reused. With newly made
    // cells the checks above would pass even if an old indent were never cleared.
    EXPECT_NE(std::find(visible.begin(), visible.end(), reply), visible.end())
        << "the cells came from the pool";
}

TEST_F(CommentsViewControllerTest, Reply_WithoutReviews_ShowsTheInvitation) {
    // A successful JSON reply counts as having no reviews when its list is empty, missing or not
    // an array, and it brings up the invitation. A failed request or a body that is not JSON must
    // not claim that there are no reviews, so nothing is shown.
    const struct {
        const char* name;
        LoopbackShop::Reply reply;
        bool invitation;
    } cases[] = {
        {"empty list", {.body = R"({"product_reviews":[]})"}, true},
        {"no member", {.body = R"({"status":"ok"})"}, true},
        {"not a list", {.body = R"({"product_reviews":{"id":1}})"}, true},
        {"server error", {.status = 500, .body = R"({"errors":[{"message":"خطای سرور"}]})"}, false},
        {"not JSON", {.body = "<html></html>", .contentType = "text/html"}, false},
    };
    const std::string invitation = "اولین نفری باشید که برای این محصول نظرتان را بیان میکنید.";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The same address is routed again for each case, so the newest reply is the one the next
        // screen receives.
        routeReviews("", c.reply);
        auto list = loaded();
        EXPECT_TRUE(list->comments.empty());
        EXPECT_EQ(table()->numberOfRows(0), 0);
        auto background = table()->backgroundView();
        if (c.invitation) {
            // The text is searched for in the whole background view, so the check does not depend
            // on how deep the label sits.
            const auto texts = textsOf(background);
            EXPECT_NE(std::find(texts.begin(), texts.end(), invitation), texts.end());
            // Separator lines would otherwise be drawn across the invitation.
            EXPECT_EQ(table()->separatorStyle(), kit::UITableViewCellSeparatorStyle::none);
        } else {
            EXPECT_FALSE(background) << "a failure shows nothing";
        }
    }
}

TEST_F(CommentsViewControllerTest, Header_ShowsTitleRatingAndCount_OrZeroWithoutAProduct) {
    auto unrated = tshirt();
    // The rating arrives as text. One that cannot be read as a number shows as 0 instead of
    // failing or leaving the label empty.
    unrated->average_rating = "بدون امتیاز";
    unrated->rating_count = 0;
    const struct {
        const char* name;
        std::shared_ptr<ProductsModel> product;
        std::string title;
        double rating;
        std::int64_t count;
    } cases[] = {
        {"rated", tshirt(), "تی‌شرت نخی طرح اسلیمی", 4.6, 18},
        {"rating not a number", unrated, "تی‌شرت نخی طرح اسلیمی", 0, 0},
        {"no product", nullptr, "", 0, 0},
    };
    routeReviews("", LoopbackShop::fixture("reviews-threaded.json"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A null product is passed on as it is, since the default product is used only when the
        // argument is left out. The screen must still load, with an empty title and zeros.
        auto list = loaded(c.product);
        EXPECT_EQ(list->lbl_productTitle.lock()->text(), std::optional<std::string>(c.title));
        // The label shows the parsed number formatted again and not the text received: "4.60"
        // becomes 4.6 first.
        EXPECT_EQ(list->lbl_rank.lock()->text(), std::optional<std::string>(formatDoublePrice(c.rating)));
        EXPECT_EQ(list->str_rank.lock()->rating(), c.rating);
        EXPECT_EQ(list->lbl_starCount.lock()->text(),
                  std::optional<std::string>("از مجموع " + formatNumber(c.count) + "رای"));
        EXPECT_EQ(list->navigationItem()->title(), std::optional<std::string>(c.title));
    }
}

TEST_F(CommentsViewControllerTest, Load_SelfSizingRowsAnEmptyFooterStarImagesAndNoBackTitle) {
    // The star images are looked up by name, so they must be registered before the screen loads
    // for the rating view to find them.
    for (const char* name : {"ic_stars_filled_second", "ic_stars_empty_second"})
        kit::UIImage::registerNamed(
            name, std::make_shared<kit::UIImage>(kit::UIImageDescriptor{.name = name, .size = {20, 20}}));
    routeReviews("", LoopbackShop::fixture("reviews-threaded.json"));
    auto list = loaded();
    EXPECT_EQ(table()->estimatedRowHeight(), 60);
    // The automatic height lets each row grow with its review's text, and the estimate of 60 only
    // serves until a row has been measured.
    EXPECT_EQ(table()->rowHeight(), kit::UITableView::automaticDimension);
    ASSERT_TRUE(table()->tableFooterView());
    // A footer of no height stops a plain table from drawing separators for empty rows below the
    // last review.
    EXPECT_EQ(table()->tableFooterView()->frame().height(), 0) << "an empty footer ends the list";
    auto stars = list->str_rank.lock();
    ASSERT_TRUE(stars->filledImage() && stars->emptyImage());
    EXPECT_EQ(stars->filledImage()->name(), "ic_stars_filled_second");
    EXPECT_EQ(stars->emptyImage()->name(), "ic_stars_empty_second");

    // The next appearance takes the back item's title away.
    auto back = kit::make<kit::UIBarButtonItem>(std::optional<std::string>("بازگشت"),
                                                kit::UIBarButtonItemStyle::plain, nullptr, std::nullopt);
    list->navigationItem()->setBackBarButtonItem(back);
    // Covering the list and coming back makes it appear a second time without loading again, which
    // separates work done on appearance from work done on load.
    stage_.stage.navigation->pushViewController(kit::make<kit::UIViewController>(), false);
    stage_.stage.navigation->popViewController(false);
    stage_.stage.settle();
    // The title is an empty string and not an unset one, as an unset title would let the
    // navigation bar fall back to its own back text.
    EXPECT_EQ(back->title(), std::optional<std::string>(""));
}

TEST_F(CommentsViewControllerTest, AddButton_AfterLoadAndEveryAppearance_OpensTheFormOverTheList) {
    routeReviews("", LoopbackShop::fixture("reviews-threaded.json"));
    auto list = loaded();
    auto first = list->navigationItem()->rightBarButtonItem();
    // Stops here if the button is missing, since the lines below use it directly.
    ASSERT_TRUE(first);
    EXPECT_EQ(first->title(), std::optional<std::string>(kit::IconFont::glyphText(kit::IconGlyph::add)));
    EXPECT_EQ(first->style(), kit::UIBarButtonItemStyle::done);
    const auto attributes = first->titleTextAttributes(kit::UIControlState::normal);
    // Both the attributes and the font in them are optional, so they are checked before the font
    // is read.
    ASSERT_TRUE(attributes && attributes->font);
    EXPECT_EQ(*attributes->font, kit::IconFont::font(25));

    // Another screen over the list, then back: the button is made again.
    stage_.stage.navigation->pushViewController(kit::make<kit::UIViewController>(), false);
    stage_.stage.navigation->popViewController(false);
    stage_.stage.settle();
    auto again = list->navigationItem()->rightBarButtonItem();
    ASSERT_TRUE(again);
    // The first button is still held by the test, so a new one cannot have the same address.
    // Different pointers therefore mean that a new button was made.
    EXPECT_NE(again, first);

    // Calls the button's action directly and then lets the presentation settle before looking for
    // the form.
    list->AddNewComment();
    stage_.stage.settle();
    auto form = std::dynamic_pointer_cast<NewCommentViewController>(
        stage_.stage.navigation->presentedViewController());
    ASSERT_TRUE(form);
    // This style keeps the presenting screen's views in place, so the list can be seen around the
    // form.
    EXPECT_EQ(form->modalPresentationStyle(), kit::UIModalPresentationStyle::overCurrentContext);
    // The product id is handed over from the list's own product, while the review id stays 0 when
    // the form is opened this way.
    EXPECT_EQ(form->productid, 101);
    EXPECT_EQ(form->reviewid, 0);
    // The form is presented and not pushed, so the navigation stack still ends with the list.
    EXPECT_EQ(stage_.stage.navigation->topViewController(), list) << "the list stays beneath the form";
}

}  // namespace
}  // namespace app
