#include "foundation/SecretServiceKeyring.h"

#include <libsecret/secret.h>

#include <cstdlib>

namespace kit {

namespace {

constexpr const char* kApplication = "tulvenmark";

const SecretSchema* schema() {
    static const SecretSchema made = {"org.tulvenmark.Secret",
                                      SECRET_SCHEMA_NONE,
                                      {{"application", SECRET_SCHEMA_ATTRIBUTE_STRING},
                                       {"scope", SECRET_SCHEMA_ATTRIBUTE_STRING},
                                       {"account", SECRET_SCHEMA_ATTRIBUTE_STRING},
                                       {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING}},
                                      0,
                                      nullptr,
                                      nullptr,
                                      nullptr,
                                      nullptr,
                                      nullptr,
                                      nullptr,
                                      nullptr};
    return &made;
}

// Errors are dropped: the store falls back to memory and nothing about a secret reaches the console.
bool succeeded(GError* error) {
    if (!error) return true;
    g_error_free(error);
    return false;
}

}  // namespace

std::unique_ptr<SecretServiceKeyring> SecretServiceKeyring::connect(std::string scope) {
    const char* bus = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    // Without a bus libsecret would try to start one; memory is the answer then.
    if (!bus || !*bus) return nullptr;
    GError* error = nullptr;
    SecretService* service = secret_service_get_sync(SECRET_SERVICE_OPEN_SESSION, nullptr, &error);
    if (!succeeded(error) || !service) return nullptr;
    g_object_unref(service);
    return std::unique_ptr<SecretServiceKeyring>(new SecretServiceKeyring(std::move(scope)));
}

bool SecretServiceKeyring::store(const std::string& account, const std::string& secret) {
    GError* error = nullptr;
    const std::string label = std::string(kApplication) + ": " + account;
    const gboolean stored = secret_password_store_sync(
        schema(), SECRET_COLLECTION_DEFAULT, label.c_str(), secret.c_str(), nullptr, &error, "application",
        kApplication, "scope", scope_.c_str(), "account", account.c_str(), nullptr);
    return succeeded(error) && stored;
}

std::optional<std::string> SecretServiceKeyring::lookup(const std::string& account) {
    GError* error = nullptr;
    gchar* found = secret_password_lookup_sync(schema(), nullptr, &error, "application", kApplication,
                                               "scope", scope_.c_str(), "account", account.c_str(), nullptr);
    if (!succeeded(error) || !found) {
        if (found) secret_password_free(found);
        return std::nullopt;
    }
    std::string secret(found);
    secret_password_free(found);
    return secret;
}

void SecretServiceKeyring::clear(const std::string& account) {
    GError* error = nullptr;
    secret_password_clear_sync(schema(), nullptr, &error, "application", kApplication, "scope",
                               scope_.c_str(), "account", account.c_str(), nullptr);
    succeeded(error);
}

void SecretServiceKeyring::clearAll() {
    GError* error = nullptr;
    secret_password_clear_sync(schema(), nullptr, &error, "application", kApplication, "scope",
                               scope_.c_str(), nullptr);
    succeeded(error);
}

}  // namespace kit
