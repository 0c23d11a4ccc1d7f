#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "services/CLLocation.h"
#include "uikit/Object.h"

namespace kit {

class CLLocationManager;

enum class CLAuthorizationStatus { notDetermined, restricted, denied, authorizedAlways, authorizedWhenInUse };

// How close a fix should be, in metres; best asks for all the device can do.
namespace CLLocationAccuracy {
inline constexpr double best = -1;
inline constexpr double nearestTenMeters = 10;
inline constexpr double hundredMeters = 100;
}  // namespace CLLocationAccuracy

class CLLocationManagerDelegate {
  public:
    virtual ~CLLocationManagerDelegate() = default;
    virtual void didUpdateLocations(const std::shared_ptr<CLLocationManager>&,
                                    const std::vector<CLLocation>&) {}
    virtual void didChangeAuthorization(const std::shared_ptr<CLLocationManager>&, CLAuthorizationStatus) {}
    virtual void didFailWithError(const std::shared_ptr<CLLocationManager>&,
                                  const std::string& /*description*/) {}
};

// The device's position service. There is no receiver on this machine: the status, the fixes and the
// failures come from the simulate calls (the host's `locate` command, or a test), and reach every manager
// that asked for them on a later turn of the main run loop. The program starts with services off, the
// status not determined and no fix.
class CLLocationManager : public Object {
  public:
    CLLocationManager();
    ~CLLocationManager() override;
    CLLocationManager(const CLLocationManager&) = delete;
    CLLocationManager& operator=(const CLLocationManager&) = delete;

    static bool locationServicesEnabled();
    static CLAuthorizationStatus authorizationStatus();

    std::shared_ptr<CLLocationManagerDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<CLLocationManagerDelegate> delegate) { delegate_ = std::move(delegate); }
    double desiredAccuracy() const { return desiredAccuracy_; }
    void setDesiredAccuracy(double metres) { desiredAccuracy_ = metres; }

    // Headless nobody answers the question; it is only remembered.
    void requestWhenInUseAuthorization();
    bool hasRequestedAuthorization() const { return requestedAuthorization_; }
    // One fix: the next one delivered, then the request is over.
    void requestLocation();
    bool isAwaitingLocation() const { return awaitingOne_; }
    void startUpdatingLocation();
    void stopUpdatingLocation();
    bool isUpdatingLocation() const { return updating_; }
    // The last fix this manager delivered.
    const std::optional<CLLocation>& location() const { return location_; }

    // The person turns location services on or off.
    static void simulateServicesEnabled(bool enabled);
    // The person answers the permission question; every manager's delegate hears a change.
    static void simulateAuthorization(CLAuthorizationStatus status);
    // A fix for the managers that asked, when services are on and use is allowed.
    static void simulateFix(const CLLocation& fix);
    // A failure for the managers that asked for a fix.
    static void simulateFailure(const std::string& description);

  protected:
    void postInit() override;

  private:
    bool wantsFix() const { return awaitingOne_ || updating_; }
    void deliver(const CLLocation& fix);
    void fail(const std::string& description);

    std::weak_ptr<CLLocationManagerDelegate> delegate_;
    double desiredAccuracy_ = CLLocationAccuracy::best;
    bool requestedAuthorization_ = false;
    bool awaitingOne_ = false;
    bool updating_ = false;
    std::optional<CLLocation> location_;
};

}  // namespace kit
