/*
 * Formats numbers through an ICU DecimalFormat built lazily from the stored settings. Setters
 * record a value and call changed(), which discards the built engine; the next string() or getter
 * of an effective value rebuilds it through engine(). Settings that were never made stay empty
 * optionals, so the style's and locale's own values stand. If ICU gives no usable format, the
 * getters and string() fall back to plain values.
 */
#include "foundation/NumberFormatter.h"

#include <unicode/dcfmtsym.h>
#include <unicode/decimfmt.h>
#include <unicode/numfmt.h>

#include <algorithm>

#include "foundation/Text.h"

namespace kit {

struct NumberFormatter::Engine {
    std::unique_ptr<icu::DecimalFormat> format;  // null when ICU could not make one
};

namespace {

icu::DecimalFormat::ERoundingMode icuRounding(NumberFormatter::RoundingMode mode) {
    using M = NumberFormatter::RoundingMode;
    switch (mode) {
        case M::halfUp:
            return icu::DecimalFormat::kRoundHalfUp;
        case M::down:
            return icu::DecimalFormat::kRoundDown;
        case M::up:
            return icu::DecimalFormat::kRoundUp;
        case M::floor:
            return icu::DecimalFormat::kRoundFloor;
        case M::ceiling:
            return icu::DecimalFormat::kRoundCeiling;
        case M::halfEven:
            break;
    }
    // Ties go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
    return icu::DecimalFormat::kRoundHalfEven;
}

std::unique_ptr<icu::DecimalFormat> makeDecimalFormat(const Locale& locale, NumberFormatter::Style style) {
    UErrorCode status = U_ZERO_ERROR;
    // Style none also starts from the decimal pattern; engine() then takes its grouping and
    // fraction away.
    const auto icuStyle = style == NumberFormatter::Style::currency ? UNUM_CURRENCY : UNUM_DECIMAL;
    std::unique_ptr<icu::NumberFormat> made(
        icu::NumberFormat::createInstance(icu::Locale(locale.identifier().c_str()), icuStyle, status));
    if (U_FAILURE(status)) return nullptr;
    auto* decimal = dynamic_cast<icu::DecimalFormat*>(made.get());
    if (!decimal) return nullptr;
    // Both pointers name the same object, so the first owner must let go before the second takes
    // over, or it would be deleted twice.
    made.release();
    return std::unique_ptr<icu::DecimalFormat>(decimal);
}

}  // namespace

NumberFormatter::NumberFormatter() : NumberFormatter(Style::none) {}

NumberFormatter::NumberFormatter(Style style) : style_(style), locale_(Locale::current()) {}

void NumberFormatter::setNumberStyle(Style style) {
    style_ = style;
    changed();
}

void NumberFormatter::setLocale(Locale locale) {
    locale_ = std::move(locale);
    changed();
}

void NumberFormatter::setMinimumFractionDigits(int digits) {
    minimumFractionDigits_ = std::max(0, digits);
    // With a maximum of 2, a minimum of 4 raises the maximum to 4. An unset maximum stays unset
    // here, and ICU adjusts its own when the engine is built.
    if (maximumFractionDigits_ && *maximumFractionDigits_ < *minimumFractionDigits_) {
        maximumFractionDigits_ = minimumFractionDigits_;
    }
    changed();
}

void NumberFormatter::setMaximumFractionDigits(int digits) {
    maximumFractionDigits_ = std::max(0, digits);
    // The mirror case: with a minimum of 3, a maximum of 1 lowers the minimum to 1.
    if (minimumFractionDigits_ && *minimumFractionDigits_ > *maximumFractionDigits_) {
        minimumFractionDigits_ = maximumFractionDigits_;
    }
    changed();
}

void NumberFormatter::setRoundingMode(RoundingMode mode) {
    roundingMode_ = mode;
    changed();
}

void NumberFormatter::setCurrencySymbol(std::string symbol) {
    currencySymbol_ = std::move(symbol);
    changed();
}

void NumberFormatter::setUsesGroupingSeparator(bool uses) {
    usesGroupingSeparator_ = uses;
    changed();
}

int NumberFormatter::minimumFractionDigits() const {
    // Asking for an effective value builds the engine if needed, since only ICU knows the locale's
    // defaults.
    const auto& format = engine().format;
    return format ? format->getMinimumFractionDigits() : minimumFractionDigits_.value_or(0);
}

int NumberFormatter::maximumFractionDigits() const {
    const auto& format = engine().format;
    return format ? format->getMaximumFractionDigits() : maximumFractionDigits_.value_or(0);
}

bool NumberFormatter::usesGroupingSeparator() const {
    const auto& format = engine().format;
    return format ? format->isGroupingUsed() : usesGroupingSeparator_.value_or(false);
}

const NumberFormatter::Engine& NumberFormatter::engine() const {
    if (engine_) return *engine_;
    auto made = std::make_shared<Engine>();
    made->format = makeDecimalFormat(locale_, style_);
    if (auto* format = made->format.get()) {
        // Style defaults go in before the explicit settings so that those can override them. In
        // "en_US", 1234.5 would otherwise come out as "1,234.5"; with these two calls and
        // half-even rounding it is "1234".
        if (style_ == Style::none) {
            format->setGroupingUsed(false);
            format->setMaximumFractionDigits(0);
        }
        if (usesGroupingSeparator_) format->setGroupingUsed(*usesGroupingSeparator_);
        // ICU moves the other bound along when one crosses it; the setters already keep ours ordered.
        if (minimumFractionDigits_) format->setMinimumFractionDigits(*minimumFractionDigits_);
        // With style none and only a minimum of 2 set, the call above has already raised the
        // maximum from 0 to 2, so an unset maximum needs nothing.
        if (maximumFractionDigits_) format->setMaximumFractionDigits(*maximumFractionDigits_);
        format->setRoundingMode(icuRounding(roundingMode_));
        if (currencySymbol_) {
            // The format exposes its symbols as const, so a copy is changed and set back.
            icu::DecimalFormatSymbols symbols(*format->getDecimalFormatSymbols());
            symbols.setSymbol(icu::DecimalFormatSymbols::kCurrencySymbol, text::toUnicode(*currencySymbol_));
            format->setDecimalFormatSymbols(symbols);
        }
    }
    // Kept even when the format is null, so a failed creation is not retried until a setting
    // changes. Copies of a formatter share this engine, and a setter on one drops only its own
    // reference.
    engine_ = made;
    return *made;
}

std::string NumberFormatter::string(std::int64_t value) const {
    const auto& format = engine().format;
    if (!format) return std::to_string(value);
    icu::UnicodeString out;
    // The 64-bit overload keeps every digit; going through double would turn 9007199254740993 into
    // 9007199254740992.
    format->format(static_cast<int64_t>(value), out);
    return text::toUtf8(out);
}

std::string NumberFormatter::string(double value) const {
    const auto& format = engine().format;
    if (!format) return text::shortestDouble(value, text::WholeForm::bare);
    icu::UnicodeString out;
    format->format(value, out);
    return text::toUtf8(out);
}

}  // namespace kit
