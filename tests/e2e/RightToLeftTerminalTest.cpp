#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "ChildProcess.h"
#include "TerminalProcess.h"
#include "support/TempFolder.h"

// Right-to-left text on a terminal without bidi of its own, against the demo shop: what a person copies from
// the screen finds what it names, as the typed text does, and a long sentence wraps with its start on the
// first row.
namespace {

using namespace std::chrono_literals;
using e2e::ChildProcess;
using e2e::TerminalProcess;

constexpr auto kBound = 120s;
constexpr int kColumns = 120;  // the pseudo-terminal's width

class RightToLeftTerminalTest : public ::testing::Test {
  protected:
    // The program on a terminal until the home screen and its prompt are shown.
    std::unique_ptr<TerminalProcess> startOnTerminal() {
        const int port = e2e::startListening(shop_, {DEMO_SHOP_EXE, "--port", "0"}, folder.file("shop.log"));
        if (port <= 0) return nullptr;
        const std::string settings = folder.file("settings.json");
        std::ofstream(settings) << "{\"ServerName\": \"http://127.0.0.1:" + std::to_string(port) + "/\"}";
        auto app = TerminalProcess::spawn(
            {TULVENMARK_EXE, "--settings", settings, "--data-dir", folder.file("data")});
        if (!app || !app->waitFor("ExploreViewController", kBound) || !app->waitFor("> ", kBound))
            return nullptr;
        return app;
    }

    support::TempFolder folder;

