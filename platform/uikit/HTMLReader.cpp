/*
 * Scans the markup once from left to right, passing the text between tags and each tag it can read
 * to one Builder. The Builder keeps the open formatting as counters and a stack of links, and a
 * piece of text takes its attributes from that state at the moment it is emitted, so text and tags
 * have to arrive in document order. No tree is built: an unmatched closing tag leaves its counter
 * at zero or the link stack empty. finish() comes last and trims the end.
 */
#include "uikit/HTMLReader.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>
#include <vector>

#include "uikit/UIFont.h"

namespace kit {

namespace {

constexpr std::array<std::string_view, 4> kHiddenElements = {"head", "style", "script", "title"};
// The opening and the closing tag of these both ask for a line break, which is added when the text
// is not already at a line start: "<p>a</p><p>b</p>" gives "a", one break, "b".
constexpr std::array<std::string_view, 14> kBlockElements = {
    "p", "div", "li", "ul", "ol", "h1", "h2", "h3", "h4", "h5", "h6", "tr", "table", "blockquote"};

// The longest entity body read between "&" and ";".
constexpr std::size_t kMaxEntityLength = 11;

// The no-break space is left out, so "&nbsp;" survives the collapsing of white space.
bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

std::string lower(std::string_view text) {
    std::string out(text);
    // The lambda takes unsigned char because std::tolower is undefined for negative values, which
    // bytes above 0x7F become where char is signed.
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

template <std::size_t N>
bool isOneOf(const std::string& name, const std::array<std::string_view, N>& names) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

void appendUtf8(std::string& out, char32_t cp) {
    // Zero, surrogates and values past the Unicode range become U+FFFD, so the bytes appended are
    // valid UTF-8.
    if (cp == 0 || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = 0xFFFD;
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        // Three bytes carry 4, 6 and 6 bits: U+20AC gives E2, 82, AC.
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// The text an entity body (between "&" and ";") stands for; none for an unknown one.
std::optional<std::string> decodeEntity(std::string_view body) {
    struct Named {
        std::string_view name;
        char32_t cp;
    };
    static constexpr std::array<Named, 9> kNamed = {{{"amp", '&'},
                                                     {"lt", '<'},
                                                     {"gt", '>'},
                                                     {"quot", '"'},
                                                     {"apos", '\''},
                                                     {"nbsp", 0xA0},
                                                     {"zwnj", 0x200C},
                                                     {"zwj", 0x200D},
                                                     {"rlm", 0x200F}}};
    std::string out;
    if (body.size() > 1 && body[0] == '#') {
        bool hex = body[1] == 'x' || body[1] == 'X';
        std::string_view digits = body.substr(hex ? 2 : 1);
        // Eight hex digits fill 32 bits at most, so cp cannot overflow in the loop; values that
        // are too large are replaced in appendUtf8().
        if (digits.empty() || digits.size() > 8) return std::nullopt;
        char32_t cp = 0;
        for (char c : digits) {
            if (!(hex ? std::isxdigit(static_cast<unsigned char>(c))
                      : std::isdigit(static_cast<unsigned char>(c)))) {
                return std::nullopt;
            }
            // For "#x41" cp goes from 0 to 4 and then to 4 * 16 + 1 = 65, the letter A.
            cp = cp * (hex ? 16 : 10) +
                 static_cast<char32_t>(std::isdigit(static_cast<unsigned char>(c))
                                           ? c - '0'
                                           : std::tolower(static_cast<unsigned char>(c)) - 'a' + 10);
        }
        appendUtf8(out, cp);
        return out;
    }
    for (const auto& entity : kNamed) {
        if (entity.name == body) {
            appendUtf8(out, entity.cp);
            return out;
        }
    }
    // The caller then keeps the "&" as plain text and goes on with the character after it.
    return std::nullopt;
}

struct Tag {
    std::string name;
    bool closing = false;
    std::string href;
};

// Reads the tag that starts at `at` (on "<"); none when the text there is no tag. `next` is where the text
// continues: past the ">", or the end when the tag never closes.
std::optional<Tag> readTag(std::string_view html, std::size_t at, std::size_t& next) {
    std::size_t i = at + 1;
    Tag tag;
    if (i < html.size() && html[i] == '/') {
        tag.closing = true;
        ++i;
    }
    // A letter has to follow "<" or "</", so "a < b" and "<3" stay text. `next` is not written in
    // this case.
    if (i >= html.size() || !std::isalpha(static_cast<unsigned char>(html[i]))) return std::nullopt;
    std::size_t nameStart = i;
    while (i < html.size() && (std::isalnum(static_cast<unsigned char>(html[i])))) ++i;
    tag.name = lower(html.substr(nameStart, i - nameStart));
    // Attributes: only href is kept; quoted values may hold ">".
    while (i < html.size() && html[i] != '>') {
        // Skipping "/" here lets "<br/>" read the same as "<br>".
        if (isSpace(html[i]) || html[i] == '/') {
            ++i;
            continue;
        }
        // The key may be empty when the text starts with "=". That "=" is consumed below, so every
        // pass moves i forward and the loop ends.
        std::size_t keyStart = i;
        while (i < html.size() && !isSpace(html[i]) && html[i] != '=' && html[i] != '>') ++i;
        std::string key = lower(html.substr(keyStart, i - keyStart));
        std::string value;
        if (i < html.size() && html[i] == '=') {
            ++i;
            if (i < html.size() && (html[i] == '"' || html[i] == '\'')) {
                char quote = html[i++];
                std::size_t close = html.find(quote, i);
                // Without a closing quote the value takes the rest of the input, and the tag ends
                // there too.
                if (close == std::string_view::npos) close = html.size();
                value = html.substr(i, close - i);
                i = std::min(close + 1, html.size());
            } else {
                std::size_t valueStart = i;
                while (i < html.size() && !isSpace(html[i]) && html[i] != '>') ++i;
                value = html.substr(valueStart, i - valueStart);
            }
        }
        if (key == "href") tag.href = value;
    }
    next = std::min(i + 1, html.size());
    return tag;
}

// Holds the state between tags. Text goes through text(), which collapses blanks, and then emit(),
// which attaches the attributes; bullets and line breaks go to emit() directly, so they are not
// collapsed.
class Builder {
  public:
    explicit Builder(const HTMLReadingOptions& options)
        : options_(options),
          regular_(UIFont::defaultFont(options.fontSize)),
          bold_(UIFont::boldSystemFont(options.fontSize)
                    .value_or(*UIFont::named(UIFont::platformBoldFace, options.fontSize))) {}

    void text(std::string_view chunk) {
        if (hidden_ > 0) return;
        std::string out;
        for (std::size_t i = 0; i < chunk.size(); ++i) {
            char c = chunk[i];
            if (isSpace(c)) {
                // A blank is remembered rather than written, so a run of blanks counts once, even
                // across tags. In "a <b>b</b>" the space is written with the "b" and takes its
                // bold face.
                pendingSpace_ = true;
                continue;
            }
            // Text collected in this call is not in out_ yet, so the line start is judged from
            // `out` first and from out_ when `out` is empty.
            bool lineStart = out.empty() ? atLineStart() : out.back() == '\n';
            if (pendingSpace_ && !lineStart) out += ' ';
            pendingSpace_ = false;
            if (c == '&') {
                // Only a short window is searched, so a long run of "&" without ";" stays linear.
                const std::size_t semi = chunk.substr(i + 1, kMaxEntityLength + 1).find(';');
                if (semi != std::string_view::npos) {
                    if (auto decoded = decodeEntity(chunk.substr(i + 1, semi))) {
                        out += *decoded;
                        // Moves to the ";", which the loop's ++i then passes. For "&lt;" semi is 2
                        // and i advances by 3.
                        i += semi + 1;
                        continue;
                    }
                }
            }
            out += c;
        }
        emit(out);
    }

    void tag(const Tag& tag) {
        if (isOneOf(tag.name, kHiddenElements)) {
            // A count rather than a flag, so a title inside head does not end the hiding when it
            // closes. A stray closing tag stops at zero.
            hidden_ = std::max(0, hidden_ + (tag.closing ? -1 : 1));
            return;
        }
        // This follows the test for hidden elements, since their closing tags must still be
        // counted while text is hidden.
        if (hidden_ > 0) return;
        if (tag.name == "br") return lineBreak(true);
        if (tag.name == "b" || tag.name == "strong")
            boldDepth_ = std::max(0, boldDepth_ + (tag.closing ? -1 : 1));
        if (tag.name == "i" || tag.name == "em")
            italicDepth_ = std::max(0, italicDepth_ + (tag.closing ? -1 : 1));
        if (tag.name == "a") {
            if (tag.closing) {
                if (!links_.empty()) links_.pop_back();
            } else {
                // A link without href is pushed as an empty string, so that its closing tag pops
                // its own entry and not that of an outer link.
                links_.push_back(tag.href);
            }
        }
        if (isOneOf(tag.name, kBlockElements)) {
            lineBreak(false);
            if (tag.name == "li" && !tag.closing) emit("\u2022 ");
        }
    }

    NSAttributedString finish() {
        // Trailing breaks and spaces come from closing blocks, not from the text.
        std::size_t end = out_.length();
        // Positions are UTF-16 units. substring() widens to whole characters, so half of a
        // surrogate pair comes back as the full character and stops the loop.
        while (end > 0) {
            std::string last = out_.substring({end - 1, 1});
            if (last != "\n" && last != " ") break;
            --end;
        }
        out_.deleteCharacters({end, out_.length() - end});
        return out_;
    }

  private:
    bool atLineStart() const { return out_.length() == 0 || out_.string().back() == '\n'; }

    void lineBreak(bool always) {
        // A blank before a break is dropped, so a line does not end in a collapsed space.
        pendingSpace_ = false;
        if (always || !atLineStart()) emit("\n");
    }

    void emit(const std::string& chunk) {
        if (chunk.empty()) return;
        TextAttributes attributes;
        attributes.font = boldDepth_ > 0 ? bold_ : regular_;
        // The slant is an attribute of its own, not a font, so it combines with the bold face.
        if (italicDepth_ > 0) attributes.obliqueness = 0.2;
        // The innermost link decides; if it has no href, the text gets no link.
        if (!links_.empty() && !links_.back().empty()) attributes.link = links_.back();
        attributes.paragraphStyle = options_.paragraphStyle;
        out_.append(NSAttributedString(chunk, attributes));
    }

    // Held by reference, so the options have to outlive the builder, as they do within read().
    const HTMLReadingOptions& options_;
    UIFont regular_;
    UIFont bold_;
    NSMutableAttributedString out_;
    int hidden_ = 0;
    int boldDepth_ = 0;
    int italicDepth_ = 0;
    std::vector<std::string> links_;
    bool pendingSpace_ = false;
};

}  // namespace

NSAttributedString HTMLReader::read(std::string_view html, const HTMLReadingOptions& options) {
    Builder builder(options);
    std::size_t at = 0;
    while (at < html.size()) {
        std::size_t open = html.find('<', at);
        if (open == std::string_view::npos) open = html.size();
        builder.text(html.substr(at, open - at));
        if (open >= html.size()) break;
        // Tested before the general "<!" case because a comment may contain ">". A comment that is
        // not closed drops the rest of the input.
        if (html.compare(open, 4, "<!--") == 0) {
            std::size_t close = html.find("-->", open + 4);
            at = close == std::string_view::npos ? html.size() : close + 3;
            continue;
        }
        if (html.compare(open, 2, "<!") == 0 || html.compare(open, 2, "<?") == 0) {
            std::size_t close = html.find('>', open);
            at = close == std::string_view::npos ? html.size() : close + 1;
            continue;
        }
        std::size_t next = open + 1;
        if (auto tag = readTag(html, open, next)) {
            builder.tag(*tag);
            at = next;
        } else {
            // The "<" was no tag: it goes out as text, and scanning resumes right after it.
            builder.text("<");
            at = open + 1;
        }
    }
    return builder.finish();
}

}  // namespace kit
