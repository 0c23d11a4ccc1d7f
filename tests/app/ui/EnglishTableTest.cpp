/*
 * Scans the app's sources with a small C++ literal reader, keeps the texts that hold Persian
 * letters and looks each one up in the English JSON table. The reader has to rebuild a text as the
 * compiler would, joined and unescaped, because the result is the exact key for the lookup. The
 * first tests check the reader and the letter test, which the later ones build on. The last ones
 * check the table in both directions, its entries and the list of exceptions, without running any
 * app code.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

// The English table against the app's own sources: every Persian text written in app/ is a text of the
// app's screens, so each needs its English entry; the few that never reach a screen are named below with
// the reason. Texts of the shop (options, pages, products) are not in the sources and are not checked.
namespace {

namespace fs = std::filesystem;

struct Literal {
    // Counted from 1; for joined literals it is the line where the first piece opens.
    int line = 0;
    std::string text;
};

// The lead byte holds the length mark and the top bits, and each further byte holds six bits.
// U+200C, for example, falls in the three-byte range: 0xE0 | 2, 0x80 | 0 and 0x80 | 0x0C give E2
// 80 8C.
void appendUtf8(std::string& out, unsigned long point) {
    if (point < 0x80) {
        out += static_cast<char>(point);
    } else if (point < 0x800) {
        out += static_cast<char>(0xC0 | (point >> 6));
        out += static_cast<char>(0x80 | (point & 0x3F));
    } else if (point < 0x10000) {
        out += static_cast<char>(0xE0 | (point >> 12));
        out += static_cast<char>(0x80 | ((point >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (point & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (point >> 18));
        out += static_cast<char>(0x80 | ((point >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((point >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (point & 0x3F));
    }
}

// The text an ordinary literal's body stands for, escapes resolved.
std::string unescape(std::string_view body) {
    std::string out;
    for (std::size_t i = 0; i < body.size(); ++i) {
        // A backslash with nothing after it escapes nothing and is kept.
        if (body[i] != '\\' || i + 1 == body.size()) {
            out += body[i];
            continue;
        }
        const char kind = body[++i];
        if (kind == 'u' || kind == 'U') {
            const std::size_t digits = kind == 'u' ? 4 : 8;
            // The digits start one past the u, and their number is fixed by its case. Adding that
            // number leaves i on the last digit, and the loop's own step moves past it. stoul
            // throws if no hex digit follows.
            appendUtf8(out, std::stoul(std::string(body.substr(i + 1, digits)), nullptr, 16));
            i += digits;
            continue;
        }
        switch (kind) {
            case 'n':
                out += '\n';
                break;
            case 't':
                out += '\t';
                break;
            case 'r':
                out += '\r';
                break;
            case '0':
                out += '\0';
                break;
            // An escaped quote, apostrophe or backslash stands for itself.
            default:
                out += kind;
        }
    }
    return out;
}

bool isWordChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

// Whether the R at `at` opens a raw literal: it stands alone or after an encoding prefix.
bool isRawPrefix(std::string_view source, std::size_t at) {
    // Walks back over the word that ends at the R. In u8R the part before it is "u8", so the
    // literal is raw; in BAR it is "BA", so the R merely ends a name and the quote opens an
    // ordinary literal.
    std::size_t start = at;
    while (start > 0 && isWordChar(source[start - 1])) --start;
    const auto word = source.substr(start, at - start);
    return word.empty() || word == "u8" || word == "u" || word == "U" || word == "L";
}

// The string literals of a C++ source, adjacent ones joined as the compiler joins them; comments and
// character literals skipped.
std::vector<Literal> stringLiterals(std::string_view source) {
    std::vector<Literal> found;
    bool joinable = false;  // only blanks since the last literal
    int line = 1;
    // back() is valid here because only this function sets joinable, right after found has gained
    // or extended an entry. A joined piece keeps the line of the first one.
    auto add = [&](int at, std::string text) {
        if (joinable) {
            found.back().text += text;
        } else {
            found.push_back({at, std::move(text)});
        }
        joinable = true;
    };
    std::size_t i = 0;
    while (i < source.size()) {
        const char c = source[i];
        if (source.substr(i, 2) == "//") {
            // Stops on the line end and not past it, so the newline is still counted below.
            // joinable is left alone: a comment between two literals does not part them.
            i = std::min(source.find('\n', i), source.size());
            continue;
        }
        if (source.substr(i, 2) == "/*") {
            // Newlines inside the comment are counted here, since the jump to its end skips the
            // general count. For a comment that is never closed, i lands past the end and the loop
            // stops.
            const auto end = std::min(source.find("*/", i + 2), source.size());
            line += static_cast<int>(std::count(source.begin() + i, source.begin() + end, '\n'));
            i = end + 2;
            continue;
        }
        // In 1'000 the apostrophe would otherwise open a character literal and swallow the code
        // after it. Hex digits are accepted because separators also occur in hex numbers.
        if (c == '\'' && i > 0 && std::isxdigit(static_cast<unsigned char>(source[i - 1]))) {
            ++i;  // a digit separator
            continue;
        }
        if (c == 'R' && source.substr(i + 1, 1) == "\"" && isRawPrefix(source, i)) {
            const auto open = source.find('(', i + 2);
            // The closing mark contains the delimiter between the quote and the bracket: for
            // R"x(b)x" it is )x". A plain )" inside the body therefore does not end such a
            // literal.
            const std::string close = ")" + std::string(source.substr(i + 2, open - i - 2)) + "\"";
            const auto end = std::min(source.find(close, open), source.size());
            // Kept before the body's newlines are added, so the literal is reported where it
            // opens. The body is taken as it stands, without resolving escapes.
            const int at = line;
            line += static_cast<int>(std::count(source.begin() + i, source.begin() + end, '\n'));
            add(at, std::string(source.substr(open + 1, end - open - 1)));
            i = end + close.size();
            continue;
        }
        if (c == '"' || c == '\'') {
            // The scan for the closing mark steps two characters at a backslash, so an escaped
            // quote does not end the literal.
            std::size_t j = i + 1;
            while (j < source.size() && source[j] != c && source[j] != '\n') j += source[j] == '\\' ? 2 : 1;
            if (c == '"') add(line, unescape(source.substr(i + 1, j - i - 1)));
            // A character literal gives no text but does part the strings around it.
            if (c == '\'') joinable = false;
            i = j + 1;
            continue;
        }
        if (c == '\n') ++line;
        // Any other visible character ends a run of joined literals: the comma in "c", "d" makes
        // them two texts.
        if (!std::isspace(static_cast<unsigned char>(c))) joinable = false;
        ++i;
    }
    return found;
}

