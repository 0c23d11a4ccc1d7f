#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "ChildProcess.h"
#include "ScriptSteps.h"
#include "TerminalProcess.h"
#include "support/TempFolder.h"

// The program and ./run as a person uses them in a terminal, and ./run's own duties: a shop of its own on a
// free port, paths from the caller's folder, Ctrl-C.
namespace {

using namespace std::chrono_literals;
using e2e::ChildProcess;
using e2e::TerminalProcess;

constexpr auto kBound = 120s;
// "خانه" (the home tab) joined and in display order, as a terminal without bidi must be given it.
constexpr const char* kHomeShown = "\uFEEA\uFEE7\uFE8E\uFEA7";
constexpr const char* kHomeLogical = "خانه";

using support::fileText;

// The shop ports the console log names.
std::set<int> portsIn(const std::string& log) {
    std::set<int> ports;
    static const std::regex address(R"(http://127\.0\.0\.1:(\d+)/)");
    for (std::sregex_iterator at(log.begin(), log.end(), address), end; at != end; ++at)
        ports.insert(std::stoi((*at)[1]));
    return ports;
}

// The child of `parent` whose command name is `name`.
std::optional<pid_t> childNamed(pid_t parent, const std::string& name) {
    const std::string task = "/proc/" + std::to_string(parent) + "/task/" + std::to_string(parent);
    std::ifstream children(task + "/children");
    for (pid_t child = 0; children >> child;) {
        std::string command;
        std::getline(std::ifstream("/proc/" + std::to_string(child) + "/comm"), command);
        if (command == name) return child;
    }
    return std::nullopt;
}

bool accepts(int port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const bool connected = ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    return connected;
}

class TerminalTest : public ::testing::Test {
  protected:
    int startDemoShop() {
        return e2e::startListening(shop_, {DEMO_SHOP_EXE, "--port", "0"}, folder.file("shop.log"));
    }

    std::string write(const std::string& name, const std::string& text) {
        std::ofstream(folder.file(name), std::ios::binary) << text;
        return folder.file(name);
    }

    // The program against the demo shop, on a terminal, until the home screen and its prompt are shown.
    std::unique_ptr<TerminalProcess> startOnTerminal(const std::vector<std::string>& more = {}) {
        const int port = startDemoShop();
        if (port <= 0) return nullptr;
        auto settings =
            write("settings.json", "{\"ServerName\": \"http://127.0.0.1:" + std::to_string(port) + "/\"}");
        std::vector<std::string> argv{TULVENMARK_EXE, "--settings", settings, "--data-dir",
                                      folder.file("data")};
        argv.insert(argv.end(), more.begin(), more.end());
        auto app = TerminalProcess::spawn(argv);
        if (!app || !app->waitFor("ExploreViewController", kBound) || !app->waitFor("> ", kBound))
            return nullptr;
        return app;
    }

    // ./run with what the build made already, started in `from`.
    std::vector<std::string> runCommand(const std::string& from, std::vector<std::string> arguments) {
        std::vector<std::string> argv{"/usr/bin/env",
                                      "TULVENMARK_SKIP_BUILD=1",
                                      std::string("TULVENMARK_BUILD_DIR=") + TULVENMARK_BUILD_DIR,
                                      "/bin/bash",
                                      "-c",
                                      "cd \"$0\" && exec \"$@\"",
                                      from,
                                      RUN_COMMAND};
        argv.insert(argv.end(), arguments.begin(), arguments.end());
        return argv;
    }

    support::TempFolder folder;

