/*
 * Compares the stored language code exactly, so "EN" is not English.
 */
#include "ui/CustomerLanguage.h"

#include "models/CustomerModel.h"

namespace app {

bool customerIsEnglish() {
    return currentCustomer().default_language == "en";
}

}  // namespace app
