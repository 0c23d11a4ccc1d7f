#include "host/HostSession.h"

#include <fstream>
#include <iostream>
#include <sstream>

#include "foundation/RunLoop.h"
#include "host/HostScreen.h"
#include "net/HTTPClient.h"
#include "net/JSON.h"
#include "services/PushNotificationService.h"
#include "uikit/UIApplication.h"
#include "uikit/UIWindow.h"

namespace kit {

namespace {

using Kind = HostCommand::Kind;

HostSession::Result failed(std::string reason) {
    return {HostSession::Outcome::error, std::move(reason)};
}

}  // namespace

HostSession::HostSession(std::shared_ptr<UIWindow> window)
    : window_(window), pending_([] { return HTTPClient::shared().pendingCount() > 0; }) {}

std::shared_ptr<UIWindow> HostSession::window() const {
    if (auto window = window_.lock()) return window;
    return UIApplication::shared().keyWindow();
}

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
    if (!window() && command.kind != Kind::help && command.kind != Kind::quit &&
        command.kind != Kind::nothing)
        return failed("no window is showing");
    switch (command.kind) {
        case Kind::nothing:
            return {};
        case Kind::dump:
            return {Outcome::ok, HostScreen::read(window()).text()};
        case Kind::tapText:
            return tapText(command.text);
        case Kind::tapTag:
            return tapTag(command.number);
        case Kind::tapNumber:
            return tapNumber(command.number);
        case Kind::type:
            return type(command.text);
        case Kind::focus:
            return focus(command.text);
        case Kind::select:
            return select(command.section, command.number);
        case Kind::back:
            return back();
        case Kind::tab:
            return tab(command.number);
        case Kind::wait:
            return wait(command.seconds);
        case Kind::push:
            return push(command.text);
        case Kind::quit:
            return {Outcome::quit, {}};
        case Kind::help:
            return {Outcome::ok, hostCommandHelp()};
        case Kind::expectScreen:
        case Kind::expectText:
        case Kind::expectNoText:
            return expect(command);
    }
    return failed("unknown command");
}

HostSession::Result HostSession::wait(double seconds) {
    auto& loop = RunLoop::main();
    if (!loop.usesManualClock()) {
        // In real time the loop runs for that long; nothing is awaited but the clock.
        auto span = std::chrono::milliseconds(static_cast<long long>(seconds * 1000));
        loop.runUntil([] { return false; }, span);
        return {};
    }
    loop.advance(seconds);
    if (!pending_) {
        loop.pump();
        return {};
    }
    if (!loop.runUntil([this] { return !pending_(); }, bound_))
        return failed("replies still pending after the real-time bound");
    return {};
}

HostSession::Result HostSession::push(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return failed("cannot read " + file);
    std::stringstream bytes;
    bytes << in.rdbuf();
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
        holds = top && top->className() == command.text;
        wanted = "screen " + command.text;
    } else if (command.kind == Kind::expectText) {
        holds = screen.showsText(command.text);
        wanted = "text \"" + command.text + "\"";
    } else {
        holds = !screen.showsText(command.text);
        wanted = "no text \"" + command.text + "\"";
    }
    if (holds) return {};
    return {Outcome::expectationFailed, "expected " + wanted};
}

int HostSession::runScript(std::istream& in, std::ostream& out, std::ostream& err) {
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        auto result = executeLine(line);
        switch (result.outcome) {
            case Outcome::ok:
                out << result.message;
                break;
            case Outcome::quit:
                return kExitOk;
            case Outcome::error:
                err << "line " << number << ": " << result.message << "\n";
                return kExitCommandFailed;
            case Outcome::expectationFailed:
                err << "line " << number << ": " << result.message << "\n";
                out << HostScreen::read(window()).text();
                return kExitExpectationFailed;
        }
    }
    return kExitOk;
}

int HostSession::runInteractive(std::istream& in, std::ostream& out, std::ostream& err) {
    std::string line;
    if (window()) out << HostScreen::read(window()).text();
    while (std::getline(in, line)) {
        auto result = executeLine(line);
        if (result.outcome == Outcome::quit) break;
        if (result.outcome == Outcome::ok && !result.message.empty()) {
            out << result.message;
            continue;
        }
        if (result.outcome != Outcome::ok) err << result.message << "\n";
        if (window()) out << HostScreen::read(window()).text();
    }
    return kExitOk;
}

}  // namespace kit
