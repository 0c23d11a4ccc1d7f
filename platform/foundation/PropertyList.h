/*
 * Holds one property-list value as a variant, with arrays and dictionaries nesting further values
 * by value, so copying one copies its whole tree. The constructors pick the kind, the is-methods
 * test it, and the typed reads return an empty optional or a null pointer on a mismatch instead of
 * throwing.
 */
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace kit {

// A property-list value as the defaults store keeps it. Integer, double and Boolean stay distinct kinds.
class PlistValue;
using PlistArray = std::vector<PlistValue>;
using PlistDict = std::map<std::string, PlistValue>;

class PlistValue {
public:
    using Storage = std::variant<std::int64_t, double, bool, std::string, PlistArray, PlistDict>;

    PlistValue() : value_(std::string()) {}
    PlistValue(std::int64_t v) : value_(v) {}
    // Without this overload a plain int would be ambiguous between the int64, double and bool
    // constructors.
    PlistValue(int v) : value_(static_cast<std::int64_t>(v)) {}
    PlistValue(double v) : value_(v) {}
    PlistValue(bool v) : value_(v) {}
    PlistValue(std::string v) : value_(std::move(v)) {}
    // Keeps a string literal from converting to bool, which overload resolution would prefer over
    // std::string. The pointer must not be null.
    PlistValue(const char* v) : value_(std::string(v)) {}
    PlistValue(PlistArray v) : value_(std::move(v)) {}
    PlistValue(PlistDict v) : value_(std::move(v)) {}

    bool isInteger() const { return std::holds_alternative<std::int64_t>(value_); }
    bool isDouble() const { return std::holds_alternative<double>(value_); }
    bool isBool() const { return std::holds_alternative<bool>(value_); }
    bool isString() const { return std::holds_alternative<std::string>(value_); }
    bool isArray() const { return std::holds_alternative<PlistArray>(value_); }
    bool isDictionary() const { return std::holds_alternative<PlistDict>(value_); }

    // Typed reads give nothing for another kind; integer() also reads a whole double.
    std::optional<std::int64_t> integer() const;
    std::optional<double> number() const;  // integer or double
    std::optional<bool> boolean() const;
    // The pointers returned here and below point into this value, so they end with it or with an
    // assignment to it.
    const std::string* string() const { return std::get_if<std::string>(&value_); }
    const PlistArray* array() const { return std::get_if<PlistArray>(&value_); }
    const PlistDict* dictionary() const { return std::get_if<PlistDict>(&value_); }

    const Storage& storage() const { return value_; }
    // Kinds are compared before contents: integer 1 does not equal double 1.0.
    bool operator==(const PlistValue& other) const { return value_ == other.value_; }

private:
    Storage value_;
};

inline std::optional<std::int64_t> PlistValue::integer() const {
    if (auto* i = std::get_if<std::int64_t>(&value_)) return *i;
    if (auto* d = std::get_if<double>(&value_)) {
        // int64 ends near 9.22e18, so these bounds keep the cast defined; 1e19 gives nothing, and
        // so does NaN, which fails both comparisons.
        if (*d >= -9.2e18 && *d <= 9.2e18) return static_cast<std::int64_t>(*d);
    }
    return std::nullopt;
}

inline std::optional<double> PlistValue::number() const {
    if (auto* i = std::get_if<std::int64_t>(&value_)) return static_cast<double>(*i);
    if (auto* d = std::get_if<double>(&value_)) return *d;
    return std::nullopt;
}

inline std::optional<bool> PlistValue::boolean() const {
    if (auto* b = std::get_if<bool>(&value_)) return *b;
    return std::nullopt;
}

}  // namespace kit
