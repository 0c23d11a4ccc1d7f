#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "AppScriptTest.h"
#include "ChildProcess.h"
#include "ScriptSteps.h"
#include "support/PngDeclaring.h"
#include "support/TempFolder.h"

// What the program does with the files and paths it is given: where its log goes, what it finds in the
// data folder, which secrets reach its console, and the images it is asked to read.
namespace {

using e2e::ChildProcess;
using e2e::count;
using e2e::steps::kStarted;
using support::fileText;

using LocalFilesTest = e2e::AppScriptTest;

unsigned modeOf(const std::string& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 ? info.st_mode & 0777 : 0;
}

// The push token is a credential: neither the log, nor standard output, nor standard error shows it.
TEST_F(LocalFilesTest, PushToken_AppearsNowhereButMasked) {
    const int port = startDemoShop();
    ASSERT_GT(port, 0);
    const std::string token = "tvk9Q2xZ7wPushTokenNotForTheLog5521";
    const std::string settings =
        write("settings.json", "{\"ServerName\": \"http://127.0.0.1:" + std::to_string(port) +
                                   "/\", \"PushUserId\": \"user-1\", \"PushToken\": \"" + token + "\"}");
    const std::string script = write("script.txt", std::string(kStarted) + "dump\n");
    const std::string log = folder.file("app.log");
    for (const bool toFile : {false, true}) {
        SCOPED_TRACE(toFile ? "--log FILE" : "standard error");
        std::vector<std::string> command{TULVENMARK_EXE,      "--settings", settings, "--data-dir",
                                         folder.file("data"), "--script",   script};
        if (toFile) command.insert(command.end(), {"--log", log});
        auto app = ChildProcess::spawn(command);
        ASSERT_TRUE(app);
        auto run = app->finish(kRunBound);
        ASSERT_TRUE(run);
        EXPECT_EQ(run->status, 0) << run->err;
        const std::string logged = toFile ? fileText(log) : run->err;
        EXPECT_EQ(count(logged, "push token: tvk9***\n"), 1u) << logged;
        for (const std::string& text : {run->out, run->err, fileText(log)}) {
            EXPECT_EQ(text.find(token.substr(0, 5)), std::string::npos);
        }
    }
}

// `--log /proc/self/fd/2` with standard error sent to a file: the file is written to, never made
// owner-only, and keeps all that was written.
TEST_F(LocalFilesTest, LogOntoStandardErrorInAFile_OnlyWritesToIt) {
    const int port = startDemoShop();
    ASSERT_GT(port, 0);
    const std::string settings =
        write("settings.json", "{\"ServerName\": \"http://127.0.0.1:" + std::to_string(port) + "/\"}");
    const std::string script = write("script.txt", std::string(kStarted) + "dump\n");
    const std::string errors = write("errors.txt", "");
    ::chmod(errors.c_str(), 0644);
    auto app = ChildProcess::spawn({TULVENMARK_EXE, "--settings", settings, "--data-dir", folder.file("data"),
                                    "--script", script, "--log", "/proc/self/fd/2"},
                                   errors);
    ASSERT_TRUE(app);
    auto run = app->finish(kRunBound);
    ASSERT_TRUE(run);
    EXPECT_EQ(run->status, 0);
    EXPECT_EQ(modeOf(errors), 0644u);
    EXPECT_EQ(count(fileText(errors), "push userId: "), 1u) << fileText(errors);
    EXPECT_FALSE(std::filesystem::exists(errors + ".1"));
}

// A link, FIFO or device planted where the data folder's log lives is moved aside whole, saying where, and
// the run starts with a log file of its own; what a link names is neither written nor made owner-only.
TEST_F(LocalFilesTest, DataFolderLog_SomethingPlantedThere_IsSetAsideAndTheRunStarts) {
    const std::string settings = write("settings.json", "{\"ServerName\": \"http://127.0.0.1:9/\"}");
    const std::string elsewhere = write("elsewhere.txt", "not a log\n");
    ::chmod(elsewhere.c_str(), 0644);
    const std::string aFolder = folder.file("a-folder");
    std::filesystem::create_directory(aFolder);
    const struct {
        const char* name;
        mode_t kind;
        std::function<int(const std::string& log)> plant;
        bool needsRoot = false;
    } cases[] = {
        {"link", S_IFLNK, [&](const std::string& log) { return ::symlink(elsewhere.c_str(), log.c_str()); }},
        {"link to a folder", S_IFLNK,
         [&](const std::string& log) { return ::symlink(aFolder.c_str(), log.c_str()); }},
        {"FIFO", S_IFIFO, [](const std::string& log) { return ::mkfifo(log.c_str(), 0600); }},
        {"character device", S_IFCHR,
         [](const std::string& log) { return ::mknod(log.c_str(), S_IFCHR | 0666, ::makedev(1, 3)); }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.needsRoot && ::geteuid() != 0) continue;
        const std::string data = folder.file(std::string("data-") + c.name);
        std::filesystem::create_directory(data);
        const std::string log = data + "/tulvenmark.log";
        ASSERT_EQ(c.plant(log), 0);

        // Interactive, with nothing to read: the run starts, shows its first screen and ends.
        auto app = ChildProcess::spawn({TULVENMARK_EXE, "--settings", settings, "--data-dir", data});
        ASSERT_TRUE(app);
        auto run = app->finish(kRunBound);
        ASSERT_TRUE(run);
        EXPECT_EQ(run->status, 0) << run->err;
        const std::string said = "tulvenmark: the log file " + log + " is not a regular file; moved to ";
        EXPECT_EQ(count(run->err, said), 1u) << run->err;
        const auto from = run->err.find(said);
        ASSERT_NE(from, std::string::npos);
        const auto to = run->err.find("; starting a new log\n", from);
        ASSERT_NE(to, std::string::npos) << run->err;
        const std::string aside = run->err.substr(from + said.size(), to - from - said.size());
        EXPECT_EQ(aside.rfind(log + ".corrupt-", 0), 0u) << aside;
        struct stat info {};
        ASSERT_EQ(::lstat(aside.c_str(), &info), 0) << aside;
        EXPECT_EQ(info.st_mode & S_IFMT, c.kind);
        EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(log)));
        EXPECT_EQ(modeOf(log), 0600u);
        EXPECT_EQ(fileText(elsewhere), "not a log\n");
        EXPECT_EQ(modeOf(elsewhere), 0644u);
        EXPECT_TRUE(std::filesystem::is_empty(aFolder));
    }
}

