#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "foundation/PropertyList.h"
#include "net/IndexedMap.h"

namespace kit {

// The dynamic JSON value every reply arrives as and every JSON constructor reads. It never throws.
//
// Reading: a missing key, a wrong kind or a bad index gives a *missing* value; missing and null read as
// "", 0, 0.0, false and an empty list. exists() tells a present key (even one holding null) from a missing
// one.
//
// Conversions, fixed once for the whole app:
//  - an integral number read as text gives plain digits ("750", never "750.0"); another number gives its
//    shortest round-trip text; true/false read as text give "true"/"false"; objects and lists read as "";
//  - text read as an integer or a double must be a whole decimal number (surrounding blanks not allowed),
//    else 0; a fractional number read as an integer truncates toward zero (out of range gives 0);
//  - text read as a Boolean is true for "true", "1" or "yes" in any case; a number is true when non-zero.
//
// Objects keep the key order of the text they were parsed from.
//
// A value shares its parsed tree: lookups are cheap views into it, and copies do not copy the tree.
class JSON {
  public:
    // Ordered objects with a key index, so lookups do not grow with the object.
    using Tree = nlohmann::basic_json<IndexedMap>;
    // Tells whether a member's value is to be hidden, from its key.
    using KeyFilter = std::function<bool(std::string_view key)>;

    JSON();  // a missing value
    JSON(std::nullptr_t);
    JSON(const char* text);
    JSON(std::string text);
    JSON(std::string_view text);
    JSON(int number);
    JSON(std::int64_t number);
    JSON(std::uint64_t number);
    JSON(double number);
    JSON(bool value);
    JSON(unsigned int number) : JSON(static_cast<std::uint64_t>(number)) {}
    explicit JSON(Tree tree);

    // Builders.
    static JSON object();
    // An empty list. (A no-argument static array() cannot sit beside the array() reader below.)
    static JSON emptyArray();
    static JSON object(std::initializer_list<std::pair<std::string, JSON>> members);
    static JSON array(std::initializer_list<JSON> elements);
    static JSON array(const std::vector<JSON>& elements);

    // Parses bytes; anything that is not JSON (an empty text included) gives null. Top-level scalars are
    // accepted.
    static JSON parse(std::string_view bytes);
    // As parse(), but tells failure apart: none when the bytes are not JSON.
    static std::optional<JSON> parseStrict(std::string_view bytes);

    static JSON fromPropertyList(const PlistValue& value);
    // Null and missing give none; other kinds convert one to one (int, double and bool keep their kind).
    std::optional<PlistValue> toPropertyList() const;

    // Lookup.
    JSON operator[](std::string_view key) const;
    JSON operator[](const char* key) const { return (*this)[std::string_view(key)]; }
    JSON operator[](const std::string& key) const { return (*this)[std::string_view(key)]; }
    JSON operator[](std::size_t index) const;
    JSON operator[](int index) const;
    // A dotted path of keys: "data.homepage_config.elements".
    JSON at(std::string_view dottedPath) const;

    // Kinds.
    bool exists() const;  // false only for a missing value
    bool isNull() const;  // null or missing
    bool isObject() const;
    bool isArray() const;
    bool isString() const;
    bool isNumber() const;
    bool isInteger() const;
    bool isBool() const;

    // As a collection.
    std::optional<std::vector<JSON>> array() const;                               // none when not a list
    std::vector<JSON> arrayValue() const;                                         // empty when not a list
    std::optional<std::vector<std::pair<std::string, JSON>>> dictionary() const;  // none when not an object
    std::vector<std::pair<std::string, JSON>> dictionaryValue() const;
    std::size_t count() const;  // members of an object or elements of a list, else 0
    bool contains(std::string_view key) const { return (*this)[key].exists(); }

    // As a scalar, with the conversions above.
    std::optional<std::string> string() const;  // only when the value is text
    std::string stringValue() const;
    std::int64_t intValue() const;
    double doubleValue() const;
    bool boolValue() const;

    // Writing. Invalid UTF-8 is replaced, never thrown. A missing value writes as "null".
    std::string compact() const;
    std::string pretty() const;  // indented, one member per line
    // The bytes of masked(hidden, mask).pretty(), written without copying the tree.
    std::string pretty(const KeyFilter& hidden, std::string_view mask) const;
    // The same bytes, handed to `write` in pieces of about `piece` bytes as they are made, so that a large
    // tree never exists as one text.
    using PieceWriter = std::function<void(std::string_view piece)>;
    void writePretty(const KeyFilter& hidden, std::string_view mask, const PieceWriter& write,
                     std::size_t piece = 64 * 1024) const;
    // A copy in which every member whose key equals `key` (case-insensitive, at any depth) holds `mask`.
    JSON masked(std::string_view key, std::string_view mask) const;
    // A copy in which every member whose key `hidden` accepts (at any depth) holds `mask`.
    JSON masked(const KeyFilter& hidden, std::string_view mask) const;

    // Mutation (copy on write: other values sharing the tree are not changed).
    void set(std::string_view key, JSON value);
    void push(JSON value);
    void remove(std::string_view key);

    // The underlying node, for code that needs nlohmann directly (null when missing).
    const Tree& tree() const;

    bool operator==(const JSON& other) const;

  private:
    JSON(std::shared_ptr<const Tree> root, const Tree* node);
    Tree& mutableNode();
    Tree releaseTree();  // leaves this value missing

    std::shared_ptr<const Tree> root_;
    const Tree* node_ = nullptr;  // points into *root_; null means missing
};

}  // namespace kit
