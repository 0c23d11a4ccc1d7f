/*
 * Runs the built program as a child process on small text scripts and judges it by exit status,
 * standard output and standard error. Most tests start the demo shop, append commands to kStarted
 * and pass the text to runScript; tests that need their own settings file or command line spawn
 * TULVENMARK_EXE directly and collect the result with finish(kRunBound). The screen is checked by
 * expect lines inside the script, which turn a mismatch into a nonzero status, or by searching the
 * dump on standard output. Requests made to the shop are counted in the reply log on standard
 * error.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <fstream>
#include <regex>
#include <sstream>
#include <thread>

#include "AppScriptTest.h"
#include "ChildProcess.h"
#include "ScriptSteps.h"
#include "foundation/Testing.h"
#include "support/TempFolder.h"

// The program itself, run by scripts on its own clock against a shop server on a free loopback port.
namespace {

using namespace std::chrono_literals;
using e2e::ChildProcess;

using support::fileText;

// Keeps the order of the text and strips the indentation, so "  tab 0 x" is returned as "tab 0 x"
// for the start "tab ". Only spaces count as indentation; a line that is blank or starts otherwise
// is left out.
std::vector<std::string> linesStartingWith(const std::string& text, const std::string& start) {
    std::vector<std::string> found;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        auto first = line.find_first_not_of(' ');
        // The npos test must come first, since compare throws when its position lies past the end.
        // A line shorter than the start is no problem: compare cuts the length down and finds the
        // two unequal.
        if (first != std::string::npos && line.compare(first, start.size(), start) == 0)
            found.push_back(line.substr(first));
    }
    return found;
}

// A shop that fails every call with 500 and counts the options requests.
class FailingShop {
  public:
    // The handler is registered before the thread begins to listen, and binding happens here and
    // not on the thread, so port() already gives the chosen port when the constructor returns.
    FailingShop() {
        server_.Get(".*", [this](const httplib::Request& request, httplib::Response& response) {
            if (request.path.find("get_options_v2") != std::string::npos) ++optionsRequests;
            response.status = 500;
            response.set_content(R"({"errors":["server error"]})", "application/json");
        });
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
    }
    // The thread stays inside listen_after_bind until the server stops, so stop must come before
    // join. Without the join, destroying a thread that is still joinable would end the test
    // process.
    ~FailingShop() {
        server_.stop();
        thread_.join();
    }
    int port() const { return port_; }

    // Raised on the server's own threads and read on the test's thread, hence atomic.
    std::atomic<int> optionsRequests{0};

  private:
    httplib::Server server_;
    std::thread thread_;
    int port_ = -1;
};

using TulvenmarkTest = e2e::AppScriptTest;

using e2e::steps::kStarted;

TEST_F(TulvenmarkTest, StartUp_ReachesTheTabBarWithItsFiveTabsOnHome) {
    const int port = startDemoShop();
    ASSERT_GT(port, 0);
    auto run = runScript(port, std::string(kStarted) + "dump\n");
    ASSERT_EQ(run.status, 0) << run.err << run.out;
    const auto tabs = linesStartingWith(run.out, "tab ");
    // In the dump's order, tab 0 to tab 4, which puts home last.
    const char* titles[] = {"سبد خرید", "پروفایل", "محصولات", "دسته بندی ها", "خانه"};
    // An ASSERT, because the loop below uses the index of a found tab to look up its title; a
    // sixth tab would read past the array.
    ASSERT_EQ(tabs.size(), std::size(titles)) << run.out;
    for (std::size_t i = 0; i < tabs.size(); ++i) {
        // rfind with position 0 can match only at the start, so this is a prefix test: the line
        // may go on after the title, for instance with the selected mark.
        EXPECT_EQ(tabs[i].rfind("tab " + std::to_string(i) + " \"" + std::string(titles[i]) + "\"", 0), 0u)
            << tabs[i];
        // The right side is true for i = 4 alone, so the mark must be on home and on none of the
        // other four.
        EXPECT_EQ(tabs[i].find(" selected") != std::string::npos, i + 1 == tabs.size()) << tabs[i];
    }
    // The shop client's reply log is the console's, on standard error; the screen alone is on standard
    // output.
    EXPECT_NE(run.err.find("get_options_v2"), std::string::npos);
    EXPECT_EQ(run.out.find("get_options_v2"), std::string::npos);
}

// With --log the replies go to the file from the log writer's thread, piece by piece: every entry arrives
// whole and in its fixed shape, none is lost at exit, and nothing of them reaches standard error.
TEST_F(TulvenmarkTest, LogFile_HoldsEveryReplyWholeInItsFixedShape) {
    // Walks the log from entry to entry. Each pass finds the next head, builds the closing line
    // that belongs to it, checks that no other head comes in between and moves on to just past
    // that closing line.
    const int port = startDemoShop();
    ASSERT_GT(port, 0);
    const auto settings =
        write("settings.json", "{\"ServerName\": \"http://127.0.0.1:" + std::to_string(port) + "/\"}");
    const auto script = write("script.txt", std::string(kStarted) + e2e::steps::kToTheNovels + "quit\n");
    const std::string log = folder.file("replies.log");
    auto app = ChildProcess::spawn({TULVENMARK_EXE, "--settings", settings, "--data-dir", folder.file("data"),
                                    "--script", script, "--log", log});
    ASSERT_TRUE(app);
    const auto run = app->finish(kRunBound);
    ASSERT_TRUE(run);
    ASSERT_EQ(run->status, 0) << run->err << run->out;
    // "JSON: " is part of each entry's head, so its absence shows that no entry was written to
    // standard error as well.
    EXPECT_EQ(run->err.find("JSON: "), std::string::npos) << run->err;
    const std::string text = fileText(log);
    // Group 1 is the result mark and group 2 the arrow with the method; both come back in the
    // closing line. In the raw string, \n reaches the regex as an escape and matches a line break,
    // so a head covers three lines.
    const std::regex head(R"((✅|❌)(⏪ GET|⏩ POST) : http://127\.0\.0\.1:\d+/\S+ \n JSON: 🔽\n \n)");
    std::size_t entries = 0;
    // Offset just past the last closed entry. It is both where the next search begins and, at the
    // end, the measure of how much of the file was accounted for.
    std::size_t at = 0;
    for (std::smatch match;
         std::regex_search(text.begin() + static_cast<std::ptrdiff_t>(at), text.end(), match, head);) {
        // The match position counts from where the search began, not from the start of the file:
        // with at = 500 and a head found 0 characters on, the entry starts at 500.
        const std::size_t start = at + static_cast<std::size_t>(match.position(0));
        EXPECT_TRUE(start == 0 || text[start - 1] == '\n') << text.substr(start - 40, 80);
        const std::string end = match[1].str() + match[2].str() + " : 🔼 END\n";
        const std::size_t closes = text.find(end, start);
        ASSERT_NE(closes, std::string::npos) << text.substr(start, 200);
        // The search starts behind this entry's own head. If the next head came before the closing
        // line, the pieces of two entries would be mixed, or this entry would have borrowed the
        // end of a later one.
        const std::size_t next = text.find(" JSON: 🔽", start + match.length(0));
        EXPECT_TRUE(next == std::string::npos || closes < next) << text.substr(start, 200);
        at = closes + end.size();
        ++entries;
    }
    // An entry cut off inside its head matches no head and ends the loop quietly; the text left
    // over then shows here as at falling short of the size.
    EXPECT_EQ(at, text.size()) << text.substr(at, 200);
    EXPECT_GE(entries, 10u);
    EXPECT_NE(text.find("zephlon/products?category_id="), std::string::npos);
    // Proves that a reply's body is in the file too, laid out with line breaks and two-space
    // indentation, and not only heads and ends.
    EXPECT_NE(text.find("\n  \"products\": [\n"), std::string::npos);
}

// Compares the complete dump with a stored file, so a wanted change to the home screen also needs
// a new recording.
TEST_F(TulvenmarkTest, HomeStart_MatchesTheRecordedScreen) {
    const int port = startDemoShop();
    ASSERT_GT(port, 0);
    auto run = runScript(port, std::string(kStarted) + "dump\n");
    ASSERT_EQ(run.status, 0) << run.err << run.out;
    // The status was asserted before this point, so the output of a failed run can neither be
    // recorded nor compared.
    const std::string golden = std::string(TULVENMARK_FIXTURES_DIR) + "/screens/home-start.txt";
    // Recorded only on purpose: TULVENMARK_RECORD_SCREENS=1 writes the screen as it is now.
    if (std::getenv("TULVENMARK_RECORD_SCREENS")) {
        // The unnamed stream is closed at the end of this statement, which puts the whole screen
        // on disk. Binary mode keeps the line breaks as they are.
        std::ofstream(golden, std::ios::binary) << run.out;
        // Leaves the test as skipped: comparing the output with the file just written from it
        // would prove nothing.
        GTEST_SKIP() << "recorded " << golden;
    }
    ASSERT_TRUE(std::ifstream(golden).good())
        << "no recorded screen; run once with TULVENMARK_RECORD_SCREENS=1";
    EXPECT_EQ(run.out, fileText(golden));
}

TEST_F(TulvenmarkTest, Menu_OpensTheSideMenuAndClosesIt) {
    const int port = startDemoShop();
    ASSERT_GT(port, 0);
    // The same command opens and closes the menu, so the second "menu" must lead back to the home
    // tab's controller. An unmet expect ends the script with a nonzero status, which is all that
    // has to be checked afterwards.
    auto run = runScript(port, std::string(kStarted) +
                                   "menu\n"
                                   "expect screen RightMenuViewController\n"
                                   "expect text \"لیست علاقه مندی ها\"\n"
                                   // The shop's pages, from the pages reply.
                                   "expect text \"درباره ما\"\n"
                                   "menu\n"
                                   "expect screen ExploreViewController\n");
    EXPECT_EQ(run.status, 0) << run.err << run.out;
}

// One push message and the screen it must lead to. The name becomes the last part of the test's
// name, so it may hold only letters, digits and underscores.
struct PushCase {
    const char* name;
    const char* message;
    bool beforeTheRoot;  // opened while the splash still loads: routed once the tab bar appears
    const char* screen;
};

// GoogleTest finds this by the argument's type. Without it, a case would be printed as raw bytes
// in the test's output.
void PrintTo(const PushCase& c, std::ostream* os) {
    *os << c.name;
}

class TulvenmarkPushTest : public TulvenmarkTest, public ::testing::WithParamInterface<PushCase> {};

TEST_P(TulvenmarkPushTest, Push_OpensTheScreenOfItsType) {
    const auto& c = GetParam();
    const int port = startDemoShop();
    ASSERT_GT(port, 0);
    // The message goes through a file, and the script names only its quoted path, so the JSON's
    // own quotes need no escaping in the script.
    const std::string push = "push \"" + write("message.json", c.message) + "\"\n";
    // At a cold start the push is the very first command, and the 5 s after it must cover the
    // loading of the splash as well. In the other cases kStarted has already reached the tab bar,
    // and 1 s is enough for the new screen.
    std::string script = c.beforeTheRoot ? push + "wait 5\n" : kStarted + push + "wait 1\n";
    script += "expect screen " + std::string(c.screen) + "\n";
    auto run = runScript(port, script);
    EXPECT_EQ(run.status, 0) << run.err << run.out;
}

// The coupon type leads to no screen of its own, so the run must stay on the home tab's
// controller. The product pushed at cold start also lacks a price, which must not keep its page
// from opening.
INSTANTIATE_TEST_SUITE_P(
    Messages, TulvenmarkPushTest,
    ::testing::Values(PushCase{"product",
                               R"({"type":"product","product":{"id":12,"name":"چای سبز","price":"1200"}})",
                               false, "NewProductDetailsViewController"},
                      PushCase{"productAtColdStart",
                               R"({"type":"product","product":{"id":12,"name":"چای سبز"}})", true,
                               "NewProductDetailsViewController"},
                      PushCase{"post", R"({"type":"post","post":{"id":5,"title":"تازه ها"}})", false,
                               "SingleRSSPostViewController"},
                      PushCase{"unknownType", R"({"type":"coupon","coupon":{"code":"X"}})", false,
                               "ExploreViewController"}),
    [](const auto& info) { return std::string(info.param.name); });

// Five attempts, 2, 4, 6 and 8 s apart, then the no-internet screen.
TEST_F(TulvenmarkTest, FailingShop_ShowsTheNoInternetScreenAfterTheRetries) {
    FailingShop shop;
    // With those gaps the attempts fall at about 0, 2, 6, 12 and 20 s. The check at 10 s therefore
    // meets the splash between the third and fourth attempts, and the one at 30 s comes after the
    // last has failed.
    auto run = runScript(shop.port(),
                         "wait 10\n"
                         "expect screen SplashViewController\n"
                         "wait 20\n"
                         "expect screen NoInternetViewController\n"
                         "expect text \"اتصال به اینترنت برقرار نیست\"\n");
    EXPECT_EQ(run.status, 0) << run.err << run.out;
    EXPECT_EQ(shop.optionsRequests.load(), 5);
}

// A script with the status it must end in. The last two fields are pieces looked for anywhere in
// standard output and standard error, not whole texts.
struct StatusCase {
    const char* name;
    const char* script;
    int status;
    const char* inOut;
    const char* inErr;
};

void PrintTo(const StatusCase& c, std::ostream* os) {
    *os << c.name;
}

class TulvenmarkStatusTest : public TulvenmarkTest, public ::testing::WithParamInterface<StatusCase> {};

TEST_P(TulvenmarkStatusTest, Script_EndsWithItsStatus) {
    const auto& c = GetParam();
    const int port = startDemoShop();
    ASSERT_GT(port, 0);
    auto run = runScript(port, c.script);
    EXPECT_EQ(run.status, c.status) << run.err;
    EXPECT_NE(run.out.find(c.inOut), std::string::npos) << run.out;
    EXPECT_NE(run.err.find(c.inErr), std::string::npos) << run.err;
}

INSTANTIATE_TEST_SUITE_P(Scripts, TulvenmarkStatusTest,
                         ::testing::Values(StatusCase{"quitEndsEarly", "quit\ntap ناپیدا\n", 0, "", ""},
                                           StatusCase{"expectationFails", "expect screen NoSuchScreen\n", 1,
                                                      "screen: ", "line 1: expected screen NoSuchScreen"},
                                           StatusCase{"commandFails", "wait 1\ntap ناپیدا\n", 2, "",
                                                      "line 2: "}),
                         [](const auto& info) { return std::string(info.param.name); });

// Settings the build cannot use stop the run before anything starts, with one line naming the key.
TEST_F(TulvenmarkTest, BadSettings_AreRefusedWithTheKeyAndStatusTwo) {
    struct Case {
        const char* settings;
        const char* line;
    };
    // The addresses fail one by one for a missing scheme, a missing final slash, a scheme other
    // than http or https, and a bare path. The rest have the wrong JSON type; for a whole number,
    // both the text "12" and the fraction 1.5 are refused.
    const Case cases[] = {
        {R"({"ServerName": "127.0.0.1:8787/"})", R"("ServerName" must be an absolute http or https address)"},
        {R"({"ServerName": "http://127.0.0.1:8787"})", R"(ending in "/")"},
        {R"({"ServerName": "ftp://127.0.0.1/"})", R"("ServerName" must be an absolute)"},
        {R"({"ServerName": "/shop/"})", R"("ServerName" must be an absolute)"},
        {R"({"ServerName": 8787})", R"("ServerName" must be text)"},
        {R"({"Token": null})", R"("Token" must be text)"},
        {R"({"AppName": {"fa": "x"}})", R"("AppName" must be text)"},
        {R"({"APPColor": ["#FFC107"]})", R"("APPColor" must be text)"},
        {R"({"CreditCategory": "12"})", R"("CreditCategory" must be a whole number)"},
        {R"({"CreditCategory": 1.5})", R"("CreditCategory" must be a whole number)"},
        {R"({"PushToken": 12})", R"("PushToken" must be text or null)"},
    };
    // Would print the screen on standard output if the run got as far as its script, so the check
    // on that output also proves that it did not.
    const std::string script = write("script.txt", "dump\n");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.settings);
        const std::string settings = write("settings.json", c.settings);
        auto app = ChildProcess::spawn(
            {TULVENMARK_EXE, "--settings", settings, "--data-dir", folder.file("data"), "--script", script});
        ASSERT_TRUE(app);
        auto run = app->finish(kRunBound);
        ASSERT_TRUE(run);
        EXPECT_EQ(run->status, 2);
        EXPECT_EQ(run->out, "");
        // A prefix test: the complaint must come first and give the file's path before the key.
        EXPECT_EQ(run->err.rfind("tulvenmark: the settings file " + settings + ": ", 0), 0u) << run->err;
        EXPECT_NE(run->err.find(c.line), std::string::npos) << run->err;
        // One line break in all means one line, so neither a second complaint nor any reply log
        // followed.
        EXPECT_EQ(std::count(run->err.begin(), run->err.end(), '\n'), 1) << run->err;
    }
}

// A key the build does not hold (misspelt) is named in one warning line, and the run goes on.
TEST_F(TulvenmarkTest, SettingsKeyTheBuildDoesNotHold_IsNamedInOneWarningAndTheRunGoesOn) {
    // Only "ServerNmae" is misspelt. The other three keys are held by the build and must pass
    // without a warning.
    const std::string settings = write("settings.json", R"({"ServerName": "http://127.0.0.1:9/",
        "ServerNmae": "http://127.0.0.1:8/", "ReviewAccountEmail": "", "PushToken": "t-1"})");
    const std::string script = write("script.txt", "dump\n");
    auto app = ChildProcess::spawn(
        {TULVENMARK_EXE, "--settings", settings, "--data-dir", folder.file("data"), "--script", script});
    ASSERT_TRUE(app);
    auto run = app->finish(kRunBound);
    ASSERT_TRUE(run);
    EXPECT_EQ(run->status, 0) << run->err;
    EXPECT_NE(run->out.find("screen: "), std::string::npos);
    const std::string warning = "tulvenmark: the settings file " + settings +
                                ": \"ServerNmae\" is not a setting of this build; it is ignored\n";
    // The warning has to open standard error, ahead of anything the run itself writes. The count
    // after it makes sure that no second key was named.
    EXPECT_EQ(run->err.rfind(warning, 0), 0u) << run->err;
    EXPECT_EQ(e2e::count(run->err, "is not a setting of this build"), 1u) << run->err;
}

using e2e::count;

// The home page against the demo shop's layout: every element kind, in its order.
TEST_F(TulvenmarkTest, HomeStart_ShowsTheLayoutRows_SliderButtonsStripsOfferAndBoard) {
    const int port = startDemoShop();
    ASSERT_GT(port, 0);
    // Each scroll goes on from where the last one stopped, so the expects follow the page
    // downwards: the strip of products, the special offer, then the board. The second dump comes
    // after the wait, so that it holds the countdown two seconds on.
    auto run = runScript(port, std::string(kStarted) +
                                   "expect text \"جستجو در فروشگاه\"\n"
                                   "dump\n"
                                   "scroll 6\n"
                                   "expect text \"پرفروش‌ترین‌ها\"\n"
                                   "expect text \"دیوان حافظ (نسخه نفیس)\"\n"
                                   "scroll 2\n"
                                   "expect text \"پیـشـــــنهاد ویـــژه\"\n"
                                   "wait 2\n"
                                   "dump\n"
                                   "scroll 7\n"
                                   "expect text \"قرعه‌کشی بزرگ نوروزی\"\n");
    ASSERT_EQ(run.status, 0) << run.err << run.out;
    EXPECT_NE(run.out.find("Slideshow [2] page "), std::string::npos) << run.out;
    // A day left: after two seconds the countdown shows 23:59:58.
    const auto offer = run.out.find("پیـشـــــنهاد ویـــژه");
    ASSERT_NE(offer, std::string::npos);
    // Searched from the offer's title onwards, so the same numbers printed earlier in the output
    // cannot satisfy it.
    EXPECT_NE(run.out.find("\"23\" \"59\" \"58\"", offer), std::string::npos) << run.out;
    // The rows fetch their contents with calls of their own; the reply log shows that each of
    // these was made.
    for (const char* path : {"zephlon/get_products", "zephlon/special_offer", "zephlon/posts"})
        EXPECT_NE(run.err.find(path), std::string::npos) << path;
}

TEST_F(TulvenmarkTest, HomeTaps_ATileAndABanner_OpenTheirScreens) {
    const int port = startDemoShop();
    ASSERT_GT(port, 0);
    // The tile is tapped by its text and the banner by a number, #20, which holds only for the
    // demo shop's present layout. "back" must come between the two, because the second tap is
    // meant for the home page again.
    auto run = runScript(port, std::string(kStarted) +
                                   "scroll 4\n"
                                   "tap \"دیوان حافظ (نسخه نفیس)\"\n"
                                   "wait 1\n"
                                   "expect screen NewProductDetailsViewController\n"
                                   "back\n"
                                   "wait 1\n"
                                   "scroll 20\n"
                                   "tap #20\n"
                                   "wait 1\n"
                                   "expect screen CategoriesTableViewController\n");
    EXPECT_EQ(run.status, 0) << run.err << run.out;
}

// After five seconds the slideshow shows its second slide, which links to the headphones.
TEST_F(TulvenmarkTest, HomeSlideshow_TapOnTheSecondSlide_OpensItsProduct) {
    const int port = startDemoShop();
    ASSERT_GT(port, 0);
    // No wait stands before the tap, so it relies on the time that kStarted itself spends on the
    // script's clock.
    auto run = runScript(port, std::string(kStarted) +
                                   "tap 2\n"
                                   "wait 2\n"
                                   "expect screen NewProductDetailsViewController\n"
                                   "expect text \"هدفون بی‌سیم\"\n");
    EXPECT_EQ(run.status, 0) << run.err << run.out;
    // The "?" ends the product's number, so neither a longer number nor a path below this product
    // is counted. One call means that the tap opened the page once.
    EXPECT_EQ(count(run.err, "zephlon/products/401?"), 1u) << run.err;
}

// The tap leads out of the app, so its result is checked as an effect, an open with the exact
// address, and not as a screen.
TEST_F(TulvenmarkTest, UpdateNotice_UpdateAction_OpensTheDownloadLink) {
    const int port = startDemoShop("update");
    ASSERT_GT(port, 0);
    // The notice covers the home screen as soon as it is made.
    auto run =
        runScript(port, std::string("wait 5\n") +
                            "expect text \"نسخه جدید\"\n"
                            "tap \"بروزرسانی\"\n"
                            "wait 1\n"
                            "expect effect open \"https://www.example.com/download/tulvenmark-2.0.apk\"\n");
    EXPECT_EQ(run.status, 0) << run.err << run.out;
}

TEST_F(TulvenmarkTest, Pull_OnHome_AsksForTheLayoutAgain) {
    const int port = startDemoShop();
    ASSERT_GT(port, 0);
    auto run = runScript(port, std::string(kStarted) + "pull\nwait 2\nexpect text \"جستجو در فروشگاه\"\n");
    ASSERT_EQ(run.status, 0) << run.err << run.out;
    // The splash's options, the home tab's layout, then the pull's.
    EXPECT_EQ(count(run.err, "zephlon/get_options_v2"), 3u) << run.err;
}

TEST_F(TulvenmarkTest, Activate_WithAnOrderPaidOutside_ShowsItsResultOnce) {
    const int port = startDemoShop();
    ASSERT_GT(port, 0);
    // This run is needed only for what it leaves behind: a stored customer into which the order's
    // number can be put before the second run starts.
    auto first = runScript(port, "wait 5\n");
    ASSERT_EQ(first.status, 0) << first.err;
    // The checkout leaves the order's number in the stored customer before the bank's page opens.
    ASSERT_TRUE(setStoredNumber("lastOrderId", 4057));
    auto run = runScript(port, "wait 5\nactivate\nwait 2\nexpect screen PaymentResultVc\n");
    EXPECT_EQ(run.status, 0) << run.err << run.out;
    // The last-order check once, and the result page's own reload once.
    EXPECT_EQ(count(run.err, "zephlon/orders/4057"), 2u) << "checked once";
}

// The README names the commands `help` lists, in its order.
TEST_F(TulvenmarkTest, Readme_NamesTheCommandsHelpLists) {
    // Takes the command names from the help text and from the README and compares the two lists,
    // order included.
    auto app = ChildProcess::spawn({TULVENMARK_EXE, "--help"});
    ASSERT_TRUE(app);
    auto help = app->finish(kRunBound);
    ASSERT_TRUE(help && help->status == 0);
    std::vector<std::string> listed;
    const auto commands = help->out.find("Commands:\n");
    ASSERT_NE(commands, std::string::npos) << help->out;
    // 10 is the length of "Commands:\n", so reading begins with the first command's line.
    std::istringstream lines(help->out.substr(commands + 10));
    for (std::string line; std::getline(lines, line);) {
        // The name is the text before the first space. An indented line gives an empty name and is
        // passed over, and a command shown on several lines is listed once, at its first place.
        const std::string name = line.substr(0, line.find(' '));
        if (!name.empty() && std::find(listed.begin(), listed.end(), name) == listed.end())
            listed.push_back(name);
    }
    const std::string readme = fileText(std::string(TULVENMARK_SOURCE_DIR) + "/README.md");
    const std::string intro = "`help` lists the commands with an example each (";
    const auto from = readme.find(intro);
    ASSERT_NE(from, std::string::npos);
    // The list lies between the intro's opening bracket and the next closing one. The intro has 48
    // characters: found at 100 with the closing bracket at 200, the list starts at 148 and is 200
    // - 100 - 48 = 52 long.
    const std::string list = readme.substr(from + intro.size(), readme.find(')', from) - from - intro.size());
    std::vector<std::string> named;
    // Named and not a temporary, because the iterators keep a pointer to the expression while they
    // run.
    static const std::regex word("`([a-z]+)`");
    for (std::sregex_iterator it(list.begin(), list.end(), word), end; it != end; ++it)
        named.push_back((*it)[1]);
    EXPECT_EQ(named, listed) << list;
}

}  // namespace
