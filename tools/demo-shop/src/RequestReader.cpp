/*
 * Parses HTTP/1.x requests from bytes that arrive in pieces of any size. add appends to a buffer
 * and advance moves through Head and Body to Complete or Failed, with pos_ marking how much of the
 * buffer is used up. Head parsing also chooses how the body is framed: by a length or in chunks.
 * take hands over the finished request and resets the parsing state but keeps unread bytes, so a
 * following request already in the buffer is parsed at the next add, even one with no bytes.
 */
#include "RequestReader.h"

#include <algorithm>
#include <cctype>
#include <limits>

namespace demo_shop {

namespace {

// A chunk-size line longer than this is not a size.
constexpr std::size_t kMaxChunkLine = 1024;
// Consumed bytes are dropped from the buffer once this many have gathered.
constexpr std::size_t kCompactAt = 64 * 1024;

std::string lowerCase(std::string_view text) {
    std::string lower(text);
    // The cast matters: tolower is undefined for a negative char, which bytes above 127 can be.
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

std::string_view trimmedView(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// The characters allowed in a method or header name. Blanks, colons and empty text fail.
bool isToken(std::string_view text) {
    static constexpr std::string_view kSpecials = "!#$%&'*+-.^_`|~";
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || kSpecials.find(c) != std::string_view::npos;
    });
}

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// %XX sequences become their byte; a broken sequence stays as it was sent.
std::string decoded(std::string_view text, bool plusIsSpace) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // Both digits must lie inside the text, so "%41" becomes "A" while "%4" at the end is
        // kept. Decoding is a single pass: "%2541" gives "%41" and not "A".
        if (c == '%' && i + 2 < text.size() && hexValue(text[i + 1]) >= 0 && hexValue(text[i + 2]) >= 0) {
            out.push_back(static_cast<char>(hexValue(text[i + 1]) * 16 + hexValue(text[i + 2])));
            i += 2;
        } else {
            out.push_back(plusIsSpace && c == '+' ? ' ' : c);
        }
    }
    return out;
}

// Splits at & and at the first = before decoding, so an encoded "%26" or "%3D" stays part of its
// name or value. "a=1&&b" gives a with "1" and b with an empty value; repeated names are all kept.
void addFields(std::string_view text, std::multimap<std::string, std::string>& params) {
    while (!text.empty()) {
        const auto end = std::min(text.find('&'), text.size());
        const std::string_view pair = text.substr(0, end);
        // For the last pair end is already the text size, so the step past the & is clipped to
        // stay in range.
        text.remove_prefix(std::min(end + 1, text.size()));
        if (pair.empty()) continue;
        const auto equals = pair.find('=');
        params.emplace(decoded(pair.substr(0, equals), true), equals == std::string_view::npos
                                                                  ? std::string()
                                                                  : decoded(pair.substr(equals + 1), true));
    }
}

// Digits only, at most 19 of them so the value fits.
bool parseLength(std::string_view text, std::size_t& length) {
    if (text.empty() || text.size() > 19) return false;
    length = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        length = length * 10 + static_cast<std::size_t>(c - '0');
    }
    return true;
}

bool parseChunkSize(std::string_view line, std::size_t& size) {
    // Anything after a semicolon is a chunk extension and is ignored: "1a;x=1" is 26.
    line = trimmedView(line.substr(0, line.find(';')));
    // Fifteen hex digits are 60 bits, so the sum below cannot overflow a 64-bit size.
    if (line.empty() || line.size() > 15) return false;
    size = 0;
    for (char c : line) {
        const int digit = hexValue(c);
        if (digit < 0) return false;
        size = size * 16 + static_cast<std::size_t>(digit);
    }
    return true;
}

}  // namespace

// Finds the first header of that name. The stored names are already lower case, so only the
// argument is converted. A missing header and an empty one both give an empty string.
std::string HttpRequest::header(std::string_view name) const {
    const std::string lower = lowerCase(name);
    for (const auto& [key, value] : headers) {
        if (key == lower) return value;
    }
    return std::string();
}

RequestReader::RequestReader(std::size_t maxHead, std::size_t maxBody)
    : maxHead_(maxHead), maxBody_(maxBody) {}

RequestReader::State RequestReader::add(std::string_view bytes) {
    if (state_ == State::Failed) return state_;
    // A fully used buffer is simply cleared. Otherwise the used part is cut only once it is large,
    // because erasing moves the remaining bytes. headScanned_ counts from pos_, so it stays right
    // after either step.
    if (pos_ == buffer_.size()) {
        buffer_.clear();
        pos_ = 0;
    } else if (pos_ >= kCompactAt) {
        buffer_.erase(0, pos_);
        pos_ = 0;
    }
    buffer_.append(bytes);
    advance();
    return state_;
}

