#pragma once

#include <optional>
#include <string>

#include "net/URL.h"

namespace kit {

// A media player on one address. Headless it decodes nothing: it keeps the address and whether it plays
// (rate 1 or 0). Only http and https addresses play; any other address stays stopped. Each start is
// recorded in the effects log as "player" with "url" and "state" ("play" or "pause").
class AVPlayer {
  public:
    explicit AVPlayer(URL url);

    const URL& url() const { return url_; }
    void play();
    void pause();
    float rate() const { return rate_; }
    bool isPlaying() const { return rate_ > 0; }

  private:
    URL url_;
    float rate_ = 0;
};

}  // namespace kit
