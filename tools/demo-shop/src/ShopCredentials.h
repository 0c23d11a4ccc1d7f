#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace demo_shop {

// Standard base64 (RFC 4648 alphabet, "=" padding, no line breaks).
std::string base64(std::string_view bytes);

// The credentials the app sends with every request: "Basic " and the base64 of Token ":" APP_ID, taken
// from the same shop settings file the app was built with.
class ShopCredentials {
  public:
    ShopCredentials(std::string_view token, std::string_view appId);

    // Reads "Token" and "APP_ID" from a shop settings file (a JSON object).
    static std::optional<ShopCredentials> fromFile(const std::filesystem::path& file, std::string& error);
    static std::filesystem::path defaultFile();

    const std::string& authorization() const { return authorization_; }
    bool accepts(std::string_view header) const;

  private:
    std::string authorization_;
};

}  // namespace demo_shop
