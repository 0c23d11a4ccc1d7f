#include "services/forms/Rules.h"

#include <algorithm>
#include <string_view>

namespace kit {

namespace {

bool isLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

bool isLocalChar(char c) {
    return isLetter(c) || isDigit(c) || c == '.' || c == '_' || c == '%' || c == '+' || c == '-';
}

bool isDomainChar(char c) {
    return isLetter(c) || isDigit(c) || c == '.' || c == '-';
}

}  // namespace

// Name chars, one "@", a domain of name chars whose last dot is followed by two or more letters. A scan
// rather than a regular expression: the library's matcher recurses per character and a pasted page of
// text would overflow the stack.
bool isEmailAddress(const std::string& text) {
    const auto at = text.find('@');
    if (at == std::string::npos || at == 0) return false;
    const std::string_view local(text.data(), at);
    const std::string_view domain = std::string_view(text).substr(at + 1);
    if (!std::all_of(local.begin(), local.end(), isLocalChar)) return false;
    if (!std::all_of(domain.begin(), domain.end(), isDomainChar)) return false;
    const auto dot = domain.rfind('.');
    if (dot == std::string_view::npos || dot == 0) return false;
    const auto ending = domain.substr(dot + 1);
    return ending.size() >= 2 && std::all_of(ending.begin(), ending.end(), isLetter);
}

}  // namespace kit
