// The quantity chooser's scene: its views and outlets, as the storyboard lays them out.
#include "product/ChooseCountViewController.h"
#include "strips/StripOutlets.h"
#include "ui/MyLocalizeButton.h"
#include "uikit/SceneViews.h"
#include "uikit/UIStoryboard.h"

namespace app {

namespace {

// One string serves as both the storyboard's name and the name of its only scene registered here.
constexpr const char* kStoryboard = "ChooseCountViewController";
constexpr kit::CGFloat kWidth = 375;
constexpr kit::CGFloat kHeight = 334;

using StripOutlets::find;
using StripOutlets::named;

// The outlet name given here is what connectViews searches for. The button's action is attached
// there, not here.
std::shared_ptr<kit::UIButton> titledButton(const char* outlet, const kit::CGRect& frame, const char* title) {
    auto button = named<MyLocalizeButton>(outlet, frame);
    button->setTitle(std::string(title), kit::UIControlState::normal);
    return button;
}

// Lays out the views for a width of 375 and names them for connectViews. In the middle row the
// minus button spans 16 to 56, the slider 64 to 215, the plus button 223 to 263, and the picker
// starts at 279.
std::shared_ptr<kit::UIView> buildViews(kit::UIViewController&) {
    auto root = kit::make<kit::UIView>(kit::Coder{});
    root->setFrame({0, 0, kWidth, kHeight});
    root->setBackgroundColor(kit::UIColor::white());
    root->addSubview(named<kit::UIView>("pn_topbar", {0, 0, kWidth, 44}));
    root->addSubview(named<kit::UIImageView>("img_image", {kWidth - 96, 52, 80, 80}));
    root->addSubview(named<kit::UILabel>("lbl_title", {16, 52, kWidth - 120, 40}));
    auto pricePanel = named<kit::UIView>("pn_pricePanel", {16, 92, kWidth - 120, 40});
    pricePanel->addSubview(named<kit::UILabel>("lbl_price", {0, 0, kWidth - 120, 40}));
    root->addSubview(pricePanel);
    root->addSubview(named<kit::UIPickerView>("pickerView", {kWidth - 96, 140, 80, 100}));
    root->addSubview(titledButton("btn_decrease", {16, 150, 40, 40}, "-"));
    auto slider = named<kit::UISlider>("slider", {64, 150, kWidth - 224, 40});
    // The picker's first row and the minimum label are 1, so the slider starts there too.
    slider->setMaximumValue(1);
    slider->setMinimumValue(1);
    slider->setValue(1);
    root->addSubview(slider);
    root->addSubview(titledButton("btn_increase", {kWidth - 152, 150, 40, 40}, "+"));
    root->addSubview(named<kit::UILabel>("lbl_count_min", {64, 194, 60, 24}));
    // Centres the 60-point label under the slider: 64 + 151 / 2 - 30 = 109.5, so both have their
    // middle at 139.5.
    root->addSubview(named<kit::UILabel>("lbl_count", {64 + (kWidth - 224) / 2 - 30, 194, 60, 24}));
    // The label spans 155 to 215 and so ends flush with the slider's right edge.
    root->addSubview(named<kit::UILabel>("lbl_count_max", {kWidth - 220, 194, 60, 24}));
    root->addSubview(titledButton("btn_addToCart", {96, 270, kWidth - 112, 48}, "افزودن به سبد خرید"));
    root->addSubview(titledButton("btn_close", {16, 270, 72, 48}, "بستن"));
    return root;
}

// Fills the controller's weak outlets, while the view tree under root holds the views themselves.
// An owner of another class makes the reference cast throw std::bad_cast.
void connectViews(kit::UIViewController& owner, const std::shared_ptr<kit::UIView>& root) {
    auto& screen = dynamic_cast<ChooseCountViewController&>(owner);
    screen.pn_topbar = find<kit::UIView>(root, "pn_topbar");
    screen.img_image = find<kit::UIImageView>(root, "img_image");
    screen.lbl_title = find<kit::UILabel>(root, "lbl_title");
    screen.pn_pricePanel = find<kit::UIView>(root, "pn_pricePanel");
    screen.lbl_price = find<kit::UILabel>(root, "lbl_price");
    screen.pickerView = find<kit::UIPickerView>(root, "pickerView");
    screen.slider = find<kit::UISlider>(root, "slider");
    screen.lbl_count_min = find<kit::UILabel>(root, "lbl_count_min");
    screen.lbl_count = find<kit::UILabel>(root, "lbl_count");
    screen.lbl_count_max = find<kit::UILabel>(root, "lbl_count_max");
    auto self = owner.sharedAs<kit::Object>();
    // Each row ties a button to the field that remembers it and to its action. The field is null
    // for btn_close, which needs an action but has no outlet in the controller.
    const struct {
        const char* outlet;
        std::weak_ptr<kit::UIButton>* field;
        const char* action;
    } buttons[] = {{"btn_addToCart", &screen.btn_addToCart, "btn_addToCart:"},
                   {"btn_increase", &screen.btn_increase, "Btn_increase:"},
                   {"btn_decrease", &screen.btn_decrease, "Btn_decrease:"},
                   {"btn_close", nullptr, "btn_closePanel:"}};
    for (const auto& entry : buttons) {
        auto button = find<kit::UIButton>(root, entry.outlet);
        // A button that is not found is passed over, which leaves its field empty. The controller
        // locks these fields and tests them before it changes a button.
        if (!button) continue;
        if (entry.field) *entry.field = button;
        // This is the single step or tap. For plus and minus, connectControls later adds the
        // touch-down and release actions that run the repeat.
        button->addTarget(self, entry.action, kit::UIControlEvents::touchUpInside);
    }
}

// Attaches the builder and the connector before handing the controller out, so its view can be
// loaded from them.
std::shared_ptr<kit::UIViewController> makeScreen() {
    auto screen = kit::make<ChooseCountViewController>(kit::Coder{});
    kit::setSceneViews(*screen, {buildViews, connectViews});
    return screen;
}

}  // namespace

void ChooseCountViewController::registerScene() {
    // Leaving early also skips the choice of the initial scene, which therefore happens once,
    // together with the first registration.
    if (kit::UIStoryboard::hasScene(kStoryboard, kStoryboard)) return;
    kit::UIStoryboard::registerScene(kStoryboard, kStoryboard, makeScreen);
    // The scene is registered first, so the name set as initial already refers to a known scene.
    kit::UIStoryboard::setInitialScene(kStoryboard, kStoryboard);
}

}  // namespace app
