#include "host/LineEditor.h"

#include <dlfcn.h>
#include <langinfo.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>

// After <cstdio>: the header uses FILE without including it. Only its declarations: the library is loaded
// when a terminal first needs an editor.
#include <editline/readline.h>

#include "foundation/DynamicLibrary.h"
#include "foundation/Testing.h"

namespace kit {

namespace {

// libedit and the terminfo library below it are loaded only for a person at a terminal, so a script or a
// pipe (and the first screen) does not pay for them.
struct EditLibrary {
    decltype(&::rl_initialize) initialize = nullptr;
    decltype(&::using_history) usingHistory = nullptr;
    decltype(&::add_history) addHistory = nullptr;
    decltype(&::rl_callback_handler_install) handlerInstall = nullptr;
    decltype(&::rl_callback_handler_remove) handlerRemove = nullptr;
    decltype(&::rl_callback_read_char) readChar = nullptr;
    decltype(&::rl_set_prompt) setPrompt = nullptr;
    decltype(&::rl_forced_update_display) forcedUpdateDisplay = nullptr;
    // The library's settings are globals of its own.
    decltype(&::rl_catch_signals) catchSignals = nullptr;
    decltype(&::rl_catch_sigwinch) catchSigwinch = nullptr;
    decltype(&::rl_readline_name) readlineName = nullptr;
    decltype(&::rl_instream) instream = nullptr;
    decltype(&::rl_outstream) outstream = nullptr;
};

struct EditLibraryState {
    std::string name = "libedit.so.2";
    std::optional<EditLibrary> loaded;
    std::string error;  // why it did not load
    bool tried = false;
};

EditLibraryState& editState() {
    static EditLibraryState made = [] {
        testing::registerReset("host.LineEditor", [] { LineEditor::setLibrary(EditLibraryState().name); });
        return EditLibraryState{};
    }();
    return made;
}

std::optional<EditLibrary> loadEditLibrary(const std::string& name, std::string& error) {
    void* handle = ::dlopen(name.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* why = ::dlerror();
        error = why ? why : name + " did not load";
        return std::nullopt;
    }
    EditLibrary made;
    if (findSymbol(handle, "rl_initialize", made.initialize) &&
        findSymbol(handle, "using_history", made.usingHistory) &&
        findSymbol(handle, "add_history", made.addHistory) &&
        findSymbol(handle, "rl_callback_handler_install", made.handlerInstall) &&
        findSymbol(handle, "rl_callback_handler_remove", made.handlerRemove) &&
        findSymbol(handle, "rl_callback_read_char", made.readChar) &&
        findSymbol(handle, "rl_set_prompt", made.setPrompt) &&
        findSymbol(handle, "rl_forced_update_display", made.forcedUpdateDisplay) &&
        findSymbol(handle, "rl_catch_signals", made.catchSignals) &&
        findSymbol(handle, "rl_catch_sigwinch", made.catchSigwinch) &&
        findSymbol(handle, "rl_readline_name", made.readlineName) &&
        findSymbol(handle, "rl_instream", made.instream) &&
        findSymbol(handle, "rl_outstream", made.outstream))
        return made;
    error = name + " lacks the readline functions";
    return std::nullopt;
}

// Set while an editor exists, which only happens once the library loaded.
const EditLibrary& edit() {
    return *editState().loaded;
}

LineEditor::LineHandler* activeHandler = nullptr;
bool lineTaken = false;

// The editor keeps the terminal without echo between lines; a signal that ends the program there would
// leave the person's shell without echo. Ctrl-C is the program's own stop request and ends it in order.
constexpr std::array kEndingSignals = {SIGTERM, SIGHUP, SIGQUIT};
std::array<struct sigaction, kEndingSignals.size()> formerActions{};
std::array<bool, kEndingSignals.size()> caught{};
termios modeBefore{};
volatile std::sig_atomic_t restoresFd = -1;

// Only async-signal-safe calls: the mode back, then the signal's own default ending.
extern "C" void restoreTerminalAndEnd(int signal) {
    const int saved = errno;
    if (restoresFd >= 0) ::tcsetattr(restoresFd, TCSANOW, &modeBefore);
    ::raise(signal);  // delivered once the handler returns, with the default action reset on entry
    errno = saved;
}

void catchEndingSignals(int fd) {
    if (::tcgetattr(fd, &modeBefore) != 0) return;
    restoresFd = fd;
    struct sigaction action {};
    action.sa_handler = restoreTerminalAndEnd;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESETHAND;
    for (std::size_t i = 0; i < kEndingSignals.size(); ++i) {
        caught[i] = false;
        if (::sigaction(kEndingSignals[i], nullptr, &formerActions[i]) != 0) continue;
        // A signal ignored (nohup) or handled by someone else is left as it is.
        if (formerActions[i].sa_handler != SIG_DFL) continue;
        caught[i] = ::sigaction(kEndingSignals[i], &action, nullptr) == 0;
    }
}

void releaseEndingSignals() {
    for (std::size_t i = 0; i < kEndingSignals.size(); ++i) {
        if (caught[i]) ::sigaction(kEndingSignals[i], &formerActions[i], nullptr);
        caught[i] = false;
    }
    restoresFd = -1;
}

extern "C" void onLine(char* line) {
    lineTaken = true;
    std::optional<std::string> taken;
    if (line) {
        taken = std::string(line);
        if (!taken->empty()) edit().addHistory(line);
        std::free(line);
    }
    if (activeHandler && *activeHandler) (*activeHandler)(std::move(taken));
}

// Persian is typed as UTF-8: libedit reads characters in the C library's encoding, which is ASCII until a
// locale is chosen.
void useUTF8Characters() {
    std::setlocale(LC_CTYPE, "");
    const char* codeset = nl_langinfo(CODESET);
    if (codeset && std::strcmp(codeset, "UTF-8") == 0) return;
    std::setlocale(LC_CTYPE, "C.UTF-8");
}

}  // namespace

std::optional<std::string> LineEditor::unavailable() {
    auto& state = editState();
    if (!state.tried) state.loaded = loadEditLibrary(state.name, state.error);
    state.tried = true;
    if (state.loaded) return std::nullopt;
    return state.error;
}

void LineEditor::setLibrary(std::string name) {
    auto& state = editState();
    if (state.name == name) return;
    state.name = std::move(name);
    state.loaded.reset();
    state.tried = false;
}

LineEditor::LineEditor(int input, const std::string& prompt, LineHandler handler)
    : handler_(std::move(handler)), prompt_(prompt) {
    useUTF8Characters();
    // Ctrl-C stays the program's own stop request, and the window size is read before each line.
    const EditLibrary& library = edit();
    *library.catchSignals = 0;
    *library.catchSigwinch = 0;
    *library.readlineName = "tulvenmark";
    FILE* in = fdopen(::dup(input), "r");
    *library.instream = in;
    *library.outstream = stdout;
    // Starts afresh, so an earlier editor's streams are not used.
    library.initialize();
    library.usingHistory();
    activeHandler = &handler_;
    if (in) catchEndingSignals(fileno(in));
    library.handlerInstall(prompt.c_str(), onLine);
}

LineEditor::~LineEditor() {
    const EditLibrary& library = edit();
    library.handlerRemove();
    releaseEndingSignals();
    activeHandler = nullptr;
    if (*library.instream) std::fclose(*library.instream);
    *library.instream = nullptr;
}

void LineEditor::readReady() {
    lineTaken = false;
    edit().readChar();
    if (!lineTaken) return;
    // libedit can leave the finished line in its buffer, shown again after the next prompt; installed
    // afresh, the editor starts an empty line.
    edit().handlerRemove();
    edit().handlerInstall(prompt_.c_str(), onLine);
}

void LineEditor::setPrompt(const std::string& prompt) {
    prompt_ = prompt;
    edit().setPrompt(prompt.c_str());
}

void LineEditor::redraw() {
    std::fflush(stdout);
    edit().forcedUpdateDisplay();
}

}  // namespace kit
