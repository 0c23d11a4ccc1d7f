/*
 * Shows a product's attributes in a grouped table and registers the screen as a storyboard scene.
 * The scene builds the root view with its table, and connectViews stores that table in the
 * controller's weak outlet. On each appearance viewWillAppear makes the controller the table's
 * data source and delegate and reloads it. The table's questions are then answered straight from
 * the product through attributeAt, so the product must be set before the screen appears.
 */
#include "product/ProductMoreInfoViewController.h"

#include "ui/MainStoryboard.h"
#include "ui/UIFontExt.h"
#include "uikit/SceneViews.h"
#include "uikit/UINavigationItem.h"
#include "uikit/UIScreen.h"
#include "uikit/UIStoryboard.h"

namespace app {

namespace {

constexpr const char* kScene = "ProductMoreInfoViewController";
constexpr const char* kSeparator = " , ";

std::shared_ptr<kit::UIView> buildViews(kit::UIViewController&) {
    auto root = kit::make<kit::UIView>(kit::UIScreen::main().bounds());
    auto table = kit::make<kit::UITableView>(root->bounds(), kit::UITableViewStyle::grouped);
    // The table starts at the screen's size and then stretches with the root view when that is
    // resized.
    table->setAutoresizingMask(kit::UIViewAutoresizing::flexibleWidth |
                               kit::UIViewAutoresizing::flexibleHeight);
    root->addSubview(table);
    return root;
}

void connectViews(kit::UIViewController& owner, const std::shared_ptr<kit::UIView>& root) {
    auto& screen = dynamic_cast<ProductMoreInfoViewController&>(owner);
    for (const auto& view : root->subviews()) {
        // The table is recognised by its type among the root's direct children, so nesting it
        // deeper would leave the outlet empty.
        if (auto table = std::dynamic_pointer_cast<kit::UITableView>(view)) screen.tableView = table;
    }
}

}  // namespace

ProductMoreInfoViewController::ProductMoreInfoViewController() = default;
ProductMoreInfoViewController::ProductMoreInfoViewController(const kit::Coder& coder)
    : MyUIViewController(coder) {}

void ProductMoreInfoViewController::registerScene() {
    if (kit::UIStoryboard::hasScene(kMainStoryboard, kScene)) return;
    kit::UIStoryboard::registerScene(kMainStoryboard, kScene, [] {
        auto screen = kit::make<ProductMoreInfoViewController>(kit::Coder{});
        kit::setSceneViews(*screen, {buildViews, connectViews});
        return std::static_pointer_cast<kit::UIViewController>(screen);
    });
}

std::optional<std::string> ProductMoreInfoViewController::optionsText(
    const ProductAttributesModel& attribute) {
    // No list and an empty list differ: the first gives no text, and cellForRow leaves the label
    // alone, while the second gives an empty string.
    if (!attribute.options) return std::nullopt;
    std::string text;
    for (const auto& option : *attribute.options) {
        // Addresses are compared, not values, so only the first element goes without a separator.
        // Two equal options "S" and "S" give "S , S", and an empty first option still gets its
        // separator after it.
        if (&option != &attribute.options->front()) text += kSeparator;
        text += option;
    }
    return text;
}

void ProductMoreInfoViewController::viewWillAppear(bool animated) {
    MyUIViewController::viewWillAppear(animated);
    navigationItem()->setTitle(product ? product->title : std::string());
    auto table = tableView.lock();
    if (!table) return;
    auto self = sharedAs<ProductMoreInfoViewController>();
    // The table gets weak references, since the screen already owns it through its view and strong
    // ones would form a cycle.
    table->setDataSource(std::weak_ptr<kit::UITableViewDataSource>(self));
    table->setDelegate(std::weak_ptr<kit::UITableViewDelegate>(self));
    table->setSemanticContentAttribute(kit::UISemanticContentAttribute::forceRightToLeft);
    // Reloading on every appearance picks up a product set since the last one.
    table->reloadData();
}

std::shared_ptr<ProductAttributesModel> ProductMoreInfoViewController::attributeAt(int section) const {
    if (!product || !product->attributes || section < 0) return nullptr;
    const auto& list = *product->attributes;
    // With three attributes, sections 0 to 2 are valid and 3 gives null. Negative sections were
    // turned away above, so the cast keeps the value.
    if (static_cast<std::size_t>(section) >= list.size()) return nullptr;
    return list[static_cast<std::size_t>(section)];
}

int ProductMoreInfoViewController::numberOfRows(const std::shared_ptr<kit::UITableView>&, int) {
    return 1;
}

int ProductMoreInfoViewController::numberOfSections(const std::shared_ptr<kit::UITableView>&) {
    // Without a product or a list the table has no sections and shows up empty.
    if (!product || !product->attributes) return 0;
    return static_cast<int>(product->attributes->size());
}

std::optional<std::string> ProductMoreInfoViewController::titleForHeader(
    const std::shared_ptr<kit::UITableView>&, int section) {
    auto attribute = attributeAt(section);
    if (!attribute) return std::nullopt;
    return attribute->name;
}

std::shared_ptr<kit::UITableViewCell> ProductMoreInfoViewController::cellForRow(
    const std::shared_ptr<kit::UITableView>&, const kit::IndexPath& indexPath) {
    // Never dequeued: every row gets a cell of its own.
    auto cell = kit::make<kit::UITableViewCell>(kit::UITableViewCellStyle::default_, std::nullopt);
    auto attribute = attributeAt(indexPath.section);
    // The table needs a cell for every row it asks about, so a missing attribute yields a blank
    // cell, not null.
    if (!attribute) return cell;
    auto text = optionsText(*attribute);
    if (!text) return cell;
    auto label = cell->textLabel();
    label->setText(*text);
    label->setTextAlignment(kit::NSTextAlignment::right);
    label->setFont(UIFontExt::mediumFont());
    return cell;
}

}  // namespace app
