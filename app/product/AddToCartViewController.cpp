/*
 * Runs the option sheet from the variation fetch to the cart. viewDidLoad() locks the add button
 * and starts the fetch; showVariations() stores the reply, builds the option rows and unlocks the
 * button. A tap reduces Product->variations to the one match, and the steps after it read that
 * single entry to choose between downloads, the quantity chooser and a direct add. Product is
 * shared with the opener, while variationsList keeps the selectable variations for further taps.
 */
#include "product/AddToCartViewController.h"

#include <string>

#include "cart/ShoppingCart.h"
#include "core/FeedbackModel.h"
#include "core/Formatters.h"
#include "core/GlobalVariables.h"
#include "foundation/Localize.h"
#include "product/CartPopupBar.h"
#include "product/DownloadsDialog.h"
#include "ui/GlobalFunctions.h"
#include "ui/PresentHalfScreen.h"
#include "ui/UIColorExt.h"
#include "ui/UIViewOverlays.h"
#include "uikit/UIAlertController.h"
#include "uikit/UINavigationController.h"

namespace app {

namespace {

constexpr const char* kPriceTitle = "قیمت :";
constexpr const char* kDownloadFile = "دانلود فایل";
constexpr const char* kBarTitle = "انتخاب آپشن ها";
constexpr const char* kNotAvailable =
    "در حال حاضر این ترکیب کالا موجود نیست، لطفا اپشن های دیگر را انتخاب کنید.";

void showFreeDownloadLook(kit::UIButton& button) {
    button.setTitle(kit::localized(kDownloadFile), kit::UIControlState::normal);
    button.setBackgroundColor(UIColorExt::color(UIColorExt::my::blue, "FF"));
}

// All three conditions count: a free downloadable variation whose reply listed no file has no
// downloads and takes the cart path instead.
bool isFreeDownload(const ServerVariation& variation) {
    return variation.downloads && variation.is_downloadable && variation.display_price == 0;
}

}  // namespace

AddToCartViewController::AddToCartViewController() = default;

AddToCartViewController::AddToCartViewController(const kit::Coder& coder) : MyUIViewController(coder) {}

AddToCartViewController::~AddToCartViewController() {
    // viewIfLoaded() keeps the teardown from loading a view that was never shown. The parent is
    // held weakly and may already be gone.
    if (auto shown = viewIfLoaded()) shown->endEditing(true);
    if (auto parent = ParentViewController.lock()) UIViewExt::deleteOverlay(parent->viewIfLoaded());
}

void AddToCartViewController::postInit() {
    MyUIViewController::postInit();
    using Self = AddToCartViewController;
    registerAction("btn_addToCart:", &Self::btn_addToCart_);
    registerAction("btn_closePanel:", &Self::btn_closePanel);
    registerAction("UpdateOptions:", &Self::UpdateOptions);
    // Methods without a sender parameter are wrapped in lambdas that drop it.
    registerAction("CloseMe", [this](const Sender&) { CloseMe(); });
    registerAction("CreateVariations", [this](const Sender&) { CreateVariations(); });
    registerAction("CreateDownloadsLink", [this](const Sender&) { CreateDownloadsLink(); });
    registerAction("SelectCurrentOptionOfPickerView",
                   [this](const Sender&) { SelectCurrentOptionOfPickerView(); });
}

void AddToCartViewController::viewDidLoad() {
    // The base's menu button has no place on a popup.
    kit::UIViewController::viewDidLoad();
    // Without a product id there is no address to fetch from, so the sheet keeps its scene texts
    // and sends no request.
    if (!Product || Product->id == 0) return;
    if (auto caption = lbl_priceTitle.lock()) caption->setText(kit::localized(kPriceTitle));
    if (auto price = lbl_price.lock()) price->setText(formatPrice(Product->price));
    auto add = btn_addToCart.lock();
    // A tap before the reply would find no lists to match against; showVariations() enables the
    // button again.
    if (add) add->setUserInteractionEnabled(false);
    CreateVariations();
    if (add) {
        add->setTitle(kit::localized(GlobalVariables::shared().ShopSetting.add_to_cart_button),
                      kit::UIControlState::normal);
        // Comes after the shop's own title because it replaces that title.
        if (Product->downloadable && Product->price == 0) showFreeDownloadLook(*add);
    }
    view()->layoutIfNeeded();
}

void AddToCartViewController::viewWillAppear(bool animated) {
    MyUIViewController::viewWillAppear(animated);
    CartPopupBar::addCloseBar(*this, kBarTitle);
}

void AddToCartViewController::CreateVariations() {
    if (!Product) return;
    view()->layoutIfNeeded();
    auto add = btn_addToCart.lock();
    UIViewExt::showActivityIndicatory(add, false, false, kit::UIColor::white(), false, false);
    // The callbacks share ownership, so the sheet outlives a dismissal until the request has
    // ended.
    auto self = sharedAs<AddToCartViewController>();
    const std::string url =
        fullURL(GlobalVariables::Addresses::VariationsURL) + "/" + std::to_string(Product->id);
    FeedbackModel::shared().getRequest(
        url, {}, [self](const kit::JSON& reply) { self->showVariations(reply); },
        [self](const std::string&) { UIViewExt::deleteActivityIndicatory(self->btn_addToCart.lock()); });
}

void AddToCartViewController::showVariations(const kit::JSON& reply) {
    const kit::JSON data = reply["data"];
    auto all = ServerVariation::listFromJSON(data["variations"]);
    attributesList = ServerAttribute::listFromJSON(data["attributes"]);
    // The product receives the full reply, while variationsList receives only what
    // keptVariations() lets through. The option rows and the price fallback depend on the filtered
    // list.
    Product->variations = all;
    variationsList = VariationMatching::keptVariations(all);
    if (variationsList->empty()) {
        if (auto price = lbl_price.lock()) price->setText(formatPrice(Product->price));
    } else {
        // The index ties row i to attribute i, so attributesList must keep its order once the rows
        // exist.
        for (std::size_t i = 0; i < attributesList->size(); ++i) buildOptionRows((*attributesList)[i], i);
    }
    auto add = btn_addToCart.lock();
    if (add) add->setUserInteractionEnabled(true);
    // Must follow the loop, since currentLabelHight is the total height only after the last row. A
    // width of 0 leaves no horizontal scrolling.
    if (auto holder = scr_variationsHolder.lock()) holder->setContentSize({0, currentLabelHight});
    UIViewExt::deleteActivityIndicatory(add);
}

void AddToCartViewController::btn_addToCart_(const Sender&) {
    if (!Product) return;
    auto button = btn_addToCart.lock();
    UIViewExt::showActivityIndicatory(button, false, false,
                                      UIColorExt::color(UIColorExt::my::priceColor, "FF"), false, false);
    if (Product->variations) {
        auto match = matchingVariation();
        if (!match) {
            GlobalFunctions::showWarningWhistle(kit::localized(kNotAvailable));
            UIViewExt::deleteActivityIndicatory(button);
            return;
        }
        // Starts from the plain title on every tap so that earlier choices don't pile up: "Shirt"
        // with the slugs "red" and "xl" gives "Shirt - red - xl".
        Product->title_with_varation = Product->title;
        for (const auto& slug : VariationMatching::restoreOptionSlugs(
                 *match, attributesList.value_or(std::vector<ServerAttribute>())))
            Product->title_with_varation += " - " + slug;
        // The cart and the chooser get the product with just this variation. Another tap can still
        // match a different one, because matching starts from variationsList.
        Product->variations = std::vector<ServerVariation>{*match};
    }
    // Without a variation list the sheet never fetched one: nothing can go to the cart.
    if (!Product->variations || Product->variations->empty()) {
        GlobalFunctions::showWarningWhistle(kit::localized(kNotAvailable));
        UIViewExt::deleteActivityIndicatory(button);
        return;
    }
    // Checked before the cart button type, so a free download reaches neither the chooser nor the
    // cart.
    if (isFreeDownload(Product->variations->front())) {
        if (button) showFreeDownloadLook(*button);
        CreateDownloadsLink();
        UIViewExt::deleteActivityIndicatory(button);
        return;
    }
    if (GlobalVariables::shared().ShopSetting.cart_button_type() == CartButtonType::keyboard) {
        openQuantityChooser();
        return;
    }
    addToCart(button);
}

// The chooser adds the product itself, once the sheet has gone.
void AddToCartViewController::openQuantityChooser() {
    auto self = sharedAs<AddToCartViewController>();
    // The chooser is presented by the same parent, which must first be rid of this sheet. Holding
    // self keeps the parent reference and the product readable in the completion; if the parent is
    // gone or is no navigation controller, no chooser opens.
    dismiss(true, [self] {
        auto navigation =
            std::dynamic_pointer_cast<kit::UINavigationController>(self->ParentViewController.lock());
        if (navigation) presentHalfScreen(navigation, self->Product, false);
    });
}

void AddToCartViewController::addToCart(const std::shared_ptr<kit::UIButton>& button) {
    auto self = sharedAs<AddToCartViewController>();
    // The local cart gets the item only after the add call has succeeded. A failure shows its
    // message and leaves the sheet open, so the shopper can try again.
    ShoppingCart::shared().addProductToCart(
        *Product,
        [self, button](const std::string& message) {
            GlobalFunctions::showSuccessWhistle(message);
            ShoppingCart::shared().addItem(self->Product);
            UIViewExt::deleteActivityIndicatory(button);
            self->dismiss(true);
        },
        [button](const std::string& message) {
            GlobalFunctions::showWarningWhistle(message);
            UIViewExt::deleteActivityIndicatory(button);
        });
}

void AddToCartViewController::CreateDownloadsLink() {
    if (!Product || !Product->variations || Product->variations->empty()) return;
    present(
        DownloadsDialog::make(Product->title,
                              Product->variations->front().downloads.value_or(std::vector<downloadsModel>()),
                              kit::UIAlertControllerStyle::actionSheet),
        true);
}

void AddToCartViewController::CloseMe() {
    // Puts the keyboard away before the sheet starts to leave.
    DismisKeyboard();
    dismiss(true, [] {});
}

void AddToCartViewController::btn_closePanel(const Sender&) {
    dismiss(true);
}

}  // namespace app
