/*
 * Splits an address into scheme, user info, host, port, path, query and fragment, refusing text
 * with characters a part may not hold, and compares origins. Parsing cuts the fragment and the
 * query off the end first, then takes the scheme and authority from the front; what remains is the
 * path. Parts are kept as written, escapes included, except that the scheme is lower-cased. The
 * origin functions rely on that and lower-case only the host.
 */
#include "net/URL.h"

#include <cctype>

namespace kit {

namespace {

bool isAlpha(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}
bool isHex(char c) {
    return isDigit(c) || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}
bool isUnreserved(char c) {
    return isAlpha(c) || isDigit(c) || c == '-' || c == '.' || c == '_' || c == '~';
}
bool isSubDelim(char c) {
    return std::string_view("!$&'()*+,;=").find(c) != std::string_view::npos;
}

std::string lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Every character is one of `extra`, unreserved, a sub-delim or part of a "%XX" escape.
bool onlyURIChars(std::string_view text, std::string_view extra) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '%') {
            // A "%" must have two hex digits after it, so "100%" and "%G1" are refused.
            if (i + 2 >= text.size() || !isHex(text[i + 1]) || !isHex(text[i + 2])) return false;
            i += 2;
        } else if (!isUnreserved(c) && !isSubDelim(c) && extra.find(c) == std::string_view::npos) {
            return false;
        }
    }
    return true;
}

bool validIPLiteral(std::string_view inside) {
    if (inside.empty()) return false;
    if (inside.front() == 'v' || inside.front() == 'V') return onlyURIChars(inside, ":");
    for (char c : inside) {
        if (!isHex(c) && c != ':' && c != '.') return false;
    }
    return true;
}

// User info is none without an "@" but an empty text for "@host". The port is none when it is
// missing or when nothing follows the ":".
struct Authority {
    std::optional<std::string> userInfo;
    std::string host;
    std::optional<int> port;
};

std::optional<Authority> parseAuthority(std::string_view text) {
    Authority authority;
    // Splits at the last "@". An earlier one then falls into the user info, where it is not
    // allowed, so "a@b@c" is refused.
    const auto at = text.rfind('@');
    if (at != std::string_view::npos) {
        if (!onlyURIChars(text.substr(0, at), ":")) return std::nullopt;
        authority.userInfo = std::string(text.substr(0, at));
        text.remove_prefix(at + 1);
    }
    std::string_view rest;
    // A bracketed host needs its own branch because the colons inside it do not start a port.
    if (!text.empty() && text.front() == '[') {
        const auto close = text.find(']');
        if (close == std::string_view::npos || !validIPLiteral(text.substr(1, close - 1)))
            return std::nullopt;
        // The brackets stay part of the host, so the origin text can be put together without
        // adding them.
        authority.host = std::string(text.substr(0, close + 1));
        rest = text.substr(close + 1);
    } else {
        const auto colon = text.find(':');
        const auto host = text.substr(0, colon);
        if (!onlyURIChars(host, "")) return std::nullopt;
        authority.host = std::string(host);
        // Keeps the ":" at the front, so both branches hand the port check below the same form.
        rest = colon == std::string_view::npos ? std::string_view() : text.substr(colon);
    }
    if (rest.empty()) return authority;
    // Reached with another character only after a bracketed host, as in "[::1]x".
    if (rest.front() != ':') return std::nullopt;
    rest.remove_prefix(1);
    // "host:" is accepted and means the same as no port.
    if (rest.empty()) return authority;
    // Five digits at most keep the sum below far from overflowing an int. "00080" gives 80, but
    // "000080" is refused.
    if (rest.size() > 5) return std::nullopt;
    int port = 0;
    for (char c : rest) {
        if (!isDigit(c)) return std::nullopt;
        port = port * 10 + (c - '0');
    }
    if (port > 65535) return std::nullopt;
    authority.port = port;
    return authority;
}

// The scheme when the text starts with one ("scheme:"), else none.
std::optional<std::string_view> leadingScheme(std::string_view text) {
    const auto colon = text.find(':');
    // A scheme must begin with a letter, so ":x" and "1a:x" have none.
    if (colon == std::string_view::npos || colon == 0 || !isAlpha(text[0])) return std::nullopt;
    const auto candidate = text.substr(0, colon);
    for (char c : candidate) {
        if (!isAlpha(c) && !isDigit(c) && c != '+' && c != '-' && c != '.') return std::nullopt;
    }
    return candidate;
}

}  // namespace

std::optional<URL> URL::parse(std::string_view text) {
    if (text.empty()) return std::nullopt;
    URL url;
    url.absoluteString = std::string(text);

    std::string_view rest = text;
    // The fragment goes first because it may itself contain "?", ":" and "/", which would mislead
    // the steps after it.
    if (const auto hash = rest.find('#'); hash != std::string_view::npos) {
        const auto fragment = rest.substr(hash + 1);
        if (!onlyURIChars(fragment, ":@/?")) return std::nullopt;
        url.fragment = std::string(fragment);
        rest = rest.substr(0, hash);
    }
    // Taken off before the scheme is looked for, so the ":" in "p?t=1:2" is not mistaken for the
    // end of a scheme. An address ending in "?" gets an empty query rather than none.
    if (const auto question = rest.find('?'); question != std::string_view::npos) {
        const auto query = rest.substr(question + 1);
        if (!onlyURIChars(query, ":@/?")) return std::nullopt;
        url.query = std::string(query);
        rest = rest.substr(0, question);
    }
    // Any valid name before the first ":" counts, so "localhost:80" reads as scheme "localhost"
    // with path "80".
    if (const auto scheme = leadingScheme(rest)) {
        url.scheme = lower(*scheme);
        rest.remove_prefix(scheme->size() + 1);
    }
    if (rest.substr(0, 2) == "//") {
        rest.remove_prefix(2);
        const auto slash = rest.find('/');
        auto authority = parseAuthority(rest.substr(0, slash));
        if (!authority) return std::nullopt;
        url.userInfo = std::move(authority->userInfo);
        url.host = std::move(authority->host);
        url.port = authority->port;
        rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash);
    } else if (url.scheme.empty()) {
        // A relative path may not hold ":" in its first segment, or it would read as a scheme.
        if (rest.substr(0, rest.find('/')).find(':') != std::string_view::npos) return std::nullopt;
    }
    if (!onlyURIChars(rest, ":@/")) return std::nullopt;
    url.path = std::string(rest);
    return url;
}

std::string URL::origin() const {
    // Without both a scheme and a host there is no origin, and the text is empty.
    if (scheme.empty() || host.empty()) return std::string();
    std::string text = scheme + "://" + lower(host);
    if (port) text += ":" + std::to_string(*port);
    return text;
}

std::optional<int> URL::effectivePort() const {
    if (port) return port;
    // An exact comparison is enough because parse stores the scheme in lower case.
    if (scheme == "http") return 80;
    if (scheme == "https") return 443;
    return std::nullopt;
}

bool URL::isWeb() const {
    return (scheme == "http" || scheme == "https") && !host.empty();
}

bool sameOrigin(const URL& a, const URL& b) {
    // The second scheme needs no check of its own, since it must equal the first, which is not
    // empty.
    if (a.scheme.empty() || a.host.empty() || b.host.empty()) return false;
    return a.scheme == b.scheme && lower(a.host) == lower(b.host) && a.effectivePort() == b.effectivePort();
}

}  // namespace kit
