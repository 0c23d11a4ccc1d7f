#pragma once

#include <functional>
#include <string>
#include <vector>

namespace kit {

class Form;

// When a row is hidden: a constant, a text over another row's value ("$tag == nil", "$tag != nil"), or a
// function of the form with the tags it watches. The form evaluates it again whenever a watched row's value
// changes.
class Condition {
  public:
    using Predicate = std::function<bool(const Form& form)>;

    Condition(bool constant);                 // NOLINT: a constant reads naturally as a condition
    Condition(const char* predicate);         // NOLINT
    Condition(const std::string& predicate);  // NOLINT
    Condition(std::vector<std::string> watchedTags, Predicate predicate);

    bool evaluate(const Form& form) const;
    // What it gives outside a form: the constant, or false for a condition over rows.
    bool evaluateAlone() const { return wellFormed_ && !predicate_ && constant_; }
    const std::vector<std::string>& watchedTags() const { return tags_; }
    // False for a text that could not be read; such a condition never hides its row.
    bool isWellFormed() const { return wellFormed_; }

  private:
    void parse(const std::string& text);

    std::vector<std::string> tags_;
    Predicate predicate_;
    bool constant_ = false;
    bool wellFormed_ = true;
};

}  // namespace kit
