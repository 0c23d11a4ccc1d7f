#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "JsonRead.h"

namespace demo_shop {

// One JSON file of what the shop has learnt, in its state folder: replaced whole and atomically (a
// temporary file, flushed, then renamed over it), owner-only, so a shop killed mid-write finds the last
// whole state at its next start. An empty path keeps nothing.
class StateFile {
  public:
    enum class Replace { Allowed, Never };
    // The steps whose order keeps a write whole through a crash: the new bytes flushed to disk, then renamed
    // over the old file; a rename that must not replace anything sets an unreadable file aside. Each
    // answers whether it worked (errno says why not). Tests put in their own to see the order or make a
    // step fail, and put systemSteps() back.
    struct Steps {
        std::function<bool(int fd)> flush;
        std::function<bool(const std::filesystem::path& from, const std::filesystem::path& to, Replace)>
            rename;
    };
    static Steps systemSteps();
    static void setSteps(Steps steps);

    StateFile() = default;
    explicit StateFile(std::filesystem::path path);

    bool keeps() const { return !path_.empty(); }
    const std::filesystem::path& path() const { return path_; }

    // The stored value; none when there is no file yet, or when it cannot be read (not a regular file, not
    // JSON), in which case it is moved aside with a warning on standard error.
    std::optional<Json> read() const;
    // Moves a file whose content cannot be used aside, with a warning: to PATH.unreadable, or when that is
    // taken by an earlier one, PATH.unreadable-2, -3 …, so no copy replaces another.
    void setAside(const std::string& why) const;
    // Replaces the file with `value`; false, with a warning, when it cannot.
    bool write(const Json& value) const;

  private:
    std::filesystem::path path_;
};

}  // namespace demo_shop
