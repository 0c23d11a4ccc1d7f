#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Number and price texts as the shop shows them: Persian digits grouped with U+066C behind a right-to-left
// mark, or Latin forms when the customer's language is exactly "en". Each call reads the customer's language
// (and for a price the shop's currency word) at that moment.
namespace app {

// The price, a space and the currency word ("ریال" or "تومان", localised); "" for 0. English follows the
// device's locale.
std::string formatPrice(std::int64_t amount);
// Grouped fa_IR digits behind U+200F; plain Latin digits without a mark in English.
std::string formatNumber(std::int64_t number);
// fa_IR with at most three fraction digits (half to even) behind U+200F; in English the shortest text that
// reads back to the same value, with ".0" for whole values.
std::string formatDoublePrice(double amount);
// U+200F followed by the text.
std::string rightToLeftMarked(std::string_view text);

}  // namespace app
