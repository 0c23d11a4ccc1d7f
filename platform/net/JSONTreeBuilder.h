#pragma once

#include <cstddef>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "net/JSON.h"

namespace kit {

// Builds a tree from the parser's events. Members and elements gather on shared stacks and move into a
// container of their exact size when it closes: grown one at a time, as nlohmann's own builder grows them,
// a container keeps up to half its room unused, and a product list holds tens of thousands of them.
// A repeated key keeps its first place and its last value, as the builder it replaces did.
class JSONTreeBuilder {
  public:
    using Tree = JSON::Tree;
    using number_integer_t = Tree::number_integer_t;
    using number_unsigned_t = Tree::number_unsigned_t;
    using number_float_t = Tree::number_float_t;
    using string_t = Tree::string_t;
    using binary_t = Tree::binary_t;

    bool null() { return add(Tree(nullptr)); }
    bool boolean(bool value) { return add(Tree(value)); }
    bool number_integer(number_integer_t value) { return add(Tree(value)); }
    bool number_unsigned(number_unsigned_t value) { return add(Tree(value)); }
    bool number_float(number_float_t value, const string_t&) { return add(Tree(value)); }
    // Copied, not moved: the copy has the exact size, and the parser keeps its buffer for the next text.
    bool string(string_t& value) { return add(Tree(value)); }
    bool binary(binary_t& value) { return add(Tree::binary(std::move(value))); }
    bool key(string_t& key) {
        keys_.push_back(key);
        return true;
    }

    bool start_object(std::size_t) { return open(); }
    bool start_array(std::size_t) { return open(); }
    bool end_object() {
        const Frame frame = close();
        Tree object(Tree::value_t::object);
        auto& members = *object.get_ptr<Tree::object_t*>();
        members.reserve(values_.size() - frame.values);
        for (std::size_t i = frame.values, k = frame.keys; i < values_.size(); ++i, ++k) {
            auto [at, fresh] = members.emplace(std::move(keys_[k]), std::move(values_[i]));
            if (!fresh) at->second = std::move(values_[i]);
        }
        values_.resize(frame.values);
        keys_.resize(frame.keys);
        return add(std::move(object));
    }
    bool end_array() {
        const Frame frame = close();
        Tree array(Tree::value_t::array);
        auto& elements = *array.get_ptr<Tree::array_t*>();
        elements.assign(std::make_move_iterator(values_.begin() + static_cast<std::ptrdiff_t>(frame.values)),
                        std::make_move_iterator(values_.end()));
        values_.resize(frame.values);
        return add(std::move(array));
    }

    template <class Exception>
    bool parse_error(std::size_t, const std::string&, const Exception&) {
        failed_ = true;
        return false;
    }

    // The whole value, or a discarded one when the text was not JSON.
    Tree result() && {
        if (failed_ || !frames_.empty() || values_.size() != 1) return Tree(Tree::value_t::discarded);
        return std::move(values_.front());
    }

  private:
    struct Frame {
        std::size_t values;
        std::size_t keys;
    };

    bool add(Tree value) {
        values_.push_back(std::move(value));
        return true;
    }
    bool open() {
        frames_.push_back({values_.size(), keys_.size()});
        return true;
    }
    Frame close() {
        const Frame frame = frames_.back();
        frames_.pop_back();
        return frame;
    }

    std::vector<Tree> values_;
    std::vector<string_t> keys_;
    std::vector<Frame> frames_;
    bool failed_ = false;
};

}  // namespace kit
