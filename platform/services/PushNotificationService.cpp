/*
 * Keeps the push state of the app in one shared object: the opened-message handler, the
 * identifiers and the callbacks waiting for them. Answers to start() and requestIdentifiers() are
 * posted to the main run loop, while deliverOpened() and provideIds() call out directly.
 */
#include "services/PushNotificationService.h"

#include <unistd.h>

#include <fstream>

#include "foundation/MD5.h"
#include "foundation/RunLoop.h"
#include "foundation/Testing.h"
#include "services/Effects.h"

namespace kit {

PushNotificationService& PushNotificationService::shared() {
    static PushNotificationService service = [] {
        // Registered once, on first use; a reset replaces the whole state, so a launch message
        // still queued then finds started_ false and is dropped.
        testing::registerReset("kit.services.push", [] { shared() = PushNotificationService(); });
        return PushNotificationService();
    }();
    return service;
}

std::string PushNotificationService::localUserId() {
    std::string seed;
    std::ifstream("/etc/machine-id") >> seed;
    // Without a machine id the host name is the seed; if that fails too, the id comes from the
    // fixed prefix alone.
    if (seed.empty()) {
        char host[256] = {};
        if (gethostname(host, sizeof host - 1) == 0) seed = host;
    }
    std::string hex = MD5::hexDigest("tulvenmark-push:" + seed);
    // Cuts the 32 hex digits into the UUID layout 8-4-4-4-12.
    return hex.substr(0, 8) + "-" + hex.substr(8, 4) + "-" + hex.substr(12, 4) + "-" + hex.substr(16, 4) +
           "-" + hex.substr(20, 12);
}

void PushNotificationService::start(const LaunchOptions* launchOptions, std::string applicationId,
                                    OpenedHandler handler) {
    started_ = true;
    applicationId_ = std::move(applicationId);
    handler_ = std::move(handler);
    Effects::shared().record(EffectKind::pushStart, {{"applicationId", applicationId_}});
    if (!launchOptions) return;
    auto it = launchOptions->find(launchMessageKey);
    if (it == launchOptions->end()) return;
    std::optional<JSON> data;
    if (const JSON* json = std::any_cast<JSON>(&it->second)) data = *json;
    // Posted so that start() has returned before the handler runs.
    RunLoop::main().post([data] { shared().deliverOpened(data); });
}

void PushNotificationService::requestIdentifiers(IdentifiersCallback callback) {
    if (!callback) return;
    if (!idsKnown_) {
        userId_ = localUserId();
        idsKnown_ = true;
    }
    identifierCallbacks_.push_back(callback);
    RunLoop::main().post([callback] {
        // Reads the identifiers when the turn comes, so a change made after the request is already
        // included.
        auto& service = shared();
        callback(service.userId_, service.pushToken_);
    });
}

void PushNotificationService::deliverOpened(std::optional<JSON> additionalData) {
    if (!started_ || !handler_) return;
    // A copy, so a handler that calls start() again does not replace the function being run.
    auto handler = handler_;
    handler(PushOpenedResult{std::move(additionalData)});
}

void PushNotificationService::provideIds(std::optional<std::string> userId,
                                         std::optional<std::string> pushToken) {
    userId_ = std::move(userId);
    pushToken_ = std::move(pushToken);
    idsKnown_ = true;
    Effects::shared().record(EffectKind::pushIdentifiers, {{"userId", userId_.value_or("")}});
    // A copy, because a callback may call requestIdentifiers() and grow the list during the loop.
    auto callbacks = identifierCallbacks_;
    for (auto& callback : callbacks) callback(userId_, pushToken_);
}

}  // namespace kit
