/*
 * Shows a rating as a row of image views and lets taps change it. The rating is stored unrounded;
 * filledCount turns it into a whole number of stars, and refresh assigns the images from that
 * count after a change of rating, image or meaning. Taps arrive through one registered action,
 * which finds the star by its view and goes on to starTapped. Only that path runs onRatingChanged;
 * setRating called from code stays silent.
 */
#include "services/StarRatingView.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "uikit/UITapGestureRecognizer.h"

namespace kit {

namespace {

constexpr const char* kStarTapped = "starTapped:";

std::shared_ptr<UIImage> starImage(const char* name) {
    return make<UIImage>(UIImageDescriptor{.name = name});
}

}  // namespace

StarRatingView::StarRatingView() : StarRatingView(CGRect::zero()) {}

StarRatingView::StarRatingView(const CGRect& frame)
    : UIView(frame), filledImage_(starImage("star-filled")), emptyImage_(starImage("star-empty")) {}

StarRatingView::StarRatingView(const Coder& coder)
    : UIView(coder), filledImage_(starImage("star-filled")), emptyImage_(starImage("star-empty")) {}

void StarRatingView::postInit() {
    UIView::postInit();
    registerAction(kStarTapped, [this](const Sender& sender) {
        // One action serves all the stars, so the tapped one is identified by the recognizer's
        // view. Its index plus one becomes the rating.
        auto recognizer = std::dynamic_pointer_cast<UIGestureRecognizer>(sender);
        auto star = recognizer ? recognizer->view() : nullptr;
        for (std::size_t i = 0; i < stars_.size(); ++i) {
            if (stars_[i] == star) starTapped(static_cast<int>(i) + 1);
        }
    });
    for (int i = 0; i < kStarCount; ++i) {
        auto star = make<UIImageView>();
        star->addGestureRecognizer(make<UITapGestureRecognizer>(sharedAs<Object>(), kStarTapped));
        addSubview(star);
        stars_.push_back(star);
    }
    // Applied again here because a touch setting made before the stars existed could not reach
    // them.
    setTouch(touch_);
    refresh();
}

void StarRatingView::setRating(double rating) {
    rating_ = rating;
    refresh();
}

void StarRatingView::setFilledImage(std::shared_ptr<UIImage> image) {
    filledImage_ = std::move(image);
    refresh();
}

void StarRatingView::setEmptyImage(std::shared_ptr<UIImage> image) {
    emptyImage_ = std::move(image);
    refresh();
}

void StarRatingView::setTouch(StarTouch touch) {
    touch_ = touch;
    const bool enabled = touch == StarTouch::enabled;
    setUserInteractionEnabled(enabled);
    for (const auto& star : stars_) star->setUserInteractionEnabled(enabled);
}

void StarRatingView::setValueMeaning(StarValue meaning) {
    valueMeaning_ = meaning;
    refresh();
}

// Halves round away from zero, so 2.5 fills three stars. When empty stars are counted, the sign is
// dropped: -1.5 gives two empty and three filled.
int StarRatingView::filledCount() const {
    // NaN and infinities have no usable result from lround, so they show no filled stars under
    // either meaning.
    if (!std::isfinite(rating_)) return 0;
    if (valueMeaning_ == StarValue::emptyStars) {
        const auto empty = std::lround(std::min(std::fabs(rating_), double(kStarCount)));
        return kStarCount - static_cast<int>(empty);
    }
    if (rating_ <= 0) return 0;
    return static_cast<int>(std::lround(std::min(rating_, double(kStarCount))));
}

std::string StarRatingView::ratingText() const {
    if (!std::isfinite(rating_)) return "0";
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, rating_);
    // to_chars writes no terminating null, so the end of the text comes from result.ptr.
    std::string text(buffer, result.ptr);
    return text == "-0" ? "0" : text;
}

void StarRatingView::layoutSubviews() {
    const CGRect area = bounds();
    // Each star is a square centred in a fifth of the width. In 200 by 30 the slots are 40 wide
    // and the side is 30, so the second star starts at x = 45.
    const CGFloat width = area.size.width / kStarCount;
    const CGFloat side = std::min(width, area.size.height);
    for (std::size_t i = 0; i < stars_.size(); ++i) {
        stars_[i]->setFrame(
            {{width * CGFloat(i) + (width - side) / 2, (area.size.height - side) / 2}, {side, side}});
    }
}

std::string StarRatingView::describeContent() const {
    return "rating=" + ratingText();
}

void StarRatingView::refresh() {
    const int filled = filledCount();
    for (std::size_t i = 0; i < stars_.size(); ++i) {
        stars_[i]->setImage(static_cast<int>(i) < filled ? filledImage_ : emptyImage_);
    }
    setNeedsLayout();
}

// Runs the handler even when the tapped star equals the current rating.
void StarRatingView::starTapped(int number) {
    if (touch_ != StarTouch::enabled) return;
    setRating(number);
    if (onRatingChanged) onRatingChanged(rating_);
}

}  // namespace kit
