#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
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

    ChildProcess::Finished runScript(int port, const std::string& script) {
        auto settings =
            write("settings.json", "{\"ServerName\": \"http://127.0.0.1:" + std::to_string(port) + "/\"}");
        auto scriptFile = write("script.txt", script);
        auto app = ChildProcess::spawn({TULVENMARK_EXE, "--settings", settings, "--data-dir",
                                        folder.file("data"), "--script", scriptFile});
        if (!app) return {};
        auto finished = app->finish(kRunBound);
        if (!finished) return {.status = -1, .out = "", .err = "the run did not end within the bound"};
        return *finished;
    }

    support::TempFolder folder;

  private:
    std::unique_ptr<ChildProcess> shop_;
};

}  // namespace e2e