// `--log FIFO` that no one reads: the run ends at once, saying so, rather than waiting for a reader.
TEST_F(LocalFilesTest, LogOntoAFifoWithoutAReader_EndsAtOnceSayingSo) {
    const std::string fifo = folder.file("log-pipe");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string settings = write("settings.json", "{\"ServerName\": \"http://127.0.0.1:9/\"}");
    const std::string script = write("script.txt", "dump\n");
    for (const bool scripted : {true, false}) {
        SCOPED_TRACE(scripted ? "script" : "interactive");
        std::vector<std::string> command{TULVENMARK_EXE,      "--settings", settings, "--data-dir",
                                         folder.file("data"), "--log",      fifo};
        if (scripted) command.insert(command.end(), {"--script", script});
        auto app = ChildProcess::spawn(command);
        ASSERT_TRUE(app);
        auto run = app->finish(std::chrono::seconds(30));
        ASSERT_TRUE(run) << "the run waited for a reader";
        EXPECT_EQ(run->status, 2);
        EXPECT_EQ(run->err, "tulvenmark: the log file " + fifo + " is a FIFO that has no reader\n");
        EXPECT_EQ(run->out, "");
    }
}

// Reads what the FIFO holds until `enough` bytes came or the bound passed.
std::string readFifo(int reader, std::size_t enough, std::chrono::seconds bound) {
    std::string text;
    const auto deadline = std::chrono::steady_clock::now() + bound;
    while (text.size() < enough && std::chrono::steady_clock::now() < deadline) {
        pollfd ready{reader, POLLIN, 0};
        if (::poll(&ready, 1, 100) <= 0) continue;
        char chunk[8192];
        const ssize_t got = ::read(reader, chunk, sizeof chunk);
        if (got > 0) text.append(chunk, static_cast<std::size_t>(got));
    }
    return text;
}

