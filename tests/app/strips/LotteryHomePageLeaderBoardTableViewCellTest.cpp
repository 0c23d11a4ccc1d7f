/*
 * Checks the home page's lottery board cell, which turns a lottery's leader board into rows of a
 * stack view and opens the full board on a tap. Tests assign the lottery and call BindInfo, then
 * read the rows back through the stack view. Much of the weight is on rebinding: when rows are
 * kept, when they are rebuilt, and which lottery a tap opens afterwards. The tap test hosts the
 * cell in a real table and navigation stack, while the others load it straight from its nib.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "StripTestSupport.h"
#include "account/LotteryLeaderBoard.h"
#include "core/LotteryUserModel.h"
#include "strips/LotteryHomeLeaderBoardEachCell.h"
#include "strips/LotteryHomePageLeaderBoardTableViewCell.h"
#include "support/ScreenProbe.h"
#include "uikit/NSLayoutConstraint.h"

namespace app {
namespace {

// Serves both as the nib name and as the reuse identifier in the hosted table.
constexpr const char* kNib = "LotteryHomePageLeaderBoardTableViewCell";

// Builds a lottery with one entry per user. nullopt leaves leader_board unset, while an empty
// vector gives a board with no entries; the rebind table uses both.
std::shared_ptr<LotteryModel> fakeLottery(const std::string& id,
                                          std::optional<std::vector<std::string>> users) {
    auto lottery = std::make_shared<LotteryModel>();
    lottery->id = id;
    lottery->name = "قرعه کشی " + id;
    if (users) {
        lottery->leader_board.emplace();
        // Scores count up from 10, so users a and b get "10" and "11" and each row has its own
        // score.
        int score = 10;
        for (const auto& user : *users) {
            auto entry = std::make_shared<LotteryUserModel>();
            entry->user = user;
            entry->total_score = std::to_string(score++);
            lottery->leader_board->push_back(entry);
        }
    }
    return lottery;
}

class LotteryHomePageLeaderBoardTableViewCellTest : public ::testing::Test {
  protected:
    void SetUp() override { striptest::resetStrips(); }

    static std::shared_ptr<LotteryHomePageLeaderBoardTableViewCell> cell() {
        return kit::UINib::loadNib<LotteryHomePageLeaderBoardTableViewCell>(kNib);
    }
    // Reads the rows in display order. A view of another type becomes "?" rather than being
    // skipped, so a stray view makes the comparison fail.
    static std::vector<std::string> names(const LotteryHomePageLeaderBoardTableViewCell& board) {
        std::vector<std::string> shown;
        for (const auto& view : board.stv_stackView.lock()->arrangedSubviews()) {
            auto row = std::dynamic_pointer_cast<LotteryHomeLeaderBoardEachCell>(view);
            shown.push_back(row ? row->lbl_name.lock()->text().value_or("") : "?");
        }
        return shown;
    }
    // BindInfo takes no argument and works from the lottery field, so the field has to be assigned
    // first.
    static void bind(LotteryHomePageLeaderBoardTableViewCell& board, std::shared_ptr<LotteryModel> lottery) {
        board.lottery = std::move(lottery);
        board.BindInfo();
    }
};

TEST_F(LotteryHomePageLeaderBoardTableViewCellTest, Bind_Board_OneRowPerEntryWithTheScoreAsSent) {
    auto board = cell();
    EXPECT_EQ(board->lbl_title.lock()->text().value_or(""), "") << "styling only before a lottery";
    // The second entry's score is then replaced by "12.5", which shows that the score is printed
    // as the text it came in, with no conversion to a whole number.
    auto lottery = fakeLottery("1", {{"علی", "سارا"}});
    (*lottery->leader_board)[1]->total_score = "12.5";
    bind(*board, lottery);

    EXPECT_EQ(names(*board), (std::vector<std::string>{"علی", "سارا"}));
    auto row = std::dynamic_pointer_cast<LotteryHomeLeaderBoardEachCell>(
        board->stv_stackView.lock()->arrangedSubviews()[1]);
    const std::string score = row->lbl_score.lock()->text().value_or("");
    EXPECT_EQ(score, "امتیاز :\u200c 12.5");
    // Drops the last 4 bytes, the length of "12.5", leaving the label text with its zero-width
    // non-joiner and trailing space.
    EXPECT_EQ(score.substr(0, score.size() - 4), "امتیاز :\u200c ") << "the label text ahead of the score";
    EXPECT_EQ(row->frame().height(), 50);
    bool has40 = false;
    // Looks for any active constraint of constant 40 among the row's own, so their order does not
    // matter.
    for (const auto& rule : row->constraints()) has40 = has40 || (rule->isActive() && rule->constant() == 40);
    EXPECT_TRUE(has40);
    EXPECT_EQ(board->lbl_title.lock()->text(), "قرعه کشی 1");
    EXPECT_EQ(row->backgroundColor(), kit::UIColor::clear());
}

TEST_F(LotteryHomePageLeaderBoardTableViewCellTest, ScoreLabel_IsTenUtf16UnitsWithAJoinerAfterTheColon) {
    // Six letters, a space, the colon, the non-joiner and a space make ten units. The joiner is
    // invisible, so the count guards against losing it in an edit.
    const std::u16string expected = u"امتیاز :\u200c ";
    EXPECT_EQ(expected.size(), 10u);
    auto board = cell();
    auto lottery = fakeLottery("1", {{"علی"}});
    (*lottery->leader_board)[0]->total_score = "";
    bind(*board, lottery);
    auto row = std::dynamic_pointer_cast<LotteryHomeLeaderBoardEachCell>(
        board->stv_stackView.lock()->arrangedSubviews()[0]);
    EXPECT_EQ(row->lbl_score.lock()->text(), "امتیاز :\u200c ");
}

// Binds two lotteries in turn to one cell and checks which rows remain.
TEST_F(LotteryHomePageLeaderBoardTableViewCellTest, Rebind_LotteryTable_RebuildsOnlyForAnotherLottery) {
    // Rows are kept when the id is unchanged and rows already exist, so the same lottery still
    // shows a and b although its second board holds c. An empty first board does not block a later
    // fill under the same id. Another id rebuilds, even down to no rows when the new lottery has
    // no board.
    const struct {
        const char* name;
        std::shared_ptr<LotteryModel> first;
        std::shared_ptr<LotteryModel> second;
        std::vector<std::string> rows;
    } cases[] = {
        {"same lottery", fakeLottery("1", {{"a", "b"}}), fakeLottery("1", {{"c"}}), {"a", "b"}},
        {"another lottery", fakeLottery("1", {{"a", "b"}}), fakeLottery("2", {{"c"}}), {"c"}},
        {"empty board, then filled", fakeLottery("1", {{}}), fakeLottery("1", {{"c", "d"}}), {"c", "d"}},
        {"no board, then another", fakeLottery("1", std::nullopt), fakeLottery("2", {{"e"}}), {"e"}},
        {"another without a board", fakeLottery("1", {{"a"}}), fakeLottery("2", std::nullopt), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        auto board = cell();
        bind(*board, c.first);
        bind(*board, c.second);
        EXPECT_EQ(names(*board), c.rows);
        // Counts subviews as well as arranged ones, since a row can leave the arrangement and
        // still sit in the view tree.
        EXPECT_EQ(board->stv_stackView.lock()->subviews().size(), c.rows.size());
        EXPECT_EQ(board->lbl_title.lock()->text(), c.second->name);
        ASSERT_TRUE(board->stv_stackView.lock()->gestureRecognizers());
        // Two binds must still leave a single tap recognizer, or one tap would be handled twice.
        EXPECT_EQ(board->stv_stackView.lock()->gestureRecognizers()->size(), 1u);
    }
}

TEST_F(LotteryHomePageLeaderBoardTableViewCellTest, TapRowsOrTitle_PushesTheBoardOfTheLotteryBoundLast) {
    std::shared_ptr<LotteryHomePageLeaderBoardTableViewCell> board;
    auto lottery = fakeLottery("2", {{"a"}});
    // The cell is dequeued from the hosted table and given the screen's navigation controller, so
    // a tap has somewhere to push to.
    auto stage = striptest::Stage::hosting(
        kNib, [&](striptest::StripHostScreen& screen, const std::shared_ptr<kit::UITableView>& table) {
            board = std::dynamic_pointer_cast<LotteryHomePageLeaderBoardTableViewCell>(
                table->dequeueReusableCell(kNib, kit::IndexPath::forRow(0, 0)));
            board->navigationController = screen.navigationController();
            // Lottery 1 is bound first only to be replaced; the tap below has to open lottery 2.
            bind(*board, fakeLottery("1", {{"x"}}));
            bind(*board, lottery);
            return std::static_pointer_cast<kit::UITableViewCell>(board);
        });
    support::ScreenProbe probe(stage.window);
    ASSERT_EQ(probe.tap(board->stv_stackView.lock()), std::nullopt);
    auto shown = std::dynamic_pointer_cast<LotteryLeaderBoard>(stage.navigation->topViewController());
    ASSERT_TRUE(shown);
    // Compares pointers, so the pushed screen must receive the very object that was bound, not an
    // equal one.
    EXPECT_EQ(shown->lottery, lottery);
    EXPECT_FALSE(shown->storyboard()) << "made in code";

    // Returns to the host screen and lets it settle, so the title tap starts from the same stack
    // as the row tap.
    stage.navigation->popViewController(false);
    stage.settle();
    ASSERT_EQ(probe.tap(board->btn_title.lock()), std::nullopt);
    EXPECT_EQ(stage.stack(), (std::vector<std::string>{"StripHostScreen", "LotteryLeaderBoard"}));
}

TEST_F(LotteryHomePageLeaderBoardTableViewCellTest, Tap_WithoutNavigation_OpensNothing) {
    auto board = cell();
    bind(*board, fakeLottery("1", {{"a"}}));
    // navigationController was never set on this cell, so the call has to return without pushing
    // anything.
    board->GoToLottery();
    // Taken before the reset, so it expires only if the board held the last strong reference.
    std::weak_ptr<LotteryHomePageLeaderBoardTableViewCell> gone = board;
    board.reset();
    EXPECT_TRUE(gone.expired()) << "the title's closure does not hold the cell";
}

}  // namespace
}  // namespace app
