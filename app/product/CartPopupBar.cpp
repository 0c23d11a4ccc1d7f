/*
 * Builds the title bar with a close button for a cart popup and adds it to the popup's view. The
 * popup must answer the action "CloseMe", which the button sends to it.
 */
#include "product/CartPopupBar.h"

#include "foundation/Localize.h"
#include "ui/UIImageExt.h"
#include "uikit/UIBarButtonItem.h"
#include "uikit/UIImage.h"
#include "uikit/UINavigationItem.h"

namespace app::CartPopupBar {

namespace {

constexpr kit::CGFloat kBarHeight = 44;

}  // namespace

std::shared_ptr<kit::UINavigationBar> addCloseBar(kit::UIViewController& popup, const std::string& title) {
    auto view = popup.view();
    auto bar = kit::make<kit::UINavigationBar>(kit::CGRect{0, 0, view->bounds().size.width, kBarHeight});
    bar->setTintColor(kit::UIColor::white());
    auto item = kit::make<kit::UINavigationItem>(kit::localized(title));
    // The icon may be missing. It is then not recoloured, and the button is made with a null image
    // but still carries its action.
    std::shared_ptr<kit::UIImage> close = kit::UIImage::named("ic_close");
    if (close) close = UIImageExt::imageWithColorWithColor1(*close, kit::UIColor::white());
    item->setLeftBarButtonItem(kit::make<kit::UIBarButtonItem>(close, kit::UIBarButtonItemStyle::plain,
                                                               popup.sharedAs<kit::Object>(), "CloseMe"));
    bar->setItems({item}, false);
    view->addSubview(bar);
    return bar;
}

}  // namespace app::CartPopupBar
