#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace kit {

// The app's console log. Lines go to standard error, because the terminal front end owns standard output.
// Thread-safe: lines from several threads never interleave.
class Console {
  public:
    using Sink = std::function<void(std::string_view line)>;
    // Takes the log's bytes in place of standard error: whole lines with their breaks, though a long entry
    // may come in several pieces. Called under the console's lock, from the logging thread or the writer's.
    using Output = std::function<void(std::string_view bytes)>;

    // Writes the line and a line break to standard error in one write, or hands the line to the sink.
    static void print(std::string_view line);
    // The same for several lines, together: no other line comes between them.
    static void printLines(const std::vector<std::string>& lines);
    // Lines that are costly to make (a whole reply): made and written on the log writer's thread, so the
    // caller does not wait for them. With a sink set they are made and handed over at once, as print does.
    static void printLater(std::function<std::vector<std::string>()> lines);

    // Where a streamed entry goes: text is added to the current line, which endLine() closes.
    class Lines {
      public:
        virtual ~Lines() = default;
        virtual void append(std::string_view text) = 0;
        virtual void endLine() = 0;
    };
    // As printLater, for an entry too large to hold as one text: it is made piece by piece on the log
    // writer's thread and standard error gets the pieces as they come, under the console's lock, so the
    // bytes are those printLines would write. A sink still gets each line whole.
    static void streamLater(std::function<void(Lines&)> entry);
    // The log file of a run: everything standard error would get goes here, made and written just as it
    // would be there (costly entries on the writer's thread). None gives standard error back.
    static void setOutput(Output output);
    static void resetOutput() { setOutput(nullptr); }
    // Tests capture the log here; the sink gets each line without its line break, at once, on the thread
    // that logs it. It goes before the output.
    static void setSink(Sink sink);
    static void resetSink();
};

}  // namespace kit
