#include <cstddef>
#include <cstdint>
#include <string_view>

#include "foundation/Testing.h"
#include "net/JSON.h"
#include "shell/ShopOptionsReader.h"

// The options reply at launch. The platform is reset before each input, so the customer the reader may
// save goes to the memory store and no input sees what the one before it left.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    kit::testing::resetPlatform();
    const kit::JSON json = kit::JSON::parse(std::string_view(reinterpret_cast<const char*>(data), size));
    (void)app::SplashOptions::parseShopOptions(json);
    return 0;
}
