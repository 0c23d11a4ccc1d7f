#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "AppScriptTest.h"
#include "ChildProcess.h"
#include "ScriptSteps.h"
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

// A link planted where the data folder's log lives is refused: the run does not start, and what the link
// names is neither written nor made owner-only.
TEST_F(LocalFilesTest, DataFolderLog_ALinkPlantedThere_IsRefused) {
    const std::string data = folder.file("data");
    std::filesystem::create_directory(data);
    const std::string elsewhere = write("elsewhere.txt", "not a log\n");
    ::chmod(elsewhere.c_str(), 0644);
    ASSERT_EQ(::symlink(elsewhere.c_str(), (data + "/tulvenmark.log").c_str()), 0);
    const std::string settings = write("settings.json", "{\"ServerName\": \"http://127.0.0.1:9/\"}");

    auto app = ChildProcess::spawn({TULVENMARK_EXE, "--settings", settings, "--data-dir", data});
    ASSERT_TRUE(app);
    auto run = app->finish(kRunBound);
    ASSERT_TRUE(run);
    EXPECT_EQ(run->status, 2);
    EXPECT_NE(run->err.find("cannot write the log file " + data + "/tulvenmark.log"), std::string::npos)
        << run->err;
    EXPECT_EQ(fileText(elsewhere), "not a log\n");
    EXPECT_EQ(modeOf(elsewhere), 0644u);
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

// A small picture whose header declares 20000 × 20000 pixels is refused before it is decoded: the scanner
// reports that it found no barcode.
TEST_F(LocalFilesTest, Scan_AnImageOverThePixelCap_FindsNoBarcode) {
    const int port = startDemoShop();
    ASSERT_GT(port, 0);
    const std::string image =
        std::string(TULVENMARK_SOURCE_DIR) + "/tests/fixtures/images/declares-20000x20000.png";
    auto run =
        runScript(port, std::string(kStarted) + e2e::steps::kToTheScanner + "scan \"" + image + "\"\n");
    EXPECT_NE(run.err.find("no barcode found in " + image + " (the image is larger than 40 megapixels)"),
              std::string::npos)
        << run.err;
    EXPECT_EQ(count(run.err, "zephlon/get_product_id_by_sku"), 0u);
}

}  // namespace
