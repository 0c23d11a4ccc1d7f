#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <sstream>

#include "host/LogFile.h"
#include "support/TempFolder.h"

namespace {

using support::fileText;

unsigned modeOf(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 ? info.st_mode & 0777 : 0;
}

TEST(LogFileTest, Write_AppendsLinesToAnOwnerOnlyFile) {
    support::TempFolder folder;
    const std::string path = folder.file("tulvenmark.log");
    std::ofstream(path) << "earlier\n";
    ::chmod(path.c_str(), 0644);
    auto log = kit::LogFile::open(path);
    ASSERT_TRUE(log);
    log->write("first");
    log->write("second");
    EXPECT_EQ(fileText(path), "earlier\nfirst\nsecond\n");
    EXPECT_EQ(modeOf(path), 0600u);
}

TEST(LogFileTest, Write_PastTheLimit_MovesTheOldLogAside) {
    support::TempFolder folder;
    const std::string path = folder.file("tulvenmark.log");
    auto log = kit::LogFile::open(path, 16);
    ASSERT_TRUE(log);
    log->write("0123456789");  // 11 bytes
    log->write("abcdefghij");  // 22: past the limit after this one
    log->write("next");
    EXPECT_EQ(fileText(path + ".1"), "0123456789\nabcdefghij\n");
    EXPECT_EQ(fileText(path), "next\n");
    EXPECT_EQ(modeOf(path), 0600u);
    log->write("0123456789ABCDEF");
    log->write("last");  // the second rotation replaces the first one's file
    EXPECT_EQ(fileText(path + ".1"), "next\n0123456789ABCDEF\n");
    EXPECT_EQ(fileText(path), "last\n");
}

// A long entry comes in pieces that end anywhere; the file is moved aside only where a line has ended.
TEST(LogFileTest, Append_PastTheLimit_MovesTheLogAsideOnlyAtALineEnd) {
    support::TempFolder folder;
    const std::string path = folder.file("tulvenmark.log");
    auto log = kit::LogFile::open(path, 16);
    ASSERT_TRUE(log);
    log->append("0123456789abcdefgh");  // past the limit, mid-line
    log->append("ij");
    log->append("kl\nnext ");
    log->append("line\n");
    EXPECT_EQ(fileText(path + ".1"), "0123456789abcdefghijkl\n");
    EXPECT_EQ(fileText(path), "next line\n");
}

TEST(LogFileTest, Open_WhereNoFileCanBe_GivesNone) {
    support::TempFolder folder;
    EXPECT_FALSE(kit::LogFile::open(folder.file("missing/tulvenmark.log")));
}

}  // namespace
