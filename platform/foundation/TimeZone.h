#pragma once

#include <string>
#include <string_view>

namespace kit {

// A time zone by its IANA identifier ("Asia/Tehran", "UTC"). An identifier ICU does not know behaves as
// GMT when dates are formatted.
class TimeZone {
  public:
    explicit TimeZone(std::string identifier) : identifier_(std::move(identifier)) {}

    const std::string& identifier() const { return identifier_; }

    // The override set in code, else TZ (":Asia/Tehran" and ".../zoneinfo/Asia/Tehran" read as
    // "Asia/Tehran"), else the system's zone.
    static TimeZone current();
    // Pins current() until the platform is reset.
    static void setCurrent(TimeZone zone);
    // The zone a TZ value names, as current() reads it.
    static TimeZone fromTZ(std::string_view value);

    bool operator==(const TimeZone&) const = default;

  private:
    std::string identifier_;
};

}  // namespace kit
