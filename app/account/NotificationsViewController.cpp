/*
 * Shows messages in a table that loads page by page, with a two-segment switch between the
 * shopper's own and the public ones. bindPosts sends the requests; postsArrived appends a page and
 * moves the counter on, postsFailed schedules a retry, and cellForRow asks for more near the end
 * of the list. Switching segments starts over under a new generation_, and answers or timers from
 * an earlier generation are ignored. The page and requestedPage pair keeps the same page from
 * being asked for twice.
 */
#include "account/NotificationsViewController.h"

#include <string>

#include "core/FeedbackModel.h"
#include "core/GlobalVariables.h"
#include "foundation/Localize.h"
#include "foundation/Timer.h"
#include "models/CustomerModel.h"
#include "ui/UITableViewExt.h"
#include "ui/UIViewControllerLoading.h"
#include "uikit/HexColor.h"
#include "uikit/SceneViews.h"
#include "uikit/UINavigationItem.h"
#include "uikit/UIScreen.h"
#include "uikit/UIStoryboard.h"

namespace app {

namespace {

constexpr const char* kChangeDisplay = "ChangeDisplay";
constexpr const char* kRetryAction = "bindPosts:";
// The control starts at 8 and is 44 - 8 = 36 high, so it ends at 44, exactly where the table
// begins.
constexpr kit::CGFloat kSegmentHeight = 44;
constexpr kit::CGFloat kRowHeight = 72;
constexpr kit::CGFloat kInset = 8;
// Checked before retry is raised. A reset sets retry to 1, so three retries follow, after 4, 6 and
// 8 seconds.
constexpr int kMaxRetries = 3;
constexpr kit::TimeInterval kRetryStep = 2;
// How many rows before the end the next page is asked for, so that loading can begin before the
// shopper reaches the last row.
constexpr int kTriggerDistance = 4;

std::shared_ptr<kit::UIView> buildViews(kit::UIViewController&) {
    const kit::CGRect bounds = kit::UIScreen::main().bounds();
    auto root = kit::make<kit::UIView>(bounds);
    auto segments = kit::make<kit::UISegmentedControl>(
        kit::CGRect{kInset, kInset, bounds.size.width - 2 * kInset, kSegmentHeight - kInset});
    // The order matters: bindPosts treats index 0 as the shopper's own messages and adds the user
    // id for it alone.
    segments->insertSegment("پیام های من", 0);
    segments->insertSegment("پیام های عمومی", 1);
    segments->setSelectedSegmentIndex(0);
    root->addSubview(segments);
    auto table = kit::make<kit::UITableView>(
        kit::CGRect{0, kSegmentHeight, bounds.size.width, bounds.size.height - kSegmentHeight},
        kit::UITableViewStyle::plain);
    table->setRowHeight(kRowHeight);
    table->registerNib(NotificationsListTableCell::makePrototype,
                       NotificationsListTableCell::kReuseIdentifier);
    root->addSubview(table);
    return root;
}

void connectViews(kit::UIViewController& owner, const std::shared_ptr<kit::UIView>& root) {
    auto& screen = dynamic_cast<NotificationsViewController&>(owner);
    // Finds the views by type among the root's direct children, so it counts on one table and one
    // segmented control; a second of either would replace the first.
    for (const auto& view : root->subviews()) {
        if (auto table = std::dynamic_pointer_cast<kit::UITableView>(view)) screen.tableView = table;
        if (auto segments = std::dynamic_pointer_cast<kit::UISegmentedControl>(view)) {
            screen.public_private_button = segments;
            segments->addTarget(screen.sharedAs<kit::Object>(), kChangeDisplay,
                                kit::UIControlEvents::valueChanged);
        }
    }
}

}  // namespace

NotificationsListTableCell::NotificationsListTableCell()
    : kit::UITableViewCell(kit::UITableViewCellStyle::default_, std::string(kReuseIdentifier)) {}

// Makes a cell the table can reuse. Both labels are owned by the content view, and the cell's own
// references to them are weak.
std::shared_ptr<kit::UITableViewCell> NotificationsListTableCell::makePrototype() {
    auto cell = kit::make<NotificationsListTableCell>();
    const kit::CGFloat width = kit::UIScreen::main().bounds().size.width;
    cell->setFrame({0, 0, width, kRowHeight});
    auto title = kit::make<kit::UILabel>(kit::CGRect{kInset, 4, width - 2 * kInset, 24});
    // Starts where the title ends, at 28, and is 72 - 32 = 40 high, which leaves 4 free at the
    // bottom of the row.
    auto content = kit::make<kit::UILabel>(kit::CGRect{kInset, 28, width - 2 * kInset, kRowHeight - 32});
    for (const auto& label : {title, content}) {
        label->setTextAlignment(kit::NSTextAlignment::right);
        cell->contentView()->addSubview(label);
    }
    // Zero lifts the limit on lines, so a long message wraps within the label's frame.
    content->setNumberOfLines(0);
    cell->lbl_title = title;
    cell->lbl_content = content;
    return cell;
}

NotificationsViewController::NotificationsViewController() = default;
NotificationsViewController::NotificationsViewController(const kit::Coder& coder)
    : MyUIViewController(coder) {}

void NotificationsViewController::registerScene() {
    // A second call returns here and leaves the first registration in place.
    if (kit::UIStoryboard::hasScene(kStoryboard, kStoryboard)) return;
    kit::UIStoryboard::registerScene(kStoryboard, kStoryboard, [] {
        auto screen = kit::make<NotificationsViewController>(kit::Coder{});
        kit::setSceneViews(*screen, {buildViews, connectViews});
        return std::static_pointer_cast<kit::UIViewController>(screen);
    });
    kit::UIStoryboard::setInitialScene(kStoryboard, kStoryboard);
}

void NotificationsViewController::postInit() {
    MyUIViewController::postInit();
    // The segmented control sends its change under this name, so it must be registered for a
    // switch to reach bindPosts.
    registerAction(kChangeDisplay, [this](const kit::Object::Sender&) { ChangeDisplay(); });
}

void NotificationsViewController::viewDidLoad() {
    MyUIViewController::viewDidLoad();
    UIViewControllerExt::loadingShow(*this);
    bindPosts(false);
    if (auto table = tableView.lock()) {
        auto self = sharedAs<NotificationsViewController>();
        table->setDataSource(std::weak_ptr<kit::UITableViewDataSource>(self));
        table->setDelegate(std::weak_ptr<kit::UITableViewDelegate>(self));
    }
    view()->setBackgroundColor(kit::HexColor::color("#F6F7F2"));
    view()->setTintColor(kit::UIColor::white());
}

void NotificationsViewController::viewWillAppear(bool animated) {
    MyUIViewController::viewWillAppear(animated);
    navigationItem()->setTitle(kit::localized("لیست پیام ها"));
}

void NotificationsViewController::viewWillDisappear(bool animated) {
    MyUIViewController::viewWillDisappear(animated);
    navigationItem()->setTitle(std::string());
}

void NotificationsViewController::ChangeDisplay() {
    bindPosts(true);
}

// With reset, the list and counters return to their starting state before loading; without it, the
// next page is loaded if it has not been asked for yet. After a reset page is 1 and requestedPage
// 0, so the request goes out and sets requestedPage to 1; further calls return until postsArrived
// moves page to 2 or postsFailed puts requestedPage back.
void NotificationsViewController::bindPosts(bool reset) {
    if (reset) {
        // Raised before the new request notes its number. If a reply for the old segment is still
        // on its way with 4, it meets 5 and is dropped, so its messages can't mix into the new
        // list.
        ++generation_;
        NotificationContainer = std::vector<NotificationModel>{};
        page = 1;
        retry = 1;
        requestedPage = 0;
        // Clears the old segment's rows at once instead of leaving them up until the reply comes.
        if (auto table = tableView.lock()) table->reloadData();
    }
    if (requestedPage == page) return;
    auto self = sharedAs<NotificationsViewController>();
    if (!self) return;
    FeedbackModel::QueryParameters parameters{{"page", std::to_string(page)},
                                              {"count", std::to_string(kPageSize)}};
    // Set before sending, so calls made while the request is under way stop at the check above.
    requestedPage = page;
    auto segments = public_private_button.lock();
    if (segments && segments->selectedSegmentIndex() == 0) {
        const auto id = currentCustomer().id;
        // A signed-out shopper is sent as "-1". For the other segment the parameter is left out
        // altogether.
        parameters["userid"] = id == 0 ? std::string("-1") : std::to_string(id);
    }
    const auto sent = generation_;
    FeedbackModel::shared().getRequest(
        fullURL(GlobalVariables::Addresses::NotificationsURL), parameters,
        [self, sent](const kit::JSON& reply) {
            if (sent == self->generation_) self->postsArrived(reply);
        },
        [self, sent](const std::string&) {
            if (sent == self->generation_) self->postsFailed();
        });
}

void NotificationsViewController::postsArrived(const kit::JSON& reply) {
    // Only a parsed list adds rows and moves page on; the table is reloaded and the overlay
    // removed in either case.
    if (auto list = NotificationModel::parse(reply["data"])) {
        if (!NotificationContainer) NotificationContainer = std::vector<NotificationModel>{};
        NotificationContainer->insert(NotificationContainer->end(), list->begin(), list->end());
        ++page;
    }
    if (auto table = tableView.lock()) table->reloadData();
    UIViewControllerExt::loadingDismis(*this);
}

// The timer holds the screen, so a screen already left still asks once more when it fires.
void NotificationsViewController::postsFailed() {
    UIViewControllerExt::loadingDismis(*this);
    // Opens the page check again: with page 3 this gives 2, so the retry can ask for page 3. Left
    // at 3, the timer's call would return without sending anything.
    requestedPage = page - 1;
    if (retry > kMaxRetries) return;
    ++retry;
    auto self = sharedAs<NotificationsViewController>();
    const auto sent = generation_;
    kit::Timer::scheduledTimer(
        retry * kRetryStep, self, kRetryAction,
        [self, sent](kit::Timer&) {
            // A switch of segments during the wait makes this retry void. If scrolling has already
            // asked for the page again, the check in bindPosts stops a second request.
            if (sent == self->generation_) self->bindPosts(false);
        },
        {}, false);
}

int NotificationsViewController::numberOfSections(const std::shared_ptr<kit::UITableView>&) {
    return 1;
}

int NotificationsViewController::numberOfRows(const std::shared_ptr<kit::UITableView>& table, int) {
    if (NotificationContainer && !NotificationContainer->empty()) {
        table->setSeparatorStyle(kit::UITableViewCellSeparatorStyle::singleLine);
        // Removes the empty text that an earlier call with no rows may have put up.
        table->setBackgroundView(nullptr);
        return static_cast<int>(NotificationContainer->size());
    }
    UITableViewExt::AddEmptyBackground(*table, kit::localized("پیامی پیدا نشد."));
    return 0;
}

std::shared_ptr<kit::UITableViewCell> NotificationsViewController::cellForRow(
    const std::shared_ptr<kit::UITableView>& table, const kit::IndexPath& indexPath) {
    auto cell = table->dequeueReusableCell(NotificationsListTableCell::kReuseIdentifier);
    auto row = std::dynamic_pointer_cast<NotificationsListTableCell>(cell);
    const int count = NotificationContainer ? static_cast<int>(NotificationContainer->size()) : 0;
    if (!row || indexPath.row < 0 || indexPath.row >= count) return cell;
    const auto& message = (*NotificationContainer)[static_cast<std::size_t>(indexPath.row)];
    if (auto title = row->lbl_title.lock()) title->setText(message.headings);
    if (auto content = row->lbl_content.lock()) content->setText(message.contents);
    // With 20 messages this is true for row 16 alone, as 16 + 4 = 20. The row can be drawn many
    // times, and the page check in bindPosts lets one request through. A list of fewer than four
    // has no such row.
    if (indexPath.row + kTriggerDistance == count) bindPosts(false);
    return cell;
}

}  // namespace app
