#pragma once

#include <memory>
#include <optional>
#include <string>

namespace kit {

// The desktop keyring, reached through the Secret Service on the session bus (libsecret). Every item carries
// the application's name and a scope (the data folder), so two data folders never see each other's
// secrets, and forgetting all of them touches only this scope.
class SecretServiceKeyring {
  public:
    // None when there is no session bus or no service answers on it.
    static std::unique_ptr<SecretServiceKeyring> connect(std::string scope);

    SecretServiceKeyring(const SecretServiceKeyring&) = delete;
    SecretServiceKeyring& operator=(const SecretServiceKeyring&) = delete;

    // False when the keyring refused (locked, no collection, gone from the bus).
    bool store(const std::string& account, const std::string& secret);
    std::optional<std::string> lookup(const std::string& account);
    void clear(const std::string& account);
    void clearAll();

  private:
    explicit SecretServiceKeyring(std::string scope) : scope_(std::move(scope)) {}

    std::string scope_;
};

}  // namespace kit
