#pragma once

#include <iosfwd>
#include <string>

namespace kit {

class HostSession;

// The interactive front end on a terminal. It reads its input descriptor without blocking the main run loop,
// so HTTP replies and timers are handled while nobody types; it prints the screen after each command and
// again whenever the screen changed by itself. Runs until `quit`, the end of input or the session's stop
// request, and gives 0.
class TerminalFrontEnd {
  public:
    TerminalFrontEnd(HostSession& session, int input, std::ostream& out, std::ostream& err);
    TerminalFrontEnd(const TerminalFrontEnd&) = delete;
    TerminalFrontEnd& operator=(const TerminalFrontEnd&) = delete;

    int run();

  private:
    enum class Input { none, some, ended };

    Input readAvailable();
    // False once the line was `quit`.
    bool handle(const std::string& line);
    void printScreen(bool onlyWhenChanged);

    HostSession& session_;
    int input_;
    std::ostream& out_;
    std::ostream& err_;
    std::string pending_;
    std::string shown_;
};

}  // namespace kit
