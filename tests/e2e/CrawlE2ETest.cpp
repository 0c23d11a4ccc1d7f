#include <gtest/gtest.h>

#include <algorithm>
#include <mutex>
#include <optional>
#include <regex>
#include <sstream>
#include <thread>

#include "AppScriptTest.h"
#include "ChildProcess.h"

// From every tab and every side-menu entry of the demo shop, each screen one tap away: it lists no control
// without a name, and it can be left (back, its cancel or close, an alert's action, or a tab).
namespace {

using namespace std::chrono_literals;
using e2e::ChildProcess;

// `help` follows every command, so its first and last lines mark where the command's own output ends.
constexpr const char* kHelpFirst = "dump                   print the screen again";
constexpr const char* kHelpLast = "help                   this list";
// A screenful of controls from each start and a few on each screen they open, two taps deep, reach the
// app's screens and keep the run to seconds.
constexpr std::size_t kTapsFromAStart = 12;
constexpr std::size_t kTapsFurther = 4;
constexpr std::size_t kDepth = 2;

struct Control {
    int number = 0;
    std::string kind;
    std::string name;  // a button's
};

// The last screen of a command's output.
struct Screen {
    std::vector<std::string> lines;
    std::vector<Control> controls;
    std::vector<std::pair<int, std::string>> actions;  // an alert's
    bool tabs = false;

    std::string id() const { return lines.size() < 2 ? std::string() : lines[0] + " / " + lines[1]; }
    bool alert() const { return !actions.empty(); }

    static std::optional<Screen> last(const std::string& output) {
        const auto at = output.rfind("screen: ");
        if (at == std::string::npos || (at > 0 && output[at - 1] != '\n')) return std::nullopt;
        Screen screen;
        static const std::regex numbered(R"re(^ *(Button|Row|Item|Slideshow|Rating) \[(\d+)\]( "(.*)")?)re");
        static const std::regex action(R"re(^action \[(\d+)\] "(.*)"$)re");
        std::istringstream in(output.substr(at));
        for (std::string line; std::getline(in, line);) {
            std::smatch found;
            if (std::regex_search(line, found, numbered)) {
                screen.controls.push_back({std::stoi(found[2]), found[1], found[4]});
            } else if (std::regex_search(line, found, action)) {
                screen.actions.emplace_back(std::stoi(found[1]), found[2]);
            }
            if (line.rfind("tab ", 0) == 0) screen.tabs = true;
            screen.lines.push_back(line);
        }
        return screen;
    }
};

// The program on a script read from a pipe, a command at a time.
class Conversation {
  public:
    Conversation(const std::vector<std::string>& argv)
        : child_(ChildProcess::spawn(argv, {}, ChildProcess::Input::pipe)) {}

    // What the lines printed; none once a command failed and the run ended, the reason in `failure()`.
    std::optional<std::string> say(const std::string& lines) {
        if (!child_ || !child_->write(lines + "help\n")) return ended();
        std::string output;
        for (;;) {
            auto line = child_->readLine(30s);
            if (!line) return ended();
            if (line->rfind(kHelpLast, 0) == 0) break;
            output += *line + "\n";
        }
        return output.substr(0, output.rfind(std::string(kHelpFirst)));
    }
    const std::string& failure() const { return failure_; }

  private:
    std::optional<std::string> ended() {
        if (child_) {
            if (auto finished = child_->finish(30s)) failure_ = finished->err;
            child_.reset();
        }
        return std::nullopt;
    }

    std::unique_ptr<ChildProcess> child_;
    std::string failure_;
};

class CrawlE2ETest : public e2e::AppScriptTest {
  protected:
    struct Start {
        std::string name;
        std::string commands;
    };

    std::unique_ptr<Conversation> open(int port, const std::string& name) {
        const std::string settings = folder.file("settings.json");
        const std::string data = folder.file("data-" + name + "-" + std::to_string(runs_++));
        return std::make_unique<Conversation>(std::vector<std::string>{TULVENMARK_EXE, "--settings", settings,
                                                                       "--data-dir", data, "--log",
                                                                       data + ".log", "--script", "-"});
    }

    void problem(const std::string& text) {
        std::lock_guard<std::mutex> lock(mutex_);
        problems_.push_back(text);
    }

    void checkNames(const Screen& screen, const std::string& where) {
        for (const auto& control : screen.controls) {
            if (control.kind == "Button" && control.name.empty())
                problem(where + ": control " + std::to_string(control.number) + " has no name");
        }
    }

    // The start screen, on a program of its own; none when it cannot be reached.
    std::optional<Screen> reach(std::unique_ptr<Conversation>& talk, int port, const Start& start) {
        talk = open(port, start.name);
        auto out = talk->say("wait 5\n" + start.commands + "dump\n");
        return out ? Screen::last(*out) : std::nullopt;
    }

    void crawl(int port, const Start& start) {
        std::unique_ptr<Conversation> talk;
        const auto home = reach(talk, port, start);
        if (!home) return problem(start.name + ": not reached: " + (talk ? talk->failure() : ""));
        checkNames(*home, start.name);
        explore(talk, port, start, {}, *home, start.name);
    }

