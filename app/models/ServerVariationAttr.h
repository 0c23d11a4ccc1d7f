#pragma once

#include <string>
#include <vector>

#include "net/JSON.h"

namespace app {

// One attribute name and value of a server variation, as the cart also sends it.
struct ServerVariationAttr {
    std::string value;
    std::string name;

    ServerVariationAttr() = default;
    // Both texts percent-decoded; one that cannot be decoded becomes empty.
    explicit ServerVariationAttr(const kit::JSON& json);

    // {"name": name, "value": value}, written as they stand.
    kit::JSON toDictionary() const;

    // One record per element; empty, never absent, when the value is no list.
    static std::vector<ServerVariationAttr> listFromJSON(const kit::JSON& json);
};

}  // namespace app
