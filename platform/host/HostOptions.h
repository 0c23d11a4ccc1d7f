#pragma once

#include <optional>
#include <string>
#include <vector>

namespace kit {

// How right-to-left text reaches the terminal: reordered and shaped for display when standard output is a
// terminal, else in logical order (scripts, tests, files).
enum class TextOrder { automatic, visual, logical };

// What the program was started with. The app itself reads no command line; these belong to the host.
struct HostOptions {
    std::optional<std::string> settingsFile;
    std::optional<std::string> dataDir;
    // "-" reads the script from standard input.
    std::optional<std::string> scriptFile;
    // Where the console log goes; "-" is standard error. None: a file in the data folder when interactive,
    // standard error for a script.
    std::optional<std::string> logFile;
    TextOrder textOrder = TextOrder::automatic;
    bool help = false;
    // http(s) addresses the app opens also go to the desktop's opener (xdg-open).
    bool openExternal = false;

    bool readsScriptFromStdin() const { return scriptFile == "-"; }
    bool logsToStandardError() const { return logFile == "-"; }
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