// Whether the UTF-8 text holds a letter of the Persian (Arabic) script; digits alone are not a text.
bool hasPersianLetter(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The lead byte gives the length, and 0x7F >> length masks off its mark. For ش, bytes D8
        // B4, the length is 2, 0xD8 & 0x1F is 0x18, and (0x18 << 6) | 0x34 gives 0x0634.
        std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        unsigned long point = length == 1 ? lead : lead & (0x7F >> length);
        for (std::size_t k = 1; k < length && i + k < text.size(); ++k)
            point = (point << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        i += length;
        // Two digit sets lie inside the script's block, the Arabic-Indic and the Persian one; both
        // are left out.
        const bool digit = (point >= 0x0660 && point <= 0x0669) || (point >= 0x06F0 && point <= 0x06F9);
        const bool script = (point >= 0x0600 && point <= 0x06FF) || (point >= 0x0750 && point <= 0x077F) ||
                            (point >= 0xFB50 && point <= 0xFDFF) || (point >= 0xFE70 && point <= 0xFEFF);
        // Starting at 0x0621, hamza, skips the signs and punctuation at the head of the block,
        // such as the Arabic comma U+060C.
        if (script && !digit && point >= 0x0621) return true;
    }
    return false;
}

// Persian texts of the sources that never go to a screen; an empty text stands for the whole file.
struct NotOnScreen {
    // The path under app/ with forward slashes, as persianTextsOfTheApp writes it.
    const char* file;
    const char* text;
    const char* why;
};
// Texts are matched exactly, including the leading blank of " ها". An entry that no longer matches
// any source makes a test below fail, so it has to go together with its text.
constexpr NotOnScreen kNotOnScreen[] = {
    {"models/BillingAddressModel.cpp", "", "the built-in province names, kept as the shop keeps them"},
    {"cart/NewCartCheckout.cpp", "لوکیشن کاربر :", "goes to the seller in the order's note"},
    {"account/OrderHistoryViewController.cpp", " ها", "a Persian plural ending joined to another text"},
};

