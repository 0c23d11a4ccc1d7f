/*
 * Checks how one line of text becomes a HostCommand. One table pairs accepted lines with the
 * complete command expected from each, compared as a whole, so a value landing in the wrong field
 * fails as well. The other table lists lines that must be refused with an error. Small builders
 * make the expected commands and leave the fields they do not set at their defaults.
 */
#include <gtest/gtest.h>

#include "foundation/Testing.h"
#include "host/HostCommand.h"

namespace {

using kit::HostCommand;
using Kind = HostCommand::Kind;

// The number comes before the section here, although in a typed line the section is written first:
// "select 1 2" is number 2 in section 1.
HostCommand command(Kind kind, std::string text = {}, int number = 0, int section = 0, double seconds = 0) {
    HostCommand made;
    made.kind = kind;
    made.text = std::move(text);
    made.number = number;
    made.section = section;
    made.seconds = seconds;
    return made;
}

// Coordinates have their own builder because they go into separate fields; "locate fail" uses
// command() and carries its word in the text.
HostCommand fix(double latitude, double longitude) {
    auto made = command(Kind::locate);
    made.latitude = latitude;
    made.longitude = longitude;
    return made;
}

// The name holds the kind of effect, such as "open" or "share", and the text holds the value
// expected with it.
HostCommand effect(std::string name, std::string text) {
    auto made = command(Kind::expectEffect, std::move(text));
    made.name = std::move(name);
    return made;
}

// Pairs a line as typed with everything the parser should make of it.
struct CommandCase {
    const char* line;
    HostCommand expected;
};

class HostCommandTest : public ::testing::Test {
  protected:
    void SetUp() override { kit::testing::resetPlatform(); }
};

TEST_F(HostCommandTest, Parse_ValidLines_GiveTheirCommands) {
    // Quotes decide between text and number: tap 3 picks by number, tap "2" looks for the text 2.
    // Inside quotes a backslash escapes a quote or another backslash. A single number after select
    // or swipe is the row in section 0, and two are section and row. The last word of swipe is the
    // action even if it is a digit, so "swipe 3 1" is row 3 with action "1". scan keeps its digits
    // as text. A scroll without a direction goes down, and latitude 90 and longitude 180 are still
    // accepted.
    const CommandCase cases[] = {
        {"", command(Kind::nothing)},
        {"   ", command(Kind::nothing)},
        {"# a comment", command(Kind::nothing)},
        {"dump", command(Kind::dump)},
        {"  back  ", command(Kind::back)},
        {"menu", command(Kind::menu)},
        {"quit", command(Kind::quit)},
        {"help", command(Kind::help)},
        {"tap ورود", command(Kind::tapText, "ورود")},
        {"tap \"سبد خرید\"", command(Kind::tapText, "سبد خرید")},
        {"tap \"2\"", command(Kind::tapText, "2")},
        {"tap \"say \\\"hi\\\" \\\\\"", command(Kind::tapText, "say \"hi\" \\")},
        {"tap #12", command(Kind::tapTag, {}, 12)},
        {"tap 3", command(Kind::tapNumber, {}, 3)},
        {"type \"09 12\"", command(Kind::type, "09 12")},
        {"type \"\"", command(Kind::type, "")},
        {"focus \"نام کاربری\"", command(Kind::focus, "نام کاربری")},
        {"focus 2", command(Kind::focus, {}, 2)},
        {"focus \"2\"", command(Kind::focus, "2")},
        {"select 4", command(Kind::select, {}, 4, 0)},
        {"select 1 2", command(Kind::select, {}, 2, 1)},
        {"tab 0", command(Kind::tab, {}, 0)},
        {"wait 2.5", command(Kind::wait, {}, 0, 0, 2.5)},
        {"wait 0", command(Kind::wait)},
        {"push /tmp/message.json", command(Kind::push, "/tmp/message.json")},
        {"expect screen SplashViewController", command(Kind::expectScreen, "SplashViewController")},
        {"expect text \"خانه اصلی\"", command(Kind::expectText, "خانه اصلی")},
        {"expect no text \"خطا\"", command(Kind::expectNoText, "خطا")},
        {"scroll 3", command(Kind::scroll, "down", 3)},
        {"scroll down 3", command(Kind::scroll, "down", 3)},
        {"pull", command(Kind::pull)},
        {"activate", command(Kind::activate)},
        {"effects", command(Kind::effects)},
        {"enter", command(Kind::enter)},
        {"expect effect open \"https://shop.example/app.apk\"",
         effect("open", "https://shop.example/app.apk")},
        {"expect effect share \"سلام\"", effect("share", "سلام")},
        {"scan 6260100110014", command(Kind::scan, "6260100110014")},
        {"scan \"samples/sku barcode.png\"", command(Kind::scan, "samples/sku barcode.png")},
        {"pick 2", command(Kind::pick, {}, 2)},
        {"pick cancel", command(Kind::pick, "cancel")},
        {"swipe 0 ➕", command(Kind::swipe, "➕", 0)},
        {"swipe 1 2 \"➖\"", command(Kind::swipe, "➖", 2, 1)},
        {"swipe 3 1", command(Kind::swipe, "1", 3)},
        {"locate 35.6997 51.338", fix(35.6997, 51.338)},
        {"locate -33.9 -70", fix(-33.9, -70)},
        {"locate 90 180", fix(90, 180)},
        {"locate fail", command(Kind::locate, "fail")},
        {"pan down", command(Kind::pan, "down")},
        {"pan up", command(Kind::pan, "up")},
        {"rate 4", command(Kind::rate, {}, 4)},
    };
    for (const auto& c : cases) {
        auto result = kit::parseHostCommand(c.line);
        // Checked apart from the command, so that a refused line shows the parser's own message
        // and not just a command that differs.
        EXPECT_EQ(result.error, std::nullopt) << c.line;
        EXPECT_EQ(result.command, c.expected) << c.line;
    }
}

TEST_F(HostCommandTest, Parse_BadLines_GiveAnError) {
    // Refusal covers more than unknown words: surplus arguments are errors and are not dropped,
    // and keywords such as cancel, fail and down lose their meaning in quotes. Lower limits differ
    // by command: tap, focus, scroll and rate start at 1, while the accepted table has tab 0, wait
    // 0 and swipe 0. NaN needs its own rows because every ordering comparison with it is false, so
    // a test for "below zero" or "above 180" alone would let it through.
    const char* refused[] = {
        "fly",                           // unknown
        "dump now",                      // takes nothing
        "tap",                           // target missing
        "tap سبد خرید",                  // spaces need quotes
        "tap \"open",                    // quote not closed
        "tap \"a\"b",                    // text glued to a quote
        "tap 0",                         // numbering starts at 1
        "focus 0",                       //
        "tap #x",                        // tag not a number
        "select",                        // row missing
        "select 1 2 3",                  // too many
        "select -1",                     // negative
        "select a",                      // not a number
        "tab one",                       //
        "wait",                          //
        "wait -1",                       // time goes forward only
        "wait inf",                      //
        "wait nan",                      //
        "expect",                        //
        "expect screen",                 //
        "expect text",                   //
        "expect no \"x\"",               //
        "expect colour \"red\"",         //
        "\"tap\" x",                     // a quoted command name
        "scroll 0",                      // no rows to bring
        "scroll 3x",                     //
        "pull now",                      // takes nothing
        "activate 1",                    //
        "enter \"x\"",                   // takes nothing
        "expect effect open",            // the value missing
        "expect effect \"open\" \"x\"",  // the kind is a word
        "expect effect opne \"x\"",      // no effect is of that kind
        "scan",                          // code or file missing
        "pick",                          //
        "pick -1",                       //
        "pick \"cancel\"",               // cancel is a word
        "swipe 1",                       // the action missing
        "swipe a ➕",                     // row not a number
        "swipe 1 2 3 ➕",                 // too many
        "locate",                        // the fix missing
        "locate 35.7",                   // the longitude missing
        "locate 91 51",                  // no such latitude
        "locate 35 181",                 // no such longitude
        "locate 35 nan",                 //
        "locate \"fail\"",               // fail is a word
        "locate 35 51 2",                // too many
        "pan",                           // the direction missing
        "pan left",                      // only down and up
        "pan \"down\"",                  // the direction is a word
        "pan down 2",                    // too many
        "rate",                          // the stars missing
        "rate 0",                        // stars count from 1
        "rate four",                     //
    };
    for (const char* line : refused) {
        auto result = kit::parseHostCommand(line);
        // Only the presence of an error is required, so the wording of messages can change without
        // touching this table.
        EXPECT_TRUE(result.error.has_value()) << line;
    }
}

}  // namespace
