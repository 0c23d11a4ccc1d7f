/*
 * Turns numbers and amounts into display text, choosing between a Latin and a Persian form on
 * every call. The language test and the fa_IR formatter are shared helpers, and Persian text
 * leaves through rightToLeftMarked. formatPrice sends its English text through the mark as well,
 * while the other two return English text bare.
 */
#include "core/Formatters.h"

#include "core/GlobalVariables.h"
#include "foundation/Locale.h"
#include "foundation/NumberFormatter.h"
#include "foundation/Text.h"
#include "models/CustomerModel.h"

namespace app {

namespace {

constexpr std::string_view kRightToLeftMark = "\u200F";
constexpr std::string_view kPersianLocale = "fa_IR";
constexpr std::string_view kEnglish = "en";

bool customerReadsEnglish() {
    // The match is exact: an empty language or a longer tag such as "en_US" selects the Persian
    // form.
    return currentCustomer().default_language == kEnglish;
}

kit::NumberFormatter persianDecimal() {
    kit::NumberFormatter formatter(kit::NumberFormatter::Style::decimal);
    formatter.setLocale(kit::Locale(std::string(kPersianLocale)));
    return formatter;
}

}  // namespace

std::string rightToLeftMarked(std::string_view text) {
    return std::string(kRightToLeftMark) + std::string(text);
}

std::string formatPrice(std::int64_t amount) {
    // Only an exact zero leaves early, before any setting is read; a negative amount is formatted
    // like any other.
    if (amount == 0) return {};
    // A decimal formatter and the word after it: the currency pattern would put direction marks where its
    // (empty) symbol stands.
    kit::NumberFormatter formatter(kit::NumberFormatter::Style::decimal);
    formatter.setLocale(customerReadsEnglish() ? kit::Locale::current()
                                               : kit::Locale(std::string(kPersianLocale)));
    formatter.setMaximumFractionDigits(0);
    std::string word = GlobalVariables::shared().ShopSetting.currencyTitle();
    return rightToLeftMarked(formatter.string(amount) + " " + word);
}

std::string formatNumber(std::int64_t number) {
    if (customerReadsEnglish()) return std::to_string(number);
    return rightToLeftMarked(persianDecimal().string(number));
}

std::string formatDoublePrice(double amount) {
    if (customerReadsEnglish()) return kit::text::shortestDouble(amount, kit::text::WholeForm::withPointZero);
    kit::NumberFormatter formatter = persianDecimal();
    formatter.setMinimumFractionDigits(0);
    // Ties go to the even digit: 0.0625 becomes 0.062 and 0.1875 becomes 0.188, written in Persian
    // digits.
    formatter.setMaximumFractionDigits(3);
    formatter.setRoundingMode(kit::NumberFormatter::RoundingMode::halfEven);
    return rightToLeftMarked(formatter.string(amount));
}

}  // namespace app
