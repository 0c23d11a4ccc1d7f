// The rows that are not server fields: the map address of the checkout and the referrer code.
#include "forms/CustomImageRow.h"
#include "forms/CustomMapRow.h"
#include "forms/NewRegisterVC.h"
#include "foundation/Localize.h"
#include "models/CustomerModel.h"
#include "ui/UIColorExt.h"
#include "ui/UIFontExt.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"

namespace app {

namespace {

using UIColorExt::my;
using UIFontExt::mediumFont;

// The banner's and the map's conditions spell this tag out inside their strings, so renaming it
// here means changing both of those as well.
constexpr const char* kBannerSwitch = "row_addressBannerIsShowing";
constexpr double kRowSpan = 0.025;
// Begins and ends with a blank; a no-break space follows the first word's blank.
constexpr const char* kMapCaption = " انتخاب \u00a0آدرس از روی نقشه ";

}  // namespace

// Appends caption, hidden switch, banner and map to the form's last section, in that order. The
// switch takes no input from the user: it is a piece of form state that the hide conditions of the
// banner and the map read by tag.
void NewRegisterVC::appendMapRows() {
    auto section = form()->lastSection();
    auto caption = kit::make<kit::ButtonRow>(
        std::nullopt, [](kit::ButtonRow& row) { row.setTitle(kit::localized(kMapCaption)); });
    caption->cellUpdate([](const auto& cell, const auto&) {
        cell->titleLabel()->setFont(mediumFont());
        cell->titleLabel()->setTextAlignment(kit::NSTextAlignment::center);
        cell->titleLabel()->setTextColor(UIColorExt::color(my::blacklight, "66"));
        auto pin = kit::make<kit::UIImageView>(kit::CGRect{0, 0, 20, 20});
        pin->setImage(kit::UIImage::named("ic_pin"));
        cell->setAccessoryView(pin);
    });
    section->append(caption);

    auto bannerSwitch = kit::make<kit::SwitchRow>(std::nullopt, [](kit::SwitchRow& row) {
        row.setHidden(true);
        // The conditions test for nil, not for true, so a value of false would count as showing
        // too. A stored latitude of 0 sets true and the banner appears; a latitude of 35.7 leaves
        // nil and the banner hides.
        if (currentCustomer().location.lat == 0) row.setValue(true);
        row.setTag(kBannerSwitch);
    });
    section->append(bannerSwitch);

    // The form keeps the rows and the rows keep these closures, so a shared pointer captured here
    // would tie the screen into a cycle.
    std::weak_ptr<NewRegisterVC> weak = sharedAs<NewRegisterVC>();
    auto banner = kit::make<CustomImageRow>(std::nullopt, [](CustomImageRow& row) {
        row.setValue(kit::UIImage::named("ic_locationBanner"));
        row.setTag("row_userAddressBanner");
        row.setHidden(kit::Condition("$row_addressBannerIsShowing == nil"));
    });
    banner->onCellSelection([weak](const auto&, const auto&) {
        if (auto screen = weak.lock()) screen->openMapPicker(MapPickVariant::banner);
    });
    section->append(banner);

    auto map = kit::make<CustomMapRow>(std::nullopt, [weak](CustomMapRow& row) {
        auto screen = weak.lock();
        if (!screen) return;
        row.setTag("row_userAddress");
        auto& address = screen->Address;
        // From here on Address holds a value, so SaveOrEdit will copy it into the customer's
        // location.
        if (!address) address.emplace();
        // Both parts must be 0 to count as unset: latitude 0 with longitude 51.4 is kept as a real
        // point.
        if (address->lat == 0 && address->lng == 0) {
            if (screen->currentUserLocation) {
                address->lat = screen->currentUserLocation->latitude;
                address->lng = screen->currentUserLocation->longitude;
            } else {
                // With neither an address nor a user location, the map stays hidden as long as the
                // switch has a value.
                row.setHidden(kit::Condition("$row_addressBannerIsShowing != nil"));
            }
        }
        row.setValue(kit::CLLocationCoordinate2D{address->lat, address->lng});
    });
    // Reads Address again at each refresh, so a point changed after the row was made reaches both
    // the row's value and the visible region.
    map->cellUpdate([weak](const auto& cell, const auto& row) {
        auto screen = weak.lock();
        if (!screen || !screen->Address) return;
        const kit::CLLocationCoordinate2D point{screen->Address->lat, screen->Address->lng};
        row->setValue(point);
        if (auto shown = cell->mapView.lock()) shown->setRegion({point, {kRowSpan, kRowSpan}}, true);
    });
    map->onCellSelection([weak](const auto&, const auto&) {
        if (auto screen = weak.lock()) screen->openMapPicker(MapPickVariant::mapRow);
    });
    section->append(map);
}

// The tag is the one saveRegister and saveCheckout look up. If the row is emptied they get no
// text, and the stored code stays as it was.
void NewRegisterVC::appendRefererRow() {
    auto row = kit::make<kit::TextRow>("row_referer");
    row->cellSetup([](const auto&, const auto& row) {
        row->setValidationOptions(kit::ValidationOptions::onChangeAfterBlurred);
        row->setTitle(kit::localized("کد معرف"));
        row->setPlaceholder(kit::localized("کد معرف"));
        row->setValue(currentCustomer().referer);
    });
    row->cellUpdate([](const auto& cell, const auto&) {
        cell->titleLabel()->setTextColor(UIColorExt::color(my::blacklight, "88"));
        cell->titleLabel()->setFont(mediumFont());
        cell->textField()->setFont(mediumFont());
        cell->detailTextLabel()->setFont(mediumFont());
    });
    form()->lastSection()->append(row);
}

}  // namespace app
