/*
 * Reads calendar fields out of a moment with ICU. The first query builds an ICU calendar from the
 * identifier and zone and keeps it; later queries clone it, set the clone's time and read one
 * field. Changing the zone drops the kept calendar, so the next query builds a new one.
 */
#include "foundation/Calendar.h"

#include <unicode/calendar.h>
#include <unicode/timezone.h>

#include <cmath>

#include "foundation/Text.h"

namespace kit {

// A calendar set up once per zone and identifier; each query works on a copy, so the engine stays const.
struct Calendar::Engine {
    std::unique_ptr<icu::Calendar> prototype;
};

Calendar::Calendar(Identifier identifier) : Calendar(identifier, TimeZone::current()) {}

Calendar::Calendar(Identifier identifier, TimeZone timeZone)
    : identifier_(identifier), timeZone_(std::move(timeZone)) {}

Calendar Calendar::current() {
    return Calendar(Identifier::gregorian);
}

void Calendar::setTimeZone(TimeZone timeZone) {
    timeZone_ = std::move(timeZone);
    // Drops this object's share alone: a copy made earlier still holds the old engine along with
    // the old zone.
    engine_.reset();
}

const char* Calendar::keyword(Identifier identifier) {
    return identifier == Identifier::persian ? "persian" : "gregorian";
}

const Calendar::Engine* Calendar::engine() const {
    if (engine_) return engine_.get();
    UErrorCode status = U_ZERO_ERROR;
    icu::Locale locale("en_US_POSIX");
    locale.setKeywordValue("calendar", keyword(identifier_), status);
    auto made = std::make_shared<Engine>();
    // createInstance takes ownership of the zone. ICU answers an unknown zone name with GMT, not
    // with a failure.
    made->prototype.reset(icu::Calendar::createInstance(
        icu::TimeZone::createTimeZone(text::toUnicode(timeZone_.identifier())), locale, status));
    // The engine is kept even without a prototype, so a failed build is not tried again until the
    // zone changes, and component() gives -1 meanwhile.
    if (U_FAILURE(status)) made->prototype.reset();
    engine_ = made;
    return made.get();
}

int Calendar::component(Component component, Date date) const {
    const auto* built = engine();
    const double millis = date.timeIntervalSince1970 * 1000.0;
    if (!built->prototype || !std::isfinite(millis)) return -1;
    std::unique_ptr<icu::Calendar> calendar(built->prototype->clone());
    UErrorCode status = U_ZERO_ERROR;
    calendar->setTime(millis, status);
    UCalendarDateFields field = UCAL_YEAR;
    int offset = 0;
    switch (component) {
        case Component::year:
            field = UCAL_YEAR;
            break;
        case Component::month:
            field = UCAL_MONTH;
            // ICU counts months from 0, so January's 0 becomes 1.
            offset = 1;
            break;
        case Component::day:
            field = UCAL_DATE;
            break;
        case Component::hour:
            field = UCAL_HOUR_OF_DAY;
            break;
        case Component::minute:
            field = UCAL_MINUTE;
            break;
        case Component::second:
            field = UCAL_SECOND;
            break;
        case Component::weekday:
            field = UCAL_DAY_OF_WEEK;
            break;
    }
    const int32_t value = calendar->get(field, status);
    return U_SUCCESS(status) ? value + offset : -1;
}

}  // namespace kit
