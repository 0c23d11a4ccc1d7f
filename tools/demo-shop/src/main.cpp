#include <pthread.h>

#include <csignal>
#include <filesystem>
#include <iostream>
#include <thread>

#include "DemoShop.h"
#include "DemoShopOptions.h"

namespace {

// SIGINT and SIGTERM are blocked in every thread and taken by one waiting thread, which stops the server
// from outside the signal context.
sigset_t stopSignals() {
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    return signals;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace demo_shop;
    std::string error;
    const auto options = DemoShopOptions::parse(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!options) {
        std::cerr << "demo-shop: " << error << "\n" << DemoShopOptions::usage();
        return 2;
    }
    if (options->help) {
        std::cout << DemoShopOptions::usage();
        return 0;
    }
    auto credentials = ShopCredentials::fromFile(options->shopFile, error);
    auto catalogue =
        credentials ? ShopCatalogue::load(options->dataDir, error, options->variant) : std::nullopt;
    if (!catalogue) {
        std::cerr << "demo-shop: " << error << "\n";
        return 2;
    }

    if (!options->stateDir.empty()) {
        std::error_code failure;
        // Owner-only when the shop makes it; a folder of the caller's keeps its mode.
        if (std::filesystem::create_directories(options->stateDir, failure)) {
            std::filesystem::permissions(options->stateDir, std::filesystem::perms::owner_all,
                                         std::filesystem::perm_options::replace, failure);
        }
        if (failure || !std::filesystem::is_directory(options->stateDir)) {
            std::cerr << "demo-shop: cannot keep the state in " << options->stateDir.string() << "\n";
            return 2;
        }
    }

    const sigset_t signals = stopSignals();
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);  // before any thread starts, so all inherit it
    DemoShop shop(std::move(*catalogue), std::move(*credentials), options->stateDir);
    shop.setLog(&std::cerr);
    if (shop.bind(options->port) < 0) {
        std::cerr << "demo-shop: cannot listen on 127.0.0.1:" << options->port
                  << " (the port is taken, or not allowed)\n";
        return 1;
    }
    std::cout << "listening on 127.0.0.1:" << shop.port() << std::endl;

    std::thread waiter([&shop, signals] {
        int received = 0;
        sigwait(&signals, &received);
        shop.stop();
    });
    const bool served = shop.run();
    // The server ended by itself: wake the waiter with a signal of its own set.
    if (!served) pthread_kill(waiter.native_handle(), SIGTERM);
    waiter.join();
    std::cerr << "demo-shop: stopped\n";
    return served ? 0 : 1;
}
