// The map picker's scene: a map filling the screen, the marker over its middle, the choose button at the
// foot and a long press on the map that drops a pin where it is held.
#include "forms/MyMapViewController.h"
#include "strips/StripOutlets.h"
#include "ui/MainStoryboard.h"
#include "ui/MyLocalizeButton.h"
#include "uikit/SceneViews.h"
#include "uikit/UIImage.h"
#include "uikit/UILongPressGestureRecognizer.h"
#include "uikit/UIStoryboard.h"

namespace app {

namespace {

constexpr const char* kScene = "MyMapViewController";
constexpr kit::CGFloat kWidth = 375;
constexpr kit::CGFloat kHeight = 667;
constexpr kit::CGFloat kMarker = 40;

using StripOutlets::find;
using StripOutlets::named;

// The map is added first so that the marker and the button lie above it. The names given here are
// the keys connectViews searches for, so a renamed view must change in both places. The marker's
// frame works out as x = (375 - 40) / 2 = 167.5 and y = 333.5 - 40 = 293.5, which puts its lower
// edge at 333.5, half the map's height.
std::shared_ptr<kit::UIView> buildViews(kit::UIViewController&) {
    auto root = kit::make<kit::UIView>(kit::Coder{});
    root->setFrame({0, 0, kWidth, kHeight});
    root->setBackgroundColor(kit::UIColor::white());
    root->addSubview(named<kit::MKMapView>("mapView", {0, 0, kWidth, kHeight}));
    // The marker's foot stands on the map's middle.
    auto marker =
        named<kit::UIImageView>("img_pin", {(kWidth - kMarker) / 2, kHeight / 2 - kMarker, kMarker, kMarker});
    marker->setImage(kit::UIImage::named("map_pin"));
    marker->setContentMode(kit::UIViewContentMode::scaleAspectFit);
    // Lets drags and long presses that begin on the marker reach the map beneath it.
    marker->setUserInteractionEnabled(false);
    root->addSubview(marker);
    auto choose = named<MyLocalizeButton>("btn_chooseAddress", {16, kHeight - 72, kWidth - 32, 52});
    choose->setTitle(std::string("انتخاب این محل"), kit::UIControlState::normal);
    root->addSubview(choose);
    return root;
}

// The owner must be a MyMapViewController, as the reference cast throws std::bad_cast for another
// class. The outlets are weak, so the view tree under root is what keeps the views alive.
void connectViews(kit::UIViewController& owner, const std::shared_ptr<kit::UIView>& root) {
    auto& screen = dynamic_cast<MyMapViewController&>(owner);
    auto self = owner.sharedAs<kit::Object>();
    auto map = find<kit::MKMapView>(root, "mapView");
    screen.mapView = map;
    screen.img_pin = find<kit::UIImageView>(root, "img_pin");
    if (auto choose = find<kit::UIButton>(root, "btn_chooseAddress")) {
        screen.btn_chooseAddress = choose;
        choose->addTarget(self, "btn_chooseaddress:", kit::UIControlEvents::touchUpInside);
    }
    // The action is named by a string that the compiler can't check against the screen's methods.
    if (map)
        map->addGestureRecognizer(kit::make<kit::UILongPressGestureRecognizer>(
            self, std::string("actionDropPinWithGestureRecognizer:")));
}

std::shared_ptr<kit::UIViewController> makeScreen() {
    auto screen = kit::make<MyMapViewController>(kit::Coder{});
    kit::setSceneViews(*screen, {buildViews, connectViews});
    return screen;
}

}  // namespace

// The check makes a repeated call harmless. What is registered is the makeScreen function, not a
// finished screen.
void MyMapViewController::registerScene() {
    if (kit::UIStoryboard::hasScene(kMainStoryboard, kScene)) return;
    kit::UIStoryboard::registerScene(kMainStoryboard, kScene, makeScreen);
}

}  // namespace app
