#include "foundation/SecretServiceKeyring.h"

#include <dlfcn.h>
#include <libsecret/secret.h>

#include <cstdlib>
#include <optional>

#include "foundation/DynamicLibrary.h"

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

// libsecret and the GLib below it are a dozen libraries; they are loaded the first time a session bus is
// there to ask, so a start without one (and the first screen) does not pay for them.
struct SecretLibrary {
    decltype(&::secret_service_get_sync) serviceGet = nullptr;
    decltype(&::secret_password_store_sync) store = nullptr;
    decltype(&::secret_password_lookup_sync) lookup = nullptr;
    decltype(&::secret_password_clear_sync) clear = nullptr;
    decltype(&::secret_password_free) free = nullptr;
    decltype(&::g_object_unref) objectUnref = nullptr;
    decltype(&::g_error_free) errorFree = nullptr;

    // None when the library or one of its functions is missing; the store keeps to memory then.
    static const SecretLibrary* get() {
        static const std::optional<SecretLibrary> loaded = load();
        return loaded ? &*loaded : nullptr;
    }

  private:
    static std::optional<SecretLibrary> load() {
        void* handle = ::dlopen("libsecret-1.so.0", RTLD_NOW | RTLD_LOCAL);
        if (!handle) return std::nullopt;
        SecretLibrary made;
        if (findSymbol(handle, "secret_service_get_sync", made.serviceGet) &&
            findSymbol(handle, "secret_password_store_sync", made.store) &&
            findSymbol(handle, "secret_password_lookup_sync", made.lookup) &&
            findSymbol(handle, "secret_password_clear_sync", made.clear) &&
            findSymbol(handle, "secret_password_free", made.free) &&
            findSymbol(handle, "g_object_unref", made.objectUnref) &&
            findSymbol(handle, "g_error_free", made.errorFree))
            return made;
        return std::nullopt;  // kept loaded: GLib does not expect to be unloaded
    }
};

// Errors are dropped: the store falls back to memory and nothing about a secret reaches the console.
bool succeeded(GError* error) {
    if (!error) return true;
    SecretLibrary::get()->errorFree(error);
    return false;
}

}  // namespace

std::unique_ptr<SecretServiceKeyring> SecretServiceKeyring::connect(std::string scope) {
    const char* bus = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    // Without a bus libsecret would try to start one; memory is the answer then.
    if (!bus || !*bus) return nullptr;
    const SecretLibrary* secret = SecretLibrary::get();
    if (!secret) return nullptr;
    GError* error = nullptr;
    SecretService* service = secret->serviceGet(SECRET_SERVICE_OPEN_SESSION, nullptr, &error);
    if (!succeeded(error) || !service) return nullptr;
    secret->objectUnref(service);
    return std::unique_ptr<SecretServiceKeyring>(new SecretServiceKeyring(std::move(scope)));
}

bool SecretServiceKeyring::store(const std::string& account, const std::string& secret) {
    GError* error = nullptr;
    const std::string label = std::string(kApplication) + ": " + account;
    const gboolean stored = SecretLibrary::get()->store(
        schema(), SECRET_COLLECTION_DEFAULT, label.c_str(), secret.c_str(), nullptr, &error, "application",
        kApplication, "scope", scope_.c_str(), "account", account.c_str(), nullptr);
    return succeeded(error) && stored;
}

std::optional<std::string> SecretServiceKeyring::lookup(const std::string& account) {
    GError* error = nullptr;
    gchar* found = SecretLibrary::get()->lookup(schema(), nullptr, &error, "application", kApplication,
                                                "scope", scope_.c_str(), "account", account.c_str(), nullptr);
    if (!succeeded(error) || !found) {
        if (found) SecretLibrary::get()->free(found);
        return std::nullopt;
    }
    std::string secret(found);
    SecretLibrary::get()->free(found);
    return secret;
}

void SecretServiceKeyring::clear(const std::string& account) {
    GError* error = nullptr;
    SecretLibrary::get()->clear(schema(), nullptr, &error, "application", kApplication, "scope",
                                scope_.c_str(), "account", account.c_str(), nullptr);
    succeeded(error);
}

void SecretServiceKeyring::clearAll() {
    GError* error = nullptr;
    SecretLibrary::get()->clear(schema(), nullptr, &error, "application", kApplication, "scope",
                                scope_.c_str(), nullptr);
    succeeded(error);
}

}  // namespace kit
