#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "net/IndexedMap.h"
#include "net/JSON.h"

namespace {

using Map = kit::IndexedMap<std::string, int>;

std::vector<std::string> keysOf(const Map& map) {
    std::vector<std::string> keys;
    for (const auto& [key, value] : map) keys.push_back(key);
    return keys;
}

// Each key maps to its position in the reference order, and every missing key misses.
void expectMatches(const Map& map, const std::vector<std::string>& order,
                   const std::vector<std::string>& gone) {
    ASSERT_EQ(keysOf(map), order);
    for (const auto& key : order) {
        const auto found = map.find(key);
        ASSERT_NE(found, map.end()) << key;
        EXPECT_EQ(found->first, key);
    }
    for (const auto& key : gone) EXPECT_EQ(map.find(key), map.end()) << key;
}

// Sizes on both sides of the point where the index starts, so scans and lookups are both checked.
class IndexedMapOrderTest : public ::testing::TestWithParam<int> {};

TEST_P(IndexedMapOrderTest, ManyInsertsAndRemovals_KeepInsertionOrder) {
    const int size = GetParam();
    std::mt19937 random(static_cast<unsigned>(size));
    std::vector<std::string> order;
    std::vector<std::string> gone;
    Map map;
    for (int round = 0; round < 4; ++round) {
        for (int i = 0; i < size; ++i) {
            std::string key = "k" + std::to_string(round) + "_" + std::to_string(random() % 1000);
            const bool fresh = map.emplace(key, i).second;
            EXPECT_EQ(fresh, std::find(order.begin(), order.end(), key) == order.end()) << key;
            if (fresh) order.push_back(key);
        }
        // Drops about a third, from anywhere.
        for (std::size_t i = 0; i < order.size();) {
            if (random() % 3 == 0) {
                EXPECT_EQ(map.erase(order[i]), 1u);
                gone.push_back(order[i]);
                order.erase(order.begin() + static_cast<std::ptrdiff_t>(i));
            } else {
                ++i;
            }
        }
        std::erase_if(gone, [&](const std::string& key) {
            return std::find(order.begin(), order.end(), key) != order.end();
        });
        expectMatches(map, order, gone);
    }
    const Map copy = map;
    expectMatches(copy, order, gone);
    EXPECT_EQ(copy, map);
}

INSTANTIATE_TEST_SUITE_P(Sizes, IndexedMapOrderTest, ::testing::Values(5, Map::kIndexFrom + 1, 300, 3000));

TEST(IndexedMapTest, RepeatedKey_KeepsTheFirstPlaceAndTheLastValue) {
    for (const int size : {3, 100}) {
        std::string text = "{\"dup\":0";
        for (int i = 0; i < size; ++i) text += ",\"m" + std::to_string(i) + "\":" + std::to_string(i);
        text += ",\"dup\":7}";
        const kit::JSON value = kit::JSON::parse(text);
        EXPECT_EQ(value.count(), static_cast<std::size_t>(size + 1)) << size;
        EXPECT_EQ(value["dup"].intValue(), 7) << size;
        EXPECT_EQ(value.dictionaryValue().front().first, "dup") << size;
        EXPECT_EQ(value["m" + std::to_string(size - 1)].intValue(), size - 1) << size;
    }
}

TEST(IndexedMapTest, ChangesThroughTheVector_AreSeenByLookups) {
    Map map;
    for (int i = 0; i < 100; ++i) map.emplace("k" + std::to_string(i), i);
    map.pop_back();
    EXPECT_EQ(map.find("k99"), map.end());
    map.emplace_back("k99", 1);
    EXPECT_EQ(map.at("k99"), 1);
    map.erase(map.begin(), map.begin() + 50);
    EXPECT_EQ(map.find("k0"), map.end());
    EXPECT_EQ(map.at("k50"), 50);
    map.clear();
    EXPECT_EQ(map.find("k50"), map.end());
    EXPECT_TRUE(map.emplace("k50", 2).second);
}

}  // namespace

// Growing or erasing from an object moves its members: a copy would rebuild every nested value.
TEST(IndexedMapTest, GrowthAndErase_MoveMembersWithoutCopyingTheirValues) {
    using Tree = kit::JSON::Tree;
    Tree object = Tree::object();
    object["before"] = 0;
    object["kept"] = Tree::array({std::string(100, 'x')});
    const auto nested = [&object] { return object["kept"][0].get_ptr<const std::string*>()->data(); };
    const char* const was = nested();
    for (int i = 0; i < 1000; ++i) object["m" + std::to_string(i)] = i;
    EXPECT_EQ(nested(), was);
    object.erase("before");
    EXPECT_EQ(nested(), was);
    EXPECT_EQ(object.size(), 1001u);
    EXPECT_EQ(object["m999"], 999);
}
