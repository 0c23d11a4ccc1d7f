/*
 * Turns bytes into padded base64 text and back. Both directions pack a group into the low 24 bits
 * of an integer: three bytes become four digits of six bits, or the reverse. The decoding table is
 * built from the encoding alphabet at compile time, so the two cannot drift apart.
 */
#include "foundation/Base64.h"

#include <array>
#include <cstdint>

namespace kit {

namespace {

constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr std::int8_t kNotInAlphabet = -1;

constexpr std::array<std::int8_t, 256> makeReverse() {
    std::array<std::int8_t, 256> table{};
    for (auto& entry : table) entry = kNotInAlphabet;
    for (std::size_t i = 0; i < kAlphabet.size(); ++i) {
        table[static_cast<unsigned char>(kAlphabet[i])] = static_cast<std::int8_t>(i);
    }
    return table;
}

constexpr auto kReverse = makeReverse();

}  // namespace

std::string Base64::encode(std::string_view bytes) {
    std::string out;
    // Rounds up to whole groups: 5 bytes give (5 + 2) / 3 * 4 = 8 characters.
    out.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        const std::uint32_t group = static_cast<unsigned char>(bytes[i]) << 16 |
                                    static_cast<unsigned char>(bytes[i + 1]) << 8 |
                                    static_cast<unsigned char>(bytes[i + 2]);
        out += kAlphabet[group >> 18 & 63];
        out += kAlphabet[group >> 12 & 63];
        out += kAlphabet[group >> 6 & 63];
        out += kAlphabet[group & 63];
    }
    const std::size_t rest = bytes.size() - i;
    if (rest > 0) {
        // The one or two bytes left sit at the top of the group, as if zero bytes followed.
        std::uint32_t group = static_cast<unsigned char>(bytes[i]) << 16;
        if (rest == 2) group |= static_cast<unsigned char>(bytes[i + 1]) << 8;
        out += kAlphabet[group >> 18 & 63];
        out += kAlphabet[group >> 12 & 63];
        out += rest == 2 ? kAlphabet[group >> 6 & 63] : '=';
        out += '=';
    }
    return out;
}

std::optional<std::string> Base64::decode(std::string_view text) {
    if (text.size() % 4 != 0) return std::nullopt;
    std::size_t padding = 0;
    // A text that is not empty has at least four characters here, so looking two from the end
    // stays in range.
    if (!text.empty() && text.back() == '=') padding = text[text.size() - 2] == '=' ? 2 : 1;
    std::string out;
    out.reserve(text.size() / 4 * 3);
    for (std::size_t i = 0; i < text.size(); i += 4) {
        const bool last = i + 4 == text.size();
        const std::size_t digits = last ? 4 - padding : 4;
        std::uint32_t group = 0;
        for (std::size_t k = 0; k < 4; ++k) {
            std::int8_t value = 0;
            if (k < digits) {
                // The cast keeps a byte of 0x80 or more from becoming a negative index where char
                // is signed.
                value = kReverse[static_cast<unsigned char>(text[i + k])];
                if (value == kNotInAlphabet) return std::nullopt;  // also a "=" before the end
            }
            // Padding goes in as zero bits, so the bytes keep their places: "TWE=" has the digits
            // 19, 22 and 4, which make 0x4D6100, and its first two bytes, "Ma", are kept.
            group = group << 6 | static_cast<std::uint32_t>(value);
        }
        out += static_cast<char>(group >> 16 & 0xFF);
        if (digits > 2) out += static_cast<char>(group >> 8 & 0xFF);
        if (digits > 3) out += static_cast<char>(group & 0xFF);
    }
    return out;
}

}  // namespace kit
