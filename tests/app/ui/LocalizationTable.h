#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "foundation/Localize.h"
#include "models/CustomerModel.h"

namespace app::testing {

// An English table of the test's own in a private folder, with the app in English for both the helper
// and the customer. The folder goes when the table does.
class LocalizationTable {
  public:
    explicit LocalizationTable(const std::map<std::string, std::string>& english) {
        folder_ = std::filesystem::temp_directory_path() /
                  ("tulvenmark-ui-i18n-" + std::to_string(::getpid()) + "-" + std::to_string(++counter()));
        std::filesystem::create_directories(folder_);
        std::ofstream(folder_ / "en.json") << nlohmann::json(english).dump();
        kit::Localize::setTablesDirectory(folder_);
    }
    ~LocalizationTable() {
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    LocalizationTable(const LocalizationTable&) = delete;
    LocalizationTable& operator=(const LocalizationTable&) = delete;

    // "en" switches both the customer and the helper to English; anything else leaves the helper on its
    // default language.
    static void speak(const std::string& language) {
        currentCustomer().default_language = language;
        kit::Localize::setCurrentLanguage(language == "en" ? "en"
                                                           : std::string(kit::Localize::kDefaultLanguage));
    }

  private:
    static int& counter() {
        static int count = 0;
        return count;
    }

    std::filesystem::path folder_;
};

}  // namespace app::testing
