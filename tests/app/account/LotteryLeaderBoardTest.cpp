/*
 * Drives the lottery leader board screen against a loopback shop and checks what its table shows.
 * The open helper gives the board a model that carries nothing but an id and puts it on a stage,
 * which starts the load; a test then pumps the run loop until the reply has taken effect and reads
 * the form. A parameterised table pairs the active flag with leader and winner lists to settle
 * which list, caption and colour appear. A second fixture reuses the same setup for the request
 * path, a failed reply, a reply without a lottery and leaving the screen.
 */
#include <gtest/gtest.h>

#include "AccountTestSupport.h"
#include "account/LotteryLeaderBoard.h"
#include "support/LoopbackShop.h"
#include "support/RunLoopHelpers.h"
#include "ui/LoadingOverlay.h"
#include "ui/UIColorExt.h"
#include "ui/UIFontExt.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationItem.h"
#include "uikit/UITableView.h"

namespace {

using app::LotteryLeaderBoard;
using app::LotteryModel;
using namespace accounttest;

constexpr const char* kLeaders =
    R"([{"user":"مریم کاظمی","total_score":"42"},{"user":"علی رضایی","total_score":"37"},)"
    R"({"user":"زهرا حسینی","total_score":"29"}])";
constexpr const char* kWinners = R"([{"user":"رضا احمدی","total_score":"55"}])";

// The overlay is one shared object whose view can outlive its showing, so it counts as shown only
// while that view has a superview.
bool overlayShown() {
    const auto& overlay = app::LoadingOverlay::shared().overlayView();
    return overlay && overlay->superview();
}

struct BoardCase {
    const char* name;
    bool active;
    const char* leaders;  // the JSON list, or none
    const char* winners;
    // Compared as an optional, so an absent header means that no section may exist at all, not a
    // section with an empty caption.
    std::optional<std::string> header;  // none: the empty-state text
    std::vector<std::string> titles;
};

class LotteryLeaderBoardTest : public ::testing::TestWithParam<BoardCase> {
  protected:
    void SetUp() override { resetAccount(shop_.baseURL()); }

    // The load begins in here, so a test that depends on a certain reply sets its route or hold
    // first. The stage is kept in a member because the board must stay on it after this returns.
    std::shared_ptr<LotteryLeaderBoard> open(const std::string& id) {
        auto board = kit::make<LotteryLeaderBoard>();
        board->lottery = std::make_shared<LotteryModel>();
        board->lottery->id = id;
        stage_ = Stage::around(board);
        return board;
    }

