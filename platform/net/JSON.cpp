/*
 * Holds a JSON value as a pair: a shared pointer that keeps a parsed tree alive and a raw pointer
 * to one node inside it. Lookups pass on the same root with a different node, so they copy
 * nothing, and a null node stands for a missing value that further lookups can be chained on.
 * Parsing checks nesting depth before the library builds a tree. The mutators first take the new
 * value's tree out of its wrapper, then make this value the sole owner of its own root, and only
 * then write. Scalar conversions are delegated to json_numbers.
 */
#include "net/JSON.h"

#include "net/JSONNumbers.h"
#include "net/JSONTreeBuilder.h"

namespace kit {

namespace {

using Tree = JSON::Tree;

// The parser itself is iterative, but writing and walking a tree recurse; a reply nested deeper than this
// is refused rather than allowed to exhaust the stack.
constexpr int kMaxDepth = 512;

// Scans the raw bytes once, without recursion, before any tree exists. 512 open brackets pass and
// the 513th fails. Malformed text is not judged here: unbalanced closers just lower the count, and
// the parser rejects them afterwards.
bool nestingWithinLimit(std::string_view bytes) {
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        // Brackets inside text do not nest, so "[[[" as a string value adds nothing to the depth.
        if (inString) {
            if (c == '\\') {
                ++i;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > kMaxDepth) return false;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return true;
}

// Gives null both for a node that is not an object and for an absent key; a key holding null gives
// a pointer to that null node.
const Tree* findMember(const Tree& object, std::string_view key) {
    const auto* members = object.get_ptr<const Tree::object_t*>();
    if (members == nullptr) return nullptr;
    const auto found = members->find(key);
    return found == members->end() ? nullptr : &found->second;
}

// Folds ASCII letters only; other bytes, including those of multi-byte UTF-8 characters, must
// match exactly.
bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

// A hidden member is replaced whole, whatever its kind, and the walk does not go below it. List
// elements have no key of their own, so they are only searched for objects further down.
void maskInPlace(Tree& node, const JSON::KeyFilter& hidden, const std::string& mask) {
    if (auto* members = node.get_ptr<Tree::object_t*>()) {
        for (auto& member : *members) {
            if (hidden(member.first)) {
                member.second = mask;
            } else {
                maskInPlace(member.second, hidden, mask);
            }
        }
    } else if (auto* elements = node.get_ptr<Tree::array_t*>()) {
        for (auto& element : *elements) maskInPlace(element, hidden, mask);
    }
}

// Recurses through lists and dictionaries; any other kind goes to the matching Tree constructor,
// picked at compile time by the visitor.
Tree treeFromPlist(const PlistValue& value) {
    return std::visit(
        [](const auto& v) -> Tree {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, PlistArray>) {
                Tree list = Tree::array();
                for (const auto& element : v) list.push_back(treeFromPlist(element));
                return list;
            } else if constexpr (std::is_same_v<T, PlistDict>) {
                Tree object = Tree::object();
                for (const auto& [key, element] : v) object[key] = treeFromPlist(element);
                return object;
            } else {
                return Tree(v);
            }
        },
        value.storage());
}

// The property list has no null: null members and elements are left out.
std::optional<PlistValue> plistFromTree(const Tree& node) {
    switch (node.type()) {
        case Tree::value_t::boolean:
            return PlistValue(node.get<bool>());
        case Tree::value_t::number_integer:
            return PlistValue(node.get<std::int64_t>());
        case Tree::value_t::number_unsigned: {
            const auto u = node.get<std::uint64_t>();
            // The library's parser reports non-negative integers as unsigned, so even 5 can come
            // through here. Up to INT64_MAX the value stays an integer; 9223372036854775808, one
            // above it, becomes a double, and larger values may lose low digits.
            if (u <= static_cast<std::uint64_t>(INT64_MAX)) return PlistValue(static_cast<std::int64_t>(u));
            return PlistValue(static_cast<double>(u));
        }
        case Tree::value_t::number_float:
            return PlistValue(node.get<double>());
        case Tree::value_t::string:
            return PlistValue(*node.get_ptr<const Tree::string_t*>());
        case Tree::value_t::array: {
            PlistArray list;
            for (const auto& element : node) {
                // Leaving out a null closes the gap, so [1, null, 2] becomes [1, 2] and later
                // elements change position.
                if (auto converted = plistFromTree(element)) list.push_back(std::move(*converted));
            }
            return PlistValue(std::move(list));
        }
        case Tree::value_t::object: {
            PlistDict dict;
            for (const auto& member : node.items()) {
                if (auto converted = plistFromTree(member.value()))
                    dict[member.key()] = std::move(*converted);
            }
            return PlistValue(std::move(dict));
        }
        default:
            return std::nullopt;
    }
}

}  // namespace

JSON::JSON() = default;
JSON::JSON(std::nullptr_t) : JSON(Tree(nullptr)) {}
// A null pointer becomes JSON null, because building a std::string from one is undefined.
JSON::JSON(const char* text) : JSON(text == nullptr ? Tree(nullptr) : Tree(std::string(text))) {}
JSON::JSON(std::string text) : JSON(Tree(std::move(text))) {}
JSON::JSON(std::string_view text) : JSON(Tree(std::string(text))) {}
JSON::JSON(int number) : JSON(Tree(static_cast<std::int64_t>(number))) {}
JSON::JSON(std::int64_t number) : JSON(Tree(number)) {}
JSON::JSON(std::uint64_t number) : JSON(Tree(number)) {}
JSON::JSON(double number) : JSON(Tree(number)) {}
JSON::JSON(bool value) : JSON(Tree(value)) {}

// The tree is created non-const and only then held as const. That is what makes the const_casts in
// mutableNode() and releaseTree() legal.
JSON::JSON(Tree tree) {
    auto root = std::make_shared<Tree>(std::move(tree));
    node_ = root.get();
    root_ = std::move(root);
}

JSON::JSON(std::shared_ptr<const Tree> root, const Tree* node) : root_(std::move(root)), node_(node) {}

JSON JSON::object() {
    return JSON(Tree::object());
}
JSON JSON::emptyArray() {
    return JSON(Tree::array());
}

JSON JSON::object(std::initializer_list<std::pair<std::string, JSON>> members) {
    Tree tree = Tree::object();
    // A repeated key keeps its first position and takes the last value: a=1, b=2, a=3 gives
    // {"a":3,"b":2}. A missing value is stored as null, since tree() returns null for it.
    for (const auto& [key, value] : members) tree[key] = value.tree();
    return JSON(std::move(tree));
}

JSON JSON::array(std::initializer_list<JSON> elements) {
    Tree tree = Tree::array();
    for (const auto& element : elements) tree.push_back(element.tree());
    return JSON(std::move(tree));
}

JSON JSON::array(const std::vector<JSON>& elements) {
    Tree tree = Tree::array();
    for (const auto& element : elements) tree.push_back(element.tree());
    return JSON(std::move(tree));
}

JSON JSON::parse(std::string_view bytes) {
    auto parsed = parseStrict(bytes);
    return parsed ? std::move(*parsed) : JSON(nullptr);
}

std::optional<JSON> JSON::parseStrict(std::string_view bytes) {
    // Must come before the parse: the limit protects the recursive steps that later write, copy or
    // walk the tree.
    if (!nestingWithinLimit(bytes)) return std::nullopt;
    JSONTreeBuilder builder;
    Tree::sax_parse(bytes.begin(), bytes.end(), &builder);
    Tree tree = std::move(builder).result();
    // Failure is read from the tree the builder hands back, not from what sax_parse returns.
    if (tree.is_discarded()) return std::nullopt;
    return JSON(std::move(tree));
}

JSON JSON::fromPropertyList(const PlistValue& value) {
    return JSON(treeFromPlist(value));
}

std::optional<PlistValue> JSON::toPropertyList() const {
    if (node_ == nullptr) return std::nullopt;
    return plistFromTree(*node_);
}

JSON JSON::operator[](std::string_view key) const {
    if (node_ == nullptr) return JSON();
    const Tree* member = findMember(*node_, key);
    return member ? JSON(root_, member) : JSON();
}

JSON JSON::operator[](std::size_t index) const {
    // The bound is checked here because the library's const operator[] does not check it.
    if (node_ == nullptr || !node_->is_array() || index >= node_->size()) return JSON();
    return JSON(root_, &(*node_)[index]);
}

JSON JSON::operator[](int index) const {
    if (index < 0) return JSON();
    return (*this)[static_cast<std::size_t>(index)];
}

// Takes one segment per turn and stops at the first missing value. "items.0.name" looks up
// "items", takes element 0 if that is a list, then looks up "name". On an object "0" is an
// ordinary key, and a key that itself contains a dot cannot be reached this way.
JSON JSON::at(std::string_view dottedPath) const {
    JSON current = *this;
    while (current.exists()) {
        const auto dot = dottedPath.find('.');
        const auto segment = dottedPath.substr(0, dot);
        const auto index = current.isArray() ? json_numbers::parseIndex(segment) : std::nullopt;
        current = index ? current[*index] : current[segment];
        if (dot == std::string_view::npos) break;
        dottedPath.remove_prefix(dot + 1);
    }
    return current;
}

bool JSON::exists() const {
    return node_ != nullptr;
}
bool JSON::isNull() const {
    return node_ == nullptr || node_->is_null();
}
bool JSON::isObject() const {
    return node_ != nullptr && node_->is_object();
}
bool JSON::isArray() const {
    return node_ != nullptr && node_->is_array();
}
bool JSON::isString() const {
    return node_ != nullptr && node_->is_string();
}
bool JSON::isNumber() const {
    return node_ != nullptr && node_->is_number();
}
bool JSON::isInteger() const {
    return node_ != nullptr && node_->is_number_integer();
}
bool JSON::isBool() const {
    return node_ != nullptr && node_->is_boolean();
}

std::optional<std::vector<JSON>> JSON::array() const {
    if (!isArray()) return std::nullopt;
    std::vector<JSON> elements;
    elements.reserve(node_->size());
    // Each element holds the root too, so the list stays valid after this value is gone.
    for (const auto& element : *node_) elements.push_back(JSON(root_, &element));
    return elements;
}

std::vector<JSON> JSON::arrayValue() const {
    auto elements = array();
    return elements ? std::move(*elements) : std::vector<JSON>();
}

std::optional<std::vector<std::pair<std::string, JSON>>> JSON::dictionary() const {
    if (!isObject()) return std::nullopt;
    std::vector<std::pair<std::string, JSON>> members;
    members.reserve(node_->size());
    // Goes through the member store because iterating the node itself yields values without their
    // keys.
    for (const auto& member : *node_->get_ptr<const Tree::object_t*>()) {
        members.emplace_back(member.first, JSON(root_, &member.second));
    }
    return members;
}

std::vector<std::pair<std::string, JSON>> JSON::dictionaryValue() const {
    auto members = dictionary();
    return members ? std::move(*members) : std::vector<std::pair<std::string, JSON>>();
}

std::size_t JSON::count() const {
    // The library reports size 1 for a scalar, so the kind is tested first.
    if (node_ == nullptr || !(node_->is_object() || node_->is_array())) return 0;
    return node_->size();
}

std::optional<std::string> JSON::string() const {
    if (!isString()) return std::nullopt;
    return *node_->get_ptr<const Tree::string_t*>();
}

std::string JSON::stringValue() const {
    return node_ ? json_numbers::asText(*node_) : std::string();
}
std::int64_t JSON::intValue() const {
    return node_ ? json_numbers::asInteger(*node_) : 0;
}
double JSON::doubleValue() const {
    return node_ ? json_numbers::asDouble(*node_) : 0.0;
}
bool JSON::boolValue() const {
    return node_ ? json_numbers::asBool(*node_) : false;
}

std::string JSON::compact() const {
    // The replace handler matters: by default dump() throws on invalid UTF-8.
    return tree().dump(-1, ' ', false, Tree::error_handler_t::replace);
}
std::string JSON::pretty() const {
    return tree().dump(2, ' ', false, Tree::error_handler_t::replace);
}

JSON JSON::masked(std::string_view key, std::string_view mask) const {
    return masked([key](std::string_view member) { return equalsIgnoringCase(member, key); }, mask);
}

JSON JSON::masked(const KeyFilter& hidden, std::string_view mask) const {
    if (node_ == nullptr) return JSON();
    // Copies only the subtree this value points at; the shared tree stays as it was.
    Tree copy = *node_;
    maskInPlace(copy, hidden, std::string(mask));
    return JSON(std::move(copy));
}

// Gives a node that may be written in place. A shared root, or a view into a larger tree, is first
// replaced by a copy of just this node, so changing a value obtained by lookup never changes the
// tree it came from.
JSON::Tree& JSON::mutableNode() {
    if (node_ == nullptr) {
        *this = JSON(Tree(nullptr));
    } else if (root_.use_count() != 1 || node_ != root_.get()) {
        *this = JSON(Tree(*node_));
    }
    // The root was made here as a non-const tree and nothing else shares it.
    return const_cast<Tree&>(*node_);
}

JSON::Tree JSON::releaseTree() {
    if (node_ == nullptr) return Tree(nullptr);
    // A tree nobody else shares is moved out instead of copied, so building a list in a loop stays linear.
    Tree tree =
        (root_.use_count() == 1 && node_ == root_.get()) ? std::move(const_cast<Tree&>(*node_)) : *node_;
    root_.reset();
    node_ = nullptr;
    return tree;
}

void JSON::set(std::string_view key, JSON value) {
    // Released before mutableNode() runs: if `value` shares this tree, its hold on the root would
    // otherwise raise the use count and force a needless copy. A value of the wrong kind is then
    // left unchanged, while null or missing turns into an object.
    Tree member = value.releaseTree();
    if (node_ != nullptr && !node_->is_null() && !node_->is_object()) return;
    Tree& node = mutableNode();
    if (node.is_null()) node = Tree::object();
    node[std::string(key)] = std::move(member);
}

void JSON::push(JSON value) {
    Tree element = value.releaseTree();
    // Same order and rules as set(), with a list in place of the object.
    if (node_ != nullptr && !node_->is_null() && !node_->is_array()) return;
    Tree& node = mutableNode();
    if (node.is_null()) node = Tree::array();
    node.push_back(std::move(element));
}

void JSON::remove(std::string_view key) {
    // Leaving early when the key is absent avoids detaching, and so copying, a shared tree for
    // nothing. It also ensures erase() is called only on an object.
    if (node_ == nullptr || findMember(*node_, key) == nullptr) return;
    mutableNode().erase(std::string(key));
}

const JSON::Tree& JSON::tree() const {
    // One static null serves every missing value, so a reference can be returned without
    // allocating.
    static const Tree kNull;
    return node_ ? *node_ : kNull;
}

bool JSON::operator==(const JSON& other) const {
    // Missing equals only missing, not null. Otherwise the same node is equal at once, and
    // different nodes are compared in depth; members are compared in order, so {"a":1,"b":2}
    // differs from {"b":2,"a":1}.
    if (node_ == nullptr || other.node_ == nullptr) return node_ == other.node_;
    return node_ == other.node_ || *node_ == *other.node_;
}

}  // namespace kit
