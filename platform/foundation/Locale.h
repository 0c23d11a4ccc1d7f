#pragma once

#include <string>
#include <string_view>

namespace kit {

// A locale by its ICU/CLDR identifier ("fa_IR", "en_US", "en_US_POSIX"). Formatters read their digits,
// separators and patterns from it.
class Locale {
  public:
    explicit Locale(std::string identifier) : identifier_(std::move(identifier)) {}

    const std::string& identifier() const { return identifier_; }

    // The override set in code, else LC_ALL, LC_MESSAGES or LANG (the first one set), without its
    // codeset and modifier ("fa_IR.UTF-8" -> "fa_IR"); "C", "POSIX" or nothing give "en_US_POSIX".
    static Locale current();
    // Pins current() until the platform is reset.
    static void setCurrent(Locale locale);
    // The locale a POSIX locale name stands for, as current() reads the environment.
    static Locale fromPosixName(std::string_view name);

    bool operator==(const Locale&) const = default;

  private:
    std::string identifier_;
};

}  // namespace kit