    // The screen the taps of `path` lead to from the start, on a fresh program when the last one ended.
    bool replay(std::unique_ptr<Conversation>& talk, int port, const Start& start,
                const std::vector<int>& path, const Screen& expected) {
        if (talk) return true;
        if (!reach(talk, port, start)) return false;
        std::string taps;
        for (int number : path) taps += "tap " + std::to_string(number) + "\nwait 2\n";
        auto out = talk->say(taps + "dump\n");
        auto shown = out ? Screen::last(*out) : std::nullopt;
        if (shown && shown->id() == expected.id()) return true;
        talk.reset();
        return false;
    }

    // Taps the controls of `here` one by one; what each opens is checked, explored a level further, and
    // left again.
    void explore(std::unique_ptr<Conversation>& talk, int port, const Start& start, std::vector<int> path,
                 const Screen& here, const std::string& trail) {
        const std::size_t taps = path.empty() ? kTapsFromAStart : kTapsFurther;
        for (std::size_t i = 0; i < here.controls.size() && i < taps; ++i) {
            const auto& control = here.controls[i];
            if (!replay(talk, port, start, path, here)) return;
            const std::string where =
                trail + " > tap " + std::to_string(control.number) + " \"" + control.name + "\"";
            auto out = talk->say("tap " + std::to_string(control.number) + "\nwait 2\ndump\n");
            // A refused tap (a disabled button) ends the run; the next control starts afresh.
            auto shown = out ? Screen::last(*out) : std::nullopt;
            if (!shown) {
                talk.reset();
                continue;
            }
            checkNames(*shown, where + " > " + shown->id());
            if (shown->id() == here.id() && !shown->alert()) continue;
            auto further = path;
            further.push_back(control.number);
            if (further.size() < kDepth && !shown->alert()) {
                explore(talk, port, start, further, *shown, where + " > " + shown->id());
                if (!replay(talk, port, start, further, *shown)) continue;
            }
            leave(talk, here, *shown, where);
        }
    }

    // Leaves what the tap opened as a person would, and stays where it was when that is where it leads.
    void leave(std::unique_ptr<Conversation>& talk, const Screen& here, Screen shown,
               const std::string& where) {
        if (shown.alert()) {
            const auto& [number, title] = shown.actions.back();
            auto out = talk->say("tap " + std::to_string(number) + "\nwait 1\ndump\n");
            auto after = out ? Screen::last(*out) : std::nullopt;
            if (!after || after->alert()) {
                problem(where + ": its alert does not close with \"" + title + "\"");
                talk.reset();
                return;
            }
            shown = *after;
        }
        if (shown.id() == here.id()) return;
        auto out = talk->say("back\nwait 1\ndump\n");
        if (!out) {
            if (!shown.tabs) problem(where + " > " + shown.id() + ": cannot be left: " + talk->failure());
            talk.reset();
            return;
        }
        auto after = Screen::last(*out);
        if (after && after->id() == shown.id() && !shown.tabs)
            problem(where + " > " + shown.id() + ": back leaves it where it is");
        if (!after || after->id() != here.id()) talk.reset();
    }

    // The side menu's entries, as `select` paths.
    std::vector<std::string> menuEntries(int port) {
        auto talk = open(port, "menu");
        std::vector<std::string> paths;
        static const std::regex row(R"(^ *Row \[\d+\] (\d+)\.(\d+))");
        auto out = talk->say("wait 5\nmenu\ndump\n");
        for (int page = 0; out && page < 5; ++page) {
            // The menu's rows come first; the screen beside it follows.
            std::istringstream in(*out);
            bool inMenu = false;
            for (std::string line; std::getline(in, line);) {
                std::smatch found;
                if (!std::regex_search(line, found, row)) {
                    if (inMenu && line.rfind("  ", 0) != 0) break;
                    continue;
                }
                inMenu = true;
                const std::string path = std::string(found[1]) + " " + std::string(found[2]);
                if (std::find(paths.begin(), paths.end(), path) == paths.end()) paths.push_back(path);
            }
            if (out->find(" more row") == std::string::npos) break;
            out = talk->say("scroll down\ndump\n");
        }
        return paths;
    }

    std::mutex mutex_;
    std::vector<std::string> problems_;
    std::atomic<int> runs_{0};
};

TEST_F(CrawlE2ETest, EveryScreenATapFromATabOrTheSideMenu_CanBeLeftAndNamesItsControls) {
    const int port = startDemoShop();
    ASSERT_GT(port, 0);
    write("settings.json", "{\"ServerName\": \"http://127.0.0.1:" + std::to_string(port) + "/\"}");
    std::vector<Start> starts;
    for (int tab = 0; tab < 5; ++tab)
        starts.push_back({"tab " + std::to_string(tab), "tab " + std::to_string(tab) + "\nwait 2\n"});
    const auto entries = menuEntries(port);
    ASSERT_GE(entries.size(), 8u) << "the side menu lists its entries";
    for (const auto& path : entries)
        starts.push_back({"menu " + path, "menu\nselect " + path + "\nwait 2\n"});
    // Each start on a program of its own, side by side, so the crawl takes seconds.
    std::vector<std::thread> crawlers;
    for (const auto& start : starts) crawlers.emplace_back([this, port, &start] { crawl(port, start); });
    for (auto& crawler : crawlers) crawler.join();
    std::string all;
    for (const auto& found : problems_) all += found + "\n";
    EXPECT_TRUE(problems_.empty()) << all;
}

}  // namespace
