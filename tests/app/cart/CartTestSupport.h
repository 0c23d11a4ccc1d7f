/*
 * Builds cart lines from short specs and records what the cart makes visible outside itself. A
 * LineSpec goes through fakeLine or fakeLines into ProductsModel objects that a test hands to the
 * cart, and quantities and deletedMarks read the cart's lines back as plain lists. CartEventLog
 * listens on two channels, the shared ShellHooks and the default notification center, and writes
 * both into one list, so a test can check the order across them. It has to exist before the action
 * it is meant to record. Its static helpers give the expected sequences in the same text form.
 */
#pragma once

#include <any>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cart/ShoppingCart.h"
#include "core/ShellHooks.h"
#include "foundation/NotificationCenter.h"
#include "models/ProductImagesModel.h"
#include "models/ProductsModel.h"
#include "net/JSON.h"

namespace carttest {

// What a test cares about in a cart line; everything else keeps the record's defaults.
struct LineSpec {
    std::int64_t id = 1;
    std::int64_t price = 0;
    std::int64_t quantity = 1;
    // A first variation with this unit price, when set.
    std::optional<std::int64_t> variationPrice{};
    // Copied to the line even when no variation price is given: a spec with only variationId 5
    // gives a line whose variation_id is 5 but whose variation list is left at its default.
    std::int64_t variationId = 0;
    bool deleted = false;
    bool isVirtual = false;
    std::string title{};
    // An image whose stored `src` is this text, when set.
    std::optional<std::string> imageSrc{};
};

inline std::shared_ptr<app::ProductsModel> fakeLine(const LineSpec& spec) {
    auto line = std::make_shared<app::ProductsModel>();
    line->id = spec.id;
    line->price = spec.price;
    line->quantity = spec.quantity;
    line->deleted = spec.deleted;
    line->virtual_ = spec.isVirtual;
    line->title = spec.title;
    line->title_with_varation = spec.title;
    line->variation_id = spec.variationId;
    // The optional decides whether there is a list at all, so a price of 0 still creates one
    // variation. That variation shares its id with the line, which keeps the two consistent.
    if (spec.variationPrice) {
        app::ServerVariation variation;
        variation.variation_id = spec.variationId;
        variation.display_price = *spec.variationPrice;
        line->variations = std::vector<app::ServerVariation>{variation};
    }
    if (spec.imageSrc) {
        auto image = std::make_shared<app::ProductImagesModel>();
        image->src = *spec.imageSrc;
        line->images = std::vector<std::shared_ptr<app::ProductImagesModel>>{image};
    }
    return line;
}

inline app::ShoppingCart::Lines fakeLines(const std::vector<LineSpec>& specs) {
    app::ShoppingCart::Lines lines;
    for (const auto& spec : specs) lines.push_back(fakeLine(spec));
    return lines;
}

// Records, in order, what the cart shows outside itself: badge writes ("badge 5", "badge -" for a cleared
// badge), its notifications ("UPDATETOTAL 1500", "UPDATEITEMS -" without object), cart tab selections and
// banners ("banner success 5s ...", also kept alone in `banners`).
class CartEventLog {
  public:
    // The hooks are single slots in a shared object, so a second log would take them over from the
    // first, and the destruction of either would empty them for both. Keep one log alive at a
    // time.
    CartEventLog() {
        auto& hooks = app::ShellHooks::shared();
        hooks.setCartBadge = [this](const std::optional<std::string>& badge) {
            entries.push_back("badge " + badge.value_or("-"));
        };
        hooks.goToCartTab = [this] { entries.push_back("cart tab"); };
        hooks.showBanner = [this](app::ShellHooks::BannerKind kind, const std::string& text, double seconds) {
            // The cast drops the fraction, so 5.0 is logged as "5s" and 2.5 would be logged as
            // "2s".
            banners.push_back(kindName(kind) + " " + std::to_string(static_cast<int>(seconds)) + "s " + text);
            entries.push_back("banner " + banners.back());
        };
        for (auto event :
             {app::ShoppingCart::EventsName::UpdateTotal, app::ShoppingCart::EventsName::UpdateItems}) {
            const std::string name(app::rawValue(event));
            tokens_.push_back(kit::NotificationCenter::defaultCenter().addObserver(
                name, [this, name](const kit::Notification& note) {
                    entries.push_back(name + " " + object(note));
                }));
        }
    }
    // The hooks capture `this`, so they have to be emptied before the log's memory goes; a later
    // badge write or banner would otherwise call into a destroyed object.
    ~CartEventLog() {
        auto& hooks = app::ShellHooks::shared();
        hooks.setCartBadge = nullptr;
        hooks.goToCartTab = nullptr;
        hooks.showBanner = nullptr;
    }
    // A copy would have its own lists while the hooks and observers went on writing to the
    // original.
    CartEventLog(const CartEventLog&) = delete;
    CartEventLog& operator=(const CartEventLog&) = delete;

    void clear() {
        entries.clear();
        banners.clear();
    }

    // The three announcements of one recomputation with the badge, for building expectations.
    static std::vector<std::string> recompute(const std::string& badge, std::int64_t total) {
        // The badge is written before each of the two notifications. For badge "5" and total 1500
        // the entries are "badge 5", "UPDATETOTAL 1500", "badge 5", "UPDATEITEMS 1500".
        return {"badge " + badge, "UPDATETOTAL " + std::to_string(total), "badge " + badge,
                "UPDATEITEMS " + std::to_string(total)};
    }
    // A recomputation followed by one more badge write and an UPDATEITEMS that carries no object,
    // which the log shows as "-".
    static std::vector<std::string> linesWritten(const std::string& badge, std::int64_t total) {
        auto events = recompute(badge, total);
        events.push_back("badge " + badge);
        events.push_back("UPDATEITEMS -");
        return events;
    }

    std::vector<std::string> entries;
    std::vector<std::string> banners;

  private:
    static std::string kindName(app::ShellHooks::BannerKind kind) {
        switch (kind) {
            case app::ShellHooks::BannerKind::success:
                return "success";
            case app::ShellHooks::BannerKind::warning:
                return "warning";
            case app::ShellHooks::BannerKind::error:
                return "error";
        }
        return "?";
    }
    static std::string object(const kit::Notification& note) {
        if (!note.object.has_value()) return "-";
        // The cast matches the exact type only: a total posted as a plain int or a double would
        // come out as "?" and fail the comparison, not be converted.
        if (const auto* total = std::any_cast<std::int64_t>(&note.object)) return std::to_string(*total);
        return "?";
    }

    std::vector<kit::NotificationToken> tokens_;
};

// Quantities and deleted marks of the shared cart's lines, in order.
inline std::vector<std::int64_t> quantities(const app::ShoppingCart& cart) {
    std::vector<std::int64_t> result;
    for (const auto& line : cart.CartItems()) result.push_back(line->quantity);
    return result;
}

// Deleted lines are not skipped here or in quantities, so the same index means the same line in
// both results.
inline std::vector<bool> deletedMarks(const app::ShoppingCart& cart) {
    std::vector<bool> result;
    for (const auto& line : cart.CartItems()) result.push_back(line->deleted);
    return result;
}

}  // namespace carttest
