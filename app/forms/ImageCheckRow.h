/*
 * Draws a selectable option as a circle image and passes taps on to its row. The cell keeps no
 * selected state of its own: update asks the row for its value each time and picks the image from
 * that. The row type adds only the selectable interface and an empty display text function.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "services/forms/Cell.h"
#include "services/forms/Row.h"
#include "services/forms/SelectableSection.h"
#include "ui/UIColorExt.h"
#include "ui/UIImageExt.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"

namespace app {

// An option of a selectable section: a circle in the shop's main colour, filled while the row has a value.
template <class T>
class ImageCheckCell : public kit::Cell<T> {
  public:
    using kit::Cell<T>::Cell;

    // Made at first use, in the colour of that moment.
    std::shared_ptr<kit::UIImage> trueImage() {
        // If the asset is missing the result stays null, and the next call looks it up again.
        if (!trueImage_) trueImage_ = tinted("ic_circle_selected");
        return trueImage_;
    }
    // Null brings the default circle back at the next read. The new image shows only after the
    // next update.
    void setTrueImage(std::shared_ptr<kit::UIImage> image) { trueImage_ = std::move(image); }
    std::shared_ptr<kit::UIImage> falseImage() {
        if (!falseImage_) falseImage_ = tinted("ic_circle_unselected");
        return falseImage_;
    }
    void setFalseImage(std::shared_ptr<kit::UIImage> image) { falseImage_ = std::move(image); }

    void update() override {
        kit::Cell<T>::update();
        // The circle alone marks the choice, so the standard check mark and any accessory view are
        // removed on each update.
        this->setAccessoryType(kit::UITableViewCellAccessoryType::none);
        this->setAccessoryView(nullptr);
        auto held = this->row();
        if (auto view = this->imageView())
            view->setImage(held && held->hasValue() ? trueImage() : falseImage());
    }

    void didSelect() override {
        auto held = this->row();
        if (!held) return;
        held->reload();
        held->select();
        // Deselecting right after selecting leaves no lasting highlight on the row.
        held->deselect();
    }

  private:
    static std::shared_ptr<kit::UIImage> tinted(const char* name) {
        auto image = kit::UIImage::named(name);
        return image ? UIImageExt::imageWithColorWithColor1(*image,
                                                            UIColorExt::color(UIColorExt::my::navigtionbar))
                     : nullptr;
    }

    std::shared_ptr<kit::UIImage> trueImage_;
    std::shared_ptr<kit::UIImage> falseImage_;
};

template <class T>
class ImageCheckRow final : public kit::TypedRow<ImageCheckRow<T>, ImageCheckCell<T>>,
                            public kit::SelectableRowType<T> {
  public:
    using Base = kit::TypedRow<ImageCheckRow<T>, ImageCheckCell<T>>;

    explicit ImageCheckRow(std::optional<std::string> tag = std::nullopt, typename Base::Build build = {})
        : Base(std::move(tag), std::move(build)) {
        this->setDisplayValueFor({});
    }
};

}  // namespace app
