#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "foundation/Timer.h"
#include "uikit/Coder.h"
#include "uikit/UILabel.h"
#include "uikit/UIView.h"

namespace app {

// The special offer's time left as hours, minutes and seconds, counting down once a second. Whole days are
// counted but not shown. The count stops at 00:00:00; the timer holds the view weakly and ends with it.
class SpecialOfferTimer : public kit::UIView {
  public:
    SpecialOfferTimer();
    explicit SpecialOfferTimer(const kit::CGRect& frame);
    explicit SpecialOfferTimer(const kit::Coder& coder);
    ~SpecialOfferTimer() override;

    std::shared_ptr<kit::UIView> contentView;
    std::weak_ptr<kit::UILabel> lbl_minutes;
    std::weak_ptr<kit::UILabel> lbl_seconds;
    std::weak_ptr<kit::UILabel> lbl_hours;
    std::int64_t hour = 0;
    std::int64_t minute = 0;
    std::int64_t second = 0;
    std::int64_t day = 0;
    std::int64_t counter = 0;
    std::shared_ptr<kit::Timer> timer;
    std::string SpecialOfferEndDate;

    void startTimer();
    // Shows the seconds split into units (a negative count as 00:00:00) and makes sure the timer runs.
    void calculateTimeInSecond(std::int64_t seconds);
    void timerAction();
    void BindItems();
    void commonInit();

    // The nib "SpecialOfferTimer": the three labels, connected to their owner.
    static void registerNib();

  protected:
    void postInit() override;

  private:
    void show(const std::weak_ptr<kit::UILabel>& label, std::int64_t value);
    void stopTimer();
};

}  // namespace app
