#pragma once

#include <chrono>
#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "host/HostCommand.h"

namespace kit {

class UIView;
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
    struct Result {
        Outcome outcome = Outcome::ok;
        // What to print: the screen for `dump`, the list for `help`, else the reason.
        std::string message;
    };

    // Script exit statuses.
    static constexpr int kExitOk = 0;
    static constexpr int kExitExpectationFailed = 1;
    static constexpr int kExitCommandFailed = 2;

    // None follows the application's key window.
    explicit HostSession(std::shared_ptr<UIWindow> window = nullptr);
    HostSession(const HostSession&) = delete;
    HostSession& operator=(const HostSession&) = delete;

    // Whether work started by the app is still out (HTTP replies not yet delivered); `wait` on the manual
    // clock pumps until it is not, within the real-time bound. None: nothing is waited for.
    void setPendingWork(std::function<bool()> pending) { pending_ = std::move(pending); }
    void setRealTimeBound(std::chrono::milliseconds bound) { bound_ = bound; }

    Result execute(const HostCommand& command);
    Result executeLine(std::string_view line);

    // Runs every line, then gives kExitOk; stops at the first command that fails (kExitCommandFailed, the
    // reason on `err`) or expectation that fails (kExitExpectationFailed, the screen on `out`). `quit` ends
    // it early with kExitOk.
    int runScript(std::istream& in, std::ostream& out, std::ostream& err);
    // The interactive front end: the screen after each command, until `quit` or the end of input.
    int runInteractive(std::istream& in, std::ostream& out, std::ostream& err);

    std::shared_ptr<UIWindow> window() const;
    // The field `focus` chose, while it is still on screen.
    std::shared_ptr<UIView> focusedField() const;

  private:
    Result tapText(const std::string& text);
    Result tapTag(int tag);
    Result tapNumber(int number);
    Result tapView(const std::shared_ptr<UIView>& view);
    std::optional<Result> tapCell(const std::shared_ptr<UIView>& view);
    Result focus(const std::string& text);
    Result type(const std::string& text);
    Result select(int section, int row);
    Result back();
    Result tab(int index);
    Result wait(double seconds);
    Result push(const std::string& file);
    Result expect(const HostCommand& command);
    Result settled(std::optional<std::string> refusal);

    std::weak_ptr<UIWindow> window_;
    std::weak_ptr<UIView> focused_;
    std::function<bool()> pending_;
    std::chrono::milliseconds bound_ = std::chrono::seconds(10);
};

}  // namespace kit
