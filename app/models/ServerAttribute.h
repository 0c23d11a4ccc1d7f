#pragma once

#include <optional>
#include <string>
#include <vector>

#include "net/JSON.h"

namespace app {

// One attribute a shopper chooses from; its options are attributes themselves, to any depth.
struct ServerAttribute {
    std::string slug;
    std::string name;
    // Present after reading, empty when the reply has no list.
    std::optional<std::vector<ServerAttribute>> options;

    ServerAttribute() = default;
    // "slug" and "name" percent-decoded; one that cannot be decoded becomes empty.
    explicit ServerAttribute(const kit::JSON& json);

    // One record per element; empty, never absent, when the value is no list.
    static std::vector<ServerAttribute> listFromJSON(const kit::JSON& json);
};

}  // namespace app
