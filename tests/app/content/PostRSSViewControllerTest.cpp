// The blog list against a LoopbackShop: its request, paging, the end of the list, retries, the rows and
// which page a post opens on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ContentTestSupport.h"
#include "content/PostListTableCell.h"
#include "content/PostRSSViewController.h"
#include "content/SinglePostBuilderViewController.h"
#include "content/SingleRSSPostViewController.h"
#include "ui/UIViewOverlays.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationItem.h"

namespace app {
namespace {

using contenttest::ContentStage;

// Runs the blog list against a loopback shop and follows it from the first request through paging,
// failures and rows to the screen a post opens. Tests set up replies, open the list, and call its
// table methods directly in place of scrolling and tapping. Two counters on the screen tell the
// story: page is the next page to fetch, and requestedPage is the last one sent, taken back when
// that request fails. Replies must be in place before the list is opened, and the clock moves only
// when a test advances it.
constexpr const char* kPostsPath = "/zephlon/posts";

// A page of `count` posts with ids from `first`; `members` go into each.
std::string postsReply(int count, int first = 1, const std::string& members = R"("title":"نوشته")") {
    // Items are joined with commas and numbered from the first id: a count of 6 from 11 gives ids
    // 11 to 16, and a count of 0 gives an empty list.
    std::string items;
    for (int i = 0; i < count; ++i) {
        if (!items.empty()) items += ",";
        items += R"({"id":)" + std::to_string(first + i) + "," + members + "}";
    }
    return R"({"success":true,"data":[)" + items + "]}";
}

class PostRSSViewControllerTest : public ::testing::Test {
  protected:
    std::shared_ptr<PostRSSViewController> open() {
        list_ = stage_.make<PostRSSViewController>("PostRSSViewController");
        stage_.show(list_);
        return list_;
    }
    // The container is unset until posts arrive, which counts as no rows.
    int shown() const { return list_->PostsContainer ? static_cast<int>(list_->PostsContainer->size()) : 0; }
    // The row as the table would prepare it while scrolling.
    std::shared_ptr<PostListTableCell> display(int row) {
        // Preparing a row is also what triggers the next page, so calling this can send a request.
        // The result is null if the row is not a post cell.
        return std::dynamic_pointer_cast<PostListTableCell>(
            list_->cellForRow(list_->tableView(), kit::IndexPath::forRow(row, 0)));
    }
    // The page field of each request in the order the shop got them, with an empty string where a
    // request had none.
    std::vector<std::string> pagesAsked() const {
        std::vector<std::string> pages;
        for (const auto& request : stage_.shop->requests())
            pages.push_back(ContentStage::asked(request)["page"]);
        return pages;
    }
    // The empty text is a label inside the table's background view, so a table without a
    // background shows none.
    bool showsEmptyText() const {
        auto background = list_->tableView()->backgroundView();
        if (!background) return false;
        for (const auto& view : background->subviews())
            if (auto label = std::dynamic_pointer_cast<kit::UILabel>(view);
                label && label->text() == "پستی پیدا نشد.")
                return true;
        return false;
    }