// The reader of a FIFO log goes away mid-run: the run goes on to its end, and is not ended by SIGPIPE.
TEST_F(LocalFilesTest, LogOntoAFifo_ReaderGoesAway_TheRunGoesOn) {
    const int port = startDemoShop();
    ASSERT_GT(port, 0);
    const std::string fifo = folder.file("log-pipe");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(reader, 0);
    const std::string settings =
        write("settings.json", "{\"ServerName\": \"http://127.0.0.1:" + std::to_string(port) + "/\"}");
    auto app = ChildProcess::spawn({TULVENMARK_EXE, "--settings", settings, "--data-dir", folder.file("data"),
                                    "--log", fifo, "--script", "-"},
                                   {}, ChildProcess::Input::pipe);
    ASSERT_TRUE(app);
    ASSERT_TRUE(app->write(kStarted));
    const std::string logged = readFifo(reader, 1, std::chrono::seconds(60));
    ::close(reader);
    EXPECT_FALSE(logged.empty()) << "nothing reached the FIFO";
    // Each of these replies is logged after the reader left.
    ASSERT_TRUE(app->write(std::string(e2e::steps::kSignInAsDemo) + "dump\n"));
    auto run = app->finish(kRunBound);
    ASSERT_TRUE(run);
    EXPECT_EQ(run->status, 0) << run->err;
    EXPECT_NE(run->out.find("demo"), std::string::npos) << run->out;
}

