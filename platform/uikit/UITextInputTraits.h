#pragma once

namespace kit {

// What a text input asks of the keyboard. The raw values are the platform's.
enum class UIKeyboardType {
    default_ = 0,
    asciiCapable = 1,
    numbersAndPunctuation = 2,
    URL = 3,
    numberPad = 4,
    phonePad = 5,
    namePhonePad = 6,
    emailAddress = 7,
    decimalPad = 8,
    twitter = 9,
    webSearch = 10,
    asciiCapableNumberPad = 11,
};

enum class UIReturnKeyType {
    default_ = 0,
    go = 1,
    google = 2,
    join = 3,
    next = 4,
    route = 5,
    search = 6,
    send = 7,
    yahoo = 8,
    done = 9,
    emergencyCall = 10,
    continue_ = 11,
};

enum class UITextAutocorrectionType { default_ = 0, no = 1, yes = 2 };
enum class UITextAutocapitalizationType { none = 0, words = 1, sentences = 2, allCharacters = 3 };

// How typing replaces what an input holds: all of it, or by adding at the end.
enum class TypingMode { replace, append };

struct UITextInputTraits {
    UIKeyboardType keyboardType = UIKeyboardType::default_;
    UIReturnKeyType returnKeyType = UIReturnKeyType::default_;
    UITextAutocorrectionType autocorrectionType = UITextAutocorrectionType::default_;
    UITextAutocapitalizationType autocapitalizationType = UITextAutocapitalizationType::sentences;
    bool enablesReturnKeyAutomatically = false;
    bool isSecureTextEntry = false;
};

}  // namespace kit
