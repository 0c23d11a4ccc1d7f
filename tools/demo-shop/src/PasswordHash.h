#pragma once

#include <optional>
#include <string>

#include "JsonRead.h"

namespace demo_shop {

// A customer's password as the shop keeps it: a salted PBKDF2-SHA256 digest, never the password itself,
// since the shop's state is written to a file.
class PasswordHash {
  public:
    static PasswordHash of(const std::string& password);
    // None for a stored value of another shape.
    static std::optional<PasswordHash> fromJson(const Json& stored);

    bool matches(const std::string& password) const;
    Json json() const;

  private:
    PasswordHash(std::string salt, std::string digest);

    std::string salt_;
    std::string digest_;
};

}  // namespace demo_shop
