/*
 * Loads a product's reviews and feeds them to the table, under a header filled from the product
 * the screen was given. viewDidLoad fills the header, shows the loading view and starts the
 * request; the reply becomes rows in `comments`, which the data source methods read when the table
 * reloads. The shop's display type decides both the address asked and whether the reply's threads
 * are flattened. The product fields have to be set before the view loads, because the header and
 * the request read them there.
 */
#include "product/CommentsViewController.h"

#include "core/FeedbackModel.h"
#include "core/Formatters.h"
#include "core/GlobalVariables.h"
#include "core/StringExt.h"
#include "foundation/Localize.h"
#include "product/CommentsTableCell.h"
#include "product/NewCommentViewController.h"
#include "services/IconFont.h"
#include "ui/UITableViewExt.h"
#include "ui/UIViewControllerLoading.h"
#include "ui/UIViewExt.h"
#include "uikit/UIBarButtonItem.h"
#include "uikit/UIImage.h"
#include "uikit/UINavigationItem.h"
#include "uikit/UIStoryboard.h"

namespace app {

namespace {

// This value switches on the threaded list in both reviewsURL and rowsFrom. Any other display type
// takes the flat path in both places, so the two comparisons have to stay in step.
constexpr const char* kThreaded = "v2";
constexpr const char* kReviewsKey = "product_reviews";
constexpr const char* kAddAction = "AddNewComment";
constexpr const char* kFormScene = "NewCommentViewController";
constexpr const char* kEmptyText = "اولین نفری باشید که برای این محصول نظرتان را بیان میکنید.";
constexpr kit::CGFloat kEstimatedRowHeight = 60;
constexpr kit::CGFloat kIconSize = 25;
constexpr kit::CGFloat kStarsCornerRadius = 10;

}  // namespace

CommentsViewController::CommentsViewController() = default;
CommentsViewController::CommentsViewController(const kit::Coder& coder) : MyUIViewController(coder) {}

void CommentsViewController::postInit() {
    MyUIViewController::postInit();
    // The bar button carries the name in kAddAction and not a function, so the handler has to be
    // registered under that same name for the tap to arrive.
    registerAction(kAddAction, [this](const kit::Object::Sender&) { AddNewComment(); });
    registerAction("BindComments", [this](const kit::Object::Sender&) { BindComments(); });
}

// Product 42 gives an address ending in "/42/reviews", and "/42/reviews/v2" when the display type
// is "v2".
std::string CommentsViewController::reviewsURL(std::int64_t productId, const std::string& displayType) {
    std::string url =
        fullURL(GlobalVariables::Addresses::ProductsURL) + "/" + std::to_string(productId) + "/reviews";
    if (displayType == kThreaded) url += "/v2";
    return url;
}

std::optional<std::vector<CommentsModel>> CommentsViewController::rowsFrom(const kit::JSON& reply,
                                                                           const std::string& displayType) {
    auto parsed = CommentsModel::parse(reply[kReviewsKey]);
    // A failed parse is passed on as nullopt, distinct from an empty vector, because
    // commentsArrived shows the empty-list text for nullopt alone.
    if (!parsed) return std::nullopt;
    if (displayType == kThreaded) return CommentsModel::flatten(*parsed);
    return parsed;
}

// The width is negative because the cell adds it to the content width: level 1 gives up 32 points
// and level 2 gives up 64. Other levels, 0 and 3 alike, get the full width on white.
CommentsViewController::LevelStyle CommentsViewController::levelStyle(std::int64_t level) {
    using UIColorExt::my;
    switch (level) {
        case 1:
            return {-32, UIColorExt::color(my::whitedark, "22")};
        case 2:
            return {-64, UIColorExt::color(my::whitedark, "44")};
        default:
            return {0, kit::UIColor::white()};
    }
}

std::string CommentsViewController::ratingCountText(std::int64_t count) {
    return kit::localized("از مجموع ") + formatNumber(count) + kit::localized("رای");
}

void CommentsViewController::viewDidLoad() {
    MyUIViewController::viewDidLoad();
    auto table = tableView.lock();
    if (table) {
        table->setEstimatedRowHeight(kEstimatedRowHeight);
        table->setRowHeight(kit::UITableView::automaticDimension);
    }
    if (auto stars = str_rank.lock()) {
        stars->setFilledImage(kit::UIImage::named("ic_stars_filled_second"));
        stars->setEmptyImage(kit::UIImage::named("ic_stars_empty_second"));
    }
    setAddButton();
    // A zero-sized footer keeps the table from drawing separator lines for empty rows below the
    // last review.
    if (table) table->setTableFooterView(kit::make<kit::UIView>(kit::CGRect{}));
    bindHeader();
    // The loading view goes up before the request starts, since both reply closures take it down
    // again.
    UIViewControllerExt::loadingShow(*this);
    BindComments();
}

// Without a product the header reads as an unrated product with no title.
void CommentsViewController::bindHeader() {
    // The average arrives as text and is converted once, so the number in the label and the stars
    // show the same value.
    const double rating = product ? StringExt::toDouble(product->average_rating) : 0;
    if (auto rank = lbl_rank.lock()) rank->setText(formatDoublePrice(rating));
    if (auto count = lbl_starCount.lock())
        count->setText(ratingCountText(product ? product->rating_count : 0));
    if (auto stars = str_rank.lock()) stars->setRating(rating);
    if (auto title = lbl_productTitle.lock()) title->setText(product ? product->title : std::string());
}

// Runs on load and again each time the screen has appeared. Each call makes a fresh item and
// replaces the one on the right, so repeated calls do not pile up buttons.
void CommentsViewController::setAddButton() {
    auto item =
        kit::make<kit::UIBarButtonItem>(std::optional<std::string>("add"), kit::UIBarButtonItemStyle::done,
                                        sharedAs<kit::Object>(), std::optional<std::string>(kAddAction));
    // The icon font has to be set for the title, since the title assigned next is a glyph of that
    // font and replaces the initial "add".
    item->setTitleTextAttributes(kit::TextAttributes{.font = kit::IconFont::font(kIconSize)},
                                 kit::UIControlState::normal);
    item->setTitle(kit::IconFont::glyphText(kit::IconGlyph::add));
    navigationItem()->setRightBarButtonItem(item);
}

void CommentsViewController::viewWillAppear(bool animated) {
    MyUIViewController::viewWillAppear(animated);
    navigationItem()->setTitle(productName);
    // An empty title leaves the back button without words; when there is no such item nothing is
    // changed.
    if (auto back = navigationItem()->backBarButtonItem()) back->setTitle(std::string());
}

void CommentsViewController::viewDidAppear(bool animated) {
    MyUIViewController::viewDidAppear(animated);
    setAddButton();
}

// The reply closures hold the screen, so a list already left still takes its reply.
void CommentsViewController::BindComments() {
    auto self = sharedAs<CommentsViewController>();
    if (!self) return;
    // The loading view is not shown from here, so a run through the "BindComments" action fetches
    // without it. A failed request takes the loading view down and leaves the rows in `comments`
    // as they were.
    FeedbackModel::shared().getRequest(
        reviewsURL(productId, GlobalVariables::shared().ShopSetting.review_page_display_type), {},
        [self](const kit::JSON& reply) { self->commentsArrived(reply); },
        [self](const std::string&) { UIViewControllerExt::loadingDismis(*self); });
}

void CommentsViewController::commentsArrived(const kit::JSON& reply) {
    // Taken down before the reply is examined, so the early return for a reply without reviews
    // cannot leave it on screen.
    UIViewControllerExt::loadingDismis(*this);
    auto table = tableView.lock();
    // The display type is read again now: the options may have changed while the request ran.
    auto rows = rowsFrom(reply, GlobalVariables::shared().ShopSetting.review_page_display_type);
    if (!rows) {
        if (table) UITableViewExt::AddEmptyBackground(*table, kit::localized(kEmptyText));
        return;
    }
    // The new rows replace the old ones, so binding twice does not double the list. They have to
    // be in place before reloadData, because the row count and the cells are read from `comments`.
    comments = std::move(*rows);
    if (table) table->reloadData();
}

void CommentsViewController::AddNewComment() {
    auto shown = storyboard();
    if (!shown) return;
    auto form = shown->instantiateViewController<NewCommentViewController>(kFormScene);
    if (!form) return;
    // This style keeps the list in place behind the form, whose own root view is clear and lets it
    // show through the blur.
    form->setModalPresentationStyle(kit::UIModalPresentationStyle::overCurrentContext);
    // The form has no other source for the product here, and sends this id with the review, so it
    // is set before the form is presented.
    form->productid = productId;
    present(form, true);
}

int CommentsViewController::numberOfSections(const std::shared_ptr<kit::UITableView>&) {
    return 1;
}

int CommentsViewController::numberOfRows(const std::shared_ptr<kit::UITableView>&, int) {
    return static_cast<int>(comments.size());
}

std::shared_ptr<kit::UITableViewCell> CommentsViewController::cellForRow(
    const std::shared_ptr<kit::UITableView>& table, const kit::IndexPath& indexPath) {
    auto generic = table->dequeueReusableCell(CommentsTableCell::kReuseIdentifier, indexPath);
    auto cell = std::dynamic_pointer_cast<CommentsTableCell>(generic);
    // A cell of another type, or a row outside `comments`, goes back to the table unfilled, which
    // avoids reading past the end of the vector.
    if (!cell || indexPath.row < 0 || static_cast<std::size_t>(indexPath.row) >= comments.size())
        return generic;
    const CommentsModel& comment = comments[static_cast<std::size_t>(indexPath.row)];
    if (auto date = cell->lbl_date.lock()) date->setText(comment.created_at);
    if (auto text = cell->lbl_text.lock()) text->setText(comment.review);
    if (auto name = cell->lbl_name.lock()) name->setText(comment.reviewer_name);
    auto stars = cell->lbl_stars.lock();
    if (stars) UIViewExt::roundCorners(*stars, kStarsCornerRadius);
    // Cells are reused, so width and background are set for top-level rows too. Otherwise a row
    // that last showed a level 2 reply would keep its 64 point indent and its tint.
    const LevelStyle style = levelStyle(comment.level);
    if (auto width = cell->container_width.lock()) width->setConstant(style.containerWidth);
    cell->contentView()->setBackgroundColor(style.background);
    // The rating is text and is read as a whole number, so a row shows full stars, while the
    // header's average may carry a fraction.
    if (stars) stars->setRating(static_cast<double>(StringExt::toInt(comment.rating)));
    // Changing the constant moves nothing by itself; the cell's layoutSubviews turns it into
    // frames, and this asks for that pass.
    cell->setNeedsLayout();
    return cell;
}

}  // namespace app
