/*
 * Simulates location services, permission and fixes, and checks what each manager's delegate
 * hears. Services, authorization, fixes and failures are simulated by static calls that concern
 * every manager, while requests and delegates belong to one manager. Changes and fixes are queued
 * and delivered when the main run loop is pumped, so a test simulates first, pumps, and then reads
 * the log. The fixture resets the platform before and after each test because of that static
 * state.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/RunLoop.h"
#include "foundation/Testing.h"
#include "services/CLLocationManager.h"

namespace {

using kit::CLAuthorizationStatus;
using kit::CLLocation;
using kit::CLLocationManager;

class Log : public kit::CLLocationManagerDelegate {
  public:
    void didUpdateLocations(const std::shared_ptr<CLLocationManager>&,
                            const std::vector<CLLocation>& fixes) override {
        for (const auto& fix : fixes)
            heard.push_back("fix " + std::to_string(int(fix.coordinate().latitude)));
    }
    void didChangeAuthorization(const std::shared_ptr<CLLocationManager>&, CLAuthorizationStatus) override {
        // Notes that a change was heard but not which one, so tests count these entries.
        heard.push_back("status");
    }
    void didFailWithError(const std::shared_ptr<CLLocationManager>&,
                          const std::string& description) override {
        heard.push_back("error " + description);
    }
    std::vector<std::string> heard;
};

class CLLocationManagerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        kit::testing::resetPlatform();
        manager->setDelegate(log);
    }
    void TearDown() override { kit::testing::resetPlatform(); }

    // Both switches are needed before a fix is delivered. Nothing is pumped here, so the news of
    // the change is still waiting when this returns.
    static void allow() {
        CLLocationManager::simulateServicesEnabled(true);
        CLLocationManager::simulateAuthorization(CLAuthorizationStatus::authorizedWhenInUse);
    }
    // Queues all the fixes and then pumps once, so a one-shot request faces a second fix within
    // the same pump.
    static void fixes(std::initializer_list<double> latitudes) {
        for (double latitude : latitudes) CLLocationManager::simulateFix(CLLocation(latitude, 51));
        kit::RunLoop::main().pump();
    }

    std::shared_ptr<CLLocationManager> manager = kit::make<CLLocationManager>();
    std::shared_ptr<Log> log = std::make_shared<Log>();
};

TEST_F(CLLocationManagerTest, Start_ServicesOffNothingAskedNoFix) {
    EXPECT_FALSE(CLLocationManager::locationServicesEnabled());
    EXPECT_EQ(CLLocationManager::authorizationStatus(), CLAuthorizationStatus::notDetermined);
    EXPECT_EQ(manager->desiredAccuracy(), kit::CLLocationAccuracy::best);
    EXPECT_FALSE(manager->location().has_value());
    manager->requestWhenInUseAuthorization();
    EXPECT_TRUE(manager->hasRequestedAuthorization());
    // Asking is not answering.
    EXPECT_EQ(CLLocationManager::authorizationStatus(), CLAuthorizationStatus::notDetermined);
}

TEST_F(CLLocationManagerTest, Fixes_ReachOnlyManagersThatMayAndDidAsk) {
    struct Case {
        const char* name;
        bool servicesOn;
        CLAuthorizationStatus status;
        // A plain function pointer is enough because the lambdas in the table capture nothing;
        // each gets its manager as an argument.
        void (*ask)(CLLocationManager&);
        std::vector<std::string> heard;
    };
    const Case cases[] = {
        {"one-shot takes the first fix only",
         true,
         CLAuthorizationStatus::authorizedWhenInUse,
         [](CLLocationManager& m) { m.requestLocation(); },
         {"status", "fix 30"}},
        {"continuous takes every fix",
         true,
         CLAuthorizationStatus::authorizedAlways,
         [](CLLocationManager& m) { m.startUpdatingLocation(); },
         {"status", "fix 30", "fix 31"}},
        {"stopped takes none",
         true,
         CLAuthorizationStatus::authorizedWhenInUse,
         [](CLLocationManager& m) {
             m.startUpdatingLocation();
             m.stopUpdatingLocation();
         },
         {"status"}},
        {"never asked takes none",
         true,
         CLAuthorizationStatus::authorizedWhenInUse,
         [](CLLocationManager&) {},
         {"status"}},
        {"refused takes none",
         true,
         CLAuthorizationStatus::denied,
         [](CLLocationManager& m) { m.startUpdatingLocation(); },
         {"status"}},
        {"services off takes none",
         false,
         CLAuthorizationStatus::authorizedWhenInUse,
         [](CLLocationManager& m) { m.startUpdatingLocation(); },
         {"status"}},
    };
    for (const auto& c : cases) {
        // Each row needs its own reset: without it the permission left by the row before could
        // equal the new one, and the expected status entry would not be heard.
        kit::testing::resetPlatform();
        auto subject = kit::make<CLLocationManager>();
        auto heard = std::make_shared<Log>();
        subject->setDelegate(heard);
        // The request is made before services and permission are on, so a row with a fix also
        // proves that an early request stays in force until it may be served.
        c.ask(*subject);
        CLLocationManager::simulateServicesEnabled(c.servicesOn);
        CLLocationManager::simulateAuthorization(c.status);
        fixes({30, 31});
        EXPECT_EQ(heard->heard, c.heard) << c.name;
        // Every row hears exactly one status, so more than one entry means at least one fix
        // arrived. A manager must hold a location in just those rows: the one-shot row has two
        // entries and a location, the stopped row has one and none.
        EXPECT_EQ(subject->location().has_value(), c.heard.size() > 1) << c.name;
    }
}

TEST_F(CLLocationManagerTest, Fix_ArrivesOnALaterTurnAndIsKeptAsTheLocation) {
    allow();
    manager->requestLocation();
    CLLocationManager::simulateFix(CLLocation(35.7, 51.4));
    // Simulating a fix changes nothing yet; the location is set when the loop delivers it, and
    // that also ends the one-shot request.
    EXPECT_FALSE(manager->location().has_value());
    kit::RunLoop::main().pump();
    ASSERT_TRUE(manager->location().has_value());
    EXPECT_EQ(manager->location()->coordinate(), (kit::CLLocationCoordinate2D{35.7, 51.4}));
    EXPECT_FALSE(manager->isAwaitingLocation());
}

TEST_F(CLLocationManagerTest, RequestOnHearingAGrant_StillGetsTheFixThatFollows) {
    // Asks for a location from inside the authorization callback, as an app commonly does once the
    // user agrees.
    struct Asker : Log {
        void didChangeAuthorization(const std::shared_ptr<CLLocationManager>& m,
                                    CLAuthorizationStatus s) override {
            Log::didChangeAuthorization(m, s);
            if (s == CLAuthorizationStatus::authorizedWhenInUse) m->requestLocation();
        }
    };
    auto asker = std::make_shared<Asker>();
    manager->setDelegate(asker);
    allow();
    // The grant from allow() is still undelivered when this fix is simulated, so the request is
    // made during the pump, after the fix was queued. It must still receive that fix, which means
    // the right to a fix is judged at delivery.
    fixes({32});
    EXPECT_EQ(asker->heard, (std::vector<std::string>{"status", "fix 32"}));
}

TEST_F(CLLocationManagerTest, Authorization_OnlyAChangeIsHeard) {
    allow();
    // Repeats the current status and must stay silent. Of the three calls, the first (from
    // notDetermined) and the last (to denied) are changes, hence two entries.
    CLLocationManager::simulateAuthorization(CLAuthorizationStatus::authorizedWhenInUse);
    CLLocationManager::simulateAuthorization(CLAuthorizationStatus::denied);
    kit::RunLoop::main().pump();
    EXPECT_EQ(log->heard, (std::vector<std::string>{"status", "status"}));
}

TEST_F(CLLocationManagerTest, Failure_EndsAOneShotRequestAndSparesThoseThatDidNotAsk) {
    auto idle = kit::make<CLLocationManager>();
    auto idleLog = std::make_shared<Log>();
    idle->setDelegate(idleLog);
    // No permission was given, yet the failure is still delivered to a manager that has asked.
    manager->requestLocation();
    CLLocationManager::simulateFailure("no signal");
    kit::RunLoop::main().pump();
    EXPECT_EQ(log->heard, (std::vector<std::string>{"error no signal"}));
    EXPECT_FALSE(manager->isAwaitingLocation());
    EXPECT_TRUE(idleLog->heard.empty());
}

TEST_F(CLLocationManagerTest, ManagerGoneBeforeTheFix_IsSkipped) {
    allow();
    manager->startUpdatingLocation();
    CLLocationManager::simulateFix(CLLocation(35, 51));
    // Drops the only owner named here while the status change and the fix are both queued. The log
    // stays empty, without even a status entry, so neither delivery keeps the manager alive.
    manager.reset();
    kit::RunLoop::main().pump();
    EXPECT_EQ(log->heard, (std::vector<std::string>{}));
}

}  // namespace
