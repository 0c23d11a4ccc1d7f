#pragma once

#include <functional>
#include <ostream>
#include <streambuf>
#include <string>

namespace kit {

// A stream over another that shows what is written to it in display order (VisualText::screen): whole
// lines are held until the stream is flushed, so each screen is aligned as one; a last line without its
// line break (the prompt) goes out as it is.
class VisualOutput : public std::ostream {
  public:
    // `width` gives the terminal's columns at each flush; 0 aligns nothing.
    VisualOutput(std::ostream& target, std::function<int()> width);
    ~VisualOutput() override;
    VisualOutput(const VisualOutput&) = delete;
    VisualOutput& operator=(const VisualOutput&) = delete;

  private:
    class Buffer : public std::streambuf {
      public:
        Buffer(std::ostream& target, std::function<int()> width);
        int sync() override;

      private:
        int_type overflow(int_type c) override;
        std::streamsize xsputn(const char* text, std::streamsize count) override;

        std::ostream& target_;
        std::function<int()> width_;
        std::string held_;
    };

    Buffer buffer_;
};

}  // namespace kit
