#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "content/VideoModel.h"
#include "core/LotteryModel.h"
#include "home/BannerModel.h"
#include "home/GridButton.h"
#include "home/GridPostList.h"
#include "home/GridProductList.h"
#include "home/HomeLayout.h"
#include "net/JSON.h"

namespace app {

// The kinds of row a page-builder post is made of, each with its key suffix.
enum class BuilderRowKind {
    slider,
    button,
    bestseller,
    special_category,
    recent,
    post_recent,
    lottery,
    video,
    text,
    grid,
    banner,
};

// The value behind one row key: banners (slider, grid), the text row's HTML, or the element's model.
using BuilderRowValue =
    std::variant<HomeBanners, std::string, std::shared_ptr<GridButton>, std::shared_ptr<LotteryModel>,
                 std::shared_ptr<GridProductList>, std::shared_ptr<GridPostList>, std::shared_ptr<VideoModel>,
                 std::shared_ptr<BannerModel>>;

// The rows of a page-builder post: the row keys in row order ("<row><suffix>") and the value of each key,
// both absent until an element list was read.
class PageBuilderElements {
  public:
    std::optional<std::vector<std::string>> GridKeys;
    std::optional<std::map<std::string, BuilderRowValue>> GridItems;

    // The list request a row needs: its kind and row number.
    struct Load {
        BuilderRowKind kind;
        int row;
    };

    // Reads "post" → "post_builder" → "elements" of a post reply and replaces the rows. None, with the rows
    // kept as they were, when that value is not a list; else the list loads to start, in row order.
    std::optional<std::vector<Load>> read(const kit::JSON& reply);

    int rowCount() const { return GridItems ? static_cast<int>(GridItems->size()) : 0; }
    std::optional<std::string> keyAt(int row) const;
    // The kind whose suffix follows the row's own number in its key; none for a mismatched key.
    std::optional<BuilderRowKind> kindAt(int row) const;
    const BuilderRowValue* valueFor(const std::string& key) const;
    // Stores a value under a key that the rows already hold; anything else is dropped.
    bool replace(const std::string& key, BuilderRowValue value);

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

    static const char* suffixOf(BuilderRowKind kind);
    static std::string keyFor(int row, BuilderRowKind kind);

  private:
    void add(BuilderRowKind kind, BuilderRowValue value, int& row);
};

}  // namespace app
