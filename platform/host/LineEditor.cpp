#include "host/LineEditor.h"

#include <langinfo.h>
#include <unistd.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>

// After <cstdio>: the header uses FILE without including it.
#include <editline/readline.h>

namespace kit {

namespace {

LineEditor::LineHandler* activeHandler = nullptr;
bool lineTaken = false;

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
    rl_callback_handler_install(prompt.c_str(), onLine);
}

LineEditor::~LineEditor() {
    rl_callback_handler_remove();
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
