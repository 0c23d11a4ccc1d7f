#include "host/TerminalFrontEnd.h"

#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <ostream>
#include <string_view>

#include "host/HostScreen.h"
#include "host/HostSession.h"
#include "host/LineEditor.h"
#include "host/VisualText.h"
#include "net/HTTPClient.h"
#include "services/ActivityStatus.h"

namespace kit {

namespace {

// A request out for longer than this gets a status line.
constexpr std::chrono::seconds kSlowRequest(1);
// A screen taller than the window is redrawn at most this often: each redraw scrolls its top away.
constexpr std::chrono::seconds kTallRedraw(5);
constexpr const char* kPrompt = "> ";
// Back to the start of the line, and clear it.
constexpr const char* kClearLine = "\r\033[K";
// The cursor to the window's top left corner, and the window cleared.
constexpr const char* kHomeAndClear = "\033[H\033[J";

std::string_view firstLine(std::string_view text) {
    return text.substr(0, text.find('\n'));
}

}  // namespace

TerminalFrontEnd::TerminalFrontEnd(HostSession& session, int input, std::ostream& out, std::ostream& err,
                                   Output output)
    : session_(session), input_(input), out_(out), err_(err), output_(output) {}

TerminalFrontEnd::~TerminalFrontEnd() {
    unwatchInput();
    if (wakeUp_) RunLoop::main().cancel(*wakeUp_);
}

int TerminalFrontEnd::run() {
    session_.setWaitTick([this] { refresh(); });
    if (output_ == Output::terminal && ::isatty(input_) == 1) startEditor();
    printScreen(When::always);
    auto& loop = RunLoop::main();
    bool quit = false;
    while (!quit && !ended_ && !session_.stopRequested()) {
        watchInput();
        loop.run([this] {
            refresh();
            return !lines_.empty() || ended_ || session_.stopRequested();
        });
        // Read again once the commands ran: what is typed meanwhile waits in the terminal.
        unwatchInput();
        while (!quit && !lines_.empty() && !session_.stopRequested()) {
            const std::string line = std::move(lines_.front());
            lines_.pop_front();
            quit = !handle(line);
        }
    }
    const int status = session_.stopRequested() ? HostSession::kExitInterrupted : HostSession::kExitOk;
    session_.setWaitTick(nullptr);
    if (wakeUp_) loop.cancel(*wakeUp_);
    wakeUp_.reset();
    clearStatus();
    editor_.reset();
    out_ << "\n" << std::flush;
    return status;
}

void TerminalFrontEnd::startEditor() {
    // Without libedit the terminal's own line reading still works, without history.
    if (auto why = LineEditor::unavailable()) {
        err_ << "line editing is off: " + *why + "\n" << std::flush;
        return;
    }
    editor_ = std::make_unique<LineEditor>(input_, kPrompt, [this](std::optional<std::string> line) {
        if (line) {
            lines_.push_back(std::move(*line));
        } else {
            ended_ = true;
        }
    });
    if (!editor_->started()) {
        editor_.reset();
        err_ << "line editing is off: libedit did not start on this terminal\n" << std::flush;
        return;
    }
    promptShown_ = true;
}

void TerminalFrontEnd::watchInput() {
    if (watch_ || ended_) return;
    watch_ = RunLoop::main().watch(input_, POLLIN, [this](short revents) { onInput(revents); });
}

void TerminalFrontEnd::unwatchInput() {
    if (watch_) RunLoop::main().unwatch(*watch_);
    watch_.reset();
}

void TerminalFrontEnd::onInput(short revents) {
    // A closed pipe or terminal stays ready with nothing left to read.
    int available = 0;
    const bool hungUp = (revents & (POLLHUP | POLLERR | POLLNVAL)) != 0 &&
                        (::ioctl(input_, FIONREAD, &available) != 0 || available == 0);
    if (!hungUp && editor_) return editor_->readReady();
    if (!hungUp) return readAvailable();
    endInput();
}

void TerminalFrontEnd::readAvailable() {
    char chunk[4096];
    const ssize_t got = ::read(input_, chunk, sizeof chunk);
    if (got < 0 && (errno == EINTR || errno == EAGAIN)) return;
    if (got <= 0) return endInput();
    pending_.append(chunk, static_cast<std::size_t>(got));
    for (auto end = pending_.find('\n'); end != std::string::npos; end = pending_.find('\n')) {
        lines_.push_back(pending_.substr(0, end));
        pending_.erase(0, end + 1);
    }
}

void TerminalFrontEnd::endInput() {
    // A last line without its line break still counts.
    if (!pending_.empty()) lines_.push_back(std::move(pending_));
    pending_.clear();
    ended_ = true;
    unwatchInput();
}

bool TerminalFrontEnd::handle(const std::string& line) {
    if (editor_) {
        // The editor has shown a fresh prompt below the typed line: the command's output takes its place.
        leavePromptLine();
        if (!shownStatus_.empty()) editor_->setPrompt(kPrompt);
    }
    // A typed line ends the status line's place; the command's output starts on a fresh line.
    shownStatus_.clear();
    promptShown_ = false;
    printedMeanwhile_ = false;
    // The next command says what stands below the screen was read: a `wait` shows changes as they come.
    outputAfterScreen_ = false;
    auto result = session_.executeLine(line);
    if (result.outcome == HostSession::Outcome::quit) return false;
    printNotices();
    if (result.outcome == HostSession::Outcome::ok && !result.message.empty()) {
        clearStatus();
        leavePromptLine();
        out_ << result.message;
        prompt();
        // The screen as it is now counts as seen, so the idle check does not print it again at once.
        if (auto window = session_.window()) shown_ = HostScreen::read(window).text();
        outputAfterScreen_ = result.message != shown_;
        return true;
    }
    if (result.outcome != HostSession::Outcome::ok) {
        clearStatus();
        leavePromptLine();
        out_ << std::flush;
        // Whole, in one write: the log writer's thread may write to the same standard error.
        err_ << result.message + "\n" << std::flush;
        if (output_ == Output::terminal) {
            // The reply stays below the screen until the next command, as a command's output does: the
            // screen is not printed over it, nor redrawn in place from the window's top.
            prompt();
            outputAfterScreen_ = true;
            return true;
        }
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
    const bool sameScreen = !shown_.empty() && firstLine(text) == firstLine(shown_);
    const bool inPlace = when == When::changed && output_ == Output::terminal && sameScreen;
    if (inPlace && !mayRedrawInPlace(text)) return;
    clearStatus();
    // A screen that changed by itself replaces the waiting prompt's line.
    leavePromptLine();
    // On its own, so the screen's first line starts the text that is aligned as a screen.
    if (inPlace) out_ << kHomeAndClear << std::flush;
    shown_ = std::move(text);
    out_ << shown_;
    lastRedraw_ = Clock::now();
    outputAfterScreen_ = false;
    prompt();
    printedMeanwhile_ = true;
}

bool TerminalFrontEnd::mayRedrawInPlace(const std::string& text) {
    // What a command printed below the screen is being read; the next command shows the screen again.
    if (outputAfterScreen_) return false;
    if (fitsTheWindow(text)) return true;
    const auto next = lastRedraw_ + kTallRedraw;
    const auto now = Clock::now();
    if (now >= next) return true;
    wakeAfter(next - now);
    return false;
}

bool TerminalFrontEnd::fitsTheWindow(const std::string& text) const {
    winsize size{};
    if (::ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) != 0 || size.ws_row == 0 || size.ws_col == 0) return false;
    int rows = 1;  // the prompt's
    std::string_view rest(text);
    while (!rest.empty() && rows <= size.ws_row) {
        const auto end = rest.find('\n');
        const int columns = VisualText::columns(rest.substr(0, end));
        rows += std::max(1, (columns + size.ws_col - 1) / size.ws_col);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    }
    return rows <= size.ws_row;
}

void TerminalFrontEnd::prompt() {
    if (editor_) {
        out_ << std::flush;
        editor_->redraw();
    } else {
        out_ << kPrompt << std::flush;
    }
    promptShown_ = true;
}

void TerminalFrontEnd::leavePromptLine() {
    if (!promptShown_) return;
    out_ << (output_ == Output::terminal ? kClearLine : "\n") << std::flush;
    promptShown_ = false;
}

void TerminalFrontEnd::printNotices() {
    std::string notices = session_.takeNotices();
    if (notices.empty()) return;
    clearStatus();
    leavePromptLine();
    out_ << notices << std::flush;
    outputAfterScreen_ = true;
}

void TerminalFrontEnd::refresh() {
    printNotices();
    const std::string before = shown_;
    printScreen(When::changed);
    if (!promptShown_ && shown_ == before) prompt();
    showStatus();
}

std::optional<std::string> TerminalFrontEnd::statusText() {
    const auto now = Clock::now();
    if (HTTPClient::shared().pendingCount() == 0) {
        busySince_.reset();
    } else if (!busySince_) {
        busySince_ = now;
    }
    const bool slow = busySince_ && now - *busySince_ > kSlowRequest;
    const auto& activity = ActivityStatus::shared();
    const auto& retry = activity.retry();
    const double left = retry ? retry->due - RunLoop::main().now() : 0;
    // The line appears and counts down with time alone.
    if (busySince_ || left > 0) wakeAfter(std::chrono::seconds(1));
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
    out_ << kClearLine << std::flush;
    if (editor_) {
        // In the prompt itself, so the line being typed stays after it.
        editor_->setPrompt(shownStatus_ + "  " + kPrompt);
        editor_->redraw();
        promptShown_ = true;
        return;
    }
    // The prompt stays at the end of the line, so what is typed meanwhile still follows it.
    out_ << shownStatus_ << "  " << kPrompt << std::flush;
}

void TerminalFrontEnd::clearStatus() {
    if (shownStatus_.empty()) return;
    shownStatus_.clear();
    promptShown_ = false;
    if (editor_) editor_->setPrompt(kPrompt);
    out_ << kClearLine << std::flush;
}

void TerminalFrontEnd::wakeAfter(Clock::duration delay) {
    const auto due = Clock::now() + delay;
    if (wakeUp_ && wakeUpDue_ <= due) return;
    auto& loop = RunLoop::main();
    if (wakeUp_) loop.cancel(*wakeUp_);
    wakeUpDue_ = due;
    wakeUp_ =
        loop.scheduleOnRealClock(std::chrono::duration<double>(delay).count(), [this] { wakeUp_.reset(); });
}

}  // namespace kit
