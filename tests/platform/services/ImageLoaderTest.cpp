/*
 * Loads pictures into image views from a loopback HTTP server and checks what is shown, requested,
 * cached and reported. A view shows the placeholder until its image arrives, and its newest load
 * replaces any older one, whose completion then does not run. Loads of one address share a
 * request, results go to a bounded memory cache, and failures are remembered for a while. The
 * server can hold a reply back, so a test can act while a load is under way. Completions arrive
 * through the main run loop, so tests pump before reading them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/FeedbackModel.h"
#include "core/GlobalVariables.h"
#include "foundation/Console.h"
#include "foundation/RunLoop.h"
#include "foundation/Testing.h"
#include "net/HTTPClient.h"
#include "services/ImageLoader.h"
#include "support/FixtureFile.h"
#include "support/LoopbackShop.h"
#include "support/PngDeclaring.h"
#include "support/RunLoopHelpers.h"
#include "support/TestImages.h"
#include "uikit/UIImageView.h"

namespace {

using kit::ImageCacheType;
using kit::ImageLoader;
using kit::UIImage;
using kit::UIImageView;
using support::LoopbackShop;

// Shared by a test and its completion callback, so a late or unwanted call still has somewhere to
// write and can be counted.
struct Completion {
    bool returned = false;  // setImage has returned
    int calls = 0;
    bool onMainLoopLater = false;
    std::shared_ptr<UIImage> image;
    std::optional<std::string> error;
    // Starts as memory, so a test expecting none proves that the loader passed a value.
    ImageCacheType cacheType = ImageCacheType::memory;
    std::optional<std::string> url;
};

LoopbackShop::Reply imageReply(std::string bytes, const char* type = "image/png") {
    return {.body = std::move(bytes), .contentType = type};
}

class ImageLoaderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        kit::testing::resetPlatform();
        // Each 8 × 8 picture has its own address, so the cache tests can tell them apart while
        // they all cost the same.
        shop.route("GET", "img/a.png", imageReply(support::pngFile(8, 8)));
        shop.route("GET", "img/b.jpg", imageReply(support::jpegFile(8, 8), "image/jpeg"));
        shop.route("GET", "img/c.png", imageReply(support::pngFile(8, 8)));
        shop.route("GET", "img/wide.png", imageReply(support::pngFile(40, 10)));
    }
    void TearDown() override { kit::testing::resetPlatform(); }

    std::string url(const std::string& path) const { return shop.baseURL() + path; }

    // Starts a load; the completion must never run inside the call.
    std::shared_ptr<Completion> load(const std::shared_ptr<UIImageView>& view,
                                     std::optional<std::string> address) {
        // The callback holds its own share of this record, so it stays valid even if the test
        // drops its copy before the loader calls back.
        auto done = std::make_shared<Completion>();
        ImageLoader::shared().setImage(
            view, address, placeholder, [done](auto image, auto error, auto cacheType, auto url) {
                ++done->calls;
                // While setImage is still running, returned is false, so a completion called from
                // inside it leaves this flag false, as does one on another thread.
                done->onMainLoopLater = done->returned && kit::RunLoop::main().isMainThread();
                done->image = image;
                done->error = error;
                done->cacheType = cacheType;
                done->url = url;
            });
        done->returned = true;
        return done;
    }

    static void await(const std::shared_ptr<Completion>& done) {
        // ASSERT_ macros need a function returning void and leave only that function. After a
        // timeout the failure is recorded, but the calling test carries on.
        ASSERT_TRUE(support::pumpUntil([&] { return done->calls > 0; })) << "no completion";
    }

    // Every reply of the HTTP client has been handed on.
    static void drain() {
        ASSERT_TRUE(support::pumpUntil([] { return kit::HTTPClient::shared().pendingCount() == 0; }));
        // The client may have nothing pending while work it handed on is still queued on the main
        // loop, so one more pump runs that work before a test asserts that something did not
        // happen.
        kit::RunLoop::main().pump();
    }

    std::size_t requestsFor(const std::string& path) const {
        std::size_t count = 0;
        // Adds one for each match, since true counts as 1. Recorded paths start with a slash,
        // while routes are named without it.
        for (const auto& request : shop.requests()) count += request.path == "/" + path;
        return count;
    }

    LoopbackShop shop;
    std::shared_ptr<UIImage> placeholder = kit::make<UIImage>(kit::UIImageDescriptor{.name = "placeholder"});
    std::shared_ptr<UIImageView> view = kit::make<UIImageView>();
};

TEST_F(ImageLoaderTest, SetImage_WhileLoading_ShowsPlaceholderThenImageWithAddressAndSize) {
    shop.hold("img/wide.png");
    auto done = load(view, url("img/wide.png"));
    // Waits until the server has seen the request, so the placeholder is checked during a real
    // load and not before it started.
    ASSERT_TRUE(support::pumpUntil([&] { return shop.requestCount() > 0; }));
    EXPECT_EQ(view->image(), placeholder);
    EXPECT_EQ(done->calls, 0);

    shop.release("img/wide.png");
    await(done);
    EXPECT_EQ(done->calls, 1);
    EXPECT_TRUE(done->onMainLoopLater);
    ASSERT_TRUE(done->image);
    EXPECT_FALSE(done->error);
    // None means the picture came from the network and not from the cache.
    EXPECT_EQ(done->cacheType, ImageCacheType::none);
    EXPECT_EQ(done->url, url("img/wide.png"));
    EXPECT_EQ(view->image(), done->image);
    EXPECT_EQ(done->image->descriptor().url, url("img/wide.png"));
    EXPECT_EQ(done->image->size().width, 40);
    EXPECT_EQ(done->image->size().height, 10);
    // A finished load must leave no mark on the view, or the view would seem to be loading still.
    EXPECT_FALSE(view->pendingLoad());
}

TEST_F(ImageLoaderTest, SetImage_CachedAddress_ShowsAtOnceWithoutAnotherRequest) {
    await(load(view, url("img/b.jpg")));
    auto other = kit::make<UIImageView>();
    auto done = load(other, url("img/b.jpg"));
    // Checked before any pump: a cached image is set inside the call, while its completion still
    // comes later like any other.
    EXPECT_EQ(other->image(), view->image()) << "a cached image shows inside the call";
    await(done);
    EXPECT_EQ(done->cacheType, ImageCacheType::memory);
    EXPECT_EQ(requestsFor("img/b.jpg"), 1u);
}

// One way for a load to fail. Rows with reachesShop false must be refused before any request is
// sent.
struct FailureCase {
    const char* name;
    std::optional<std::string> address;  // a path on the shop when it starts with "img/"
    bool reachesShop;
};

class ImageLoaderFailureTest : public ImageLoaderTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(ImageLoaderFailureTest, SetImage_Failing_KeepsPlaceholderAndCompletesWithError) {
    const auto& c = GetParam();
    shop.route("GET", "img/missing.png", {.status = 404, .body = "{}"});
    shop.route("GET", "img/page.html", {.body = "<html></html>", .contentType = "text/html"});
    shop.route("GET", "img/huge.png", imageReply(support::pngFile(300, 300)));
    // A small reply whose header declares 20000 × 20000 pixels.
    shop.route("GET", "img/declares-huge.png",
               imageReply(support::fixtureText("images/declares-20000x20000.png").value_or("")));
    // With a cap of 64 bytes the 300 × 300 picture is refused for its length, while the 13-byte
    // HTML page passes the cap and fails because it is no image.
    kit::HTTPClient::shared().setMaxReplyBytes(64);
    std::optional<std::string> address = c.address;
    // The server's base address is known only once it runs, so table rows hold just the path and
    // are completed here.
    if (address && address->rfind("img/", 0) == 0) address = url(*address);

    auto done = load(view, address);
    await(done);
    // Gives a second, unwanted completion the chance to run before the calls are counted.
    kit::RunLoop::main().pump();
    EXPECT_EQ(done->calls, 1);
    EXPECT_TRUE(done->onMainLoopLater);
    EXPECT_FALSE(done->image);
    EXPECT_TRUE(done->error && !done->error->empty());
    // The address comes back as it was given, so a missing one is reported as missing too.
    EXPECT_EQ(done->url, address);
    EXPECT_EQ(view->image(), placeholder);
    EXPECT_EQ(shop.requestCount() > 0, c.reachesShop);
    // Failures must not take a place in the image cache; they are remembered apart from it.
    EXPECT_EQ(ImageLoader::shared().cachedCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Cases, ImageLoaderFailureTest,
                         ::testing::Values(FailureCase{"noAddress", std::nullopt, false},
                                           FailureCase{"notAnAddress", "not an address", false},
                                           FailureCase{"ftpScheme", "ftp://127.0.0.1/img/a.png", false},
                                           FailureCase{"fileScheme", "file:///etc/passwd", false},
                                           FailureCase{"dataScheme",
                                                       "data:image/png;base64,iVBORw0KGgo=", false},
                                           FailureCase{"notFound", "img/missing.png", true},
                                           FailureCase{"notAnImage", "img/page.html", true},
                                           FailureCase{"overTheSizeCap", "img/huge.png", true},
                                           FailureCase{"overThePixelCap", "img/declares-huge.png", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// A picture of exactly 40 megapixels is shown; one pixel more and it is refused, the placeholder staying.
TEST_F(ImageLoaderTest, SetImage_AtThePixelCap_IsShownOnePixelMoreIsRefused) {
    // These files declare a size but carry no matching pixels, so showing the first one rests on
    // its header alone: 8000 × 5000 is exactly 40,000,000.
    const struct {
        const char* path;
        int width;
        int height;
        bool shown;
    } cases[] = {
        {"img/at-the-cap.png", 8000, 5000, true},
        {"img/one-pixel-more.png", 754717, 53, false},  // 40,000,001
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        shop.route("GET", c.path, imageReply(support::pngDeclaring(c.width, c.height)));
        auto shown = kit::make<UIImageView>();
        auto done = load(shown, url(c.path));
        await(done);
        if (c.shown) {
            // The message after << is evaluated only when the check fails, so the empty error is
            // not dereferenced on success.
            EXPECT_FALSE(done->error) << *done->error;
            ASSERT_TRUE(done->image);
            EXPECT_EQ(shown->image(), done->image);
            EXPECT_EQ(done->image->size().width, c.width);
            EXPECT_EQ(done->image->size().height, c.height);
        } else {
            EXPECT_EQ(done->error, "The image is larger than 40 megapixels");
            EXPECT_FALSE(done->image);
            EXPECT_EQ(shown->image(), placeholder);
        }
    }
}

TEST_F(ImageLoaderTest, SetImage_AddressThatFailed_NotAskedAgainForAMinuteOrUntilForgotten) {
    shop.route("GET", "img/missing.png", {.status = 404, .body = "{}"});
    const auto missing = url("img/missing.png");
    await(load(view, missing));
    ASSERT_EQ(requestsFor("img/missing.png"), 1u);

    // Asks once more with a new view, so no older load is superseded, and drains before counting
    // so that a request sent late is not missed. It returns the total number of requests so far.
    const auto again = [&] {
        auto other = kit::make<UIImageView>();
        auto done = load(other, missing);
        await(done);
        drain();
        EXPECT_EQ(other->image(), placeholder);
        EXPECT_TRUE(done->error && !done->error->empty());
        EXPECT_TRUE(done->onMainLoopLater);
        return requestsFor("img/missing.png");
    };
    EXPECT_EQ(again(), 1u) << "at once";
    // Moves the simulated clock to one second before the failure lapses; the next step of 1
    // reaches the limit exactly, and there the address is asked for again.
    kit::RunLoop::main().advance(ImageLoader::kFailureMemory - 1);
    EXPECT_EQ(again(), 1u) << "within the minute";
    kit::RunLoop::main().advance(1);
    EXPECT_EQ(again(), 2u) << "a minute after it failed";
    // The second failure starts a period of its own, so the count stays at 2 until the memory is
    // cleared by hand.
    EXPECT_EQ(again(), 2u) << "that failure is remembered in turn";
    ImageLoader::shared().forgetFailures();
    EXPECT_EQ(again(), 3u) << "forgotten";
    EXPECT_EQ(requestsFor("img/a.png"), 0u);
    await(load(view, url("img/a.png")));
    EXPECT_EQ(view->image()->descriptor().url, url("img/a.png")) << "other addresses load as before";
}

TEST_F(ImageLoaderTest, SetImage_AddressOnItsWay_SharesTheOneRequest) {
    shop.hold("img/a.png");
    auto first = load(view, url("img/a.png"));
    // The first request must have reached the server before the others join, or the test would not
    // prove they share a load already on its way.
    ASSERT_TRUE(support::pumpUntil([&] { return requestsFor("img/a.png") > 0; }));
    auto other = kit::make<UIImageView>();
    auto second = load(other, url("img/a.png"));
    // Loading is asked about per view and address: the same view is not loading the other address.
    EXPECT_TRUE(ImageLoader::shared().isLoading(*other, url("img/a.png")));
    EXPECT_FALSE(ImageLoader::shared().isLoading(*other, url("img/b.jpg")));
    auto again = load(view, url("img/a.png"));  // the same view asks again: supersedes, still one request
    shop.release("img/a.png");
    await(second);
    await(again);
    // Draining as well as awaiting leaves time for a stray second request or a call to the
    // superseded completion to show up.
    drain();
    EXPECT_EQ(requestsFor("img/a.png"), 1u);
    EXPECT_EQ(first->calls, 0) << "superseded";
    EXPECT_EQ(again->calls, 1);
    EXPECT_EQ(second->calls, 1);
    // Both views hold the same image object, not two decoded copies.
    EXPECT_EQ(view->image(), other->image());
    EXPECT_EQ(ImageLoader::shared().loadingCount(), 0u);
}

// The usual case of a recycled list cell: the newer picture arrives first and the older reply
// comes in afterwards.
TEST_F(ImageLoaderTest, SetImage_ReusedView_SupersedesTheOlderLoad) {
    shop.hold("img/a.png");
    auto older = load(view, url("img/a.png"));
    ASSERT_TRUE(support::pumpUntil([&] { return requestsFor("img/a.png") > 0; }));
    auto newer = load(view, url("img/b.jpg"));
    await(newer);
    const auto shown = view->image();
    EXPECT_EQ(shown->descriptor().url, url("img/b.jpg"));

    shop.release("img/a.png");
    // Lets the late reply be handled in full; without this the checks below would pass merely
    // because it had not arrived.
    drain();
    EXPECT_EQ(older->calls, 0) << "a superseded completion never runs";
    EXPECT_EQ(view->image(), shown) << "the older image never shows";
    EXPECT_TRUE(ImageLoader::shared().cachedImage(url("img/a.png"))) << "the older image is still cached";
}

TEST_F(ImageLoaderTest, SetImage_SupersededByCachedOrMissingAddress_OlderCompletionNeverRuns) {
    // Puts this address in the cache first, so the first round below supersedes a load with one
    // that needs no request.
    await(load(view, url("img/c.png")));
    for (const std::optional<std::string>& next :
         {std::optional<std::string>(url("img/c.png")), std::optional<std::string>(std::nullopt)}) {
        shop.hold("img/a.png");
        // In the first round this load is waiting on the held reply. That reply is cached although
        // superseded, so in the second round the picture comes from the cache and what must be
        // dropped is its queued completion.
        auto older = load(view, url("img/a.png"));
        auto newer = load(view, next);
        shop.release("img/a.png");
        await(newer);
        drain();
        EXPECT_EQ(older->calls, 0);
        // The cached image is the very object the view shows; with no address the view goes back
        // to the placeholder.
        EXPECT_EQ(view->image(), next ? ImageLoader::shared().cachedImage(*next) : placeholder);
    }
}

TEST_F(ImageLoaderTest, CancelAndReleasedView_CompletionNeverRuns) {
    shop.hold("img/a.png");
    auto cancelled = load(view, url("img/a.png"));
    // Cancelling leaves the placeholder in place and silences the completion, even though another
    // view then loads the same address.
    ImageLoader::shared().cancel(view);
    auto gone = kit::make<UIImageView>();
    auto released = load(gone, url("img/a.png"));
    std::weak_ptr<UIImageView> weak = gone;
    gone.reset();
    // Checked while the reply is still held, so it is the pending load itself that must not own
    // the view.
    EXPECT_TRUE(weak.expired()) << "a pending load does not keep its view alive";
    shop.release("img/a.png");
    drain();
    EXPECT_EQ(cancelled->calls, 0);
    EXPECT_EQ(released->calls, 0);
    EXPECT_EQ(view->image(), placeholder);
}

// The shop's credentials go only to the shop's origin: an image host on another port, or the shop itself,
// gets no credential header from the loader.
TEST_F(ImageLoaderTest, SetImage_NoCredentialHeaderReachesAnImageHost) {
    kit::Console::setSink([](std::string_view) {});  // the shop call's reply log
    LoopbackShop imageHost;
    imageHost.route("GET", "img/a.png", imageReply(support::pngFile(8, 8)));
    // The shop's settings are filled in so that its own calls carry credentials. Without them the
    // empty headers expected later would prove nothing.
    auto& settings = app::GlobalVariables::shared().ShopSetting;
    settings.ServerName = shop.baseURL();
    settings.Token = "test-token";
    settings.APP_ID = "test-app";
    shop.route("GET", "zephlon/ping", {.body = "{}"});
    bool answered = false;
    app::FeedbackModel::shared().getRequest(
        url("zephlon/ping"), {}, [&](const kit::JSON&) { answered = true; },
        [&](const std::string&) { answered = true; });
    ASSERT_TRUE(support::pumpUntil([&] { return answered; }));
    // The control for this test: the ordinary shop call does send the header, so its absence on
    // image requests is the loader's doing.
    ASSERT_FALSE(shop.lastRequest().header("Authorization").empty()) << "the shop call carries them";

    await(load(view, imageHost.baseURL() + "img/a.png"));
    auto onShop = kit::make<UIImageView>();
    await(load(onShop, url("img/a.png")));
    for (const auto* host : {&imageHost, &shop}) {
        const auto request = host->lastRequest();
        // Makes sure the headers examined belong to the picture request; on the shop, the last
        // request could otherwise be the earlier ping.
        EXPECT_EQ(request.path, "/img/a.png");
        for (const char* name : {"Authorization", "ZephlonToken"}) {
            EXPECT_EQ(request.header(name), "") << name << " reached port " << host->port();
        }
    }
}

TEST_F(ImageLoaderTest, MemoryCache_OverItsBound_DropsTheLeastRecentlyUsed) {
    auto& loader = ImageLoader::shared();
    const std::size_t cost = 8 * 8 * 4;
    // Cost is width × height × 4 bytes, here 256. The limit is 640, so two pictures (512) fit and
    // a third (768) does not.
    loader.setMemoryLimit(2 * cost + cost / 2);
    await(load(view, url("img/a.png")));
    await(load(view, url("img/b.jpg")));
    EXPECT_EQ(loader.memoryUsage(), 2 * cost);
    // Looking an image up counts as using it. This makes b.jpg the oldest, so it is the one
    // dropped when c.png comes in.
    ASSERT_TRUE(loader.cachedImage(url("img/a.png")));  // now the most recently used

    await(load(view, url("img/c.png")));
    EXPECT_TRUE(loader.cachedImage(url("img/a.png")));
    EXPECT_FALSE(loader.cachedImage(url("img/b.jpg")));
    EXPECT_TRUE(loader.cachedImage(url("img/c.png")));
    EXPECT_EQ(loader.cachedCount(), 2u);
    EXPECT_EQ(loader.memoryUsage(), 2 * cost);

    // At 40 × 10 × 4 = 1600 bytes it exceeds the limit of 640, so it is shown but not kept, and
    // a.png stays in the cache.
    await(load(view, url("img/wide.png")));  // costs more than the whole bound
    EXPECT_FALSE(loader.cachedImage(url("img/wide.png")));
    EXPECT_EQ(view->image()->size().width, 40) << "it still shows";

    // The checks above used c.png last, so this lookup is needed to make a.png the newest before
    // the limit shrinks.
    ASSERT_TRUE(loader.cachedImage(url("img/a.png")));
    // Lowering the limit trims the cache at once, without waiting for another load: 256 bytes
    // leave room for one picture.
    loader.setMemoryLimit(cost);
    EXPECT_EQ(loader.cachedCount(), 1u);
    EXPECT_TRUE(loader.cachedImage(url("img/a.png"))) << "the most recently used stays";
    loader.removeAll();
    EXPECT_EQ(loader.memoryUsage(), 0u);
    EXPECT_FALSE(loader.cachedImage(url("img/a.png")));
}

}  // namespace
