#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "foundation/Calendar.h"
#include "foundation/Date.h"
#include "foundation/Locale.h"
#include "foundation/TimeZone.h"

namespace kit {

// Reads and writes dates with a CLDR pattern ("yyyy-MM-dd HH:mm:ss") in a locale, calendar and zone (ICU).
// The locale gives the digits: "fa_IR" writes Persian ones. The ICU formatter is built on first use and
// kept until a setting changes.
class DateFormatter {
  public:
    // Empty pattern, Locale::current(), gregorian, TimeZone::current(), as they are at construction.
    DateFormatter();

    const std::string& dateFormat() const { return dateFormat_; }
    void setDateFormat(std::string pattern);
    const Locale& locale() const { return locale_; }
    void setLocale(Locale locale);
    Calendar::Identifier calendar() const { return calendar_; }
    void setCalendar(Calendar::Identifier calendar);
    const TimeZone& timeZone() const { return timeZone_; }
    void setTimeZone(TimeZone timeZone);

    // Strict: the pattern must account for the whole text and the fields must name a real moment
    // ("2025-02-30" does not read). A pattern of numeric fields and literal text also fixes the shape:
    // every literal character as written (one blank is one blank), and a field of n letters in exactly n
    // of the locale's digits (a one-letter field in one or more). None otherwise.
    std::optional<Date> date(std::string_view text) const;
    // Fields finer than the pattern shows are dropped, not rounded. A date that is not finite gives "".
    std::string string(Date date) const;

  private:
    struct Engine;
    const Engine& engine() const;

    std::string dateFormat_;
    Locale locale_;
    Calendar::Identifier calendar_ = Calendar::Identifier::gregorian;
    TimeZone timeZone_;
    mutable std::shared_ptr<const Engine> engine_;
};

}  // namespace kit
