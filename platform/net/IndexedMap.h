#pragma once

#include <cstdint>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

namespace kit {

// The member store of a JSON object: members stay in insertion order, as nlohmann's ordered_map keeps them,
// but an object past a few members also keeps a hash index from key to position, so a lookup or an insert
// costs the same whatever the object's size. Small objects have no index and are scanned, as before.
//
// It has the interface nlohmann::basic_json asks of its object type; keys are text (anything a
// std::string_view is made from). Members are stored as pair<Key, T>, not pair<const Key, T> as a map's
// are: a const key makes a member impossible to move, so every growth of the vector (and every erase) would
// copy each member's whole subtree. Nothing here or in nlohmann writes a key in place; neither may callers.
// The index is checked against the member count before use, so a change made through the vector itself only
// costs a rebuild (then a lookup writes, so a tree changed that way is not to be read from two threads until
// one lookup has run).
template <class Key, class T, class IgnoredLess = std::less<Key>,
          class PairAllocator = std::allocator<std::pair<const Key, T>>>
struct IndexedMap
    : std::vector<std::pair<Key, T>,
                  typename std::allocator_traits<PairAllocator>::template rebind_alloc<std::pair<Key, T>>> {
    using key_type = Key;
    using mapped_type = T;
    using Allocator = typename std::allocator_traits<PairAllocator>::template rebind_alloc<std::pair<Key, T>>;
    using Container = std::vector<std::pair<Key, T>, Allocator>;
    using iterator = typename Container::iterator;
    using const_iterator = typename Container::const_iterator;
    using size_type = typename Container::size_type;
    using value_type = typename Container::value_type;
    using key_compare = std::equal_to<>;

    // Objects up to this size are scanned: comparing key lengths mostly settles it, and in the product list
    // (records of 30 to 60 members) keeping an index cost more than the scans it saved.
    static constexpr size_type kIndexFrom = 64;

    IndexedMap() noexcept(noexcept(Container())) : Container{} {}
    explicit IndexedMap(const Allocator& alloc) noexcept(noexcept(Container(alloc))) : Container{alloc} {}
    template <class It>
    IndexedMap(It first, It last, const Allocator& alloc = Allocator()) : Container{alloc} {
        insert(first, last);
    }
    IndexedMap(std::initializer_list<value_type> init, const Allocator& alloc = Allocator())
        : Container{alloc} {
        insert(init.begin(), init.end());
    }

    template <class K, class... Args>
    std::pair<iterator, bool> emplace(K&& key, Args&&... args) {
        const auto found = position(std::string_view(key));
        if (found != kNone) return {this->begin() + static_cast<std::ptrdiff_t>(found), false};
        Container::emplace_back(std::piecewise_construct, std::forward_as_tuple(std::forward<K>(key)),
                                std::forward_as_tuple(std::forward<Args>(args)...));
        added(this->back().first);
        return {std::prev(this->end()), true};
    }

    T& operator[](std::string_view key) { return emplace(key, T{}).first->second; }
    const T& operator[](std::string_view key) const { return at(key); }

    T& at(std::string_view key) {
        const auto found = position(key);
        if (found == kNone) throw std::out_of_range("key not found");
        return Container::operator[](found).second;
    }
    const T& at(std::string_view key) const {
        const auto found = position(key);
        if (found == kNone) throw std::out_of_range("key not found");
        return Container::operator[](found).second;
    }

    iterator find(std::string_view key) {
        const auto found = position(key);
        return found == kNone ? this->end() : this->begin() + static_cast<std::ptrdiff_t>(found);
    }
    const_iterator find(std::string_view key) const {
        const auto found = position(key);
        return found == kNone ? this->end() : this->begin() + static_cast<std::ptrdiff_t>(found);
    }
    size_type count(std::string_view key) const { return position(key) == kNone ? 0 : 1; }

    size_type erase(std::string_view key) {
        const auto found = find(key);
        if (found == this->end()) return 0;
        erase(found);
        return 1;
    }
    iterator erase(iterator pos) { return erase(pos, std::next(pos)); }
    iterator erase(iterator first, iterator last) {
        const auto at = Container::erase(first, last);
        rebuildIndex();
        return at;
    }

    void clear() noexcept {
        Container::clear();
        slots_.clear();
        indexed_ = 0;
    }

    std::pair<iterator, bool> insert(value_type&& value) {
        return emplace(value.first, std::move(value.second));
    }
    std::pair<iterator, bool> insert(const value_type& value) { return emplace(value.first, value.second); }
    template <class InputIt,
              class = std::enable_if_t<std::is_convertible_v<
                  typename std::iterator_traits<InputIt>::iterator_category, std::input_iterator_tag>>>
    void insert(InputIt first, InputIt last) {
        for (auto it = first; it != last; ++it) insert(*it);
    }

  private:
    static constexpr size_type kNone = static_cast<size_type>(-1);
    // A slot holds the key's hash in its high half and position + 1 in its low half; 0 is empty.
    using Slot = std::uint64_t;

    // FNV-1a: keys are short, and this beats a general hash on them.
    static std::uint32_t hashOf(std::string_view key) {
        std::uint32_t h = 2166136261u;
        for (const char c : key) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
        return h;
    }
    static Slot slotOf(std::uint32_t hash, size_type at) {
        return (static_cast<Slot>(hash) << 32) | static_cast<std::uint32_t>(at + 1);
    }

    size_type position(std::string_view key) const {
        if (this->size() <= kIndexFrom) {
            // Most members differ in length or first letter; only the rest are compared whole. A record's
            // reader asks for keys the reply may not hold, and each of those looks at every member.
            const char* const wanted = key.data();
            const size_type length = key.size();
            const auto* member = this->data();
            for (size_type i = 0, n = this->size(); i < n; ++i, ++member) {
                const std::string_view candidate(member->first);
                if (candidate.size() != length) continue;
                if (length == 0 ||
                    (candidate[0] == wanted[0] && std::memcmp(candidate.data(), wanted, length) == 0))
                    return i;
            }
            return kNone;
        }
        if (indexed_ != this->size()) const_cast<IndexedMap*>(this)->rebuildIndex();
        const auto hash = hashOf(key);
        const size_type mask = slots_.size() - 1;
        for (size_type i = hash & mask;; i = (i + 1) & mask) {
            const Slot slot = slots_[i];
            if (slot == 0) return kNone;
            if (static_cast<std::uint32_t>(slot >> 32) != hash) continue;
            const size_type at = static_cast<std::uint32_t>(slot) - 1;
            if (std::string_view(Container::operator[](at).first) == key) return at;
        }
    }

    void added(std::string_view key) {
        if (this->size() <= kIndexFrom) return;
        if (indexed_ + 1 != this->size()) return rebuildIndex();
        if (this->size() * 2 > slots_.size()) grow();
        place(slotOf(hashOf(key), this->size() - 1));
        indexed_ = this->size();
    }

    // Slots carry their hashes, so doubling the table hashes no key again.
    void grow() {
        std::vector<Slot> old(slots_.size() * 2, 0);
        old.swap(slots_);
        for (const Slot slot : old) {
            if (slot != 0) place(slot);
        }
    }

    void place(Slot slot) {
        const size_type mask = slots_.size() - 1;
        size_type i = static_cast<std::uint32_t>(slot >> 32) & mask;
        while (slots_[i] != 0) i = (i + 1) & mask;
        slots_[i] = slot;
    }

    // At most half full, so probes stay short; the first member of a repeated key wins, as a scan finds it.
    void rebuildIndex() {
        slots_.clear();
        indexed_ = this->size();
        if (this->size() <= kIndexFrom) return;
        size_type capacity = 64;
        while (capacity < this->size() * 2) capacity *= 2;
        slots_.assign(capacity, 0);
        for (size_type at = 0; at < this->size(); ++at) {
            const std::string_view key(Container::operator[](at).first);
            const auto hash = hashOf(key);
            const size_type mask = slots_.size() - 1;
            size_type i = hash & mask;
            bool repeated = false;
            for (; slots_[i] != 0; i = (i + 1) & mask) {
                const Slot slot = slots_[i];
                if (static_cast<std::uint32_t>(slot >> 32) == hash &&
                    std::string_view(Container::operator[](static_cast<std::uint32_t>(slot) - 1).first) ==
                        key) {
                    repeated = true;
                    break;
                }
            }
            if (!repeated) slots_[i] = slotOf(hash, at);
        }
    }

    std::vector<Slot> slots_;
    size_type indexed_ = 0;  // the member count the index was made for
};

}  // namespace kit
