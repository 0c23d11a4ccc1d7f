#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../home/RowScreenFixture.h"
#include "content/SinglePostBuilderViewController.h"
#include "net/JSON.h"
#include "support/LoopbackShop.h"
#include "support/RunLoopHelpers.h"
#include "uikit/UIButton.h"
#include "uikit/UIImage.h"
#include "uikit/UIStoryboard.h"

namespace buildertest {

using rowtest::shop;

// A post reply whose page-builder list is `elements` (JSON text).
inline std::string postReply(const std::string& elements) {
    return R"({"success":true,"post":{"id":710,"title":"راهنمای خرید نوروزی","has_post_builder":true,)"
           R"("post_builder":{"elements":)" +
           elements + "}}}";
}

// The page-builder screen with post 710 against a loopback shop, as a row screen fixture hosts it.
class BuilderFixture : public rowtest::RowScreenFixture<app::SinglePostBuilderViewController> {
  protected:
    void SetUp() override {
        RowScreenFixture::SetUp();
        for (const char* icon :
             {"ic_arrow_right", "ic_format_list_bulleted", "ic_view_carousel", "ic_search"})
            kit::UIImage::registerNamed(icon, kit::make<kit::UIImage>(kit::UIImageDescriptor{.name = icon}));
        shop().InstagramLinkBase = "https://insta.example/";
        shop().TelegramLinkBase = "http://tg.example/";
    }

    std::shared_ptr<app::SinglePostBuilderViewController> make() {
        auto made = kit::UIStoryboard("Main").instantiateViewController<app::SinglePostBuilderViewController>(
            app::SinglePostBuilderViewController::kIdentifier);
        made->post = std::make_shared<app::PostModel>(kit::JSON::parse(R"({"id":710})"));
        return made;
    }
    // Shows the screen and waits for the post's reply with these elements and the list replies after it.
    void show(const std::string& elements, bool inTabs = true) {
        server->route("GET", "zephlon/posts/710", {.body = postReply(elements)});
        present(make(), inTabs);
        ASSERT_TRUE(support::pumpUntil([this] { return screen->elements.GridKeys.has_value(); }));
        waitForReplies();
    }
    // Runs what is due, lays the window out, and lets the indicators' half-second fades end.
    void settle() override {
        RowScreenFixture::settle();
        kit::RunLoop::main().advance(1);
        kit::RunLoop::main().runUntilIdle();
    }
    // Replaces the rows with these elements and has the table take its cells again, so the cells on screen
    // go back to their queues and come out for the new rows in row order.
    void rebuild(const std::string& elements) {
        ASSERT_TRUE(screen->elements.read(kit::JSON::parse(postReply(elements))));
        table()->reloadData();
        settle();
    }
    std::string iconOf(const std::shared_ptr<kit::UIButton>& button) const {
        auto image = button ? button->image(kit::UIControlState::normal) : nullptr;
        return image ? image->descriptor().name : "";
    }
    std::vector<support::LoopbackShop::RecordedRequest> requestsTo(const std::string& path) const {
        std::vector<support::LoopbackShop::RecordedRequest> found;
        for (const auto& request : server->requests())
            if (request.path == path) found.push_back(request);
        return found;
    }
};

}  // namespace buildertest