// Expects app/ to lie beside the resources directory. The macro's path must not end in a slash, as
// parent_path would then remove only the slash.
fs::path appSources() {
    return fs::path(TULVENMARK_RESOURCES_DIR).parent_path() / "app";
}

// A file that cannot be opened gives an empty text and no error; the callers' assertions have to
// notice it.
std::string fileText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Parsing runs without exceptions: a missing or broken file gives a discarded value, which fails
// the is_object assertions.
nlohmann::json englishTable() {
    return nlohmann::json::parse(fileText(fs::path(TULVENMARK_RESOURCES_DIR) / "i18n" / "en.json"), nullptr,
                                 false);
}

struct SourceText {
    std::string where;  // file:line under app/
    std::string file;
    std::string text;
};

std::vector<SourceText> persianTextsOfTheApp() {
    std::vector<SourceText> texts;
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(appSources())) {
        const auto extension = entry.path().extension();
        if (entry.is_regular_file() && (extension == ".cpp" || extension == ".h"))
            files.push_back(entry.path());
    }
    // Directory iteration has no fixed order; sorting keeps the list of missing texts the same
    // from run to run.
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
        const std::string relative = fs::relative(file, appSources()).generic_string();
        for (auto& literal : stringLiterals(fileText(file))) {
            if (!hasPersianLetter(literal.text)) continue;
            texts.push_back(
                {relative + ":" + std::to_string(literal.line), relative, std::move(literal.text)});
        }
    }
    return texts;
}

// Gives the address of the first matching entry in kNotOnScreen, or null. The address matters: one
// test uses it to tell which entry was hit.
const NotOnScreen* exclusionFor(const SourceText& text) {
    for (const auto& entry : kNotOnScreen) {
        if (text.file == entry.file && (std::string_view(entry.text).empty() || text.text == entry.text))
            return &entry;
    }
    return nullptr;
}

bool isBlank(char c) {
    return std::isspace(static_cast<unsigned char>(c));
}

// Same kinds, same member names, same lengths; texts may differ.
bool sameShape(const nlohmann::json& a, const nlohmann::json& b) {
    // Also fails when only one side could be parsed. Whole and floating numbers are different
    // types here, so 1 and 1.0 do not match.
    if (a.type() != b.type()) return false;
    if (a.is_object()) {
        // With equal sizes, finding each name of a in b proves that the two sets of names are the
        // same.
        if (a.size() != b.size()) return false;
        for (const auto& [key, value] : a.items()) {
            if (!b.contains(key) || !sameShape(value, b[key])) return false;
        }
        return true;
    }
    if (a.is_array()) {
        if (a.size() != b.size()) return false;
        for (std::size_t i = 0; i < a.size(); ++i) {
            if (!sameShape(a[i], b[i])) return false;
        }
        return true;
    }
    // Only strings may change in translation; numbers, booleans and null must be equal.
    return a.is_string() || a == b;
}

TEST(EnglishTableTest, StringLiterals_OfASource_AreReadAsTheCompilerJoinsThem) {
    // Covers joining across a line break, escapes, raw literals with and without a delimiter or
    // prefix, quotes inside comments and character literals, and a digit separator before a text.
    const struct {
        const char* source;
        std::vector<std::string> texts;
    } cases[] = {
        {R"(f("ورود");)", {"ورود"}},
        {R"(f("a" "b"
              "c", "d");)",
         {"abc", "d"}},
        {R"(f("say \"hi\"\\", "x\u200cy", "\u00a0");)", {"say \"hi\"\\", "x\xE2\x80\x8Cy", "\xC2\xA0"}},
        {"constexpr auto k = R\"({\"a\":\n\"\")\" R\"x(b)x\";", {"{\"a\":\n\"\"b"}},
        {"f(u8R\"(\"q\")\", LR\"(r)\"); BAR\"(x)\";", {"\"q\"", "r", "(x)"}},
        {"// \"not\" a text\n/* \"nor\" this */ g('\"', \"yes\");", {"yes"}},
        {"int n = 1'000; h(\"after\");", {"after"}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> texts;
        for (const auto& literal : stringLiterals(c.source)) texts.push_back(literal.text);
        EXPECT_EQ(texts, c.texts) << c.source;
    }
    const auto lines = stringLiterals("a\n/*\n*/\n\"x\";\nR\"(\n)\" \"y\";\n\"z\"");
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].line, 4);
    EXPECT_EQ(lines[1].line, 5);
    EXPECT_EQ(lines[2].line, 7);
}

