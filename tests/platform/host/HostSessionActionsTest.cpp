#include <algorithm>

#include "HostSessionFixture.h"
#include "services/StarRatingView.h"
#include "uikit/UIBarButtonItem.h"
#include "uikit/UINavigationItem.h"
#include "uikit/UITapGestureRecognizer.h"

namespace hosttest {
namespace {

using Lines = std::vector<std::string>;
using Outcome = kit::HostSession::Outcome;
using kit::CGFloat;
using kit::UITableViewCell;

// Rows as the app builds them: a board whose entries listen for taps inside the row, a row that is one
// big button, and a product row with icon-only plus and minus.
class RowsScreen : public UIViewController,
                   public kit::UITableViewDataSource,
                   public kit::UITableViewDelegate {
  public:
    std::vector<std::string> log;

    void viewDidLoad() override {
        auto table = kit::make<kit::UITableView>(view()->bounds());
        table->setRowHeight(80);
        table->setDataSource(sharedAs<RowsScreen>());
        table->setDelegate(sharedAs<RowsScreen>());
        view()->addSubview(table);
        for (const char* name : {"board:", "search:", "increase:", "decrease:"}) {
            registerAction(name, [this, name](const Sender&) { log.push_back(name); });
        }
        table->reloadData();
    }
    int numberOfRows(const std::shared_ptr<kit::UITableView>&, int) override { return 3; }
    std::shared_ptr<UITableViewCell> cellForRow(const std::shared_ptr<kit::UITableView>&,
                                                const kit::IndexPath& indexPath) override {
        auto cell = kit::make<UITableViewCell>(kit::UITableViewCellStyle::default_, std::nullopt);
        cell->setFrame({0, 0, 375, 80});
        cell->contentView()->setFrame({0, 0, 375, 80});
        if (indexPath.row == 0) {
            auto board = kit::make<kit::UIView>(CGRect{0, 0, 375, 80});
            board->addGestureRecognizer(
                kit::make<kit::UITapGestureRecognizer>(sharedAs<kit::Object>(), "board:"));
            auto name = kit::make<kit::UILabel>(CGRect{10, 10, 200, 30});
            name->setText("سارا ۱۲۰ امتیاز");
            board->addSubview(name);
            cell->contentView()->addSubview(board);
        } else if (indexPath.row == 1) {
            auto search = kit::make<kit::UIButton>(kit::UIButtonType::system);
            search->setFrame({16, 10, 343, 60});
            search->setTitle("جستجو در فروشگاه", 0);
            search->addTarget(sharedAs<kit::Object>(), "search:", kit::UIControlEvents::touchUpInside);
            cell->contentView()->addSubview(search);
        } else {
            cell->textLabel()->setText("چای");
            // The minus shows an icon glyph only, the plus nothing but its image: their outlets name them.
            auto minus = kit::make<kit::UIButton>(kit::UIButtonType::system);
            minus->setFrame({300, 20, 30, 30});
            minus->setTitle("\uE0AE", 0);
            minus->setAccessibilityIdentifier(std::string("btn_decrease"));
            minus->addTarget(sharedAs<kit::Object>(), "decrease:", kit::UIControlEvents::touchUpInside);
            auto plus = kit::make<kit::UIButton>(kit::UIButtonType::system);
            plus->setFrame({340, 20, 30, 30});
            plus->addTarget(sharedAs<kit::Object>(), "increase:", kit::UIControlEvents::touchUpInside);
            cell->contentView()->addSubview(minus);
            cell->contentView()->addSubview(plus);
        }
        return cell;
    }
    void didSelectRow(const std::shared_ptr<kit::UITableView>&, const kit::IndexPath& indexPath) override {
        log.push_back("row " + std::to_string(indexPath.row));
    }
};

// A short row over a tall one whose top only listens for taps; nothing listens for taps on the rows.
class TallRowsScreen : public UIViewController,
                       public kit::UITableViewDataSource,
                       public kit::UITableViewDelegate {
  public:
    std::vector<std::string> log;
    std::shared_ptr<kit::UITableView> table;

    void viewDidLoad() override {
        table = kit::make<kit::UITableView>(view()->bounds());
        table->setDataSource(sharedAs<TallRowsScreen>());
        table->setDelegate(sharedAs<TallRowsScreen>());
        view()->addSubview(table);
        registerAction("banner:", [this](const Sender&) { log.push_back("banner"); });
        table->reloadData();
    }
    int numberOfRows(const std::shared_ptr<kit::UITableView>&, int) override { return 2; }
    std::optional<CGFloat> heightForRow(const std::shared_ptr<kit::UITableView>&,
                                        const kit::IndexPath& indexPath) override {
        return indexPath.row == 0 ? 500 : 400;
    }
    std::shared_ptr<UITableViewCell> cellForRow(const std::shared_ptr<kit::UITableView>&,
                                                const kit::IndexPath& indexPath) override {
        auto cell = kit::make<UITableViewCell>(kit::UITableViewCellStyle::default_, std::nullopt);
        if (indexPath.row == 0) cell->textLabel()->setText("راهنما");
        if (indexPath.row == 1) {
            auto banner = kit::make<kit::UIView>(CGRect{0, 0, 375, 150});
            banner->addGestureRecognizer(
                kit::make<kit::UITapGestureRecognizer>(sharedAs<kit::Object>(), "banner:"));
            cell->contentView()->addSubview(banner);
        }
        return cell;
    }
};

class HostSessionActionsTest : public HostSessionTest {
  protected:
    void SetUp() override {
        HostSessionTest::SetUp();
        rows = kit::make<RowsScreen>();
        delegate->navigation->pushViewController(rows, false);
        kit::RunLoop::main().pump();
    }
    Lines lines() { return kit::HostScreen::read(kit::UIApplication::shared().keyWindow()).lines(); }
    Outcome run(const std::string& line) { return session.executeLine(line).outcome; }

