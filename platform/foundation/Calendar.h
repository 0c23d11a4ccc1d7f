#pragma once

#include <memory>

#include "foundation/Date.h"
#include "foundation/TimeZone.h"

namespace kit {

// Breaks a moment into calendar fields in one time zone.
class Calendar {
  public:
    enum class Identifier { gregorian, persian };
    // month and day count from 1; weekday runs from 1 = Sunday to 7 = Saturday, in every calendar.
    enum class Component { year, month, day, hour, minute, second, weekday };

    // In TimeZone::current() as it is at construction.
    explicit Calendar(Identifier identifier);
    Calendar(Identifier identifier, TimeZone timeZone);

    // Gregorian, in the device's zone.
    static Calendar current();

    Identifier identifier() const { return identifier_; }
    const TimeZone& timeZone() const { return timeZone_; }
    void setTimeZone(TimeZone timeZone);

    // -1 when the moment cannot be broken into fields (not finite, or beyond the calendar's range).
    int component(Component component, Date date) const;

    // The ICU locale keyword value for the identifier ("gregorian", "persian").
    static const char* keyword(Identifier identifier);

  private:
    struct Engine;
    const Engine* engine() const;

    Identifier identifier_;
    TimeZone timeZone_;
    mutable std::shared_ptr<const Engine> engine_;
};

}  // namespace kit
