// The reviews list's scene: the header over the table, and the review row's prototype.
#include "product/CommentsTableCell.h"
#include "product/CommentsViewController.h"
#include "strips/StripOutlets.h"
#include "ui/MainStoryboard.h"
#include "uikit/SceneViews.h"
#include "uikit/UIScreen.h"
#include "uikit/UIStoryboard.h"

namespace app {

namespace {

constexpr const char* kScene = "CommentsViewController";
constexpr kit::CGFloat kHeaderHeight = 96;
constexpr kit::CGFloat kInset = 16;

using StripOutlets::find;
using StripOutlets::named;

// Creates the view tree and leaves the controller alone. The names given here are the link to
// connectViews, which looks the views up by the same strings, so a rename has to be made in both
// functions.
std::shared_ptr<kit::UIView> buildViews(kit::UIViewController&) {
    const kit::CGRect screen = kit::UIScreen::main().bounds();
    const kit::CGFloat width = screen.width();
    auto root = kit::make<kit::UIView>(screen);
    root->setBackgroundColor(kit::UIColor::white());
    auto header = named<kit::UIView>("vw_header", {0, 0, width, kHeaderHeight});
    auto title = named<kit::UILabel>("lbl_productTitle", {kInset, 8, width - 2 * kInset, 24});
    title->setTextAlignment(kit::NSTextAlignment::center);
    header->addSubview(title);
    // The right edge sits one inset in: on a screen 375 wide the label runs from 299 to 359. The
    // stars, centred at half the width, end at 247.5 and stay clear of it.
    auto rank = named<kit::UILabel>("lbl_rank", {width - kInset - 60, 40, 60, 24});
    rank->setTextAlignment(kit::NSTextAlignment::right);
    header->addSubview(rank);
    header->addSubview(named<kit::StarRatingView>("str_rank", {width / 2 - 60, 40, 120, 24}));
    auto count = named<kit::UILabel>("lbl_starCount", {kInset, 68, width - 2 * kInset, 20});
    count->setTextAlignment(kit::NSTextAlignment::center);
    header->addSubview(count);
    root->addSubview(header);
    // The table takes what the header leaves: on a screen 667 high it starts at 96 and is 571
    // high. The mask set next lets it follow later size changes of the root.
    auto table =
        named<kit::UITableView>("tableView", {0, kHeaderHeight, width, screen.height() - kHeaderHeight});
    table->setAutoresizingMask(kit::UIViewAutoresizing::flexibleWidth |
                               kit::UIViewAutoresizing::flexibleHeight);
    // The table is given the function and not a finished cell, so it can make cells as it needs
    // them. The identifier has to be the one cellForRow dequeues with.
    table->registerNib(CommentsTableCell::makePrototype, CommentsTableCell::kReuseIdentifier);
    root->addSubview(table);
    return root;
}

void connectViews(kit::UIViewController& owner, const std::shared_ptr<kit::UIView>& root) {
    // The cast is to a reference, so an owner of another class throws std::bad_cast instead of
    // going on with unconnected outlets.
    auto& screen = dynamic_cast<CommentsViewController&>(owner);
    screen.lbl_productTitle = find<kit::UILabel>(root, "lbl_productTitle");
    screen.lbl_starCount = find<kit::UILabel>(root, "lbl_starCount");
    screen.lbl_rank = find<kit::UILabel>(root, "lbl_rank");
    screen.str_rank = find<kit::StarRatingView>(root, "str_rank");
    auto table = find<kit::UITableView>(root, "tableView");
    screen.tableView = table;
    if (table)
        table->setDataSource(
            std::weak_ptr<kit::UITableViewDataSource>(screen.sharedAs<CommentsViewController>()));
}

}  // namespace

void CommentsViewController::registerScene() {
    // Makes a repeated call harmless: the scene is registered once and later calls return here.
    if (kit::UIStoryboard::hasScene(kMainStoryboard, kScene)) return;
    kit::UIStoryboard::registerScene(kMainStoryboard, kScene, [] {
        auto screen = kit::make<CommentsViewController>(kit::Coder{});
        kit::setSceneViews(*screen, {buildViews, connectViews});
        return std::static_pointer_cast<kit::UIViewController>(screen);
    });
}

}  // namespace app
