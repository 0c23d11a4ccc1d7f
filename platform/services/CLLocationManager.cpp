/*
 * Turns simulated location events into delegate calls. One process-wide state holds the services
 * switch, the permission status and weak links to the managers, while each manager keeps its own
 * requests and last fix. Switch and status change at once, but status changes, fixes and failures
 * reach delegates through a task posted to the main run loop. That task takes the managers alive
 * when it runs, and fixes and failures go only to those still waiting.
 */
#include "services/CLLocationManager.h"

#include <algorithm>

#include "foundation/RunLoop.h"
#include "foundation/Testing.h"

namespace kit {

namespace {

struct LocationState {
    bool servicesEnabled = false;
    CLAuthorizationStatus status = CLAuthorizationStatus::notDetermined;
    std::vector<std::weak_ptr<CLLocationManager>> managers;
};

LocationState& state() {
    static LocationState& shared = []() -> LocationState& {
        static LocationState made;
        // Registered once, on first use. The manager list stays, because managers join it only in
        // postInit and a live one would otherwise hear nothing more.
        testing::registerReset("services.CLLocationManager", [] {
            made.servicesEnabled = false;
            made.status = CLAuthorizationStatus::notDetermined;
        });
        return made;
    }();
    return shared;
}

bool allowsUse(CLAuthorizationStatus status) {
    return status == CLAuthorizationStatus::authorizedWhenInUse ||
           status == CLAuthorizationStatus::authorizedAlways;
}

// The managers alive now; the dead ones leave the list.
std::vector<std::shared_ptr<CLLocationManager>> liveManagers() {
    auto& managers = state().managers;
    // Callers walk this copy of strong pointers, so a delegate may create or release managers
    // during the pass.
    std::vector<std::shared_ptr<CLLocationManager>> live;
    for (const auto& weak : managers)
        if (auto manager = weak.lock()) live.push_back(manager);
    std::erase_if(managers, [](const auto& weak) { return weak.expired(); });
    return live;
}

}  // namespace

CLLocationManager::CLLocationManager() = default;

CLLocationManager::~CLLocationManager() = default;

void CLLocationManager::postInit() {
    Object::postInit();
    // A constructor is too early for this, as no shared_ptr owns the object yet.
    state().managers.push_back(sharedAs<CLLocationManager>());
}

bool CLLocationManager::locationServicesEnabled() {
    return state().servicesEnabled;
}

CLAuthorizationStatus CLLocationManager::authorizationStatus() {
    return state().status;
}

void CLLocationManager::requestWhenInUseAuthorization() {
    requestedAuthorization_ = true;
}

void CLLocationManager::requestLocation() {
    awaitingOne_ = true;
}

void CLLocationManager::startUpdatingLocation() {
    updating_ = true;
}

void CLLocationManager::stopUpdatingLocation() {
    updating_ = false;
}

void CLLocationManager::deliver(const CLLocation& fix) {
    location_ = fix;
    // Cleared before the delegate is called, so a new requestLocation made inside the callback
    // survives.
    awaitingOne_ = false;
    if (auto listener = delegate()) listener->didUpdateLocations(sharedAs<CLLocationManager>(), {fix});
}

void CLLocationManager::fail(const std::string& description) {
    // Ends only the one-time request; a manager that is updating still gets later fixes.
    awaitingOne_ = false;
    if (auto listener = delegate()) listener->didFailWithError(sharedAs<CLLocationManager>(), description);
}

void CLLocationManager::simulateServicesEnabled(bool enabled) {
    state().servicesEnabled = enabled;
}

void CLLocationManager::simulateAuthorization(CLAuthorizationStatus status) {
    if (state().status == status) return;
    state().status = status;
    // The status travels by value: after two quick changes delegates hear both in order, though
    // authorizationStatus() already gives the second.
    RunLoop::main().post([status] {
        for (const auto& manager : liveManagers())
            if (auto listener = manager->delegate()) listener->didChangeAuthorization(manager, status);
    });
}

void CLLocationManager::simulateFix(const CLLocation& fix) {
    // Who gets the fix is decided when it arrives, so a request made on hearing a grant still gets it.
    RunLoop::main().post([fix] {
        // A fix that arrives while use is not allowed is dropped, not kept, and one-time requests
        // stay open.
        if (!state().servicesEnabled || !allowsUse(state().status)) return;
        for (const auto& manager : liveManagers())
            if (manager->wantsFix()) manager->deliver(fix);
    });
}

void CLLocationManager::simulateFailure(const std::string& description) {
    RunLoop::main().post([description] {
        for (const auto& manager : liveManagers())
            if (manager->wantsFix()) manager->fail(description);
    });
}

}  // namespace kit
