/*
 * Shows the cart's lines as a horizontal strip of cards and keeps it in step with the cart.
 * viewDidLoad takes the lines from the shared cart and subscribes to its update event; each event
 * takes them again and reloads the strip. Products is therefore this screen's snapshot, and row
 * count, card size, card content and taps are all answered from it by row. A tap on a card or on
 * its picture ends in the same didSelectItem, which opens the product page.
 */
#include "strips/ShoppingCartProductsCarouselViewController.h"

#include <algorithm>

#include "cart/SaturatingMath.h"
#include "cart/ShoppingCart.h"
#include "core/Formatters.h"
#include "core/StringExt.h"
#include "foundation/Localize.h"
#include "models/CustomerModel.h"
#include "strips/ShoppingCartProductsCollectionViewCell.h"
#include "strips/StripNavigation.h"
#include "strips/StripOutlets.h"
#include "strips/StripStyle.h"
#include "ui/MainStoryboard.h"
#include "ui/UIColorExt.h"
#include "ui/UIFontExt.h"
#include "ui/UIViewControllerLoading.h"
#include "uikit/SceneViews.h"
#include "uikit/TextMetrics.h"
#include "uikit/UIFont.h"
#include "uikit/UIImage.h"
#include "uikit/UINavigationItem.h"
#include "uikit/UIScreen.h"
#include "uikit/UIStoryboard.h"
#include "uikit/UITapGestureRecognizer.h"

