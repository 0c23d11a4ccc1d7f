/*
 * Turns one line of text into one action on the running app and reports how it went. A line is
 * parsed into a command, `execute` dispatches it by kind, and the handler gives a Result whose
 * outcome tells the script and interactive loops whether to print, go on or stop. Handlers that
 * act on the app end in `settled`, which pumps the main run loop so the next command meets the app
 * after that work. Waiting has two paths, chosen by the run loop's clock: the manual one moves app
 * time in steps and lets replies land between them, the real one sleeps in slices.
 */
#include "host/HostSession.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>

#include "foundation/RunLoop.h"
#include "host/HostEffects.h"
#include "host/HostScreen.h"
#include "host/VisualText.h"
#include "net/HTTPClient.h"
#include "net/JSON.h"
#include "services/Effects.h"
#include "services/PushNotificationService.h"
#include "uikit/DescribeText.h"
#include "uikit/UIApplication.h"
#include "uikit/UIWindow.h"

namespace kit {

namespace {

using Kind = HostCommand::Kind;

// App time a wait moves in one go before it looks for replies again.
constexpr double kWaitStep = 0.1;
// Longer waits are refused: their step count and real-time span would not fit the clock's arithmetic.
constexpr double kLongestWait = 1e7;
// Real time between looks at a stop request while waiting.
constexpr std::chrono::milliseconds kStopSlice(100);

// Standard error is unbuffered and the log writer's thread writes there too: a message that went out in
// pieces could have a log entry land between them, so each is handed over whole, as one write.
std::string lineMessage(int number, const std::string& message) {
    return "line " + std::to_string(number) + ": " + message + "\n";
}

// The items of a share sheet, each quoted as the dump quotes texts, so each reads in its own direction.
std::string sharedItems(const Effect& effect) {
    std::string line;
    // A count that is missing or not a number reads as 0, so the loop is skipped and the line
    // stays empty. The items themselves are numbered from 1: a count of 2 reads `item1` and
    // `item2`.
    const auto count = std::strtoul(effect.field("items").c_str(), nullptr, 10);
    for (unsigned long i = 1; i <= count; ++i)
        line += (i > 1 ? " " : "") + describeText(effect.field("item" + std::to_string(i)));
    return line;
}

HostSession::Result failed(std::string reason) {
    return {HostSession::Outcome::error, std::move(reason)};
}

// A text copied from the terminal reads in display order; commands look for it as the screen stores it.
std::string storedText(const std::shared_ptr<UIWindow>& window, const std::string& typed) {
    // Other text is returned as typed, which spares a full read of the screen for each such
    // command.
    if (!VisualText::hasRightToLeft(typed)) return typed;
    return HostScreen::read(window).storedText(typed);
}

}  // namespace

// The window is held weakly, so the session does not keep it alive. Starting `effectsSeen_` at the
// current total keeps effects recorded before the session out of its first notices.
HostSession::HostSession(std::shared_ptr<UIWindow> window)
    : window_(window),
      pending_([] { return !HTTPClient::shared().isSettled(); }),
      effectsSeen_(Effects::recordedTotal()) {}

std::string HostSession::takeNotices() {
    const auto& entries = Effects::shared().entries();
    // The newest entries of the log, as many as were recorded since the last look (fewer when it was
    // emptied meanwhile).
    const auto fresh = std::min<std::uint64_t>(Effects::recordedTotal() - effectsSeen_, entries.size());
    // Moves on even when no fresh entry yields a notice, so each effect is considered once. With a
    // total of 12, 9 seen and only 2 entries left in the log, the loop below covers those 2 and
    // the count becomes 12.
    effectsSeen_ = Effects::recordedTotal();
    std::string notices;
    for (auto it = entries.end() - static_cast<std::ptrdiff_t>(fresh); it != entries.end(); ++it) {
        if (it->kind == EffectKind::openURL) notices += "open: " + it->field("url") + "\n";
        if (it->kind == EffectKind::openRefused) notices += "refused: " + it->field("url") + "\n";
        if (it->kind == EffectKind::player && it->field("state") == "play")
            notices += "play: " + it->field("url") + "\n";
        if (it->kind == EffectKind::share) notices += "share: " + sharedItems(*it) + "\n";
    }
    return notices;
}

// Falls back to the key window both when no window was given and when the given one is gone. The
// result can still be null, so callers check it or rely on the check in `execute`.
std::shared_ptr<UIWindow> HostSession::window() const {
    if (auto window = window_.lock()) return window;
    return UIApplication::shared().keyWindow();
}

// The refusal was worked out before this call, so pumping cannot change it. The loop is pumped
// after a refused action too, since the attempt may have queued work.
HostSession::Result HostSession::settled(std::optional<std::string> refusal) {
    RunLoop::main().pump();
    if (refusal) return failed(*refusal);
    return {};
}

HostSession::Result HostSession::executeLine(std::string_view line) {
    auto parsed = parseHostCommand(line);
    if (parsed.error) return failed(*parsed.error);
    return execute(parsed.command);
}

HostSession::Result HostSession::execute(const HostCommand& command) {
    // The handlers below use the window without checking it again. Only the commands that never
    // touch it may pass without one; a new kind that needs no window has to be added here.
    if (!window() && command.kind != Kind::help && command.kind != Kind::quit &&
        command.kind != Kind::nothing)
        return failed("no window is showing");
    switch (command.kind) {
        case Kind::nothing:
            return {};
        case Kind::dump:
            return {Outcome::ok, HostScreen::read(window()).text()};
        case Kind::tapText:
            return tapText(storedText(window(), command.text));
        case Kind::tapTag:
            return tapTag(command.number);
        case Kind::tapNumber:
            return tapNumber(command.number);
        case Kind::type:
            return type(command.text);
        case Kind::focus:
            // Control numbers start at 1, so a number of 0 or less means the field was given by
            // its text.
            return command.number > 0 ? focusNumber(command.number) : focus(storedText(window(), command.text));
        case Kind::enter:
            return enter();
        case Kind::select:
            return select(command.section, command.number);
        case Kind::scroll:
            // Every text other than "up" scrolls down.
            return scroll(command.text == "up" ? HostList::Direction::up : HostList::Direction::down,
                          command.number);
        case Kind::back:
            return back();
        case Kind::tab:
            return tab(command.number);
        case Kind::menu:
            return menu();
        case Kind::wait:
            return wait(command.seconds);
        case Kind::push:
            return push(command.text);
        case Kind::pull:
            return pull();
        case Kind::scan:
            return scan(command.text);
        case Kind::pick:
            return pick(command);
        case Kind::swipe:
            return swipe(command.section, command.number, command.text);
        case Kind::locate:
            return locate(command);
        case Kind::pan:
            return pan(command.text);
        case Kind::rate:
            return rate(command.number);
        case Kind::activate:
            return activate();
        case Kind::effects:
            return effects();
        case Kind::quit:
            return {Outcome::quit, {}};
        case Kind::help:
            return {Outcome::ok, hostCommandHelp()};
        case Kind::expectScreen:
        case Kind::expectText:
        case Kind::expectNoText:
        case Kind::expectEffect:
            return expect(command);
    }
    // Reached only by a kind without a case above. The switch has no default, so a compiler can
    // warn when a new kind is left out.
    return failed("unknown command");
}

HostSession::Result HostSession::wait(double seconds) {
    if (seconds > kLongestWait) return failed("a wait lasts at most 10000000 seconds");
    auto& loop = RunLoop::main();
    if (!loop.usesManualClock()) return waitRealTime(seconds);
    // Replies already on their way are taken in before the clock moves, so they are handled at the
    // app time the wait began.
    if (auto refusal = awaitPendingWork()) return failed(*refusal);
    // Each step aims at its point on the way, so rounding does not pile up and the wait ends on time.
    const auto steps = static_cast<long long>(std::ceil(seconds / kWaitStep - 1e-9));
    const double start = loop.now();
    for (long long i = 1; i <= steps && !stopRequested(); ++i) {
        const double target = start + seconds * static_cast<double>(i) / static_cast<double>(steps);
        loop.advance(target - loop.now());
        // A refusal here ends the wait part way; the app time already passed is not taken back.
        if (auto refusal = awaitPendingWork()) return failed(*refusal);
    }
    return {};
}

// The span is cut to whole milliseconds. A wait of 0.25 seconds runs in slices of about 100, 100
// and 50 ms, with the tick called after each.
HostSession::Result HostSession::waitRealTime(double seconds) {
    // In slices, so a stop request ends the wait soon.
    auto end =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(static_cast<long long>(seconds * 1000));
    auto& loop = RunLoop::main();
    while (!stopRequested()) {
        auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
        if (left <= std::chrono::milliseconds(0)) break;
        loop.runUntil([this] { return stopRequested(); }, std::min(left, kStopSlice));
        if (waitTick_) waitTick_();
    }
    // Gives the loop a turn even when no slice ran, as with a wait of 0 or a stop already
    // requested.
    loop.pump();
    return {};
}

// Gives none once the work is done, and also when a stop is requested, so a caller that loops has
// to ask `stopRequested` itself. Without a `pending_` check it pumps once and does not wait.
std::optional<std::string> HostSession::awaitPendingWork() {
    auto& loop = RunLoop::main();
    if (!pending_) {
        loop.pump();
        return std::nullopt;
    }
    auto deadline = std::chrono::steady_clock::now() + bound_;
    for (;;) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline -
                                                                          std::chrono::steady_clock::now());
        // A slice can overrun the deadline and leave `left` negative; the lower limit of 0 turns
        // that into one last look without waiting.
        bool done = loop.runUntil([this] { return !pending_() || stopRequested(); },
                                  std::max(std::chrono::milliseconds(0), std::min(left, kStopSlice)));
        if (done) return std::nullopt;
        // `left` was measured before the slice ran, so a value within one slice means that slice
        // reached the deadline. With 60 ms left, the loop runs for those 60 ms and only then gives
        // up.
        if (left <= kStopSlice) return "replies still pending after the real-time bound";
    }
}

