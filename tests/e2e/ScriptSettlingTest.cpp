// A script's steps against a shop whose replies are large enough to be parsed off the main loop: each step
// sees every reply that had arrived before it, whatever the parsing thread's timing.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "AppScriptTest.h"
#include "support/FixtureFile.h"
#include "support/LoopbackShop.h"

namespace {

using e2e::AppScriptTest;

constexpr int kProducts = 1000;
constexpr const char* kFirstTitle = "کالای شماره 1";

// One page of a thousand full products, about 3 MB.
std::string thousandProducts() {
    const auto one = nlohmann::json::parse(support::fixtureText("products-full.json").value_or("{}"));
    nlohmann::json list = nlohmann::json::array();
    for (int i = 1; i <= kProducts; ++i) {
        nlohmann::json product = one;
        product["id"] = 10000 + i;
        product["title"] = "کالای شماره " + std::to_string(i);
        list.push_back(std::move(product));
    }
    return nlohmann::json{{"products", list}}.dump();
}

// The recorded options without the update notice, whose alert would cover the tabs.
std::string optionsWithoutUpdate() {
    auto options = nlohmann::json::parse(support::fixtureText("get_options_v2-full.json").value_or("{}"));
    options["data"].erase("update_message");
    return options.dump();
}

class ScriptSettlingTest : public AppScriptTest {};

TEST_F(ScriptSettlingTest, LargeProductPage_IsShownByTheStepAfterTheWait) {
    support::LoopbackShop shop;
    shop.route("GET", "zephlon/get_options_v2", {.body = optionsWithoutUpdate()});
    shop.route("GET", "zephlon/pages", {.body = "[]"});
    const std::string body = thousandProducts();
    ASSERT_GT(body.size(), 2'000'000u);
    shop.route("GET", "zephlon/products", {.body = body});
    // Several runs: a step that only sometimes ran before the parsed reply was handed back would show here.
    for (int run = 0; run < 3; ++run) {
        SCOPED_TRACE(run);
        auto done = runScript(shop.port(),
                              std::string("wait 5\ntab 2\nwait 3\nexpect text \"") + kFirstTitle + "\"\n");
        EXPECT_EQ(done.status, 0) << done.err.substr(done.err.size() > 2000 ? done.err.size() - 2000 : 0)
                                  << done.out;
    }
}

}  // namespace
