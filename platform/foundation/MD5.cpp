/*
 * Hashes the bytes with OpenSSL's one-shot digest call and spells the result in hex; a failed
 * digest gives an empty string.
 */
#include "foundation/MD5.h"

#include <openssl/evp.h>

namespace kit {

std::string MD5::hexDigest(std::string_view bytes) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_md5(), nullptr) != 1) return {};
    constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(length * 2);
    for (unsigned int i = 0; i < length; ++i) {
        // High half first: 0x3F becomes "3f".
        out += kHex[digest[i] >> 4];
        out += kHex[digest[i] & 0x0F];
    }
    return out;
}

}  // namespace kit
