#include "catalogue/CategoriesV3ViewController.h"

#include "uikit/SceneViews.h"
#include "uikit/UIScreen.h"
#include "uikit/UIStoryboard.h"

namespace app {

namespace {

constexpr const char* kStoryboard = "CategoriesV3ViewController";

std::shared_ptr<kit::UIView> buildViews(kit::UIViewController&) {
    return kit::make<kit::UIView>(kit::UIScreen::main().bounds());
}

void connectViews(kit::UIViewController&, const std::shared_ptr<kit::UIView>&) {}

}  // namespace

CategoriesV3ViewController::CategoriesV3ViewController() = default;
CategoriesV3ViewController::CategoriesV3ViewController(const kit::Coder& coder) : MyUIViewController(coder) {}

void CategoriesV3ViewController::registerScene() {
    if (kit::UIStoryboard::hasScene(kStoryboard, kStoryboard)) return;
    kit::UIStoryboard::registerScene(kStoryboard, kStoryboard, [] {
        auto screen = kit::make<CategoriesV3ViewController>(kit::Coder{});
        kit::setSceneViews(*screen, {buildViews, connectViews});
        return std::static_pointer_cast<kit::UIViewController>(screen);
    });
    kit::UIStoryboard::setInitialScene(kStoryboard, kStoryboard);
}

}  // namespace app