// A log `--log` names, moved aside past 4 MiB: the new file has the old one's mode (and owner, where the
// run may give it), as the moved one keeps its own.
TEST_F(LocalFilesTest, NamedLogPastItsLimit_TheNewFileKeepsTheModeAndOwner) {
    const int port = startDemoShop();
    ASSERT_GT(port, 0);
    const std::string log = folder.file("app.log");
    const std::string earlier(4u * 1024 * 1024, 'x');
    write("app.log", earlier + "\n");
    ASSERT_EQ(::chmod(log.c_str(), 0640), 0);
    const bool giveAway = ::geteuid() == 0;
    const uid_t owner = giveAway ? 65534 : ::geteuid();
    const gid_t group = giveAway ? 65534 : ::getegid();
    ASSERT_EQ(::chown(log.c_str(), owner, group), 0);
    const std::string settings =
        write("settings.json", "{\"ServerName\": \"http://127.0.0.1:" + std::to_string(port) + "/\"}");
    const std::string script = write("script.txt", std::string(kStarted) + "dump\n");

    auto app = ChildProcess::spawn({TULVENMARK_EXE, "--settings", settings, "--data-dir", folder.file("data"),
                                    "--script", script, "--log", log});
    ASSERT_TRUE(app);
    auto run = app->finish(kRunBound);
    ASSERT_TRUE(run);
    EXPECT_EQ(run->status, 0) << run->err;
    EXPECT_EQ(fileText(log + ".1"), earlier + "\n");
    EXPECT_EQ(count(fileText(log), "push userId: "), 1u);
    for (const std::string& path : {log, log + ".1"}) {
        SCOPED_TRACE(path);
        struct stat info {};
        ASSERT_EQ(::lstat(path.c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 0777, 0640u);
        EXPECT_EQ(info.st_uid, owner);
        EXPECT_EQ(info.st_gid, group);
    }
}

// A FIFO where the defaults live: the program starts at once, empty, says so in one line, and stores its
// defaults in a file of its own from then on.
TEST_F(LocalFilesTest, DefaultsThatAreAFifo_StartEmptyWithOneLine) {
    const int port = startDemoShop();
    ASSERT_GT(port, 0);
    const std::string data = folder.file("data");
    std::filesystem::create_directory(data);
    const std::string defaults = data + "/defaults.json";
    ASSERT_EQ(::mkfifo(defaults.c_str(), 0600), 0);

    auto run = runScript(port, std::string(kStarted) + "dump\n");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(count(run.err, "UserDefaults: unreadable " + defaults + " moved to "), 1u) << run.err;
    EXPECT_TRUE(std::filesystem::is_regular_file(defaults));
}

// Stored texts whose only escape is a backslash or a double quote: rewritten when the customer signs in,
// read back whole at the next start, and nothing stored is lost.
TEST_F(LocalFilesTest, Defaults_TextsWithABackslashOrAQuote_SurviveARewriteAndARestart) {
    const int port = startDemoShop();
    ASSERT_GT(port, 0);
    const std::string data = folder.file("data");
    std::filesystem::create_directory(data);
    const std::string defaults = data + "/defaults.json";
    const std::string backslash = R"("C:\\shop\\cart")";
    const std::string quotes = R"("the \"best\" price")";
    std::ofstream(defaults, std::ios::binary)
        << R"({"format": "tulvenmark-defaults", "version": 1, "values": {)"
        << R"("note": {"string": )" << backslash << "}, "
        << R"("quote": {"string": )" << quotes << "}}}";
    ::chmod(defaults.c_str(), 0600);

    auto signIn = runScript(port, std::string(kStarted) + e2e::steps::kSignInAsDemo);
    EXPECT_EQ(signIn.status, 0) << signIn.err;
    auto restart = runScript(port, std::string(kStarted) + "dump\n");
    EXPECT_EQ(restart.status, 0) << restart.err;
    for (const std::string& err : {signIn.err, restart.err}) {
        EXPECT_EQ(err.find("UserDefaults: unreadable"), std::string::npos) << err;
    }
    const std::string stored = fileText(defaults);
    EXPECT_EQ(count(stored, "\"string\": " + backslash + "\n"), 1u) << stored;
    EXPECT_EQ(count(stored, "\"string\": " + quotes + "\n"), 1u) << stored;
    EXPECT_EQ(count(stored, "\"user\": {"), 1u) << stored;
}

// A small picture whose header declares more than 40 megapixels (20000 × 20000, or just one pixel more) is
// refused before it is decoded: the scanner reports that it found no barcode. One of exactly 40 megapixels
// is decoded, and these few bytes hold no pixels.
TEST_F(LocalFilesTest, Scan_AnImageOverThePixelCap_FindsNoBarcode) {
    const int port = startDemoShop();
    ASSERT_GT(port, 0);
    const std::string huge =
        std::string(TULVENMARK_SOURCE_DIR) + "/tests/fixtures/images/declares-20000x20000.png";
    const std::string oneMore = write("one-pixel-more.png", support::pngDeclaring(754717, 53));
    const std::string atTheCap = write("at-the-cap.png", support::pngDeclaring(8000, 5000));
    const struct {
        std::string image;
        std::string said;
    } cases[] = {
        {huge, "no barcode found in " + huge + " (the image is larger than 40 megapixels)"},
        {oneMore, "no barcode found in " + oneMore + " (the image is larger than 40 megapixels)"},
        {atTheCap, "cannot read the image " + atTheCap + "\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.image);
        auto run =
            runScript(port, std::string(kStarted) + e2e::steps::kToTheScanner + "scan \"" + c.image + "\"\n");
        EXPECT_NE(run.err.find(c.said), std::string::npos) << run.err;
        EXPECT_EQ(run.err.find("larger than 40 megapixels") != std::string::npos, c.image != atTheCap);
        EXPECT_EQ(count(run.err, "zephlon/get_product_id_by_sku"), 0u);
    }
}

}  // namespace