HostSession::Result HostSession::push(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return failed("cannot read " + file);
    std::stringstream bytes;
    bytes << in.rdbuf();
    // The whole file is parsed before anything is delivered, so a bad file leaves the app
    // untouched.
    auto data = JSON::parseStrict(bytes.str());
    if (!data) return failed(file + " is not JSON");
    PushNotificationService::shared().deliverOpened(std::move(data));
    return settled(std::nullopt);
}

HostSession::Result HostSession::expect(const HostCommand& command) {
    auto screen = HostScreen::read(window());
    bool holds = false;
    std::string wanted;
    if (command.kind == Kind::expectScreen) {
        auto top = HostScreen::topController(window());
        // Compares the class name exactly, and fails when there is no top controller.
        holds = top && top->className() == command.text;
        wanted = "screen " + command.text;
    } else if (command.kind == Kind::expectEffect) {
        holds = HostEffects::holds(command.name, command.text);
        wanted = "effect " + command.name + " \"" + command.text + "\"";
    } else if (command.kind == Kind::expectText) {
        holds = screen.showsText(command.text);
        wanted = "text \"" + command.text + "\"";
    } else {
        // The last branch stands for `expectNoText`, as `execute` sends only the four expect kinds
        // here.
        holds = !screen.showsText(command.text);
        wanted = "no text \"" + command.text + "\"";
    }
    if (holds) return {};
    return {Outcome::expectationFailed, "expected " + wanted};
}

