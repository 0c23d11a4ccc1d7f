#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "foundation/Console.h"
#include "foundation/DataDir.h"
#include "foundation/SecureStore.h"
#include "foundation/Testing.h"
#include "support/TempFolder.h"

namespace {

class SecureStoreTest : public ::testing::Test {
  protected:
    void SetUp() override { kit::testing::resetPlatform(); }
    kit::SecureStore& store = kit::SecureStore::shared();
};

TEST_F(SecureStoreTest, SetGetRemove_OneEntryPerAccount) {
    store.set("maryam", "s3cret");
    store.set("ali", "other");
    store.set("maryam", "changed");
    EXPECT_EQ(store.get("maryam"), "changed");
    store.remove("maryam");
    EXPECT_EQ(store.get("maryam"), std::nullopt);
    EXPECT_EQ(store.get("ali"), "other");
    store.remove("nobody");  // removing what is not there is not an error
}

TEST_F(SecureStoreTest, Set_EmptySecret_RemovesEntry) {
    store.set("maryam", "s3cret");
    store.set("maryam", "");
    EXPECT_EQ(store.get("maryam"), std::nullopt);
}

TEST_F(SecureStoreTest, Secret_NeverReachesDataFolderOrConsole) {
    support::TempFolder folder;
    kit::DataDir::setPath(folder.path());
    std::vector<std::string> log;
    kit::Console::setSink([&](std::string_view line) { log.emplace_back(line); });
    store.set("maryam", "s3cret");
    store.remove("maryam");
    store.set("maryam", "s3cret");
    EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
    EXPECT_TRUE(log.empty());
}

TEST_F(SecureStoreTest, ResetPlatform_ForgetsEverySecret) {
    store.set("maryam", "s3cret");
    kit::testing::resetPlatform();
    EXPECT_EQ(store.get("maryam"), std::nullopt);
}

}  // namespace