TEST(EnglishTableTest, PersianLetters_AreTexts_PersianDigitsAloneAreNot) {
    EXPECT_TRUE(hasPersianLetter("ورود"));
    EXPECT_TRUE(hasPersianLetter("Cash On Delivery پرداخت"));
    EXPECT_TRUE(hasPersianLetter("ش"));
    EXPECT_FALSE(hasPersianLetter("۱۲۳"));
    EXPECT_FALSE(hasPersianLetter("Login ×"));
}

TEST(EnglishTableTest, EveryPersianTextOfTheApp_HasAnEnglishEntry) {
    const auto table = englishTable();
    ASSERT_TRUE(table.is_object()) << "en.json is not a table of texts";
    const auto texts = persianTextsOfTheApp();
    // Without this, a wrong source path or a reader that finds nothing would let the test pass
    // with nothing checked.
    ASSERT_FALSE(texts.empty()) << "no Persian text found under " << appSources();
    std::string missing;
    for (const auto& text : texts) {
        if (exclusionFor(text) || table.contains(text.text)) continue;
        // Gathers all gaps for one report. dump writes the text quoted and escaped as JSON, ready
        // to be used as a key in the table.
        missing += "\n  " + text.where + ": " + nlohmann::json(text.text).dump();
    }
    EXPECT_TRUE(missing.empty()) << "texts without an entry in resources/i18n/en.json:" << missing;
}

TEST(EnglishTableTest, EveryTextLeftOutOfTheTable_IsStillInTheSources) {
    const auto texts = persianTextsOfTheApp();
    for (const auto& entry : kNotOnScreen) {
        // Compares addresses, so an entry counts as used only if it is the first match for some
        // text; one fully covered by an earlier entry fails too.
        const bool used = std::any_of(texts.begin(), texts.end(),
                                      [&](const SourceText& text) { return exclusionFor(text) == &entry; });
        EXPECT_TRUE(used) << entry.file << " " << entry.text << " is left out of the table but is gone";
    }
}

TEST(EnglishTableTest, EnglishEntries_AreEnglish_KeepTheirEdgesAndShape) {
    const auto table = englishTable();
    ASSERT_TRUE(table.is_object());
    for (const auto& [key, value] : table.items()) {
        const std::string shown = nlohmann::json(key).dump();
        ASSERT_TRUE(value.is_string()) << shown;
        const auto english = value.get<std::string>();
        EXPECT_FALSE(english.empty()) << shown;
        EXPECT_FALSE(hasPersianLetter(english)) << shown << " is still Persian: " << english;
        // front and back below need at least one character; the empty text has already been
        // reported.
        if (english.empty()) continue;
        // Texts joined to a value keep the blank that parts them.
        if (isBlank(key.front())) {
            // Checked one way only: a blank at the key's edge must be kept, while an extra blank
            // in the English text is not reported.
            EXPECT_TRUE(isBlank(english.front())) << shown << " -> " << english;
        }
        if (isBlank(key.back())) {
            EXPECT_TRUE(isBlank(english.back())) << shown << " -> " << english;
        }
        // Some keys may themselves be JSON. An ordinary sentence does not parse and gives a
        // discarded value, which is not structured, so only objects and arrays go on to the shape
        // check.
        const auto parsed = nlohmann::json::parse(key, nullptr, false);
        if (parsed.is_structured()) {
            const auto translated = nlohmann::json::parse(english, nullptr, false);
            EXPECT_TRUE(sameShape(parsed, translated)) << shown << " -> " << english;
        }
    }
}

}  // namespace
