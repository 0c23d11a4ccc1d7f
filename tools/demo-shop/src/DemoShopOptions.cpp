/*
 * Reads the demo shop's command line into a set of options and holds the matching help text.
 * Defaults are filled in first and then overwritten from left to right, so the last of a repeated
 * option wins. The first bad argument stops the reading with a reason for the caller, and nothing
 * is printed here.
 */
#include "DemoShopOptions.h"

#include <charconv>

#include "ShopCatalogue.h"
#include "ShopCredentials.h"

namespace demo_shop {

std::optional<DemoShopOptions> DemoShopOptions::parse(const std::vector<std::string>& arguments,
                                                      std::string& error) {
    DemoShopOptions options;
    options.dataDir = ShopCatalogue::defaultDataDir();
    options.shopFile = ShopCredentials::defaultFile();
    for (std::size_t at = 0; at < arguments.size(); ++at) {
        const std::string& name = arguments[at];
        // Help does not end the loop: a bad argument after it still makes the parse fail.
        if (name == "--help" || name == "-h") {
            options.help = true;
            continue;
        }
        // Names are checked before values, so an unknown option at the end is reported as unknown,
        // not as lacking a value.
        if (name != "--port" && name != "--data" && name != "--shop" && name != "--variant" &&
            name != "--state") {
            error = "unknown option " + name;
            return std::nullopt;
        }
        if (at + 1 == arguments.size()) {
            error = name + " needs a value";
            return std::nullopt;
        }
        // Steps past the value too, so the loop does not read it as an option name.
        const std::string& value = arguments[++at];
        if (name == "--data") {
            options.dataDir = value;
        } else if (name == "--variant") {
            options.variant = value;
        } else if (name == "--state") {
            options.stateDir = value;
        } else if (name == "--shop") {
            options.shopFile = value;
        } else {
            // from_chars stops at the first character it cannot use, hence the test of end: "80x"
            // parses as 80 but is refused. "70000" fails the range test, an empty value fails as
            // no number, and 0 is accepted.
            const auto [end, failure] =
                std::from_chars(value.data(), value.data() + value.size(), options.port);
            if (failure != std::errc() || end != value.data() + value.size() || options.port < 0 ||
                options.port > 65535) {
                error = "--port needs a number from 0 to 65535";
                return std::nullopt;
            }
        }
    }
    return options;
}

// The default port and the option names are written out by hand, so a change to the port's initial
// value or to the names parse accepts must be repeated here.
const char* DemoShopOptions::usage() {
    return "usage: demo-shop [--port N] [--data DIR] [--variant NAME] [--shop FILE] [--state DIR]\n"
           "  --port N     port on 127.0.0.1 (default 8787; 0 picks a free one)\n"
           "  --data DIR   folder of the sample data (default: the data folder beside the sources)\n"
           "  --variant NAME  options from DIR/variants/NAME.json over options.json: broken-image, closed,\n"
           "               full-screen, keyboard-cart, segmented-categories, send-times,\n"
           "               threaded-reviews or update\n"
           "  --shop FILE  shop settings whose Token and APP_ID the shop expects (default: the build's)\n"
           "  --state DIR  keeps customers, carts, orders and reviews in DIR (made when missing) across\n"
           "               restarts; without it they last for the run only\n"
           "The first line of standard output is \"listening on 127.0.0.1:PORT\".\n";
}

}  // namespace demo_shop
