#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "uikit/UIButton.h"
#include "uikit/UILabel.h"
#include "uikit/UITableViewCell.h"

namespace app {

// One cart line in the quick-cart panel. The tag holds the line's product id; the whole id and the variation
// id beside it name the line itself, since a tag is too narrow for every id.
class QuickCartTableViewCell : public kit::UITableViewCell {
  public:
    static constexpr const char* kReuseIdentifier = "QuickCartTableViewCell";

    QuickCartTableViewCell();

    std::weak_ptr<kit::UILabel> lbl_title;
    std::weak_ptr<kit::UILabel> lbl_count;
    std::weak_ptr<kit::UILabel> lbl_price;
    std::weak_ptr<kit::UIButton> btn_delete;
    // Called with the tag once a delete has finished.
    std::function<void(int tag)> cb;
    std::int64_t product_id = 0;
    std::int64_t variation_id = 0;

    virtual void Delete();

    static std::shared_ptr<kit::UITableViewCell> makePrototype();

  protected:
    void postInit() override;
};

}  // namespace app
