/*
 * Builds hidden conditions from constants, texts or functions. A text is parsed once, on
 * construction, into a watched tag and a predicate that looks the row up anew at each evaluation.
 */
#include "services/forms/Condition.h"

#include <regex>

#include "services/forms/Form.h"

namespace kit {

Condition::Condition(bool constant) : constant_(constant) {}

Condition::Condition(const char* predicate) {
    // Null becomes an empty text, which does not match the pattern and so never hides a row.
    parse(predicate ? predicate : "");
}

Condition::Condition(const std::string& predicate) {
    parse(predicate);
}

Condition::Condition(std::vector<std::string> watchedTags, Predicate predicate)
    : tags_(std::move(watchedTags)), predicate_(std::move(predicate)) {}

void Condition::parse(const std::string& text) {
    // "$tag == nil" or "$tag != nil": whether the watched row is missing or has no value.
    static const std::regex form(R"(^\s*\$([A-Za-z0-9_\-.]+)\s*(==|!=)\s*nil\s*$)");
    std::smatch match;
    if (!std::regex_match(text, match, form)) {
        wellFormed_ = false;
        return;
    }
    std::string tag = match[1];
    bool isNil = match[2] == "==";
    tags_ = {tag};
    predicate_ = [tag, isNil](const Form& form) {
        auto row = form.rowBy(tag);
        bool empty = !row || !row->hasValue();
        // For "$email != nil" isNil is false, so the row hides when email has a value: empty is
        // false, and false == false gives true.
        return empty == isNil;
    };
}

bool Condition::evaluate(const Form& form) const {
    if (!wellFormed_) return false;
    return predicate_ ? predicate_(form) : constant_;
}

}  // namespace kit
