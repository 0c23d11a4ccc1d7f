#include "services/forms/Rules.h"

#include <regex>

namespace kit {

bool isEmailAddress(const std::string& text) {
    static const std::regex address(R"(^[A-Z0-9a-z._%+\-]+@[A-Za-z0-9.\-]+\.[A-Za-z]{2,}$)");
    return std::regex_match(text, address);
}

}  // namespace kit
