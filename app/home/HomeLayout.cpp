/*
 * Turns the server's home page configuration into typed, keyed table rows. read walks the elements
 * in order, builds a model for each known type and adds it under its row kind. Strips whose
 * content comes from a further request are also returned as loads, which the page starts
 * afterwards. Unknown element types and unsupported list types are skipped without failing the
 * rest.
 */
#include "home/HomeLayout.h"

#include "core/GlobalVariables.h"
#include "core/LotteryUserModel.h"

namespace app {

namespace {

// Items that cannot be read as banners become an empty list, so callers need to test only for
// emptiness.
HomeBanners bannersOf(const kit::JSON& items) {
    return BannerModel::arrayFrom(items).value_or(HomeBanners{});
}

// No value for a type outside these three, which makes read skip the element.
std::optional<HomeRowKind> productListKind(const std::string& type) {
    if (type == "bestseller") return HomeRowKind::bestseller;
    if (type == "special_category") return HomeRowKind::special_category;
    if (type == "recent") return HomeRowKind::recent;
    return std::nullopt;
}

}  // namespace

// Starts from an empty model and copies the fields over, as the layout names them differently:
// "lottery_id" becomes id and "title" becomes name.
std::shared_ptr<LotteryModel> HomeLayout::lotteryFrom(const kit::JSON& element) {
    auto lottery = std::make_shared<LotteryModel>(kit::JSON());
    lottery->leader_board = LotteryUserModel::arrayFrom(element["leader_board"]);
    lottery->id = element["lottery_id"].stringValue();
    lottery->name = element["title"].stringValue();
    return lottery;
}

// The suffix tells kinds apart in row keys. Loaders look rows up by a key built from the kind, so
// each suffix must stay distinct.
const char* HomeLayout::suffixOf(HomeRowKind kind) {
    switch (kind) {
        case HomeRowKind::slider:
            return "-slider";
        case HomeRowKind::button:
            return "-button";
        case HomeRowKind::bestseller:
            return "-bestseller";
        case HomeRowKind::special_category:
            return "-special_category";
        case HomeRowKind::recent:
            return "-recent";
        case HomeRowKind::special_offer:
            return "-special_offer";
        case HomeRowKind::post_recent:
            return "-post-recent";
        case HomeRowKind::lottery:
            return "-lottery";
        case HomeRowKind::grid:
            return "-grid";
        case HomeRowKind::banner:
            return "-banner";
    }
    return "";
}

HomeLayout::ReadResult HomeLayout::read(const kit::JSON& reply) {
    const auto config = reply["data"]["homepage_config"];
    // Only "full-screen" selects that mode; a missing or different value means normal. The mode is
    // updated even if the elements turn out to be unusable.
    homescreenType = config["homepage_type"].stringValue() == "full-screen" ? HomeScreenTypeEnum::full_screen
                                                                            : HomeScreenTypeEnum::Normal;
    ReadResult result;
    const auto elements = config["elements"];
    // Without an array the old rows are kept and rebuilt stays false, which tells the page not to
    // reload its table.
    if (!elements.isArray()) return result;
    // Both containers start afresh together, so no key of the previous layout survives.
    GridItems.emplace();
    GridKeys.emplace();
    ++generation_;
    result.rebuilt = true;
    // Only add moves the row on from -1. Elements that are skipped never reach it, so they leave
    // no gap in the numbering.
    int row = -1;
    for (const auto& element : elements.arrayValue()) {
        const auto type = element["type"].stringValue();
        if (type == "slider") {
            auto banners = bannersOf(element["items"]);
            // The rotation settings belong to the whole slider but are kept on its first banner,
            // so there must be one.
            if (!banners.empty()) {
                banners.front()->rotate = element["rotate"].boolValue();
                banners.front()->rotate_time = element["rotate_time"].intValue();
            }
            add(HomeRowKind::slider, std::move(banners), row);
        } else if (type == "button") {
            add(HomeRowKind::button, std::make_shared<GridButton>(element), row);
        } else if (type == "lottery_leader_board") {
            add(HomeRowKind::lottery, lotteryFrom(element), row);
        } else if (type == "special_offer") {
            // One setting serves the whole shop: with several special offers, the last one's time
            // stays.
            GlobalVariables::shared().ShopSetting.specialOfferTime = element["remaining"].intValue();
            add(HomeRowKind::special_offer, std::make_shared<GridProductList>(element), row);
            // Pushed after add, so that row is already the number of the new row.
            result.loads.push_back({HomeRowKind::special_offer, row});
        } else if (type == "product_list") {
            const auto kind = productListKind(element["product_list_type"].stringValue());
            if (!kind) continue;
            add(*kind, std::make_shared<GridProductList>(element), row);
            result.loads.push_back({*kind, row});
        } else if (type == "post_list") {
            // Recent posts are the only post list with a row kind; others are dropped before they
            // take a row.
            if (element["post_list_type"].stringValue() != "recent") continue;
            add(HomeRowKind::post_recent, std::make_shared<GridPostList>(element), row);
            result.loads.push_back({HomeRowKind::post_recent, row});
        } else if (type == "grid") {
            auto banners = bannersOf(element["items"]);
            // A grid of one image becomes a banner row holding the model itself. An empty grid or
            // one of two or more stays a list.
            if (banners.size() == 1)
                add(HomeRowKind::banner, banners.front(), row);
            else
                add(HomeRowKind::grid, std::move(banners), row);
        } else if (type == "banner") {
            add(HomeRowKind::banner, std::make_shared<BannerModel>(element), row);
        }
    }
    return result;
}

}  // namespace app