namespace app {

namespace {

constexpr const char* kScene = "ShoppingCartProductsCarouselViewController";
constexpr const char* kTapAction = "tapGesture:";
constexpr const char* kCartTitle = "سبد خرید";
constexpr const char* kDeleteImage = "icon-delete";
constexpr kit::CGFloat kWidth = 375;
constexpr kit::CGFloat kHeight = 300;
// Text drawn without attributes takes the platform's 12-point face.
constexpr kit::CGFloat kPlainTextSize = 12;

using StripOutlets::find;
using StripOutlets::named;

// The label lies over the button, added after it and starting 8 points further in, so the button's
// area surrounds the text. The strip takes the rest below the 40-point header: 300 - 40 = 260.
std::shared_ptr<kit::UIView> buildViews(kit::UIViewController&) {
    auto root = kit::make<kit::UIView>(kit::Coder{});
    root->setFrame({0, 0, kWidth, kHeight});
    root->addSubview(named<kit::UIButton>("btn_title", {8, 4, 200, 36}));
    root->addSubview(named<kit::UILabel>("lbl_title", {16, 4, 184, 36}));
    auto layout = kit::make<kit::UICollectionViewFlowLayout>();
    layout->setScrollDirection(kit::UICollectionViewScrollDirection::horizontal);
    auto strip = kit::make<kit::UICollectionView>(kit::CGRect{0, 40, kWidth, kHeight - 40}, layout);
    strip->setAccessibilityIdentifier(std::string("collectionView"));
    root->addSubview(strip);
    return root;
}

void connectViews(kit::UIViewController& owner, const std::shared_ptr<kit::UIView>& root) {
    auto& screen = dynamic_cast<ShoppingCartProductsCarouselViewController&>(owner);
    auto strip = find<kit::UICollectionView>(root, "collectionView");
    screen.collectionView = strip;
    screen.lbl_title = find<kit::UILabel>(root, "lbl_title");
    screen.btn_title = find<kit::UIButton>(root, "btn_title");
    // Cards come from a factory rather than a named nib. It is registered here, while the views
    // are being connected, so the identifier is known before the strip asks for its first card.
    if (strip)
        strip->registerNib([] { return ShoppingCartProductsCollectionViewCell::fromScene(); },
                           screen.reusableCollectionCell);
}

std::shared_ptr<kit::UIViewController> makeScreen() {
    auto screen = kit::make<ShoppingCartProductsCarouselViewController>(kit::Coder{});
    kit::setSceneViews(*screen, {buildViews, connectViews});
    return screen;
}

std::optional<std::vector<std::shared_ptr<ProductsModel>>> cartLines() {
    return ShoppingCart::shared().CartItems();
}

// The card's picture, title, count and prices for the cart line, which takes its variant title as its title.
void showLine(ShoppingCartProductsCollectionViewCell& card, const std::shared_ptr<ProductsModel>& item) {
    auto image = card.img_product.lock();
    StripStyle::showFirstImage(image, *item);
    // This writes to the item passed in, not to a copy, so every other holder of the same object
    // sees the variant title from now on.
    item->title = item->title_with_varation;
    if (auto title = card.lbl_title.lock()) {
        title->setText(item->title);
        title->setFont(UIFontExt::smallFont());
    }
    auto remove = card.btn_delete.lock();
    if (remove) remove->setImage(kit::UIImage::named(kDeleteImage), kit::UIControlState::normal);
    // The card keeps the item itself, so its own controls work on the same cart line that is shown
    // here.
    card.Product = item;
    auto field = card.txt_count.lock();
    if (field) field->setText(StringExt::persianDigits(std::to_string(item->quantity)));
    // One unit price feeds both labels, so the total always agrees with it: 3 pieces at 25000 show
    // 25000 and 75000. The multiplication saturates, so a huge quantity stops at the limit of the
    // type instead of overflowing.
    const std::int64_t unit = ShoppingCart::unitPrice(*item);
    if (auto price = card.lbl_price.lock()) price->setText(formatPrice(unit));
    auto total = card.lbl_totalprice.lock();
    if (total) total->setText(formatPrice(saturating::mul(item->quantity, unit)));
    if (field) field->setFont(UIFontExt::smallFont());
    if (total) total->setFont(UIFontExt::mediumFont());
    if (image) image->setClipsToBounds(true);
    if (remove) {
        remove->layer()->setCornerRadius(5);
        remove->layer()->setBorderWidth(1);
        remove->layer()->setBorderColor(UIColorExt::color(UIColorExt::my::reddark, "11"));
        remove->imageView()->setContentMode(kit::UIViewContentMode::scaleAspectFit);
    }
}

}  // namespace

ShoppingCartProductsCarouselViewController::ShoppingCartProductsCarouselViewController() = default;
ShoppingCartProductsCarouselViewController::ShoppingCartProductsCarouselViewController(
    const kit::Coder& coder)
    : kit::UIViewController(coder) {}

void ShoppingCartProductsCarouselViewController::registerScene() {
    // Repeated calls keep the first registration of the scene.
    if (!kit::UIStoryboard::hasScene(kMainStoryboard, kScene))
        kit::UIStoryboard::registerScene(kMainStoryboard, kScene, makeScreen);
}

void ShoppingCartProductsCarouselViewController::postInit() {
    kit::UIViewController::postInit();
    // The picture's tap recogniser names this action, so it must be registered under the same
    // string.
    registerAction(kTapAction, &ShoppingCartProductsCarouselViewController::tapGesture);
}

void ShoppingCartProductsCarouselViewController::viewDidLoad() {
    kit::UIViewController::viewDidLoad();
    auto strip = collectionView.lock();
    if (strip) {
        auto self = sharedAs<ShoppingCartProductsCarouselViewController>();
        strip->setDataSource(std::weak_ptr<kit::UICollectionViewDataSource>(self));
        strip->setDelegate(std::weak_ptr<kit::UICollectionViewDelegate>(self));
    }
    // The lines are loaded once here because the observer added below only reports later changes.
    Products = cartLines();
    // Only "en" leaves the direction to the system; any other language value forces right to left.
    if (strip)
        strip->setSemanticContentAttribute(currentCustomer().default_language == "en"
                                               ? kit::UISemanticContentAttribute::unspecified
                                               : kit::UISemanticContentAttribute::forceRightToLeft);
    BindEvents();
    // The negative top inset moves the cards up by 40 points.
    if (strip) strip->setContentInset({-40, 0, 0, 0});
}

void ShoppingCartProductsCarouselViewController::BindEvents() {
    // The observer holds the screen weakly, so the subscription does not keep it alive, and an
    // event that arrives after the screen is gone does nothing.
    std::weak_ptr<ShoppingCartProductsCarouselViewController> weak =
        sharedAs<ShoppingCartProductsCarouselViewController>();
    cartToken_ = kit::NotificationCenter::defaultCenter().addObserver(
        std::string(rawValue(ShoppingCart::EventsName::UpdateItems)), [weak](const kit::Notification&) {
            if (auto self = weak.lock()) self->UpdateItems();
        });
}

void ShoppingCartProductsCarouselViewController::UpdateItems() {
    // The loading indicator is taken down on every cart update, whichever action caused it.
    UIViewControllerExt::loadingDismis(*this);
    // The new lines must be in place before the reload, since the strip's callbacks read Products;
    // in the other order they would show the old cart.
    Products = cartLines();
    if (auto strip = collectionView.lock()) strip->reloadData();
}

void ShoppingCartProductsCarouselViewController::viewWillAppear(bool animated) {
    kit::UIViewController::viewWillAppear(animated);
    navigationItem()->setTitle(kit::localized(kCartTitle));
}

void ShoppingCartProductsCarouselViewController::viewWillDisappear(bool animated) {
    kit::UIViewController::viewWillDisappear(animated);
    // The title is empty only while the screen is on its way out; viewDidDisappear puts it back
    // once the transition has ended.
    navigationItem()->setTitle(std::string());
}

void ShoppingCartProductsCarouselViewController::viewDidDisappear(bool animated) {
    kit::UIViewController::viewDidDisappear(animated);
    navigationItem()->setTitle(kit::localized(kCartTitle));
}

// Styles the title button and nothing else; the cart lines come from viewDidLoad and UpdateItems.
void ShoppingCartProductsCarouselViewController::BindInfo() {
    if (auto button = btn_title.lock())
        StripStyle::styleTitleButton(*button, UIColorExt::my::navigtionbarTitle);
}

std::optional<kit::CGSize> ShoppingCartProductsCarouselViewController::sizeForItem(
    const std::shared_ptr<kit::UICollectionView>&, const std::shared_ptr<kit::UICollectionViewLayout>&,
    const kit::IndexPath& indexPath) {
    auto line = StripNavigation::at(Products, indexPath.row);
    // A row with no line gets no size from here.
    if (!line) return std::nullopt;
    // Measures the variant title rather than the plain one, because showLine copies it into title
    // only when the card is bound, and a size may be asked for earlier.
    const kit::CGFloat measured =
        kit::TextMetrics::size(line->title_with_varation, kit::UIFont::defaultFont(kPlainTextSize)).width +
        32;
    // A title 150 points wide gives 182 and is raised to the minimum of 200, while one of 190
    // gives 222. Screens shorter than 500 points get the low card of 160, all others 249.
    return kit::CGSize{std::max<kit::CGFloat>(200, measured),
                       kit::UIScreen::main().bounds().height() < 500 ? 160.0 : 249.0};
}

int ShoppingCartProductsCarouselViewController::numberOfItems(const std::shared_ptr<kit::UICollectionView>&,
                                                              int) {
    return Products ? static_cast<int>(Products->size()) : 0;
}

std::shared_ptr<kit::UICollectionViewCell> ShoppingCartProductsCarouselViewController::cellForItem(
    const std::shared_ptr<kit::UICollectionView>& view, const kit::IndexPath& indexPath) {
    auto cell = view->dequeueReusableCell(reusableCollectionCell, indexPath);
    auto card = std::dynamic_pointer_cast<ShoppingCartProductsCollectionViewCell>(cell);
    auto item = StripNavigation::at(Products, indexPath.row);
    // A cell of another type or a row without a line goes back unfilled, as the strip still needs
    // a cell.
    if (!card || !item) return cell;
    showLine(*card, item);
    auto image = card->img_product.lock();
    // The tag carries the row to tapGesture. It is written at every binding, because a reused card
    // would otherwise open the product of its former row.
    if (image) image->setTag(indexPath.row);
    card->navigatioonController = navigationController();
    // A reused card already has its recogniser, so one is added only to a picture without any;
    // otherwise one tap would fire several times. Interaction has to be switched on as well, since
    // image views ignore touches by default.
    if (image && (!image->gestureRecognizers() || image->gestureRecognizers()->empty())) {
        image->setUserInteractionEnabled(true);
        image->addGestureRecognizer(
            kit::make<kit::UITapGestureRecognizer>(sharedAs<kit::Object>(), std::string(kTapAction)));
    }
    return cell;
}

void ShoppingCartProductsCarouselViewController::didSelectItem(const std::shared_ptr<kit::UICollectionView>&,
                                                               const kit::IndexPath& indexPath) {
    // Unlike a plain push, this asks for the navigation bar colour to be applied on the way to the
    // page.
    StripNavigation::openProductPage(sharedAs<kit::UIViewController>(),
                                     StripNavigation::at(Products, indexPath.row),
                                     StripNavigation::BarColour::navigationBar);
}

void ShoppingCartProductsCarouselViewController::tapGesture(const kit::Object::Sender& sender) {
    auto recognizer = std::dynamic_pointer_cast<kit::UIGestureRecognizer>(sender);
    auto view = recognizer ? recognizer->view() : nullptr;
    // Turns the picture's tag back into an index path: tag 2 becomes item 2 of section 0, as if
    // that card had been selected. A sender that is not a recogniser, or one without a view, is
    // ignored.
    if (view) didSelectItem(collectionView.lock(), kit::IndexPath::forItem(view->tag(), 0));
}

}  // namespace app
