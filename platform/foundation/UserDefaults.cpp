#include "foundation/UserDefaults.h"

#include <sys/stat.h>

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "foundation/AtomicFile.h"
#include "foundation/Base64.h"
#include "foundation/Console.h"
#include "foundation/DataDir.h"
#include "foundation/Testing.h"

namespace kit {

namespace {

using nlohmann::json;

constexpr const char* kFileName = "defaults.json";
constexpr const char* kFormatKey = "format";
constexpr const char* kFormatName = "tulvenmark-defaults";
constexpr const char* kVersionKey = "version";
constexpr int kVersion = 1;
constexpr const char* kValuesKey = "values";

// Each value is an object with one member whose name says the kind, because plain JSON numbers do not
// keep 1 and 1.0 apart once another tool has touched the file.
constexpr const char* kInt = "int";
constexpr const char* kDouble = "double";
constexpr const char* kBool = "bool";
constexpr const char* kText = "string";
constexpr const char* kBytes = "bytes";  // text that is not valid UTF-8, which JSON cannot hold
constexpr const char* kList = "array";
constexpr const char* kDict = "dict";

// Decoding and freeing a value recurse, so a file nested deeper than this is unreadable rather than a crash
// at every start. Each stored list or dictionary is two levels of JSON (its kind member and its body).
constexpr int kMaxFileDepth = 512;
constexpr int kMaxValueDepth = kMaxFileDepth / 2;

json encodeDouble(double value) {
    if (std::isnan(value)) return "nan";  // JSON has no literal for these
    if (std::isinf(value)) return value > 0 ? "inf" : "-inf";
    return value;
}

std::optional<double> decodeDouble(const json& raw) {
    if (raw.is_number()) return raw.get<double>();
    if (raw == "nan") return std::numeric_limits<double>::quiet_NaN();
    if (raw == "inf") return std::numeric_limits<double>::infinity();
    if (raw == "-inf") return -std::numeric_limits<double>::infinity();
    return std::nullopt;
}

std::optional<PlistValue> decode(const json& raw, int depth);

std::optional<PlistDict> decodeDict(const json& raw, int depth) {
    if (!raw.is_object() || depth > kMaxValueDepth) return std::nullopt;
    PlistDict out;
    for (const auto& [key, item] : raw.items()) {
        auto value = decode(item, depth + 1);
        if (!value) return std::nullopt;
        out.emplace(key, std::move(*value));
    }
    return out;
}

std::optional<PlistValue> decodeList(const json& raw, int depth) {
    if (!raw.is_array() || depth > kMaxValueDepth) return std::nullopt;
    PlistArray out;
    out.reserve(raw.size());
    for (const auto& item : raw) {
        auto value = decode(item, depth + 1);
        if (!value) return std::nullopt;
        out.push_back(std::move(*value));
    }
    return PlistValue(std::move(out));
}

std::optional<PlistValue> decode(const json& raw, int depth) {
    if (!raw.is_object() || raw.size() != 1) return std::nullopt;
    const auto member = raw.begin();
    const std::string& kind = member.key();
    const json& inner = member.value();
    if (kind == kInt) {
        if (inner.is_number_unsigned() && inner.get<std::uint64_t>() > INT64_MAX) return std::nullopt;
        if (!inner.is_number_integer()) return std::nullopt;
        return PlistValue(inner.get<std::int64_t>());
    }
    if (kind == kDouble) {
        if (auto d = decodeDouble(inner)) return PlistValue(*d);
        return std::nullopt;
    }
    if (kind == kBool && inner.is_boolean()) return PlistValue(inner.get<bool>());
    if (kind == kText && inner.is_string()) return PlistValue(inner.get<std::string>());
    if (kind == kBytes && inner.is_string()) {
        if (auto bytes = Base64::decode(inner.get_ref<const std::string&>())) return PlistValue(*bytes);
        return std::nullopt;
    }
    if (kind == kList) return decodeList(inner, depth);
    if (kind == kDict) {
        if (auto dict = decodeDict(inner, depth)) return PlistValue(std::move(*dict));
    }
    return std::nullopt;
}

// The parser itself does not recurse; the callback only refuses a document that nests too deep.
json parseWithinDepth(const std::string& text) {
    bool tooDeep = false;
    const json::parser_callback_t limit = [&tooDeep](int depth, json::parse_event_t, json&) {
        if (depth > kMaxFileDepth) tooDeep = true;
        return !tooDeep;
    };
    json document = json::parse(text, limit, false);
    if (tooDeep) return json::value_t::discarded;
    return document;
}

std::optional<PlistDict> parseDocument(const std::string& text) {
    const json document = parseWithinDepth(text);
    if (!document.is_object()) return std::nullopt;
    const auto format = document.find(kFormatKey);
    if (format == document.end() || *format != kFormatName) return std::nullopt;
    const auto version = document.find(kVersionKey);
    if (version == document.end() || *version != kVersion) return std::nullopt;
    const auto values = document.find(kValuesKey);
    if (values == document.end()) return std::nullopt;
    return decodeDict(*values, 0);
}

// The document is written straight from the values, in the bytes nlohmann's dump(1) gives for the tree
// that decode() reads, because building that tree first costs more than the writing itself.
class DocumentWriter {
  public:
    explicit DocumentWriter(std::string& out) : out_(out) {}

