#pragma once

#include <array>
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
#include "home/RowStore.h"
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
class HomeLayout : public RowStore<HomeLayout, HomeRowKind, HomeRowValue> {
  public:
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

    static constexpr std::array kKinds = {
        HomeRowKind::slider,           HomeRowKind::button,  HomeRowKind::bestseller,
        HomeRowKind::special_category, HomeRowKind::recent,  HomeRowKind::special_offer,
        HomeRowKind::post_recent,      HomeRowKind::lottery, HomeRowKind::grid,
        HomeRowKind::banner,
    };
    static const char* suffixOf(HomeRowKind kind);
    // A leader-board element: an empty lottery with the element's board, "lottery_id" and "title".
    static std::shared_ptr<LotteryModel> lotteryFrom(const kit::JSON& element);

  private:
    std::uint64_t generation_ = 0;
};

}  // namespace app
