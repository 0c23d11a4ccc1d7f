// The new-review form's scene: a panel with a title band, the three fields with their captions, the stars
// and the two buttons; the success panel stays hidden.
#include "product/NewCommentViewController.h"
#include "strips/StripOutlets.h"
#include "ui/MainStoryboard.h"
#include "uikit/SceneViews.h"
#include "uikit/UIScreen.h"
#include "uikit/UIStoryboard.h"
#include "uikit/UIViewConstraints.h"

namespace app {

namespace {

constexpr const char* kScene = "NewCommentViewController";
// Side margin used twice: between screen and panel, and again between the panel and its contents.
constexpr kit::CGFloat kMargin = 16;
constexpr kit::CGFloat kPanelTop = 96;
// Both the panel's frame and its height constraint use this value, so the two agree at the start.
// The contents need to fit: entries and stars end at 316, while the bottom strip starts at 400 -
// 56 = 344.
constexpr kit::CGFloat kPanelHeight = 400;
constexpr kit::CGFloat kBand = 44;
constexpr kit::CGFloat kLine = 24;
constexpr kit::CGFloat kField = 36;

using StripOutlets::find;
using StripOutlets::named;

// A caption over its field, from the top `y`; gives the next free top.
kit::CGFloat addEntry(kit::UIView& panel, const char* caption, const char* field, kit::CGFloat y,
                      kit::CGFloat height = kField) {
    // The width comes from the panel's bounds, so the panel needs its final frame before the first
    // entry is added.
    const kit::CGFloat width = panel.bounds().width() - 2 * kMargin;
    auto label = named<kit::UILabel>(caption, {kMargin, y, width, kLine});
    label->setTextAlignment(kit::NSTextAlignment::right);
    panel.addSubview(label);
    auto entry = named<kit::UITextField>(field, {kMargin, y + kLine, width, height});
    entry->setTextAlignment(kit::NSTextAlignment::right);
    panel.addSubview(entry);
    // The 8 is the gap below the field. The first entry starts at 44 + 8 = 52 and returns 52 + 24
    // + 36 + 8 = 120, the second returns 188, and the double-height text entry returns 292, which
    // is where the stars go.
    return y + kLine + height + 8;
}

std::shared_ptr<kit::UIView> buildPanel(kit::CGFloat width) {
    // The panel keeps a margin on both sides, so a 375 point screen gives a panel 343 wide. The
    // names given here and below are the keys by which connectViews later finds the views.
    auto panel = named<kit::UIView>("vw_container", {kMargin, kPanelTop, width - 2 * kMargin, kPanelHeight});
    panel->setBackgroundColor(kit::UIColor::white());
    const kit::CGFloat inner = panel->bounds().width();
    auto band = named<kit::UIView>("vw_toppanel", {0, 0, inner, kBand});
    auto title = named<kit::UILabel>("lbl_panelTitle", {kMargin, 0, inner - 2 * kMargin, kBand});
    title->setTextAlignment(kit::NSTextAlignment::center);
    band->addSubview(title);
    panel->addSubview(band);
    kit::CGFloat y = addEntry(*panel, "lbl_name", "txt_name", kBand + 8);
    y = addEntry(*panel, "lbl_email", "txt_email", y);
    y = addEntry(*panel, "lbl_text", "txt_text", y, 2 * kField);
    // Centred by hand: half the inner width less 60, which is half of the 120 point width.
    auto rating = named<kit::StarRatingView>("vw_rating", {inner / 2 - 60, y, 120, kLine});
    // The shopper picks the stars with a finger, as the scene lets them.
    rating->setTouch(kit::StarTouch::enabled);
    panel->addSubview(rating);
    auto bottom = named<kit::UIView>("vw_bottompanel", {0, kPanelHeight - 56, inner, 56});
    // Two equal buttons share the width left by three margins: one at each edge and one between
    // them. For an inner width of 343 each is 147.5 wide, cancel starting at 16 and add at 179.5.
    const kit::CGFloat half = (inner - 3 * kMargin) / 2;
    bottom->addSubview(named<kit::UIButton>("btn_add", {2 * kMargin + half, 8, half, 40}));
    bottom->addSubview(named<kit::UIButton>("btn_cancel", {kMargin, 8, half, 40}));
    panel->addSubview(bottom);
    // Added last, so it lies over the form once it is unhidden. It takes the panel's bounds, not
    // its frame, because its position is counted inside the panel.
    auto success = named<kit::UIView>("vw_success", panel->bounds());
    success->addSubview(named<kit::UIImageView>("img_success", {inner / 2 - 50, 120, 100, 100}));
    success->setHidden(true);
    panel->addSubview(success);
    // With no second item this is a fixed height: the constant alone counts. connectViews picks it
    // out by its height attribute and keeps it in vw_heightCons, so the height can be changed
    // later through its constant.
    auto height = kit::make<kit::NSLayoutConstraint>(panel, kit::NSLayoutAttribute::height,
                                                     kit::NSLayoutRelation::equal, nullptr,
                                                     kit::NSLayoutAttribute::notAnAttribute, 1, kPanelHeight);
    panel->addConstraint(height);
    return panel;
}

std::shared_ptr<kit::UIView> buildViews(kit::UIViewController&) {
    const kit::CGRect screen = kit::UIScreen::main().bounds();
    auto root = kit::make<kit::UIView>(screen);
    root->addSubview(buildPanel(screen.width()));
    return root;
}

// Fills the form's weak outlets from the built tree, which keeps the views alive. Each name must
// match one used in buildPanel, since the compiler cannot check the strings. The reference cast
// throws if the owner is another kind of controller.
void connectViews(kit::UIViewController& owner, const std::shared_ptr<kit::UIView>& root) {
    auto& form = dynamic_cast<NewCommentViewController&>(owner);
    form.lbl_panelTitle = find<kit::UILabel>(root, "lbl_panelTitle");
    form.lbl_name = find<kit::UILabel>(root, "lbl_name");
    form.lbl_email = find<kit::UILabel>(root, "lbl_email");
    form.lbl_text = find<kit::UILabel>(root, "lbl_text");
    form.txt_email = find<kit::UITextField>(root, "txt_email");
    form.txt_name = find<kit::UITextField>(root, "txt_name");
    form.txt_text = find<kit::UITextField>(root, "txt_text");
    form.vw_rating = find<kit::StarRatingView>(root, "vw_rating");
    form.vw_container = find<kit::UIView>(root, "vw_container");
    form.vw_toppanel = find<kit::UIView>(root, "vw_toppanel");
    form.vw_bottompanel = find<kit::UIView>(root, "vw_bottompanel");
    form.img_success = find<kit::UIImageView>(root, "img_success");
    form.vw_success = find<kit::UIView>(root, "vw_success");
    if (auto panel = form.vw_container.lock()) {
        // If the panel ever has several height constraints, the last one in the list ends up in
        // the outlet.
        for (const auto& rule : panel->constraints()) {
            if (rule->firstAttribute() == kit::NSLayoutAttribute::height) form.vw_heightCons = rule;
        }
    }
    auto self = owner.sharedAs<kit::Object>();
    const struct {
        const char* outlet;
        std::weak_ptr<kit::UIButton>* field;
        const char* action;
    } buttons[] = {{"btn_add", &form.btn_add, "btn_addComment:"},
                   {"btn_cancel", &form.btn_cancel, "btn_addCancel:"}};
    // Each row ties a button's name to its outlet field and its action. A button that is not found
    // is skipped, leaving its outlet empty and the other button still connected.
    for (const auto& entry : buttons) {
        auto button = find<kit::UIButton>(root, entry.outlet);
        if (!button) continue;
        *entry.field = button;
        button->addTarget(self, entry.action, kit::UIControlEvents::touchUpInside);
    }
}

}  // namespace

// A second call returns at once, so the scene is registered a single time. The factory captures
// nothing and makes a new form for each request.
void NewCommentViewController::registerScene() {
    if (kit::UIStoryboard::hasScene(kMainStoryboard, kScene)) return;
    kit::UIStoryboard::registerScene(kMainStoryboard, kScene, [] {
        auto form = kit::make<NewCommentViewController>(kit::Coder{});
        kit::setSceneViews(*form, {buildViews, connectViews});
        return std::static_pointer_cast<kit::UIViewController>(form);
    });
}

}  // namespace app