    void document(const PlistDict& values) {
        out_ += "{\n \"";
        out_ += kFormatKey;
        out_ += "\": \"";
        out_ += kFormatName;
        out_ += "\",\n \"";
        out_ += kValuesKey;
        out_ += "\": ";
        dict(values, 1);
        out_ += ",\n \"";
        out_ += kVersionKey;
        out_ += "\": ";
        out_ += std::to_string(kVersion);
        out_ += "\n}\n";
    }

  private:
    // `depth` is the nesting of the value being written, which is also its closing bracket's indent.
    void value(const PlistValue& item, int depth) {
        out_ += "{\n";
        indent(depth + 1);
        const auto& storage = item.storage();
        if (auto i = std::get_if<std::int64_t>(&storage)) {
            kind(kInt);
            out_ += std::to_string(*i);
        } else if (auto d = std::get_if<double>(&storage)) {
            kind(kDouble);
            out_ += encodeDouble(*d).dump();
        } else if (auto b = std::get_if<bool>(&storage)) {
            kind(kBool);
            out_ += *b ? "true" : "false";
        } else if (auto s = item.string()) {
            if (!text(*s, kText)) {
                kind(kBytes);
                quoted(Base64::encode(*s));
            }
        } else if (auto list = item.array()) {
            kind(kList);
            array(*list, depth + 1);
        } else {
            kind(kDict);
            dict(*item.dictionary(), depth + 1);
        }
        out_ += '\n';
        indent(depth);
        out_ += '}';
    }

    void array(const PlistArray& list, int depth) {
        if (list.empty()) {
            out_ += "[]";
            return;
        }
        out_ += "[\n";
        bool first = true;
        for (const auto& item : list) {
            if (!first) out_ += ",\n";
            first = false;
            indent(depth + 1);
            value(item, depth + 1);
        }
        out_ += '\n';
        indent(depth);
        out_ += ']';
    }

    void dict(const PlistDict& members, int depth) {
        if (members.empty()) {
            out_ += "{}";
            return;
        }
        out_ += "{\n";
        bool first = true;
        for (const auto& [key, item] : members) {
            if (!first) out_ += ",\n";
            first = false;
            indent(depth + 1);
            // A key that is not UTF-8 gets replaced characters: better than not saving at all.
            if (plain(key)) {
                quoted(key);
            } else {
                out_ += json(key).dump(-1, ' ', false, json::error_handler_t::replace);
            }
            out_ += ": ";
            value(item, depth + 1);
        }
        out_ += '\n';
        indent(depth);
        out_ += '}';
    }

    // Writes `kindName` and the text when the text is UTF-8; false (nothing written) when it is not.
    bool text(const std::string& s, const char* kindName) {
        if (plain(s)) {
            kind(kindName);
            quoted(s);
            return true;
        }
        std::string escaped;
        try {
            escaped = json(s).dump(-1, ' ', false, json::error_handler_t::strict);
        } catch (const json::exception&) {
            return false;
        }
        kind(kindName);
        out_ += escaped;
        return true;
    }

    // Printable ASCII that needs no escape.
    static bool plain(const std::string& s) {
        for (const char c : s) {
            const auto byte = static_cast<unsigned char>(c);
            if (byte < 0x20 || byte >= 0x7f || c == '"' || c == '\\') return false;
        }
        return true;
    }

    void quoted(const std::string& plainText) {
        out_ += '"';
        out_ += plainText;
        out_ += '"';
    }

    void kind(const char* name) {
        out_ += '"';
        out_ += name;
        out_ += "\": ";
    }

    void indent(int depth) { out_.append(static_cast<std::size_t>(depth), ' '); }

