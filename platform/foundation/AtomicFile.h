#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace kit {

// Whole-file reads and writes that a crash cannot half-finish: a write goes to a temporary file in the same
// folder, is flushed to disk and then renamed over the old file, so readers see the old or the new bytes,
// never a mix. Files are owner-only (0600). No call throws. A temporary file left by a write that was
// killed is removed when the same file is next read or written. Only a regular file is ever read: a link,
// FIFO, device or folder in its place reads as unreadable, and never blocks the read.
class AtomicFile {
  public:
    // The two steps whose order keeps a write whole through a crash: the temporary file flushed to disk,
    // then renamed over the old one. Each answers whether it worked. Tests put in their own to see the
    // order or make a step fail; resetPlatform() puts the system's back.
    struct Steps {
        std::function<bool(int fd)> flush;
        std::function<bool(const std::string& from, const std::string& to)> rename;
    };
    static Steps systemSteps();
    static void setSteps(Steps steps);

    // False when anything fails; the old file is then left as it was.
    static bool write(const std::string& path, std::string_view bytes);
    // None when the file is missing, is not a regular file or cannot be read.
    static std::optional<std::string> read(const std::string& path);
    // Moves an unreadable file aside to "<path>.corrupt-<unix time>" (with a counter when that name is
    // taken) and gives the new name; none when it cannot be moved.
    static std::optional<std::string> quarantine(const std::string& path);
};

}  // namespace kit
