#pragma once

#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "net/JSON.h"
#include "uikit/UIApplicationDelegate.h"

namespace kit {

// Makes the application's delegate. The app registers its delegate class by name before the application
// main runs, as the phone's platform finds the class by the name it is given.
using DelegateFactory = std::function<std::shared_ptr<UIApplicationDelegate>()>;
void registerDelegateClass(const std::string& name, DelegateFactory factory);
// None for a name nobody registered.
std::shared_ptr<UIApplicationDelegate> makeDelegate(const std::string& name);

// Takes the object of `--settings FILE` before the delegate is made. The platform cannot know the app's
// build settings, so the app installs the hook that replaces them.
using RunSettingsHandler = std::function<void(const JSON& settings)>;
void setRunSettingsHandler(RunSettingsHandler handler);
// Checks that object first: the reason it cannot be used (one line naming the key), or none. A run whose
// settings are refused launches nothing.
using RunSettingsCheck = std::function<std::optional<std::string>(const JSON& settings)>;
void setRunSettingsCheck(RunSettingsCheck check);
// Whether the build holds a setting of that name. A key of the object that neither the build nor the host
// holds (a misspelt one) gets one warning line on the error stream, and the run goes on without it.
using RunSettingsKeyCheck = std::function<bool(const std::string& key)>;
void setRunSettingsKeyCheck(RunSettingsKeyCheck holds);

// Where a run reads commands and prints, and how it is asked to stop.
struct HostIO {
    std::istream& in;
    std::ostream& out;  // the screen
    std::ostream& err;  // errors; the console log goes to standard error on its own
    // An interactive run reads this descriptor itself instead of `in`, so the main loop keeps running (HTTP
    // replies, timers) between typed lines. -1: read `in`.
    int terminalInput = -1;
    // Checked between commands and while waiting; none never stops.
    std::function<bool()> stopRequested = {};
    // The columns of `out` when it is a terminal; none when it is not. A terminal gets right-to-left text
    // in display order unless --logical says otherwise.
    std::function<int()> terminalColumns = {};
};

// The application main on the host, for the arguments after the program name. In this order: the options,
// the data folder; the run loop, on the manual clock for a script and the real one otherwise; the defaults
// in the data folder, the secure store, the run's settings (with "PushUserId" and "PushToken" handed to the
// push service); the delegate; the application's launch (window with "Main"'s initial screen, the delegate's
// didFinishLaunching, the window shown, active). Then the script or the interactive front end runs until
// `quit`, the end of input or a stop request, and the application terminates.
//
// The console log goes to `--log` ("-": standard error), else for an interactive run to "tulvenmark.log" in
// the data folder, so the screen stays readable; a script logs to standard error.
//
// Gives 0, or for a script HostSession's statuses: 1 when an expectation failed, 2 when a command could not
// be carried out, 130 when stopped early (a script or the interactive front end). 2 as well for refused
// options, an unreadable script or settings file, an unusable data folder or an unknown delegate class;
// nothing is launched then.
[[nodiscard]] int runApplicationMain(const std::vector<std::string>& arguments,
                                     const std::string& delegateClassName, const HostIO& io);

// The program's entry: runApplicationMain on the terminal, stopped by SIGINT. The principal class must be
// none: the host has only the one application class.
[[nodiscard]] int UIApplicationMain(int argc, char** argv, const char* principalClassName,
                                    const std::string& delegateClassName);

}  // namespace kit
