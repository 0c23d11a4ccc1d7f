#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace app {

// The rows of a page laid out by the shop (the home page, a page-builder post): the row keys in row order
// ("<row><suffix>") and the value of each key, both absent until a reply carried an element list. `Page`
// names its kinds (`kKinds`) and their key suffixes (`suffixOf`).
template <class Page, class Kind, class Value>
class RowStore {
  public:
    std::optional<std::map<std::string, Value>> GridItems;
    std::optional<std::vector<std::string>> GridKeys;

    int rowCount() const { return GridItems ? static_cast<int>(GridItems->size()) : 0; }
    // The key of a row, when the row order has one.
    std::optional<std::string> keyAt(int row) const {
        if (!GridKeys || row < 0 || row >= static_cast<int>(GridKeys->size())) return std::nullopt;
        return (*GridKeys)[static_cast<std::size_t>(row)];
    }
    // The kind whose suffix follows the row's own number in its key; none for an unknown or mismatched key.
    std::optional<Kind> kindAt(int row) const {
        const auto key = keyAt(row);
        if (!key) return std::nullopt;
        for (const auto kind : Page::kKinds) {
            if (*key == keyFor(row, kind)) return kind;
        }
        return std::nullopt;
    }
    const Value* valueFor(const std::string& key) const {
        if (!GridItems) return nullptr;
        const auto found = GridItems->find(key);
        return found == GridItems->end() ? nullptr : &found->second;
    }
    bool holdsKey(const std::string& key) const { return valueFor(key) != nullptr; }
    // Stores a value under a key that the rows already hold; anything else is dropped.
    bool replace(const std::string& key, Value value) {
        if (!holdsKey(key)) return false;
        (*GridItems)[key] = std::move(value);
        return true;
    }

    template <class T>
    const T* get(const std::string& key) const {
        const auto* value = valueFor(key);
        return value ? std::get_if<T>(value) : nullptr;
    }
    template <class T>
    std::shared_ptr<T> modelFor(const std::string& key) const {
        const auto* model = get<std::shared_ptr<T>>(key);
        return model ? *model : nullptr;
    }

    static std::string keyFor(int row, Kind kind) { return std::to_string(row) + Page::suffixOf(kind); }

  protected:
    // The next row, of this kind and value.
    void add(Kind kind, Value value, int& row) {
        ++row;
        const auto key = keyFor(row, kind);
        (*GridItems)[key] = std::move(value);
        GridKeys->push_back(key);
    }
};

}  // namespace app