// Call it once add has returned Complete. Each parsing field is reset, since leftovers such as
// length_ or chunked_ would misframe the next request; buffer_ and pos_ stay as they are.
HttpRequest RequestReader::take() {
    HttpRequest done = std::move(request_);
    request_ = HttpRequest();
    state_ = State::Head;
    headScanned_ = 0;
    expectsContinue_ = false;
    chunked_ = false;
    length_ = 0;
    chunk_ = Chunk::Size;
    trailerBytes_ = 0;
    return done;
}

void RequestReader::advance() {
    // Two separate checks, so a head that ends in this call goes straight on to the body. A
    // request without a body completes here too, as a length of 0 is met at once.
    if (state_ == State::Head) readHead();
    if (state_ == State::Body) readBody();
}

void RequestReader::fail(int status) {
    state_ = State::Failed;
    failure_ = status;
}

void RequestReader::readHead() {
    // Empty lines before a request line are allowed between kept-alive requests.
    if (headScanned_ == 0) {
        while (pos_ < buffer_.size() && (buffer_[pos_] == '\r' || buffer_[pos_] == '\n')) ++pos_;
    }
    // Resumes near the end of what was already searched. It steps back because the line feed that
    // begins the closing blank line may have come last time, with the rest arriving only now.
    const std::size_t from = pos_ + (headScanned_ >= 3 ? headScanned_ - 3 : 0);
    for (std::size_t at = buffer_.find('\n', from); at != std::string::npos;
         at = buffer_.find('\n', at + 1)) {
        std::size_t end = std::string::npos;
        // The head ends at a line feed followed by an empty line, written either as a bare line
        // feed or as CR LF.
        if (at + 1 < buffer_.size() && buffer_[at + 1] == '\n') end = at + 2;
        if (at + 2 < buffer_.size() && buffer_[at + 1] == '\r' && buffer_[at + 2] == '\n') end = at + 3;
        if (end == std::string::npos) continue;
        if (end - pos_ > maxHead_) return fail(431);
        // A view into buffer_, valid because nothing changes the buffer while the head is parsed.
        const std::string_view head(buffer_.data() + pos_, end - pos_);
        pos_ = end;
        if (!parseHead(head)) return;
        state_ = State::Body;
        return;
    }
    headScanned_ = buffer_.size() - pos_;
    // An unfinished head is held to the same limit, so a sender that never ends it cannot grow the
    // buffer without bound.
    if (headScanned_ > maxHead_) fail(431);
}

