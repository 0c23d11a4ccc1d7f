// The home page's image rows with real images from a LoopbackShop: once the rows have their images the run
// loop has nothing left to do, and rows that come back on screen start no load and move no row.
#include <gtest/gtest.h>

#include <map>

#include "HomeTestSupport.h"
#include "home/BannerTableCell.h"
#include "home/GridTableCell.h"
#include "net/HTTPClient.h"
#include "services/ImageLoader.h"
#include "support/TestImages.h"
#include "ui/UIViewOverlays.h"
#include "uikit/UIRefreshControl.h"

namespace {

using support::LoopbackShop;

class RowBinderImagesTest : public hometest::HomeFixture {
  protected:
    void SetUp() override {
        HomeFixture::SetUp();
        const std::pair<const char*, std::string> images[] = {
            {"img/wide.png", support::pngFile(600, 200)}, {"img/square.png", support::pngFile(300, 300)},
            {"img/tall.png", support::pngFile(200, 400)}, {"img/flat.png", support::pngFile(400, 100)},
            {"img/b.png", support::pngFile(50, 50)},      {"img/c.png", support::pngFile(60, 30)},
        };
        for (const auto& [path, bytes] : images)
            server->route("GET", path, {.body = bytes, .contentType = "image/png"});
        server->route("GET", "img/missing.png", {.status = 404, .body = "{}"});
    }

    std::string image(const std::string& path) const { return server->baseURL() + path; }
    std::string banner(const std::string& path) const {
        return R"({"type":"banner","image":")" + image(path) + R"("})";
    }

    // Banners and grids, more than the screen holds, one address twice and one that fails.
    std::string rows() const {
        return "[" + banner("img/wide.png") + R"(,{"type":"grid","items":[{"image":")" +
               image("img/square.png") + R"("},{"image":")" + image("img/b.png") + R"("},{"image":")" +
               image("img/c.png") + R"("}]},)" + banner("img/tall.png") + "," + banner("img/missing.png") +
               "," + banner("img/flat.png") + "," + R"({"type":"button","text":"x"},)" +
               banner("img/wide.png") + "," + banner("img/square.png") + "," + banner("img/flat.png") + "]";
    }

    // Waits until no image is on its way and lays out; with `fade`, lets the spinners fade out too.
    void settleImages(bool fade = true) {
        ASSERT_TRUE(support::pumpUntil([] {
            return kit::HTTPClient::shared().pendingCount() == 0 &&
                   kit::ImageLoader::shared().loadingCount() == 0;
        }));
        settle();
        if (!fade) return;
        support::advance(1);
        settle();
    }

    std::map<std::string, int> imageRequests() const {
        std::map<std::string, int> counts;
        for (const auto& request : server->requests())
            if (request.path.rfind("/img/", 0) == 0) ++counts[request.path];
        return counts;
    }

    // Which cell shows each visible row, and where.
    std::map<int, std::pair<kit::UITableViewCell*, kit::CGRect>> shown() const {
        std::map<int, std::pair<kit::UITableViewCell*, kit::CGRect>> rows;
        for (const auto& indexPath : table()->indexPathsForVisibleRows()) {
            auto cell = table()->cellForRow(indexPath);
            rows[indexPath.row] = {cell.get(), cell->frame()};
        }
        return rows;
    }

    // Scrolls as a finger would; the rows that came on screen must stay put while their images complete.
    void scrollTo(kit::CGFloat y) {
        table()->setContentOffset({0, y});
        window->layoutIfNeeded();
        const auto placed = shown();
        settleImages();
        EXPECT_EQ(shown(), placed) << "no row moved or was filled again at " << y;
    }
};

TEST_F(RowBinderImagesTest, Settled_PumpingAndScrollingBack_DoNoMoreWork) {
    show(rows());
    settleImages();
    const auto requests = imageRequests();
    for (const auto& [path, count] : requests) EXPECT_EQ(count, 1) << path << " asked for once";
    const auto atTop = shown();
    ASSERT_GE(atTop.size(), 2u);

    kit::RunLoop::main().pump();
    EXPECT_EQ(kit::ImageLoader::shared().loadingCount(), 0u);
    EXPECT_EQ(shown(), atTop) << "no row was filled again or moved";

    const auto bottom = table()->contentSize().height - table()->bounds().height();
    for (kit::CGFloat y : {bottom / 2, bottom, kit::CGFloat(0)}) {
        scrollTo(y);
        EXPECT_EQ(kit::ImageLoader::shared().loadingCount(), 0u) << "at " << y;
        const auto here = shown();
        kit::RunLoop::main().pump();
        EXPECT_EQ(shown(), here) << "rows stay where the scroll left them, at " << y;
    }
    const auto after = imageRequests();
    for (const auto& [path, count] : after)
        EXPECT_EQ(count, 1) << path << " asked for once, scrolled back too";
    EXPECT_EQ(table()->contentOffset().y, 0);
    auto top = cell<app::BannerTableCell>(0);
    ASSERT_TRUE(top);
    ASSERT_TRUE(top->img_banner.lock()->image());
    EXPECT_EQ(top->img_banner.lock()->image()->descriptor().url, image("img/wide.png"));
    ASSERT_TRUE(top->aspectConstraint());
    EXPECT_DOUBLE_EQ(top->aspectConstraint()->multiplier(), 3.0) << "the image's proportions";
    EXPECT_FALSE(app::UIViewExt::hasActivityIndicatory(top));
}

TEST_F(RowBinderImagesTest, FailedImage_KeepsItsSpinnerAndIsAskedAgainOnlyAfterAPullOrAMinute) {
    show("[" + banner("img/missing.png") + "]");
    settleImages();
    constexpr kit::TimeInterval kFailedAt = 0;  // the manual clock's start
    auto failed = cell<app::BannerTableCell>(0);
    ASSERT_TRUE(failed);
    EXPECT_TRUE(app::UIViewExt::hasActivityIndicatory(failed));
    EXPECT_FALSE(failed->img_banner.lock()->image()) << "the placeholder stays";
    const auto missing = [this] { return imageRequests()["/img/missing.png"]; };
    EXPECT_EQ(missing(), 1);

    // The clock has moved by the fade of the first settle.
    const auto since = kit::RunLoop::main().now() - kFailedAt;
    table()->reloadData();
    settleImages(false);
    support::advance(kit::ImageLoader::kFailureMemory - since - 1);
    table()->reloadData();
    settleImages(false);
    EXPECT_EQ(missing(), 1) << "filled again within the minute, no request";

    support::advance(1);
    table()->reloadData();
    settleImages(false);
    EXPECT_EQ(missing(), 2) << "a minute later it is asked for again";

    EXPECT_FALSE(screen->refreshControll->simulatePull());
    ASSERT_TRUE(support::pumpUntil([&] { return missing() == 3; })) << "a pull asks for it again";
    settleImages();
    EXPECT_TRUE(app::UIViewExt::hasActivityIndicatory(cell<app::BannerTableCell>(0)));
}

}  // namespace
