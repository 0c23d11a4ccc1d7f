#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "account/AccountScenes.h"
#include "app/ui/BaseScreenStage.h"
#include "checkout/CheckoutScenes.h"
#include "content/ContentScenes.h"
#include "core/GlobalVariables.h"
#include "foundation/Console.h"
#include "foundation/RunLoop.h"
#include "foundation/Testing.h"
#include "models/ProductImagesModel.h"
#include "models/ProductsModel.h"
#include "models/ServerAttribute.h"
#include "models/ServerVariation.h"
#include "product/CartPopupScenes.h"
#include "services/Effects.h"
#include "shell/ShellScenes.h"
#include "ui/MyUIViewController.h"
#include "uikit/UINavigationController.h"
#include "uikit/UIWindow.h"

// Records and a stage for the tests of the popups that put a product into the cart.
namespace popuptest {

// What a test cares about in a product; everything else keeps the record's defaults.
struct ProductSpec {
    std::int64_t id = 7;
    std::string title = "کالا";
    std::string type = "variable";
    std::int64_t price = 1000;
    bool managingStock = false;
    std::int64_t stock = 0;
    std::int64_t quantity = 0;
    std::int64_t variationId = 0;
    bool downloadable = false;
    bool isVirtual = false;
    std::optional<std::string> imageSrc = std::nullopt;
};

inline std::shared_ptr<app::ProductsModel> fakeProduct(const ProductSpec& spec = {}) {
    auto product = std::make_shared<app::ProductsModel>();
    product->id = spec.id;
    product->title = spec.title;
    product->title_with_varation = spec.title;
    product->type = spec.type;
    product->price = spec.price;
    product->managing_stock = spec.managingStock;
    product->stock_quantity = spec.stock;
    product->quantity = spec.quantity;
    product->variation_id = spec.variationId;
    product->downloadable = spec.downloadable;
    product->virtual_ = spec.isVirtual;
    if (spec.imageSrc) {
        auto image = std::make_shared<app::ProductImagesModel>();
        image->src = *spec.imageSrc;
        product->images = std::vector<std::shared_ptr<app::ProductImagesModel>>{image};
    }
    return product;
}

// One variation: its entries name the attribute slugs in order, with the option slugs (empty fits all).
struct VariationSpec {
    std::int64_t id = 1;
    std::int64_t price = 1000;
    std::vector<std::pair<std::string, std::string>> entries = {};
    bool downloadable = false;
    // Download names, each with the file address "https://files.test/<name>".
    std::optional<std::vector<std::string>> downloads = std::nullopt;
};

inline app::ServerVariation fakeVariation(const VariationSpec& spec) {
    app::ServerVariation variation;
    variation.variation_id = spec.id;
    variation.display_price = spec.price;
    variation.is_downloadable = spec.downloadable;
    variation.attributes_array.emplace();
    for (const auto& [name, value] : spec.entries) {
        app::ServerVariationAttr entry;
        entry.name = name;
        entry.value = value;
        variation.attributes_array->push_back(entry);
    }
    if (spec.downloads) {
        variation.downloads.emplace();
        for (const auto& name : *spec.downloads) {
            app::downloadsModel file;
            file.id = name;
            file.name = name;
            file.file = "https://files.test/" + name;
            variation.downloads->push_back(file);
        }
    }
    return variation;
}

// An attribute with its options, each given as slug and shown name.
inline app::ServerAttribute fakeAttribute(const std::string& slug, const std::string& name,
                                          const std::vector<std::pair<std::string, std::string>>& options) {
    app::ServerAttribute attribute;
    attribute.slug = slug;
    attribute.name = name;
    attribute.options.emplace();
    for (const auto& [optionSlug, optionName] : options) {
        app::ServerAttribute option;
        option.slug = optionSlug;
        option.name = optionName;
        attribute.options->push_back(option);
    }
    return attribute;
}

// A clean platform with the popups' scenes, online, and the console quiet.
inline void resetPopups() {
    kit::testing::resetPlatform();
    kit::Console::setSink([](std::string_view) {});
    app::testing::setOnline(true);
    app::registerCartPopupScenes();
    app::registerCheckoutScenes();
    app::registerContentScenes();
    app::registerScreenScenes();
    app::registerAccountScenes();
}

// A key window whose root is a navigation controller holding a base screen.
struct PopupStage {
    std::shared_ptr<kit::UIWindow> window;
    std::shared_ptr<kit::UINavigationController> navigation;
    std::shared_ptr<app::MyUIViewController> beneath;

    static PopupStage make() {
        PopupStage stage;
        stage.beneath = kit::make<app::MyUIViewController>();
        auto shown = app::testing::Stage::around(stage.beneath);
        stage.window = shown.window;
        stage.navigation = shown.navigation;
        return stage;
    }
};

// The status-bar banners shown, as "title".
inline std::vector<std::string> bannerTitles() {
    std::vector<std::string> titles;
    for (const auto& effect : kit::Effects::shared().entries(kit::EffectKind::banner))
        titles.push_back(effect.field("title"));
    return titles;
}

}  // namespace popuptest
