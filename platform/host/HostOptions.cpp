/*
 * Reads the command line in one pass from left to right: flags set their member at once, while an
 * option with a value is looked up in a table that maps its name to the member to fill. The first
 * argument that does not fit ends the parse with a reason and default options, so values read
 * before it are lost. The argc form copies its arguments into a vector and defers to the other.
 */
#include "host/HostOptions.h"

#include <array>
#include <utility>

namespace kit {

namespace {

struct ValueOption {
    const char* name;
    std::optional<std::string> HostOptions::*field;
};

constexpr std::array<ValueOption, 4> kValueOptions{{
    {"--settings", &HostOptions::settingsFile},
    {"--data-dir", &HostOptions::dataDir},
    {"--script", &HostOptions::scriptFile},
    {"--log", &HostOptions::logFile},
}};

// "-" is the one value that may look like an option: standard input for the script, standard error for
// the log.
bool takesDash(const std::string& name) {
    return name == "--script" || name == "--log";
}

HostOptionsResult refused(std::string reason) {
    return {HostOptions{}, std::move(reason)};
}

}  // namespace

HostOptionsResult parseHostOptions(const std::vector<std::string>& arguments) {
    HostOptions options;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (argument == "--help" || argument == "-h") {
            options.help = true;
            continue;
        }
        if (argument == "--open-external") {
            options.openExternal = true;
            continue;
        }
        if (argument == "--visual" || argument == "--logical") {
            options.textOrder = argument == "--visual" ? TextOrder::visual : TextOrder::logical;
            continue;
        }
        std::string name = argument;
        std::optional<std::string> value;
        // Splits at the first equals sign, so `--log=a=b` gives the name `--log` and the value
        // `a=b`. Without one, the value stays unset and is taken from the next argument.
        if (auto equals = argument.find('='); argument.rfind("--", 0) == 0 && equals != std::string::npos) {
            name = argument.substr(0, equals);
            value = argument.substr(equals + 1);
        }
        const ValueOption* option = nullptr;
        for (const auto& candidate : kValueOptions) {
            if (name == candidate.name) option = &candidate;
        }
        if (!option) return refused("unknown option: " + argument);
        if (!value) {
            if (i + 1 >= arguments.size()) return refused(name + " needs a value");
            // The index moves past the value here, or the loop would read it again as an option.
            value = arguments[++i];
        }
        // A leading dash is taken for the next option: `--script --log x` is refused for lacking a
        // value, not run with a script named `--log`.
        if (value->empty() || (value->rfind("-", 0) == 0 && *value != "-"))
            return refused(name + " needs a value");
        if (*value == "-" && !takesDash(name)) return refused(name + " cannot read standard input");
        options.*(option->field) = std::move(*value);
    }
    return {std::move(options), std::nullopt};
}

HostOptionsResult parseHostOptions(int argc, const char* const* argv) {
    std::vector<std::string> arguments;
    for (int i = 1; i < argc; ++i) arguments.emplace_back(argv[i]);
    return parseHostOptions(arguments);
}

std::string hostUsage(const std::string& programName) {
    return "usage: " + programName +
           " [--settings FILE] [--data-dir DIR] [--script FILE|-] [--log FILE|-] [--visual|--logical]\n"
           "       [--open-external]\n";
}

}  // namespace kit