bool RequestReader::parseHead(std::string_view head) {
    bool first = true;
    while (!head.empty()) {
        const auto end = head.find('\n');
        std::string_view line = head.substr(0, end);
        // The head handed in ends with a line feed, so one is found on each round and end + 1
        // stays in range.
        head.remove_prefix(end + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (first) {
            if (!parseRequestLine(line)) return false;
            first = false;
            continue;
        }
        if (line.empty()) break;
        const auto colon = line.find(':');
        // A folded line (starting with blank space) or a name with blanks is refused, as RFC 9112 allows.
        if (colon == std::string_view::npos || !isToken(line.substr(0, colon))) {
            fail(400);
            return false;
        }
        request_.headers.emplace_back(lowerCase(line.substr(0, colon)),
                                      std::string(trimmedView(line.substr(colon + 1))));
    }
    // Framing waits until all headers are stored, as it depends on several of them in combination.
    return chooseFraming();
}

bool RequestReader::parseRequestLine(std::string_view line) {
    const auto firstSpace = line.find(' ');
    const auto lastSpace = line.rfind(' ');
    // Equal positions mean one space or none, so a part is missing. Further spaces fall inside the
    // target and are refused below.
    if (firstSpace == std::string_view::npos || firstSpace == lastSpace) {
        fail(400);
        return false;
    }
    request_.method = std::string(line.substr(0, firstSpace));
    const std::string_view target = line.substr(firstSpace + 1, lastSpace - firstSpace - 1);
    const std::string_view version = line.substr(lastSpace + 1);
    if (!isToken(request_.method) || target.empty() || target.front() != '/' ||
        target.find(' ') != std::string_view::npos || version.rfind("HTTP/", 0) != 0) {
        fail(400);
        return false;
    }
    if (version != "HTTP/1.1" && version != "HTTP/1.0") {
        fail(505);
        return false;
    }
    const auto question = target.find('?');
    // The path is cut at the ? before decoding, so "%3F" remains part of it, and a plus sign in
    // the path stays a plus.
    request_.path = decoded(target.substr(0, question), false);
    if (question != std::string_view::npos) addFields(target.substr(question + 1), request_.params);
    // Only the default for the version; chooseFraming lets the Connection header change it.
    request_.keepAlive = version == "HTTP/1.1";
    return true;
}

bool RequestReader::chooseFraming() {
    const std::string connection = lowerCase(request_.header("Connection"));
    if (connection.find("close") != std::string::npos) request_.keepAlive = false;
    if (connection.find("keep-alive") != std::string::npos) request_.keepAlive = true;

    bool hasLength = false;
    for (const auto& [name, value] : request_.headers) {
        if (name != "content-length") continue;
        std::size_t length = 0;
        // Two lengths that differ cannot both frame the body.
        if (!parseLength(value, length) || (hasLength && length != length_)) {
            fail(400);
            return false;
        }
        hasLength = true;
        length_ = length;
    }
    const std::string encoding = lowerCase(request_.header("Transfer-Encoding"));
    if (!encoding.empty()) {
        // A length beside chunks is how requests are smuggled past a proxy; neither is trusted.
        if (hasLength) {
            fail(400);
            return false;
        }
        if (encoding != "chunked") {
            fail(501);
            return false;
        }
        chunked_ = true;
        // From here length_ holds the bytes still missing from the current chunk.
        length_ = 0;
    }
    // A stated length that is too big is refused before any body is read. Chunked bodies are
    // measured chunk by chunk in readChunks.
    if (!chunked_ && length_ > maxBody_) {
        fail(413);
        return false;
    }
    const bool hasBody = chunked_ || length_ > 0;
    expectsContinue_ = hasBody && lowerCase(request_.header("Expect")) == "100-continue";
    return true;
}

void RequestReader::readBody() {
    if (chunked_) {
        readChunks();
    } else if (buffer_.size() - pos_ >= length_) {
        request_.body.assign(buffer_, pos_, length_);
        pos_ += length_;
        finish();
    }
}

// Gives the next line without its ending, as a view that holds until the buffer changes. False
// means either that the line is incomplete, with pos_ unmoved, or that it is too long and the
// reader has failed; callers just return, since state_ tells the two apart.
bool RequestReader::nextLine(std::string_view& line, std::size_t limit) {
    const auto end = buffer_.find('\n', pos_);
    if (end == std::string::npos) {
        if (buffer_.size() - pos_ > limit) fail(400);
        return false;
    }
    line = std::string_view(buffer_.data() + pos_, end - pos_);
    if (line.size() > limit) {
        fail(400);
        return false;
    }
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    pos_ = end + 1;
    return true;
}

// Steps through chunk_ until the bytes run out; chunk_ and length_ keep the place between calls.
// For "5", "hello", "0" and an empty line it goes Size, Data, DataEnd, Size, Trailer and finish.
void RequestReader::readChunks() {
    std::string_view line;
    for (;;) {
        switch (chunk_) {
            case Chunk::Size:
                if (!nextLine(line, kMaxChunkLine)) return;
                if (!parseChunkSize(line, length_)) return fail(400);
                // Written as a subtraction because a sum could overflow. This check keeps the body
                // within maxBody_, so the difference cannot go below zero: with a limit of 100 and
                // 60 bytes read, a chunk of 41 is refused.
                if (length_ > maxBody_ - request_.body.size()) return fail(413);
                chunk_ = length_ == 0 ? Chunk::Trailer : Chunk::Data;
                break;
            case Chunk::Data: {
                const std::size_t got = std::min(length_, buffer_.size() - pos_);
                request_.body.append(buffer_, pos_, got);
                pos_ += got;
                length_ -= got;
                if (length_ > 0) return;
                chunk_ = Chunk::DataEnd;
                break;
            }
            case Chunk::DataEnd:
                // The line end after the data, refused at its first wrong byte.
                if (pos_ < buffer_.size() && buffer_[pos_] == '\r') {
                    // The CR is not consumed yet, so the next call sees it together with the byte
                    // that follows.
                    if (pos_ + 1 == buffer_.size()) return;
                    if (buffer_[pos_ + 1] != '\n') return fail(400);
                    ++pos_;
                }
                if (pos_ == buffer_.size()) return;
                if (buffer_[pos_] != '\n') return fail(400);
                ++pos_;
                chunk_ = Chunk::Size;
                break;
            case Chunk::Trailer:
                // Trailer fields are read past and dropped; together they count as head.
                if (!nextLine(line, maxHead_)) return;
                // The 2 stands for the line ending, so many tiny lines still reach the limit.
                trailerBytes_ += line.size() + 2;
                if (trailerBytes_ > maxHead_) return fail(431);
                if (line.empty()) return finish();
                break;
        }
    }
}

void RequestReader::finish() {
    // Matches the start of the value, so a charset after it does no harm. Form fields join the
    // query's fields in params, after those of the same name, and the raw body is kept.
    if (request_.header("Content-Type").rfind("application/x-www-form-urlencoded", 0) == 0) {
        addFields(request_.body, request_.params);
    }
    state_ = State::Complete;
}

}  // namespace demo_shop
