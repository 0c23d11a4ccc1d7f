#include "host/ApplicationMain.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <sstream>

#include "foundation/Console.h"
#include "foundation/DataDir.h"
#include "foundation/Localize.h"
#include "foundation/LogWriter.h"
#include "foundation/MallocArenas.h"
#include "foundation/RunLoop.h"
#include "foundation/SecureStore.h"
#include "foundation/Testing.h"
#include "foundation/UserDefaults.h"
#include "host/HostCommand.h"
#include "host/HostOptions.h"
#include "host/HostSession.h"
#include "host/LogFile.h"
#include "host/TerminalFrontEnd.h"
#include "host/VisualOutput.h"
#include "services/PushNotificationService.h"
#include "services/URLOpener.h"
#include "uikit/UIApplication.h"

namespace kit {

namespace {

constexpr const char* kProgram = "tulvenmark";
constexpr int kStartFailed = HostSession::kExitCommandFailed;
constexpr const char* kLogName = "tulvenmark.log";

struct Registry {
    std::map<std::string, DelegateFactory> delegates;
    RunSettingsHandler settingsHandler;
    RunSettingsCheck settingsCheck;
    RunSettingsKeyCheck settingsKeyCheck;
};

Registry& registry() {
    static Registry& instance = []() -> Registry& {
        static Registry made;
        testing::registerReset("kit.host.ApplicationMain", [] { registry() = Registry(); });
        return made;
    }();
    return instance;
}

std::string usage() {
    return hostUsage(kProgram) +
           "  --settings FILE   a JSON object whose keys replace the build's shop settings for this run;\n"
           "                    \"PushUserId\" and \"PushToken\" give the device's push identifiers\n"
           "  --data-dir DIR    the data folder (default $XDG_DATA_HOME/tulvenmark or\n"
           "                    ~/.local/share/tulvenmark)\n"
           "  --script FILE     run the commands of FILE (- for standard input) on the app's own clock, "
           "then\n"
           "                    exit: 0 when all held, 1 when an expectation failed, 2 when a command "
           "failed\n"
           "  --log FILE        where the console log goes (- for standard error); by default\n"
           "                    tulvenmark.log in the data folder, or standard error with --script\n"
           "  --visual          right-to-left text in display order, shaped (the default on a terminal)\n"
           "  --logical         right-to-left text in logical order (the default otherwise)\n"
           "  --open-external   web addresses the app opens also go to the desktop's browser (xdg-open);\n"
           "                    without it they are only printed as \"open: ADDRESS\"\n"
           "Without --script the screen is printed after each command. Commands:\n" +
           hostCommandHelp();
}

bool isFolder(const std::string& path) {
    std::error_code ignored;
    return std::filesystem::is_directory(path, ignored);
}

// A folder itself, not a link to one: a link in the data folder is moved aside like any other plant.
bool isOwnFolder(const std::string& path) {
    std::error_code ignored;
    return std::filesystem::is_directory(std::filesystem::symlink_status(path, ignored));
}

std::optional<std::string> readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::stringstream bytes;
    bytes << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return bytes.str();
}

constexpr const char* kHostSettings[] = {"PushUserId", "PushToken"};

// The host's own keys: text, or null for no identifier.
std::optional<std::string> pushIdRefusal(const JSON& settings) {
    for (const char* key : kHostSettings) {
        const JSON value = settings[key];
        if (value.exists() && !value.isNull() && !value.isString())
            return std::string("\"") + key + "\" must be text or null";
    }
    return std::nullopt;
}

// The keys of the settings that nothing reads.
std::vector<std::string> unheldSettings(const JSON& settings) {
    std::vector<std::string> unheld;
    const auto& holds = registry().settingsKeyCheck;
    const auto members = settings.dictionary();
    if (!holds || !members) return unheld;
    for (const auto& [key, value] : *members) {
        const bool host =
            std::find(std::begin(kHostSettings), std::end(kHostSettings), key) != std::end(kHostSettings);
        if (!host && !holds(key)) unheld.push_back(key);
    }
    return unheld;
}

// The settings object, or the reason it cannot be used.
std::optional<JSON> readSettings(const std::string& path, std::string& reason) {
    // A folder opens as a file on Linux and reads as nothing.
    if (isFolder(path)) {
        reason = "the settings file " + path + " is a folder";
        return std::nullopt;
    }
    auto bytes = readFile(path);
    if (!bytes) {
        reason = "cannot read the settings file " + path;
        return std::nullopt;
    }
    auto parsed = JSON::parseStrict(*bytes);
    if (!parsed || !parsed->isObject()) {
        reason = "the settings file " + path + " is not a JSON object";
        return std::nullopt;
    }
    auto refusal = pushIdRefusal(*parsed);
    if (!refusal && registry().settingsCheck) refusal = registry().settingsCheck(*parsed);
    if (refusal) {
        reason = "the settings file " + path + ": " + *refusal;
        return std::nullopt;
    }
    return parsed;
}

// The data folder is made at once, so a folder that cannot hold the defaults stops the run before the app
// believes it saved anything.
bool useDataFolder(const std::optional<std::string>& dir) {
    if (dir) DataDir::setPath(*dir);
    const std::string path = DataDir::path();
    std::error_code ignored;
    if (!std::filesystem::is_directory(path, ignored) || ::access(path.c_str(), W_OK | X_OK) != 0)
        return false;
    UserDefaults::standard().useDataDir();
    return true;
}

std::optional<std::string> identifier(const JSON& value) {
    if (value.isNull()) return std::nullopt;
    std::string text = value.stringValue();
    if (text.empty()) return std::nullopt;
    return text;
}

void applySettings(const JSON& settings) {
    if (auto& handler = registry().settingsHandler) handler(settings);
    const JSON user = settings["PushUserId"];
    const JSON token = settings["PushToken"];
    if (!user.exists() && !token.exists()) return;
    PushNotificationService::shared().provideIds(identifier(user), identifier(token));
}

int runSession(std::istream* script, const HostIO& io) {
    HostSession session;
    if (io.stopRequested) session.setStopRequested(io.stopRequested);
    if (script) return session.runScript(*script, io.out, io.err);
    if (io.terminalInput >= 0) {
        const auto output =
            io.terminalColumns ? TerminalFrontEnd::Output::terminal : TerminalFrontEnd::Output::plain;
        return TerminalFrontEnd(session, io.terminalInput, io.out, io.err, output).run();
    }
    return session.runInteractive(io.in, io.out, io.err);
}

// What a run reads before it starts. Everything that can refuse the run is checked first, so a run that
// cannot start launches nothing.
struct Start {
    HostOptions options;
    std::ifstream scriptFile;
    std::istream* script = nullptr;
    std::optional<JSON> settings;
    std::shared_ptr<LogFile> log;
};

struct LogPlace {
    std::string path;
    LogFile::Place place;
};

// Where the console log goes; none for standard error.
std::optional<LogPlace> logPlace(const Start& start) {
    const HostOptions& options = start.options;
    if (options.logsToStandardError()) return std::nullopt;
    if (options.logFile) return LogPlace{*options.logFile, LogFile::Place::named};
    if (options.scriptFile) return std::nullopt;
    return LogPlace{(std::filesystem::path(DataDir::path()) / kLogName).string(), LogFile::Place::dataFolder};
}

std::optional<std::string> prepare(Start& start, const std::string& delegateClassName, const HostIO& io) {
    if (!registry().delegates.count(delegateClassName)) return "no delegate class named " + delegateClassName;
    const HostOptions& options = start.options;
    if (!useDataFolder(options.dataDir)) return "cannot use the data folder " + DataDir::path();
    if (options.readsScriptFromStdin()) {
        start.script = &io.in;
    } else if (options.scriptFile) {
        if (isFolder(*options.scriptFile)) return "the script " + *options.scriptFile + " is a folder";
        start.scriptFile.open(*options.scriptFile, std::ios::binary);
        if (!start.scriptFile) return "cannot read the script " + *options.scriptFile;
        start.script = &start.scriptFile;
    }
    if (options.settingsFile) {
        std::string reason;
        start.settings = readSettings(*options.settingsFile, reason);
        if (!start.settings) return reason;
        for (const auto& key : unheldSettings(*start.settings)) {
            io.err << kProgram << ": the settings file " << *options.settingsFile << ": \"" << key
                   << "\" is not a setting of this build; it is ignored\n";
        }
    }
    if (auto log = logPlace(start)) {
        if (log->place == LogFile::Place::named ? isFolder(log->path) : isOwnFolder(log->path))
            return "the log file " + log->path + " is a folder";
        LogFile::Refusal refusal = LogFile::Refusal::cannotWrite;
        start.log = LogFile::open(log->path, log->place, LogFile::kDefaultLimit, &refusal);
        if (!start.log && refusal == LogFile::Refusal::fifoWithoutReader)
            return "the log file " + log->path + " is a FIFO that has no reader";
        if (!start.log) return "cannot write the log file " + log->path;
        if (const auto& aside = start.log->setAside()) {
            io.err << kProgram << ": the log file " << log->path << " is not a regular file; moved to "
                   << *aside << "; starting a new log\n";
        }
    }
    return std::nullopt;
}

bool showsVisualText(const HostOptions& options, const HostIO& io) {
    if (options.textOrder == TextOrder::automatic) return static_cast<bool>(io.terminalColumns);
    return options.textOrder == TextOrder::visual;
}

int launchAndRun(Start& start, const std::string& delegateClassName, const HostIO& io) {
    // (2) The run loop: a script runs on the app's own clock, so its waits take no real time.
    if (start.script) {
        RunLoop::main().useManualClock();
    } else {
        RunLoop::main().useRealClock();
    }
    // (3) Stores and settings, before anything of the app runs.
    // The password outlives the run only in a keyring that answers; its items belong to this data folder.
    // One folder named in different ways (relative, with "./") is one scope.
    std::error_code unresolved;
    auto folder = std::filesystem::absolute(DataDir::path(), unresolved);
    if (!unresolved) folder = std::filesystem::weakly_canonical(folder, unresolved);
    SecureStore::shared().setBacking(SecureStoreBacking::keyringWhenReachable,
                                     unresolved ? DataDir::path() : folder.string());
    if (start.settings) applySettings(*start.settings);
    // Addresses that leave the app go through the opener; the desktop's browser only when asked for.
    URLOpener::install();
    URLOpener::shared()->setExternalBrowser(start.options.openExternal ? ExternalBrowser::desktop
                                                                       : ExternalBrowser::recordOnly);
    // (4) The delegate, then (5)-(7) the launch: window, didFinishLaunching, shown, active.
    auto delegate = makeDelegate(delegateClassName);
    if (!delegate) {
        io.err << std::string(kProgram) + ": the delegate class " + delegateClassName + " made nothing\n";
        return kStartFailed;
    }
    auto& application = UIApplication::shared();
    application.launch(delegate);
    RunLoop::main().pump();
    const int status = runSession(start.script, io);
    application.terminate();
    RunLoop::main().pump();
    return status;
}

// Asked at each screen, so a resized terminal aligns to its new width.
int terminalColumns() {
    winsize size{};
    if (::ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 0) return size.ws_col;
    return 80;
}

volatile std::sig_atomic_t stopSignalled = 0;

extern "C" void onStopSignal(int) {
    stopSignalled = 1;
    // The front end sleeps in the run loop's wait without a deadline; a signal just before it would be
    // missed otherwise.
    RunLoop::main().wakeFromSignal();
}

// Without SA_RESTART, so a blocking read of standard input returns and the run can end.
void installStopSignal() {
    // Made here, on the main thread, so the handler only ever reaches a loop that exists.
    RunLoop::main();
    struct sigaction action {};
    action.sa_handler = onStopSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;
    sigaction(SIGINT, &action, nullptr);
}

}  // namespace

