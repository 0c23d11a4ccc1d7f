/*
 * Resolves the data folder under a temporary root and checks both the path chosen and the folder
 * made there. An explicit path comes first, then an absolute XDG_DATA_HOME, then a folder under
 * HOME. path() creates a missing folder but leaves the mode of an existing one alone. The
 * environment, the umask and the override belong to the process, so they are put back after use.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <optional>
#include <string>

#include "foundation/DataDir.h"
#include "foundation/Testing.h"
#include "support/TempFolder.h"

namespace {

using support::permissionsOf;
using support::ScopedEnv;
using support::TempFolder;

class DataDirTest : public ::testing::Test {
  protected:
    void SetUp() override {
        kit::testing::resetPlatform();
        // With mask 022 a folder made with mode 0777 would get 0755, so a result of 0700 shows a
        // mode stricter than the mask gives.
        oldMask_ = ::umask(022);
    }
    void TearDown() override {
        // An empty path means no override.
        kit::DataDir::setPath({});
        ::umask(oldMask_);
    }

    TempFolder root;

  private:
    mode_t oldMask_ = 0;
};

enum class Xdg { Unset, Absolute, Empty, Relative };

struct Case {
    const char* label;
    bool override;
    Xdg xdg;
    const char* expected;  // under the temporary root
};

const Case kCases[] = {
    {"override wins over the environment", true, Xdg::Absolute, "/custom"},
    {"XDG_DATA_HOME", false, Xdg::Absolute, "/xdg/tulvenmark"},
    {"no XDG_DATA_HOME", false, Xdg::Unset, "/home/.local/share/tulvenmark"},
    {"empty XDG_DATA_HOME does not count", false, Xdg::Empty, "/home/.local/share/tulvenmark"},
    {"relative XDG_DATA_HOME does not count", false, Xdg::Relative, "/home/.local/share/tulvenmark"},
};

TEST_F(DataDirTest, Path_FollowsPrecedenceAndCreatesOwnerOnlyFolder) {
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.label);
        std::optional<std::string> xdg;
        if (c.xdg == Xdg::Absolute) xdg = root.path() + "/xdg";
        if (c.xdg == Xdg::Empty) xdg = "";
        if (c.xdg == Xdg::Relative) xdg = "relative/xdg";
        ScopedEnv home("HOME", root.path() + "/home");
        ScopedEnv data("XDG_DATA_HOME", xdg);
        kit::DataDir::setPath(c.override ? root.path() + "/custom" : std::string());

        const std::string expected = root.path() + c.expected;
        EXPECT_EQ(kit::DataDir::path(), expected);
        EXPECT_TRUE(std::filesystem::is_directory(expected));
        EXPECT_EQ(permissionsOf(expected), 0700u);
        // Three cases expect the same folder; without removal the later ones would find it there
        // and not test its creation.
        std::filesystem::remove_all(expected);
    }
}

TEST_F(DataDirTest, Path_ExistingFolderWithTrailingSlash_KeepsItsMode) {
    const std::string dir = root.path() + "/given";
    std::filesystem::create_directory(dir);
    ::chmod(dir.c_str(), 0750);
    // The slash is dropped from the result. Mode 0750 differs from the 0700 of a newly made
    // folder, so a changed mode would show.
    kit::DataDir::setPath(dir + "/");
    EXPECT_EQ(kit::DataDir::path(), dir);
    EXPECT_EQ(permissionsOf(dir), 0750u);
}

TEST_F(DataDirTest, ResetPlatform_ForgetsOverride) {
    // The reset leaves the environment alone, so the path falls back to this value.
    ScopedEnv data("XDG_DATA_HOME", root.path() + "/xdg");
    kit::DataDir::setPath(root.path() + "/custom");
    kit::testing::resetPlatform();
    EXPECT_EQ(kit::DataDir::path(), root.path() + "/xdg/tulvenmark");
}

}  // namespace
