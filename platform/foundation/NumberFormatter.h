#pragma once

#include <concepts>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "foundation/Locale.h"

namespace kit {

// Writes numbers in a locale's digits, separators and patterns (ICU). The ICU formatter is built on first
// use and kept until a setting changes, so a formatter that is reused formats cheaply.
class NumberFormatter {
  public:
    // none: no grouping and no fraction unless asked for; decimal: the locale's grouping and at most three
    // fraction digits; currency: the locale's currency pattern with its currency's fraction digits.
    enum class Style { none, decimal, currency };
    enum class RoundingMode { halfEven, halfUp, down, up, floor, ceiling };

    // Locale::current() at construction, style none.
    NumberFormatter();
    explicit NumberFormatter(Style style);

    Style numberStyle() const { return style_; }
    void setNumberStyle(Style style);
    const Locale& locale() const { return locale_; }
    void setLocale(Locale locale);
    // The digits in effect: the ones set, else the style's and locale's.
    int minimumFractionDigits() const;
    int maximumFractionDigits() const;
    // Setting one past the other moves the other along, so the last one set holds.
    void setMinimumFractionDigits(int digits);
    void setMaximumFractionDigits(int digits);
    RoundingMode roundingMode() const { return roundingMode_; }
    void setRoundingMode(RoundingMode mode);
    // None means the locale's symbol; the empty text leaves only what the pattern puts around it.
    const std::optional<std::string>& currencySymbol() const { return currencySymbol_; }
    void setCurrencySymbol(std::string symbol);
    bool usesGroupingSeparator() const;
    void setUsesGroupingSeparator(bool uses);

    std::string string(std::int64_t value) const;
    std::string string(double value) const;
    // Other integer types would be ambiguous between the two above.
    template <std::integral T>
    std::string string(T value) const {
        return string(static_cast<std::int64_t>(value));
    }

  private:
    struct Engine;
    const Engine& engine() const;
    void changed() { engine_.reset(); }

    Style style_ = Style::none;
    Locale locale_;
    std::optional<int> minimumFractionDigits_;
    std::optional<int> maximumFractionDigits_;
    RoundingMode roundingMode_ = RoundingMode::halfEven;
    std::optional<std::string> currencySymbol_;
    std::optional<bool> usesGroupingSeparator_;
    mutable std::shared_ptr<const Engine> engine_;
};

}  // namespace kit
