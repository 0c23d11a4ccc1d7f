#pragma once

#include <array>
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
#include "home/RowStore.h"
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

// The rows of a page-builder post.
class PageBuilderElements : public RowStore<PageBuilderElements, BuilderRowKind, BuilderRowValue> {
  public:
    // The list request a row needs: its kind and row number.
    struct Load {
        BuilderRowKind kind;
        int row;
    };

    // Reads "post" → "post_builder" → "elements" of a post reply and replaces the rows. None, with the rows
    // kept as they were, when that value is not a list; else the list loads to start, in row order.
    std::optional<std::vector<Load>> read(const kit::JSON& reply);

    static constexpr std::array kKinds = {
        BuilderRowKind::slider,     BuilderRowKind::button,
        BuilderRowKind::bestseller, BuilderRowKind::special_category,
        BuilderRowKind::recent,     BuilderRowKind::post_recent,
        BuilderRowKind::lottery,    BuilderRowKind::video,
        BuilderRowKind::text,       BuilderRowKind::grid,
        BuilderRowKind::banner,
    };
    static const char* suffixOf(BuilderRowKind kind);
};

}  // namespace app
