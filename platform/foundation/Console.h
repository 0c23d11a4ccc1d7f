#pragma once

#include <functional>
#include <string_view>

namespace kit {

// The app's console log. Lines go to standard error, because the terminal front end owns standard output.
// Thread-safe: lines from several threads never interleave.
class Console {
  public:
    using Sink = std::function<void(std::string_view line)>;

    // Writes the line and a line break to standard error in one write, or hands the line to the sink.
    static void print(std::string_view line);
    // Tests capture the log here; the sink gets each line without its line break.
    static void setSink(Sink sink);
    static void resetSink();
};

}  // namespace kit
