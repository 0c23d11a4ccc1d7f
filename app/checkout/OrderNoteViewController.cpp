/*
 * Lets the shopper write a note and stores it in the shared cart. The text view has no placeholder
 * of its own here, so the controller writes one in as ordinary text and marks it by a light grey
 * colour. The two editing callbacks swap that text in and out, and save turns it into an empty
 * note before leaving the screen.
 */
#include "checkout/OrderNoteViewController.h"

#include "cart/ShoppingCart.h"
#include "strips/StripOutlets.h"
#include "ui/MainStoryboard.h"
#include "ui/MyLocalizeButton.h"
#include "ui/UIColorExt.h"
#include "ui/UIFontExt.h"
#include "uikit/SceneViews.h"
#include "uikit/UIBarButtonItem.h"
#include "uikit/UINavigationController.h"
#include "uikit/UIStoryboard.h"
#include "uikit/UIToolbar.h"

namespace app {

namespace {

constexpr const char* kScene = "OrderNoteViewController";
constexpr const char* kCloseKeyboard = "بستن کیبورد";

}  // namespace

OrderNoteViewController::OrderNoteViewController() = default;
OrderNoteViewController::OrderNoteViewController(const kit::Coder& coder) : MyUIViewController(coder) {}

void OrderNoteViewController::postInit() {
    MyUIViewController::postInit();
    registerAction("save", &OrderNoteViewController::save);
}

// Sets up the placeholder state and the keyboard's toolbar. Without a connected text view there is
// nothing to set up, so it stops after the base's step.
void OrderNoteViewController::viewDidLoad() {
    MyUIViewController::viewDidLoad();
    auto text = txt_orderMessage.lock();
    if (!text) return;
    // The delegate is handed over as a weak pointer, so the text view does not own the controller
    // that holds its screen.
    text->setDelegate(std::weak_ptr<kit::UITextViewDelegate>(sharedAs<OrderNoteViewController>()));
    text->setText(std::string(kPlaceholder));
    // This colour is also state: textViewDidBeginEditing clears the text only while it is light
    // grey, so a different placeholder colour must be changed in all three places.
    text->setTextColor(kit::UIColor::lightGray());
    text->setTextAlignment(kit::NSTextAlignment::center);
    text->setFont(UIFontExt::mediumFont());
    auto toolbar = kit::make<kit::UIToolbar>(kit::CGRect{0, 0, 375, 44});
    toolbar->sizeToFit();
    toolbar->setTranslucent(false);
    toolbar->setBarTintColor(kit::UIColor::white());
    // The button finds its handler by this string on the controller, so the spelling has to stay
    // the same as the registered action's.
    auto close = kit::make<kit::UIBarButtonItem>(std::string(kCloseKeyboard), kit::UIBarButtonItemStyle::done,
                                                 sharedAs<kit::Object>(), std::string("DismisKeyboard"));
    kit::TextAttributes attributes;
    attributes.font = UIFontExt::mediumFont();
    close->setTitleTextAttributes(attributes, kit::UIControlState::normal);
    close->setTintColor(UIColorExt::color(UIColorExt::my::blue));
    toolbar->setItems({close});
    text->setInputAccessoryView(toolbar);
}

// Black text is the shopper's own and survives a second edit; only grey text is cleared. The
// colour changes along with the text, so the next call leaves what was typed alone.
void OrderNoteViewController::textViewDidBeginEditing(const std::shared_ptr<kit::UITextView>& textView) {
    if (textView->textColor() == kit::UIColor::lightGray()) {
        textView->setText(std::string());
        textView->setTextColor(kit::UIColor::black());
    }
}

// Restores the placeholder only for truly empty text. A single space counts as a note and stays
// black.
void OrderNoteViewController::textViewDidEndEditing(const std::shared_ptr<kit::UITextView>& textView) {
    if (textView->text().empty()) {
        textView->setText(std::string(kPlaceholder));
        textView->setTextColor(kit::UIColor::lightGray());
    }
}

// Compares by text, not colour: an untouched field holds the placeholder and gives an empty note,
// and a field cleared for editing gives an empty note too. Anything else is stored as typed,
// without trimming, in place of the cart's earlier note.
void OrderNoteViewController::save(const kit::Object::Sender&) {
    auto text = txt_orderMessage.lock();
    const std::string typed = text ? text->text() : std::string();
    ShoppingCart::shared().commentForShopper = typed == kPlaceholder ? std::string() : typed;
    if (auto navigation = navigationController()) navigation->popViewController(true);
}

namespace {

std::shared_ptr<kit::UIView> buildViews(kit::UIViewController&) {
    using StripOutlets::named;
    auto root = kit::make<kit::UIView>(kit::Coder{});
    root->setFrame({0, 0, 375, 667});
    root->setBackgroundColor(kit::UIColor::white());
    root->addSubview(named<kit::UITextView>("txt_orderMessage", {16, 16, 343, 240}));
    auto save = named<MyLocalizeButton>("btn_save", {16, 270, 343, 48});
    save->setTitle(std::string("ثبت یادداشت"), kit::UIControlState::normal);
    root->addSubview(save);
    return root;
}

// The action "save" has to match the name registered in postInit.
void connectViews(kit::UIViewController& owner, const std::shared_ptr<kit::UIView>& root) {
    using StripOutlets::find;
    auto& screen = dynamic_cast<OrderNoteViewController&>(owner);
    screen.txt_orderMessage = find<kit::UITextView>(root, "txt_orderMessage");
    StripOutlets::connectButton(owner, root, screen.btn_save, "btn_save", "save");
}

}  // namespace

void OrderNoteViewController::registerScene() {
    if (kit::UIStoryboard::hasScene(kMainStoryboard, kScene)) return;
    kit::UIStoryboard::registerScene(kMainStoryboard, kScene, [] {
        auto screen = kit::make<OrderNoteViewController>(kit::Coder{});
        kit::setSceneViews(*screen, {buildViews, connectViews});
        return std::static_pointer_cast<kit::UIViewController>(screen);
    });
}

}  // namespace app
