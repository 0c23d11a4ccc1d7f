#include <gtest/gtest.h>

#include <string>

#include "RequestReader.h"

namespace {

using demo_shop::HttpRequest;
using demo_shop::RequestReader;
using State = RequestReader::State;

constexpr std::size_t kMaxHead = 256;
constexpr std::size_t kMaxBody = 64;

// Feeds the bytes one at a time, as the slowest client would, and stops at the first answer.
State feedByteByByte(RequestReader& reader, const std::string& bytes) {
    State state = State::Head;
    for (char c : bytes) {
        state = reader.add(std::string_view(&c, 1));
        if (state == State::Complete || state == State::Failed) break;
    }
    return state;
}

TEST(RequestReaderTest, Request_WholeOrByteByByte_ReadsTheSame) {
    const struct {
        const char* name;
        std::string bytes;
        std::string body;
    } cases[] = {
        {"no body", "GET /a HTTP/1.1\r\nHost: x\r\n\r\n", ""},
        {"by length", "POST /a HTTP/1.1\r\nContent-Length: 5\r\n\r\nhello", "hello"},
        {"chunks",
         "POST /a HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n3\r\nhel\r\n2;ext=1\r\nlo\r\n0\r\n\r\n",
         "hello"},
        {"chunks with a trailer",
         "POST /a HTTP/1.1\r\nTransfer-Encoding: Chunked\r\n\r\n5\r\nhello\r\n0\r\nX: y\r\n\r\n", "hello"},
        {"bare line feeds", "POST /a HTTP/1.1\nContent-Length: 5\n\nhello", "hello"},
        {"exactly the body limit",
         "POST /a HTTP/1.1\r\nContent-Length: 64\r\n\r\n" + std::string(kMaxBody, 'b'),
         std::string(kMaxBody, 'b')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RequestReader whole(kMaxHead, kMaxBody);
        ASSERT_EQ(whole.add(c.bytes), State::Complete);
        EXPECT_EQ(whole.take().body, c.body);
        RequestReader slow(kMaxHead, kMaxBody);
        ASSERT_EQ(feedByteByByte(slow, c.bytes), State::Complete);
        EXPECT_EQ(slow.take().body, c.body);
    }
}

TEST(RequestReaderTest, Request_TheServerCannotTake_FailsWithItsStatus) {
    const std::string chunked = "POST /a HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n";
    const struct {
        const char* name;
        std::string bytes;
        int status;
    } cases[] = {
        {"no version", "GET /a\r\n\r\n", 400},
        {"not a path", "GET a HTTP/1.1\r\n\r\n", 400},
        {"another version", "GET /a HTTP/2.0\r\n\r\n", 505},
        {"a folded header", "GET /a HTTP/1.1\r\nX: a\r\n b\r\n\r\n", 400},
        {"a header without a colon", "GET /a HTTP/1.1\r\nX\r\n\r\n", 400},
        {"two lengths", "POST /a HTTP/1.1\r\nContent-Length: 1\r\nContent-Length: 2\r\n\r\n", 400},
        {"a length that is not a number", "POST /a HTTP/1.1\r\nContent-Length: -1\r\n\r\n", 400},
        {"a length beside chunks",
         "POST /a HTTP/1.1\r\nContent-Length: 3\r\nTransfer-Encoding: chunked\r\n\r\n", 400},
        {"another coding", "POST /a HTTP/1.1\r\nTransfer-Encoding: gzip\r\n\r\n", 501},
        {"a length past the limit", "POST /a HTTP/1.1\r\nContent-Length: 65\r\n\r\n", 413},
        {"a huge length", "POST /a HTTP/1.1\r\nContent-Length: 99999999999999999999\r\n\r\n", 400},
        {"a chunk past the limit", chunked + "41\r\n", 413},
        {"chunks past the limit", chunked + "40\r\n" + std::string(64, 'b') + "\r\n1\r\n", 413},
        {"a huge chunk size", chunked + "ffffffffffffffff\r\n", 400},
        {"a chunk size that is not hex", chunked + "zz\r\n", 400},
        {"a chunk without its line end", chunked + "1\r\nbX", 400},
        {"a head past the limit", "GET /a HTTP/1.1\r\nX: " + std::string(kMaxHead, 'a'), 431},
        {"a trailer past the limit", chunked + "0\r\nX: " + std::string(kMaxHead, 'a'), 400},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RequestReader reader(kMaxHead, kMaxBody);
        ASSERT_EQ(feedByteByByte(reader, c.bytes), State::Failed);
        EXPECT_EQ(reader.failure(), c.status);
    }
}

TEST(RequestReaderTest, Head_GivesThePathFieldsHeadersAndWhetherToKeepTheConnection) {
    RequestReader reader(kMaxHead, kMaxBody);
    ASSERT_EQ(
        reader.add(
            "POST /zephlon/pages/%D8%A2/?a=1&b=x+y%26&c HTTP/1.1\r\nCONTENT-type: "
            "application/x-www-form-urlencoded\r\nConnection: close\r\nContent-Length: 10\r\n\r\nd=%DB%B1&a"),
        State::Complete);
    const HttpRequest request = reader.take();
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.path, "/zephlon/pages/\xD8\xA2/");
    EXPECT_EQ(request.header("Content-Type"), "application/x-www-form-urlencoded");
    EXPECT_FALSE(request.keepAlive);
    const std::multimap<std::string, std::string> fields = {
        {"a", "1"}, {"a", ""}, {"b", "x y&"}, {"c", ""}, {"d", "\xDB\xB1"}};
    EXPECT_EQ(request.params, fields);

    for (const auto& [head, keepAlive] : {std::pair{"GET / HTTP/1.0\r\n\r\n", false},
                                          std::pair{"GET / HTTP/1.0\r\nConnection: keep-alive\r\n\r\n", true},
                                          std::pair{"GET / HTTP/1.1\r\n\r\n", true}}) {
        RequestReader next(kMaxHead, kMaxBody);
        ASSERT_EQ(next.add(head), State::Complete) << head;
        EXPECT_EQ(next.take().keepAlive, keepAlive) << head;
    }
}

TEST(RequestReaderTest, BytesAfterARequest_AreTheNextRequest) {
    RequestReader reader(kMaxHead, kMaxBody);
    ASSERT_EQ(reader.add("POST /1 HTTP/1.1\r\nContent-Length: 2\r\n\r\nabGET /2 HTTP/1.1\r\n"),
              State::Complete);
    EXPECT_EQ(reader.take().body, "ab");
    EXPECT_TRUE(reader.started()) << "the next request has begun";
    EXPECT_EQ(reader.add({}), State::Head);
    EXPECT_EQ(reader.add("\r\n"), State::Complete);
    EXPECT_EQ(reader.take().path, "/2");
    EXPECT_FALSE(reader.started());
}

TEST(RequestReaderTest, BodyAfterAskingToContinue_IsAwaitedWithTheFlagSet) {
    RequestReader reader(kMaxHead, kMaxBody);
    ASSERT_EQ(reader.add("POST /a HTTP/1.1\r\nExpect: 100-continue\r\nContent-Length: 2\r\n\r\n"),
              State::Body);
    EXPECT_TRUE(reader.expectsContinue());
    EXPECT_EQ(reader.add("ok"), State::Complete);
}

}  // namespace
