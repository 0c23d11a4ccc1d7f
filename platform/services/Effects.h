#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/RunLoop.h"

namespace kit {

// The kinds of things that leave the app, as the recorder names them. Addresses are in the field "url"
// (an opened one also has "destination": "browser" or "dialler");
// a banner has "placement", "title", "background", "titleColor", "font" and "duration".
namespace EffectKind {
inline constexpr std::string_view banner = "banner";
inline constexpr std::string_view openURL = "openURL";
inline constexpr std::string_view openRefused = "openURL.refused";
inline constexpr std::string_view fullScreenSlideshow = "slideshow.fullScreen";
inline constexpr std::string_view share = "share";
inline constexpr std::string_view player = "player";
inline constexpr std::string_view scanner = "scanner";
inline constexpr std::string_view pushStart = "push.start";
inline constexpr std::string_view pushIdentifiers = "push.identifiers";
inline constexpr std::string_view reporterStart = "reporter.start";
inline constexpr std::string_view imageRequest = "imageRequest";
inline constexpr std::string_view drawerBounce = "drawer.bounce";
// Every kind above, for readers that check a kind's name.
inline constexpr std::string_view all[] = {banner,          openURL,       openRefused,  fullScreenSlideshow,
                                           share,           player,        scanner,      pushStart,
                                           pushIdentifiers, reporterStart, imageRequest, drawerBounce};
}  // namespace EffectKind

// One thing that left the app: its kind, its fields as text, and the clock time.
struct Effect {
    std::string kind;
    std::map<std::string, std::string> fields;
    TimeInterval time = 0;

    // Empty when the field is absent.
    std::string field(const std::string& name) const;
};

// The one log of everything that leaves the app (banners, opened addresses, share sheets, players, scanner
// sessions, service starts, image requests). Tests read it; the terminal front end follows it.
class Effects {
  public:
    using Observer = std::function<void(const Effect& effect)>;

    static Effects& shared();

    void record(std::string_view kind, std::map<std::string, std::string> fields = {});
    const std::vector<Effect>& entries() const { return entries_; }
    std::vector<Effect> entries(std::string_view kind) const;
    std::optional<Effect> last(std::string_view kind) const;
    std::size_t count(std::string_view kind) const;
    void clear() { entries_.clear(); }
    // How many effects were ever recorded in this process, clears and test resets included: a reader that
    // keeps this number finds what came after it.
    static std::uint64_t recordedTotal();

    // Observers hear each new entry after it is stored; the id removes one.
    int addObserver(Observer observer);
    void removeObserver(int id);

  private:
    Effects() = default;

    std::vector<Effect> entries_;
    std::map<int, Observer> observers_;
    int nextObserver_ = 1;
};

}  // namespace kit
