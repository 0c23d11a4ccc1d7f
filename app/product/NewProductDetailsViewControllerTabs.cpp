// The product's custom tabs: text tabs by position, and the seller's row with its map pin and phone buttons.
#include "foundation/Localize.h"
#include "net/URL.h"
#include "product/NewProductDetailsViewController.h"
#include "product/ProductHTML.h"
#include "services/IconFont.h"
#include "ui/UIColorExt.h"
#include "ui/UIFontExt.h"
#include "uikit/NSLayoutAnchor.h"
#include "uikit/UIApplication.h"
#include "uikit/UITableView.h"

namespace app {

namespace {

constexpr const char* kCallAction = "Call:";
constexpr kit::CGFloat kPhoneHeight = 40;
// Degrees of latitude and longitude shown around the pin; 0.05 of latitude is about 5.5 km.
constexpr double kSellerSpan = 0.05;

}  // namespace

// A tab of type "text" fills the row at its position. Every other type is handled as the seller's
// tab, for which the position is ignored.
void NewProductDetailsViewController::setupCustomTabs(int position, const custom_tabsModel& tab) {
    // Both branches show this text, so it is prepared before the type is looked at.
    auto text = ProductHTML::customTabText(tab.desc, view()->frame().size.width);
    if (tab.type == "text") {
        const std::pair<std::weak_ptr<kit::UILabel>, std::weak_ptr<kit::UITextView>> rows[] = {
            {lbl_ct_1, txv_ct_1},
            {lbl_ct_2, txv_ct_2},
            {lbl_ct_3, txv_ct_3},
            {lbl_ct_4, txv_ct_4},
            {lbl_ct_5, txv_ct_5}};
        // There are five text rows, so positions 0 to 4 are filled and a text tab at any other
        // position is left out.
        if (position < 0 || position >= static_cast<int>(std::size(rows))) return;
        const auto& [label, textView] = rows[position];
        if (auto shown = label.lock()) shown->setText(tab.title);
        if (auto shown = textView.lock()) shown->setAttributedText(text);
        return;
    }
    // Set before the outlets are checked, so the flag holds even when the seller's views are
    // absent.
    hasAddres = true;
    if (auto title = lbl_ct_sellerTitle.lock()) title->setText(tab.title);
    if (auto desc = txv_ct_sellerdesc.lock()) desc->setAttributedText(text);
    if (auto map = txv_ct_sellerMap.lock()) {
        auto pin = kit::make<kit::MKPointAnnotation>();
        pin->setCoordinate({tab.lat, tab.lng});
        pin->setTitle(tab.title);
        // The map serves as a still picture of the place: it does not pan or zoom under a finger.
        map->setUserInteractionEnabled(false);
        map->addAnnotation(pin);
        map->setRegion({{tab.lat, tab.lng}, {kSellerSpan, kSellerSpan}}, true);
    }
    auto tels = txv_ct_sellerTels.lock();
    if (!tels || !tab.tel) return;
    // Buttons are appended and earlier ones are not cleared, so a seller's tab is meant to be set
    // up once per page.
    for (const auto& number : *tab.tel) tels->addArrangedSubview(phoneButton(number));
}

std::shared_ptr<kit::UIButton> NewProductDetailsViewController::phoneButton(const std::string& number) {
    auto table = tableView();
    // Without a table the page's own width is used for the starting frame.
    auto width = table ? table->bounds().size.width : view()->bounds().size.width;
    auto button = kit::make<kit::UIButton>(kit::CGRect{0, 0, width, kPhoneHeight});
    if (auto tels = txv_ct_sellerTels.lock()) {
        // A stack view sizes its arranged views by constraints, so the frame alone would not hold.
        // The width is a constant read now and does not follow a later resize.
        kit::NSLayoutConstraint::activate(
            {button->widthAnchor().constraintEqualToConstant(tels->bounds().size.width),
             button->heightAnchor().constraintEqualToConstant(kPhoneHeight)});
    }
    button->setBackgroundColor(UIColorExt::color(UIColorExt::my::priceColor, "FF"));
    button->setTitle(number, kit::UIControlState::normal);
    button->setTitleColor(kit::UIColor::white(), kit::UIControlState::normal);
    button->setImage(kit::IconFont::image(kit::IconGlyph::phone, {15, 15}, kit::UIColor::white()),
                     kit::UIControlState::normal);
    button->titleLabel()->setFont(UIFontExt::largeFont());
    // The hint carries the number to Call_, which reads it back from the tapped view; change one
    // and the other must follow.
    button->setAccessibilityHint(number);
    button->addTarget(sharedAs<kit::Object>(), kCallAction, kit::UIControlEvents::touchUpInside);
    return button;
}

void NewProductDetailsViewController::Call_(const kit::Object::Sender& sender) {
    auto view = std::dynamic_pointer_cast<kit::UIView>(sender);
    if (!view) return;
    // The number as the shop wrote it; the opener dials only digits and "+*#,;".
    auto address = "tel://" + view->accessibilityHint().value_or("");
    if (!kit::URL::parse(address)) return;
    auto& application = kit::UIApplication::shared();
    // Where the system reports that it cannot open the address, the tap does nothing.
    if (application.canOpenURL(address)) application.open(address, {});
}

}  // namespace app
