/*
 * Runs local searches and checks when they answer, in what order and with which fields. A search
 * started with start() delivers its response or error through a callback on a later run loop turn,
 * so the tests start searches, pump the main loop and then read the results. The fixture's
 * search() turns each outcome into one line of text in heard, which makes order and content
 * comparable in a single check.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/RunLoop.h"
#include "foundation/Testing.h"
#include "services/MKLocalSearch.h"

namespace {

using kit::MKLocalSearch;
using kit::MKLocalSearchResponse;

// Centre and span: latitudes 24.5 to 40.5 and longitudes 43.5 to 63.5.
const kit::MKCoordinateRegion kIran{{32.5, 53.5}, {16, 20}};

class MKLocalSearchTest : public ::testing::Test {
  protected:
    void SetUp() override { kit::testing::resetPlatform(); }
    void TearDown() override { kit::testing::resetPlatform(); }

    // Starts a search that notes its outcome; the search object itself is dropped at once.
    void search(const std::string& query) {
        // The callback copies query but reaches heard through this, so the loop must be pumped
        // while the fixture is alive.
        kit::make<MKLocalSearch>(kit::MKLocalSearchRequest{query, kIran})
            ->start([this, query](const std::shared_ptr<const MKLocalSearchResponse>& response,
                                  const std::optional<std::string>& error) {
                std::string line = query + ":";
                if (response)
                    for (const auto& item : response->mapItems) line += " " + item->name().value_or("?");
                if (error) line += " error";
                heard.push_back(line);
            });
    }

    std::vector<std::string> heard;
};

TEST_F(MKLocalSearchTest, Start_AnswersOnALaterTurnWithItemsOrAnError) {
    search("Shiraz");
    search("atlantis");
    EXPECT_TRUE(heard.empty());
    kit::RunLoop::main().pump();
    EXPECT_EQ(heard, (std::vector<std::string>{"Shiraz: شیراز", "atlantis: error"}));
}

TEST_F(MKLocalSearchTest, OverlappingSearches_AllAnswerInTheOrderStarted) {
    for (const char* query : {"ت", "تب", "تبر"}) search(query);
    kit::RunLoop::main().pump();
    ASSERT_EQ(heard.size(), 3u);
    // Each answers its own query: the city, then its places, by the gazetteer's order.
    EXPECT_EQ(heard[2], "تبر: تبریز بازار تبریز ائل\u200cگلی");
    // A match at position 0 is a starts-with test. Only the beginning is fixed for the shorter
    // queries, whose remaining items are left open.
    EXPECT_EQ(heard[1].rfind("تب: تبریز", 0), 0u);
    EXPECT_EQ(heard[0].rfind("ت: تهران", 0), 0u);
}

TEST_F(MKLocalSearchTest, Items_CarryTheGazetteersAddressFields) {
    std::shared_ptr<const MKLocalSearchResponse> answer;
    // This search is kept in a variable so that its state can be read before and after the answer.
    auto running = kit::make<MKLocalSearch>(kit::MKLocalSearchRequest{"Golestan Palace", kIran});
    running->start([&](const auto& response, const auto&) { answer = response; });
    EXPECT_TRUE(running->isSearching());
    kit::RunLoop::main().pump();
    EXPECT_FALSE(running->isSearching());
    ASSERT_TRUE(answer);
    ASSERT_EQ(answer->mapItems.size(), 1u);
    const auto& mark = answer->mapItems[0]->placemark();
    EXPECT_EQ(mark.name, "کاخ گلستان");
    EXPECT_EQ(mark.subThoroughfare, "۱");
    EXPECT_EQ(mark.thoroughfare, "خیابان پانزده خرداد");
    EXPECT_EQ(mark.locality, "تهران");
    EXPECT_EQ(mark.subAdministrativeArea, "شهرستان تهران");
    EXPECT_EQ(mark.administrativeArea, "تهران");
    EXPECT_NEAR(mark.coordinate.latitude, 35.68, 0.01);
}

}  // namespace
