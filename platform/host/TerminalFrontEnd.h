#pragma once

#include <chrono>
#include <deque>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>

#include "foundation/RunLoop.h"

namespace kit {

class HostSession;
class LineEditor;

// The interactive front end. The main run loop watches its input beside the sockets, so HTTP replies and
// timers are handled while nobody types and an idle program sleeps; it prints the screen and a prompt
// ("> ") after each command and again whenever the screen changed by itself, during a `wait` too. Runs
// until `quit` or the end of input (0) or the session's stop request (130). An address the app opens shows
// as "open: <address>", one it turns down as "refused: <address>", a video that starts playing as
// "play: <address>".
class TerminalFrontEnd {
  public:
    // On a terminal, a status line stands in the prompt's place while a request is out for more than a
    // second or a retry is pending, and is updated in place. A screen that changes by itself is redrawn in
    // place from the top of the window, not printed below again; while the output of a command stands
    // below it, it waits for the next command. When the input is a terminal too, the typed line is edited
    // with history and shown again after everything printed meanwhile.
    enum class Output { plain, terminal };

    TerminalFrontEnd(HostSession& session, int input, std::ostream& out, std::ostream& err,
                     Output output = Output::plain);
    ~TerminalFrontEnd();
    TerminalFrontEnd(const TerminalFrontEnd&) = delete;
    TerminalFrontEnd& operator=(const TerminalFrontEnd&) = delete;

    int run();

  private:
    enum class When { always, changed };
    using Clock = std::chrono::steady_clock;

    // The line editor on a terminal, when libedit loads.
    void startEditor();
    void watchInput();
    void unwatchInput();
    void onInput(short revents);
    void readAvailable();
    void endInput();
    // False once the line was `quit`.
    bool handle(const std::string& line);
    void printScreen(When when);
    // Whether a change of the screen shown last, by itself, is drawn now; false holds it back.
    bool mayRedrawInPlace(const std::string& text);
    bool fitsTheWindow(const std::string& text) const;
    // "open: <address>" and "play: <address>" lines for what left the app meanwhile.
    void printNotices();
    void prompt();
    // The prompt's line, cleared for what is printed next.
    void leavePromptLine();
    // Between turns of the loop: what changed by itself, and the status line.
    void refresh();
    void showStatus();
    std::optional<std::string> statusText();
    void clearStatus();
    // A turn of the loop after `delay`, for what changes with time alone (the status line's count).
    void wakeAfter(Clock::duration delay);

    HostSession& session_;
    int input_;
    std::ostream& out_;
    std::ostream& err_;
    Output output_;
    std::unique_ptr<LineEditor> editor_;
    std::optional<RunLoop::WatchId> watch_;
    std::deque<std::string> lines_;
    bool ended_ = false;
    std::string pending_;  // input without its line break yet
    std::string shown_;
    std::string shownStatus_;
    bool promptShown_ = false;
    bool printedMeanwhile_ = false;   // the screen was printed while the current command ran
    bool outputAfterScreen_ = false;  // a command's output or a notice stands below the screen
    Clock::time_point lastRedraw_{};
    std::optional<RunLoop::TimerId> wakeUp_;
    Clock::time_point wakeUpDue_{};
    std::optional<Clock::time_point> busySince_;
};

}  // namespace kit
