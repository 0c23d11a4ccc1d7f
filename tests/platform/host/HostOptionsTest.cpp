/*
 * Checks how command line arguments become host options. Valid argument lists run as a table of
 * named cases through one parameterized test that compares every listed field, while refused lists
 * are tried in a loop that only asks for an error. A last test covers the overload that takes argc
 * and argv.
 */
#include <gtest/gtest.h>

#include "foundation/Testing.h"
#include "host/HostOptions.h"

namespace {

using Args = std::vector<std::string>;
using Opt = std::optional<std::string>;

// Cases are filled by position, so the order of the fields matters. An empty optional means the
// option was not given, and the fields with defaults come last so that a case names them only when
// it needs them.
struct OptionsCase {
    const char* name;
    Args arguments;
    Opt settings;
    Opt dataDir;
    Opt script;
    bool help;
    Opt log = {};
    kit::TextOrder order = kit::TextOrder::automatic;
    bool openExternal = false;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name in a failure in
// place of the raw bytes of the struct.
void PrintTo(const OptionsCase& c, std::ostream* os) {
    *os << c.name;
}

class HostOptionsTest : public ::testing::TestWithParam<OptionsCase> {
  protected:
    void SetUp() override { kit::testing::resetPlatform(); }
};

TEST_P(HostOptionsTest, Parse_ValidArguments_FillTheOptions) {
    const auto& c = GetParam();
    auto result = kit::parseHostOptions(c.arguments);
    // Stops here on an error, as the options are only worth comparing after a successful parse.
    ASSERT_EQ(result.error, std::nullopt);
    EXPECT_EQ(result.options.settingsFile, c.settings);
    EXPECT_EQ(result.options.dataDir, c.dataDir);
    EXPECT_EQ(result.options.scriptFile, c.script);
    EXPECT_EQ(result.options.help, c.help);
    EXPECT_EQ(result.options.logFile, c.log);
    EXPECT_EQ(result.options.textOrder, c.order);
    EXPECT_EQ(result.options.openExternal, c.openExternal);
}

// The final lambda turns the case name into part of the test name, so names must be unique and
// made only of letters, digits and underscores. Repeated or opposing options are settled by the
// last one given: "--script a --script b" yields b.
INSTANTIATE_TEST_SUITE_P(
    Cases, HostOptionsTest,
    ::testing::Values(
        OptionsCase{"none", {}, {}, {}, {}, false},
        OptionsCase{"all",
                    {"--settings", "s.json", "--data-dir", "/tmp/d", "--script", "a.txt"},
                    "s.json",
                    "/tmp/d",
                    "a.txt",
                    false},
        OptionsCase{"stdinScript", {"--script", "-"}, {}, {}, "-", false},
        OptionsCase{"equalsForm", {"--data-dir=/x y", "--settings=s"}, "s", "/x y", {}, false},
        OptionsCase{"lastWins", {"--script", "a", "--script", "b"}, {}, {}, "b", false},
        OptionsCase{"help", {"--help"}, {}, {}, {}, true},
        OptionsCase{"logFile", {"--log", "app.log"}, {}, {}, {}, false, "app.log"},
        OptionsCase{"logToStandardError", {"--log=-"}, {}, {}, {}, false, "-"},
        OptionsCase{"visual", {"--visual"}, {}, {}, {}, false, {}, kit::TextOrder::visual},
        OptionsCase{
            "lastOrderWins", {"--visual", "--logical"}, {}, {}, {}, false, {}, kit::TextOrder::logical},
        OptionsCase{"openExternal",
                    {"--open-external", "--script", "a"},
                    {},
                    {},
                    "a",
                    false,
                    {},
                    kit::TextOrder::automatic,
                    true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(HostOptionsErrorTest, Parse_BadArguments_GiveAUsageError) {
    kit::testing::resetPlatform();
    const Args refused[] = {
        {"--port", "1"},                    // not ours
        {"script.txt"},                     // a bare word
        {"--settings"},                     // value missing at the end
        {"--settings", "--data-dir", "d"},  // an option taken for a value
        {"--data-dir", "-"},                // only a script reads standard input
        {"--script="},                      // empty value
    };
    for (const auto& arguments : refused) {
        auto result = kit::parseHostOptions(arguments);
        // The first argument labels a failure, so no refused list may be empty.
        EXPECT_TRUE(result.error.has_value()) << arguments.front();
    }
    EXPECT_NE(kit::hostUsage("tulvenmark").find("[--script FILE|-]"), std::string::npos);
}

TEST(HostOptionsErrorTest, Parse_FromArgv_SkipsTheProgramName) {
    kit::testing::resetPlatform();
    const char* argv[] = {"tulvenmark", "--script", "-"};
    // The count of 3 includes the program name. If it were parsed too, it would be refused as a
    // bare word, just like "script.txt" above.
    auto result = kit::parseHostOptions(3, argv);
    ASSERT_EQ(result.error, std::nullopt);
    EXPECT_TRUE(result.options.readsScriptFromStdin());
}

}  // namespace
