#pragma once

#include <functional>
#include <ostream>
#include <streambuf>
#include <string>

#include "host/VisualText.h"

namespace kit {

// A stream over another that shows what is written to it in display order (VisualText::screen): whole
// lines are held until the stream is flushed, so each screen is aligned as one; a last line without its
// line break (the prompt) goes out as it is.
class VisualOutput : public std::ostream {
  public:
    // `width` gives the terminal's columns at each flush; 0 aligns nothing. `interface` gives the
    // interface's direction at each flush; none is right to left.
    VisualOutput(std::ostream& target, std::function<int()> width,
                 std::function<VisualText::Interface()> interface = {});
    ~VisualOutput() override;
    VisualOutput(const VisualOutput&) = delete;
    VisualOutput& operator=(const VisualOutput&) = delete;

  private:
    class Buffer : public std::streambuf {
      public:
        Buffer(std::ostream& target, std::function<int()> width,
               std::function<VisualText::Interface()> interface);
        int sync() override;

      private:
        int_type overflow(int_type c) override;
        std::streamsize xsputn(const char* text, std::streamsize count) override;

        std::ostream& target_;
        std::function<int()> width_;
        std::function<VisualText::Interface()> interface_;
        std::string held_;
    };

    Buffer buffer_;
};

}  // namespace kit