    // Declared before the list, so the test's hold on the list goes first and the stage is taken
    // down after it.
    ContentStage stage_;
    std::shared_ptr<PostRSSViewController> list_;
};

TEST_F(PostRSSViewControllerTest, FirstRequest_AsksPageOneWithTheListFields) {
    stage_.shop->route("GET", kPostsPath, {.body = postsReply(3)});
    open();
    ASSERT_TRUE(stage_.untilRequests(1));
    auto request = stage_.shop->lastRequest();
    EXPECT_EQ(request.path, kPostsPath);
    // The whole map is compared, so an extra field fails the test as much as a missing one.
    EXPECT_EQ(ContentStage::asked(request),
              (std::map<std::string, std::string>{
                  {"page", "1"}, {"include", "id,title,thumbnail,author,excerpt,date"}, {"count", "10"}}));
    EXPECT_EQ(list_->navigationItem()->title(), "لیست پست ها");
}

TEST_F(PostRSSViewControllerTest, Paging_TriggerFourRowsBeforeTheEnd_AsksEachPageOnceUntilAnEmptyOne) {
    // Two queued pages of ten and six posts, then an empty page for each request after them.
    stage_.shop->queue("GET", kPostsPath, {.body = postsReply(10, 1)});
    stage_.shop->queue("GET", kPostsPath, {.body = postsReply(6, 11)});
    stage_.shop->route("GET", kPostsPath, {.body = R"({"success":true,"data":[]})"});
    stage_.shop->hold(kPostsPath);
    open();
    stage_.shop->release(kPostsPath);
    ASSERT_TRUE(stage_.until([&] { return shown() == 10; }));
    // The reply to page 2 is held back, so the rows can be displayed again while that request is
    // still open.
    stage_.shop->hold(kPostsPath);
    display(5);
    EXPECT_EQ(list_->requestedPage, 1) << "row 6 of 10 is not the trigger";
    // With ten posts the trigger is index 10 - 4 = 6. The request is marked as sent at once,
    // before any reply.
    display(6);
    EXPECT_EQ(list_->requestedPage, 2);
    // Repeats of the trigger row and a later row must not send page 2 again while it is under way.
    // The final list of pages asked would show a duplicate.
    display(6);
    display(7);
    display(6);
    ASSERT_TRUE(stage_.untilRequests(2));
    stage_.shop->release(kPostsPath);
    ASSERT_TRUE(stage_.until([&] { return shown() == 16; }));
    EXPECT_EQ(list_->page, 3) << "a short page still advances";
    // Sixteen posts move the trigger to index 16 - 4 = 12.
    display(12);
    ASSERT_TRUE(stage_.until([&] { return stage_.shop->requestCount() == 3 && list_->requestedPage == 3; }));
    stage_.settle();
    // Goes over every row again, the trigger included, and then lets time pass, so neither
    // scrolling nor a delayed retry may ask for more.
    for (int row = 0; row < 16; ++row) display(row);
    support::advance(30);
    stage_.settle();
    EXPECT_EQ(pagesAsked(), (std::vector<std::string>{"1", "2", "3"})) << "the empty page ended paging";
    EXPECT_EQ(shown(), 16);
    // The empty page does not advance the counter, so page and requestedPage both stay at 3.
    EXPECT_EQ(list_->page, 3);
}

// A reply without a post list is no error: nothing is added and paging ends.
class PostListEndTest : public PostRSSViewControllerTest,
                        public ::testing::WithParamInterface<const char*> {};

TEST_P(PostListEndTest, FirstReply_WithoutPosts_ShowsTheEmptyTextAndAsksNoMore) {
    stage_.shop->route("GET", kPostsPath, {.body = GetParam()});
    open();
    ASSERT_TRUE(stage_.untilRequests(1));
    // Both parts are needed: the table has no rows before the reply as well, and only the text
    // shows that the reply was handled.
    ASSERT_TRUE(stage_.until([&] { return list_->tableView()->numberOfRows(0) == 0 && showsEmptyText(); }));
    support::advance(30);
    stage_.settle();
    EXPECT_EQ(stage_.shop->requestCount(), 1u);
    EXPECT_EQ(list_->page, 1);
    // The page stays marked as sent, where a failure would set this back to 0 and allow another
    // try.
    EXPECT_EQ(list_->requestedPage, 1);
}

// The list may be missing, an object, empty or a string. The last reply also has no "success" key,
// and ends paging just the same.
INSTANTIATE_TEST_SUITE_P(Replies, PostListEndTest,
                         ::testing::Values(R"({"success":true})", R"({"success":true,"data":{"id":1}})",
                                           R"({"success":true,"data":[]})", R"({"data":"false"})"));

TEST_F(PostRSSViewControllerTest, Failures_RetryAfterFourSixAndEightSecondsOnceInTheScreensLife) {
    stage_.shop->route("GET", kPostsPath, {.status = 503, .body = R"({"errors":[{"message":"busy"}]})"});
    open();
    // The counter stands at 2 after the first failure, which is why the first delay is four
    // seconds and not two.
    ASSERT_TRUE(stage_.until([&] { return list_->retry == 2; }));
    EXPECT_EQ(list_->requestedPage, 0) << "the failed page no longer counts as sent";
    for (int wait : {4, 6, 8}) {
        const auto before = stage_.shop->requestCount();
        // Stops a tenth of a second short of the delay, so a retry that came early would be
        // counted.
        support::advance(wait - 0.1);
        stage_.settle();
        EXPECT_EQ(stage_.shop->requestCount(), before) << "not before " << wait << " s";
        support::advance(0.1);
        ASSERT_TRUE(stage_.untilRequests(before + 1)) << "the retry after " << wait << " s";
        // Zero is also what the previous failure left behind, so it means something only after the
        // request count has risen. From then on it says that this retry has failed too and the
        // next delay is running.
        ASSERT_TRUE(stage_.until([&] { return list_->requestedPage == 0; }));
    }
    // Well past any further delay, so a fourth retry would have been sent by now.
    support::advance(60);
    stage_.settle();
    // Four requests for page 1: the first one and the retries after 4, 6 and 8 seconds.
    EXPECT_EQ(pagesAsked(), (std::vector<std::string>(4, "1")));
    EXPECT_EQ(list_->retry, 4);
    EXPECT_TRUE(showsEmptyText());
    EXPECT_FALSE(UIViewExt::hasActivityIndicatory(list_->view()));
}

TEST_F(PostRSSViewControllerTest, Failure_OfALaterPage_KeepsThePostsAndAsksTheSamePageAgain) {
    stage_.shop->queue("GET", kPostsPath, {.body = postsReply(10, 1)});
    // The failure hits the second request only, and the route then answers the retry with posts 11
    // and 12.
    stage_.shop->queue("GET", kPostsPath, {.status = 500});
    stage_.shop->route("GET", kPostsPath, {.body = postsReply(2, 11)});
    open();
    ASSERT_TRUE(stage_.until([&] { return shown() == 10; }));
    display(6);
    ASSERT_TRUE(stage_.until([&] { return list_->retry == 2; }));
    EXPECT_EQ(shown(), 10);
    // Back from 2 to 1, the last page that did arrive, so page 2 can be sent again.
    EXPECT_EQ(list_->requestedPage, 1);
    support::advance(4);
    ASSERT_TRUE(stage_.until([&] { return shown() == 12; }));
    // The failed page is asked for twice and page 1 is not fetched again, so the list grows from
    // 10 to 12 without duplicates.
    EXPECT_EQ(pagesAsked(), (std::vector<std::string>{"1", "2", "2"}));
}

TEST_F(PostRSSViewControllerTest, Retry_AfterTheListWasLeft_StillAsks) {
    stage_.shop->queue("GET", kPostsPath, {.status = 500});
    stage_.shop->route("GET", kPostsPath, {.body = postsReply(2)});
    open();
    ASSERT_TRUE(stage_.until([&] { return list_->retry == 2; }));
    // This empties list_ as well, so only the pending retry keeps the list alive and helpers that
    // read list_ must not be called after it.
    const auto left = stage_.leave(list_);
    // The first retry comes after four seconds, just as it does while the list is on screen.
    support::advance(4);
    ASSERT_TRUE(stage_.untilRequests(2));
    ASSERT_TRUE(stage_.until([&] { return left.expired(); })) << "the list goes once its reply has run";
}

// What a row shows of its post.
struct RowCase {
    const char* name;
    const char* members;
    const char* date;
    const char* author;
    // False only says that the placeholder is not shown. The banner may then have another image or
    // none.
    bool placeholder;
};

class PostRowTest : public PostRSSViewControllerTest, public ::testing::WithParamInterface<RowCase> {};

TEST_P(PostRowTest, Row_ByPost_ShowsDateAuthorAndPicture) {
    const auto& c = GetParam();
    // The title piece ends in a comma, so each case can add its own members after it.
    stage_.shop->route("GET", kPostsPath,
                       {.body = postsReply(1, 601, std::string(R"("title":"حراج نوروزی",)") + c.members)});
    open();
    ASSERT_TRUE(stage_.until([&] { return shown() == 1; }));
    auto cell = display(0);
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->lbl_title.lock()->text(), "حراج نوروزی");
    EXPECT_EQ(cell->lbl_date.lock()->text(), c.date);
    EXPECT_EQ(cell->lbl_authorName.lock()->text(), c.author);
    auto banner = cell->img_banner.lock();
    auto image = banner->image();
    // The null check comes first because a row may have no image at all, which counts as not
    // showing the placeholder.
    EXPECT_EQ(image && image->descriptor().name == "img_blog_placeholder", c.placeholder);
    EXPECT_EQ(banner->contentMode(), kit::UIViewContentMode::scaleAspectFill);
    EXPECT_TRUE(banner->clipsToBounds());
    // The rounded corners belong to the view around the banner, not to the banner itself.
    EXPECT_EQ(banner->superview()->layer()->cornerRadius(), 10);
    EXPECT_TRUE(cell->img_calendarImage.lock()->image());
}

// The date is cut at its first plain comma: the first case has two and keeps only the day, and
// ",x" leaves nothing. The Persian comma is a different character and cuts nothing. A missing
// author gives an empty label. The placeholder appears for an empty thumbnail, for false and for
// the text "false", but not for other text that is no address.
INSTANTIATE_TEST_SUITE_P(
    Posts, PostRowTest,
    ::testing::Values(
        RowCase{"DateWithComma",
                R"("date":"۲۵ اسفند ۱۴۰۳, ۰۹:۰۰, صبح","author":{"name":"تحریریه"},"thumbnail":"false")",
                "۲۵ اسفند ۱۴۰۳", "تحریریه", true},
        RowCase{"DateWithoutComma", R"("date":"2025-03-15 09:00:00","thumbnail":"")", "2025-03-15 09:00:00",
                "", true},
        RowCase{"PersianCommaIsNotACut", R"("date":"۲۵ اسفند، ۱۴۰۳","thumbnail":false)", "۲۵ اسفند، ۱۴۰۳", "",
                true},
        RowCase{"LeadingComma", R"("date":",x","thumbnail":"https://shop.test/images/post-norooz.png")", "",
                "", false},
        RowCase{"NoAddress", R"("date":"","thumbnail":"not an address")", "", "", false}),
    [](const auto& info) { return std::string(info.param.name); });

// A post with page-builder elements opens on the page-builder screen, every other on the single post page.
struct OpenCase {
    const char* name;
    const char* members;
    const char* screen;
};

class PostOpenTest : public PostRSSViewControllerTest, public ::testing::WithParamInterface<OpenCase> {};

TEST_P(PostOpenTest, Select_ByBuilderFlag_PushesItsScreenWithThePost) {
    const auto& c = GetParam();
    stage_.shop->route("GET", kPostsPath, {.body = postsReply(1, 604, c.members)});
    open();
    ASSERT_TRUE(stage_.until([&] { return shown() == 1; }));
    list_->didSelectRow(list_->tableView(), kit::IndexPath::forRow(0, 0));
    stage_.settle();
    auto top = stage_.navigation->topViewController();
    // Checked before the casts, so a wrong screen is reported by its class name.
    ASSERT_EQ(top->className(), c.screen);
    // Stays null unless one of the two casts below fits the screen.
    std::shared_ptr<PostModel> post;
    if (auto single = std::dynamic_pointer_cast<SingleRSSPostViewController>(top)) post = single->post;
    if (auto builder = std::dynamic_pointer_cast<SinglePostBuilderViewController>(top)) post = builder->post;
    // Compares pointers: the opened screen must hold the very post object of the list, not a copy.
    EXPECT_EQ(post, list_->PostsContainer->front());
}

// A missing flag counts as false.
INSTANTIATE_TEST_SUITE_P(
    Flags, PostOpenTest,
    ::testing::Values(OpenCase{"NoFlag", R"("title":"x")", "SingleRSSPostViewController"},
                      OpenCase{"FlagFalse", R"("has_post_builder":false)", "SingleRSSPostViewController"},
                      OpenCase{"FlagTrue", R"("has_post_builder":true)", "SinglePostBuilderViewController"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PostRSSViewControllerTest, Select_OutsideTheListOrWithoutANavigationController_DoesNothing) {
    stage_.shop->route("GET", kPostsPath, {.body = postsReply(1)});
    open();
    ASSERT_TRUE(stage_.until([&] { return shown() == 1; }));
    // With one post, row 1 is just past the end and row -1 just before the start.
    list_->didSelectRow(list_->tableView(), kit::IndexPath::forRow(1, 0));
    list_->didSelectRow(list_->tableView(), kit::IndexPath::forRow(-1, 0));
    EXPECT_EQ(stage_.navigation->topViewController(), list_);
    auto alone = stage_.make<PostRSSViewController>("PostRSSViewController");
    // The second list is never pushed, so it has no navigation controller. It is given the posts
    // so that row 0 is valid and the missing controller is the only reason nothing opens.
    alone->PostsContainer = list_->PostsContainer;
    alone->didSelectRow(alone->tableView(), kit::IndexPath::forRow(0, 0));
    EXPECT_EQ(stage_.navigation->topViewController(), list_);
}

}  // namespace
}  // namespace app
