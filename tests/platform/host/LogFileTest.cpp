/*
 * Exercises LogFile against real files, links, FIFOs and device nodes made in temporary folders.
 * The tests put something at a path, open the log there, append lines and then compare the
 * contents, type and mode found on disk. They turn on the Place given to open: at a data folder
 * place a foreign object is moved away and a fresh file made, while at a named place links, pipes
 * and devices are written to as they stand. Tiny size limits make rotation to a ".1" file happen
 * within a few appends. The helpers look at the path itself without following links, so a link
 * that was swapped for a file shows up.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <pthread.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "host/LogFile.h"
#include "support/TempFolder.h"

namespace {

using kit::LogFile;
using Place = kit::LogFile::Place;
using support::fileText;

// Uses lstat, so for a link this gives the link's own bits and not the target's. A path that can't
// be examined gives 0, which matches none of the modes expected here, so a missing file fails the
// check.
unsigned modeOf(const std::string& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 ? info.st_mode & 0777 : 0;
}

// Because lstat doesn't follow links, a dangling link counts as existing.
bool exists(const std::string& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0;
}

// Lines of ten bytes each (with the line break), past a limit of 16 many times over.
constexpr std::size_t kLimit = 16;
constexpr int kLines = 10;

// Each line is an append of its own, which gives the log a line end to rotate at after each one.
void writePastTheLimit(LogFile& log) {
    for (int i = 0; i < kLines; ++i) log.append("line " + std::to_string(1000 + i) + "\n");
}

// Must build the same text as writePastTheLimit. Finding it whole in one place shows that no
// rotation split the output.
std::string allLines() {
    std::string text;
    for (int i = 0; i < kLines; ++i) text += "line " + std::to_string(1000 + i) + "\n";
    return text;
}

// The third case differs from the fourth only in whether the file was there before: a named file
// that open creates is owner-only, but one that existed keeps 0644.
TEST(LogFileTest, Open_TightensTheModeOnlyOfFilesItMakesOrOwns) {
    const struct {
        const char* name;
        Place place;
        bool existing;
        unsigned mode;
    } cases[] = {
        {"data folder, new", Place::dataFolder, false, 0600},
        {"data folder, left looser earlier", Place::dataFolder, true, 0600},
        {"named, new", Place::named, false, 0600},
        {"named, existing keeps its mode", Place::named, true, 0644},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        support::TempFolder folder;
        const std::string path = folder.file("tulvenmark.log");
        std::string expected;
        // The chmod after creation fixes the mode at 0644 whatever the umask, so the looser
        // starting point is certain.
        if (c.existing) {
            std::ofstream(path) << "earlier\n";
            ::chmod(path.c_str(), 0644);
            expected = "earlier\n";
        }
        auto log = LogFile::open(path, c.place);
        ASSERT_TRUE(log);
        log->append("first\n");
        log->append("second\n");
        // The log is still open here, so this also requires that appended bytes have reached the
        // file by the time append returns.
        EXPECT_EQ(fileText(path), expected + "first\nsecond\n");
        EXPECT_EQ(modeOf(path), c.mode);
    }
}

// The limit is a threshold to cross, not a maximum size: the append that crosses it still lands
// whole in the old file, and the following one starts the new file.
TEST(LogFileTest, Write_PastTheLimit_MovesARegularFileAside) {
    for (Place place : {Place::dataFolder, Place::named}) {
        SCOPED_TRACE(place == Place::dataFolder ? "data folder" : "named");
        support::TempFolder folder;
        const std::string path = folder.file("tulvenmark.log");
        auto log = LogFile::open(path, place, 16);
        ASSERT_TRUE(log);
        log->append("0123456789\n");  // 11 bytes
        log->append("abcdefghij\n");  // 22: past the limit after this one
        log->append("next\n");
        EXPECT_EQ(fileText(path + ".1"), "0123456789\nabcdefghij\n");
        EXPECT_EQ(fileText(path), "next\n");
        EXPECT_EQ(modeOf(path), 0600u);
        // Five bytes of "next\n" plus these 17 make 22, past 16 again, so "last\n" opens a third
        // file.
        log->append("0123456789ABCDEF\n");
        log->append("last\n");  // the second rotation replaces the first one's file
        EXPECT_EQ(fileText(path + ".1"), "next\n0123456789ABCDEF\n");
        EXPECT_EQ(fileText(path), "last\n");
    }
}

// What `--log` may name besides a file: written to, never moved, cut or made owner-only.
struct Kept {
    mode_t kind = 0;
    unsigned mode = 0;
    // Tells one device node from another. Together with the kind it shows that the node is still
    // the same sort of device and not merely some file at that path.
    dev_t device = 0;
};

// A path with nothing there gives a zeroed Kept, so "nothing before" and "nothing after" compare
// equal.
Kept keptOf(const std::string& path) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0) return {};
    return {static_cast<mode_t>(info.st_mode & S_IFMT), info.st_mode & 0777u, info.st_rdev};
}

// Compares type, mode and device number but not contents, so callers that care about the text
// check it separately.
void expectLeftAsItWas(const std::string& path, const Kept& before) {
    const Kept after = keptOf(path);
    EXPECT_EQ(after.kind, before.kind);
    EXPECT_EQ(after.mode, before.mode);
    EXPECT_EQ(after.device, before.device);
    EXPECT_FALSE(exists(path + ".1"));
}

TEST(LogFileTest, Write_PastTheLimit_IntoAFifoWithAReader_OnlyWrites) {
    support::TempFolder folder;
    const std::string path = folder.file("pipe");
    ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0);
    // The reader must exist before the log is opened, since a FIFO without one is refused.
    // O_NONBLOCK lets this end open at once although there is no writer yet.
    const int reader = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(reader, 0);
    const Kept before = keptOf(path);

    auto log = LogFile::open(path, Place::named, kLimit);
    ASSERT_TRUE(log);
    writePastTheLimit(*log);

    char buffer[4096];
    // Writing and reading happen on one thread, which works because the 100 bytes fit in the
    // pipe's buffer; a single read then collects them.
    const ssize_t got = ::read(reader, buffer, sizeof buffer);
    ::close(reader);
    // A failed read returns -1, which would become a huge length if converted, so it is turned
    // into an empty string and fails the comparison instead.
    EXPECT_EQ(std::string(buffer, got > 0 ? static_cast<std::size_t>(got) : 0), allLines());
    expectLeftAsItWas(path, before);
}

TEST(LogFileTest, Write_PastTheLimit_IntoACharacterDevice_OnlyWrites) {
    if (::geteuid() != 0) GTEST_SKIP() << "making a device node needs root";
    support::TempFolder folder;
    const std::string path = folder.file("null");
    // A private null device: what `--log /dev/null` names, without touching the machine's own.
    ASSERT_EQ(::mknod(path.c_str(), S_IFCHR | 0666, ::makedev(1, 3)), 0);
    ::chmod(path.c_str(), 0666);
    const Kept before = keptOf(path);
    ASSERT_EQ(before.kind, static_cast<mode_t>(S_IFCHR));

    auto log = LogFile::open(path, Place::named, kLimit);
    ASSERT_TRUE(log);
    writePastTheLimit(*log);
    // Closes the log before the comparison, so that the check covers what closing does as well.
    log.reset();

    expectLeftAsItWas(path, before);
}

TEST(LogFileTest, Write_PastTheLimit_ThroughALink_OnlyWritesToWhatItNames) {
    support::TempFolder folder;
    const std::string target = folder.file("target.log");
    const std::string link = folder.file("link.log");
    std::ofstream(target) << "earlier\n";
    ::chmod(target.c_str(), 0644);
    ASSERT_EQ(::symlink(target.c_str(), link.c_str()), 0);

    auto log = LogFile::open(link, Place::named, kLimit);
    ASSERT_TRUE(log);
    writePastTheLimit(*log);

    EXPECT_EQ(keptOf(link).kind, static_cast<mode_t>(S_IFLNK));
    EXPECT_EQ(fileText(target), "earlier\n" + allLines());
    EXPECT_EQ(modeOf(target), 0644u);
    // Both names are checked, because a rotation could go by the path given or by the file the
    // link resolves to.
    EXPECT_FALSE(exists(link + ".1"));
    EXPECT_FALSE(exists(target + ".1"));
}

// Standard output sent to a file and the log onto it: the screens printed before stay.
TEST(LogFileTest, Write_PastTheLimit_OntoStandardOutputInAFile_KeepsEverythingPrinted) {
    support::TempFolder folder;
    const std::string output = folder.file("output.txt");
    const int file = ::open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    ASSERT_GE(file, 0);
    // Flushes what the test framework has buffered; otherwise it would come out after the
    // redirection and land in the file under test.
    std::fflush(stdout);
    const int saved = ::dup(STDOUT_FILENO);
    ::dup2(file, STDOUT_FILENO);
    ::close(file);
    {
        // No assertions inside this block: a failure message would be printed into the output
        // file, and an ASSERT would return with standard output still redirected.
        const std::string screen = "screen before the log\n";
        (void)!::write(STDOUT_FILENO, screen.data(), screen.size());
        // On Linux this opens the file anew with an offset of its own starting at 0, so the log
        // has to write at the end or it would overwrite the screen line.
        auto log = LogFile::open("/proc/self/fd/1", Place::named, kLimit);
        // If the open failed, the lines are simply absent and the comparison after the restore
        // reports it.
        if (log) writePastTheLimit(*log);
    }
    ::dup2(saved, STDOUT_FILENO);
    ::close(saved);

    EXPECT_EQ(fileText(output), "screen before the log\n" + allLines());
    EXPECT_EQ(modeOf(output), 0644u);
}

// What was planted in the data folder's log place is moved aside whole (a link stays a link, what it names
// is neither written nor changed) and a file of our own is made there.
TEST(LogFileTest, Open_InTheDataFolder_SetsAsideWhatIsNotARegularFile) {
    const struct {
        const char* name;
        // Puts the foreign object at path and returns whether that worked. The second argument
        // names an existing regular file that must come through untouched.
        std::function<bool(const std::string& path, const std::string& elsewhere)> plant;
        bool needsRoot = false;
    } cases[] = {
        {"link to a file",
         [](const std::string& path, const std::string& elsewhere) {
             return ::symlink(elsewhere.c_str(), path.c_str()) == 0;
         }},
        {"dangling link",
         [](const std::string& path, const std::string& elsewhere) {
             // The target is missing on purpose: opening through the link with creation allowed
             // would make it, which the last check of the loop looks for.
             return ::symlink((elsewhere + "-none").c_str(), path.c_str()) == 0;
         }},
        {"link to a folder",
         [](const std::string& path, const std::string& elsewhere) {
             const std::string folder = elsewhere + "-folder";
             return ::mkdir(folder.c_str(), 0700) == 0 && ::symlink(folder.c_str(), path.c_str()) == 0;
         }},
        {"FIFO without a reader",
         [](const std::string& path, const std::string&) { return ::mkfifo(path.c_str(), 0600) == 0; }},
        {"character device",
         [](const std::string& path, const std::string&) {
             return ::mknod(path.c_str(), S_IFCHR | 0666, ::makedev(1, 3)) == 0;
         },
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Passes over just this case; GTEST_SKIP would leave the test and lose whatever cases
        // follow.
        if (c.needsRoot && ::geteuid() != 0) continue;
        support::TempFolder folder;
        const std::string path = folder.file("tulvenmark.log");
        const std::string elsewhere = folder.file("elsewhere.txt");
        std::ofstream(elsewhere) << "not the log\n";
        ::chmod(elsewhere.c_str(), 0644);
        ASSERT_TRUE(c.plant(path, elsewhere));
        const Kept planted = keptOf(path);

        // For the FIFO nobody reads, this must return without waiting for a reader.
        auto log = LogFile::open(path, Place::dataFolder);
        ASSERT_TRUE(log);
        ASSERT_TRUE(log->setAside());
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test; what follows the prefix is left open.
        EXPECT_EQ(log->setAside()->rfind(path + ".corrupt-", 0), 0u) << *log->setAside();
        log->append("first\n");

        const Kept aside = keptOf(*log->setAside());
        EXPECT_EQ(aside.kind, planted.kind);
        EXPECT_EQ(aside.mode, planted.mode);
        EXPECT_EQ(aside.device, planted.device);
        // The path now holds a regular file, while the checks above found the planted object's
        // type, mode and device under the new name: it was renamed, not copied or followed.
        EXPECT_EQ(keptOf(path).kind, static_cast<mode_t>(S_IFREG));
        EXPECT_EQ(modeOf(path), 0600u);
        EXPECT_EQ(fileText(path), "first\n");
        EXPECT_EQ(fileText(elsewhere), "not the log\n");
        EXPECT_EQ(modeOf(elsewhere), 0644u);
        EXPECT_FALSE(exists(elsewhere + "-none"));
    }
}

// Nothing is moved when the place holds our own file, or nothing yet.
TEST(LogFileTest, Open_InTheDataFolder_OwnFileOrNone_SetsNothingAside) {
    for (const bool existing : {false, true}) {
        SCOPED_TRACE(existing ? "existing" : "new");
        support::TempFolder folder;
        const std::string path = folder.file("tulvenmark.log");
        if (existing) std::ofstream(path) << "earlier\n";
        auto log = LogFile::open(path, Place::dataFolder);
        ASSERT_TRUE(log);
        EXPECT_FALSE(log->setAside());
        // Counts the folder's entries, the empty braces being the end iterator. Exactly one means
        // that nothing was moved aside under any name, not just the expected one.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1);
    }
}

// A FIFO named by `--log` with no one reading it: refused at once, saying why, rather than waiting.
TEST(LogFileTest, Open_NamedFifoWithoutAReader_IsRefusedAtOnce) {
    support::TempFolder folder;
    const std::string fifo = folder.file("pipe");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    const std::string link = folder.file("link");
    ASSERT_EQ(::symlink(fifo.c_str(), link.c_str()), 0);
    for (const std::string& path : {fifo, link}) {
        SCOPED_TRACE(path);
        // Starts with the other reason, so the check passes only if open really stored its answer.
        // The missing folder case below does the same the other way round.
        auto refusal = LogFile::Refusal::cannotWrite;
        EXPECT_FALSE(LogFile::open(path, Place::named, kLimit, &refusal));
        EXPECT_EQ(refusal, LogFile::Refusal::fifoWithoutReader);
    }
    auto refusal = LogFile::Refusal::fifoWithoutReader;
    EXPECT_FALSE(LogFile::open(folder.file("missing/log"), Place::named, kLimit, &refusal));
    EXPECT_EQ(refusal, LogFile::Refusal::cannotWrite);
}

// With a null new set, pthread_sigmask changes nothing and just reports the calling thread's mask.
// Pending is checked too, since a blocked SIGPIPE would wait there and strike once unblocked.
bool pipeSignalPendingOrBlocked() {
    sigset_t pending, mask;
    sigpending(&pending);
    ::pthread_sigmask(SIG_SETMASK, nullptr, &mask);
    return sigismember(&pending, SIGPIPE) == 1 || sigismember(&mask, SIGPIPE) == 1;
}

// The reader of a FIFO log goes away: what follows is dropped, and the program is not ended by SIGPIPE
// (the default action of which would end this test), nor left with the signal blocked or pending.
TEST(LogFileTest, Append_AfterTheFifoReaderWentAway_DropsTheBytesAndLives) {
    support::TempFolder folder;
    const std::string path = folder.file("pipe");
    ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0);
    const int reader = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(reader, 0);
    auto log = LogFile::open(path, Place::named, kLimit);
    ASSERT_TRUE(log);
    log->append("read\n");
    char buffer[16];
    // Takes the five bytes of "read\n", showing that the pipe worked before its reader is closed.
    EXPECT_EQ(::read(reader, buffer, sizeof buffer), 5);
    ::close(reader);

    // signal returns the previous disposition, so this also proves that opening and writing the
    // log had not set SIGPIPE to be ignored for the whole process.
    ASSERT_EQ(std::signal(SIGPIPE, SIG_DFL), SIG_DFL) << "the default action must be in force";
    log->append("nobody reads this\n");
    // A second append shows that the log can still be called after a write has already failed.
    log->append("nor this\n");
    EXPECT_FALSE(pipeSignalPendingOrBlocked());
}

// A file the log was moved to and replaced by reads as the one before: same mode, and same owner where the
// program may give it.
TEST(LogFileTest, Write_PastTheLimit_NewFileTakesTheModeAndOwnerOfTheOld) {
    const struct {
        const char* name;
        unsigned mode;
        // Giving the file to another user makes the replacement's owner differ from the user
        // running the test, so a file merely created by the process would be noticed.
        bool otherOwner;
    } cases[] = {
        {"group may read", 0640, false},
        {"everyone may read", 0644, false},
        {"owner only", 0600, false},
        {"another owner's, group may read", 0640, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.otherOwner && ::geteuid() != 0) continue;  // giving a file away needs root
        support::TempFolder folder;
        const std::string path = folder.file("named.log");
        std::ofstream(path) << "earlier\n";
        ASSERT_EQ(::chmod(path.c_str(), c.mode), 0);
        const uid_t owner = c.otherOwner ? 65534 : ::geteuid();
        const gid_t group = c.otherOwner ? 65534 : ::getegid();
        // Without root this sets the ids the process already has, which is permitted.
        ASSERT_EQ(::chown(path.c_str(), owner, group), 0);

        auto log = LogFile::open(path, Place::named, kLimit);
        ASSERT_TRUE(log);
        writePastTheLimit(*log);

        // Confirms that a rotation took place; without one the checks below would be looking at
        // the original file and prove nothing.
        ASSERT_TRUE(exists(path + ".1"));
        struct stat now {};
        ASSERT_EQ(::lstat(path.c_str(), &now), 0);
        EXPECT_EQ(now.st_mode & 0777, c.mode);
        EXPECT_EQ(now.st_uid, owner);
        EXPECT_EQ(now.st_gid, group);
        // The 100 bytes cross the limit several times, so this file is itself a replacement by now
        // and shows the mode being handed on from one rotation to the next.
        EXPECT_EQ(modeOf(path + ".1"), c.mode);
    }
}

// Something else put at the log's path after the open (a log rotator's new file, a link, or nothing) is
// not ours: it is neither moved nor cut, no ".1" is made, and the lines go on into the file we opened.
TEST(LogFileTest, Write_PastTheLimit_AfterThePathWasTakenOver_LeavesItAlone) {
    const struct {
        const char* name;
        std::function<void(const std::string& path, const std::string& elsewhere)> takeOver;
        // Whether anything is at the path after takeOver, and so whether something should still be
        // there after the writes.
        bool pathLeft;
    } cases[] = {
        {"a new file there",
         [](const std::string& path, const std::string&) { std::ofstream(path) << "someone else's\n"; },
         true},
        {"a link there",
         [](const std::string& path, const std::string& elsewhere) {
             (void)!::symlink(elsewhere.c_str(), path.c_str());
         },
         true},
        {"nothing there", [](const std::string&, const std::string&) {}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (Place place : {Place::dataFolder, Place::named}) {
            SCOPED_TRACE(place == Place::dataFolder ? "data folder" : "named");
            support::TempFolder folder;
            const std::string path = folder.file("tulvenmark.log");
            const std::string moved = folder.file("moved.log");
            const std::string elsewhere = folder.file("elsewhere.txt");
            std::ofstream(elsewhere) << "not the log\n";
            auto log = LogFile::open(path, place, kLimit);
            ASSERT_TRUE(log);
            // The open descriptor follows the file through the rename, so the log's own file is
            // now moved.log and the path is free for someone else.
            ASSERT_EQ(std::rename(path.c_str(), moved.c_str()), 0);
            c.takeOver(path, elsewhere);
            const Kept before = keptOf(path);
            const std::string textBefore = fileText(path);

            writePastTheLimit(*log);

            EXPECT_EQ(fileText(moved), allLines());
            EXPECT_EQ(exists(path), c.pathLeft);
            // For the link case this reads through to elsewhere.txt, so it would also catch log
            // lines written into the link's target.
            EXPECT_EQ(fileText(path), textBefore);
            expectLeftAsItWas(path, before);
            EXPECT_EQ(fileText(elsewhere), "not the log\n");
        }
    }
}

// A long entry comes in pieces that end anywhere; the file is moved aside only where a line has ended.
TEST(LogFileTest, Append_PastTheLimit_MovesTheLogAsideOnlyAtALineEnd) {
    support::TempFolder folder;
    const std::string path = folder.file("tulvenmark.log");
    auto log = LogFile::open(path, Place::dataFolder, 16);
    ASSERT_TRUE(log);
    // 18 bytes, already past 16, but with no line break yet the log has to stay where it is.
    log->append("0123456789abcdefgh");  // past the limit, mid-line
    log->append("ij");
    // The break falls inside this piece, so append has to split it: "kl\n" finishes the old file
    // at 23 bytes, and "next " begins the new one.
    log->append("kl\nnext ");
    log->append("line\n");
    EXPECT_EQ(fileText(path + ".1"), "0123456789abcdefghijkl\n");
    EXPECT_EQ(fileText(path), "next line\n");
}

TEST(LogFileTest, Open_WhereNoFileCanBe_GivesNone) {
    support::TempFolder folder;
    for (Place place : {Place::dataFolder, Place::named}) {
        // The absent parent folder is not created, for either place.
        EXPECT_FALSE(LogFile::open(folder.file("missing/tulvenmark.log"), place));
        // A real folder at the path is refused even as a data folder place, unlike a link to a
        // folder, which is set aside.
        EXPECT_FALSE(LogFile::open(folder.path(), place));
    }
}

}  // namespace
