/*
 * Builds the Basic authorization value from a token and an app id, given directly or read from a
 * JSON settings file, and compares request headers with it. The value is encoded once at
 * construction, so each check is a plain text comparison.
 */
#include "ShopCredentials.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace demo_shop {

std::string base64(std::string_view bytes) {
    static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t at = 0; at < bytes.size(); at += 3) {
        const std::size_t left = bytes.size() - at;
        // The cast to unsigned char matters where char is signed: a byte of 128 or more would
        // otherwise turn negative and overwrite the higher bits of the group.
        std::uint32_t group = static_cast<unsigned char>(bytes[at]) << 16;
        if (left > 1) group |= static_cast<unsigned char>(bytes[at + 1]) << 8;
        if (left > 2) group |= static_cast<unsigned char>(bytes[at + 2]);
        out += kAlphabet[(group >> 18) & 63];
        out += kAlphabet[(group >> 12) & 63];
        // Padding stands in for missing bytes: "Ma" has two bytes left, so it gives three letters
        // and one sign, "TWE=".
        out += left > 1 ? kAlphabet[(group >> 6) & 63] : '=';
        out += left > 2 ? kAlphabet[group & 63] : '=';
    }
    return out;
}

ShopCredentials::ShopCredentials(std::string_view token, std::string_view appId)
    : authorization_("Basic " + base64(std::string(token) + ":" + std::string(appId))) {}

std::optional<ShopCredentials> ShopCredentials::fromFile(const std::filesystem::path& file,
                                                         std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot read the shop settings file " + file.string();
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    const auto settings = nlohmann::json::parse(text.str(), nullptr, false);
    // Text that fails to parse yields a discarded value, which is not an object either, so this
    // check covers both cases.
    if (!settings.is_object()) {
        error = file.string() + " is not a JSON object";
        return std::nullopt;
    }
    const auto token = settings.find("Token");
    const auto appId = settings.find("APP_ID");
    if (token == settings.end() || !token->is_string() || appId == settings.end() || !appId->is_string()) {
        error = file.string() + " has no text \"Token\" and \"APP_ID\"";
        return std::nullopt;
    }
    return ShopCredentials(token->get<std::string>(), appId->get<std::string>());
}

std::filesystem::path ShopCredentials::defaultFile() {
    return DEMO_SHOP_SETTINGS_FILE;
}

// The whole header must match exactly, including the case of "Basic" and the single space.
bool ShopCredentials::accepts(std::string_view header) const {
    return header == authorization_;
}

}  // namespace demo_shop
