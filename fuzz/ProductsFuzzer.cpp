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

// A product list reply, and the stored basket, read the same way.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const kit::JSON json = kit::JSON::parse(std::string_view(reinterpret_cast<const char*>(data), size));
    (void)app::ProductsModel::parse(json);
    (void)app::ProductsModel::parse(json["data"]);
    return 0;
}
