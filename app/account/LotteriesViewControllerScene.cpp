/*
 * Builds the lotteries screen's views in code and registers them as a scene of the main
 * storyboard. When the scene is instantiated, buildViews makes a tree of named views and
 * connectViews looks the same names up to fill the screen's outlets, so a name changed in one must
 * change in the other. The root owns the views, while the screen refers to them weakly.
 */
#include "account/LotteriesViewController.h"
#include "account/LotteryListTableCell.h"
#include "strips/StripOutlets.h"
#include "ui/MainStoryboard.h"
#include "ui/MyLocalizeButton.h"
#include "ui/MyLocalizeTextField.h"
#include "uikit/SceneViews.h"
#include "uikit/UIButton.h"
#include "uikit/UIScreen.h"
#include "uikit/UIStackView.h"
#include "uikit/UIStoryboard.h"
#include "uikit/UITableView.h"
#include "uikit/UITextField.h"

// The lotteries scene: the code entry and its button in a strip on top, the list below.
namespace app {

namespace {

using StripOutlets::find;
using StripOutlets::named;

constexpr const char* kScene = "LotteriesViewController";
constexpr const char* kCell = "LotteryListTableCell";
// Height of the top strip and also the table's top edge; the table's height is reduced by it so
// that the list ends at the screen's bottom.
constexpr kit::CGFloat kStrip = 64;

std::shared_ptr<kit::UIView> buildViews(kit::UIViewController&) {
    const kit::CGRect screen = kit::UIScreen::main().bounds();
    const kit::CGFloat width = screen.width();
    auto root = kit::make<kit::UIView>(kit::Coder{});
    root->setFrame(screen);
    auto strip = named<kit::UIView>("vw_addCode", {0, 0, width, kStrip});
    // On a width of 375 the stack spans 8 to 367. The entry inside it is 239 wide and ends at 247,
    // just where the button starts; the button ends at 367.
    auto stack = named<kit::UIStackView>("stv_fields", {8, 10, width - 16, 44});
    auto code = named<MyLocalizeTextField>("txt_code", {0, 0, width - 136, 44});
    code->setPlaceholder(std::string("کد قرعه کشی"));
    auto button = named<MyLocalizeButton>("btn_addCode", {width - 128, 10, 120, 44});
    button->setTitle(std::string("ثبت کد"), kit::UIControlState::normal);
    stack->addSubview(code);
    strip->addSubview(stack);
    // Added after the stack, which reaches under the button, so the button lies on top.
    strip->addSubview(button);
    root->addSubview(strip);
    auto table = named<kit::UITableView>("tableView", {0, kStrip, width, screen.height() - kStrip});
    // The table calls this to make a cell; the identifier is the one the list screen asks for when
    // it dequeues.
    table->registerNib(
        [] { return kit::make<LotteryListTableCell>(kit::UITableViewCellStyle::default_, kCell); }, kCell);
    table->setRowHeight(86);
    root->addSubview(table);
    return root;
}

void connectViews(kit::UIViewController& owner, const std::shared_ptr<kit::UIView>& root) {
    // A reference cast throws for any other kind of screen, so these two functions work only as a
    // pair with this class.
    auto& screen = dynamic_cast<LotteriesViewController&>(owner);
    screen.txt_code = find<kit::UITextField>(root, "txt_code");
    screen.stv_fields = find<kit::UIStackView>(root, "stv_fields");
    StripOutlets::connectButton(owner, root, screen.btn_addCode, "btn_addCode", "btn_addCodeWithSender:");
    auto table = find<kit::UITableView>(root, "tableView");
    screen.tableView = table;
    if (table) {
        auto self = owner.sharedAs<LotteriesViewController>();
        // Weak, because the screen's view tree holds the table and a strong link back would keep
        // both alive.
        table->setDataSource(std::weak_ptr<kit::UITableViewDataSource>(self));
        table->setDelegate(std::weak_ptr<kit::UITableViewDelegate>(self));
    }
}

}  // namespace

void LotteriesViewController::registerScene() {
    // Makes repeated calls harmless: an existing registration is kept.
    if (kit::UIStoryboard::hasScene(kMainStoryboard, kScene)) return;
    kit::UIStoryboard::registerScene(kMainStoryboard, kScene, [] {
        auto screen = kit::make<LotteriesViewController>(kit::Coder{});
        kit::setSceneViews(*screen, {buildViews, connectViews});
        return std::static_pointer_cast<kit::UIViewController>(screen);
    });
}

}  // namespace app
