#pragma once

#include <functional>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

namespace kit {

// One failed rule of a row, with the rule's message.
struct ValidationError {
    std::string msg;
    bool operator==(const ValidationError&) const = default;
};

// When a row checks its own rules; the whole form's validate() checks every row whatever its moment.
enum class ValidationOptions {
    onDemand,              // only by validate()
    onChange,              // every change of value (the builder's default)
    onBlur,                // each time the row loses focus
    onChangeAfterBlurred,  // every change once the row has lost focus for the first time
};

// A check of a row's value; an absent value is passed as none.
template <class T>
struct Rule {
    std::string id;
    std::string message;
    std::function<bool(const std::optional<T>&)> passes;
};

inline const std::string& defaultRequiredMessage() {
    static const std::string message = "Field required!";
    return message;
}

bool isEmailAddress(const std::string& text);

// Fails for no value and, for text, for the empty text.
template <class T>
Rule<T> RuleRequired(std::string message = defaultRequiredMessage()) {
    return {"required", std::move(message), [](const std::optional<T>& value) {
                if (!value) return false;
                if constexpr (std::is_convertible_v<T, std::string>) return !std::string(*value).empty();
                return true;
            }};
}

// No value or the empty text passes: only a text that is there must look like an address.
inline Rule<std::string> RuleEmail(std::string message = "") {
    return {"email", std::move(message), [](const std::optional<std::string>& value) {
                return !value || value->empty() || isEmailAddress(*value);
            }};
}

}  // namespace kit
