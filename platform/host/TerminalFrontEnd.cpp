#include "host/TerminalFrontEnd.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <ostream>

#include "foundation/RunLoop.h"
#include "host/HostScreen.h"
#include "host/HostSession.h"
#include "net/HTTPClient.h"
#include "services/ActivityStatus.h"

namespace kit {

namespace {

// How long the loop runs between looks at the input: short enough that typing feels immediate.
constexpr std::chrono::milliseconds kInputSlice(20);
// A request out for longer than this gets a status line.
constexpr std::chrono::seconds kSlowRequest(1);
constexpr const char* kPrompt = "> ";
// Back to the start of the line, and clear it.
constexpr const char* kClearLine = "\r\033[K";

}  // namespace

TerminalFrontEnd::TerminalFrontEnd(HostSession& session, int input, std::ostream& out, std::ostream& err,
                                   Output output)
    : session_(session), input_(input), out_(out), err_(err), output_(output) {}

int TerminalFrontEnd::run() {
    session_.setWaitTick([this] { refresh(); });
    printScreen(When::always);
    auto& loop = RunLoop::main();
    int status = HostSession::kExitOk;
    while (!session_.stopRequested()) {
        loop.runUntil([this] { return session_.stopRequested(); }, kInputSlice);
        refresh();
        const Input input = readAvailable();
        bool quit = false;
        for (auto end = pending_.find('\n'); !quit && end != std::string::npos; end = pending_.find('\n')) {
            std::string line = pending_.substr(0, end);
            pending_.erase(0, end + 1);
            quit = !handle(line);
        }
        // A last line without its line break still counts.
        if (!quit && input == Input::ended && !pending_.empty()) quit = !handle(pending_);
        if (quit || input == Input::ended) break;
    }
    if (session_.stopRequested()) status = HostSession::kExitInterrupted;
    session_.setWaitTick(nullptr);
    clearStatus();
    out_ << "\n" << std::flush;
    return status;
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
    // A typed line ends the status line's place; the command's output starts on a fresh line.
    shownStatus_.clear();
    promptShown_ = false;
    printedMeanwhile_ = false;
    auto result = session_.executeLine(line);
    if (result.outcome == HostSession::Outcome::quit) return false;
    printNotices();
    if (result.outcome == HostSession::Outcome::ok && !result.message.empty()) {
        clearStatus();
        out_ << result.message;
        prompt();
        // The screen as it is now counts as seen, so the idle check does not print it again at once.
        if (auto window = session_.window()) shown_ = HostScreen::read(window).text();
        return true;
    }
    if (result.outcome != HostSession::Outcome::ok) {
        clearStatus();
        out_ << std::flush;
        // Whole, in one write: the log writer's thread may write to the same standard error.
        err_ << result.message + "\n" << std::flush;
    }
    // A `wait` that printed its changes as they came has shown the screen as it is now.
    printScreen(printedMeanwhile_ && result.outcome == HostSession::Outcome::ok ? When::changed
                                                                                : When::always);
    return true;
}

void TerminalFrontEnd::printScreen(When when) {
    auto window = session_.window();
    if (!window) return;
    std::string text = HostScreen::read(window).text();
    if (when == When::changed && text == shown_) return;
    shown_ = std::move(text);
    clearStatus();
    // A screen that changed by itself replaces the waiting prompt's line.
    if (promptShown_) out_ << (output_ == Output::terminal ? kClearLine : "\n") << std::flush;
    out_ << shown_;
    prompt();
    printedMeanwhile_ = true;
}

void TerminalFrontEnd::prompt() {
    out_ << kPrompt << std::flush;
    promptShown_ = true;
}

void TerminalFrontEnd::printNotices() {
    std::string notices = session_.takeNotices();
    if (notices.empty()) return;
    clearStatus();
    if (promptShown_) out_ << (output_ == Output::terminal ? kClearLine : "\n");
    out_ << notices << std::flush;
    promptShown_ = false;
}

void TerminalFrontEnd::refresh() {
    printNotices();
    const std::string before = shown_;
    printScreen(When::changed);
    if (!promptShown_ && shown_ == before) prompt();
    showStatus();
}

std::optional<std::string> TerminalFrontEnd::statusText() {
    const auto now = std::chrono::steady_clock::now();
    if (HTTPClient::shared().pendingCount() == 0) {
        busySince_.reset();
    } else if (!busySince_) {
        busySince_ = now;
    }
    const bool slow = busySince_ && now - *busySince_ > kSlowRequest;
    const auto& activity = ActivityStatus::shared();
    const auto& retry = activity.retry();
    const double left = retry ? retry->due - RunLoop::main().now() : 0;
    if (!slow && left <= 0) return std::nullopt;
    std::string line =
        activity.server().empty() ? "waiting for the shop …" : "connecting to " + activity.server() + " …";
    if (left > 0)
        line += " retry " + std::to_string(retry->attempt) + " in " +
                std::to_string(static_cast<long long>(std::ceil(left))) + " s";
    return line;
}

void TerminalFrontEnd::showStatus() {
    if (output_ != Output::terminal) return;
    auto text = statusText();
    if (!text) {
        if (!shownStatus_.empty()) {
            clearStatus();
            prompt();
        }
        return;
    }
    if (*text == shownStatus_) return;
    shownStatus_ = *text;
    // The prompt stays at the end of the line, so what is typed meanwhile still follows it.
    out_ << kClearLine << shownStatus_ << "  " << kPrompt << std::flush;
}

void TerminalFrontEnd::clearStatus() {
    if (shownStatus_.empty()) return;
    shownStatus_.clear();
    promptShown_ = false;
    out_ << kClearLine << std::flush;
}

}  // namespace kit
