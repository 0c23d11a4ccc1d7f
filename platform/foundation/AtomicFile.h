#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kit {

// Whole-file reads and writes that a crash cannot half-finish: a write goes to a temporary file in the same
// folder, is flushed to disk and then renamed over the old file, so readers see the old or the new bytes,
// never a mix. Files are owner-only (0600). No call throws. A temporary file left by a write that was
// killed is removed when the same file is next read or written.
class AtomicFile {
  public:
    // False when anything fails; the old file is then left as it was.
    static bool write(const std::string& path, std::string_view bytes);
    // None when the file is missing or cannot be read.
    static std::optional<std::string> read(const std::string& path);
    // Moves an unreadable file aside to "<path>.corrupt-<unix time>" (with a counter when that name is
    // taken) and gives the new name; none when it cannot be moved.
    static std::optional<std::string> quarantine(const std::string& path);
};

}  // namespace kit