void registerDelegateClass(const std::string& name, DelegateFactory factory) {
    registry().delegates[name] = std::move(factory);
}

std::shared_ptr<UIApplicationDelegate> makeDelegate(const std::string& name) {
    auto found = registry().delegates.find(name);
    if (found == registry().delegates.end() || !found->second) return nullptr;
    return found->second();
}

void setRunSettingsHandler(RunSettingsHandler handler) {
    registry().settingsHandler = std::move(handler);
}

void setRunSettingsCheck(RunSettingsCheck check) {
    registry().settingsCheck = std::move(check);
}

void setRunSettingsKeyCheck(RunSettingsKeyCheck holds) {
    registry().settingsKeyCheck = std::move(holds);
}

int runApplicationMain(const std::vector<std::string>& arguments, const std::string& delegateClassName,
                       const HostIO& io) {
    // (1) Options and the data folder; the console writes to standard error by itself.
    auto parsed = parseHostOptions(arguments);
    if (parsed.error) {
        io.err << std::string(kProgram) + ": " + *parsed.error + "\n" + hostUsage(kProgram);
        return kStartFailed;
    }
    if (parsed.options.help) {
        io.out << usage();
        return HostSession::kExitOk;
    }
    Start start;
    start.options = std::move(parsed.options);
    if (auto refusal = prepare(start, delegateClassName, io)) {
        io.err << std::string(kProgram) + ": " + *refusal + "\n";
        return kStartFailed;
    }
    // Replies are written to the file as they are to standard error: piece by piece, on the writer's thread.
    if (auto log = start.log) Console::setOutput([log](std::string_view bytes) { log->append(bytes); });
    int status = 0;
    if (showsVisualText(start.options, io)) {
        VisualOutput visual(io.out, io.terminalColumns,
                            [] { return VisualText::interfaceOf(Localize::currentLanguage()); });
        status = launchAndRun(
            start, delegateClassName,
            HostIO{io.in, visual, io.err, io.terminalInput, io.stopRequested, io.terminalColumns});
    } else {
        status = launchAndRun(start, delegateClassName, io);
    }
    if (start.log) {
        // What is still queued belongs in the file, not on standard error.
        LogWriter::shared().flush();
        Console::resetOutput();
    }
    return status;
}

int UIApplicationMain(int argc, char** argv, const char* principalClassName,
                      const std::string& delegateClassName) {
    if (principalClassName && std::string(principalClassName) != "UIApplication") {
        std::cerr << std::string(kProgram) + ": no application class other than UIApplication\n";
        return kStartFailed;
    }
    capMallocArenas();
    std::vector<std::string> arguments;
    for (int i = 1; i < argc; ++i) arguments.emplace_back(argv[i]);
    installStopSignal();
    HostIO io{std::cin, std::cout, std::cerr, STDIN_FILENO, [] { return stopSignalled != 0; }};
    if (::isatty(STDOUT_FILENO)) io.terminalColumns = terminalColumns;
    // A script read from standard input goes through the stream; only the interactive front end polls.
    const int status = runApplicationMain(arguments, delegateClassName, io);
    std::cout.flush();
    // The HTTP client's parsing thread is joined when the client goes at exit.
    return status;
}

}  // namespace kit
