/*
 * Shows the blog posts as a list that grows while it is scrolled. bindPosts sends a request,
 * pageArrived appends the posts and moves to the next page, and cellForRow calls bindPosts again
 * near the end of the list. The fields page and requestedPage work as a gate: a request goes out
 * only while they differ, so a page in flight is not asked for twice. pageFailed opens the gate
 * again and may set a timer. A tapped row hands its post to one of two detail screens.
 */
#include "content/PostRSSViewController.h"

#include "content/PostListTableCell.h"
#include "content/SinglePostBuilderViewController.h"
#include "content/SingleRSSPostViewController.h"
#include "core/FeedbackModel.h"
#include "core/GlobalVariables.h"
#include "core/StringExt.h"
#include "foundation/Localize.h"
#include "foundation/Timer.h"
#include "services/IconFont.h"
#include "services/ImageLoader.h"
#include "ui/MainStoryboard.h"
#include "ui/UIColorExt.h"
#include "ui/UITableViewExt.h"
#include "ui/UIViewControllerLoading.h"
#include "ui/UIViewExt.h"
#include "uikit/HexColor.h"
#include "uikit/SceneViews.h"
#include "uikit/UIImage.h"
#include "uikit/UINavigationController.h"
#include "uikit/UINavigationItem.h"
#include "uikit/UIScreen.h"
#include "uikit/UIStoryboard.h"

