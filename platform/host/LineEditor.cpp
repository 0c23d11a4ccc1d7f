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
#include <histedit.h>

#include "foundation/DynamicLibrary.h"
#include "foundation/Testing.h"

namespace kit {

namespace {

// libedit and the terminfo library below it are loaded only for a person at a terminal, so a script or a
// pipe (and the first screen) does not pay for them. Its own interface, not its readline emulation: that
// one keeps `rl_line_buffer` pointing at a conversion buffer that is moved once a line's UTF-8 outgrows
// 1 KiB, and writes through the stale pointer on every key after (a crash on a long Persian line).
struct EditLibrary {
    decltype(&::el_init) init = nullptr;
    decltype(&::el_end) end = nullptr;
    decltype(&::el_set) set = nullptr;
    decltype(&::el_gets) gets = nullptr;
    decltype(&::el_source) source = nullptr;
    decltype(&::history_init) historyInit = nullptr;
    decltype(&::history_end) historyEnd = nullptr;
    decltype(&::history) history = nullptr;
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
    if (findSymbol(handle, "el_init", made.init) && findSymbol(handle, "el_end", made.end) &&
        findSymbol(handle, "el_set", made.set) && findSymbol(handle, "el_gets", made.gets) &&
        findSymbol(handle, "el_source", made.source) &&
        findSymbol(handle, "history_init", made.historyInit) &&
        findSymbol(handle, "history_end", made.historyEnd) && findSymbol(handle, "history", made.history))
        return made;
    error = name + " lacks the editline functions";
    return std::nullopt;
}

// Set while an editor exists, which only happens once the library loaded.
const EditLibrary& edit() {
    return *editState().loaded;
}

// The prompt of the editor that exists; libedit asks for it at each redraw.
const std::string* activePrompt = nullptr;

extern "C" char* promptText(EditLine*) {
    static char none[] = "";
    return activePrompt ? const_cast<char*>(activePrompt->c_str()) : none;
}

// Keys the readline emulation bound beside the emacs map: Home, End, Delete, Insert and words.
constexpr std::array<std::array<const char*, 2>, 13> kKeys = {{
    {"\\e[1~", "ed-move-to-beg"},
    {"\\e[4~", "ed-move-to-end"},
    {"\\e[7~", "ed-move-to-beg"},
    {"\\e[8~", "ed-move-to-end"},
    {"\\e[H", "ed-move-to-beg"},
    {"\\e[F", "ed-move-to-end"},
    {"\\e[3~", "ed-delete-next-char"},
    {"\\e[2~", "ed-quoted-insert"},
    {"\\e[1;5C", "em-next-word"},
    {"\\e[1;5D", "ed-prev-word"},
    {"\\e\\e[C", "em-next-word"},
    {"\\e\\e[D", "ed-prev-word"},
    {"^R", "em-inc-search-prev"},
}};
constexpr int kHistorySize = 1000;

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
    const EditLibrary& library = edit();
    in_ = fdopen(::dup(input), "r");
    activePrompt = &prompt_;
    if (!in_) return;
    history_ = library.historyInit();
    if (!history_) return;
    editor_ = library.init("tulvenmark", in_, stdout, stderr);
    if (!editor_) return;
    HistEvent event{};
    library.history(history_, &event, H_SETSIZE, kHistorySize);
    // As a terminal without echo says (an editor's shell buffer), the line is not edited there.
    termios mode{};
    if (::tcgetattr(fileno(in_), &mode) == 0 && (mode.c_lflag & ECHO) == 0)
        library.set(editor_, EL_EDITMODE, 0);
    library.set(editor_, EL_HIST, library.history, history_);
    library.set(editor_, EL_PROMPT, promptText);
    // Ctrl-C stays the program's own stop request, and the window size is read before each line.
    library.set(editor_, EL_SIGNAL, 0);
    library.set(editor_, EL_EDITOR, "emacs");
    for (const auto& [keys, command] : kKeys) library.set(editor_, EL_BIND, keys, command, nullptr);
    library.source(editor_, nullptr);
    catchEndingSignals(fileno(in_));
    startLine();
}

LineEditor::~LineEditor() {
    const EditLibrary& library = edit();
    if (editor_) {
        library.set(editor_, EL_UNBUFFERED, 0);
        library.end(editor_);
    }
    if (history_) library.historyEnd(history_);
    releaseEndingSignals();
    activePrompt = nullptr;
    if (in_) std::fclose(in_);
}

void LineEditor::startLine() {
    // Raw mode, an empty line and the prompt; each call of el_gets then takes one key.
    edit().set(editor_, EL_UNBUFFERED, 1);
}

void LineEditor::readReady() {
    if (!editor_) return;
    const EditLibrary& library = edit();
    int count = 0;
    const char* typed = library.gets(editor_, &count);
    if (!typed || count <= 0) return;
    // The whole line so far comes back: finished by its line break, or ^D alone on an empty line.
    std::string line(typed, static_cast<std::size_t>(count));
    const bool ended = line == "\x04";
    if (!ended && line.back() != '\n' && line.back() != '\r') return;
    library.set(editor_, EL_UNBUFFERED, 0);
    std::optional<std::string> taken;
    if (!ended) {
        line.pop_back();
        if (!line.empty()) {
            HistEvent event{};
            library.history(history_, &event, H_ENTER, line.c_str());
        }
        taken = std::move(line);
    }
    if (handler_) handler_(std::move(taken));
    startLine();
}

void LineEditor::setPrompt(const std::string& prompt) {
    prompt_ = prompt;
}

void LineEditor::redraw() {
    std::fflush(stdout);
    if (editor_) edit().set(editor_, EL_REFRESH);
}

}  // namespace kit
