#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "HttpRequest.h"

namespace demo_shop {

// Reads HTTP/1.x requests from the bytes of one connection as they arrive, a piece at a time, so a
// connection never needs a thread of its own while it sends. The head and the body are each held to a
// size limit that is checked while they are read, whatever the framing (a length, or chunks), so an
// oversized request is refused before it is stored whole. Bytes after a request stay for the next one.
class RequestReader {
  public:
    enum class State { Head, Body, Complete, Failed };

    RequestReader(std::size_t maxHead, std::size_t maxBody);

    // Adds received bytes and reads as far as they go.
    State add(std::string_view bytes);
    State state() const { return state_; }
    // The status to answer with once Failed (400, 413, 431, 501 or 505).
    int failure() const { return failure_; }
    // While in Body: the client asked to be told to go on before it sends the body.
    bool expectsContinue() const { return expectsContinue_; }
    // Whether any byte of the request now being read has arrived.
    bool started() const { return state_ != State::Head || pos_ < buffer_.size(); }
    // The request read so far (method and path are known once the head is read).
    const HttpRequest& request() const { return request_; }
    // Hands over the complete request and starts on the next with the bytes that followed it.
    HttpRequest take();

  private:
    enum class Chunk { Size, Data, DataEnd, Trailer };

    void advance();
    void readHead();
    bool parseHead(std::string_view head);
    bool parseRequestLine(std::string_view line);
    bool chooseFraming();
    void readBody();
    void readChunks();
    void finish();
    void fail(int status);
    // The next whole line from pos_ (without its line end), or false when it has not arrived yet.
    bool nextLine(std::string_view& line, std::size_t limit);

    const std::size_t maxHead_;
    const std::size_t maxBody_;
    std::string buffer_;
    std::size_t pos_ = 0;
    std::size_t headScanned_ = 0;  // bytes of the head already searched for its end
    State state_ = State::Head;
    int failure_ = 0;
    bool expectsContinue_ = false;
    bool chunked_ = false;
    std::size_t length_ = 0;  // the whole body by length, else the chunk's bytes still to come
    Chunk chunk_ = Chunk::Size;
    std::size_t trailerBytes_ = 0;
    HttpRequest request_;
};

}  // namespace demo_shop
