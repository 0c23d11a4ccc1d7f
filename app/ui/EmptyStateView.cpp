/*
 * Builds a container with a picture around its middle and a message directly below, placed by the
 * caller's centre point.
 */
#include "ui/EmptyStateView.h"

#include "ui/UIColorExt.h"
#include "uikit/Object.h"
#include "uikit/UIFont.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

namespace app {

namespace {
constexpr kit::CGFloat kLargeHalfSide = 64;
constexpr kit::CGFloat kSmallHalfSide = 32;
constexpr kit::CGFloat kMessageFontSize = 11;
}  // namespace

std::shared_ptr<kit::UIView> EmptyStateView::make(const kit::CGSize& size, const kit::CGPoint& center,
                                                  const std::string& message, kit::CGFloat labelHeight) {
    const kit::CGFloat w = size.width;
    const kit::CGFloat h = size.height;
    auto container = kit::make<kit::UIView>(kit::CGRect{0, 0, w, h});
    // Half the picture's side. Width 320 gives 160 - 64 = 96, above 64, so the side is 128; width
    // 256 gives exactly 64, which is not above it, so the side is 64.
    const kit::CGFloat s = w / 2 - kLargeHalfSide > kLargeHalfSide ? kLargeHalfSide : kSmallHalfSide;

    auto picture = kit::make<kit::UIImageView>(kit::CGRect{w / 2 - s, h / 2 - s, 2 * s, 2 * s});
    picture->setImage(kit::UIImage::named("emptyData"));
    // Draws the image at its own size, without scaling it to the picture's frame.
    picture->setContentMode(kit::UIViewContentMode::center);

    // Starts at the picture's lower edge; zero lines below means the text may wrap freely.
    auto label = kit::make<kit::UILabel>(kit::CGRect{0, h / 2 + s, w, labelHeight});
    label->setText(message);
    label->setNumberOfLines(0);
    label->setTextColor(UIColorExt::color(UIColorExt::my::blacklight));
    label->setTextAlignment(kit::NSTextAlignment::center);
    label->setFont(kit::UIFont::boldSystemFont(kMessageFontSize));

    container->setCenter(center);
    container->addSubview(picture);
    container->addSubview(label);
    return container;
}

}  // namespace app
