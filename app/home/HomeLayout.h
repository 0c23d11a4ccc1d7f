#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "core/LotteryModel.h"
#include "home/BannerModel.h"
#include "home/GridButton.h"
#include "home/GridPostList.h"
#include "home/GridProductList.h"
#include "net/JSON.h"

namespace app {

// The home layout mode: every row an equal share of the screen in full_screen.
enum class HomeScreenTypeEnum { Normal, full_screen };

using HomeBanners = std::vector<std::shared_ptr<BannerModel>>;
// The value of one home row, by its kind.
using HomeRowValue = std::variant<HomeBanners, std::shared_ptr<BannerModel>, std::shared_ptr<GridButton>,
                                  std::shared_ptr<GridProductList>, std::shared_ptr<GridPostList>,
                                  std::shared_ptr<LotteryModel>>;

// The kinds of row, in the order a row key is matched against them.
enum class HomeRowKind {
    slider,
    button,
    bestseller,
    special_category,
    recent,
    special_offer,
    post_recent,
    lottery,
    grid,
    banner,
};

// The list request a row needs after a layout read: its kind and row number.
struct HomeListLoad {
    HomeRowKind kind;
    int row;
};

// The rows of the home page as the last layout reply gave them: the row order (keys by row), the row map
// (values by key) and the mode. Each rebuild raises the generation. Both stay absent until a reply carries an
// elements list.
class HomeLayout {
  public:
    std::optional<std::map<std::string, HomeRowValue>> GridItems;
    std::optional<std::vector<std::string>> GridKeys;
    HomeScreenTypeEnum homescreenType = HomeScreenTypeEnum::Normal;

    struct ReadResult {
        // The elements list was read and the rows replaced.
        bool rebuilt = false;
        // The list loaders to start, in layout order.
        std::vector<HomeListLoad> loads;
    };

    // Reads data.homepage_config of an options reply; writes the special offer's seconds into the shared
    // settings as it meets each special offer.
    ReadResult read(const kit::JSON& reply);

    std::uint64_t generation() const { return generation_; }
    int rowCount() const { return GridItems ? static_cast<int>(GridItems->size()) : 0; }
    // The key of a row, when the row order has one.
    std::optional<std::string> keyAt(int row) const;
    // The kind whose key ("<row><suffix>") the row carries; none for an unknown or mismatched key.
    std::optional<HomeRowKind> kindAt(int row) const;
    const HomeRowValue* valueFor(const std::string& key) const;
    bool holdsKey(const std::string& key) const;
    // Stores a value under a key that the row order already holds; anything else is dropped.
    bool replace(const std::string& key, HomeRowValue value);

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

    static const char* suffixOf(HomeRowKind kind);
    // A leader-board element: an empty lottery with the element's board, "lottery_id" and "title".
    static std::shared_ptr<LotteryModel> lotteryFrom(const kit::JSON& element);
    static std::string keyFor(int row, HomeRowKind kind);

  private:
    void add(HomeRowKind kind, HomeRowValue value, int& row);
    std::uint64_t generation_ = 0;
};

}  // namespace app