int HostSession::runScript(std::istream& in, std::ostream& out, std::ostream& err) {
    std::string line;
    // The stop request is asked first, so no further line is read, or waited for, once it holds.
    // Every line counts, blank ones too, so the number in a message matches the script.
    for (int number = 1; !stopRequested() && std::getline(in, line); ++number) {
        auto result = executeLine(line);
        // What left the app meanwhile ("open: ADDRESS"), as an interactive run shows it.
        out << takeNotices();
        switch (result.outcome) {
            case Outcome::ok:
                // Flushed: a test that feeds the script through a pipe acts on what it has seen so far.
                out << result.message << std::flush;
                break;
            case Outcome::quit:
                return kExitOk;
            case Outcome::error:
                err << lineMessage(number, result.message) << std::flush;
                return kExitCommandFailed;
            case Outcome::expectationFailed:
                err << lineMessage(number, result.message) << std::flush;
                out << HostScreen::read(window()).text();
                return kExitExpectationFailed;
        }
    }
    // A stop that arrives during the last command also gives kExitInterrupted, although no line
    // was left to run.
    return stopRequested() ? kExitInterrupted : kExitOk;
}

int HostSession::runInteractive(std::istream& in, std::ostream& out, std::ostream& err) {
    std::string line;
    if (window()) out << HostScreen::read(window()).text();
    while (!stopRequested() && std::getline(in, line)) {
        auto result = executeLine(line);
        // Leaves before the notices are taken, so `quit` prints nothing more.
        if (result.outcome == Outcome::quit) break;
        out << takeNotices();
        // A command with output of its own, such as `dump` or `help`, shows that in place of the
        // screen.
        if (result.outcome == Outcome::ok && !result.message.empty()) {
            out << result.message;
            continue;
        }
        // An error or a failed expectation does not end the run here, unlike in a script: the
        // reason is printed and the screen follows.
        if (result.outcome != Outcome::ok) err << result.message + "\n" << std::flush;
        if (window()) out << HostScreen::read(window()).text();
    }
    return stopRequested() ? kExitInterrupted : kExitOk;
}

}  // namespace kit
