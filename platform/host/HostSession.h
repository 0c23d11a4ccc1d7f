#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "host/HostCommand.h"
#include "host/HostList.h"
#include "host/HostScreen.h"

namespace kit {

class UIView;
class UIViewController;
class UIWindow;

// Carries out the front end's commands against the running app, as a person at the screen would: through
// what is visible, refusing hidden, disabled and covered targets.
class HostSession {
  public:
    enum class Outcome {
        ok,
        error,              // the command could not be carried out
        expectationFailed,  // an `expect` did not hold
        quit,
    };
    struct [[nodiscard]] Result {
        Outcome outcome = Outcome::ok;
        // What to print: the screen for `dump`, the list for `help`, else the reason.
        std::string message;
    };

    // Script exit statuses.
    static constexpr int kExitOk = 0;
    static constexpr int kExitExpectationFailed = 1;
    static constexpr int kExitCommandFailed = 2;
    // The run was stopped (SIGINT) before the script ended.
    static constexpr int kExitInterrupted = 130;

    // None follows the application's key window.
    explicit HostSession(std::shared_ptr<UIWindow> window = nullptr);
    HostSession(const HostSession&) = delete;
    HostSession& operator=(const HostSession&) = delete;

    // Whether work started by the app is still out (HTTP replies not yet delivered, large ones still being
    // parsed or handed back). `wait` on the manual clock moves time in short steps and after each pumps
    // until it is not, within the real-time bound, so a reply is handled at about the app time it was asked
    // for and a retry it schedules still falls inside the same wait. None: nothing is waited for.
    void setPendingWork(std::function<bool()> pending) { pending_ = std::move(pending); }
    void setRealTimeBound(std::chrono::milliseconds bound) { bound_ = bound; }
    // Asked between commands and while waiting; when it holds, `wait` ends early and the runs stop.
    void setStopRequested(std::function<bool()> stop) { stop_ = std::move(stop); }
    bool stopRequested() const { return stop_ && stop_(); }
    // Called between slices of a `wait` on the real clock, so a front end shows what changes meanwhile.
    void setWaitTick(std::function<void()> tick) { waitTick_ = std::move(tick); }

    Result execute(const HostCommand& command);
    Result executeLine(std::string_view line);

    // Runs every line, then gives kExitOk; stops at the first command that fails (kExitCommandFailed, the
    // reason on `err`) or expectation that fails (kExitExpectationFailed, the screen on `out`). `quit` ends
    // it early with kExitOk, a stop request with kExitInterrupted.
    [[nodiscard]] int runScript(std::istream& in, std::ostream& out, std::ostream& err);
    // The interactive front end: the screen after each command, until `quit` or the end of input.
    [[nodiscard]] int runInteractive(std::istream& in, std::ostream& out, std::ostream& err);

    std::shared_ptr<UIWindow> window() const;
    // What left the app since the last call, a line each ("open: <address>", "refused: <address>",
    // "play: <address>"), for the front ends.
    std::string takeNotices();
    // The field `focus` chose, while it is still on screen.
    std::shared_ptr<UIView> focusedField() const;

  private:
    Result tapText(const std::string& text);
    Result tapTag(int tag);
    Result tapNumber(int number);
    Result tapView(const std::shared_ptr<UIView>& view);
    Result tapControl(const HostScreen::Control& control);
    std::optional<Result> tapCell(const std::shared_ptr<UIView>& view);
    // A link with this text in a web view on screen; none when no page shows one.
    std::optional<Result> tapLink(const std::string& text);
    Result focus(const std::string& text);
    Result focusNumber(int number);
    // Gives the field the keyboard, as a finger on it does.
    Result focusView(const std::shared_ptr<UIView>& field);
    Result locate(const HostCommand& command);
    Result type(const std::string& text);
    Result enter();
    Result select(int section, int row);
    Result scroll(HostList::Direction direction, int rows);
    Result pull();
    Result activate();
    Result effects() const;
    Result back();
    Result rate(int stars);
    Result tab(int index);
    Result menu();
    Result wait(double seconds);
    Result waitRealTime(double seconds);
    [[nodiscard]] std::optional<std::string> awaitPendingWork();
    Result push(const std::string& file);
    Result scan(const std::string& codeOrFile);
    Result pick(const HostCommand& command);
    Result pickOnWheel(const std::shared_ptr<UIViewController>& top, const HostCommand& command);
    Result swipe(int section, int row, const std::string& action);
    Result pan(const std::string& direction);
    Result expect(const HostCommand& command);
    Result settled(std::optional<std::string> refusal);

    std::weak_ptr<UIWindow> window_;
    std::weak_ptr<UIView> focused_;
    std::function<bool()> pending_;
    std::function<bool()> stop_;
    std::function<void()> waitTick_;
    std::chrono::milliseconds bound_ = std::chrono::seconds(10);
    std::uint64_t effectsSeen_ = 0;
};

}  // namespace kit
