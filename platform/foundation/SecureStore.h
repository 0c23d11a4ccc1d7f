#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

namespace kit {

class SecretServiceKeyring;

// Where secrets are kept besides memory.
enum class SecureStoreBacking { memory, keyringWhenReachable };

// Keeps secrets such as the customer's password, one per account. They are held in memory and, once the
// keyring is asked for and answers on the session bus, in the desktop keyring as well, so they outlive the
// process. They never go into a file of ours, the defaults store or the log. Failures are swallowed: a
// secret the keyring refuses stays in memory only, and one that cannot be kept reads back as none.
class SecureStore {
  public:
    // The program's store; tests find it in memory only, and a test reset puts it back there.
    static SecureStore& shared();

    SecureStore();
    // The keyring's items are scoped (by the data folder, say): another scope never sees them.
    SecureStore(SecureStoreBacking backing, std::string scope);
    ~SecureStore();
    SecureStore(const SecureStore&) = delete;
    SecureStore& operator=(const SecureStore&) = delete;

    // Connects to the keyring, or goes back to memory only; secrets held in memory stay.
    void setBacking(SecureStoreBacking backing, std::string scope = {});
    // Whether a keyring answered when the backing was set.
    bool usesKeyring() const;

    // An empty secret removes the entry.
    void set(const std::string& account, const std::string& secret);
    std::optional<std::string> get(const std::string& account) const;
    void remove(const std::string& account);
    void removeAll();

  private:
    void forgetInMemory();

    mutable std::mutex mutex_;
    mutable std::map<std::string, std::string> secrets_;
    std::unique_ptr<SecretServiceKeyring> keyring_;
};

}  // namespace kit
