#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/CustomFieldModel.h"
#include "core/LocationModel.h"
#include "core/ShopSendReceiveTimeModel.h"
#include "services/CLLocationManager.h"
#include "services/MapCoordinates.h"
#include "services/forms/Forms.h"
#include "uikit/UIButton.h"

namespace app {

// The one screen on which the customer types personal and address data. Its rows come from the shop's
// field list of the mode; the foot button saves them into the current customer and sends them.
class NewRegisterVC : public kit::FormViewController, public kit::CLLocationManagerDelegate {
  public:
    enum class RegisterPageTypeEnum { Checkout = 0, Register = 1, Lottery = 2 };
    // Which road opened the map picker: the banner or the map row.
    enum class MapPickVariant { banner, mapRow };

    static constexpr const char* kIdentifier = "NewRegisterVC";

    NewRegisterVC();
    explicit NewRegisterVC(kit::UITableViewStyle style);
    explicit NewRegisterVC(const kit::Coder& coder);

    bool hasDropDownCity = false;
    std::function<kit::CLLocationCoordinate2D()> chooseAddress;
    bool showChooseFromMapBanner = true;
    kit::NSTextAlignment defaultAlignment = kit::NSTextAlignment::right;
    std::optional<ShopSendReceiveTimeModel> shop_receive_times;
    std::optional<ShopSendReceiveTimeModel> shop_send_times;
    std::optional<int> checkout_receiveDay;
    std::optional<int> checkout_receiveTime;
    std::optional<int> checkout_sendDay;
    std::optional<int> checkout_sendTime;
    std::optional<kit::CLLocationCoordinate2D> currentUserLocation;
    std::optional<LocationModel> Address;
    bool showPassword = false;
    bool showRepeatPassword = false;
    bool isEditOrNewUser = false;
    RegisterPageTypeEnum pageType = RegisterPageTypeEnum::Register;
    std::function<void()> successCB;
    std::function<void(const std::string&)> errorCB;
    std::optional<std::vector<CustomFieldModel>> customfieds;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    void GetCreateOption();
    void ShopReceiveTime();
    void ShopSendBackTime();
    void SaveOrEdit(const std::shared_ptr<kit::UIButton>& sender);

    // The device-location fix: asks for a position and takes each one the location service delivers.
    void getCurrentLocation();
    void didUpdateLocation(const std::optional<kit::CLLocationCoordinate2D>& location);
    void didUpdateLocations(const std::shared_ptr<kit::CLLocationManager>& manager,
                            const std::vector<kit::CLLocation>& locations) override;
    // The device-location source of getCurrentLocation; made with the screen.
    const std::shared_ptr<kit::CLLocationManager> locationManager = kit::make<kit::CLLocationManager>();

    // Pushes the map picker from the screen's storyboard; nothing without a navigation controller or scene.
    void openMapPicker(MapPickVariant variant);
    // What the picker calls with the chosen point.
    void takePickedAddress(MapPickVariant variant, kit::CLLocationCoordinate2D coordinate);

    // Registers the scene under the main storyboard.
    static void registerScene();

  protected:
    void postInit() override;

  private:
    void appendFieldRows(const CustomFieldModel& field, int position);
    void appendCityRows(const CustomFieldModel& field, int position);
    void appendProvinceRow(const CustomFieldModel& field, int position);
    void appendOptionRow(const CustomFieldModel& field, int position);
    void appendTextArea(const CustomFieldModel& field, int position);
    template <class R>
    void appendLineRow(const CustomFieldModel& field, int position);
    void appendRepeatPasswordRow();
    void writeBack(int position, const std::string& value);
    void provinceChanged(const std::optional<std::string>& name);
    void refillCities(const std::string& province);

    void appendDeliveryRows(bool receive);
    void receiveDayChanged(bool receive);
    void receiveTimeChanged(bool receive);
    void applyDeliveryReply(bool receive, const ShopSendReceiveTimeModel& model);

    void appendMapRows();
    void appendRefererRow();
    void fillBilling();
    void fillPersonal();
    void settleCities();

    void saveRegister(const std::shared_ptr<kit::UIButton>& sender);
    void saveProfileEdit(const std::shared_ptr<kit::UIButton>& sender);
    void registerNewCustomer(const std::shared_ptr<kit::UIButton>& sender);
    void saveCheckout(const std::shared_ptr<kit::UIButton>& sender);
    void saveLottery(const std::shared_ptr<kit::UIButton>& sender);
    void copyCheckoutRows();
    void copyDeliveryTimes();
    std::optional<std::string> rowText(const std::string& tag) const;

    std::weak_ptr<kit::PickerInlineRow> provinceRow_;
    // Each send-time request's number; only the reply of the latest one is applied.
    std::uint64_t sendRequestSerial_ = 0;
};

}  // namespace app