namespace app {

namespace {

constexpr const char* kScene = "PostRSSViewController";
constexpr const char* kTitle = "لیست پست ها";
constexpr const char* kNoPosts = "پستی پیدا نشد.";
constexpr const char* kPlaceholder = "img_blog_placeholder";
constexpr const char* kBackground = "#F6F7F2";
constexpr const char* kInclude = "id,title,thumbnail,author,excerpt,date";
constexpr const char* kPageSize = "10";
constexpr int kMaxRetries = 3;
constexpr kit::TimeInterval kRetryStep = 2;
// The next page is asked for when the row this far from the end is prepared.
constexpr int kRowsBeforeEnd = 4;
constexpr kit::CGFloat kIconSide = 20;

std::shared_ptr<kit::UIView> buildViews(kit::UIViewController&) {
    auto table = kit::make<kit::UITableView>(kit::UIScreen::main().bounds(), kit::UITableViewStyle::plain);
    // cellForRow dequeues by this identifier and casts to PostListTableCell, so the prototype and
    // the identifier must stay paired.
    table->registerNib(PostListTableCell::makePrototype, PostListTableCell::kReuseIdentifier);
    return table;
}

std::shared_ptr<kit::UIViewController> makeScreen() {
    auto screen = kit::make<PostRSSViewController>(kit::Coder{});
    kit::setSceneViews(*screen, {buildViews, nullptr});
    return screen;
}

}  // namespace

PostRSSViewController::PostRSSViewController() = default;
PostRSSViewController::PostRSSViewController(kit::UITableViewStyle style) : MyUITableViewController(style) {}
PostRSSViewController::PostRSSViewController(const kit::Coder& coder) : MyUITableViewController(coder) {}

void PostRSSViewController::registerScene() {
    if (!kit::UIStoryboard::hasScene(kMainStoryboard, kScene))
        kit::UIStoryboard::registerScene(kMainStoryboard, kScene, makeScreen);
}

void PostRSSViewController::postInit() {
    MyUITableViewController::postInit();
    registerAction("bindPosts", [this](const kit::Object::Sender&) { bindPosts(); });
}

void PostRSSViewController::viewDidLoad() {
    MyUITableViewController::viewDidLoad();
    // Shown before the request is sent, so that both the reply and the failure find an overlay to
    // take down.
    UIViewControllerExt::loadingShow(*this);
    bindPosts();
    view()->setBackgroundColor(kit::HexColor::color(kBackground));
    view()->setTintColor(kit::UIColor::white());
}

void PostRSSViewController::viewWillAppear(bool animated) {
    MyUITableViewController::viewWillAppear(animated);
    navigationItem()->setTitle(kit::localized(kTitle));
}

void PostRSSViewController::viewWillDisappear(bool animated) {
    MyUITableViewController::viewWillDisappear(animated);
    navigationItem()->setTitle(std::string());
}

void PostRSSViewController::bindPosts() {
    // Equal numbers mean this page has already been asked for. At the start they are 1 and 0, so
    // the first call passes; sending makes them 1 and 1, and a good reply makes them 2 and 1,
    // which lets the next call through.
    if (requestedPage == page) return;
    FeedbackModel::QueryParameters parameters{
        {"page", std::to_string(page)}, {"include", kInclude}, {"count", kPageSize}};
    // Set before the request goes out. Set afterwards, it would overwrite the reset in pageFailed
    // if a failure were reported from inside the call.
    requestedPage = page;
    // The reply and the retry hold the screen: their effects still land on a list already left.
    auto self = sharedAs<PostRSSViewController>();
    FeedbackModel::shared().getRequest(
        fullURL(GlobalVariables::Addresses::RSSPosts), parameters,
        [self](const kit::JSON& reply) { self->pageArrived(reply); },
        [self](const std::string&) { self->pageFailed(); });
}

void PostRSSViewController::pageArrived(const kit::JSON& reply) {
    // The page number moves on only when the reply parses. The container stays none until then,
    // and the list treats none and empty alike.
    if (auto posts = PostModel::parse(reply["data"])) {
        if (!PostsContainer) PostsContainer.emplace();
        for (auto& post : *posts) PostsContainer->push_back(std::move(post));
        // Raised before the table reloads, because a cell prepared by that reload may call
        // bindPosts, which would still find the old page and return.
        ++page;
    }
    if (auto table = tableView()) table->reloadData();
    UIViewControllerExt::loadingDismis(*this);
}

void PostRSSViewController::pageFailed() {
    UIViewControllerExt::loadingDismis(*this);
    // Opens the gate for the same page: if page 3 fails, requestedPage goes from 3 back to 2. This
    // comes before the retry limit, so scrolling can still ask for the page once the timed retries
    // are used up.
    requestedPage = page - 1;
    // The count starts at 1 and is shared by all pages: failures raise it to 2, 3 and 4, waiting
    // 4, 6 and 8 seconds, and a later one stops here. Retries spent on the first page are gone for
    // the others.
    if (retry > kMaxRetries) return;
    ++retry;
    auto self = sharedAs<PostRSSViewController>();
    // If scrolling has asked for the same page in the meantime and that request is still open, the
    // gate in bindPosts turns this call away.
    kit::Timer::scheduledTimer(
        retry * kRetryStep, self, "bindPosts", [self](kit::Timer&) { self->bindPosts(); }, {}, false);
}

std::string PostRSSViewController::shortDate(const std::string& date) {
    // A date without a comma comes back whole, and one that starts with a comma gives an empty
    // text.
    auto comma = StringExt::indexOf(date, ",");
    return comma ? date.substr(0, *comma) : date;
}

int PostRSSViewController::numberOfRows(const std::shared_ptr<kit::UITableView>& table, int) {
    if (PostsContainer && !PostsContainer->empty()) {
        table->setSeparatorStyle(kit::UITableViewCellSeparatorStyle::singleLine);
        // The empty message may have been put behind the rows before the first page arrived, so it
        // is cleared once there are posts.
        table->setBackgroundView(nullptr);
        return static_cast<int>(PostsContainer->size());
    }
    UITableViewExt::AddEmptyBackground(*table, kit::localized(kNoPosts));
    return 0;
}

std::shared_ptr<kit::UITableViewCell> PostRSSViewController::cellForRow(
    const std::shared_ptr<kit::UITableView>& table, const kit::IndexPath& indexPath) {
    auto cell = std::dynamic_pointer_cast<PostListTableCell>(
        table->dequeueReusableCell(PostListTableCell::kReuseIdentifier));
    const int count = PostsContainer ? static_cast<int>(PostsContainer->size()) : 0;
    // A row outside the list gets its cell back unfilled instead of reading past the container.
    if (!cell || indexPath.row < 0 || indexPath.row >= count) return cell;
    const auto& post = (*PostsContainer)[static_cast<std::size_t>(indexPath.row)];
    if (auto title = cell->lbl_title.lock()) title->setText(post->title);
    auto banner = cell->img_banner.lock();
    // The picture's superview is the frame built in makePrototype, so changing that nesting
    // changes which view is rounded.
    if (auto frame = banner ? banner->superview() : nullptr) UIViewExt::roundCorners(*frame, 10);
    if (auto date = cell->lbl_date.lock()) date->setText(shortDate(post->date));
    // A post without an author sets an empty text, which also clears the name a reused cell still
    // shows.
    if (auto author = cell->lbl_authorName.lock()) author->setText(post->author ? post->author->name : "");
    if (banner) {
        // The text "false" counts as no picture, just like an empty address.
        if (post->thumbnail != "false" && !post->thumbnail.empty())
            kit::ImageLoader::shared().setImage(banner, post->thumbnail, nullptr);
        else {
            // A reused cell may still wait for another post's picture.
            kit::ImageLoader::shared().cancel(banner);
            banner->setImage(kit::UIImage::named(kPlaceholder));
        }
        banner->setContentMode(kit::UIViewContentMode::scaleAspectFill);
        // Aspect fill lets a picture reach beyond its view, so without clipping it would cover its
        // surroundings.
        banner->setClipsToBounds(true);
    }
    const auto black = UIColorExt::color(UIColorExt::my::black, "FF");
    if (auto icon = cell->img_authorImage.lock())
        icon->setImage(kit::IconFont::image(kit::IconGlyph::user, {kIconSide, kIconSide}, black));
    if (auto icon = cell->img_calendarImage.lock())
        icon->setImage(kit::IconFont::image(kit::IconGlyph::calendar, {kIconSide, kIconSide}, black));
    // With 10 posts this is true for row 6, with 20 for row 16. A row may be prepared many times,
    // and the gate in bindPosts drops the repeats. A list shorter than four rows has no matching
    // row.
    if (indexPath.row + kRowsBeforeEnd == count) bindPosts();
    return cell;
}

std::optional<kit::CGFloat> PostRSSViewController::heightForRow(const std::shared_ptr<kit::UITableView>&,
                                                                const kit::IndexPath&) {
    return PostListTableCell::kRowHeight;
}

void PostRSSViewController::didSelectRow(const std::shared_ptr<kit::UITableView>&,
                                         const kit::IndexPath& indexPath) {
    const int count = PostsContainer ? static_cast<int>(PostsContainer->size()) : 0;
    auto navigation = navigationController();
    if (indexPath.row < 0 || indexPath.row >= count || !navigation) return;
    const auto& post = (*PostsContainer)[static_cast<std::size_t>(indexPath.row)];
    // A screen not made from a storyboard has none of its own, so the main one is opened by name.
    auto board = storyboard();
    if (!board) board = kit::make<kit::UIStoryboard>(kMainStoryboard);
    std::shared_ptr<kit::UIViewController> opened;
    if (post->post_builder) {
        auto builder = board->instantiateViewController<SinglePostBuilderViewController>(
            "SinglePostBuilderViewController");
        // Set before the push, because the builder screen reads its post when its view loads and
        // sends no request without one.
        if (builder) builder->post = post;
        opened = builder;
    } else {
        auto single =
            board->instantiateViewController<SingleRSSPostViewController>("SingleRSSPostViewController");
        if (single) single->post = post;
        opened = single;
    }
    if (opened) navigation->pushViewController(opened, true);
}

}  // namespace app
