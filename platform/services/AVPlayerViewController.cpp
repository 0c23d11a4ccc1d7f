#include "services/AVPlayerViewController.h"

#include "uikit/UILabel.h"
#include "uikit/UIScreen.h"

namespace kit {

void AVPlayerViewController::loadView() {
    const auto bounds = UIScreen::main().bounds();
    auto root = make<UIView>(bounds);
    root->setBackgroundColor(UIColor::black());
    auto line = make<UILabel>(CGRect{0, bounds.size.height / 2 - 15, bounds.size.width, 30});
    line->setText(player ? "video: " + player->url().absoluteString : std::string("video"));
    line->setTextColor(UIColor::white());
    root->addSubview(line);
    setView(root);
}

}  // namespace kit
