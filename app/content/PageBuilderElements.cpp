/*
 * Turns the element list of a post reply into typed rows, stored under keys that the post screen
 * looks up by row number. One pass over the list picks a kind from each type string and hands it
 * to add with a matching value. Product and post lists are also returned as loads, since their
 * content takes a request of its own. An element with an unknown type is passed over and leaves no
 * gap.
 */
#include "content/PageBuilderElements.h"

namespace app {

namespace {

HomeBanners bannersOf(const kit::JSON& items) {
    // Items that cannot be read become an empty list, so the row still exists; the post screen
    // then gives it height 0.
    return BannerModel::arrayFrom(items).value_or(HomeBanners{});
}

std::optional<BuilderRowKind> productListKind(const std::string& type) {
    if (type == "bestseller") return BuilderRowKind::bestseller;
    if (type == "special_category") return BuilderRowKind::special_category;
    if (type == "recent") return BuilderRowKind::recent;
    return std::nullopt;
}

}  // namespace

const char* PageBuilderElements::suffixOf(BuilderRowKind kind) {
    switch (kind) {
        case BuilderRowKind::slider:
            return "-slider";
        case BuilderRowKind::button:
            return "-button";
        case BuilderRowKind::bestseller:
            return "-bestseller";
        case BuilderRowKind::special_category:
            return "-special_category";
        case BuilderRowKind::recent:
            return "-recent";
        case BuilderRowKind::post_recent:
            return "-post-recent";
        case BuilderRowKind::lottery:
            return "-lottery";
        case BuilderRowKind::video:
            return "-video";
        case BuilderRowKind::text:
            return "-text";
        case BuilderRowKind::grid:
            return "-grid";
        case BuilderRowKind::banner:
            return "-banner";
    }
    // Each kind returns above, so only a value outside the enum gets here.
    return "";
}

std::optional<std::vector<PageBuilderElements::Load>> PageBuilderElements::read(const kit::JSON& reply) {
    const auto elements = reply["post"]["post_builder"]["elements"];
    // Checked before the stores are emptied; in the other order a bad reply would wipe the rows on
    // show.
    if (!elements.isArray()) return std::nullopt;
    GridItems.emplace();
    GridKeys.emplace();
    std::vector<Load> loads;
    // The loop never changes this itself, so the number put in a load is the one add has left
    // here. That is why each push_back follows its add.
    int row = -1;
    for (const auto& element : elements.arrayValue()) {
        const auto type = element["type"].stringValue();
        if (type == "slider") {
            add(BuilderRowKind::slider, bannersOf(element["items"]), row);
        } else if (type == "text") {
            add(BuilderRowKind::text, element["text_area"].stringValue(), row);
        } else if (type == "button") {
            add(BuilderRowKind::button, std::make_shared<GridButton>(element), row);
        } else if (type == "lottery_leader_board") {
            add(BuilderRowKind::lottery, HomeLayout::lotteryFrom(element), row);
        } else if (type == "product_list") {
            const auto kind = productListKind(element["product_list_type"].stringValue());
            // Skipped before add, so a slider, an unknown product list and a text make two rows,
            // not three.
            if (!kind) continue;
            add(*kind, std::make_shared<GridProductList>(element), row);
            loads.push_back({*kind, row});
        } else if (type == "post_list") {
            if (element["post_list_type"].stringValue() != "recent") continue;
            add(BuilderRowKind::post_recent, std::make_shared<GridPostList>(element), row);
            loads.push_back({BuilderRowKind::post_recent, row});
        } else if (type == "grid") {
            add(BuilderRowKind::grid, bannersOf(element["items"]), row);
        } else if (type == "video") {
            add(BuilderRowKind::video, std::make_shared<VideoModel>(element), row);
        } else if (type == "banner") {
            add(BuilderRowKind::banner, std::make_shared<BannerModel>(element), row);
        }
    }
    return loads;
}

}  // namespace app
