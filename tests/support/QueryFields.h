#pragma once

#include <map>
#include <string>
#include <string_view>

#include "net/PercentEncoding.h"

namespace support {

// The pairs of a query text or a form body, decoded ("+" as a space, as forms send it). A key given twice
// keeps its last value.
inline std::map<std::string, std::string> queryFields(std::string_view text) {
    std::map<std::string, std::string> fields;
    auto decode = [](std::string part) {
        for (auto& c : part)
            if (c == '+') c = ' ';
        return kit::percentDecode(part).value_or(part);
    };
    while (!text.empty()) {
        auto end = text.find('&');
        auto pair = text.substr(0, end);
        auto equals = pair.find('=');
        if (!pair.empty()) {
            fields[decode(std::string(pair.substr(0, equals)))] =
                equals == std::string_view::npos ? std::string()
                                                 : decode(std::string(pair.substr(equals + 1)));
        }
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return fields;
}

}  // namespace support
