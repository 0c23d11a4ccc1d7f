#include "services/forms/Rules.h"

#include "foundation/Text.h"

namespace kit {

namespace {

// Name chars, one "@", a domain of name chars whose last dot is followed by two or more letters.
constexpr const char* kEmailPattern = "[A-Z0-9a-z._%+-]+@[A-Za-z0-9.-]+\\.[A-Za-z]{2,}";

}  // namespace

// ICU's matcher keeps its backtracking off the stack, so a pasted page of text cannot overflow it.
bool isEmailAddress(const std::string& text) {
    return text::matchesWhole(kEmailPattern, text, text::CaseMatching::sensitive);
}

}  // namespace kit
