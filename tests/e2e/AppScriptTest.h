#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <memory>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "ChildProcess.h"
#include "foundation/Testing.h"
#include "support/TempFolder.h"

namespace e2e {

// The program run by a script against the demo shop on a free loopback port; runs of one test share the
// data folder, as restarts of the app on one device do.
class AppScriptTest : public ::testing::Test {
  protected:
    // Generous: the sanitizer build starts slowly, and a script's waits cost real time only for replies.
    static constexpr std::chrono::seconds kRunBound{120};

    void SetUp() override { kit::testing::resetPlatform(); }

    // The demo shop, with the options of a variant when one is named; its request log goes to a file.
    int startDemoShop(const std::string& variant = "") {
        std::vector<std::string> command{DEMO_SHOP_EXE, "--port", "0"};
        if (!variant.empty()) command.insert(command.end(), {"--variant", variant});
        return startListening(shop_, command, folder.file("shop.log"));
    }

    std::string write(const std::string& name, const std::string& text) {
        std::ofstream(folder.file(name), std::ios::binary) << text;
        return folder.file(name);
    }

    // `moreSettings`: further members of the settings object, as JSON text.
    ChildProcess::Finished runScript(int port, const std::string& script,
                                     const std::string& moreSettings = "") {
        auto settings =
            write("settings.json", "{\"ServerName\": \"http://127.0.0.1:" + std::to_string(port) + "/\"" +
                                       (moreSettings.empty() ? "" : ", " + moreSettings) + "}");
        auto scriptFile = write("script.txt", script);
        auto app = ChildProcess::spawn({TULVENMARK_EXE, "--settings", settings, "--data-dir",
                                        folder.file("data"), "--script", scriptFile});
        if (!app) return {};
        auto finished = app->finish(kRunBound);
        if (!finished) return {.status = -1, .out = "", .err = "the run did not end within the bound"};
        return *finished;
    }

    // Writes `value` over the first whole number stored under `key` in the data folder's defaults (only one
    // that reads `from`, when given), as the app would have left it; false when there is no such number.
    bool setStoredNumber(const std::string& key, std::int64_t value, std::optional<std::int64_t> from = {}) {
        const std::string defaults = folder.file("data") + "/defaults.json";
        const std::string stored = support::fileText(defaults);
        const std::string number = from ? std::to_string(*from) : std::string(R"(-?\d+)");
        const std::regex field("(\"" + key + R"re("\s*:\s*\{\s*"int"\s*:\s*))re" + number);
        const std::string changed = std::regex_replace(stored, field, "$01" + std::to_string(value),
                                                       std::regex_constants::format_first_only);
        if (changed == stored) return false;
        std::ofstream(defaults, std::ios::binary | std::ios::trunc) << changed;
        return true;
    }

    support::TempFolder folder;

  private:
    std::unique_ptr<ChildProcess> shop_;
};

}  // namespace e2e
