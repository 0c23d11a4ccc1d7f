/*
 * Derives, stores and checks salted password digests. of() makes a new salt and digest, json() and
 * fromJson() carry the pair to and from stored state, and matches() derives a digest again with
 * the stored salt to compare.
 */
#include "PasswordHash.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <array>
#include <random>

namespace demo_shop {

namespace {

// Not stored beside the digest, so changing it makes every password already kept fail to match.
constexpr int kRounds = 10000;
constexpr std::size_t kSaltBytes = 16;
constexpr std::size_t kDigestBytes = 32;

std::string hex(const unsigned char* bytes, std::size_t count) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    for (std::size_t at = 0; at < count; ++at) {
        text += kDigits[bytes[at] >> 4];
        text += kDigits[bytes[at] & 0xf];
    }
    return text;
}

// The salt goes in as its hexadecimal text, 32 characters, and not as the 16 bytes behind it. of()
// and matches() both rely on that form.
std::string digestOf(const std::string& password, const std::string& salt) {
    std::array<unsigned char, kDigestBytes> digest{};
    PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()),
                      reinterpret_cast<const unsigned char*>(salt.data()), static_cast<int>(salt.size()),
                      kRounds, EVP_sha256(), static_cast<int>(digest.size()), digest.data());
    return hex(digest.data(), digest.size());
}

// Accepts lower case alone, the form hex() writes; matches() compares text, so an upper-case
// digest could never match.
bool isHex(const std::string& text, std::size_t length) {
    return text.size() == length && text.find_first_not_of("0123456789abcdef") == std::string::npos;
}

}  // namespace

PasswordHash::PasswordHash(std::string salt, std::string digest)
    : salt_(std::move(salt)), digest_(std::move(digest)) {}

PasswordHash PasswordHash::of(const std::string& password) {
    std::array<unsigned char, kSaltBytes> salt{};
    if (RAND_bytes(salt.data(), static_cast<int>(salt.size())) != 1) {
        std::random_device device;
        for (unsigned char& byte : salt) byte = static_cast<unsigned char>(device());
    }
    std::string saltText = hex(salt.data(), salt.size());
    std::string digest = digestOf(password, saltText);
    return PasswordHash(std::move(saltText), std::move(digest));
}

std::optional<PasswordHash> PasswordHash::fromJson(const Json& stored) {
    const std::string salt = textAt(stored, "salt");
    const std::string digest = textAt(stored, "pbkdf2_sha256");
    if (!isHex(salt, 2 * kSaltBytes) || !isHex(digest, 2 * kDigestBytes)) return std::nullopt;
    return PasswordHash(salt, digest);
}

bool PasswordHash::matches(const std::string& password) const {
    const std::string digest = digestOf(password, salt_);
    // CRYPTO_memcmp() takes the same time wherever the first difference lies. It reads the same
    // count from both sides, so the sizes are compared first.
    return digest.size() == digest_.size() &&
           CRYPTO_memcmp(digest.data(), digest_.data(), digest.size()) == 0;
}

Json PasswordHash::json() const {
    return {{"salt", salt_}, {"pbkdf2_sha256", digest_}};
}

}  // namespace demo_shop