    std::shared_ptr<RowsScreen> rows;
};

TEST_F(HostSessionActionsTest, Dump_RowsListTheirControlsByNameUnderThemselves) {
    const Lines expected{
        "Row [1] 0.0 \"سارا ۱۲۰ امتیاز\"",   "Row [2] 0.1",
        "  Button [3] \"جستجو در فروشگاه\"", "Row [4] 0.2 \"چای\"",
        "  Button [5] \"btn_decrease\"",     "  Button [6] \"increase\"",
    };
    const auto shown = lines();
    EXPECT_NE(std::search(shown.begin(), shown.end(), expected.begin(), expected.end()), shown.end())
        << ::testing::PrintToString(shown);
}

// A finger goes to the innermost view that takes it: the board's entry, the button filling the row, the
// row itself where nothing inside takes the touch.
TEST_F(HostSessionActionsTest, Tap_ReachesWhatAFingerWouldHit) {
    const struct {
        const char* line;
        const char* heard;
    } cases[] = {
        {"tap \"سارا ۱۲۰ امتیاز\"", "board:"},
        {"tap 1", "board:"},
        {"tap 2", "search:"},
        {"tap 4", "row 2"},
        {"tap btn_decrease", "decrease:"},
        {"tap increase", "increase:"},
        {"tap 6", "increase:"},
    };
    for (const auto& c : cases) {
        rows->log.clear();
        EXPECT_EQ(run(c.line), Outcome::ok) << c.line;
        EXPECT_EQ(rows->log, std::vector<std::string>{c.heard}) << c.line;
    }
}

// A row that stands partly below the window (or under the tab bar) is tapped in the middle of what shows
// of it, as a finger would; a tap there that reaches nothing says so.
TEST_F(HostSessionActionsTest, Tap_RowPartlyOnScreen_TapsTheMiddleOfItsShownPart) {
    auto tall = kit::make<TallRowsScreen>();
    delegate->navigation->pushViewController(tall, false);
    kit::RunLoop::main().pump();
    kit::UIApplication::shared().keyWindow()->layoutIfNeeded();
    const struct {
        CGFloat offset;
        const char* heard;   // none: refused
        const char* reason;  // a part of the refusal
    } cases[] = {
        // Only the banner at the row's top shows above the tab bar; the row's own middle is off screen.
        {0, "banner", ""},
        // The banner has gone under the bar: the middle of what shows is the bare row, where nothing listens.
        {420, nullptr, "reaches no control"},
        // What shows of the row is all under the tab bar.
        {-130, nullptr, "under the bars"},
    };
    for (const auto& c : cases) {
        tall->table->setContentOffset({0, c.offset});
        tall->table->layoutIfNeeded();
        tall->log.clear();
        const auto result = session.executeLine("tap 2");
        if (c.heard) {
            EXPECT_EQ(result.outcome, Outcome::ok) << c.offset << ": " << result.message;
            EXPECT_EQ(tall->log, std::vector<std::string>{c.heard}) << c.offset;
        } else {
            EXPECT_EQ(result.outcome, Outcome::error) << c.offset;
            EXPECT_TRUE(tall->log.empty()) << c.offset;
            EXPECT_NE(result.message.find(c.reason), std::string::npos) << result.message;
        }
    }
    // A text in a row that nothing listens to says so too.
    tall->table->setContentOffset({0, 0});
    tall->table->layoutIfNeeded();
    const auto text = session.executeLine("tap \"راهنما\"");
    EXPECT_EQ(text.outcome, Outcome::error);
    EXPECT_NE(text.message.find("reaches no control"), std::string::npos) << text.message;
}

// The in-app browser's bar: cancel and refresh in the title view, the back button hidden.
TEST_F(HostSessionActionsTest, BarTitleViewAndItems_AreListedAndBackUsesTheCancel) {
    int refreshed = 0;
    rows->registerAction("Cancel", [this](const UIViewController::Sender&) {
        delegate->navigation->popViewController(false);
    });
    rows->registerAction("Reload", [&refreshed](const UIViewController::Sender&) { ++refreshed; });
    auto title = kit::make<kit::UIView>(CGRect{0, 0, 300, 25});
    auto address = kit::make<kit::UITextField>(CGRect{65, 0, 200, 25});
    address->setText("https://bank.example/pay");
    auto cancel = kit::make<kit::UIButton>(CGRect{0, 0, 25, 25});
    cancel->addTarget(rows->sharedAs<kit::Object>(), "Cancel", kit::UIControlEvents::touchUpInside);
    title->addSubview(address);
    title->addSubview(cancel);
    rows->navigationItem()->setTitleView(title);
    rows->navigationItem()->setHidesBackButton(true);
    auto reload = kit::make<kit::UIBarButtonItem>(
        std::optional<std::string>("\uE0AE"), kit::UIBarButtonItemStyle::plain, rows->sharedAs<kit::Object>(),
        std::optional<std::string>("Reload"));
    rows->navigationItem()->setRightBarButtonItem(reload);
    kit::RunLoop::main().pump();

    const Lines expected{"bar", "  Field [7] \"https://bank.example/pay\"", "  Button [8] \"Cancel\"",
                         "  Button [9] \"Reload\""};
    const auto shown = lines();
    EXPECT_NE(std::search(shown.begin(), shown.end(), expected.begin(), expected.end()), shown.end())
        << ::testing::PrintToString(shown);
    EXPECT_EQ(run("tap 9"), Outcome::ok);
    EXPECT_EQ(run("tap Reload"), Outcome::ok);
    EXPECT_EQ(refreshed, 2);
    EXPECT_EQ(run("back"), Outcome::ok);
    EXPECT_EQ(delegate->navigation->topViewController(), delegate->navigation->viewControllers().front());
}

// A screen presented over the stack: `back` takes its cancel, never the back button under it.
TEST_F(HostSessionActionsTest, Back_OnAPresentedScreen_TapsItsCancel) {
    auto sheet = kit::make<UIViewController>();
    int cancelled = 0;
    addButton(*sheet, "ثبت نظر", 300, "send:", [] {});
    addButton(*sheet, "انصراف", 350, "cancel:", [&cancelled, weak = std::weak_ptr<UIViewController>(sheet)] {
        ++cancelled;
        if (auto shown = weak.lock()) shown->dismiss(false);
    });
    rows->present(sheet, false);
    kit::RunLoop::main().pump();
    EXPECT_EQ(run("back"), Outcome::ok);
    EXPECT_EQ(cancelled, 1);
    EXPECT_EQ(delegate->navigation->topViewController(), rows) << "the stack under it stays";
    // With nothing that closes it, `back` says so.
    auto bare = kit::make<UIViewController>();
    rows->present(bare, false);
    kit::RunLoop::main().pump();
    const auto refused = session.executeLine("back");
    EXPECT_EQ(refused.outcome, Outcome::error);
    EXPECT_NE(refused.message.find("no close or cancel"), std::string::npos) << refused.message;
}

TEST_F(HostSessionActionsTest, Rate_TapsThatStarOfTheRatingAFingerCanSet) {
    auto rating = kit::make<kit::StarRatingView>(CGRect{20, 300, 120, 24});
    rows->view()->addSubview(rating);
    EXPECT_EQ(run("rate 4"), Outcome::error) << "a rating that only shows takes no stars";
    rating->setTouch(kit::StarTouch::enabled);
    double heard = 0;
    rating->onRatingChanged = [&heard](double value) { heard = value; };
    const auto shown = lines();
    EXPECT_NE(std::find(shown.begin(), shown.end(), "Rating [7] \"0\""), shown.end())
        << ::testing::PrintToString(shown);
    EXPECT_EQ(run("rate 4"), Outcome::ok);
    EXPECT_EQ(heard, 4);
    EXPECT_EQ(run("rate 6"), Outcome::error);
    EXPECT_EQ(run("tap 7"), Outcome::error) << "a rating is set with rate";
}

}  // namespace
}  // namespace hosttest
