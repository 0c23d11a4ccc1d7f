#include <cstddef>
#include <cstdint>
#include <string_view>

#include "net/JSON.h"

namespace {

// Reads every value with each conversion, as JSON constructors do.
void walk(const kit::JSON& value, int depth) {
    (void)value.stringValue();
    (void)value.intValue();
    (void)value.doubleValue();
    (void)value.boolValue();
    if (depth > 64) return;
    for (const auto& element : value.arrayValue()) walk(element, depth + 1);
    for (const auto& [key, member] : value.dictionaryValue()) {
        (void)value[key];
        walk(member, depth + 1);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const auto strict = kit::JSON::parseStrict(bytes);
    const kit::JSON json = kit::JSON::parse(bytes);
    if (strict ? !(*strict == json) : !json.isNull()) __builtin_trap();
    walk(json, 0);
    (void)json.at("data.items.0.title");
    (void)json.pretty();
    (void)json.masked("password", "***");
    (void)json.toPropertyList();
    // What the value writes must read back as the same value.
    if (strict && !(kit::JSON::parse(json.compact()) == json)) __builtin_trap();
    return 0;
}
