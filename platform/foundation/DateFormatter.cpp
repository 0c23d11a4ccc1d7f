#include "foundation/DateFormatter.h"

#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>

#include <cmath>

#include "foundation/Text.h"

namespace kit {

struct DateFormatter::Engine {
    std::unique_ptr<icu::SimpleDateFormat> format;  // null when ICU could not make one
};

DateFormatter::DateFormatter() : locale_(Locale::current()), timeZone_(TimeZone::current()) {}

void DateFormatter::setDateFormat(std::string pattern) {
    dateFormat_ = std::move(pattern);
    engine_.reset();
}

void DateFormatter::setLocale(Locale locale) {
    locale_ = std::move(locale);
    engine_.reset();
}

void DateFormatter::setCalendar(Calendar::Identifier calendar) {
    calendar_ = calendar;
    engine_.reset();
}

void DateFormatter::setTimeZone(TimeZone timeZone) {
    timeZone_ = std::move(timeZone);
    engine_.reset();
}

const DateFormatter::Engine& DateFormatter::engine() const {
    if (engine_) return *engine_;
    auto made = std::make_shared<Engine>();
    UErrorCode status = U_ZERO_ERROR;
    // ICU takes the calendar from the locale's keyword: "fa_IR@calendar=persian".
    icu::Locale locale(locale_.identifier().c_str());
    locale.setKeywordValue("calendar", Calendar::keyword(calendar_), status);
    made->format = std::make_unique<icu::SimpleDateFormat>(text::toUnicode(dateFormat_), locale, status);
    if (U_SUCCESS(status)) {
        made->format->adoptTimeZone(icu::TimeZone::createTimeZone(text::toUnicode(timeZone_.identifier())));
        made->format->setLenient(false);
    }
    if (U_FAILURE(status)) made->format.reset();
    engine_ = made;
    return *made;
}

std::optional<Date> DateFormatter::date(std::string_view text) const {
    const auto& format = engine().format;
    if (!format || text.empty()) return std::nullopt;
    const icu::UnicodeString source = text::toUnicode(text);
    icu::ParsePosition position(0);
    const UDate millis = format->parse(source, position);
    if (position.getErrorIndex() >= 0 || position.getIndex() != source.length()) return std::nullopt;
    return Date{millis / 1000.0};
}

std::string DateFormatter::string(Date date) const {
    const auto& format = engine().format;
    const double millis = date.timeIntervalSince1970 * 1000.0;
    if (!format || !std::isfinite(millis)) return {};
    icu::UnicodeString out;
    format->format(millis, out);
    return text::toUtf8(out);
}

}  // namespace kit