    std::string& out_;
};

std::string writeDocument(const PlistDict& values) {
    std::string out;
    DocumentWriter(out).document(values);
    return out;
}

// Anything in the file's place counts, a dangling link too: it is moved aside like an unreadable file.
bool fileExists(const std::string& path) {
    struct stat info;
    return ::lstat(path.c_str(), &info) == 0;
}

// Registered when the program starts rather than at first use: a test that resets before it first touches
// the store must still get the memory store, never the user's own data folder.
[[maybe_unused]] const bool kResetRegistered = [] {
    testing::registerReset("foundation.UserDefaults", [] { UserDefaults::standard().useMemory(); });
    return true;
}();

}  // namespace

UserDefaults& UserDefaults::standard() {
    static UserDefaults instance(Backing::DataFolder);
    return instance;
}

UserDefaults::UserDefaults() = default;

UserDefaults::UserDefaults(std::string filePath) {
    useFile(std::move(filePath));
}

UserDefaults::UserDefaults(Backing backing) {
    switchTo(backing, {});
}

void UserDefaults::useMemory() {
    switchTo(Backing::Memory, {});
}

void UserDefaults::useFile(std::string filePath) {
    switchTo(Backing::File, std::move(filePath));
    ensureLoaded();
}

void UserDefaults::useDataDir() {
    switchTo(Backing::DataFolder, {});
}

void UserDefaults::switchTo(Backing backing, std::string filePath) {
    backing_ = backing;
    path_ = std::move(filePath);
    values_.clear();
    loaded_ = backing == Backing::Memory;
    writeFailed_ = false;
}

void UserDefaults::ensureLoaded() const {
    if (loaded_) return;
    loaded_ = true;
    if (backing_ == Backing::DataFolder) path_ = DataDir::path() + "/" + kFileName;
    load();
}

void UserDefaults::load() const {
    const auto text = AtomicFile::read(path_);
    if (!text && !fileExists(path_)) return;  // nothing stored yet
    if (text) {
        if (auto values = parseDocument(*text)) {
            values_ = std::move(*values);
            return;
        }
    }
    // Keep the unreadable file for a human to look at, and start empty rather than fail.
    if (auto aside = AtomicFile::quarantine(path_)) {
        Console::print("UserDefaults: unreadable " + path_ + " moved to " + *aside + "; starting empty");
    } else {
        Console::print("UserDefaults: unreadable " + path_ + " could not be moved aside; starting empty");
    }
}

void UserDefaults::persist() {
    if (backing_ == Backing::Memory) return;
    const bool written = AtomicFile::write(path_, writeDocument(values_));
    if (!written && !writeFailed_) Console::print("UserDefaults: could not write " + path_);
    writeFailed_ = !written;
}

void UserDefaults::set(PlistValue value, const std::string& key) {
    ensureLoaded();
    values_.insert_or_assign(key, std::move(value));
    persist();
}

void UserDefaults::removeObject(const std::string& key) {
    ensureLoaded();
    if (values_.erase(key) > 0) persist();
}

std::optional<PlistValue> UserDefaults::object(const std::string& key) const {
    ensureLoaded();
    const auto found = values_.find(key);
    if (found == values_.end()) return std::nullopt;
    return found->second;
}

std::optional<PlistDict> UserDefaults::dictionary(const std::string& key) const {
    auto value = object(key);
    if (!value || !value->isDictionary()) return std::nullopt;
    return *value->dictionary();
}

std::optional<PlistArray> UserDefaults::array(const std::string& key) const {
    auto value = object(key);
    if (!value || !value->isArray()) return std::nullopt;
    return *value->array();
}

std::optional<std::string> UserDefaults::string(const std::string& key) const {
    auto value = object(key);
    if (!value || !value->isString()) return std::nullopt;
    return *value->string();
}

std::int64_t UserDefaults::integer(const std::string& key) const {
    const auto value = object(key);
    if (!value) return 0;
    if (auto b = value->boolean()) return *b ? 1 : 0;
    return value->integer().value_or(0);
}

double UserDefaults::doubleValue(const std::string& key) const {
    const auto value = object(key);
    if (!value) return 0;
    if (auto b = value->boolean()) return *b ? 1 : 0;
    return value->number().value_or(0);
}

bool UserDefaults::boolValue(const std::string& key) const {
    const auto value = object(key);
    if (!value) return false;
    if (auto b = value->boolean()) return *b;
    return value->number().value_or(0) != 0;
}

bool UserDefaults::synchronize() {
    if (writeFailed_) persist();
    return !writeFailed_;
}

}  // namespace kit
