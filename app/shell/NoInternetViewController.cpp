/*
 * Builds the offline screen in code and answers its try-again button. sceneViews hands over two
 * steps: buildViews makes the view tree and tags the views with identifiers, then connectOutlets
 * finds them by those identifiers, fills the controller's outlets and gives the button its action.
 * postInit registers the handler under the same action name, so a tap reaches btn_tryagain_. The
 * identifiers and the action name are plain strings that have to agree on both sides.
 */
#include "shell/NoInternetViewController.h"

#include <string>

#include "ui/GlobalFunctions.h"
#include "ui/MyLocalizeButton.h"
#include "ui/MyLocalizeLabel.h"
#include "ui/UIColorExt.h"
#include "uikit/UIControl.h"
#include "uikit/UIFont.h"
#include "uikit/UIImage.h"
#include "uikit/UIScreen.h"

namespace app {

namespace {

constexpr const char* kTryAgainAction = "btn_tryagain:";
constexpr const char* kMessage = "اتصال به اینترنت برقرار نیست";
constexpr const char* kTryAgain = "تلاش مجدد";
constexpr const char* kWifiImage = "ic_wifi";

constexpr kit::CGFloat kImageSide = 96;
constexpr kit::CGFloat kMargin = 24;
constexpr kit::CGFloat kLabelHeight = 60;
constexpr kit::CGFloat kButtonWidth = 160;
constexpr kit::CGFloat kButtonHeight = 44;
constexpr kit::CGFloat kFontSize = 15;

std::shared_ptr<kit::UIView> buildViews(kit::UIViewController&) {
    const kit::CGRect screen = kit::UIScreen::main().bounds();
    auto root = kit::make<kit::UIView>(kit::Coder{});
    root->setFrame(screen);
    root->setBackgroundColor(kit::UIColor::white());

    auto panel = kit::make<kit::UIView>(kit::Coder{});
    panel->setFrame(screen);
    panel->setAccessibilityIdentifier("vw_container");
    root->addSubview(panel);

    // Everything is placed from the vertical middle. On a 320 by 568 screen it is 284: the picture
    // spans y 164 to 260, the message 284 to 344, and the button starts at 368.
    const kit::CGFloat middle = screen.height() / 2;
    auto picture = kit::make<kit::UIImageView>(kit::Coder{});
    picture->setFrame(
        {(screen.width() - kImageSide) / 2, middle - kImageSide - kMargin, kImageSide, kImageSide});
    picture->setImage(kit::UIImage::named(kWifiImage));
    picture->setContentMode(kit::UIViewContentMode::scaleAspectFit);
    picture->setAccessibilityIdentifier("img_wifi");
    panel->addSubview(picture);

    auto message = kit::make<MyLocalizeLabel>(kit::Coder{});
    message->setFrame({kMargin, middle, screen.width() - 2 * kMargin, kLabelHeight});
    message->setText(std::string(kMessage));
    message->setTextAlignment(kit::NSTextAlignment::center);
    message->setNumberOfLines(0);
    message->setTextColor(kit::UIColor::white());
    message->setFont(kit::UIFont::systemFont(kFontSize));
    message->setAccessibilityIdentifier("lbl_nointernet");
    panel->addSubview(message);

    auto button = kit::make<MyLocalizeButton>(kit::Coder{});
    button->setFrame(
        {(screen.width() - kButtonWidth) / 2, middle + kLabelHeight + kMargin, kButtonWidth, kButtonHeight});
    button->setTitle(std::string(kTryAgain), kit::UIControlState::normal);
    button->setTitleColor(kit::UIColor::white(), kit::UIControlState::normal);
    button->setAccessibilityIdentifier("btn_tryagain");
    panel->addSubview(button);
    return root;
}

// The scene's views by their outlet names.
std::shared_ptr<kit::UIView> outlet(const std::shared_ptr<kit::UIView>& view, const std::string& name) {
    // Depth first, starting with the view itself; the first match wins, so identifiers have to be
    // unique within the tree.
    if (view->accessibilityIdentifier() == name) return view;
    for (const auto& child : view->subviews()) {
        if (auto found = outlet(child, name)) return found;
    }
    return nullptr;
}

void connectOutlets(kit::UIViewController& owner, const std::shared_ptr<kit::UIView>& root) {
    // A cast to a reference throws std::bad_cast for any other controller class, so these views
    // belong to this screen alone.
    auto& screen = dynamic_cast<NoInternetViewController&>(owner);
    screen.vw_container = outlet(root, "vw_container");
    // The cast yields null both when no view has the name and when it is of another class; the
    // outlet then stays empty. The outlets are weak, and the view tree keeps the views alive.
    screen.img_wifi = std::dynamic_pointer_cast<kit::UIImageView>(outlet(root, "img_wifi"));
    screen.lbl_nointernet = std::dynamic_pointer_cast<kit::UILabel>(outlet(root, "lbl_nointernet"));
    auto button = std::dynamic_pointer_cast<kit::UIButton>(outlet(root, "btn_tryagain"));
    screen.btn_tryagain = button;
    if (button)
        button->addTarget(owner.sharedAs<kit::Object>(), kTryAgainAction,
                          kit::UIControlEvents::touchUpInside);
}

}  // namespace

NoInternetViewController::NoInternetViewController(const kit::Coder& coder) : kit::UIViewController(coder) {}

void NoInternetViewController::postInit() {
    kit::UIViewController::postInit();
    // Uses the constant that connectOutlets gives the button; a different name here would leave
    // taps without this handler.
    registerAction(kTryAgainAction, &NoInternetViewController::btn_tryagain_);
}

kit::SceneViews NoInternetViewController::sceneViews() {
    return {buildViews, connectOutlets};
}

void NoInternetViewController::viewDidLoad() {
    kit::UIViewController::viewDidLoad();
    if (auto panel = vw_container.lock())
        panel->setBackgroundColor(UIColorExt::color(UIColorExt::my::navigtionbar, "FF"));
}

void NoInternetViewController::btn_tryagain_(const kit::Object::Sender&) {
    if (!GlobalFunctions::isConnectedToNetwork()) return;
    // The closure may let go of whatever keeps this screen presented.
    auto keepAlive = sharedAs<NoInternetViewController>();
    // An empty std::function throws when called, hence the test. The callback runs before the
    // dismissal, so the screen has not yet been told to go while it works.
    if (callback) callback();
    dismiss(true);
}

}  // namespace app
