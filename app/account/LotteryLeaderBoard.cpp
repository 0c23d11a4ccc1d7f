/*
 * Fetches one lottery by its id and turns it into a form with one section of people and their
 * scores. viewDidLoad puts up the overlay and calls BindLottery, whose reply replaces the lottery
 * held here and then has GetCreateOption rebuild the form from it. shownFor makes the choice
 * between the lists, and the rebuild relies on it before it dereferences either.
 */
#include "account/LotteryLeaderBoard.h"

#include "core/FeedbackModel.h"
#include "core/GlobalVariables.h"
#include "core/OAuth1a.h"
#include "ui/UIColorExt.h"
#include "ui/UIFontExt.h"
#include "ui/UITableViewExt.h"
#include "ui/UIViewOverlays.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationItem.h"
#include "uikit/UITableView.h"

namespace app {

namespace {

using UIColorExt::my;

constexpr const char* kLeadersHeader = "لیدربورد";
constexpr const char* kWinnersHeader = "برنده ها";
constexpr const char* kNothing = "اطلاعات ثبت نشده است.";
constexpr const char* kScore = "امتیاز : ";
constexpr const char* kTitle = "لیدربورد";
constexpr kit::CGFloat kKeyboardSpacing = 40;

// Runs on cell updates, not once per row, so the colours and fonts are set again whenever the form
// refreshes a cell. Labels the cell lacks are skipped.
void styleRow(const std::shared_ptr<kit::LabelCell>& cell, const kit::UIColor& titleColour) {
    if (!cell) return;
    if (auto title = cell->textLabel()) {
        title->setTextColor(titleColour);
        title->setFont(UIFontExt::mediumFont());
    }
    if (auto value = cell->detailTextLabel()) {
        value->setTextColor(UIColorExt::color(my::yellowgreen));
        value->setFont(UIFontExt::mediumFont());
    }
}

}  // namespace

LotteryLeaderBoard::LotteryLeaderBoard() = default;
LotteryLeaderBoard::LotteryLeaderBoard(kit::UITableViewStyle style) : kit::FormViewController(style) {}
LotteryLeaderBoard::LotteryLeaderBoard(std::string nibName) : kit::FormViewController(std::move(nibName)) {}
LotteryLeaderBoard::LotteryLeaderBoard(const kit::Coder& coder) : kit::FormViewController(coder) {}

// Order decides: an active lottery with a leader board shows leaders even if winners are set too.
// An active one without a board, or a finished one, shows winners when they are set. A finished
// lottery's leader board is not used. Being set is what counts, so a set but empty list gives a
// header with no rows.
LotteryLeaderBoard::Shown LotteryLeaderBoard::shownFor(const LotteryModel& lottery) {
    if (lottery.active && lottery.leader_board) return Shown::leaders;
    if (lottery.winners) return Shown::winners;
    return Shown::nothing;
}

void LotteryLeaderBoard::viewDidLoad() {
    kit::FormViewController::viewDidLoad();
    UIViewExt::loadingShow(view(), 0, 0, 1);
    BindLottery();
    setNavigationOptions(kit::RowNavigationOptions::enabled |
                         kit::RowNavigationOptions::skipCanNotBecomeFirstResponderRow);
    setAnimateScroll(true);
    setRowKeyboardSpacing(kKeyboardSpacing);
}

void LotteryLeaderBoard::viewWillAppear(bool animated) {
    kit::FormViewController::viewWillAppear(animated);
    navigationItem()->setTitle(std::string(kTitle));
}

void LotteryLeaderBoard::viewWillDisappear(bool animated) {
    kit::FormViewController::viewWillDisappear(animated);
    navigationItem()->setTitle(std::string());
}

void LotteryLeaderBoard::BindLottery() {
    // With no lottery given, the id is empty and the address ends in a slash.
    const std::string id = lottery ? lottery->id : std::string();
    // The id is one path segment, whatever it holds.
    const std::string url =
        fullURL(GlobalVariables::Addresses::Lotteries) + "/" + StringExt::percentEncodedRFC3986(id);
    auto self = sharedAs<LotteryLeaderBoard>();
    FeedbackModel::shared().getRequest(
        url, {},
        [self](const kit::JSON& reply) {
            // The new model takes the place of the opener's pointer without changing the object it
            // pointed to, which the list screen may still show.
            self->lottery = std::make_shared<LotteryModel>(reply["lottery"]);
            self->GetCreateOption();
            UIViewExt::loadingDismis();
        },
        [](const std::string&) { UIViewExt::loadingDismis(); });
}

void LotteryLeaderBoard::GetCreateOption() {
    // Clears first, so that another call rebuilds the form instead of adding a second section
    // under the old one.
    form()->removeAll();
    auto table = tableView();
    if (table) table->setSemanticContentAttribute(kit::UISemanticContentAttribute::forceRightToLeft);
    const Shown shown = lottery ? shownFor(*lottery) : Shown::nothing;
    if (shown == Shown::nothing) {
        if (table) UITableViewExt::AddEmptyBackground(*table, kNothing, 0);
        return;
    }
    const bool leaders = shown == Shown::leaders;
    // Has to come before the rows, which are appended to the form's last section.
    form()->append(kit::make<kit::Section>(std::string(leaders ? kLeadersHeader : kWinnersHeader)));
    const kit::UIColor titleColour =
        leaders ? UIColorExt::color(my::blacklight, "aa") : UIColorExt::color(my::greendark);
    // Safe to dereference because shownFor returned leaders or winners only after finding that
    // list set.
    const auto& people = leaders ? *lottery->leader_board : *lottery->winners;
    for (const auto& person : people) {
        // Empty entries are left out, so there can be fewer rows than entries in the list.
        if (!person) continue;
        auto row = kit::make<kit::LabelRow>(std::nullopt, [&person](kit::LabelRow& made) {
            made.setTitle(person->user);
            made.setValue(kScore + person->total_score);
        });
        // The colour is captured by value, since cell updates come after this method has returned.
        row->cellUpdate([titleColour](const auto& cell, const auto&) { styleRow(cell, titleColour); });
        form()->lastSection()->append(row);
    }
}

}  // namespace app
