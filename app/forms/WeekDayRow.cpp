/*
 * Lets a form row pick week days through a cell of seven toggle buttons. registerNib builds that
 * cell in code under a nib name, and the row's cell provider asks for the same name, so the nib
 * has to be registered before a cell is needed. Taps reach dayTapped through the action bound in
 * postInit, which edits a copy of the row's set and stores it back. update goes the other way,
 * from the row's value and disabled state to the buttons.
 */
#include "forms/WeekDayRow.h"

#include <utility>
#include <vector>

#include "uikit/TextMetrics.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UINib.h"

namespace app {

namespace {

constexpr const char* kNib = "WeekDaysCell";
constexpr kit::CGFloat kSpacing = 3;

// The image above the title.
void centerImageAboveTitle(kit::UIButton& button) {
    auto imageView = button.imageView();
    auto image = imageView ? imageView->image() : nullptr;
    if (!image) return;
    const kit::CGSize imageSize = image->size();
    button.setTitleEdgeInsets({0, -imageSize.width, -(imageSize.height + kSpacing), 0});
    auto label = button.titleLabel();
    // Without a title the image insets stay as they are, since there is no text size to offset by.
    if (!label || label->text().value_or("").empty()) return;
    const kit::CGSize textSize = kit::TextMetrics::size(label->text().value_or(""), label->font(), 0, 1);
    button.setImageEdgeInsets({-(textSize.height + kSpacing), 0, 0, -textSize.width});
}

}  // namespace

void WeekDayCell::postInit() {
    Cell::postInit();
    // The name must match the one registerNib gives to addTarget. A sender that is not a button is
    // cast to null, which dayTapped ignores.
    registerAction("dayTapped:", [this](const Sender& sender) {
        dayTapped(std::dynamic_pointer_cast<kit::UIButton>(sender));
    });
}

void WeekDayCell::setup() {
    setHeight(60);
    // The title goes before the base setup runs, so the base class finds none to show beside the
    // buttons; update repeats this.
    if (auto held = row()) held->setTitle(std::nullopt);
    Cell::setup();
    setSelectionStyle(kit::UITableViewCellSelectionStyle::none);
    // Looks at direct subviews of the content view, which is where registerNib puts the buttons; a
    // button nested deeper would get no images.
    for (const auto& view : contentView()->subviews()) {
        auto button = std::dynamic_pointer_cast<kit::UIButton>(view);
        if (!button) continue;
        button->setImage(kit::UIImage::named("checkedDay"), kit::UIControlState::selected);
        button->setImage(kit::UIImage::named("uncheckedDay"), kit::UIControlState::normal);
        button->setAdjustsImageWhenHighlighted(false);
        // Has to follow setImage, because the insets are computed from the image the button holds.
        centerImageAboveTitle(*button);
    }
}

void WeekDayCell::update() {
    auto held = row();
    if (held) held->setTitle(std::nullopt);
    Cell::update();
    const auto value = held ? held->value() : std::nullopt;
    const std::vector<std::pair<std::weak_ptr<kit::UIButton>, WeekDay>> days = {
        {mondayButton, WeekDay::monday},       {tuesdayButton, WeekDay::tuesday},
        {wednesdayButton, WeekDay::wednesday}, {thursdayButton, WeekDay::thursday},
        {fridayButton, WeekDay::friday},       {saturdayButton, WeekDay::saturday},
        {sundayButton, WeekDay::sunday}};
    for (const auto& [weak, day] : days) {
        // A row without a value and a row with an empty set both leave the buttons unselected.
        if (auto button = weak.lock()) button->setSelected(value && value->count(day) > 0);
    }
    auto monday = mondayButton.lock();
    if (!monday) return;
    // Monday's button sets the alpha that the loop below copies to the others; if it is gone, no
    // alpha changes.
    monday->setAlpha(held && held->isDisabled() ? 0.6 : 1.0);
    for (const auto& [weak, day] : days) {
        if (auto button = weak.lock()) button->setAlpha(monday->alpha());
    }
}

void WeekDayCell::dayTapped(const std::shared_ptr<kit::UIButton>& sender) {
    if (!sender) return;
    // Saturday is the result when none of the six buttons below matches, which is why it is absent
    // from the list.
    WeekDay day = WeekDay::saturday;
    const std::vector<std::pair<std::weak_ptr<kit::UIButton>, WeekDay>> order = {
        {sundayButton, WeekDay::sunday},     {mondayButton, WeekDay::monday},
        {tuesdayButton, WeekDay::tuesday},   {wednesdayButton, WeekDay::wednesday},
        {thursdayButton, WeekDay::thursday}, {fridayButton, WeekDay::friday}};
    for (const auto& [weak, candidate] : order) {
        // An expired outlet locks to null and cannot match, as sender was checked above.
        if (weak.lock() == sender) {
            day = candidate;
            break;
        }
    }
    // The button flips first, and its new state then decides between insert and erase: tapping a
    // selected Monday in {monday, friday} stores {friday}.
    sender->setSelected(!sender->isSelected());
    auto held = row();
    if (!held || !held->value()) return;
    // This is a copy, so the row changes through setValue and not behind its back.
    auto days = *held->value();
    if (sender->isSelected()) {
        days.insert(day);
    } else {
        days.erase(day);
    }
    held->setValue(days);
}

WeekDayRow::WeekDayRow(std::optional<std::string> tag, Build build)
    : TypedRow(std::move(tag), std::move(build)) {
    setDisplayValueFor({});
    setCellProvider(kit::CellProvider<WeekDayCell>::fromNib(kNib));
}

void WeekDayRow::registerNib() {
    // Makes repeated calls harmless: the first registration stays.
    if (kit::UINib::exists(kNib)) return;
    kit::UINib::registerNib(
        kNib, {.build =
                   [](const std::shared_ptr<kit::Object>&) {
                       auto cell = kit::make<WeekDayCell>(kit::UITableViewCellStyle::default_,
                                                          std::optional<std::string>{});
                       cell->setFrame({0, 0, 375, 60});
                       const std::vector<std::pair<const char*, std::weak_ptr<kit::UIButton> WeekDayCell::*>>
                           buttons = {
                               {"ش", &WeekDayCell::saturdayButton},  {"ی", &WeekDayCell::sundayButton},
                               {"د", &WeekDayCell::mondayButton},    {"س", &WeekDayCell::tuesdayButton},
                               {"چ", &WeekDayCell::wednesdayButton}, {"پ", &WeekDayCell::thursdayButton},
                               {"ج", &WeekDayCell::fridayButton}};
                       // Buttons are 48 wide with a gap of 3, so x runs 8, 59, 110 and so on to
                       // 314; the last one ends at 362 within the 375 wide cell.
                       kit::CGFloat x = 8;
                       for (const auto& [title, outlet] : buttons) {
                           auto button = kit::make<kit::UIButton>(kit::CGRect{x, 6, 48, 48});
                           button->setTitle(std::string(title), kit::UIControlState::normal);
                           button->addTarget(cell, "dayTapped:", kit::UIControlEvents::touchUpInside);
                           // The content view takes ownership here; the outlet set next is weak
                           // and would not keep the button alive.
                           cell->contentView()->addSubview(button);
                           (*cell).*outlet = button;
                           x += 51;
                       }
                       return kit::NibContents::Objects{cell};
                   },
               .connect = {}});
}

}  // namespace app