  private:
    std::unique_ptr<ChildProcess> shop_;
};

TEST_F(TerminalTest, Interactive_LogGoesToTheDataFolderAndTheScreenReadsRightToLeft) {
    auto app = startOnTerminal();
    ASSERT_TRUE(app);
    app->type("quit\n");
    ASSERT_EQ(app->finish(kBound), 0) << app->output();
    const std::string& screen = app->output();
    EXPECT_EQ(screen.find("get_options_v2"), std::string::npos) << screen;
    EXPECT_NE(screen.find(kHomeShown), std::string::npos) << screen;
    EXPECT_EQ(screen.find(kHomeLogical), std::string::npos) << screen;
    const std::string log = folder.file("data/tulvenmark.log");
    EXPECT_NE(fileText(log).find("get_options_v2"), std::string::npos);
    struct stat info {};
    ASSERT_EQ(::stat(log.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST_F(TerminalTest, Interactive_LogicalAndLogOptions_AreObeyed) {
    auto app = startOnTerminal({"--logical", "--log", folder.file("elsewhere.log")});
    ASSERT_TRUE(app);
    app->type("quit\n");
    ASSERT_EQ(app->finish(kBound), 0);
    EXPECT_NE(app->output().find(kHomeLogical), std::string::npos) << app->output();
    EXPECT_NE(fileText(folder.file("elsewhere.log")).find("get_options_v2"), std::string::npos);
    EXPECT_FALSE(std::ifstream(folder.file("data/tulvenmark.log")).good());
}

// The product page's countdown changes it every second: it is drawn again from the window's top, with the
// half-typed command after it; the up arrow brings back the last command.
TEST_F(TerminalTest, Interactive_TypedLineOutlivesRedrawsAndUpArrowRecallsTheLastCommand) {
    auto app = startOnTerminal();
    ASSERT_TRUE(app);
    // The home rows come with the shop's replies, after the first screen.
    app->type("wait 2\ntap \"هدفون بی‌سیم را ببینید\"\n");
    ASSERT_TRUE(app->waitFor("NewProductDetailsViewController", kBound)) << app->output();
    app->type("hel");
    ASSERT_TRUE(app->waitFor("hel", kBound)) << app->output();
    ASSERT_TRUE(app->waitFor("\033[H\033[J", kBound)) << app->output();
    ASSERT_TRUE(app->waitFor("> hel", kBound)) << app->output();
    app->type("p\n");
    ASSERT_TRUE(app->waitFor("this list", kBound)) << app->output();
    app->type("\033[A\n");
    ASSERT_TRUE(app->waitFor("this list", kBound)) << app->output();
    app->type("quit\n");
    EXPECT_EQ(app->finish(kBound), 0) << app->output();
}

// A command's reply stays until the next command on a screen that changes by itself (the product page's
// countdown, every second): it is neither printed over nor redrawn away from the window's top.
TEST_F(TerminalTest, Interactive_ReplyOnAScreenThatRedrawsItself_StaysUntilTheNextCommand) {
    constexpr const char* kInPlace = "\033[H\033[J";
    auto app = startOnTerminal();
    ASSERT_TRUE(app);
    app->type("wait 2\ntap \"هدفون بی‌سیم را ببینید\"\n");
    ASSERT_TRUE(app->waitFor("NewProductDetailsViewController", kBound)) << app->output();
    ASSERT_TRUE(app->waitFor(kInPlace, kBound)) << app->output();
    const struct {
        const char* typed;
        const char* reply;
    } commands[] = {{"tap 999\n", "no control numbered 999"}, {"help\n", "this list"}};
    for (const auto& command : commands) {
        SCOPED_TRACE(command.typed);
        app->type(command.typed);
        ASSERT_TRUE(app->waitFor(command.reply, kBound)) << app->output();
        // Two ticks of the countdown pass without a redraw.
        EXPECT_FALSE(app->waitFor(kInPlace, 2500ms));
    }
    // The next command shows the screen again, and the countdown redraws it.
    app->type("wait 1\n");
    EXPECT_TRUE(app->waitFor(kInPlace, kBound));
    app->type("quit\n");
    EXPECT_EQ(app->finish(kBound), 0);
}

// A right-to-left screen is right-aligned however it comes: the first ones, one redrawn in place by the
// product page's countdown, and those printed after a command.
TEST_F(TerminalTest, Interactive_EveryScreen_IsRightAligned) {
    auto app = startOnTerminal();
    ASSERT_TRUE(app);
    app->type("wait 2\ntap \"هدفون بی‌سیم را ببینید\"\n");
    ASSERT_TRUE(app->waitFor("NewProductDetailsViewController", kBound)) << app->output();
    ASSERT_TRUE(app->waitFor("\033[H\033[J", kBound)) << app->output();
    app->type("tab 1\n");
    ASSERT_TRUE(app->waitFor("LoginViewController", kBound)) << app->output();
    app->type("quit\n");
    ASSERT_EQ(app->finish(kBound), 0);
    const std::string& shown = app->output();
    int screens = 0;
    for (auto at = shown.find("screen: "); at != std::string::npos; at = shown.find("screen: ", at + 1)) {
        ++screens;
        const auto lineStart = shown.rfind('\n', at);
        EXPECT_TRUE(at > 0 && shown[at - 1] == ' ')
            << shown.substr(lineStart == std::string::npos ? 0 : lineStart + 1, at + 40 - lineStart);
    }
    EXPECT_GE(screens, 3) << shown;
}

// A line longer than the editor's first buffers (1 KiB of UTF-8, 1,024 characters) and than the window is
// edited and run like a short one, typed as fast as a paste.
TEST_F(TerminalTest, Interactive_LongTypedLine_IsTakenWhole) {
    const auto repeated = [](const std::string& word, int times) {
        std::string text;
        for (int i = 0; i < times; ++i) text += word;
        return text;
    };
    struct Long {
        const char* name;
        std::string text;
    };
    // "سلام دنیا " is ten characters.
    const Long lines[] = {
        {"Persian, 1,000", repeated("سلام دنیا ", 100)},
        {"Persian, 2,100", repeated("سلام دنیا ", 210)},
        {"Latin, 5,000", repeated("abcdefghi ", 500)},
    };
    auto app = startOnTerminal();
    ASSERT_TRUE(app);
    for (const auto& line : lines) {
        SCOPED_TRACE(line.name);
        app->type("tap \"" + line.text + "\"\n");
        ASSERT_TRUE(app->waitFor("nothing on screen shows \"" + line.text + "\"", kBound))
            << app->output().substr(app->output().size() > 3000 ? app->output().size() - 3000 : 0);
    }
    // The editor goes on: the last long line comes back with the up arrow, and takes an edit.
    app->type("\033[A\x01\033[3~\033[3~\033[3~\033[3~help \x05\x15help\n");
    ASSERT_TRUE(app->waitFor("this list", kBound)) << app->output();
    app->type("quit\n");
    EXPECT_EQ(app->finish(kBound), 0);
}

// The line editor takes the terminal out of its line mode; every way the program ends gives it back.
TEST_F(TerminalTest, Interactive_EveryWayOut_GivesTheTerminalItsModeBack) {
    struct WayOut {
        const char* name;
        const char* typed;  // or, when empty, the signal
        int signal;
        int status;
    };
    // A half-typed line stands at the prompt; \x7f takes a letter of it back.
    const WayOut ways[] = {
        {"quit", "\x7f\x7f\x7fquit\n", 0, 0}, {"end of input", "\x7f\x7f\x7f\x04", 0, 0},
        {"Ctrl-C", "\x03", 0, 130},           {"SIGTERM", "", SIGTERM, 128 + SIGTERM},
        {"SIGHUP", "", SIGHUP, 128 + SIGHUP},
    };
    const auto lineMode = [](const termios& mode) {
        return (mode.c_lflag & (ICANON | ECHO)) == (ICANON | ECHO);
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.name);
        auto app = startOnTerminal();
        ASSERT_TRUE(app);
        const auto editing = app->mode();
        ASSERT_TRUE(editing);
        EXPECT_FALSE(lineMode(*editing));
        app->type("hel");
        ASSERT_TRUE(app->waitFor("hel", kBound)) << app->output();
        if (*way.typed) {
            app->type(way.typed);
        } else {
            app->signal(way.signal);
        }
        EXPECT_EQ(app->finish(kBound), way.status) << app->output();
        const auto after = app->mode();
        ASSERT_TRUE(after);
        EXPECT_TRUE(lineMode(*after));
    }
}

TEST_F(TerminalTest, RunCommand_CtrlC_EndsWith130AndStopsTheShop) {
    auto run = TerminalProcess::spawn(runCommand(folder.path(), {"--data-dir", "data"}));
    ASSERT_TRUE(run);
    ASSERT_TRUE(run->waitFor("ExploreViewController", kBound) && run->waitFor("> ", kBound)) << run->output();
    run->type("\x03");
    EXPECT_EQ(run->finish(kBound), 130) << run->output();
    // The relative data folder is the caller's; its log names the shop ./run started.
    const auto ports = portsIn(fileText(folder.file("data/tulvenmark.log")));
    ASSERT_EQ(ports.size(), 1u);
    EXPECT_FALSE(accepts(*ports.begin()));
}

// The program ended without a word (kill -9, a crash) leaves the line editor's mode on the terminal; ./run
// gives the terminal the mode it found, so the shell, and the next ./run, edit lines again.
TEST_F(TerminalTest, RunCommand_AppKilled_GivesTheTerminalItsModeBack) {
    auto run = TerminalProcess::spawn(runCommand(folder.path(), {"--data-dir", "data"}));
    ASSERT_TRUE(run);
    ASSERT_TRUE(run->waitFor("ExploreViewController", kBound) && run->waitFor("> ", kBound)) << run->output();
    const auto editing = run->mode();
    ASSERT_TRUE(editing);
    ASSERT_EQ(editing->c_lflag & (ICANON | ECHO), 0u);
    const auto app = childNamed(run->pid(), "tulvenmark");
    ASSERT_TRUE(app);
    ASSERT_EQ(::kill(*app, SIGKILL), 0);
    EXPECT_EQ(run->finish(kBound), 128 + SIGKILL) << run->output();
    const auto after = run->mode();
    ASSERT_TRUE(after);
    EXPECT_EQ(after->c_lflag & (ICANON | ECHO), tcflag_t(ICANON | ECHO));
}

TEST_F(TerminalTest, RunCommand_TwoSideBySide_EachTalkToTheirOwnShop) {
    write("home.txt", "wait 5\nexpect screen ExploreViewController\n");
    std::filesystem::create_directories(folder.file("a"));
    std::filesystem::create_directories(folder.file("b"));
    auto first = ChildProcess::spawn(runCommand(folder.path(), {"--script", "home.txt", "--data-dir", "a"}));
    auto second = ChildProcess::spawn(runCommand(folder.path(), {"--script", "home.txt", "--data-dir", "b"}));
    ASSERT_TRUE(first && second);
    auto one = first->finish(kBound);
    auto two = second->finish(kBound);
    ASSERT_TRUE(one && two);
    EXPECT_EQ(one->status, 0) << one->err;
    EXPECT_EQ(two->status, 0) << two->err;
    const auto onePorts = portsIn(one->err);
    const auto twoPorts = portsIn(two->err);
    ASSERT_EQ(onePorts.size(), 1u) << one->err;
    ASSERT_EQ(twoPorts.size(), 1u) << two->err;
    EXPECT_NE(*onePorts.begin(), *twoPorts.begin());
}

TEST_F(TerminalTest, RunCommand_RelativeScript_IsReadFromTheCallersFolder) {
    std::filesystem::create_directories(folder.file("scripts"));
    write("scripts/menu.txt", "wait 5\nmenu\nexpect screen RightMenuViewController\n");
    auto run =
        ChildProcess::spawn(runCommand(folder.file("scripts"), {"--script", "menu.txt", "--data-dir", "."}));
    ASSERT_TRUE(run);
    auto done = run->finish(kBound);
    ASSERT_TRUE(done);
    EXPECT_EQ(done->status, 0) << done->err;
}

TEST_F(TerminalTest, RunCommand_TakenPort_IsRefusedClearly) {
    const int taken = startDemoShop();
    ASSERT_GT(taken, 0);
    write("home.txt", "dump\n");
    auto run = ChildProcess::spawn(runCommand(
        folder.path(), {"--port", std::to_string(taken), "--script", "home.txt", "--data-dir", "."}));
    ASSERT_TRUE(run);
    auto done = run->finish(kBound);
    ASSERT_TRUE(done);
    EXPECT_EQ(done->status, 1);
    EXPECT_NE(done->err.find("port " + std::to_string(taken) + " is taken"), std::string::npos) << done->err;
    EXPECT_EQ(done->out, "");
}

// ./run stops the shop with the app; the shop it starts on the same data folder again still knows the order
// the first run left on the bank's page.
TEST_F(TerminalTest, RunCommand_SecondRunOnTheSameDataFolder_FindsTheOrderTheFirstPlaced) {
    using namespace e2e::steps;
    const auto runOnTheDataFolder = [this](const std::string& script) -> ChildProcess::Finished {
        auto run = ChildProcess::spawn(runCommand(folder.path(), {"--script", script, "--data-dir", "data"}));
        auto finished = run ? run->finish(kBound) : std::nullopt;
        return finished.value_or(ChildProcess::Finished{.status = -1, .out = "", .err = "did not end"});
    };
    write("order.txt", std::string(kStarted) + kSignInAsDemo + kToTheNovels + addNovel("بوف کور") +
                           "tab 0\nwait 2\n" + kToThePaymentStep +
                           "tap \"درگاه بانکی آزمایشی\"\ntap \"ثبت سفارش\"\nwait 2\neffects\n");
    const auto placed = runOnTheDataFolder("order.txt");
    ASSERT_EQ(placed.status, 0) << placed.err;
    std::smatch order;
    ASSERT_TRUE(std::regex_search(placed.out, order, std::regex(R"(/pay/(\d+))"))) << placed.out;

    // Not paid, since the bank's page was never reached; its repay asks the shop for that order's page.
    write("result.txt",
          "wait 5\nactivate\nwait 2\nexpect screen PaymentResultVc\nexpect text \"پرداخت ناموفق بود.\"\n"
          "tap \"پرداخت مجدد سفارش\"\nwait 2\neffects\n");
    const auto shown = runOnTheDataFolder("result.txt");
    EXPECT_EQ(shown.status, 0) << shown.out;
    EXPECT_NE(shown.out.find("/pay/" + order[1].str() + "\""), std::string::npos) << shown.out;
    struct stat info {};
    ASSERT_EQ(::stat(folder.file("data/demo-shop/state.json").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

// The README points people at these; each must hold against the demo shop as it is.
TEST_F(TerminalTest, Samples_HoldAgainstTheDemoShop) {
    const std::string samples = std::string(TULVENMARK_SOURCE_DIR) + "/tools/demo-shop/samples";
    for (const char* script :
         {"browse.txt", "menu.txt", "language.txt", "push.txt", "product-page.txt", "blog.txt"}) {
        SCOPED_TRACE(script);
        const std::string data = folder.file(script);
        auto run =
            ChildProcess::spawn(runCommand(samples, {"--script", script, "--data-dir", data, "--log", "-"}));
        ASSERT_TRUE(run);
        auto done = run->finish(kBound);
        ASSERT_TRUE(done);
        EXPECT_EQ(done->status, 0) << done->err.substr(done->err.size() > 2000 ? done->err.size() - 2000 : 0);
    }
}

}  // namespace
