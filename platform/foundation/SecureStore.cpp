/*
 * Keeps secrets by account in a map in memory, backed by the desktop keyring when one is
 * connected. Writes and removals go to both; reads try memory first and copy a keyring hit into
 * it. One mutex guards the map and the keyring pointer, and it stays held during keyring calls, so
 * a slow keyring holds up other callers.
 */
#include "foundation/SecureStore.h"

#include "foundation/SecretServiceKeyring.h"
#include "foundation/Testing.h"

namespace kit {

SecureStore& SecureStore::shared() {
    static SecureStore& instance = []() -> SecureStore& {
        static SecureStore made;
        // Only memory is forgotten: a test never clears a keyring the program may have used.
        testing::registerReset("foundation.SecureStore", [] {
            made.setBacking(SecureStoreBacking::memory);
            made.forgetInMemory();
        });
        return made;
    }();
    return instance;
}

SecureStore::SecureStore() = default;

SecureStore::SecureStore(SecureStoreBacking backing, std::string scope) {
    setBacking(backing, std::move(scope));
}

SecureStore::~SecureStore() = default;

void SecureStore::setBacking(SecureStoreBacking backing, std::string scope) {
    // Connecting happens before the lock is taken, so a slow session bus does not block readers.
    // Secrets already in memory stay and are not copied to the new keyring.
    auto keyring = backing == SecureStoreBacking::keyringWhenReachable
                       ? SecretServiceKeyring::connect(std::move(scope))
                       : nullptr;
    std::lock_guard lock(mutex_);
    keyring_ = std::move(keyring);
}

bool SecureStore::usesKeyring() const {
    std::lock_guard lock(mutex_);
    return keyring_ != nullptr;
}

void SecureStore::set(const std::string& account, const std::string& secret) {
    if (secret.empty()) {
        // Must run before the lock below, because remove() takes the same mutex.
        remove(account);
        return;
    }
    try {
        std::lock_guard lock(mutex_);
        secrets_.insert_or_assign(account, secret);
        // A keyring that refuses the new secret must not hand the old one to the next start.
        if (keyring_ && !keyring_->store(account, secret)) keyring_->clear(account);
    } catch (...) {  // out of memory: the secret is simply not kept
    }
}

std::optional<std::string> SecureStore::get(const std::string& account) const {
    try {
        std::lock_guard lock(mutex_);
        if (const auto found = secrets_.find(account); found != secrets_.end()) return found->second;
        if (!keyring_) return std::nullopt;
        auto kept = keyring_->lookup(account);
        // Later reads of this account skip the keyring; a miss is not remembered, so it is asked
        // again each time.
        if (kept) secrets_.insert_or_assign(account, *kept);
        return kept;
    } catch (...) {
        return std::nullopt;
    }
}

void SecureStore::remove(const std::string& account) {
    std::lock_guard lock(mutex_);
    secrets_.erase(account);
    // Erasing only the memory copy would let the next get() bring the secret back from the
    // keyring.
    if (keyring_) keyring_->clear(account);
}

void SecureStore::removeAll() {
    std::lock_guard lock(mutex_);
    secrets_.clear();
    if (keyring_) keyring_->clearAll();
}

void SecureStore::forgetInMemory() {
    std::lock_guard lock(mutex_);
    // The keyring is left alone, so get() can still find what it holds.
    secrets_.clear();
}

}  // namespace kit
