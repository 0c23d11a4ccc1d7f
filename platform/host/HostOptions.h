#pragma once

#include <optional>
#include <string>
#include <vector>

namespace kit {

// What the program was started with. The app itself reads no command line; these belong to the host.
struct HostOptions {
    std::optional<std::string> settingsFile;
    std::optional<std::string> dataDir;
    // "-" reads the script from standard input.
    std::optional<std::string> scriptFile;
    bool help = false;

    bool readsScriptFromStdin() const { return scriptFile == "-"; }
};

// Either the options or the reason they were refused.
struct HostOptionsResult {
    HostOptions options;
    std::optional<std::string> error;
};

// Parses the arguments after the program name. A repeated option keeps its last value.
[[nodiscard]] HostOptionsResult parseHostOptions(const std::vector<std::string>& arguments);
[[nodiscard]] HostOptionsResult parseHostOptions(int argc, const char* const* argv);

// The usage text, one line a form.
std::string hostUsage(const std::string& programName);

}  // namespace kit
