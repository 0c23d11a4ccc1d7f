/*
 * Builds the product page in code and registers it as a scene of the main storyboard. The
 * storyboard calls makeScreen, which creates the controller and gives it two steps: buildViews
 * makes the table with its header, and connectViews fills it with static sections. Each section
 * helper makes its cells, places the views and stores them in the page's weak outlets, while the
 * cells keep the views alive. Button actions are attached last, because they read those outlets.
 */
#include "product/NewProductDetailsViewController.h"
#include "ui/MainStoryboard.h"
#include "uikit/SceneViews.h"
#include "uikit/UIScreen.h"
#include "uikit/UIStoryboard.h"
#include "uikit/UITableView.h"
#include "uikit/UITableViewCell.h"

namespace app {

namespace {

constexpr const char* kScene = "NewProductDetailsViewController";
// Frames are worked out against this fixed width, whatever the real screen measures.
constexpr kit::CGFloat kWidth = 375;

using Section = kit::UITableViewController::StaticSection;
using Cells = std::vector<std::shared_ptr<kit::UITableViewCell>>;

std::shared_ptr<kit::UITableViewCell> cell(kit::CGFloat height) {
    auto made = kit::make<kit::UITableViewCell>(kit::UITableViewCellStyle::default_, std::nullopt);
    made->setFrame({0, 0, kWidth, height});
    return made;
}

template <class View>
std::shared_ptr<View> put(const std::shared_ptr<kit::UITableViewCell>& row, kit::CGRect frame) {
    // The returned pointer usually ends in a weak outlet, so adding the view to the row is what
    // keeps it alive. The frame is relative to the row's content view.
    auto view = kit::make<View>(frame);
    row->contentView()->addSubview(view);
    return view;
}

std::shared_ptr<kit::UIView> buildViews(kit::UIViewController&) {
    auto table = kit::make<kit::UITableView>(kit::CGRect{0, 0, kWidth, 667}, kit::UITableViewStyle::grouped);
    table->setTableHeaderView(kit::make<kit::UIView>(kit::CGRect{0, 0, kWidth, 300}));
    return table;
}

Section nameSection(NewProductDetailsViewController& page) {
    auto name = cell(60);
    page.lbl_title = put<kit::UILabel>(name, {8, 8, kWidth - 16, 44});
    auto prices = cell(120);
    page.lbl_price = put<kit::UILabel>(prices, {8, 8, 180, 24});
    page.lbl_oldPrice = put<kit::UILabel>(prices, {8, 36, 180, 20});
    auto badge = put<kit::UIView>(prices, {200, 8, 60, 24});
    // The label belongs inside the badge, not directly in the row, so it is made without put and
    // its frame starts at the badge's own corner.
    auto off = kit::make<kit::UILabel>(kit::CGRect{0, 0, 60, 24});
    badge->addSubview(off);
    page.lbl_off = off;
    page.btn_addToCart = put<kit::UIButton>(prices, {8, 64, kWidth - 16, 44});
    return {.cells = {name, prices}};
}

Section buttonsSection(NewProductDetailsViewController& page) {
    auto buttons = cell(60);
    // Each button is 375 / 2 - 12 = 175.5 wide. The first spans 8 to 183.5 and the second 191.5 to
    // 367, which leaves 8 at both edges and between them.
    page.btn_compare = put<kit::UIButton>(buttons, {8, 8, kWidth / 2 - 12, 44});
    page.btn_comments = put<kit::UIButton>(buttons, {kWidth / 2 + 4, 8, kWidth / 2 - 12, 44});
    return {.cells = {buttons}};
}

Section descriptionSection(NewProductDetailsViewController& page) {
    // The web view's 160 and the button's 40 fill the row's 200, the same figure as the collapsed
    // height used when the description is measured.
    auto row = cell(200);
    page.txv_desc = put<kit::UIWebView>(row, {8, 0, kWidth - 16, 160});
    page.btn_showMore = put<kit::UIButton>(row, {8, 160, kWidth - 16, 40});
    return {.cells = {row}};
}

Section tabsSection(NewProductDetailsViewController& page) {
    Cells rows;
    // The two arrays run in parallel: entry i of each goes into the same row. The first five pairs
    // are the text tabs that setupCustomTabs picks by position, and the sixth is the seller's, so
    // a new pair must be added to both arrays and to the loop's count.
    std::weak_ptr<kit::UILabel>* titles[] = {&page.lbl_ct_1, &page.lbl_ct_2, &page.lbl_ct_3,
                                             &page.lbl_ct_4, &page.lbl_ct_5, &page.lbl_ct_sellerTitle};
    std::weak_ptr<kit::UITextView>* texts[] = {&page.txv_ct_1, &page.txv_ct_2, &page.txv_ct_3,
                                               &page.txv_ct_4, &page.txv_ct_5, &page.txv_ct_sellerdesc};
    for (int i = 0; i < 6; ++i) {
        auto row = cell(120);
        *titles[i] = put<kit::UILabel>(row, {8, 4, kWidth - 16, 24});
        *texts[i] = put<kit::UITextView>(row, {8, 32, kWidth - 16, 84});
        rows.push_back(row);
    }
    return {.cells = rows};
}

void connectViews(kit::UIViewController& owner, const std::shared_ptr<kit::UIView>&) {
    // A cast to a reference throws std::bad_cast for another controller type, so this function may
    // only be attached to the product page, as makeScreen does.
    auto& page = dynamic_cast<NewProductDetailsViewController&>(owner);
    auto specs = cell(5);
    page.btn_specs = put<kit::UIButton>(specs, {0, 0, kWidth, 5});
    auto rating = cell(100);
    page.lbl_starRate = put<kit::UILabel>(rating, {8, 8, 80, 24});
    auto related = cell(320);
    page.pn_relatedProducts = put<kit::UIView>(related, {0, 0, kWidth, 320});
    // The order here sets the section indexes, with the description fourth at index 3. The page
    // compares index paths with section numbers, so moving an entry means changing those numbers
    // too.
    page.setStaticSections({nameSection(page),
                            {.cells = {specs}},
                            buttonsSection(page),
                            descriptionSection(page),
                            {.cells = {rating}},
                            tabsSection(page),
                            {.cells = {related}}});
    // The sections make the buttons, so they are wired once all are there.
    auto target = page.sharedAs<kit::Object>();
    // The weak pointers are copied into this array, so an outlet filled after this point would not
    // get its action.
    const std::pair<std::weak_ptr<kit::UIButton>, const char*> actions[] = {
        {page.btn_compare, "btn_compare:"},
        {page.btn_comments, "btn_comments:"},
        {page.btn_specs, "btn_specs:"},
        {page.btn_addToCart, "btn_AddToCart:"}};
    for (const auto& [button, action] : actions)
        if (auto shown = button.lock()) shown->addTarget(target, action, kit::UIControlEvents::touchUpInside);
}

std::shared_ptr<kit::UIViewController> makeScreen() {
    auto screen = kit::make<NewProductDetailsViewController>(kit::Coder{});
    kit::setSceneViews(*screen, {buildViews, connectViews});
    return screen;
}

}  // namespace

void NewProductDetailsViewController::registerScene() {
    // The check lets registerScene be called repeatedly while the scene is registered once.
    if (!kit::UIStoryboard::hasScene(kMainStoryboard, kScene))
        kit::UIStoryboard::registerScene(kMainStoryboard, kScene, makeScreen);
}

}  // namespace app
