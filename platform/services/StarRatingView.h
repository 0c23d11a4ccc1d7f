#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UIView.h"

namespace kit {

enum class StarTouch { disabled, enabled };

// What the rating counts: the filled stars, or (by its size, either sign) the empty ones. A page that is
// handed "rating minus five" for rated items and "stars left out" for unrated ones reads it as empty stars.
enum class StarValue { filledStars, emptyStars };

// Five stars side by side showing a rating: the rating rounded to a whole number of stars shows filled,
// the rest empty. A rating of 0 or less shows five empty stars; the value itself is kept as given. With
// touches enabled, a tap on a star sets the rating to its number and runs onRatingChanged.
class StarRatingView : public UIView {
  public:
    static constexpr int kStarCount = 5;

    StarRatingView();
    explicit StarRatingView(const CGRect& frame);
    explicit StarRatingView(const Coder& coder);

    double rating() const { return rating_; }
    void setRating(double rating);

    const std::shared_ptr<UIImage>& filledImage() const { return filledImage_; }
    void setFilledImage(std::shared_ptr<UIImage> image);
    const std::shared_ptr<UIImage>& emptyImage() const { return emptyImage_; }
    void setEmptyImage(std::shared_ptr<UIImage> image);

    StarValue valueMeaning() const { return valueMeaning_; }
    void setValueMeaning(StarValue meaning);

    StarTouch touch() const { return touch_; }
    void setTouch(StarTouch touch);

    // Front to back in reading order: star 1 first.
    const std::vector<std::shared_ptr<UIImageView>>& starViews() const { return stars_; }
    // How many stars show filled for the rating now.
    int filledCount() const;

    // The rating as the dump writes it: "4.5", "-0.5", "2".
    std::string ratingText() const;

    std::function<void(double rating)> onRatingChanged;

    void layoutSubviews() override;

  protected:
    void postInit() override;
    std::string describeContent() const override;

  private:
    void refresh();
    void starTapped(int number);

    double rating_ = 0;
    std::shared_ptr<UIImage> filledImage_;
    std::shared_ptr<UIImage> emptyImage_;
    StarTouch touch_ = StarTouch::disabled;
    StarValue valueMeaning_ = StarValue::filledStars;
    std::vector<std::shared_ptr<UIImageView>> stars_;
};

}  // namespace kit