  private:
    std::unique_ptr<ChildProcess> shop_;
};

// The terminal's lines from `from` on, without the escapes that clear or move.
std::vector<std::string> rowsFrom(const std::string& output, std::size_t from) {
    static const std::regex escape("\x1b\\[[0-9;?]*[A-Za-z]");
    const std::string plain = std::regex_replace(output.substr(from), escape, "");
    std::vector<std::string> rows;
    for (std::size_t start = 0; start <= plain.size();) {
        auto end = std::min(plain.find("\r\n", start), plain.size());
        // A carriage return alone starts the row again, as the line editor's redraws do.
        const auto row = plain.substr(start, end - start);
        rows.push_back(row.substr(std::min(row.rfind('\r') + 1, row.size())));
        start = end + 2;
    }
    return rows;
}

// The quoted text of the last row the pattern finds, as a person selects it on the screen.
std::string copiedFrom(const std::string& output, std::size_t from, const std::string& pattern) {
    std::string copied;
    std::smatch found;
    for (const auto& row : rowsFrom(output, from)) {
        if (std::regex_search(row, found, std::regex(pattern + " \"([^\"]*)\""))) copied = found[1];
    }
    return copied;
}

// Terminal columns: joining marks and the zero-width non-joiner take none.
int columnsOf(const std::string& row) {
    int columns = 0;
    for (std::size_t at = 0; at < row.size(); ++at) {
        const auto byte = static_cast<unsigned char>(row[at]);
        if ((byte & 0xC0) == 0x80) continue;
        const bool joiner = row.compare(at, 3, "\u200C") == 0;
        const bool mark = byte == 0xD9 && at + 1 < row.size() &&
                          static_cast<unsigned char>(row[at + 1]) >= 0x8B &&
                          static_cast<unsigned char>(row[at + 1]) <= 0x9F;
        columns += joiner || mark ? 0 : 1;
    }
    return columns;
}

// Types the line and waits until it has run: an expectation that fails after it marks its end, as the
// screens it prints may come while it still runs. What the line printed, from the terminal's output.
std::string ran(TerminalProcess& app, const std::string& line) {
    static int count = 0;
    const std::string done = "Done" + std::to_string(++count);
    const std::size_t from = app.output().size();
    app.type(line + "\nexpect screen " + done + "\n");
    if (!app.waitFor("expected screen " + done, kBound) || !app.waitFor("> ", kBound)) return {};
    const auto end = app.output().find("expected screen " + done, from);
    return app.output().substr(from, end - from);
}

TEST_F(RightToLeftTerminalTest, TextCopiedFromTheScreen_FindsWhatItNames) {
    auto app = startOnTerminal();
    ASSERT_TRUE(app);
    // A tab's title copied from the screen as shown: joined letters in display order.
    std::string shown = ran(*app, "wait 2");
    const std::string categories = copiedFrom(shown, 0, "tab 3");
    ASSERT_FALSE(categories.empty()) << app->output();
    EXPECT_EQ(categories.find("دسته"), std::string::npos) << "the screen shows the stored order";
    shown = ran(*app, "tap \"" + categories + "\"");
    EXPECT_EQ(shown.find("nothing on screen shows"), std::string::npos) << shown;
    EXPECT_NE(shown.find("screen: CategoriesTableViewController"), std::string::npos) << shown;

    // Home again by its copied title, once the list has come (touches wait for it).
    shown = ran(*app, "wait 2");
    shown = ran(*app, "tap \"" + copiedFrom(shown, 0, "tab 4") + "\"");
    EXPECT_NE(shown.find("screen: ExploreViewController"), std::string::npos) << shown;
    // The home screen's third row (the headphones), whose stored text holds a zero-width non-joiner that
    // the display form leaves out.
    shown = ran(*app, "wait 2");
    // It shows its text itself, or through the button that fills it, listed under it.
    std::string row;
    const auto rows = rowsFrom(shown, 0);
    std::smatch found;
    for (std::size_t i = 0; i + 1 < rows.size(); ++i) {
        if (!std::regex_search(rows[i], std::regex("Row \\[\\d+\\] 0\\.2"))) continue;
        const auto& text = rows[i].find('"') != std::string::npos ? rows[i] : rows[i + 1];
        if (std::regex_search(text, found, std::regex("\"([^\"]*)\""))) row = found[1];
    }
    ASSERT_FALSE(row.empty()) << shown;
    shown = ran(*app, "tap \"" + row + "\"");
    EXPECT_EQ(shown.find("nothing on screen shows"), std::string::npos) << shown;
    EXPECT_NE(shown.find("screen: NewProductDetailsViewController"), std::string::npos) << shown;

    // `help`'s own example, copied and run: the text it names is on screen (the cart tab's title).
    const std::string example = copiedFrom(ran(*app, "help"), 0, "expect text");
    ASSERT_FALSE(example.empty()) << app->output();
    shown = ran(*app, "expect text \"" + example + "\"");
    EXPECT_EQ(shown.find("expected text"), std::string::npos) << shown;
    shown = ran(*app, "expect no text \"" + example + "\"");
    EXPECT_NE(shown.find("expected no text"), std::string::npos) << shown;
    app->type("quit\n");
    EXPECT_EQ(app->finish(kBound), 0) << app->output();
}

// A review longer than the window is broken in logical order: the row that starts the line holds the
// sentence's first words, the next one its last, and none is wider than the window.
TEST_F(RightToLeftTerminalTest, LongReview_WrapsWithTheSentencesStartOnTheFirstRow) {
    auto app = startOnTerminal();
    ASSERT_TRUE(app);
    const std::string review =
        "ارسال FIRST1 سریع بود و بسته‌بندی مرتب و سالم رسید، کیفیت استیل و دکمه‌ها خیلی "
        "خوب "
        "است "
        "و "
        "آب "
        "را "
        "زود جوش می‌آورد، فقط سیم برق آن کمی کوتاه است LAST9";
    const std::string steps[] = {
        "push " + std::string(TULVENMARK_SOURCE_DIR) + "/tools/demo-shop/samples/product-301.json",
        "wait 2",
        "tap \"نظرات\"",
        "wait 1",
        "tap AddNewComment",
        "focus \"آدرس ایمیل\"",
        "type \"sara.nouri@example.com\"",
        "focus \"متن پیام\"",
        "type \"" + review + "\"",
        "focus \"نام و نام خانوادگی\"",
        "type \"سارا نوری\"",
        "tap \"ثبت نظر\"",
        "wait 2",
        "back",
        "tap \"نظرات\"",
        "wait 2",
    };
    for (const auto& step : steps) ASSERT_FALSE(ran(*app, step).empty()) << step << "\n" << app->output();
    const auto rows = rowsFrom(ran(*app, "dump"), 0);
    std::size_t first = rows.size();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].find("Row [1] 0.0") != std::string::npos) first = i;
        EXPECT_LE(columnsOf(rows[i]), kColumns) << rows[i];
    }
    ASSERT_LT(first + 1, rows.size()) << app->output();
    EXPECT_NE(rows[first].find("FIRST1"), std::string::npos) << rows[first];
    EXPECT_EQ(rows[first].find("LAST9"), std::string::npos) << rows[first];
    EXPECT_NE(rows[first + 1].find("LAST9"), std::string::npos) << rows[first + 1];
    app->type("quit\n");
    EXPECT_EQ(app->finish(kBound), 0) << app->output();
}

}  // namespace
