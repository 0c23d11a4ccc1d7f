#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace demo_shop {

// demo-shop [--port N] [--data DIR] [--variant NAME] [--shop FILE] [--state DIR] [--help]
struct DemoShopOptions {
    int port = 8787;
    std::filesystem::path dataDir;
    std::filesystem::path shopFile;
    std::string variant;
    std::filesystem::path stateDir;  // empty: what the shop learns lasts for the run only
    bool help = false;

    // nullopt, with the reason in error, for an unknown option or a bad value.
    static std::optional<DemoShopOptions> parse(const std::vector<std::string>& arguments,
                                                std::string& error);
    static const char* usage();
};

}  // namespace demo_shop
