// The option sheet's rows: one label and option button per attribute, the picker behind each button, and
// the match that the choices on the buttons select.
#include "core/Formatters.h"
#include "foundation/Localize.h"
#include "product/AddToCartViewController.h"
#include "services/PickerSheet.h"
#include "ui/UIColorExt.h"
#include "uikit/UIFont.h"

namespace app {

namespace {

// This text is the buttons' first title, the picker's row 0 and the mark of an unmade choice.
// selectedOptionValues compares titles with its localized form, so the places that show it must
// localize it the same way.
constexpr const char* kPlaceholder = "-- انتخاب کنید --";
// The picker's own buttons keep these texts in every language.
constexpr const char* kChoose = "انتخاب این گزینه";
constexpr const char* kCancel = "لغو";
constexpr kit::CGFloat kRowWidth = 300;
constexpr kit::CGFloat kLabelHeight = 30;
constexpr kit::CGFloat kButtonOffset = 38;
constexpr kit::CGFloat kButtonHeight = 40;

}  // namespace

// Stacks one row below the last, with currentLabelHight as the running y position. Starting from
// 0, the label goes to y 8, the button to 8 + 38 = 46 and the position ends at 86, so the next
// label starts at 94. If the holder is gone, the position does not move.
void AddToCartViewController::buildOptionRows(const ServerAttribute& attribute, std::size_t position) {
    auto holder = scr_variationsHolder.lock();
    if (!holder) return;
    currentLabelHight += 8;
    auto label = kit::make<kit::UILabel>(kit::CGRect{0, currentLabelHight, kRowWidth, kLabelHeight});
    label->setText(attribute.name);
    if (auto font = kit::UIFont::systemFont(10)) label->setFont(*font);
    // The holder's centre is given in its superview's coordinates. It matches the middle of the
    // row because the scene places the holder at x 0.
    label->setCenter({holder->center().x, label->center().y});
    label->setTextAlignment(kit::NSTextAlignment::center);
    holder->addSubview(label);

    const kit::CGFloat y = currentLabelHight + kButtonOffset;
    auto button = kit::make<kit::UIButton>(kit::CGRect{0, y, kRowWidth, kButtonHeight});
    // Tags start at 1 because 0 is the default tag of a view, and a search for 0 could return the
    // holder itself.
    button->setTag(static_cast<int>(position) + 1);
    if (auto font = kit::UIFont::systemFont(12)) button->titleLabel()->setFont(*font);
    button->setTitleColor(UIColorExt::color(UIColorExt::my::navigtionbar, "FF"), kit::UIControlState::normal);
    button->setTitle(kit::localized(kPlaceholder), kit::UIControlState::normal);
    button->addTarget(sharedAs<kit::Object>(), "UpdateOptions:", kit::UIControlEvents::touchUpInside);
    currentLabelHight = y + kButtonHeight;
    button->setCenter({holder->center().x, button->center().y});
    holder->addSubview(button);
}

// Undoes the tag offset of buildOptionRows: row 2 looks for tag 3. The result is null if the
// holder is gone or the tagged view is not a button.
std::shared_ptr<kit::UIButton> AddToCartViewController::optionButton(std::size_t row) const {
    auto holder = scr_variationsHolder.lock();
    return holder ? std::dynamic_pointer_cast<kit::UIButton>(holder->viewWithTag(static_cast<int>(row) + 1))
                  : nullptr;
}

// The button titles are the only record of the choices, so they are read afresh at each call.
// Entries follow the order of attributesList. With two attributes and only the second chosen,
// entry 0 keeps its default and entry 1 holds the title.
VariationMatching::Choices AddToCartViewController::selectedOptionValues() const {
    const std::size_t rows = attributesList ? attributesList->size() : 0;
    VariationMatching::Choices choices(rows);
    const std::string placeholder = kit::localized(kPlaceholder);
    for (std::size_t row = 0; row < rows; ++row) {
        auto button = optionButton(row);
        auto title = button ? button->title(kit::UIControlState::normal) : std::nullopt;
        if (title && *title != placeholder) choices[row] = *title;
    }
    return choices;
}

std::vector<ServerVariation> AddToCartViewController::candidateVariations(
    VariationMatching::Narrowing narrowing) const {
    return VariationMatching::candidates(variationsList.value_or(std::vector<ServerVariation>()),
                                         attributesList.value_or(std::vector<ServerAttribute>()),
                                         selectedOptionValues(), narrowing);
}

void AddToCartViewController::UpdateOptions(const Sender& sender) {
    auto button = std::dynamic_pointer_cast<kit::UIButton>(sender);
    // A tag below 1 belongs to no row, and subtracting 1 from 0 would turn into a huge index in
    // the cast below.
    if (!button || button->tag() < 1) return;
    const auto contents = VariationMatching::pickerContents(
        variationsList.value_or(std::vector<ServerVariation>()),
        attributesList.value_or(std::vector<ServerAttribute>()), selectedOptionValues(),
        static_cast<std::size_t>(button->tag() - 1));
    if (!contents) return;
    // The placeholder comes first, so picking row 0 clears the choice again and the real values
    // start at row 1.
    std::vector<std::string> rows{kit::localized(kPlaceholder)};
    rows.insert(rows.end(), contents->rows.begin(), contents->rows.end());
    // The callback holds weak references, so it does not itself keep the sheet or the button alive
    // while the picker is open.
    std::weak_ptr<AddToCartViewController> weakSelf = sharedAs<AddToCartViewController>();
    std::weak_ptr<kit::UIButton> weakButton = button;
    kit::PickerSheet::show({
        .title = contents->title,
        .rows = rows,
        .initialRow = 0,
        .origin = button,
        .done = {kChoose, kit::UIBarButtonItemStyle::done},
        .cancel = {kCancel, kit::UIBarButtonItemStyle::done},
        .onDone =
            [weakSelf, weakButton, rows](int row) {
                auto self = weakSelf.lock();
                auto chosen = weakButton.lock();
                if (!self || !chosen || row < 0 || row >= static_cast<int>(rows.size())) return;
                // The title must change before the match, since matchingVariation reads the
                // choices back from the titles.
                chosen->setTitle(rows[row], kit::UIControlState::normal);
                self->matchingVariation();
            },
        .onCancel = [] {},
    });
}

// Besides returning the match, this writes its price to the label. Without a match the label keeps
// its text. The picker callback calls it only for that effect and drops the result.
std::optional<ServerVariation> AddToCartViewController::matchingVariation() {
    auto match = VariationMatching::matchingVariation(
        variationsList.value_or(std::vector<ServerVariation>()), Product ? Product->variations : std::nullopt,
        attributesList.value_or(std::vector<ServerAttribute>()), selectedOptionValues());
    if (match) {
        if (auto price = lbl_price.lock()) price->setText(formatPrice(match->display_price));
    }
    return match;
}

}  // namespace app
