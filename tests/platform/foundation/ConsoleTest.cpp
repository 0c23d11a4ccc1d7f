/*
 * Follows a printed line to the places it can go: a sink that takes lines, an output that takes
 * raw bytes, or standard error when neither is set. Standard error is one descriptor for the whole
 * process, so a test swaps it for a file and reads that file back. Entries streamed later are
 * written on the writer's thread and need a flush before the result is read. The sink is
 * process-wide too, hence the platform reset before each test.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "foundation/Console.h"
#include "foundation/LogWriter.h"
#include "foundation/Testing.h"
#include "support/TempFolder.h"

namespace {

class ConsoleTest : public ::testing::Test {
  protected:
    void SetUp() override { kit::testing::resetPlatform(); }
};

// Points standard error at a file for the scope and gives back what was written.
class StandardErrorCapture {
  public:
    explicit StandardErrorCapture(std::string path) : path_(std::move(path)) {
        // A duplicate keeps the original target reachable after dup2 replaces the descriptor.
        saved_ = ::dup(STDERR_FILENO);
        const int fd = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ::dup2(fd, STDERR_FILENO);
        ::close(fd);
    }
    ~StandardErrorCapture() { restore(); }

    // Puts standard error back before reading, so a later failure message goes to the real stream
    // and not to the file.
    std::string finish() {
        restore();
        std::ifstream in(path_);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

  private:
    void restore() {
        if (saved_ < 0) return;
        ::dup2(saved_, STDERR_FILENO);
        ::close(saved_);
        // Makes a second call do nothing, as when the destructor runs after finish().
        saved_ = -1;
    }

    std::string path_;
    int saved_ = -1;
};

TEST_F(ConsoleTest, Print_WithSink_HandsOverLineWithoutBreak) {
    std::vector<std::string> lines;
    // The view is copied into a string, as its bytes need not outlive the call.
    kit::Console::setSink([&](std::string_view line) { lines.emplace_back(line); });
    kit::Console::print("first");
    kit::Console::print("دوم");
    EXPECT_EQ(lines, (std::vector<std::string>{"first", "دوم"}));
}

TEST_F(ConsoleTest, Print_WithoutSink_WritesLineAndBreakToStandardError) {
    // Declared before the capture, so it is destroyed after it and the folder outlasts the
    // redirection.
    support::TempFolder folder;
    StandardErrorCapture capture(folder.file("stderr"));
    kit::Console::print("Total 1200");
    kit::Console::print("");
    EXPECT_EQ(capture.finish(), "Total 1200\n\n");
}

TEST_F(ConsoleTest, ResetPlatform_DropsSink) {
    std::vector<std::string> lines;
    kit::Console::setSink([&](std::string_view line) { lines.emplace_back(line); });
    kit::testing::resetPlatform();
    support::TempFolder folder;
    StandardErrorCapture capture(folder.file("stderr"));
    kit::Console::print("after reset");
    EXPECT_EQ(capture.finish(), "after reset\n");
    EXPECT_TRUE(lines.empty());
}

TEST_F(ConsoleTest, Print_FromManyThreads_KeepsEveryLineWhole) {
    constexpr int kThreads = 8;
    constexpr int kLines = 200;
    const std::string body(300, 'x');
    support::TempFolder folder;
    StandardErrorCapture capture(folder.file("stderr"));
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        // t is copied because the loop changes it while the threads run.
        threads.emplace_back([&, t] {
            for (int i = 0; i < kLines; ++i) kit::Console::print(std::to_string(t) + ":" + body);
        });
    }
    for (auto& thread : threads) thread.join();
    std::istringstream text(capture.finish());
    std::string line;
    int seen = 0;
    while (std::getline(text, line)) {
        ++seen;
        // A whole line is 302 bytes: one digit for the thread, a colon and the body of 300. The
        // prefix stays two bytes because thread numbers stop at 7.
        ASSERT_EQ(line.size(), 2 + body.size()) << line;
        EXPECT_EQ(line.substr(2), body);
    }
    EXPECT_EQ(seen, kThreads * kLines);
}

// What an output set in place of standard error received, and on which threads.
struct OutputCapture {
    // Guards pieces and threads while the output is called. joined() reads without it, so call
    // that once writing has ended.
    std::mutex mutex;
    std::vector<std::string> pieces;
    std::vector<std::thread::id> threads;

    kit::Console::Output output() {
        // Holds a pointer to this object, so the output must be reset before the object goes.
        return [this](std::string_view bytes) {
            std::lock_guard lock(mutex);
            pieces.emplace_back(bytes);
            threads.push_back(std::this_thread::get_id());
        };
    }
    std::string joined() {
        std::string all;
        for (const auto& piece : pieces) all += piece;
        return all;
    }
};

TEST_F(ConsoleTest, Output_TakesPrintedLinesInsteadOfStandardError) {
    OutputCapture capture;
    kit::Console::setOutput(capture.output());
    support::TempFolder folder;
    StandardErrorCapture error(folder.file("stderr"));
    kit::Console::print("one");
    kit::Console::printLines({"two", "سه"});
    kit::Console::resetOutput();
    kit::Console::print("after");
    EXPECT_EQ(error.finish(), "after\n");
    EXPECT_EQ(capture.joined(), "one\ntwo\nسه\n");
}

// A long entry never exists as one text: it reaches the output in pieces as it is made, on the writer's
// thread, and its bytes are those of the whole.
TEST_F(ConsoleTest, StreamLater_WithOutput_WritesALongEntryInBoundedPiecesOffTheCallersThread) {
    OutputCapture capture;
    kit::Console::setOutput(capture.output());
    const std::string part(1000, 'x');
    // 2000 parts of 1000 bytes make one line of 2,000,000 bytes, which at 65,536 per piece needs
    // at least 31 pieces.
    constexpr int kParts = 2000;
    kit::Console::streamLater([&part](kit::Console::Lines& lines) {
        lines.append("head");
        lines.endLine();
        for (int i = 0; i < kParts; ++i) lines.append(part);
        lines.endLine();
        lines.append("end");
        lines.endLine();
    });
    // The callback refers to part and runs on the writer's thread, so the flush must come before
    // part goes, before the output is reset and before the capture is read.
    kit::LogWriter::shared().flush();
    kit::Console::resetOutput();
    std::string expected = "head\n";
    for (int i = 0; i < kParts; ++i) expected += part;
    expected += "\nend\n";
    EXPECT_EQ(capture.joined(), expected);
    ASSERT_GT(capture.pieces.size(), 1u);
    for (const auto& piece : capture.pieces) EXPECT_LE(piece.size(), 64u * 1024);
    EXPECT_TRUE(std::none_of(capture.threads.begin(), capture.threads.end(),
                             [](std::thread::id id) { return id == std::this_thread::get_id(); }));
}

}  // namespace
