// The home page's rows in the running program against the demo shop: scrolling down through the image rows
// ends, in several runs side by side, each quickly and in little memory; a product strip shows its first
// products.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "AppScriptTest.h"
#include "ScriptSteps.h"

namespace {

using HomeRowsE2ETest = e2e::AppScriptTest;

constexpr int kRuns = 6;
// Far above what a run takes (a few seconds), far below a run that loops until the bound.
constexpr std::chrono::seconds kEachRunBound{60};
// A run takes some tens of megabytes; one that loops grows by gigabytes.
constexpr long kPeakKilobytes = 400 * 1024;

std::string scrollScript() {
    std::string script = "wait 5\ndump\n";
    for (int i = 0; i < 7; ++i) script += "scroll down 3\ndump\n";
    return script + "scroll down 3\n";
}

TEST_F(HomeRowsE2ETest, ScrollingDownTheHome_ManyRunsSideBySide_EachEndsAtOnceInLittleMemory) {
    const int port = startDemoShop();
    ASSERT_GT(port, 0);
    const auto settings =
        write("settings.json", "{\"ServerName\": \"http://127.0.0.1:" + std::to_string(port) + "/\"}");
    const auto script = write("script.txt", scrollScript());
    std::vector<std::unique_ptr<e2e::ChildProcess>> runs;
    for (int i = 0; i < kRuns; ++i) {
        const auto n = std::to_string(i);
        runs.push_back(e2e::ChildProcess::spawn({TULVENMARK_EXE, "--settings", settings, "--data-dir",
                                                 folder.file("data" + n), "--script", script},
                                                folder.file("err" + n)));
        ASSERT_TRUE(runs.back());
    }
    for (int i = 0; i < kRuns; ++i) {
        auto finished = runs[i]->finish(kEachRunBound);
        ASSERT_TRUE(finished) << "run " << i << " did not end";
        const auto err = support::fileText(folder.file("err" + std::to_string(i)));
        // The list may end before the last scroll; anything else is a failure.
        const bool atTheEnd = finished->status == 2 && err.find("already at the end") != std::string::npos;
        EXPECT_TRUE(finished->status == 0 || atTheEnd) << "run " << i << ": " << finished->status;
        EXPECT_EQ(e2e::count(finished->out, "screen: ExploreViewController"), 8u) << finished->out;
    }
    rusage usage{};
    ASSERT_EQ(getrusage(RUSAGE_CHILDREN, &usage), 0);
    EXPECT_LT(usage.ru_maxrss, kPeakKilobytes) << "the largest run's peak, in kilobytes";
}

// The full-screen layout's special offer is on screen while its list loads; once the list is in, the strip
// shows its first products from its right end.
TEST_F(HomeRowsE2ETest, FullScreenLayout_OfferStripOnScreen_ShowsItsFirstProducts) {
    const int port = startDemoShop("full-screen");
    ASSERT_GT(port, 0);
    auto run = runScript(port, "wait 5\ndump\n");
    ASSERT_EQ(run.status, 0) << run.err << run.out;
    const auto offer = run.out.find("\"پیـشـــــنهاد ویـــژه\"");
    ASSERT_NE(offer, std::string::npos) << run.out;
    const auto row = run.out.substr(offer, run.out.find('\n', offer) - offer);
    EXPECT_NE(row.find("\"هدفون بی‌سیم\""), std::string::npos)
        << "the offer's first product: " << row;
    EXPECT_NE(row.find("\"پیراهن مردانه کتان\""), std::string::npos) << "and its second: " << row;
}

// A banner whose image the shop does not have keeps its placeholder, and scrolling it off and back on screen
// does not ask for that image again.
TEST_F(HomeRowsE2ETest, BrokenBannerImage_ScrolledOffAndBack_IsAskedForOnce) {
    const int port = startDemoShop("broken-image");
    ASSERT_GT(port, 0);
    auto run = runScript(port, std::string(e2e::steps::kStarted) +
                                   "scroll down 3\nscroll up 3\nscroll down 3\nscroll up 3\ndump\n");
    ASSERT_EQ(run.status, 0) << run.err << run.out;
    EXPECT_NE(run.out.find("Row [1] 0.0"), std::string::npos)
        << "the banner row is back on screen: " << run.out;
    const std::string log = support::fileText(folder.file("shop.log"));
    EXPECT_EQ(e2e::count(log, "/images/banner-missing.gif"), 1u) << log;
}

}  // namespace
