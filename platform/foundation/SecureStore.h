#pragma once

#include <map>
#include <mutex>
#include <optional>
#include <string>

namespace kit {

// Keeps secrets such as the customer's password, one per account. They live in memory only: never in a
// file, never in the defaults store, never in the log. Failures are swallowed; a secret that cannot be
// kept reads back as none.
class SecureStore {
  public:
    static SecureStore& shared();

    SecureStore() = default;
    SecureStore(const SecureStore&) = delete;
    SecureStore& operator=(const SecureStore&) = delete;

    // An empty secret removes the entry.
    void set(const std::string& account, const std::string& secret);
    std::optional<std::string> get(const std::string& account) const;
    void remove(const std::string& account);
    void removeAll();

  private:
    mutable std::mutex mutex_;
    std::map<std::string, std::string> secrets_;
};

}  // namespace kit
