#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "net/JSON.h"
#include "uikit/UIApplicationDelegate.h"

namespace kit {

// What the service hands the app when the user opens a delivered message.
struct PushOpenedResult {
    std::optional<JSON> additionalData;  // the message's custom data, when it has any
};

// A local stand-in for the push-notification service client: it never contacts a vendor. The host's "push"
// command and tests deliver opened messages; a message whose tap launched the app comes in the launch
// options and reaches the handler once the service starts.
class PushNotificationService {
  public:
    using OpenedHandler = std::function<void(const PushOpenedResult& result)>;
    using IdentifiersCallback = std::function<void(const std::optional<std::string>& userId,
                                                   const std::optional<std::string>& pushToken)>;

    // The launch-options key of the message that launched the app; its value is the message's data (JSON).
    static constexpr const char* launchMessageKey = "UIApplicationLaunchOptionsRemoteNotificationKey";

    static PushNotificationService& shared();

    // Records the start with the effects; a launch message reaches the handler on the next turn.
    void start(const LaunchOptions* launchOptions, std::string applicationId, OpenedHandler handler);
    bool isStarted() const { return started_; }
    const std::string& applicationId() const { return applicationId_; }

    // Answers on the next turn with the identifiers known then (a stable local user id, no token, until a
    // test provides others), and again whenever they change.
    void requestIdentifiers(IdentifiersCallback callback);

    // For the host and tests: the user opens a message; the handler runs at once (nothing before start).
    void deliverOpened(std::optional<JSON> additionalData);
    // New identifiers: every identifier request hears them.
    void provideIds(std::optional<std::string> userId, std::optional<std::string> pushToken);

    // Derived from the machine, so it stays the same across runs.
    static std::string localUserId();

  private:
    PushNotificationService() = default;

    bool started_ = false;
    std::string applicationId_;
    OpenedHandler handler_;
    std::vector<IdentifiersCallback> identifierCallbacks_;
    std::optional<std::string> userId_;
    std::optional<std::string> pushToken_;
    bool idsKnown_ = false;
};

}  // namespace kit
