/*
 * Switches the rate between 0 and 1 and logs only real changes, so repeating play() or pause()
 * adds nothing to the effects log.
 */
#include "services/AVPlayer.h"

#include "services/Effects.h"

namespace kit {

AVPlayer::AVPlayer(URL url) : url_(std::move(url)) {}

void AVPlayer::play() {
    if (!url_.isWeb() || isPlaying()) return;
    rate_ = 1;
    Effects::shared().record(EffectKind::player, {{"url", url_.absoluteString}, {"state", "play"}});
}

void AVPlayer::pause() {
    if (!isPlaying()) return;
    rate_ = 0;
    Effects::shared().record(EffectKind::player, {{"url", url_.absoluteString}, {"state", "pause"}});
}

}  // namespace kit
