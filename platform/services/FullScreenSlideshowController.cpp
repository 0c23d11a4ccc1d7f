/*
 * Builds a black full-screen page around a slideshow and a close button. The constructor only
 * stores the images and the starting page; viewDidLoad hands them to the slideshow it makes, so
 * slideshow() is null before then. A tap on the button runs the named action, which calls close.
 */
#include "services/FullScreenSlideshowController.h"

#include "services/ImageSlideshow.h"
#include "uikit/UIButton.h"
#include "uikit/UIColor.h"

namespace kit {

namespace {
constexpr const char* kClose = "close";
}  // namespace

FullScreenSlideshowController::FullScreenSlideshowController(std::vector<RemoteImageSource> inputs, int page)
    : inputs_(std::move(inputs)), initialPage_(page) {
    setModalPresentationStyle(UIModalPresentationStyle::fullScreen);
}

void FullScreenSlideshowController::viewDidLoad() {
    UIViewController::viewDidLoad();
    view()->setBackgroundColor(UIColor::black());
    slideshow_ = make<ImageSlideshow>(view()->bounds());
    slideshow_->setAutoresizingMask(UIViewAutoresizing::flexibleWidth | UIViewAutoresizing::flexibleHeight);
    slideshow_->setContentScaleMode(UIViewContentMode::scaleAspectFit);
    slideshow_->setImageInputs(inputs_);
    slideshow_->setCurrentPage(initialPage_);
    view()->addSubview(slideshow_);

    auto closeButton = make<UIButton>(CGRect{{16, 28}, {60, 32}});
    closeButton->setTitle("\u2715", UIControlState::normal);
    // The action holds the controller weakly, so registering it does not make the controller keep
    // itself alive.
    std::weak_ptr<FullScreenSlideshowController> weak = sharedAs<FullScreenSlideshowController>();
    registerAction(kClose, [weak](const Sender&) {
        if (auto self = weak.lock()) self->close();
    });
    // The button finds the action through the same name it was registered under.
    closeButton->addTarget(sharedAs<Object>(), kClose, UIControlEvents::touchUpInside);
    view()->addSubview(closeButton);
}

void FullScreenSlideshowController::close() {
    dismiss(true);
}

}  // namespace kit
