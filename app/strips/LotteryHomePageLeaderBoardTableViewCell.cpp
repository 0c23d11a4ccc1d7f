/*
 * Shows a lottery's leader board as a table cell: a title and a stack of rows, one per
 * participant, where a tap on the title button or the stack opens the full board. registerNib must
 * run before cells are loaded, because both the cell and its rows come from nibs built in code
 * here. BindInfo does the work and can be called again at will: it drops rows that belong to
 * another lottery, builds rows when the stack is empty and attaches the tap handlers once.
 * rowsLotteryId_ remembers whose rows are standing.
 */
#include "strips/LotteryHomePageLeaderBoardTableViewCell.h"

#include "account/LotteryLeaderBoard.h"
#include "foundation/Localize.h"
#include "strips/LotteryHomeLeaderBoardEachCell.h"
#include "strips/StripOutlets.h"
#include "strips/StripStyle.h"
#include "ui/UIButtonExt.h"
#include "ui/UIColorExt.h"
#include "ui/UIViewExt.h"
#include "uikit/NSLayoutConstraint.h"
#include "uikit/UIFont.h"
#include "uikit/UINib.h"
#include "uikit/UITapGestureRecognizer.h"

namespace app {

namespace {

constexpr const char* kNib = "LotteryHomePageLeaderBoardTableViewCell";
constexpr const char* kRowNib = "LotteryHomeLeaderBoardEachCell";
// Links the tap recognizer made in BindInfo to the handler registered in postInit; both go through
// this name.
constexpr const char* kGoAction = "GoToLottery";
// "امتیاز", a space, a colon, U+200C and a space.
constexpr const char* kScore = "امتیاز :\u200c ";
constexpr kit::CGFloat kWidth = 375;

using StripOutlets::find;
using StripOutlets::named;

kit::NibContents::Objects buildNib(const std::shared_ptr<kit::Object>&) {
    auto cell = kit::make<LotteryHomePageLeaderBoardTableViewCell>(kit::Coder{});
    cell->setFrame({0, 0, kWidth, 200});
    const auto& content = cell->contentView();
    content->addSubview(named<kit::UIButton>("btn_title", {8, 4, 200, 36}));
    // Lies over the title button, from x 16 to 200 within its 8 to 208, and is added later so that
    // the text is drawn on top.
    content->addSubview(named<kit::UILabel>("lbl_title", {16, 4, 184, 36}));
    auto background = named<kit::UIView>("v_stvBackgroundView", {8, 44, kWidth - 16, 148});
    content->addSubview(background);
    // Uses the background's bounds, not its frame, since the stack is positioned in the
    // background's own coordinates.
    auto stack = named<kit::UIStackView>("stv_stackView", background->bounds());
    stack->setAxis(kit::UILayoutConstraintAxis::vertical);
    background->addSubview(stack);
    return {cell};
}

// Looks the views up by the names given in buildNib; a name changed in one place must change in
// the other. The first object has to be the cell, otherwise nothing is connected.
void connectNib(const std::shared_ptr<kit::Object>&, const kit::NibContents::Objects& objects) {
    auto cell = objects.empty()
                    ? nullptr
                    : std::dynamic_pointer_cast<LotteryHomePageLeaderBoardTableViewCell>(objects[0]);
    if (!cell) return;
    cell->lbl_title = find<kit::UILabel>(cell, "lbl_title");
    cell->btn_title = find<kit::UIButton>(cell, "btn_title");
    cell->stv_stackView = find<kit::UIStackView>(cell, "stv_stackView");
    cell->v_stvBackgroundView = find<kit::UIView>(cell, "v_stvBackgroundView");
}

kit::NibContents::Objects buildRowNib(const std::shared_ptr<kit::Object>&) {
    auto row = kit::make<LotteryHomeLeaderBoardEachCell>(kit::Coder{});
    row->setFrame({0, 0, kWidth - 16, 50});
    row->addSubview(named<PaddingLabel>("lbl_name", {0, 5, 220, 40}));
    // The score starts 8 after the name's right edge at 220 and is 375 - 244 = 131 wide, so it
    // ends at 359, the full width of the row.
    row->addSubview(named<PaddingLabel>("lbl_score", {228, 5, kWidth - 244, 40}));
    return {row};
}

void connectRowNib(const std::shared_ptr<kit::Object>&, const kit::NibContents::Objects& objects) {
    auto row =
        objects.empty() ? nullptr : std::dynamic_pointer_cast<LotteryHomeLeaderBoardEachCell>(objects[0]);
    if (!row) return;
    row->lbl_name = find<PaddingLabel>(row, "lbl_name");
    row->lbl_score = find<PaddingLabel>(row, "lbl_score");
}

}  // namespace

void LotteryHomeLeaderBoardEachCell::registerNib() {
    if (!kit::UINib::exists(kRowNib)) kit::UINib::registerNib(kRowNib, {buildRowNib, connectRowNib});
}

LotteryHomePageLeaderBoardTableViewCell::LotteryHomePageLeaderBoardTableViewCell(
    kit::UITableViewCellStyle style, std::optional<std::string> reuseIdentifier)
    : kit::UITableViewCell(style, std::move(reuseIdentifier)) {}

LotteryHomePageLeaderBoardTableViewCell::LotteryHomePageLeaderBoardTableViewCell(const kit::Coder& coder)
    : kit::UITableViewCell(coder) {}

void LotteryHomePageLeaderBoardTableViewCell::registerNib() {
    if (!kit::UINib::exists(kNib)) kit::UINib::registerNib(kNib, {buildNib, connectNib});
    // Registered together with the cell because buildRows loads the row nib by name.
    LotteryHomeLeaderBoardEachCell::registerNib();
}

void LotteryHomePageLeaderBoardTableViewCell::postInit() {
    kit::UITableViewCell::postInit();
    registerAction(kGoAction, [this](const kit::Object::Sender&) { GoToLottery(); });
}

void LotteryHomePageLeaderBoardTableViewCell::awakeFromNib() {
    kit::UITableViewCell::awakeFromNib();
    // Applies the title and corner styling as soon as the outlets exist. While lottery is null,
    // the rows and tap handlers wait for a later BindInfo.
    BindInfo();
}

void LotteryHomePageLeaderBoardTableViewCell::BindInfo() {
    auto stack = stv_stackView.lock();
    if (lottery && stack) {
        // A reused cell shows the board of the lottery bound now, not of the first one.
        if (rowsLotteryId_ && *rowsLotteryId_ != lottery->id) {
            // Walks a copy of the list, because removing a row changes the stack's own list during
            // the loop.
            for (const auto& row : std::vector(stack->arrangedSubviews())) row->removeFromSuperview();
            // Forgets the old owner at once, so that if the new lottery has no board the stack
            // stays empty and no stale id remains.
            rowsLotteryId_.reset();
        }
        // The empty test keeps a second BindInfo for the same lottery from adding the rows twice.
        // After rows for lottery 3 are removed for lottery 5, the stack is empty and is filled
        // anew.
        if (lottery->leader_board && stack->arrangedSubviews().empty()) buildRows(*stack);
    }
    if (lottery) {
        HeaderTitle = lottery->name;
        // The recognizer on the stack doubles as the mark that the handlers are in place, so the
        // button's handler below is also attached once and one tap does not open several screens.
        if (stack && (!stack->gestureRecognizers() || stack->gestureRecognizers()->empty())) {
            stack->addGestureRecognizer(
                kit::make<kit::UITapGestureRecognizer>(sharedAs<kit::Object>(), std::string(kGoAction)));
            // The button sits inside this cell, so a handler holding the cell strongly would be a
            // cycle. It reads lottery when tapped, which keeps it right after the cell is bound to
            // another one.
            std::weak_ptr<LotteryHomePageLeaderBoardTableViewCell> weak =
                sharedAs<LotteryHomePageLeaderBoardTableViewCell>();
            if (auto button = btn_title.lock())
                UIButtonExt::actionHandleWithControlEvents(*button, kit::UIControlEvents::touchUpInside,
                                                           [weak] {
                                                               if (auto self = weak.lock())
                                                                   self->GoToLottery();
                                                           });
        }
    }
    if (auto background = v_stvBackgroundView.lock()) UIViewExt::roundCorners(*background, 5);
    if (auto title = lbl_title.lock()) title->setText(HeaderTitle);
    if (auto button = btn_title.lock()) {
        StripStyle::styleTitleButton(*button, UIColorExt::my::navigtionbarTitle);
    }
    // Falls back to the default font at the same size when the named face is not available.
    if (auto title = lbl_title.lock())
        title->setFont(kit::UIFont::named("IRANSans-Bold", 18).value_or(kit::UIFont::defaultFont(18)));
}

// Expects lottery and its leader_board to be set, which BindInfo checks before the call, and an
// empty stack, since rows are only appended. They follow the order of the board's entries.
void LotteryHomePageLeaderBoardTableViewCell::buildRows(kit::UIStackView& stack) {
    for (const auto& entry : *lottery->leader_board) {
        auto row = kit::UINib::loadNib<LotteryHomeLeaderBoardEachCell>(kRowNib);
        // An entry that is null, or a row whose nib does not load, is skipped and the rest of the
        // board still appears.
        if (!row || !entry) continue;
        row->setFrame({0, 0, stack.bounds().width(), 50});
        auto name = row->lbl_name.lock();
        if (name) name->setText(entry->user);
        row->heightAnchor().constraintEqualToConstant(40)->setActive(true);
        auto score = row->lbl_score.lock();
        if (score) {
            // The caption is localized on its own and the score joined after it, so the lookup key
            // stays the same for every score.
            score->setText(kit::localized(kScore) + entry->total_score);
            UIViewExt::roundCorners(*score);
        }
        if (name) UIViewExt::roundCorners(*name);
        row->setBackgroundColor(kit::UIColor::clear());
        stack.addArrangedSubview(row);
    }
    // Records the owner after the loop, even when each entry was skipped; BindInfo compares this
    // id on the next bind.
    rowsLotteryId_ = lottery->id;
}

void LotteryHomePageLeaderBoardTableViewCell::GoToLottery() {
    auto board = kit::make<LotteryLeaderBoard>();
    // Handed over before the push, so the screen has its lottery by the time it appears.
    board->lottery = lottery;
    // The navigation controller is held weakly; once it is gone, a tap has no visible effect.
    if (auto navigation = navigationController.lock()) navigation->pushViewController(board, true);
}

}  // namespace app
