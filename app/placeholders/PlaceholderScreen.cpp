#include "placeholders/PlaceholderScreen.h"

#include "uikit/UILabel.h"
#include "uikit/UIScreen.h"
#include "uikit/UITableView.h"
#include "uikit/UITableViewController.h"

namespace app {

namespace {

constexpr kit::CGFloat kLabelHeight = 44;
constexpr kit::CGFloat kMargin = 16;

std::shared_ptr<kit::UILabel> classNameLabel(const kit::UIViewController& owner, kit::CGFloat top) {
    const kit::CGRect screen = kit::UIScreen::main().bounds();
    // A margin on both sides: a screen 390 wide gives a label 358 wide.
    auto label =
        kit::make<kit::UILabel>(kit::CGRect{kMargin, top, screen.width() - 2 * kMargin, kLabelHeight});
    label->setTextAlignment(kit::NSTextAlignment::center);
    label->setText(owner.className());
    return label;
}

std::shared_ptr<kit::UIView> buildPlaceholderRoot(kit::UIViewController& owner) {
    const kit::CGRect screen = kit::UIScreen::main().bounds();
    // A table screen gets a table as its root view, with the label at the top of the header.
    if (dynamic_cast<kit::UITableViewController*>(&owner)) {
        auto table = kit::make<kit::UITableView>(screen, kit::UITableViewStyle::plain);
        table->setTableHeaderView(classNameLabel(owner, 0));
        return table;
    }
    auto root = kit::make<kit::UIView>(screen);
    root->setBackgroundColor(kit::UIColor::white());
    // Centres the label vertically: a height of 844 gives a top of (844 - 44) / 2 = 400.
    root->addSubview(classNameLabel(owner, (screen.height() - kLabelHeight) / 2));
    return root;
}

}  // namespace

kit::SceneViews placeholderSceneViews() {
    return {buildPlaceholderRoot, {}};
}

}  // namespace app
