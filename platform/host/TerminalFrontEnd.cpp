#include "host/TerminalFrontEnd.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <ostream>

#include "foundation/RunLoop.h"
#include "host/HostScreen.h"
#include "host/HostSession.h"

namespace kit {

namespace {

// How long the loop runs between looks at the input: short enough that typing feels immediate.
constexpr std::chrono::milliseconds kInputSlice(20);

}  // namespace

TerminalFrontEnd::TerminalFrontEnd(HostSession& session, int input, std::ostream& out, std::ostream& err)
    : session_(session), input_(input), out_(out), err_(err) {}

int TerminalFrontEnd::run() {
    printScreen(false);
    auto& loop = RunLoop::main();
    while (!session_.stopRequested()) {
        loop.runUntil([this] { return session_.stopRequested(); }, kInputSlice);
        printScreen(true);
        const Input input = readAvailable();
        for (auto end = pending_.find('\n'); end != std::string::npos; end = pending_.find('\n')) {
            std::string line = pending_.substr(0, end);
            pending_.erase(0, end + 1);
            if (!handle(line)) return HostSession::kExitOk;
        }
        if (input == Input::ended) {
            // A last line without its line break still counts.
            if (!pending_.empty()) handle(pending_);
            break;
        }
    }
    return HostSession::kExitOk;
}

TerminalFrontEnd::Input TerminalFrontEnd::readAvailable() {
    pollfd ready{input_, POLLIN, 0};
    const int polled = ::poll(&ready, 1, 0);
    if (polled == 0) return Input::none;
    if (polled < 0) return errno == EINTR ? Input::none : Input::ended;
    char chunk[4096];
    const ssize_t got = ::read(input_, chunk, sizeof chunk);
    if (got < 0) return errno == EINTR || errno == EAGAIN ? Input::none : Input::ended;
    if (got == 0) return Input::ended;
    pending_.append(chunk, static_cast<std::size_t>(got));
    return Input::some;
}

bool TerminalFrontEnd::handle(const std::string& line) {
    auto result = session_.executeLine(line);
    if (result.outcome == HostSession::Outcome::quit) return false;
    if (result.outcome == HostSession::Outcome::ok && !result.message.empty()) {
        out_ << result.message << std::flush;
        // The screen as it is now counts as seen, so the idle check does not print it again at once.
        if (auto window = session_.window()) shown_ = HostScreen::read(window).text();
        return true;
    }
    if (result.outcome != HostSession::Outcome::ok) err_ << result.message << "\n" << std::flush;
    printScreen(false);
    return true;
}

void TerminalFrontEnd::printScreen(bool onlyWhenChanged) {
    auto window = session_.window();
    if (!window) return;
    std::string text = HostScreen::read(window).text();
    if (onlyWhenChanged && text == shown_) return;
    shown_ = std::move(text);
    out_ << shown_ << std::flush;
}

}  // namespace kit
