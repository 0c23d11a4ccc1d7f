#pragma once

#include <cstddef>
#include <string>

namespace e2e {

// How often `part` stands in `text`, counting from after each find.
inline std::size_t count(const std::string& text, const std::string& part) {
    std::size_t found = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++found;
    return found;
}

}  // namespace e2e

// Steps of the scripts the end-to-end tests run against the demo shop.
namespace e2e::steps {

// Time for the options and pages replies and the root that follows them.
inline constexpr const char* kStarted = "wait 5\nexpect screen ExploreViewController\n";

// The demo customer signs in on the profile tab.
inline constexpr const char* kSignInAsDemo =
    "tab 1\n"
    "wait 1\n"
    "focus \"نام کاربری یا ایمیل\"\n"
    "type \"demo\"\n"
    "focus \"رمز عبور\"\n"
    "type \"demo1234\"\n"
    "tap \"ورود\"\n"
    "wait 2\n";

// From home through the search page to the barcode scanner.
inline constexpr const char* kToTheScanner =
    "tap \"جستجو در فروشگاه\"\n"
    "wait 1\n"
    "tap \"اسکن بارکد\"\n"
    "wait 1\n"
    "expect screen BarcodeScannerViewController\n";

// The novels of the book category.
inline constexpr const char* kToTheNovels =
    "tab 3\nwait 2\ntap \"کتاب\"\nwait 2\ntap \"رمان\"\nwait 2\nexpect screen ActivityViewController\n";

// A novel from the list into the cart, one product page at a time.
inline std::string addNovel(const std::string& title) {
    return "tap \"" + title +
           "\"\nwait 2\nexpect screen NewProductDetailsViewController\n"
           "tap \"افزودن به سبد خرید\"\nwait 2\n"
           "expect effect banner \"با موفقیت به سبد خرید اضافه شد.\"\nback\nwait 1\n";
}

// From the cart through the customer form (checkout mode) and the shipping step to the payment step.
inline constexpr const char* kToThePaymentStep =
    "tap \"ادامه فرایند خرید\"\nwait 2\n"
    "expect screen NewRegisterVC\n"
    "tap \"ذخیره و ادامه\"\nwait 2\n"
    "expect screen ChooseShippingMethodTVC\n"
    "tap \"پست پیشتاز\"\n"
    "tap \"مرحله بعد\"\nwait 2\n"
    "expect screen ChoosePaymentMethodVC\n";

}  // namespace e2e::steps
