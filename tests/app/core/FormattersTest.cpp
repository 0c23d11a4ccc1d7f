/*
 * Checks the price and number texts the shop shows, which depend on two shared settings: the
 * customer's language and the shop's currency. A table sets both and then runs a stored formatter
 * call; negative prices are checked by their parts.
 */
#include <gtest/gtest.h>

#include <functional>

#include "core/Formatters.h"
#include "core/GlobalVariables.h"
#include "foundation/Locale.h"
#include "foundation/Testing.h"
#include "models/CustomerModel.h"

namespace app {
namespace {

const std::string kMark = "\u200F";

class FormattersTest : public ::testing::Test {
  protected:
    void SetUp() override {
        kit::testing::resetPlatform();
        // The device locale is en_US in these tests, so Persian digits must come from the
        // customer's language.
        kit::Locale::setCurrent(kit::Locale("en_US"));
    }
};

struct FormatCase {
    const char* name;
    const char* language;
    const char* currency;
    // Stored as a function because the text depends on settings that the loop puts in place first.
    std::function<std::string()> format;
    std::string expected;
};

TEST_F(FormattersTest, Format_ByLanguageAndCurrency_GivesShopTexts) {
    // "en" in lower case gives Latin digits, while "" and "EN" count as Persian. A zero price
    // gives no text in either language, but a zero number is shown. IRT changes the word, not the
    // amount. 0.0625 is exact in binary, so it is a true tie at three decimals and goes to the
    // even 0.062.
    const FormatCase cases[] = {
        {"price fa rial", "fa", "IRR", [] { return formatPrice(25000); }, kMark + "۲۵٬۰۰۰ ریال"},
        {"price any-case rial", "", "irr", [] { return formatPrice(25000); }, kMark + "۲۵٬۰۰۰ ریال"},
        {"price toman", "fa", "IRT", [] { return formatPrice(1234567); }, kMark + "۱٬۲۳۴٬۵۶۷ تومان"},
        {"price zero", "fa", "IRR", [] { return formatPrice(0); }, ""},
        {"price zero en", "en", "IRR", [] { return formatPrice(0); }, ""},
        {"price en", "en", "IRR", [] { return formatPrice(25000); }, kMark + "25,000 ریال"},
        {"price EN is not English", "EN", "IRR", [] { return formatPrice(25000); }, kMark + "۲۵٬۰۰۰ ریال"},
        {"number fa zero", "fa", "IRR", [] { return formatNumber(0); }, kMark + "۰"},
        {"number fa grouped", "fa", "IRR", [] { return formatNumber(1234567); }, kMark + "۱٬۲۳۴٬۵۶۷"},
        {"number en zero", "en", "IRR", [] { return formatNumber(0); }, "0"},
        {"number en plain", "en", "IRR", [] { return formatNumber(-1234567); }, "-1234567"},
        {"double fa rounded", "fa", "IRR", [] { return formatDoublePrice(12.3456); }, kMark + "۱۲٫۳۴۶"},
        {"double fa half to even", "fa", "IRR", [] { return formatDoublePrice(0.0625); }, kMark + "۰٫۰۶۲"},
        {"double fa no trailing zeros", "fa", "IRR", [] { return formatDoublePrice(2.5); }, kMark + "۲٫۵"},
        {"double fa grouped", "fa", "IRR", [] { return formatDoublePrice(25000.0); }, kMark + "۲۵٬۰۰۰"},
        {"double fa zero", "fa", "IRR", [] { return formatDoublePrice(0.0); }, kMark + "۰"},
        {"double en", "en", "IRR", [] { return formatDoublePrice(12.3456); }, "12.3456"},
        {"double en whole", "en", "IRR", [] { return formatDoublePrice(12.0); }, "12.0"},
        {"marked", "fa", "IRR", [] { return rightToLeftMarked("abc"); }, kMark + "abc"},
    };
    for (const auto& c : cases) {
        currentCustomer().default_language = c.language;
        GlobalVariables::shared().ShopSetting.currency = c.currency;
        EXPECT_EQ(c.format(), c.expected) << c.name;
    }
}

TEST_F(FormattersTest, FormatPrice_Negative_KeepsDigitsAndWord) {
    // The locale's negative form and its direction marks are the locale's own; only the parts are checked.
    currentCustomer().default_language = "fa";
    std::string text = formatPrice(-25000);
    // rfind with position 0 can match at the start alone, so this is a prefix check.
    EXPECT_EQ(text.rfind(kMark, 0), 0u) << text;
    EXPECT_NE(text.find("۲۵٬۰۰۰"), std::string::npos) << text;
    EXPECT_TRUE(text.ends_with(" ریال")) << text;
    // The digits and the word are the same for 25000, so this is what shows that the sign is kept.
    EXPECT_NE(text, formatPrice(25000));
}

}  // namespace
}  // namespace app
