#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "foundation/PropertyList.h"

namespace kit {

// Stored settings and records. The standard store lives in "defaults.json" in the data folder; tests get a
// memory store after every platform reset. Integer, double, Boolean, text, list and dictionary values come
// back as the kind they were stored as, also after a restart. Every change replaces the file atomically
// (owner-only), and a file that cannot be read is moved aside so the store starts empty instead of failing.
// Main thread only.
class UserDefaults {
  public:
    static UserDefaults& standard();

    // A store in memory only.
    UserDefaults();
    // A store over the given file, read now.
    explicit UserDefaults(std::string filePath);
    UserDefaults(const UserDefaults&) = delete;
    UserDefaults& operator=(const UserDefaults&) = delete;

    void useMemory();
    void useFile(std::string filePath);
    // "defaults.json" in DataDir::path(), read at the next use, so the data folder can be chosen first.
    void useDataDir();

    void set(PlistValue value, const std::string& key);
    void removeObject(const std::string& key);
    std::optional<PlistValue> object(const std::string& key) const;

    // None for a key never written or a value of another kind.
    std::optional<PlistDict> dictionary(const std::string& key) const;
    std::optional<PlistArray> array(const std::string& key) const;
    std::optional<std::string> string(const std::string& key) const;
    // Numbers and Booleans convert among themselves (a whole double reads as an integer, true as 1);
    // anything else gives 0 or false.
    std::int64_t integer(const std::string& key) const;
    double doubleValue(const std::string& key) const;
    bool boolValue(const std::string& key) const;

    // Retries a write that failed; false while the file still does not hold the values.
    bool synchronize();

  private:
    enum class Backing { Memory, File, DataFolder };
    explicit UserDefaults(Backing backing);

    void switchTo(Backing backing, std::string filePath);
    void ensureLoaded() const;
    void load() const;
    void persist();

    Backing backing_ = Backing::Memory;
    mutable std::string path_;
    mutable bool loaded_ = true;
    bool writeFailed_ = false;
    mutable PlistDict values_;
};

}  // namespace kit
