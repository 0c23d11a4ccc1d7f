#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "RowScreenFixture.h"
#include "home/ExploreViewController.h"
#include "support/RunLoopHelpers.h"
#include "uikit/UIStoryboard.h"

namespace hometest {

using rowtest::shop;

inline std::string layoutReply(const std::string& elements, const std::string& type = "") {
    return R"({"data":{"homepage_config":{"homepage_type":")" + type + R"(","elements":)" + elements + "}}}";
}

// The home screen against a loopback shop, as a row screen fixture hosts it.
class HomeFixture : public rowtest::RowScreenFixture<app::ExploreViewController> {
  protected:
    // Shows the screen and waits for its first layout with the elements given.
    void show(const std::string& elements, const std::string& type = "") {
        server->route("GET", "zephlon/get_options_v2", {.body = layoutReply(elements, type)});
        present(kit::UIStoryboard("Main").instantiateViewController<app::ExploreViewController>(
            app::ExploreViewController::kIdentifier));
        ASSERT_TRUE(support::pumpUntil([this] { return screen->layout.GridKeys.has_value(); }));
        settle();
    }
};

}  // namespace hometest
