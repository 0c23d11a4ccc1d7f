#include "services/ImageSlideshow.h"

#include <algorithm>

#include "foundation/Timer.h"
#include "services/Effects.h"
#include "services/FullScreenSlideshowController.h"
#include "uikit/UITapGestureRecognizer.h"
#include "uikit/UIViewController.h"

namespace kit {

namespace {
constexpr CGFloat kIndicatorHeight = 20;
}  // namespace

ImageSlideshow::ImageSlideshow() : ImageSlideshow(CGRect::zero()) {}

ImageSlideshow::ImageSlideshow(const CGRect& frame) : UIView(frame) {}

ImageSlideshow::ImageSlideshow(const Coder& coder) : UIView(coder) {}

ImageSlideshow::~ImageSlideshow() {
    stopTimer();
}

void ImageSlideshow::postInit() {
    UIView::postInit();
    setClipsToBounds(true);
    pageIndicator_ = make<UIPageControl>();
    pageIndicator_->setHidesForSinglePage(true);
    addSubview(pageIndicator_);
}

void ImageSlideshow::setImageInputs(std::vector<RemoteImageSource> inputs) {
    inputs_ = std::move(inputs);
    current_ = 0;
    rebuildPages();
    restartTimer();
}

void ImageSlideshow::rebuildPages() {
    for (const auto& page : pageViews_) page->removeFromSuperview();
    pageViews_.clear();
    for (const auto& input : inputs_) {
        auto page = make<UIImageView>();
        page->setContentMode(contentScaleMode_);
        page->setClipsToBounds(true);
        insertSubviewBelow(page, pageIndicator_);
        input.load(page);
        pageViews_.push_back(page);
    }
    pageIndicator_->setNumberOfPages(pageCount());
    pageIndicator_->setCurrentPage(current_);
    setNeedsLayout();
    layoutIfNeeded();
}

void ImageSlideshow::setCurrentPage(int page) {
    if (inputs_.empty()) return;
    page = std::clamp(page, 0, pageCount() - 1);
    if (page == current_) return;
    current_ = page;
    pageIndicator_->setCurrentPage(current_);
    setNeedsLayout();
    layoutIfNeeded();
    if (onPageChanged) onPageChanged(current_);
}

void ImageSlideshow::nextPage() {
    if (pageCount() < 2) return;
    setCurrentPage((current_ + 1) % pageCount());
    restartTimer();
}

std::string ImageSlideshow::currentAddress() const {
    return inputs_.empty() ? std::string() : inputs_[static_cast<std::size_t>(current_)].url();
}

void ImageSlideshow::setContentScaleMode(UIViewContentMode mode) {
    contentScaleMode_ = mode;
    for (const auto& page : pageViews_) page->setContentMode(mode);
}

void ImageSlideshow::setSlideshowInterval(TimeInterval seconds) {
    interval_ = seconds;
    restartTimer();
}

bool ImageSlideshow::isAdvancing() const {
    return timer_ && timer_->isValid();
}

void ImageSlideshow::restartTimer() {
    stopTimer();
    if (interval_ <= 0 || pageCount() < 2) return;
    std::weak_ptr<ImageSlideshow> weak = sharedAs<ImageSlideshow>();
    timer_ = Timer::scheduledTimer(interval_, true, [weak](Timer& timer) {
        auto self = weak.lock();
        if (!self) return timer.invalidate();
        if (self->pageCount() < 2) return;
        self->setCurrentPage((self->current_ + 1) % self->pageCount());
    });
}

void ImageSlideshow::stopTimer() {
    if (timer_) timer_->invalidate();
    timer_.reset();
}

std::shared_ptr<FullScreenSlideshowController> ImageSlideshow::presentFullScreenController(
    const std::shared_ptr<UIViewController>& from) {
    if (!from) return nullptr;
    auto viewer = make<FullScreenSlideshowController>(inputs_, current_);
    from->present(viewer, true);
    Effects::shared().record(EffectKind::fullScreenSlideshow, {{"url", currentAddress()},
                                                               {"page", std::to_string(current_ + 1)},
                                                               {"pages", std::to_string(pageCount())}});
    return viewer;
}

bool ImageSlideshow::tap() {
    bool heard = false;
    // A copy: an action may change the recognisers.
    auto recognizers = gestureRecognizers().value_or(GestureRecognizers{});
    for (const auto& recognizer : recognizers) {
        if (!std::dynamic_pointer_cast<UITapGestureRecognizer>(recognizer) || !recognizer->isEnabled())
            continue;
        heard = recognizer->fire() || heard;
    }
    if (onTap) {
        onTap();
        heard = true;
    }
    return heard;
}

void ImageSlideshow::layoutSubviews() {
    const CGRect area = bounds();
    for (std::size_t i = 0; i < pageViews_.size(); ++i) {
        const auto offset = static_cast<CGFloat>(static_cast<int>(i) - current_);
        pageViews_[i]->setFrame({{area.size.width * offset, 0}, area.size});
    }
    pageIndicator_->setFrame({{0, std::max<CGFloat>(0, area.size.height - kIndicatorHeight)},
                              {area.size.width, kIndicatorHeight}});
}

std::string ImageSlideshow::describeContent() const {
    return "page " + std::to_string(pageCount() ? current_ + 1 : 0) + "/" + std::to_string(pageCount());
}

}  // namespace kit
