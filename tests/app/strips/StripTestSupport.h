#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "account/AccountScenes.h"
#include "catalogue/CatalogueScenes.h"
#include "checkout/CheckoutScenes.h"
#include "content/ContentScenes.h"
#include "core/CartButtonType.h"
#include "core/GlobalVariables.h"
#include "forms/FormsScenes.h"
#include "foundation/Console.h"
#include "foundation/RunLoop.h"
#include "foundation/Testing.h"
#include "models/ProductImagesModel.h"
#include "models/ProductVariationsModel.h"
#include "models/ProductsModel.h"
#include "product/CartPopupScenes.h"
#include "product/ProductScenes.h"
#include "services/Effects.h"
#include "shell/ShellScenes.h"
#include "strips/StripScenes.h"
#include "uikit/UINavigationController.h"
#include "uikit/UINib.h"
#include "uikit/UIStoryboard.h"
#include "uikit/UITableView.h"
#include "uikit/UITableViewCell.h"
#include "uikit/UIViewController.h"
#include "uikit/UIWindow.h"

namespace striptest {

// What a test cares about in a product; everything else keeps the record's defaults.
struct ProductSpec {
    std::int64_t id = 1;
    std::string title = "کالا";
    std::string type = "simple";
    std::int64_t price = 1000;
    std::optional<std::int64_t> sale{};
    std::string regular = "1000";
    // Price texts of the older variation list, when set.
    std::optional<std::vector<std::string>> variationPrices{};
    bool inStock = true;
    bool managingStock = false;
    std::int64_t stock = 0;
    bool credit = false;
    bool isVirtual = false;
    std::optional<std::string> imageSrc{};
    std::string averageRating = "0.00";
};

inline std::shared_ptr<app::ProductsModel> fakeProduct(const ProductSpec& spec) {
    auto product = std::make_shared<app::ProductsModel>();
    product->id = spec.id;
    product->title = spec.title;
    product->title_with_varation = spec.title;
    product->type = spec.type;
    product->price = spec.price;
    product->sale_price = spec.sale;
    product->regular_price = spec.regular;
    product->variationsOld.reset();
    if (spec.variationPrices) {
        product->variationsOld.emplace();
        for (const auto& text : *spec.variationPrices) {
            auto variation = std::make_shared<app::ProductVariationsModel>();
            variation->price = text;
            product->variationsOld->push_back(variation);
        }
    }
    product->in_stock = spec.inStock;
    product->managing_stock = spec.managingStock;
    product->stock_quantity = spec.stock;
    product->is_creditItem = spec.credit;
    product->virtual_ = spec.isVirtual;
    product->average_rating = spec.averageRating;
    if (spec.imageSrc) {
        auto image = std::make_shared<app::ProductImagesModel>();
        image->src = *spec.imageSrc;
        product->images = std::vector<std::shared_ptr<app::ProductImagesModel>>{image};
    }
    return product;
}

inline app::ShopSettings& shop() {
    return app::GlobalVariables::shared().ShopSetting;
}

// A clean platform with the strips' nibs, the cart popups and the placeholder screens they open.
inline void resetStrips() {
    kit::testing::resetPlatform();
    kit::Console::setSink([](std::string_view) {});
    app::registerStripScenes();
    app::registerCartPopupScenes();
    app::registerCatalogueScenes();
    app::registerProductScenes();
    app::registerFormsScenes();
    app::registerCheckoutScenes();
    app::registerContentScenes();
    app::registerScreenScenes();
    app::registerAccountScenes();
}

// The screen that shows the strip: a table of one row, made from the main storyboard so the strip finds a
// storyboard to make the screens it opens.
class StripHostScreen : public kit::UIViewController, public kit::UITableViewDataSource {
  public:
    static constexpr const char* kIdentifier = "StripHostScreen";
    using RowMaker = std::function<std::shared_ptr<kit::UITableViewCell>(
        StripHostScreen& host, const std::shared_ptr<kit::UITableView>& table)>;

    // Registers the row's nib under its reuse identifier, as the hosting screens do.
    std::string rowNib;
    RowMaker makeRow;
    std::weak_ptr<kit::UITableView> table;

    void viewDidLoad() override {
        kit::UIViewController::viewDidLoad();
        auto shown = kit::make<kit::UITableView>(view()->bounds(), kit::UITableViewStyle::plain);
        shown->setRowHeight(400);
        if (!rowNib.empty()) shown->registerNib(kit::make<kit::UINib>(rowNib), rowNib);
        shown->setDataSource(std::weak_ptr<kit::UITableViewDataSource>(sharedAs<StripHostScreen>()));
        view()->addSubview(shown);
        table = shown;
    }
    int numberOfRows(const std::shared_ptr<kit::UITableView>&, int) override { return makeRow ? 1 : 0; }
    std::shared_ptr<kit::UITableViewCell> cellForRow(const std::shared_ptr<kit::UITableView>& tableView,
                                                     const kit::IndexPath&) override {
        return makeRow(*this, tableView);
    }

    static void registerScene() {
        kit::UIStoryboard::registerScene("Main", kIdentifier, [] {
            return std::static_pointer_cast<kit::UIViewController>(kit::make<StripHostScreen>());
        });
    }
};

// A key window whose root is a navigation controller from the main storyboard holding the screen.
struct Stage {
    std::shared_ptr<kit::UIWindow> window;
    std::shared_ptr<kit::UINavigationController> navigation;

    static Stage around(const std::shared_ptr<kit::UIViewController>& screen) {
        Stage stage;
        stage.navigation = kit::make<kit::UINavigationController>(screen);
        stage.navigation->setStoryboard(kit::make<kit::UIStoryboard>("Main"), "");
        stage.window = kit::make<kit::UIWindow>();
        stage.window->setRootViewController(stage.navigation);
        stage.window->makeKeyAndVisible();
        stage.settle();
        return stage;
    }

    // Runs what is posted and lays out what needs it, as a screen refresh would.
    void settle() const {
        kit::RunLoop::main().runUntilIdle();
        window->layoutIfNeeded();
        kit::RunLoop::main().runUntilIdle();
    }

    // A host screen from the storyboard showing the one row, on a stage.
    static Stage hosting(const std::string& rowNib, StripHostScreen::RowMaker makeRow,
                         std::shared_ptr<StripHostScreen>* host = nullptr) {
        if (!kit::UIStoryboard::hasScene("Main", StripHostScreen::kIdentifier))
            StripHostScreen::registerScene();
        auto screen = kit::UIStoryboard("Main").instantiateViewController<StripHostScreen>(
            StripHostScreen::kIdentifier);
        screen->rowNib = rowNib;
        screen->makeRow = std::move(makeRow);
        if (host) *host = screen;
        return around(screen);
    }

    std::vector<std::string> stack() const {
        std::vector<std::string> names;
        for (const auto& screen : navigation->viewControllers()) names.push_back(screen->className());
        return names;
    }
};

// The status-bar banners shown, as "title".
inline std::vector<std::string> bannerTitles() {
    std::vector<std::string> titles;
    for (const auto& effect : kit::Effects::shared().entries("banner"))
        titles.push_back(effect.field("title"));
    return titles;
}

}  // namespace striptest
