/*
 * Checks that saving state either replaces the file completely or leaves the old one, and that
 * unreadable files are kept under other names. The flush and rename steps can be swapped for the
 * whole process, which lets a test watch their order or make one fail. The fixture gives each test
 * its own folder and puts the system steps back afterwards.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "StateFile.h"
#include "support/TempFolder.h"

namespace {

using demo_shop::Json;
using demo_shop::StateFile;

// What a descriptor opened for writing only holds so far, read through its own name.
std::string bytesOf(int fd) {
    // This Linux path opens the same file anew with its own read position, so the writer's
    // position does not move.
    return support::fileText("/proc/self/fd/" + std::to_string(fd));
}

std::vector<std::string> namesIn(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename());
    // Directory order is unspecified; sorting lets the result be compared with a fixed list.
    std::sort(names.begin(), names.end());
    return names;
}

class StateFileTest : public ::testing::Test {
  protected:
    // The steps are static. A test that ends early on a failed ASSERT would otherwise leave
    // lambdas that refer to its dead locals for the next test to call.
    void TearDown() override { StateFile::setSteps(StateFile::systemSteps()); }

    support::TempFolder folder_;
    // Members are built in declaration order, so this must stay below folder_, which it uses.
    StateFile file_{folder_.file("state.json")};
};

// The new bytes are whole and on disk before they take the file's name; until then the old state stays.
TEST_F(StateFileTest, Write_FlushesTheWholeValueBeforeTheRename) {
    ASSERT_TRUE(file_.write({{"v", 1}}));
    std::vector<std::string> steps;
    // Taken before the steps are replaced, so the lambdas can still do the real work after
    // looking.
    const auto system = StateFile::systemSteps();
    StateFile::setSteps(
        {[&](int fd) {
             steps.push_back("flush");
             // With exceptions off, a half-written text parses to a discarded value and fails the
             // comparison instead of throwing.
             EXPECT_EQ(Json::parse(bytesOf(fd), nullptr, false), Json({{"v", 2}}));
             EXPECT_EQ(file_.read(), Json({{"v", 1}})) << "the old state is replaced early";
             return system.flush(fd);
         },
         [&](const std::filesystem::path& from, const std::filesystem::path& to, StateFile::Replace replace) {
             steps.push_back("rename");
             EXPECT_EQ(to, file_.path());
             return system.rename(from, to, replace);
         }});
    ASSERT_TRUE(file_.write({{"v", 2}}));
    EXPECT_EQ(steps, (std::vector<std::string>{"flush", "rename"}));
    EXPECT_EQ(file_.read(), Json({{"v", 2}}));
}

TEST_F(StateFileTest, Write_AStepFails_KeepsTheOldStateAndLeavesNothingElse) {
    ASSERT_TRUE(file_.write({{"v", 1}}));
    const auto system = StateFile::systemSteps();
    // Each row lets one step fail. A failed flush must stop the write before any rename (0 calls);
    // a failed rename is tried once.
    const struct {
        const char* name;
        bool flushes;
        bool renames;
    } cases[] = {{"the flush", false, true}, {"the rename", true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        int renames = 0;
        StateFile::setSteps({[&](int) { return c.flushes; },
                             [&](const std::filesystem::path& from, const std::filesystem::path& to,
                                 StateFile::Replace replace) {
                                 ++renames;
                                 // In the flush row this would do a real rename if the write
                                 // wrongly went on, and the read below would then show 2 instead
                                 // of 1.
                                 return c.renames && system.rename(from, to, replace);
                             }});
        ::testing::internal::CaptureStderr();
        EXPECT_FALSE(file_.write({{"v", 2}}));
        EXPECT_NE(::testing::internal::GetCapturedStderr().find("cannot save"), std::string::npos);
        EXPECT_EQ(renames, c.flushes ? 1 : 0) << "renamed what was not flushed";
        StateFile::setSteps(system);
        EXPECT_EQ(file_.read(), Json({{"v", 1}}));
        // A leftover temporary file would show up here as a second name.
        EXPECT_EQ(namesIn(folder_.path()), (std::vector<std::string>{"state.json"}));
    }
}

// Each unreadable file gets a name of its own, so a later one never replaces an earlier copy.
TEST_F(StateFileTest, SetAside_ThreeTimes_KeepsEveryCopy) {
    ::testing::internal::CaptureStderr();
    for (const char* text : {"first", "second", "third"}) {
        // None of the three words is JSON, so each read gives nothing and moves the file away,
        // which frees the name for the next round.
        std::ofstream(file_.path()) << text;
        EXPECT_EQ(file_.read(), std::nullopt);
    }
    const std::string warned = ::testing::internal::GetCapturedStderr();
    // The first copy has no number, and counting starts at 2.
    EXPECT_EQ(namesIn(folder_.path()),
              (std::vector<std::string>{"state.json.unreadable", "state.json.unreadable-2",
                                        "state.json.unreadable-3"}));
    EXPECT_EQ(support::fileText(file_.path().string() + ".unreadable"), "first");
    EXPECT_EQ(support::fileText(file_.path().string() + ".unreadable-2"), "second");
    EXPECT_EQ(support::fileText(file_.path().string() + ".unreadable-3"), "third");
    EXPECT_NE(warned.find("moved to " + file_.path().string() + ".unreadable-3"), std::string::npos)
        << warned;
}

}  // namespace
