/*
 * Runs the whole application inside the test process through kit::runApplicationMain and checks
 * the exit status, both output streams and the order in which the application hears of events. The
 * fixture first registers a storyboard scene, a delegate class and the settings hooks; a test then
 * writes its settings and script files to a temporary folder and passes their paths as command
 * line arguments. The delegate and the settings handler append to one shared log, which the tests
 * read once the run has returned. A table of cases reuses the same fixture for runs that differ in
 * status and messages.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "foundation/DataDir.h"
#include "foundation/RunLoop.h"
#include "foundation/Testing.h"
#include "foundation/UserDefaults.h"
#include "host/ApplicationMain.h"
#include "host/HostSession.h"
#include "services/PushNotificationService.h"
#include "support/TempFolder.h"
#include "uikit/UIApplication.h"
#include "uikit/UILabel.h"
#include "uikit/UIStoryboard.h"
#include "uikit/UIViewController.h"

namespace {

using Log = std::vector<std::string>;

// "Main"'s first screen: a greeting that changes a minute after it loads.
class WelcomeScreen : public kit::UIViewController {
  public:
    void viewDidLoad() override {
        auto greeting = kit::make<kit::UILabel>(kit::CGRect{20, 100, 300, 30});
        greeting->setText("سلام");
        view()->addSubview(greeting);
        // The timer holds the label weakly, so a pending change does not keep it alive; if the
        // label is gone when the timer fires, lock() gives null and nothing happens.
        std::weak_ptr<kit::UILabel> weak = greeting;
        // The delay has to match the "wait 60" of Script_RunsOnTheManualClock, which expects the
        // second text right after that wait.
        kit::RunLoop::main().schedule(60, [weak] {
            if (auto label = weak.lock()) label->setText("خوش آمدید");
        });
    }
};

// Writes down what the application tells it, and keeps something in the defaults at launch.
class RecordingDelegate : public kit::UIApplicationDelegate {
  public:
    // The log is shared with the fixture, so its entries can still be read after the run has let
    // go of the delegate.
    explicit RecordingDelegate(std::shared_ptr<Log> log) : log_(std::move(log)) {}

    bool didFinishLaunchingWithOptions(kit::UIApplication&, const kit::LaunchOptions*) override {
        log_->push_back("didFinishLaunching");
        // DataDir_HoldsTheDefaultsTheAppWrites looks for this key in defaults.json, so the two
        // must change together.
        kit::UserDefaults::standard().set(kit::PlistValue(true), "launched");
        // The callback captures its own copy of the log pointer instead of this, so it does not
        // depend on the delegate still existing. The answer comes later, not inside this call:
        // Start_SettingsComeBeforeTheLaunchAndTerminateEndsIt expects the "ids" entry after
        // "didBecomeActive".
        kit::PushNotificationService::shared().requestIdentifiers(
            [log = log_](const std::optional<std::string>& user, const std::optional<std::string>& token) {
                // An absent identifier is written as "-", so a user without a token gives "ids",
                // the user's id and "-".
                log->push_back("ids " + user.value_or("-") + " " + token.value_or("-"));
            });
        return true;
    }
    void applicationDidBecomeActive(kit::UIApplication&) override { log_->push_back("didBecomeActive"); }
    void applicationWillTerminate(kit::UIApplication&) override { log_->push_back("willTerminate"); }

  private:
    std::shared_ptr<Log> log_;
};

// What one run leaves behind, copied out of the streams so that it outlives them.
struct Finished {
    int status = 0;
    std::string out;
    std::string err;
};

class ApplicationMainTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The reset goes first so that the registrations below are made on top of it and nothing
        // from an earlier test is relied on.
        kit::testing::resetPlatform();
        kit::UIStoryboard::registerScene("Main", "Welcome", [] { return kit::make<WelcomeScreen>(); });
        kit::UIStoryboard::setInitialScene("Main", "Welcome");
        // The factory is found by the name that run() passes on. Each call makes a new delegate,
        // but they all write to the fixture's log because the lambda holds a copy of the shared
        // pointer.
        kit::registerDelegateClass("RecordingDelegate",
                                   [log = log] { return std::make_shared<RecordingDelegate>(log); });
        kit::setRunSettingsCheck([](const kit::JSON& settings) -> std::optional<std::string> {
            const std::string server = settings["ServerName"].stringValue();
            if (server.rfind("http", 0) == 0 || server.empty()) return std::nullopt;
            return "ServerName " + server + " refused";
        });
        // Logging from the handler makes the moment the settings are applied visible among the
        // delegate's own entries.
        kit::setRunSettingsHandler([log = log](const kit::JSON& settings) {
            log->push_back("settings " + settings["ServerName"].stringValue());
        });
    }

    // Binary mode keeps the bytes as given. The stream is a temporary that is destroyed at the end
    // of its statement, so the file is flushed and closed before the path is handed back.
    std::string write(const std::string& name, const std::string& text) {
        std::ofstream(folder.file(name), std::ios::binary) << text;
        return folder.file(name);
    }

    // The arguments start with the first option, without a program name. With the default input
    // the application meets the end of input on its first read.
    Finished run(std::vector<std::string> arguments, const std::string& input = {},
                 const std::string& delegateClass = "RecordingDelegate") {
        std::istringstream in(input);
        std::ostringstream out, err;
        Finished made;
        made.status = kit::runApplicationMain(arguments, delegateClass, kit::HostIO{in, out, err});
        made.out = out.str();
        made.err = err.str();
        return made;
    }

    // Made anew for each test, since the framework builds a fresh fixture object every time;
    // entries cannot leak from one test to the next.
    std::shared_ptr<Log> log = std::make_shared<Log>();
    // Must stay declared before dataHome, which reads folder.path() in its initialiser. Members
    // are destroyed in reverse order, so dataHome also goes before the folder does.
    support::TempFolder folder;
    // Runs without --data-dir keep their files here, not in the home folder.
    support::ScopedEnv dataHome{"XDG_DATA_HOME", folder.path()};
};

TEST_F(ApplicationMainTest, Start_SettingsComeBeforeTheLaunchAndTerminateEndsIt) {
    auto settings = write("settings.json", R"({"ServerName": "http://127.0.0.1:9/", "PushUserId": "u-1",
                                              "PushToken": "t-9"})");
    auto script = write("run.txt", "expect screen WelcomeScreen\nexpect text \"سلام\"\n");
    auto result = run({"--settings", settings, "--data-dir", folder.file("data"), "--script", script});
    EXPECT_EQ(result.status, kit::HostSession::kExitOk) << result.err;
    // The whole log is compared, so an extra, missing or swapped entry fails the test. The script
    // has no quit command: "willTerminate" comes from reaching its end.
    const Log expected{"settings http://127.0.0.1:9/", "didFinishLaunching", "didBecomeActive", "ids u-1 t-9",
                       "willTerminate"};
    EXPECT_EQ(*log, expected);
}

TEST_F(ApplicationMainTest, Start_WithoutPushKeys_KeepsTheServiceIdentifiers) {
    auto settings = write("settings.json", R"({"ServerName": "http://127.0.0.1:9/"})");
    auto script = write("run.txt", "dump\n");
    ASSERT_EQ(run({"--settings", settings, "--script", script}).status, kit::HostSession::kExitOk);
    // With neither push key in the settings, the callback gets the service's local user id and no
    // token, hence the closing "-".
    const std::string machineIds = "ids " + kit::PushNotificationService::localUserId() + " -";
    EXPECT_NE(std::find(log->begin(), log->end(), machineIds), log->end());
}

TEST_F(ApplicationMainTest, Start_AKeyNothingHolds_GetsOneWarningLineAndTheRunGoesOn) {
    // Only ServerName is known to this check. PushToken is rejected by it too and yet draws no
    // warning, so the push keys are accepted apart from what the check says.
    kit::setRunSettingsKeyCheck([](const std::string& key) { return key == "ServerName"; });
    auto settings = write("settings.json", R"({"ServerName": "http://127.0.0.1:9/", "ServerNmae": "http://x/",
                                              "PushToken": "t-9"})");
    auto script = write("run.txt", "expect screen WelcomeScreen\n");
    auto result = run({"--settings", settings, "--data-dir", folder.file("data"), "--script", script});
    EXPECT_EQ(result.status, kit::HostSession::kExitOk) << result.err;
    // Compares the complete error stream, which proves that the misspelt key gives a single line
    // and that PushToken gives none.
    EXPECT_EQ(result.err, "tulvenmark: the settings file " + settings +
                              ": \"ServerNmae\" is not a setting of this build; it is ignored\n");
    EXPECT_NE(std::find(log->begin(), log->end(), "settings http://127.0.0.1:9/"), log->end());
}

TEST_F(ApplicationMainTest, DataDir_HoldsTheDefaultsTheAppWrites) {
    // Neither level of this path exists yet, so the run has to create both.
    const std::string data = folder.file("nested/data");
    auto script = write("run.txt", "dump\n");
    ASSERT_EQ(run({"--data-dir", data, "--script", script}).status, kit::HostSession::kExitOk);
    EXPECT_EQ(kit::DataDir::path(), data);
    // Read only after the run has returned, when the defaults must have reached the disk.
    std::ifstream stored(data + "/defaults.json");
    std::stringstream text;
    text << stored.rdbuf();
    EXPECT_NE(text.str().find("launched"), std::string::npos) << text.str();
}

TEST_F(ApplicationMainTest, Script_RunsOnTheManualClock) {
    // The greeting's timer is due at exactly 60, so this also checks that a wait includes timers
    // due at its last moment. The clock starts at 0: after this single wait, now() is 60.
    auto script = write("run.txt", "wait 60\nexpect text \"خوش آمدید\"\n");
    EXPECT_EQ(run({"--script", script}).status, kit::HostSession::kExitOk);
    EXPECT_TRUE(kit::RunLoop::main().usesManualClock());
    EXPECT_DOUBLE_EQ(kit::RunLoop::main().now(), 60);
}

// A run that cannot start says why on the error stream and launches nothing.
struct StatusCase {
    // Becomes the last part of the test's name, so it must be unique and made of letters and
    // digits.
    const char* name;
    std::vector<std::string> arguments;  // "{dir}" stands for the test's folder
    // What the run reads as its input: the commands of an interactive run, or the script itself
    // for "--script -".
    std::string input;
    int status;
    // Whether anything at all may reach the log, settings entries included.
    bool launches;
    // Text to find somewhere in the output; an empty string is found in any output and so checks
    // nothing. The same goes for inErr.
    const char* inOut;
    const char* inErr;
    // Last and with a default, so that rows can leave it out; only unknownDelegate sets it.
    const char* delegateClass = "RecordingDelegate";
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in failure
// messages, where it would otherwise dump the struct's bytes.
void PrintTo(const StatusCase& c, std::ostream* os) {
    *os << c.name;
}

class ApplicationMainStatusTest : public ApplicationMainTest,
                                  public ::testing::WithParamInterface<StatusCase> {};

// Prepares the same set of files for every row, fills in the folder's path, runs once and compares
// the result with the row.
TEST_P(ApplicationMainStatusTest, Run_GivesTheStatus) {
    const auto& c = GetParam();
    write("holds.txt", "expect screen WelcomeScreen\n");
    write("fails.txt", "expect text \"خداحافظ\"\n");
    // The second line would hold by itself, so status 2 can only come from the tap on a control
    // that no screen shows.
    write("broken.txt", "tap ناپیدا\nexpect screen WelcomeScreen\n");
    // Valid JSON of the wrong shape; garbage.json below is cut short instead. Both must end in the
    // same message.
    write("list.json", "[1, 2]");
    write("garbage.json", "{\"ServerName\": ");
    write("file", "not a folder");
    write("pushNumber.json", R"({"PushUserId": 7})");
    write("refused.json", R"({"ServerName": "ftp://x/"})");
    // The folder stands in places where a file is expected. Nobody opens the FIFO for reading, and
    // an ordinary blocking open for writing would wait until somebody does, so the run has to
    // notice this by itself.
    std::filesystem::create_directories(folder.file("folder"));
    ::mkfifo(folder.file("pipe").c_str(), 0600);
    // A data folder whose log is a link to a folder: the link is moved aside, never followed.
    std::filesystem::create_directories(folder.file("linked"));
    std::filesystem::create_directory_symlink(folder.file("folder"), folder.file("linked/tulvenmark.log"));
    std::vector<std::string> arguments;
    // Taken by value because the parameter is const and replace() edits in place. One placeholder
    // per argument is enough for the rows; 5 is the length of "{dir}".
    for (auto argument : c.arguments) {
        if (auto at = argument.find("{dir}"); at != std::string::npos) argument.replace(at, 5, folder.path());
        arguments.push_back(argument);
    }
    auto result = run(arguments, c.input, c.delegateClass);
    EXPECT_EQ(result.status, c.status) << result.err;
    // A refused start must leave the log empty, which also proves that refused settings never
    // reach the handler.
    EXPECT_EQ(!log->empty(), c.launches);
    EXPECT_NE(result.out.find(c.inOut), std::string::npos) << result.out;
    std::string inErr = c.inErr;
    // Unlike an argument, an expected message can name the folder twice, as in
    // dataFolderLogIsALinkToAFolder, so this repeats until no placeholder is left.
    for (auto at = inErr.find("{dir}"); at != std::string::npos; at = inErr.find("{dir}"))
        inErr.replace(at, 5, folder.path());
    EXPECT_NE(result.err.find(inErr), std::string::npos) << result.err;
}

// Status 0 is a run that got through, 1 a failed expectation, and 2 either a failed command or a
// run that could not start; the launches flag tells those last two apart. A failed tap costs a
// script its status but not an interactive run: interactiveEndOfInput reports it and still ends
// with 0. Interactive runs show the screen without being asked, and so does a failed expectation.
INSTANTIATE_TEST_SUITE_P(
    Runs, ApplicationMainStatusTest,
    ::testing::Values(
        StatusCase{"scriptHolds", {"--script", "{dir}/holds.txt"}, "", 0, true, "", ""},
        StatusCase{"scriptFromInput",
                   {"--script", "-"},
                   "expect screen WelcomeScreen\ndump\n",
                   0,
                   true,
                   "screen: WelcomeScreen",
                   ""},
        StatusCase{"expectationFails",
                   {"--script", "{dir}/fails.txt"},
                   "",
                   1,
                   true,
                   "screen: WelcomeScreen",
                   "line 1: expected text"},
        StatusCase{"commandFails", {"--script", "{dir}/broken.txt"}, "", 2, true, "", "line 1: "},
        StatusCase{"interactiveQuit", {}, "dump\nquit\ndump\n", 0, true, "screen: WelcomeScreen", ""},
        StatusCase{"interactiveEndOfInput", {}, "tap ناپیدا\n", 0, true, "screen: WelcomeScreen", "nothing"},
        StatusCase{"help", {"--help"}, "", 0, false, "PushUserId", ""},
        StatusCase{"unknownOption", {"--colour"}, "", 2, false, "", "usage: tulvenmark"},
        StatusCase{
            "missingScript", {"--script", "{dir}/none.txt"}, "", 2, false, "", "cannot read the script"},
        StatusCase{
            "settingsNotAnObject", {"--settings", "{dir}/list.json"}, "", 2, false, "", "not a JSON object"},
        StatusCase{
            "settingsNotJSON", {"--settings", "{dir}/garbage.json"}, "", 2, false, "", "not a JSON object"},
        StatusCase{"scriptIsAFolder", {"--script", "{dir}/folder"}, "", 2, false, "", "folder is a folder"},
        StatusCase{"settingsIsAFolder",
                   {"--settings", "{dir}/folder"},
                   "",
                   2,
                   false,
                   "",
                   "the settings file {dir}/folder is a folder"},
        StatusCase{"logIsAFolder",
                   {"--script", "{dir}/holds.txt", "--log", "{dir}/folder"},
                   "",
                   2,
                   false,
                   "",
                   "the log file {dir}/folder is a folder"},
        StatusCase{"logIsAFifoWithoutAReader",
                   {"--script", "{dir}/holds.txt", "--log", "{dir}/pipe"},
                   "",
                   2,
                   false,
                   "",
                   "the log file {dir}/pipe is a FIFO that has no reader"},
        StatusCase{"dataFolderLogIsALinkToAFolder",
                   {"--data-dir", "{dir}/linked"},
                   "quit\n",
                   0,
                   true,
                   "screen: WelcomeScreen",
                   "the log file {dir}/linked/tulvenmark.log is not a regular file; moved to {dir}/linked/"},
        StatusCase{"pushIdNotText",
                   {"--settings", "{dir}/pushNumber.json"},
                   "",
                   2,
                   false,
                   "",
                   "\"PushUserId\" must be text or null"},
        StatusCase{"settingsRefusedByTheApp",
                   {"--settings", "{dir}/refused.json"},
                   "",
                   2,
                   false,
                   "",
                   "refused.json: ServerName ftp://x/ refused"},
        StatusCase{"settingsMissing",
                   {"--settings", "{dir}/none.json"},
                   "",
                   2,
                   false,
                   "",
                   "cannot read the settings"},
        StatusCase{"dataDirUnderAFile",
                   {"--data-dir", "{dir}/file/data"},
                   "",
                   2,
                   false,
                   "",
                   "cannot use the data folder"},
        StatusCase{"unknownDelegate",
                   {"--script", "{dir}/holds.txt"},
                   "",
                   2,
                   false,
                   "",
                   "no delegate class named Nobody",
                   "Nobody"}),
    [](const auto& info) { return std::string(info.param.name); });

// Without --script the run is interactive and must not use the manual clock, since nothing would
// then move its timers on.
TEST_F(ApplicationMainTest, Interactive_TerminatesTheApplicationOnTheRealClock) {
    auto result = run({}, "quit\n");
    EXPECT_EQ(result.status, 0);
    EXPECT_FALSE(kit::RunLoop::main().usesManualClock());
    // Has to stop the test here, because back() on an empty vector is undefined.
    ASSERT_FALSE(log->empty());
    EXPECT_EQ(log->back(), "willTerminate");
}

}  // namespace
