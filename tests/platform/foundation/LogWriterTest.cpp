/*
 * Drives a writer that queues entries up to a bound and writes them on its own thread. The
 * fixture's recorder serves as the output and can be held at a gate, so a test can fill the queue
 * while the writer is stuck in a call. The order is to close the gate, write one entry, wait until
 * the recorder has it, write more, then open the gate. Entries that find the queue full are
 * dropped and counted.
 */
#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "foundation/LogWriter.h"

namespace {

using kit::LogWriter;
using Lines = std::vector<std::string>;

// An entry is a function that makes its lines when called and owns its copy of the name:
// entry("a", 2) gives a/0 and a/1.
LogWriter::Lines entry(const std::string& name, int lines = 1) {
    return [name, lines] {
        Lines made;
        for (int i = 0; i < lines; ++i) made.push_back(name + "/" + std::to_string(i));
        return made;
    };
}

// The output is only called on the writer's thread; the test reads what it wrote after flush().
class LogWriterTest : public ::testing::Test {
  protected:
    LogWriter::Output recorder() {
        return [this](const Lines& lines) {
            std::unique_lock lock(mutex_);
            // Counted before the wait, so waitForCalls() sees the call while the gate still holds
            // it. The wait releases the mutex, which lets the test go on and open the gate.
            ++calls_;
            entered_.notify_all();
            opened_.wait(lock, [this] { return open_; });
            for (const auto& line : lines) written_.push_back(line);
        };
    }
    void closeGate() {
        std::lock_guard lock(mutex_);
        open_ = false;
    }
    void openGate() {
        std::lock_guard lock(mutex_);
        open_ = true;
        opened_.notify_all();
    }
    void waitForCalls(int calls) {
        std::unique_lock lock(mutex_);
        entered_.wait(lock, [&] { return calls_ >= calls; });
    }
    Lines written() {
        std::lock_guard lock(mutex_);
        return written_;
    }

    std::mutex mutex_;
    std::condition_variable entered_;
    std::condition_variable opened_;
    bool open_ = true;
    int calls_ = 0;
    Lines written_;
};

TEST_F(LogWriterTest, EntriesFromManyThreads_NeverInterleave) {
    constexpr int kThreads = 4;
    constexpr int kEntries = 200;
    constexpr int kLines = 3;
    // Room for all 800 entries and one more, so none is dropped and all 2400 lines must arrive.
    LogWriter writer(recorder(), kThreads * kEntries + 1);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&writer, t] {
            for (int e = 0; e < kEntries; ++e)
                writer.write(entry(std::to_string(t) + "." + std::to_string(e), kLines));
        });
    }
    for (auto& thread : threads) thread.join();
    writer.flush();
    const Lines lines = written();
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(kThreads * kEntries * kLines));
    for (std::size_t at = 0; at < lines.size(); at += kLines) {
        const std::string name = lines[at].substr(0, lines[at].find('/'));
        for (int i = 0; i < kLines; ++i) EXPECT_EQ(lines[at + i], name + "/" + std::to_string(i)) << at;
    }
}

TEST_F(LogWriterTest, FullQueue_DropsEntriesAndWritesTheirCountBeforeTheNext) {
    constexpr std::size_t kBound = 4;
    LogWriter writer(recorder(), kBound);
    closeGate();
    writer.write(entry("first"));
    waitForCalls(1);  // the writer holds "first"; the queue is empty again
    // e0 to e3 fill the four places, and e4 to e6 are dropped.
    for (int i = 0; i < 7; ++i) writer.write(entry("e" + std::to_string(i)));
    openGate();
    writer.flush();
    // The flush does not write the drop count, which comes out only with the next entry.
    EXPECT_EQ(written(), (Lines{"first/0", "e0/0", "e1/0", "e2/0", "e3/0"}));

    writer.write(entry("after"));
    writer.flush();
    EXPECT_EQ(written(),
              (Lines{"first/0", "e0/0", "e1/0", "e2/0", "e3/0", LogWriter::droppedLine(3), "after/0"}));
}

TEST_F(LogWriterTest, Destroyed_WritesWhatIsQueuedAndTheLastDropCount) {
    {
        LogWriter writer(recorder(), 2);
        closeGate();
        writer.write(entry("first"));
        waitForCalls(1);
        for (int i = 0; i < 4; ++i) writer.write(entry("e" + std::to_string(i)));
        // Must open before the block ends, as the destructor writes what is queued and would
        // otherwise wait on the gate for good.
        openGate();
    }
    // With a bound of 2, e0 and e1 are kept and two entries are dropped. No later entry comes, so
    // the count is written on destruction.
    EXPECT_EQ(written(), (Lines{"first/0", "e0/0", "e1/0", LogWriter::droppedLine(2)}));
}

}  // namespace
