#include <cstddef>
#include <cstdint>
#include <string_view>

#include "foundation/Testing.h"
#include "models/ProductsModel.h"
#include "net/JSON.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    kit::testing::resetPlatform();
    return 0;
}

// The cart reply's lines, as the cart reads them, and any value given to the parse directly.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const kit::JSON json = kit::JSON::parse(std::string_view(reinterpret_cast<const char*>(data), size));
    (void)app::ProductsModel::parseServerCart(json);
    (void)app::ProductsModel::parseServerCart(json.at("data.line_items"));
    return 0;
}
