#include "host/LineEditor.h"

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

// After <cstdio>: the header uses FILE without including it.
#include <editline/readline.h>

namespace kit {

namespace {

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
        if (!taken->empty()) add_history(line);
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

LineEditor::LineEditor(int input, const std::string& prompt, LineHandler handler)
    : handler_(std::move(handler)), prompt_(prompt) {
    useUTF8Characters();
    // Ctrl-C stays the program's own stop request, and the window size is read before each line.
    rl_catch_signals = 0;
    rl_catch_sigwinch = 0;
    rl_readline_name = "tulvenmark";
    rl_instream = fdopen(::dup(input), "r");
    rl_outstream = stdout;
    // Starts afresh, so an earlier editor's streams are not used.
    rl_initialize();
    using_history();
    activeHandler = &handler_;
    if (rl_instream) catchEndingSignals(fileno(rl_instream));
    rl_callback_handler_install(prompt.c_str(), onLine);
}

LineEditor::~LineEditor() {
    rl_callback_handler_remove();
    releaseEndingSignals();
    activeHandler = nullptr;
    if (rl_instream) std::fclose(rl_instream);
    rl_instream = nullptr;
}

void LineEditor::readReady() {
    lineTaken = false;
    rl_callback_read_char();
    if (!lineTaken) return;
    // libedit can leave the finished line in its buffer, shown again after the next prompt; installed
    // afresh, the editor starts an empty line.
    rl_callback_handler_remove();
    rl_callback_handler_install(prompt_.c_str(), onLine);
}

void LineEditor::setPrompt(const std::string& prompt) {
    prompt_ = prompt;
    rl_set_prompt(prompt.c_str());
}

void LineEditor::redraw() {
    std::fflush(stdout);
    rl_forced_update_display();
}

}  // namespace kit
