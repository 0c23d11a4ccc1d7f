#pragma once

#include <chrono>
#include <iosfwd>
#include <optional>
#include <string>

namespace kit {

class HostSession;

// The interactive front end on a terminal. It reads its input descriptor without blocking the main run loop,
// so HTTP replies and timers are handled while nobody types; it prints the screen and a prompt ("> ") after
// each command and again whenever the screen changed by itself, during a `wait` too. Runs until `quit` or
// the end of input (0) or the session's stop request (130). An address the app opens shows as
// "open: <address>", a video that starts playing as "play: <address>".
class TerminalFrontEnd {
  public:
    // On a terminal, a status line stands in the prompt's place while a request is out for more than a
    // second or a retry is pending, and is updated in place.
    enum class Output { plain, terminal };

    TerminalFrontEnd(HostSession& session, int input, std::ostream& out, std::ostream& err,
                     Output output = Output::plain);
    TerminalFrontEnd(const TerminalFrontEnd&) = delete;
    TerminalFrontEnd& operator=(const TerminalFrontEnd&) = delete;

    int run();

  private:
    enum class Input { none, some, ended };
    enum class When { always, changed };

    Input readAvailable();
    // False once the line was `quit`.
    bool handle(const std::string& line);
    void printScreen(When when);
    // "open: <address>" and "play: <address>" lines for what left the app meanwhile.
    void printNotices();
    void prompt();
    // Between turns of the loop: what changed by itself, and the status line.
    void refresh();
    void showStatus();
    std::optional<std::string> statusText();
    void clearStatus();

    HostSession& session_;
    int input_;
    std::ostream& out_;
    std::ostream& err_;
    Output output_;
    std::string pending_;
    std::string shown_;
    std::string shownStatus_;
    bool promptShown_ = false;
    bool printedMeanwhile_ = false;  // the screen was printed while the current command ran
    std::optional<std::chrono::steady_clock::time_point> busySince_;
};

}  // namespace kit