    support::LoopbackShop shop_;
    Stage stage_;
};

// A null list leaves its key out of the JSON, while "[]" sends the key with nothing in it; the
// cases use both. The final "}}" closes the lottery and then the outer object.
std::string lotteryReply(const BoardCase& c) {
    std::string body =
        R"({"success":true,"lottery":{"id":"7","name":"قرعه‌کشی بزرگ نوروزی","active":)";
    body += c.active ? "true" : "false";
    if (c.leaders) body += std::string(R"(,"leader_board":)") + c.leaders;
    if (c.winners) body += std::string(R"(,"winners":)") + c.winners;
    return body + "}}";
}

TEST_P(LotteryLeaderBoardTest, Reload_ShowsLeadersWinnersOrTheEmptyText) {
    const auto& c = GetParam();
    shop_.route("GET", "zephlon/lotteries/7", {.body = lotteryReply(c)});
    auto board = open("7");
    // The model made by open has no name, so a name that is not empty proves the reply has been
    // taken in.
    ASSERT_TRUE(support::pumpUntil([&] { return board->lottery && !board->lottery->name.empty(); }));
    stage_.settle();

    EXPECT_EQ(board->navigationItem()->title(), "لیدربورد");
    EXPECT_EQ(board->tableView()->semanticContentAttribute(),
              kit::UISemanticContentAttribute::forceRightToLeft);
    const auto& sections = board->form()->allSections();
    if (!c.header) {
        EXPECT_TRUE(sections.empty());
        EXPECT_EQ(emptyText(*board->tableView()), "اطلاعات ثبت نشده است.");
        return;
    }
    ASSERT_EQ(sections.size(), 1u);
    EXPECT_EQ(sections[0]->header()->title, *c.header);
    std::vector<std::string> titles;
    for (const auto& row : sections[0]->allRows()) titles.push_back(row->title().value_or(""));
    EXPECT_EQ(titles, c.titles);
    auto first = std::dynamic_pointer_cast<kit::LabelRow>(sections[0]->allRows().front());
    // The caption tells which list won: 42 is the score of the first leader, 55 that of the single
    // winner.
    EXPECT_EQ(first->value(), "امتیاز : " + std::string(c.header == "لیدربورد" ? "42" : "55"));
    // The cell-update hook gives the titles the list's colour.
    first->updateCell();
    const auto colour = c.header == "لیدربورد" ? app::UIColorExt::color(app::UIColorExt::my::blacklight, "aa")
                                               : app::UIColorExt::color(app::UIColorExt::my::greendark);
    EXPECT_EQ(first->cell()->textLabel()->textColor(), colour);
    EXPECT_EQ(first->cell()->detailTextLabel()->textColor(),
              app::UIColorExt::color(app::UIColorExt::my::yellowgreen));
    EXPECT_EQ(first->cell()->textLabel()->font(), app::UIFontExt::mediumFont());
    EXPECT_EQ(first->cell()->detailTextLabel()->font(), app::UIFontExt::mediumFont());
}

// Titles are compared as whole vectors, so these names must keep the order of the JSON lists
// above.
const std::vector<std::string> kLeaderNames = {"مریم کاظمی", "علی رضایی", "زهرا حسینی"};
const std::vector<std::string> kWinnerNames = {"رضا احمدی"};

// An active lottery prefers its leaders even when winners are sent too, and falls back to the
// winners when the board is empty. A finished one ignores its leaders: without winners it shows
// the empty text, though three leaders came with the reply.
INSTANTIATE_TEST_SUITE_P(
    Lists, LotteryLeaderBoardTest,
    ::testing::Values(BoardCase{"activeWithLeaders", true, kLeaders, kWinners, "لیدربورد", kLeaderNames},
                      BoardCase{"activeEmptyBoard", true, "[]", kWinners, "برنده ها", kWinnerNames},
                      BoardCase{"activeNoBoardNoWinners", true, nullptr, "[]", std::nullopt, {}},
                      BoardCase{"finishedWithBoth", false, kLeaders, kWinners, "برنده ها", kWinnerNames},
                      BoardCase{"finishedWithoutWinners", false, kLeaders, nullptr, std::nullopt, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// GoogleTest does not let TEST_F and TEST_P share one suite, hence the separate class. Its tests
// have no parameter, so they must not call GetParam.
class LotteryLeaderBoardLoadTest : public LotteryLeaderBoardTest {};

TEST_F(LotteryLeaderBoardLoadTest, TheIdTravelsAsOnePathSegment) {
    auto board = open("7/../8?x=1");
    ASSERT_TRUE(support::pumpUntil([&] { return shop_.requestCount() == 1; }));
    // Slash, question mark and equals sign become %2F, %3F and %3D. Left as they are, the id would
    // climb to lottery 8 and add a query.
    EXPECT_EQ(shop_.lastRequest().path, "/zephlon/lotteries/7%2F..%2F8%3Fx%3D1");
}

TEST_F(LotteryLeaderBoardLoadTest, Failure_LeavesAnEmptyFormWithoutTextOrOverlay) {
    shop_.route("GET", "zephlon/lotteries/9", {.status = 500, .body = R"({"errors":[{"message":"خطا"}]})"});
    // Held, so a fast reply cannot take the overlay down before it is looked at.
    shop_.hold("zephlon/lotteries/9");
    auto board = open("9");
    EXPECT_TRUE(overlayShown());
    shop_.release("zephlon/lotteries/9");
    ASSERT_TRUE(support::pumpUntil([&] { return !overlayShown(); }));
    stage_.settle();
    EXPECT_TRUE(board->form()->allSections().empty());
    // A failure sets no background view, so an unanswered question is not shown as an empty board.
    // The model also keeps the id it was opened with.
    EXPECT_FALSE(board->tableView()->backgroundView());
    EXPECT_EQ(board->lottery->id, "9");
}

TEST_F(LotteryLeaderBoardLoadTest, ReplyWithoutALottery_ShowsTheEmptyText) {
    // The lottery sits under "data" here, while the board reads it from the top level as
    // lotteryReply writes it. The request itself succeeded, so the empty text appears, unlike
    // after a failure.
    shop_.route("GET", "zephlon/lotteries/9", {.body = R"({"success":true,"data":{"lottery":{"id":"9"}}})"});
    auto board = open("9");
    ASSERT_TRUE(support::pumpUntil([&] { return !overlayShown(); }));
    stage_.settle();
    EXPECT_TRUE(board->form()->allSections().empty());
    EXPECT_EQ(emptyText(*board->tableView()), "اطلاعات ثبت نشده است.");
}

TEST_F(LotteryLeaderBoardLoadTest, LeavingClearsTheTitle) {
    auto board = open("7");
    board->viewWillDisappear(false);
    EXPECT_EQ(board->navigationItem()->title(), "");
}

}  // namespace
