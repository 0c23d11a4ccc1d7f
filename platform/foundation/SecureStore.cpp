#include "foundation/SecureStore.h"

#include "foundation/Testing.h"

namespace kit {

SecureStore& SecureStore::shared() {
    static SecureStore& instance = []() -> SecureStore& {
        static SecureStore made;
        testing::registerReset("foundation.SecureStore", [] { made.removeAll(); });
        return made;
    }();
    return instance;
}

void SecureStore::set(const std::string& account, const std::string& secret) {
    if (secret.empty()) {
        remove(account);
        return;
    }
    try {
        std::lock_guard lock(mutex_);
        secrets_.insert_or_assign(account, secret);
    } catch (...) {  // out of memory: the secret is simply not kept
    }
}

std::optional<std::string> SecureStore::get(const std::string& account) const {
    try {
        std::lock_guard lock(mutex_);
        const auto found = secrets_.find(account);
        if (found == secrets_.end()) return std::nullopt;
        return found->second;
    } catch (...) {
        return std::nullopt;
    }
}

void SecureStore::remove(const std::string& account) {
    std::lock_guard lock(mutex_);
    secrets_.erase(account);
}

void SecureStore::removeAll() {
    std::lock_guard lock(mutex_);
    secrets_.clear();
}

}  // namespace kit
