/*
 * Escapes text byte by byte as %XX for use in addresses and form bodies, and reverses it. Encoding
 * takes its set of untouched bytes from the caller and works on bytes without checking that they
 * form UTF-8. Decoding undoes the escapes first and then runs the UTF-8 check on the whole result.
 */
#include "net/PercentEncoding.h"

#include <cstdint>

namespace kit {

namespace {

bool isUnreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '~';
}

bool isQueryAllowed(unsigned char c) {
    if (isUnreserved(c)) return true;
    // "%" is not among these, so text that is already escaped is escaped again: "%20" becomes
    // "%2520". "#" is escaped too, as it would start a fragment.
    constexpr std::string_view extra = "!$&'()*+,;=:@/?";
    return extra.find(static_cast<char>(c)) != std::string_view::npos;
}

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// Length of the UTF-8 sequence that starts with `lead`, 0 when `lead` cannot start one.
int sequenceLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    // C0 and C1 could only start overlong forms, 80 to BF are continuation bytes, and leads from
    // F5 up would pass U+10FFFF.
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    return 0;
}

}  // namespace

std::string percentEncode(std::string_view text, CharacterSet set) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    const auto keep = [set](unsigned char c) {
        return set == CharacterSet::unreserved ? isUnreserved(c) : isQueryAllowed(c);
    };
    // Sized exactly first: records keep these texts (image addresses), and non-ASCII text triples.
    std::size_t length = 0;
    // This count and the loop below must use the same test, because the loop writes by index into
    // a string of exactly this length. "é" is the two bytes C3 A9, so it counts 6 and becomes
    // "%C3%A9".
    for (char ch : text) length += keep(static_cast<unsigned char>(ch)) ? 1 : 3;
    std::string out(length, '\0');
    std::size_t at = 0;
    for (char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (keep(c)) {
            out[at++] = ch;
        } else {
            out[at++] = '%';
            out[at++] = kHex[c >> 4];
            out[at++] = kHex[c & 0x0F];
        }
    }
    return out;
}

std::optional<std::string> percentDecode(std::string_view text) {
    std::string out;
    // Decoding never lengthens the text, so this one reservation is enough.
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out += text[i];
            continue;
        }
        // Two characters must follow the "%". For "%41" at index 0 the size is 3 and the check
        // passes; "%4" is refused.
        if (i + 2 >= text.size()) return std::nullopt;
        const int high = hexValue(text[i + 1]);
        const int low = hexValue(text[i + 2]);
        if (high < 0 || low < 0) return std::nullopt;
        out += static_cast<char>(high * 16 + low);
        i += 2;
    }
    // Checked only at the end because one character may be spread over several escapes: the C3
    // from "%C3" is invalid until the A9 follows.
    if (!isValidUTF8(out)) return std::nullopt;
    return out;
}

bool isValidUTF8(std::string_view bytes) {
    for (std::size_t i = 0; i < bytes.size();) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        const int length = sequenceLength(lead);
        // Refuses a sequence cut off by the end of the text, which also keeps the reads below in
        // bounds.
        if (length == 0 || i + length > bytes.size()) return false;
        for (int k = 1; k < length; ++k) {
            // Continuation bytes have the bit form 10xxxxxx.
            if ((static_cast<unsigned char>(bytes[i + k]) & 0xC0) != 0x80) return false;
        }
        // Only the second byte can still break the rules here; two-byte overlong forms were
        // already refused by their lead byte.
        if (length > 2) {
            const auto second = static_cast<unsigned char>(bytes[i + 1]);
            // Overlong forms, UTF-16 surrogates and code points past U+10FFFF.
            if (lead == 0xE0 && second < 0xA0) return false;
            if (lead == 0xED && second > 0x9F) return false;
            if (lead == 0xF0 && second < 0x90) return false;
            if (lead == 0xF4 && second > 0x8F) return false;
        }
        i += length;
    }
    return true;
}

}  // namespace kit
