/*
 * Turns one typed or scripted line into a HostCommand, or into the reason it is refused.
 * parseHostCommand cuts the line into words, answers blank lines and comments itself, and hands
 * the rest to parseWords, which goes by the first word and passes longer argument lists to a
 * parser of their own. Each word remembers whether it was quoted, since a quoted word is text and
 * not a number or keyword. No state is kept between lines, and whether a row, tab or control
 * exists is not checked here.
 */
#include "host/HostCommand.h"

#include <charconv>
#include <cmath>
#include <vector>

#include "host/HostEffects.h"

namespace kit {

namespace {

using Kind = HostCommand::Kind;

// A word after its quotes and escapes are resolved. The quotes are gone from the text, so the flag
// is the one trace left of them: it tells `tap 3`, the third control, from `tap "3"`, the text 3.
struct Word {
    std::string text;
    bool quoted = false;
};

// Either the words or an error: when the error is set, the words are empty, even those read before
// the faulty one.
struct Words {
    std::vector<Word> words;
    std::optional<std::string> error;
};

// Walks the line once with a single index, which each branch leaves just past what it consumed. A
// blank line gives no words and no error.
Words splitWords(std::string_view line) {
    Words out;
    std::size_t i = 0;
    while (i < line.size()) {
        if (line[i] == ' ' || line[i] == '\t' || line[i] == '\r' || line[i] == '\n') {
            ++i;
            continue;
        }
        Word word;
        // A quote opens a quoted text just at the start of a word. Inside a bare word it is an
        // ordinary character, so a"b is one word of three characters.
        if (line[i] == '"') {
            word.quoted = true;
            bool closed = false;
            for (++i; i < line.size(); ++i) {
                // A backslash escapes a quote or another backslash; before other characters it
                // stays in the text, so "a\n" keeps both the backslash and the n. The bounds test
                // comes first because the backslash may be the last character of the line.
                if (line[i] == '\\' && i + 1 < line.size() && (line[i + 1] == '"' || line[i + 1] == '\\')) {
                    word.text += line[++i];
                } else if (line[i] == '"') {
                    closed = true;
                    // The break skips the loop's own increment, so the closing quote is stepped
                    // over here. Otherwise the check below would look at the quote itself.
                    ++i;
                    break;
                } else {
                    word.text += line[i];
                }
            }
            if (!closed) return {{}, "a quoted text is not closed"};
            // Text glued to the closing quote, as in "a"b, is refused rather than read as a second
            // word.
            if (i < line.size() && line[i] != ' ' && line[i] != '\t')
                return {{}, "a quoted text must be followed by a space"};
        } else {
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r' && line[i] != '\n')
                word.text += line[i++];
        }
        // An empty quoted text is pushed too, so `type ""` has its one argument. A bare word holds
        // at least one character.
        out.words.push_back(std::move(word));
    }
    return out;
}

// Reads digits that must fill the whole word and fit an int: "12" gives 12, while "12a", "-3" and
// a number too large give nothing. Zero passes, so callers that count from 1 refuse it themselves.
std::optional<int> wholeNumber(const Word& word) {
    if (word.quoted || word.text.empty()) return std::nullopt;
    int value = 0;
    auto [end, ec] = std::from_chars(word.text.data(), word.text.data() + word.text.size(), value);
    // from_chars stops at the first character it can't use without reporting an error, so the end
    // has to be compared as well to refuse "12a".
    if (ec != std::errc() || end != word.text.data() + word.text.size() || value < 0) return std::nullopt;
    return value;
}

// Like wholeNumber, but takes fractions and exponents: "0.5" and "1e3" are both fine.
std::optional<double> seconds(const Word& word) {
    if (word.quoted || word.text.empty()) return std::nullopt;
    double value = 0;
    auto [end, ec] = std::from_chars(word.text.data(), word.text.data() + word.text.size(), value);
    if (ec != std::errc() || end != word.text.data() + word.text.size()) return std::nullopt;
    // from_chars also accepts "inf" and "nan", which would make no usable wait.
    if (!std::isfinite(value) || value < 0) return std::nullopt;
    return value;
}

// Fields without a parameter here (section, name, seconds, latitude, longitude) keep their
// defaults; parsers that need them set them on the result.
HostCommandResult made(Kind kind, std::string text = {}, int number = 0) {
    HostCommand command;
    command.kind = kind;
    command.text = std::move(text);
    command.number = number;
    return {command, std::nullopt};
}

// The command of a refusal has kind nothing, the same as that of a blank line, so a caller has to
// look at the error before the command.
HostCommandResult refused(std::string reason) {
    return {HostCommand{}, std::move(reason)};
}

// Tries the forms from the strictest to the loosest: quoted text, #TAG, a control number, then any
// other bare word as text. So `tap #12` is tag 12, `tap 3` is control 3 and `tap Save` is the text
// Save.
HostCommandResult parseTap(const Word& target) {
    if (target.quoted) return made(Kind::tapText, target.text);
    // A lone "#" has no digits to read and falls through to be tapped as text.
    if (target.text.size() > 1 && target.text[0] == '#') {
        Word digits{target.text.substr(1), false};
        if (auto tag = wholeNumber(digits)) return made(Kind::tapTag, {}, *tag);
        // A bare word such as #abc is refused instead of being taken for text; a text that starts
        // with # has to be quoted.
        return refused("a tag is a whole number: " + target.text);
    }
    if (auto number = wholeNumber(target)) {
        if (*number == 0) return refused("controls are numbered from 1");
        return made(Kind::tapNumber, {}, *number);
    }
    return made(Kind::tapText, target.text);
}

// The row comes last and the section, if given, first: `select 0 12` is row 12 of section 0, and
// `select 12` leaves the section at its default of 0. Both count from 0, so zero is accepted.
HostCommandResult parseSelect(const std::vector<Word>& args) {
    if (args.empty() || args.size() > 2) return refused("usage: select ROW | select SECTION ROW");
    std::vector<int> numbers;
    for (const auto& arg : args) {
        auto number = wholeNumber(arg);
        if (!number) return refused("not a row number: " + arg.text);
        numbers.push_back(*number);
    }
    auto result = made(Kind::select, {}, numbers.back());
    if (numbers.size() == 2) result.command.section = numbers.front();
    return result;
}

// Takes a bare count, which means down, or a direction with an optional count. `scroll 3` and
// `scroll DOWN 3` give the same command.
HostCommandResult parseScroll(const std::vector<Word>& args) {
    constexpr const char* kUsage = "usage: scroll ROWS | scroll down|up [ROWS]";
    if (args.empty() || args.size() > 2 || args[0].quoted) return refused(kUsage);
    // A bare number brings that many later rows on screen.
    if (args.size() == 1 && !args[0].text.empty() && args[0].text[0] >= '0' && args[0].text[0] <= '9') {
        auto number = wholeNumber(args[0]);
        if (!number || *number == 0) return refused("not a number of rows: " + args[0].text);
        return made(Kind::scroll, "down", *number);
    }
    std::string direction;
    // Lowers ASCII letters by hand, so the result doesn't depend on the locale and the kind's text
    // is exactly "down" or "up".
    for (char c : args[0].text) direction += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    if (direction != "down" && direction != "up") return refused(kUsage);
    // Zero stands for a page when no count is given, which is why a typed zero is refused below
    // instead of passing for one.
    int rows = 0;
    if (args.size() == 2) {
        auto number = wholeNumber(args[1]);
        if (!number || *number == 0) return refused("not a number of rows: " + args[1].text);
        rows = *number;
    }
    return made(Kind::scroll, direction, rows);
}

// The last argument is the action, and what stands before it is the row, or the section and row.
// So `swipe 1 2` is action "2" on row 1 of section 0, and `swipe 1 2 3` is action "3" on row 2 of
// section 1.
HostCommandResult parseSwipe(const std::vector<Word>& args) {
    constexpr const char* kUsage = "usage: swipe ROW ACTION | swipe SECTION ROW ACTION";
    if (args.size() < 2 || args.size() > 3) return refused(kUsage);
    std::vector<int> numbers;
    // The bound leaves out the last word, the action, which may be any text and is kept as text
    // even when it is a number.
    for (std::size_t i = 0; i + 1 < args.size(); ++i) {
        auto number = wholeNumber(args[i]);
        if (!number) return refused("not a row number: " + args[i].text);
        numbers.push_back(*number);
    }
    if (args.back().text.empty()) return refused(kUsage);
    auto result = made(Kind::swipe, args.back().text, numbers.back());
    if (numbers.size() == 2) result.command.section = numbers.front();
    return result;
}

// A quoted "cancel" is not the keyword, and as it is no number either, it is refused. Row 0 is
// accepted.
HostCommandResult parsePick(const Word& arg) {
    if (!arg.quoted && arg.text == "cancel") return made(Kind::pick, "cancel");
    auto row = wholeNumber(arg);
    if (!row) return refused("not a row of the picker: " + arg.text);
    return made(Kind::pick, {}, *row);
}

// Reads a signed decimal from -bound to bound, both ends included. Unlike seconds it lets
// negatives through, for the south and west.
std::optional<double> degrees(const Word& word, double bound) {
    if (word.quoted || word.text.empty()) return std::nullopt;
    double value = 0;
    auto [end, ec] = std::from_chars(word.text.data(), word.text.data() + word.text.size(), value);
    if (ec != std::errc() || end != word.text.data() + word.text.size()) return std::nullopt;
    if (!std::isfinite(value) || value < -bound || value > bound) return std::nullopt;
    return value;
}

HostCommandResult parseLocate(const std::vector<Word>& args) {
    if (args.size() == 1 && !args[0].quoted && args[0].text == "fail") return made(Kind::locate, "fail");
    if (args.size() == 2) {
        // Latitude comes first and has the tighter bound, so `locate 100 35` is refused while
        // `locate 35 100` is a fix. If either value fails, the usage answers for both.
        auto latitude = degrees(args[0], 90);
        auto longitude = degrees(args[1], 180);
        if (latitude && longitude) {
            auto result = made(Kind::locate);
            result.command.latitude = *latitude;
            result.command.longitude = *longitude;
            return result;
        }
    }
    return refused("usage: locate LATITUDE LONGITUDE (degrees, -90..90 and -180..180) | locate fail");
}

// Matches the keywords together with the number of words, so a missing or surplus word ends at the
// usage. The keywords have to be bare; the text that is checked may be quoted or not.
HostCommandResult parseExpect(const std::vector<Word>& args) {
    if (args.size() == 2 && args[0].text == "screen" && !args[0].quoted)
        return made(Kind::expectScreen, args[1].text);
    if (args.size() == 2 && args[0].text == "text" && !args[0].quoted)
        return made(Kind::expectText, args[1].text);
    if (args.size() == 3 && args[0].text == "no" && args[1].text == "text" && !args[0].quoted &&
        !args[1].quoted)
        return made(Kind::expectNoText, args[2].text);
    if (args.size() == 3 && args[0].text == "effect" && !args[0].quoted && !args[1].quoted &&
        HostEffects::isKind(args[1].text)) {
        auto result = made(Kind::expectEffect, args[2].text);
        result.command.name = args[1].text;
        return result;
    }
    // Reached when the kind is unknown or quoted, since the branch above took the valid ones. It
    // names the kind instead of giving the general usage.
    if (args.size() == 3 && args[0].text == "effect" && !args[0].quoted)
        return refused("usage: expect effect KIND \"TEXT\"; no effect is of the kind " + args[1].text +
                       " (open, refused, banner, share, player, … as effects lists them)");
    return refused(
        "usage: expect screen CLASS | expect text \"TEXT\" | expect no text \"TEXT\" | expect effect KIND "
        "\"TEXT\"");
}

// Needs at least one word, the command's name. Commands without arguments are tried first, then
// those that count their own arguments, and what is left takes exactly one.
HostCommandResult parseWords(const std::vector<Word>& words) {
    const std::string& name = words.front().text;
    std::vector<Word> args(words.begin() + 1, words.end());
    struct Bare {
        const char* name;
        Kind kind;
    };
    // A new command without arguments needs just a row here, and the refusal of surplus arguments
    // comes with it.
    static constexpr Bare bare[] = {
        {"dump", Kind::dump},         {"back", Kind::back},       {"pull", Kind::pull},
        {"activate", Kind::activate}, {"effects", Kind::effects}, {"menu", Kind::menu},
        {"enter", Kind::enter},       {"quit", Kind::quit},       {"help", Kind::help}};
    for (const auto& candidate : bare) {
        if (name != candidate.name) continue;
        if (!args.empty()) return refused(name + " takes no arguments");
        return made(candidate.kind);
    }
    if (name == "select") return parseSelect(args);
    if (name == "expect") return parseExpect(args);
    if (name == "scroll") return parseScroll(args);
    if (name == "swipe") return parseSwipe(args);
    if (name == "locate") return parseLocate(args);
    // From here on there is exactly one argument, which lets the code below take args.front()
    // unchecked. A new command with several arguments must therefore be dispatched above this
    // test.
    if (args.size() != 1) {
        // Names the commands handled below, so that a wrong count is told apart from an unknown
        // name. One left out would still work with one argument, but be called unknown with two.
        if (name == "tap" || name == "type" || name == "focus" || name == "tab" || name == "wait" ||
            name == "push" || name == "scan" || name == "pick" || name == "pan" || name == "rate")
            return refused(name + " takes one argument; put a text with spaces in double quotes");
        return refused("unknown command: " + name);
    }
    const Word& arg = args.front();
    if (name == "tap") return parseTap(arg);
    if (name == "type") return made(Kind::type, arg.text);
    if (name == "focus") {
        // As with tap, a bare number means a numbered control and anything else a text: `focus 2`
        // against `focus "2"`.
        if (auto number = arg.quoted ? std::nullopt : wholeNumber(arg)) {
            if (*number == 0) return refused("controls are numbered from 1");
            return made(Kind::focus, {}, *number);
        }
        return made(Kind::focus, arg.text);
    }
    if (name == "push") return made(Kind::push, arg.text);
    if (name == "scan") return made(Kind::scan, arg.text);
    if (name == "pick") return parsePick(arg);
    if (name == "pan") {
        if (arg.quoted || (arg.text != "down" && arg.text != "up")) return refused("usage: pan down|up");
        return made(Kind::pan, arg.text);
    }
    if (name == "rate") {
        auto stars = wholeNumber(arg);
        if (!stars || *stars == 0) return refused("usage: rate STARS (from 1)");
        return made(Kind::rate, {}, *stars);
    }
    if (name == "tab") {
        // Tabs count from 0, so unlike control numbers and stars, zero is let through.
        auto index = wholeNumber(arg);
        if (!index) return refused("not a tab index: " + arg.text);
        return made(Kind::tab, {}, *index);
    }
    if (name == "wait") {
        auto value = seconds(arg);
        if (!value) return refused("not a number of seconds: " + arg.text);
        auto result = made(Kind::wait);
        result.command.seconds = *value;
        return result;
    }
    return refused("unknown command: " + name);
}

}  // namespace

// Does not throw for a bad line: the error of the result carries the reason, worded for the person
// who typed it.
HostCommandResult parseHostCommand(std::string_view line) {
    auto split = splitWords(line);
    if (split.error) return refused(*split.error);
    if (split.words.empty()) return made(Kind::nothing);
    const Word& first = split.words.front();
    // Reading the first character is fine because a bare word is not empty; the quoted flag is
    // tested first since a quoted one may be.
    if (!first.quoted && first.text[0] == '#') return made(Kind::nothing);
    if (first.quoted) return refused("a command starts with its name");
    return parseWords(split.words);
}

// Nothing ties this text to parseWords, so a command added or changed there has to be changed here
// by hand. Neighbouring literals join into one string: just \n ends a printed line, and some
// entries are split over two literals.
std::string hostCommandHelp() {
    // One line a command: the form, what it does, an example.
    return "dump                   print the screen again                           dump\n"
           "tap TEXT|#TAG|N        tap what shows or is named TEXT, has tag TAG or  tap 3, tap \"ورود\"\n"
           "                       is numbered N, as a finger would\n"
           "focus TEXT|N           focus the field showing or named TEXT, or        focus \"ایمیل\"\n"
           "                       numbered N\n"
           "type TEXT              type into the focused field                      type \"demo1234\"\n"
           "enter                  press return on the focused field, as to search  enter\n"
           "select [SECTION] ROW   select a row, scrolling to it first              select 0 12\n"
           "scroll down|up [ROWS]  scroll the list a page, or that many rows        scroll down 5\n"
           "scroll ROWS            bring that many more rows of the list on screen  scroll 3\n"
           "pull                   pull the list down to refresh it                 pull\n"
           "back                   go back a screen; without a back button, tap     back\n"
           "                       the close or cancel of the screen, sheet or\n"
           "                       alert; close the side menu\n"
           "tab INDEX              select a tab, counted as the screen lists them   tab 0\n"
           "menu                   open the side menu, or close it                  menu\n"
           "wait SECONDS           let time pass; changes show as they happen       wait 5\n"
           "push FILE              open a push message (JSON file, see samples)     push product.json\n"
           "scan CODE|FILE         give the open scanner a code, or the one that a  scan 6260100110014\n"
           "                       barcode or QR image (PNG, JPEG) holds            scan "
           "samples/sku-barcode.png\n"
           "pick ROW|cancel        choose a row of the picker sheet or open wheel   pick 2, pick cancel\n"
           "swipe [SECTION] ROW ACTION  swipe a row, tap an action (title or number)  swipe 0 \"➕\", swipe 1 "
           "2\n"
           "pan down|up            drag what takes drags (the quick cart's panel)   pan down\n"
           "rate STARS             set the rating on screen by tapping that star    rate 4\n"
           "locate LAT LON|fail    give the device a position fix, or a failed one  locate 35.6997 "
           "51.338\n"
           "activate               come back to the app, as from the browser        activate\n"
           "effects                list what left the app: opens, banners, shares   effects\n"
           "expect screen|text|no text  check the screen, for scripts               expect text \"سبد "
           "خرید\"\n"
           "expect effect KIND TEXT     check what left the app, for scripts        expect effect open "
           "\"https://…\"\n"
           "quit                   leave (Ctrl-C too)                               quit\n"
           "help                   this list                                        help\n";
}

}  // namespace kit
