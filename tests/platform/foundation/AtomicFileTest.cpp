/*
 * Tests kit::AtomicFile against real files: what reading gives back, and which names, bytes and
 * permissions remain after writes that succeed, fail midway or were killed, and after a file is
 * set aside. The fixture supplies a temporary folder, a platform reset and a cleared umask, and
 * its sorted listing of the folder reveals temporaries left behind. Failures are forced at two
 * points: FileSizeLimit stops a write while its bytes go out, and setSteps replaces the flush and
 * the rename.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "foundation/AtomicFile.h"
#include "foundation/RunLoop.h"
#include "foundation/Testing.h"
#include "support/TempFolder.h"

namespace {

using support::permissionsOf;
using support::TempFolder;

class AtomicFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        kit::testing::resetPlatform();
        oldMask_ = ::umask(0);  // the file mode must not depend on a friendly umask
    }
    // The mask belongs to the whole process, so later tests would inherit the cleared one.
    void TearDown() override { ::umask(oldMask_); }

    std::vector<std::string> namesInFolder() const { return namesIn(folder); }

    static std::vector<std::string> namesIn(const TempFolder& folder) {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
            names.push_back(entry.path().filename().string());
        }
        // The directory iterator promises no order; sorting lets the tests compare whole lists.
        std::sort(names.begin(), names.end());
        return names;
    }

    TempFolder folder;

  private:
    mode_t oldMask_ = 0;
};

// Limits the size of files this process may write, as a full disk would.
class FileSizeLimit {
  public:
    // Going over the limit raises SIGXFSZ, which by default kills the process. With the signal
    // ignored, the write call fails with an error instead, and that is what the tests need.
    explicit FileSizeLimit(rlim_t bytes) {
        oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        ::getrlimit(RLIMIT_FSIZE, &old_);
        // Only the soft limit is lowered. An ordinary process may raise that again up to the hard
        // limit, but could not undo a lowered hard limit.
        rlimit limit = old_;
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    // The limit goes back before the handler, so the old handler is never in force under the small
    // limit.
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, oldHandler_);
    }

  private:
    rlimit old_{};
    void (*oldHandler_)(int) = nullptr;
};

TEST_F(AtomicFileTest, Write_NewFile_ReadsBackExactBytesOwnerOnly) {
    const std::string path = folder.file("data.json");
    // The length is given because the text would otherwise end at the inner null. The 15 bytes are
    // 7 of JSON, the null, 0xff, 5 for " tail" and the literal's own closing null.
    const std::string bytes("{\"a\":1}\0\xff tail", 15);
    ASSERT_TRUE(kit::AtomicFile::write(path, bytes));
    EXPECT_EQ(kit::AtomicFile::read(path), bytes);
    EXPECT_EQ(permissionsOf(path), 0600u);
    EXPECT_EQ(namesInFolder(), (std::vector<std::string>{"data.json"}));
}

TEST_F(AtomicFileTest, Write_OverExistingFile_ReplacesContentAndMode) {
    const std::string path = folder.file("data.json");
    // Longer than the new content, so writing over it in place without cutting it would leave a
    // tail. The looser mode set next shows that the old file's permissions are not carried over.
    std::ofstream(path) << "old content that is longer";
    ::chmod(path.c_str(), 0644);
    ASSERT_TRUE(kit::AtomicFile::write(path, "new"));
    EXPECT_EQ(kit::AtomicFile::read(path), "new");
    EXPECT_EQ(permissionsOf(path), 0600u);
}

TEST_F(AtomicFileTest, Write_InterruptedByFullDisk_KeepsOldFileWholeAndLeavesNoTemporary) {
    const std::string path = folder.file("data.json");
    const std::string old(10000, 'o');
    ASSERT_TRUE(kit::AtomicFile::write(path, old));
    {
        // 4096 lies below the 20000 bytes to be written, so the write fails partway and not at the
        // start. The inner block lifts the limit again before the checks.
        FileSizeLimit limit(4096);
        EXPECT_FALSE(kit::AtomicFile::write(path, std::string(20000, 'n')));
    }
    EXPECT_EQ(kit::AtomicFile::read(path), old);
    EXPECT_EQ(namesInFolder(), (std::vector<std::string>{"data.json"}));
}

// What a write killed before its rename leaves behind, beside names that are not ours to remove.
TEST_F(AtomicFileTest, ReadOrWrite_AfterKilledWrites_RemovesOnlyStaleTemporariesOfThatFile) {
    using Operation = void (*)(const std::string&);
    const struct {
        const char* label;
        Operation operation;
    } operations[] = {
        {"read", [](const std::string& path) { (void)kit::AtomicFile::read(path); }},
        {"write", [](const std::string& path) { EXPECT_TRUE(kit::AtomicFile::write(path, "new")); }},
    };
    // These must survive: suffixes of five or seven characters or with a dot, names that belong to
    // other files, and a quarantined copy. "live01" has the same six-character form as the stale
    // ones and is spared only because of its lock.
    const std::vector<std::string> kept = {
        "data.json",
        "data.json.corrupt-1700000000",
        "data.json.tmp-abc12",
        "data.json.tmp-abc1234",
        "data.json.tmp-ab.123",
        "other.json.tmp-Ab3xYz",
        "xdata.json.tmp-Ab3xYz",
        "data.json.tmp-live01",
    };
    for (const auto& op : operations) {
        SCOPED_TRACE(op.label);
        const TempFolder local;
        for (const auto& name : kept) std::ofstream(local.file(name)) << "keep";
        for (const char* name : {"data.json.tmp-Ab3xYz", "data.json.tmp-000000"}) {
            std::ofstream(local.file(name)) << std::string(10000, 'p');
        }
        // Another process still filling its temporary file holds a lock on it.
        const int live = ::open(local.file("data.json.tmp-live01").c_str(), O_RDONLY | O_CLOEXEC);
        // flock locks belong to the open file and not to the process, so a second open of the file
        // within this same process meets the lock just as another process would.
        ASSERT_EQ(::flock(live, LOCK_EX), 0);

        op.operation(local.file("data.json"));
        ::close(live);

        auto expected = kept;
        std::sort(expected.begin(), expected.end());
        // The same list holds for both operations, since a write replaces data.json and adds no
        // name.
        EXPECT_EQ(namesIn(local), expected);
    }
}

TEST_F(AtomicFileTest, Write_IntoMissingFolder_Fails) {
    EXPECT_FALSE(kit::AtomicFile::write(folder.file("missing/data.json"), "x"));
}

TEST_F(AtomicFileTest, Read_MissingFileOrFolder_GivesNone) {
    EXPECT_EQ(kit::AtomicFile::read(folder.file("missing")), std::nullopt);
    EXPECT_EQ(kit::AtomicFile::read(folder.path()), std::nullopt);
}

TEST_F(AtomicFileTest, Read_WhatIsNotARegularFile_GivesNoneWithoutWaiting) {
    const std::string stored = folder.file("stored.json");
    std::ofstream(stored) << "stored";
    const std::string fifoWithWriter = folder.file("fifo-with-writer");
    ASSERT_EQ(::mkfifo(fifoWithWriter.c_str(), 0600), 0);
    // Opening for both reading and writing does not wait for a reader on Linux. With a writer
    // present but silent, a plain read would wait for ever, while the fifo made below, without a
    // writer, would already block on opening.
    const int writer = ::open(fifoWithWriter.c_str(), O_RDWR | O_CLOEXEC);  // holds it open, sends nothing
    ASSERT_GE(writer, 0);
    const std::string fifo = folder.file("fifo");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string link = folder.file("link.json");
    ASSERT_EQ(::symlink(stored.c_str(), link.c_str()), 0);

    // The link leads to a readable regular file and is refused all the same. The last check reads
    // that target directly, so the refusal must come from the link.
    for (const std::string& path : {fifo, fifoWithWriter, link, folder.path()}) {
        EXPECT_EQ(kit::AtomicFile::read(path), std::nullopt) << path;
    }
    ::close(writer);
    EXPECT_EQ(kit::AtomicFile::read(stored), "stored");
}

TEST_F(AtomicFileTest, Write_FlushesTheBytesBeforeTheRename) {
    const std::string path = folder.file("data.json");
    std::vector<std::string> steps;
    // The real steps are kept so that the hooks can note the order and still do the work. The
    // hooks refer to this test's locals and are valid only while it runs.
    const auto system = kit::AtomicFile::systemSteps();
    kit::AtomicFile::setSteps({[&](int fd) {
                                   steps.push_back("flush");
                                   return system.flush(fd);
                               },
                               [&](const std::string& from, const std::string& to) {
                                   steps.push_back("rename");
                                   EXPECT_EQ(to, path);
                                   // Looks into the temporary file at the moment of the rename:
                                   // all its bytes must be there before it takes the final name.
                                   EXPECT_EQ(support::fileText(from), "new")
                                       << "whole before it takes the name";
                                   return system.rename(from, to);
                               }});
    ASSERT_TRUE(kit::AtomicFile::write(path, "new"));
    EXPECT_EQ(steps, (std::vector<std::string>{"flush", "rename"}));
    EXPECT_EQ(kit::AtomicFile::read(path), "new");
}

TEST_F(AtomicFileTest, Write_FlushFails_KeepsTheOldFileAndRenamesNothing) {
    const std::string path = folder.file("data.json");
    ASSERT_TRUE(kit::AtomicFile::write(path, "old"));
    int renames = 0;
    // A flush that reports failure must end the write, so the rename hook only counts calls that
    // should not happen.
    kit::AtomicFile::setSteps({[](int) { return false; },
                               [&](const std::string&, const std::string&) {
                                   ++renames;
                                   return false;
                               }});
    EXPECT_FALSE(kit::AtomicFile::write(path, "new"));
    EXPECT_EQ(renames, 0);
    EXPECT_EQ(kit::AtomicFile::read(path), "old");
    EXPECT_EQ(namesInFolder(), (std::vector<std::string>{"data.json"}));
}

TEST_F(AtomicFileTest, Quarantine_MovesFileAsideWithTimeStampAndNeverOverwritesEarlierOne) {
    // The fraction is dropped from the stamp, giving 1700000000. The clock is not moved between
    // the two calls, so the second meets a name already taken and gets "-1" added.
    kit::RunLoop::main().setWallTime(1700000000.75);
    const std::string path = folder.file("defaults.json");
    std::ofstream(path) << "first";
    const auto first = kit::AtomicFile::quarantine(path);
    std::ofstream(path) << "second";
    const auto second = kit::AtomicFile::quarantine(path);

    EXPECT_EQ(first, path + ".corrupt-1700000000");
    EXPECT_EQ(second, path + ".corrupt-1700000000-1");
    EXPECT_EQ(kit::AtomicFile::read(*first), "first");
    EXPECT_EQ(kit::AtomicFile::read(*second), "second");
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST_F(AtomicFileTest, Quarantine_MissingFile_GivesNone) {
    EXPECT_EQ(kit::AtomicFile::quarantine(folder.file("missing")), std::nullopt);
}

}  // namespace
