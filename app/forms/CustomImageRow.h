#pragma once

#include <memory>
#include <optional>
#include <string>

#include "services/forms/Cell.h"
#include "services/forms/Row.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"

namespace app {

// A banner image 100 points high with rounded corners; the image is taken once, when the cell is set up.
class CustomCellImage : public kit::Cell<std::shared_ptr<kit::UIImage>> {
  public:
    using Cell::Cell;

    std::weak_ptr<kit::UIImageView> img;

    void setup() override;
    // Loads the image at the address into img; a text that is no address loads nothing.
    void SetImageFrom(const std::string& url);
};

// An image row whose cell comes from the nib "CustomRowImage".
class CustomImageRow final : public kit::TypedRow<CustomImageRow, CustomCellImage> {
  public:
    explicit CustomImageRow(std::optional<std::string> tag = std::nullopt, Build build = {});

    static void registerNib();
};

}  // namespace app
