#include <pty.h>
#include <unistd.h>

#include <sstream>
#include <thread>

#include "HostSessionFixture.h"
#include "host/LineEditor.h"
#include "host/TerminalFrontEnd.h"
#include "services/ActivityStatus.h"
#include "services/URLOpener.h"
#include "support/RunLoopHelpers.h"

namespace hosttest {
namespace {

class TerminalFrontEndTest : public HostSessionTest {
  protected:
    void SetUp() override {
        HostSessionTest::SetUp();
        ASSERT_EQ(::pipe(fds), 0);
    }
    void TearDown() override {
        closeInput();
        ::close(fds[0]);
    }
    void type(const std::string& text) {
        ASSERT_EQ(::write(fds[1], text.data(), text.size()), ssize_t(text.size()));
    }
    void closeInput() {
        if (fds[1] >= 0) ::close(fds[1]);
        fds[1] = -1;
    }
    int run() { return kit::TerminalFrontEnd(session, fds[0], out, err).run(); }

    int fds[2] = {-1, -1};
    std::ostringstream out, err;
};

TEST_F(TerminalFrontEndTest, Lines_RunInOrderAndTheLastNeedsNoLineBreak) {
    type("tap بعدی\ntap ناپیدا\nback");
    closeInput();
    EXPECT_EQ(run(), 0);
    const std::string shown = out.str();
    const auto home = shown.find("screen: HomeScreen");
    const auto detail = shown.find("screen: DetailScreen");
    ASSERT_NE(detail, std::string::npos);
    EXPECT_LT(home, detail);
    EXPECT_NE(shown.find("screen: HomeScreen", detail), std::string::npos);  // after the last line, `back`
    EXPECT_NE(err.str().find("nothing on screen"), std::string::npos);
}

// Work that ends while nobody types (a reply, a timer) shows without a command.
TEST_F(TerminalFrontEndTest, ScreenChangedByItself_IsPrintedAgain) {
    auto home = std::dynamic_pointer_cast<HomeScreen>(delegate->navigation->topViewController());
    kit::RunLoop::main().post([this, home] {
        home->greeting->setText("خوش آمدید");
        type("quit\n");
    });
    EXPECT_EQ(run(), 0);
    EXPECT_NE(out.str().find("\"سلام\""), std::string::npos);
    EXPECT_NE(out.str().find("\"خوش آمدید\""), std::string::npos);
}

// With nothing to do the loop sleeps until the next line comes: no time slices, no looks at the input.
TEST_F(TerminalFrontEndTest, Idle_SleepsWithoutADeadlineUntilTheNextLine) {
    kit::RunLoop::main().useRealClock();
    bool idle = false;
    std::thread person([&] {
        idle = support::awaitIdleLoop();
        type("quit\n");
    });
    EXPECT_EQ(run(), 0);
    person.join();
    EXPECT_TRUE(idle);
}

// The desktop opener is off in tests: the address is only recorded, and printed.
TEST_F(TerminalFrontEndTest, OpenedAddress_IsPrintedOnItsOwnLine) {
    kit::URLOpener::install();
    kit::RunLoop::main().post([this] {
        kit::UIApplication::shared().open("https://bank.example/pay/57");
        type("quit\n");
    });
    EXPECT_EQ(run(), 0);
    EXPECT_NE(out.str().find("\nopen: https://bank.example/pay/57\n"), std::string::npos) << out.str();
}

TEST_F(TerminalFrontEndTest, StopRequest_EndsTheFrontEnd) {
    bool stop = false;
    session.setStopRequested([&stop] { return stop; });
    kit::RunLoop::main().post([&stop] { stop = true; });
    EXPECT_EQ(run(), kit::HostSession::kExitInterrupted);  // the input stays open; the request alone ends it
}

// On a terminal a pending retry shows as one status line in the prompt's place; a plain output gets none.
TEST_F(TerminalFrontEndTest, PendingRetry_ShowsTheStatusLineOnATerminalOnly) {
    auto& activity = kit::ActivityStatus::shared();
    activity.setServer("127.0.0.1:8787");
    activity.setRetry(kit::ActivityStatus::Retry{2, kit::RunLoop::main().now() + 4});
    type("quit\n");
    EXPECT_EQ(kit::TerminalFrontEnd(session, fds[0], out, err, kit::TerminalFrontEnd::Output::terminal).run(),
              0);
    EXPECT_NE(out.str().find("\r\033[Kconnecting to 127.0.0.1:8787 \u2026 retry 2 in 4 s"), std::string::npos)
        << out.str();
    std::ostringstream plain;
    type("quit\n");
    EXPECT_EQ(kit::TerminalFrontEnd(session, fds[0], plain, err).run(), 0);
    EXPECT_EQ(plain.str().find("connecting"), std::string::npos);
    EXPECT_NE(plain.str().find("> "), std::string::npos);  // the prompt
}

// A failed command's reply follows the screen on a terminal, which is not printed again over it; plain
// output gets the screen after every command.
TEST_F(TerminalFrontEndTest, FailedCommand_ReprintsTheScreenOnPlainOutputOnly) {
    const struct {
        kit::TerminalFrontEnd::Output output;
        std::size_t screens;
    } cases[] = {{kit::TerminalFrontEnd::Output::plain, 2}, {kit::TerminalFrontEnd::Output::terminal, 1}};
    for (const auto& each : cases) {
        std::ostringstream shown, said;
        type("tap 999\nquit\n");
        EXPECT_EQ(kit::TerminalFrontEnd(session, fds[0], shown, said, each.output).run(), 0);
        std::size_t screens = 0;
        const std::string text = shown.str();
        for (auto at = text.find("screen: HomeScreen"); at != std::string::npos;
             at = text.find("screen: HomeScreen", at + 1))
            ++screens;
        EXPECT_EQ(screens, each.screens) << text;
        EXPECT_NE(said.str().find("no control numbered 999"), std::string::npos);
    }
}

// Without libedit a terminal still takes lines as it reads them itself, and the reason is said once.
TEST_F(TerminalFrontEndTest, TerminalWithoutLibedit_ReadsPlainLinesAndSaysWhy) {
    int person = -1;
    int terminal = -1;
    ASSERT_EQ(::openpty(&person, &terminal, nullptr, nullptr, nullptr), 0);
    kit::LineEditor::setLibrary("libedit-missing.so.2");
    const std::string typed = "tap بعدی\nquit\n";
    ASSERT_EQ(::write(person, typed.data(), typed.size()), ssize_t(typed.size()));
    EXPECT_EQ(
        kit::TerminalFrontEnd(session, terminal, out, err, kit::TerminalFrontEnd::Output::terminal).run(), 0);
    EXPECT_NE(out.str().find("screen: DetailScreen"), std::string::npos) << out.str();
    const std::string said = err.str();
    EXPECT_EQ(said.rfind("line editing is off: libedit-missing.so.2", 0), 0u) << said;
    EXPECT_EQ(said.find('\n'), said.size() - 1) << said;
    ::close(terminal);
    ::close(person);
}

}  // namespace
}  // namespace hosttest
