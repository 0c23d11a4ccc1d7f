/*
 * Checks how the customer record moves between memory, the user defaults, the secure store and
 * server JSON. toDictionary() gives the full form, save() splits it into a stored record and a
 * secure password, load() joins them again, and fill() overwrites the current customer from JSON.
 * Most tests work on the process-wide current customer, so the fixture resets the platform first
 * and the looping tests that need a blank store reset it per case. File-backed defaults stand in
 * for an app restart.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/GlobalVariables.h"
#include "foundation/SecureStore.h"
#include "foundation/Testing.h"
#include "foundation/UserDefaults.h"
#include "models/CustomerModel.h"

namespace app {
namespace {

using kit::PlistDict;
using kit::PlistValue;

class CustomerModelTest : public ::testing::Test {
  protected:
    void SetUp() override { kit::testing::resetPlatform(); }

    static std::optional<PlistDict> stored() { return kit::UserDefaults::standard().dictionary("user"); }
    // The password lives under the app id plus ".password", apart from the "user" record. The
    // result is absent when there is no such entry.
    static std::optional<std::string> securePassword() {
        return kit::SecureStore::shared().get(GlobalVariables::shared().ShopSetting.APP_ID + ".password");
    }

    // A signed-in customer with every kind of field set.
    static void signIn() {
        // Changes memory only; a test that needs a stored record has to call save() afterwards.
        CustomerModel& c = currentCustomer();
        c.id = 42;
        c.email = "sara@example.com";
        c.first_name = "سارا";
        c.username = "sara";
        c.referer = "REF7";
        c.password = "p@ss&word";
        c.credit = 1250.5;
        c.orders_count = 3;
        c.total_spent = 990000;
        c.billing_address->city = "تهران";
        // The stored billing form has no country key, so this value is lost on the way through the
        // store. The shipping country below is kept.
        c.billing_address->country = "IR";
        c.shipping_address->country = "IR";
        // The repeated 7 shows that saving, loading and filling keep both duplicates and order.
        c.WishList = {7, 9, 7};
        c.lastOrderId = 88;
        c.checkForOrderResult = true;
        c.default_language = "en";
        c.location.lat = 35.7;
        c.location.lng = 51.4;
        c.DeviceId = "device-1";
    }
};

// A folder of the test's own, removed at the end.
class TempFolder {
  public:
    TempFolder() {
        // mkdtemp() writes the folder's final name over the six X characters, so the pattern has
        // to be a writable string that ends in them.
        std::string pattern = (std::filesystem::temp_directory_path() / "customer-XXXXXX").string();
        path_ = mkdtemp(pattern.data());
    }
    ~TempFolder() { std::filesystem::remove_all(path_); }
    std::string file(const char* name) const { return (path_ / name).string(); }

  private:
    std::filesystem::path path_;
};

// Reads in binary mode, so a search sees the bytes as they are in the file.
std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The two addresses differ: billing has email and phone but no country, shipping has country but
// neither of those. Kinds are spelled out too: credit is a double, while total_spent is an
// integer.
TEST_F(CustomerModelTest, ToDictionary_NewRecord_HasTwentyFourEmptyEntries) {
    CustomerModel fresh;
    PlistDict form = fresh.toDictionary();
    PlistDict emptyBilling, emptyShipping;
    for (const char* key : {"first_name", "last_name", "company", "address_1", "address_2", "city", "state",
                            "postcode", "email", "phone"}) {
        emptyBilling[key] = "";
    }
    for (const char* key : {"first_name", "last_name", "company", "address_1", "address_2", "city", "state",
                            "postcode", "country"}) {
        emptyShipping[key] = "";
    }
    const PlistDict expected = {
        {"id", std::int64_t(0)},
        {"created_at", ""},
        {"email", ""},
        {"first_name", ""},
        {"last_name", ""},
        {"username", ""},
        {"refer_code", ""},
        {"password", ""},
        {"credit", 0.0},
        {"last_order_id", std::int64_t(0)},
        {"last_order_date", ""},
        {"orders_count", std::int64_t(0)},
        {"total_spent", std::int64_t(0)},
        {"avatar_url", ""},
        {"billing_address", emptyBilling},
        {"shipping_address", emptyShipping},
        {"wishList", kit::PlistArray{}},
        {"lastOrderId", std::int64_t(0)},
        {"checkForOrderResult", false},
        {"default_language", ""},
        {"time_to_send_order", ""},
        {"time_to_receive_order", ""},
        {"location", PlistDict{{"lat", 0.0}, {"lng", 0.0}}},
        {"DeviceId", ""},
    };
    // The loop below visits expected keys only, so this count is what catches an extra one.
    EXPECT_EQ(form.size(), 24u);
    for (const auto& [key, value] : expected) {
        // Stops the test here when a key is missing, because at() would throw on the next line.
        ASSERT_TRUE(form.count(key)) << key;
        EXPECT_TRUE(form.at(key) == value) << key;
    }
}

TEST_F(CustomerModelTest, Save_StoresFormWithoutPasswordAndPasswordInSecureStore) {
    signIn();
    currentCustomer().save();
    auto user = stored();
    ASSERT_TRUE(user);
    // The form's 24 entries less the password.
    EXPECT_EQ(user->size(), 23u);
    EXPECT_FALSE(user->count("password"));
    EXPECT_EQ(*user->at("refer_code").string(), "REF7");
    EXPECT_EQ(securePassword(), "p@ss&word");

    // Saving an empty password must remove the secure entry; otherwise the old password would come
    // back with the next load.
    currentCustomer().password.clear();
    currentCustomer().save();
    EXPECT_FALSE(securePassword());
}

// Reads the saved file twice: through separate defaults, to check the kind of each value, and then
// through load() after a simulated restart.
TEST_F(CustomerModelTest, Restart_FreshDefaultsOverSameFile_ReadsSameCustomerWithKinds) {
    TempFolder folder;
    std::string path = folder.file("defaults.json");
    // The file must be attached before save(), so that the record is written to it.
    kit::UserDefaults::standard().useFile(path);
    signIn();
    currentCustomer().time_to_send_order = "1403/01/02";
    currentCustomer().save();

    EXPECT_EQ(readAll(path).find("p@ss&word"), std::string::npos);

    kit::UserDefaults reread(path);
    auto user = reread.dictionary("user");
    ASSERT_TRUE(user);
    // The kinds must survive the text file: 42 comes back as an integer, 1250.5 as a double and
    // true as a bool, not as a number.
    EXPECT_TRUE(user->at("id").isInteger());
    EXPECT_TRUE(user->at("credit").isDouble());
    EXPECT_TRUE(user->at("checkForOrderResult").isBool());
    EXPECT_TRUE(user->at("location").dictionary()->at("lat").isDouble());
    EXPECT_EQ(*user->at("time_to_send_order").string(), "1403/01/02");

    kit::testing::resetPlatform();  // the process ends: memory, secure store and all
    // The reset leaves the standard defaults without the file, so it is attached again before
    // load().
    kit::UserDefaults::standard().useFile(path);
    currentCustomer().load();
    const CustomerModel& c = currentCustomer();
    EXPECT_EQ(c.id, 42);
    EXPECT_EQ(c.email, "sara@example.com");
    EXPECT_EQ(c.first_name, "سارا");
    EXPECT_EQ(c.referer, "REF7");
    EXPECT_DOUBLE_EQ(c.credit, 1250.5);
    EXPECT_EQ(c.orders_count, 3);
    EXPECT_EQ(c.total_spent, 990000);
    EXPECT_EQ(c.billing_address->city, "تهران");
    // It was "IR" before saving, but the billing form does not carry a country.
    EXPECT_EQ(c.billing_address->country, "");
    EXPECT_EQ(c.shipping_address->country, "IR");
    EXPECT_EQ(c.WishList, (std::vector<std::int64_t>{7, 9, 7}));
    EXPECT_EQ(c.lastOrderId, 88);
    EXPECT_TRUE(c.checkForOrderResult);
    EXPECT_EQ(c.default_language, "en");
    EXPECT_DOUBLE_EQ(c.location.lat, 35.7);
    EXPECT_DOUBLE_EQ(c.location.lng, 51.4);
    EXPECT_EQ(c.DeviceId, "device-1");
    EXPECT_EQ(c.password, "");  // the memory secure store did not outlive the process
    // The file does hold "1403/01/02", as checked above; loading leaves this field alone, so it
    // keeps the blank value of the new process.
    EXPECT_EQ(c.time_to_send_order, "");
}

// Covers records that still hold the password themselves. Loading uses that password when the
// secure store has none, the next save moves it over, and from then on the secure entry wins.
TEST_F(CustomerModelTest, Load_SecureEntryWinsOverLegacyPasswordWhichNextSaveDrops) {
    PlistDict legacy = CustomerModel().toDictionary();
    legacy["id"] = std::int64_t(5);
    legacy["password"] = "old-secret";
    kit::UserDefaults::standard().set(legacy, "user");

    currentCustomer().load();
    EXPECT_EQ(currentCustomer().id, 5);
    EXPECT_EQ(currentCustomer().password, "old-secret");
    EXPECT_TRUE(stored()->count("password"));  // a load does not save

    currentCustomer().save();
    EXPECT_FALSE(stored()->count("password"));
    EXPECT_EQ(securePassword(), "old-secret");

    kit::SecureStore::shared().set(GlobalVariables::shared().ShopSetting.APP_ID + ".password", "new-secret");
    // The save above dropped the password from the record, so the old record is put back. The two
    // places now disagree and the load has to choose.
    kit::UserDefaults::standard().set(legacy, "user");
    currentCustomer().load();
    EXPECT_EQ(currentCustomer().password, "new-secret");
}

TEST_F(CustomerModelTest, Load_NothingOrNoDictionaryStored_LeavesCustomer) {
    signIn();
    currentCustomer().load();
    EXPECT_EQ(currentCustomer().id, 42);
    // A value of the wrong kind under the key must be treated like a missing record and not blank
    // the customer.
    kit::UserDefaults::standard().set("not a record", "user");
    currentCustomer().load();
    EXPECT_EQ(currentCustomer().id, 42);
    EXPECT_EQ(currentCustomer().username, "sara");
}

// Here wishList is the list expected after the fill, and saves tells whether the fill must have
// written the record.
struct FillCase {
    const char* name;
    kit::JSON json;
    std::vector<std::int64_t> wishList;
    bool saves;
};

// The presence of the key decides, not its value. Without "wishList" the current list stays and
// the customer is saved; with it, even as null, the list is replaced and nothing is saved. Entries
// are converted one by one, so [3, "4", "x"] gives {3, 4, 0}.
TEST_F(CustomerModelTest, Fill_WishListPresence_DecidesListAndSave) {
    const FillCase cases[] = {
        {"server reply keeps list", kit::JSON::parse(R"({"id": 9, "username": "ali"})"), {7, 9, 7}, true},
        {"empty object keeps list", kit::JSON::object(), {7, 9, 7}, true},
        {"text value keeps list", kit::JSON(""), {7, 9, 7}, true},
        {"stored list replaces",
         kit::JSON::parse(R"({"id": 9, "wishList": [3, "4", "x"]})"),
         {3, 4, 0},
         false},
        {"empty list empties", kit::JSON::parse(R"({"wishList": []})"), {}, false},
        {"null list empties", kit::JSON::parse(R"({"wishList": null})"), {}, false},
        {"non-list empties", kit::JSON::parse(R"({"wishList": {"a": 1}})"), {}, false},
    };
    for (const auto& c : cases) {
        // Empties the store, so a record found after the fill can only come from that fill.
        kit::testing::resetPlatform();
        signIn();
        currentCustomer().time_to_send_order = "send";
        currentCustomer().time_to_receive_order = "receive";
        CustomerModel().fill(c.json);  // lands on the current customer whatever the receiver
        EXPECT_EQ(currentCustomer().WishList, c.wishList) << c.name;
        EXPECT_EQ(stored().has_value(), c.saves) << c.name;
        // fill() does not touch the two time fields, unlike the fields that are reset when their
        // key is missing.
        EXPECT_EQ(currentCustomer().time_to_send_order, "send") << c.name;
        EXPECT_EQ(currentCustomer().time_to_receive_order, "receive") << c.name;
    }
}

// Apart from the wish list and the two time fields, a key that is missing from the reply clears
// its field, so a partial reply is not a partial update. Values are converted on the way: "77"
// gives 77, the number 12 gives "12" and "yes" gives true.
TEST_F(CustomerModelTest, Fill_MissingKeys_ClearFieldsLocalOnesIncluded) {
    signIn();
    auto oldBilling = currentCustomer().billing_address;
    currentCustomer().fill(kit::JSON::parse(R"({
        "id": "77", "refer_code": 12, "credit": "19.5", "checkForOrderResult": "yes",
        "billing_address": {"city": "قم", "country": "IR"},
        "shipping_address": {"country": "DE"}, "location": {"lat": 1.5, "lng": 2}
    })"));
    const CustomerModel& c = currentCustomer();
    EXPECT_EQ(c.id, 77);
    EXPECT_EQ(c.referer, "12");
    EXPECT_DOUBLE_EQ(c.credit, 19.5);
    EXPECT_TRUE(c.checkForOrderResult);
    // fill() puts a new address object in place, so code that kept the old pointer does not see
    // the new city.
    EXPECT_NE(c.billing_address, oldBilling);
    EXPECT_EQ(c.billing_address->city, "قم");
    // The reply sends a billing country, but only the shipping country is read.
    EXPECT_EQ(c.billing_address->country, "");
    EXPECT_EQ(c.shipping_address->country, "DE");
    EXPECT_DOUBLE_EQ(c.location.lng, 2.0);
    // Fields the reply lacks are reset, app-local ones too.
    EXPECT_EQ(c.email, "");
    EXPECT_EQ(c.username, "");
    EXPECT_EQ(c.password, "");
    EXPECT_EQ(c.DeviceId, "");
    EXPECT_EQ(c.lastOrderId, 0);
    EXPECT_EQ(c.default_language, "");
    EXPECT_EQ(c.orders_count, 0);
}

// Adding does not look for duplicates, and removing takes out the first match only: {5, 5, 6}
// without 5 leaves {5, 6}. The stored list follows each change.
TEST_F(CustomerModelTest, WishList_AddAndRemove_AppendsDuplicatesRemovesFirstOnly) {
    currentCustomer().addToWishList(5);
    currentCustomer().addToWishList(5);
    currentCustomer().addToWishList(6);
    EXPECT_EQ(currentCustomer().WishList, (std::vector<std::int64_t>{5, 5, 6}));
    EXPECT_EQ(stored()->at("wishList"), PlistValue(kit::PlistArray{5, 5, 6}));

    currentCustomer().removeFromWishList(5);
    EXPECT_EQ(currentCustomer().WishList, (std::vector<std::int64_t>{5, 6}));
    EXPECT_EQ(stored()->at("wishList"), PlistValue(kit::PlistArray{5, 6}));

    // An id that is not there saves nothing: the stored record keeps a change made only in memory.
    currentCustomer().username = "unsaved";
    currentCustomer().removeFromWishList(99);
    // The stored name is still empty, which shows that removing the unknown id 99 did not save.
    EXPECT_EQ(*stored()->at("username").string(), "");
    EXPECT_EQ(currentCustomer().WishList, (std::vector<std::int64_t>{5, 6}));
}

// Both ways of signing out end in the same state: a blank record is stored rather than no record,
// and the secure password is gone.
TEST_F(CustomerModelTest, ClearStoredAndLogout_LeaveGuestInMemoryAndStore) {
    for (bool logout : {false, true}) {
        kit::testing::resetPlatform();
        signIn();
        // Filling leaves this field alone, so it would keep "send" if the customer were cleared by
        // a fill alone.
        currentCustomer().time_to_send_order = "send";
        currentCustomer().save();
        // Makes sure there is a secure entry to lose, or its absence below would prove nothing.
        ASSERT_TRUE(securePassword());

        if (logout) {
            currentCustomer().logout();
        } else {
            currentCustomer().clearStored();
        }
        PlistDict guest = CustomerModel().toDictionary();
        // The stored form lacks the password key, so it is taken out before comparing.
        guest.erase("password");
        EXPECT_EQ(stored(), guest) << logout;
        EXPECT_FALSE(securePassword()) << logout;
        const CustomerModel& c = currentCustomer();
        EXPECT_EQ(c.id, 0) << logout;
        EXPECT_EQ(c.username, "") << logout;
        EXPECT_EQ(c.password, "") << logout;
        EXPECT_TRUE(c.WishList.empty()) << logout;
        EXPECT_EQ(c.time_to_send_order, "") << logout;
        EXPECT_EQ(c.billing_address->city, "") << logout;
    }
}

}  // namespace
}  // namespace app
