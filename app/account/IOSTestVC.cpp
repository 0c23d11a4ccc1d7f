/*
 * Builds, wires and runs a small confirmation screen. The registered factory creates the screen
 * and hands it two functions: one lays out the views, the other stores them in weak outlets and
 * points the button at an action name. postInit binds that same name to the close handler, and
 * viewDidLoad styles whatever the outlets still reach.
 */
#include "account/IOSTestVC.h"

#include <string>

#include "services/IconFont.h"
#include "ui/MainStoryboard.h"
#include "ui/UIColorExt.h"
#include "ui/UIViewExt.h"
#include "uikit/SceneViews.h"
#include "uikit/UILabel.h"
#include "uikit/UIScreen.h"
#include "uikit/UIStoryboard.h"

namespace app {

namespace {

constexpr const char* kClose = "btn_close:";
constexpr kit::CGFloat kCheckSize = 150;

std::shared_ptr<kit::UIView> buildViews(kit::UIViewController&) {
    const kit::CGRect bounds = kit::UIScreen::main().bounds();
    const kit::CGFloat width = bounds.size.width;
    auto root = kit::make<kit::UIView>(bounds);
    // Centres the square: on a 375-wide screen x is (375 - 150) / 2 = 112.5. It ends at y 270, 20
    // above the message.
    auto check =
        kit::make<kit::UIImageView>(kit::CGRect{(width - kCheckSize) / 2, 120, kCheckSize, kCheckSize});
    root->addSubview(check);
    auto message = kit::make<kit::UILabel>(kit::CGRect{16, 290, width - 32, 60});
    message->setText("سفارش شما با موفقیت ثبت شد.");
    message->setTextAlignment(kit::NSTextAlignment::center);
    message->setNumberOfLines(0);
    root->addSubview(message);
    auto close = kit::make<kit::UIButton>(kit::CGRect{32, 370, width - 64, 44});
    close->setTitle(std::string("بستن"), kit::UIControlState::normal);
    root->addSubview(close);
    return root;
}

void connectViews(kit::UIViewController& owner, const std::shared_ptr<kit::UIView>& root) {
    auto& screen = dynamic_cast<IOSTestVC&>(owner);
    // Views are matched by type among the direct children of the root, and a later match replaces
    // an earlier one. A second button or image view added to the layout would therefore take over
    // the outlet.
    for (const auto& view : root->subviews()) {
        if (auto image = std::dynamic_pointer_cast<kit::UIImageView>(view)) screen.img_check = image;
        if (auto button = std::dynamic_pointer_cast<kit::UIButton>(view)) {
            screen.btn_close = button;
            button->addTarget(screen.sharedAs<kit::Object>(), kClose, kit::UIControlEvents::touchUpInside);
        }
    }
}

}  // namespace

IOSTestVC::IOSTestVC() = default;
IOSTestVC::IOSTestVC(const kit::Coder& coder) : MyUIViewController(coder) {}

void IOSTestVC::registerScene() {
    // A repeated call leaves the first registration in place.
    if (kit::UIStoryboard::hasScene(kMainStoryboard, kIdentifier)) return;
    kit::UIStoryboard::registerScene(kMainStoryboard, kIdentifier, [] {
        auto screen = kit::make<IOSTestVC>(kit::Coder{});
        kit::setSceneViews(*screen, {buildViews, connectViews});
        return std::static_pointer_cast<kit::UIViewController>(screen);
    });
}

void IOSTestVC::postInit() {
    MyUIViewController::postInit();
    registerAction(kClose, [this](const kit::Object::Sender&) { btn_close_tapped(); });
}

void IOSTestVC::viewDidLoad() {
    MyUIViewController::viewDidLoad();
    if (auto close = btn_close.lock()) UIViewExt::roundCorners(*close, 5);
    if (auto check = img_check.lock()) {
        // The icon is drawn at the size of its image view, so both follow kCheckSize.
        check->setImage(kit::IconFont::image(kit::IconGlyph::check, {kCheckSize, kCheckSize},
                                             UIColorExt::color(UIColorExt::my::whitedark)));
    }
}

void IOSTestVC::btn_close_tapped() {
    dismiss(true);
}

}  // namespace app
