#include "foundation/DateFormatter.h"

#include <unicode/numsys.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>

#include <cmath>
#include <vector>

#include "foundation/Text.h"

namespace kit {

namespace {

// One step of a numeric pattern: a literal character, or a field of `width` digits (at least one digit
// when the pattern gives the field a single letter).
struct ShapeStep {
    UChar32 literal = 0;
    int width = 0;  // 0 for a literal
};
using Shape = std::vector<ShapeStep>;

bool isNumericField(UChar32 letter, int count) {
    switch (letter) {
        case u'y':
        case u'd':
        case u'H':
        case u'h':
        case u'K':
        case u'k':
        case u'm':
        case u's':
        case u'S':
            return true;
        case u'M':
            return count <= 2;  // longer is the month's name
        default:
            return false;
    }
}

bool isPatternLetter(UChar32 c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

// The steps of a pattern made only of numeric fields and literal text; none for any other pattern (month
// names, weekdays, zones), which ICU reads alone.
std::optional<Shape> shapeOf(const icu::UnicodeString& pattern) {
    Shape shape;
    bool quoted = false;
    for (int32_t i = 0; i < pattern.length();) {
        const UChar32 c = pattern.char32At(i);
        const int32_t next = pattern.moveIndex32(i, 1);
        if (c == u'\'' && next < pattern.length() && pattern.charAt(next) == u'\'') {
            shape.push_back({u'\'', 0});
            i = next + 1;
        } else if (c == u'\'') {
            quoted = !quoted;
            i = next;
        } else if (quoted || !isPatternLetter(c)) {
            shape.push_back({c, 0});
            i = next;
        } else {
            int32_t end = next;
            while (end < pattern.length() && pattern.charAt(end) == c) ++end;
            const int count = end - i;
            if (!isNumericField(c, count)) return std::nullopt;
            shape.push_back({0, count});
            i = end;
        }
    }
    return shape;
}

// The ten digits of the locale's numbering system: Latin for en_US_POSIX, Persian for fa_IR.
icu::UnicodeString digitsOf(const icu::Locale& locale) {
    UErrorCode status = U_ZERO_ERROR;
    const std::unique_ptr<icu::NumberingSystem> system(icu::NumberingSystem::createInstance(locale, status));
    if (U_FAILURE(status) || !system || system->isAlgorithmic() || system->getRadix() != 10) {
        return icu::UnicodeString(u"0123456789");
    }
    return system->getDescription();
}

// ICU's numeric fields take any number of digits and skip blanks even when not lenient, so the text must
// first have the pattern's shape: each literal exactly, each field in as many digits as it has letters.
bool fitsShape(const icu::UnicodeString& text, const Shape& shape, const icu::UnicodeString& digits) {
    int32_t at = 0;
    for (const auto& step : shape) {
        if (step.width == 0) {
            if (at >= text.length() || text.char32At(at) != step.literal) return false;
            at = text.moveIndex32(at, 1);
            continue;
        }
        int taken = 0;
        while (at < text.length() && digits.indexOf(text.char32At(at)) >= 0 &&
               (step.width == 1 || taken < step.width)) {
            at = text.moveIndex32(at, 1);
            ++taken;
        }
        if (step.width == 1 ? taken == 0 : taken != step.width) return false;
    }
    return at == text.length();
}

}  // namespace

struct DateFormatter::Engine {
    std::unique_ptr<icu::SimpleDateFormat> format;  // null when ICU could not make one
    std::optional<Shape> shape;
    icu::UnicodeString digits;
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
    made->shape = shapeOf(text::toUnicode(dateFormat_));
    made->digits = digitsOf(locale);
    engine_ = made;
    return *made;
}

std::optional<Date> DateFormatter::date(std::string_view text) const {
    const auto& engine = this->engine();
    const auto& format = engine.format;
    if (!format || text.empty()) return std::nullopt;
    const icu::UnicodeString source = text::toUnicode(text);
    if (engine.shape && !fitsShape(source, *engine.shape, engine.digits)) return std::nullopt;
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
