/*
 * Checks that kit::UserDefaults keeps values and their kinds in a JSON file and copes with files
 * it cannot use. Most tests write through one store and read through a second one on the same
 * path, so the result has to come from disk. Content that cannot be read, or an entry that is not
 * a regular file, is renamed with a corrupt- suffix, reported in one console line and replaced by
 * an empty store. The fixture collects console lines in log, which lets tests assert how often the
 * store complained as well as what it returned.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "foundation/AtomicFile.h"
#include "foundation/Console.h"
#include "foundation/DataDir.h"
#include "foundation/Testing.h"
#include "foundation/UserDefaults.h"
#include "support/TempFolder.h"

namespace {

using kit::PlistArray;
using kit::PlistDict;
using kit::PlistValue;
using kit::UserDefaults;
using support::permissionsOf;
using support::ScopedEnv;
using support::TempFolder;

class UserDefaultsTest : public ::testing::Test {
  protected:
    // path names a file that does not exist yet, so a test starts without stored values unless it
    // plants some.
    void SetUp() override {
        kit::testing::resetPlatform();
        kit::Console::setSink([this](std::string_view line) { log.emplace_back(line); });
        path = folder.file("defaults.json");
    }

    // Searches at any depth but finds regular files only; an empty prefix matches all of them.
    std::vector<std::string> filesStartingWith(const std::string& prefix) const {
        std::vector<std::string> found;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder.path())) {
            const auto name = entry.path().filename().string();
            if (entry.is_regular_file() && name.starts_with(prefix)) found.push_back(entry.path().string());
        }
        return found;
    }

    // Opens a store on `file`, whose content cannot be used: it starts empty with one line in the log, what
    // was there is moved aside (whatever its kind), and the store keeps working. Gives the names moved aside.
    std::vector<std::string> expectMovedAside(const std::string& file) {
        // Earlier lines would spoil the count of one expected from this opening.
        log.clear();
        UserDefaults store(file);
        EXPECT_EQ(store.object("k"), std::nullopt);
        EXPECT_EQ(log.size(), 1u);
        std::vector<std::string> aside;
        // Looks at entries of every kind, since what was moved may be a FIFO, a link or a folder,
        // which filesStartingWith passes over. Exactly one is expected, so the folder must hold
        // none from an earlier call.
        for (const auto& entry :
             std::filesystem::directory_iterator(std::filesystem::path(file).parent_path())) {
            if (entry.path().filename().string().starts_with("defaults.json.corrupt-"))
                aside.push_back(entry.path().string());
        }
        EXPECT_EQ(aside.size(), 1u);

        // The write and the read through a second store show that path is usable again, and the
        // unchanged log count shows that the new file was accepted.
        store.set(true, "k");
        EXPECT_EQ(UserDefaults(file).object("k"), PlistValue(true));
        EXPECT_EQ(log.size(), 1u);
        return aside;
    }

    TempFolder folder;
    std::string path;
    std::vector<std::string> log;
};

struct Stored {
    const char* label;
    PlistValue value;
};

// Mixes kinds that are easily confused once written: 1.0 must not come back as the integer 1, nor
// true as a number.
const PlistDict kCustomer = {
    {"id", 77},
    {"credit", 1.0},
    {"checkForOrderResult", true},
    {"first_name", "مریم"},
    {"billing", PlistDict{{"phone", "0912"}, {"postcode", ""}}},
};

// Values at the edges of what the file must carry. 9007199254740993 is 2^53 + 1, which a double
// cannot hold, so a reader that went through double would return 9007199254740992. The text with
// NUL states its length, since a plain literal would end after the a.
const Stored kStored[] = {
    {"integer", 42},
    {"negative integer", -1},
    {"largest integer", std::numeric_limits<std::int64_t>::max()},
    {"smallest integer", std::numeric_limits<std::int64_t>::min()},
    {"integer past double precision", std::int64_t{9007199254740993}},
    {"whole double", 1.0},
    {"zero double", 0.0},
    {"fraction", 0.1},
    {"huge double", 1e300},
    {"infinity", std::numeric_limits<double>::infinity()},
    {"negative infinity", -std::numeric_limits<double>::infinity()},
    {"true", true},
    {"false", false},
    {"empty text", ""},
    {"Persian text with ZWNJ", "می‌خواهم"},
    {"text that is not UTF-8", std::string("\xff\xfe bad \xc3", 9)},
    {"text with NUL", std::string("a\0b", 3)},
    // Each the only character of its text that needs an escape: left bare, the whole file is unreadable.
    {"text with a backslash", "C:\\shop\\cart"},
    {"text with double quotes", "the \"best\" price"},
    {"keys with a backslash or double quotes", PlistDict{{"a\\b", 1}, {"\"q\"", 2}}},
    {"empty list", PlistArray{}},
    {"mixed list", PlistArray{1, 1.0, true, "1", PlistArray{2}}},
    {"customer", kCustomer},
    {"basket", PlistArray{PlistDict{{"product_id", 5}, {"quantity", 2}, {"price", 1500.0}}}},
};

TEST_F(UserDefaultsTest, Set_ThenNewStoreOverSameFile_GivesSameValueOfSameKind) {
    for (const auto& s : kStored) {
        SCOPED_TRACE(s.label);
        {
            // The inner scope ends the writer before the reader opens the file. All cases share
            // that file, so each later writer also has to load what the case before it left.
            UserDefaults writer(path);
            writer.set(s.value, "key");
        }
        UserDefaults reader(path);
        // Equality compares the kind too: 1 and 1.0 differ.
        EXPECT_EQ(reader.object("key"), s.value);
    }
    EXPECT_TRUE(log.empty());
}

// The file's layout is what earlier versions wrote and what other tools may read: one member per line,
// each value tagged with its kind, text escaped as JSON wants and bytes that are not UTF-8 in Base64.
TEST_F(UserDefaultsTest, Write_FileHoldsTheSameLayoutAsEarlierVersions) {
    UserDefaults store(path);
    // Covers the special forms of the layout: a key and a text that need escapes, empty
    // containers, and a byte that is not UTF-8. FF becomes /w== because its eight bits split into
    // 111111 and 11, padded to 110000, which are 63 and 48 in the Base64 alphabet.
    store.set(PlistDict{{"a\"b\n", "x\\y\t\"z\x01"},
                        {"empty", PlistDict{}},
                        {"list", PlistArray{1, PlistArray{}, 0.5}},
                        {"name", "مریم"},
                        {"raw", std::string("\xff", 1)},
                        {"yes", true}},
              "k");
    store.set(-7, "n");
    // Read as raw bytes without the store, so the comparison also covers indentation, the order of
    // members and the final line break.
    std::ifstream in(path, std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), {}};
    EXPECT_EQ(text, R"({
 "format": "tulvenmark-defaults",
 "values": {
  "k": {
   "dict": {
    "a\"b\n": {
     "string": "x\\y\t\"z\u0001"
    },
    "empty": {
     "dict": {}
    },
    "list": {
     "array": [
      {
       "int": 1
      },
      {
       "array": []
      },
      {
       "double": 0.5
      }
     ]
    },
    "name": {
     "string": "مریم"
    },
    "raw": {
     "bytes": "/w=="
    },
    "yes": {
     "bool": true
    }
   }
  },
  "n": {
   "int": -7
  }
 },
 "version": 1
}
)");
}

// NaN is not equal even to itself, so the equality check used for kStored would not do; the kind
// and isnan are checked instead.
TEST_F(UserDefaultsTest, Set_NotANumber_StaysADouble) {
    UserDefaults(path).set(std::numeric_limits<double>::quiet_NaN(), "key");
    const auto back = UserDefaults(path).object("key");
    ASSERT_TRUE(back && back->isDouble());
    EXPECT_TRUE(std::isnan(*back->number()));
}

// The number and boolean reads give the same answer for a missing key as for a stored 0 or false;
// object() tells them apart with nullopt.
TEST_F(UserDefaultsTest, KeyNeverWritten_GivesNoneAndZeroDefaults) {
    UserDefaults store(path);
    EXPECT_EQ(store.object("user"), std::nullopt);
    EXPECT_EQ(store.dictionary("user"), std::nullopt);
    EXPECT_EQ(store.array("basket"), std::nullopt);
    EXPECT_EQ(store.string("password"), std::nullopt);
    EXPECT_EQ(store.integer("n"), 0);
    EXPECT_EQ(store.doubleValue("n"), 0);
    EXPECT_FALSE(store.boolValue("n"));
    EXPECT_FALSE(std::filesystem::exists(path));  // reading writes nothing
}

// Reading a double as an integer drops the fraction, so 3.9 gives 3, and as a boolean it is true
// because it is not zero. Text is not parsed: the stored text 12 reads as 0 and false, and a
// stored number does not read as text.
TEST_F(UserDefaultsTest, TypedReads_ConvertOnlyAmongNumbersAndBooleans) {
    UserDefaults store;
    store.set(3.9, "double");
    store.set(true, "bool");
    store.set(0, "zero");
    store.set("12", "text");
    store.set(PlistArray{1}, "list");
    EXPECT_EQ(store.integer("double"), 3);
    EXPECT_EQ(store.integer("bool"), 1);
    EXPECT_EQ(store.integer("text"), 0);
    EXPECT_EQ(store.doubleValue("bool"), 1.0);
    EXPECT_TRUE(store.boolValue("double"));
    EXPECT_FALSE(store.boolValue("zero"));
    EXPECT_FALSE(store.boolValue("text"));
    EXPECT_EQ(store.string("double"), std::nullopt);
    EXPECT_EQ(store.string("text"), "12");
    EXPECT_EQ(store.dictionary("list"), std::nullopt);
    EXPECT_EQ(store.array("list"), (PlistArray{1}));
}

TEST_F(UserDefaultsTest, Set_ExistingKey_ReplacesValueAndKind) {
    UserDefaults store(path);
    store.set(5, "key");
    store.set("five", "key");
    EXPECT_EQ(UserDefaults(path).object("key"), PlistValue("five"));
}

TEST_F(UserDefaultsTest, RemoveObject_KeyGoneAfterRestartOthersKept) {
    UserDefaults store(path);
    store.set(kCustomer, "user");
    store.set("legacy", "password");
    store.removeObject("password");
    EXPECT_TRUE(store.synchronize());
    // The removal has to reach the file, not just the first store's memory, and must leave the
    // other key whole.
    UserDefaults reread(path);
    EXPECT_EQ(reread.object("password"), std::nullopt);
    EXPECT_EQ(reread.dictionary("user"), kCustomer);
}

TEST_F(UserDefaultsTest, Write_FileIsOwnerOnlyEvenWithOpenUmask) {
    // A umask of 0 takes no permission bits away, so the 0600 checked below can come only from the
    // store. The mask belongs to the whole process, so it is put back right after the write.
    const mode_t oldMask = ::umask(0);
    UserDefaults(path).set(1, "key");
    ::umask(oldMask);
    EXPECT_EQ(permissionsOf(path), 0600u);
}

TEST_F(UserDefaultsTest, UnreadableFile_MovedAsideStoreStartsEmptyAndKeepsWorking) {
    // Among the reasons for refusal are missing content, broken JSON, a wrong top level, another
    // version, a value that does not fit its tag, an unknown tag and two tags on one value.
    // 18446744073709551615 is 2^64 - 1, past the largest int64. A single bad value is enough to
    // give up the whole file.
    const char* const unreadable[] = {
        "",
        "{ not json",
        "\xff\xfe",
        "[1, 2]",
        R"({"user": {"id": 1}})",  // a plain JSON object: not our format
        R"({"format": "tulvenmark-defaults", "version": 2, "values": {}})",
        R"({"format": "tulvenmark-defaults", "version": 1, "values": {"k": {"int": "7"}}})",
        R"({"format": "tulvenmark-defaults", "version": 1, "values": {"k": {"int": 1.5}}})",
        R"({"format": "tulvenmark-defaults", "version": 1, "values": {"k": {"int": 18446744073709551615}}})",
        R"({"format": "tulvenmark-defaults", "version": 1, "values": {"k": {"colour": 1}}})",
        R"({"format": "tulvenmark-defaults", "version": 1, "values": {"k": {"int": 1, "bool": true}}})",
        R"({"format": "tulvenmark-defaults", "version": 1, "values": {"k": {"bytes": "not base64!"}}})",
        R"({"format": "tulvenmark-defaults", "version": 1, "values": []})",
    };
    for (const char* text : unreadable) {
        SCOPED_TRACE(text);
        // Each text gets its own folder because expectMovedAside wants exactly one moved entry.
        TempFolder local;
        const std::string file = local.file("defaults.json");
        // The temporary stream closes at the end of this statement, so the text is in the file
        // before the store opens it.
        std::ofstream(file) << text;
        const auto aside = expectMovedAside(file);
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(kit::AtomicFile::read(aside[0]), text);
    }
}

// Something that is not a regular file where the defaults live: moved aside like an unreadable file, at
// once and without waiting on it, and the store starts empty and keeps working.
using NotAFileTest = UserDefaultsTest;

TEST_F(NotAFileTest, FifoLinkOrFolder_MovedAsideStoreStartsEmpty) {
    // A valid document for the first link to name: a store that followed the link would find 7
    // under k and fail the check for an empty start.
    const std::string stored =
        R"({"format": "tulvenmark-defaults", "version": 1, "values": {"k": {"int": 7}}})";
    const struct {
        const char* name;
        // Puts the entry under test at path; only the two links make use of elsewhere.
        std::function<void(const std::string& path, const std::string& elsewhere)> plant;
    } cases[] = {
        {"FIFO", [](const std::string& path, const std::string&) { ::mkfifo(path.c_str(), 0600); }},
        {"link to a stored file",
         [](const std::string& path, const std::string& elsewhere) {
             (void)!::symlink(elsewhere.c_str(), path.c_str());
         }},
        {"dangling link",
         [](const std::string& path, const std::string& elsewhere) {
             (void)!::symlink((elsewhere + "-none").c_str(), path.c_str());
         }},
        {"folder", [](const std::string& path, const std::string&) { ::mkdir(path.c_str(), 0700); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        const std::string elsewhere = folder.file("elsewhere.json");
        std::ofstream(elsewhere) << stored;
        c.plant(path, elsewhere);
        expectMovedAside(path);
        EXPECT_EQ(support::fileText(elsewhere), stored) << "what a link names is never touched";
        // By now path holds the regular file the store wrote, with the moved entry beside it. Both
        // must go, or the next plant would find its name taken and the next count would exceed
        // one.
        std::filesystem::remove_all(folder.path());
        std::filesystem::create_directory(folder.path());
    }
}

TEST_F(NotAFileTest, FifoWithAWriterThatSendsNothing_MovedAsideWithoutWaiting) {
    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    // On Linux O_RDWR opens a FIFO at once, where O_WRONLY would wait for a reader. While this
    // descriptor is open, a blocking read would wait for data instead of meeting the end of the
    // file, so a store that read the FIFO would hang the test.
    const int writer = ::open(path.c_str(), O_RDWR | O_CLOEXEC);  // keeps a writer, sends nothing
    ASSERT_GE(writer, 0);
    expectMovedAside(path);
    ::close(writer);
}

// Kept out of the table above because only root can make the node, while those cases run for any
// user.
TEST_F(NotAFileTest, CharacterDevice_MovedAsideStoreStartsEmpty) {
    if (::geteuid() != 0) GTEST_SKIP() << "making a device node needs root";
    ASSERT_EQ(::mknod(path.c_str(), S_IFCHR | 0600, ::makedev(1, 3)), 0);
    expectMovedAside(path);
}

// Each level wraps the basket in an object and an array, so the JSON grows two deeper per level: 1
// gives {"array": [{"int": 1}]}, and 0 gives the bare integer. Apart from its depth the document
// is valid.
std::string documentWithBasketNested(int levels) {
    std::string basket;
    for (int i = 0; i < levels; ++i) basket += R"({"array": [)";
    basket += R"({"int": 1})";
    for (int i = 0; i < levels; ++i) basket += "]}";
    return R"({"format": "tulvenmark-defaults", "version": 1, "values": {"basket": )" + basket + "}}";
}

TEST_F(UserDefaultsTest, DeeplyNestedFile_MovedAsideStoreStartsEmpty) {
    // About 60000 nested brackets, enough to exhaust the stack of a parser that recurses for each
    // one. Depth alone must make the store give up the file, and the moved copy must keep every
    // byte.
    const std::string text = documentWithBasketNested(30000);
    std::ofstream(path) << text;

    UserDefaults store(path);
    EXPECT_EQ(store.object("basket"), std::nullopt);
    // Opening writes no replacement; the path stays free until something is set.
    EXPECT_FALSE(std::filesystem::exists(path));
    const auto aside = filesStartingWith("defaults.json.corrupt-");
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(kit::AtomicFile::read(aside[0]), text);
    EXPECT_EQ(log.size(), 1u);
}

TEST_F(UserDefaultsTest, NestedWellWithinLimit_ReadsBack) {
    // The other side of the depth limit: 200 levels must still load, while 30000 are refused.
    std::ofstream(path) << documentWithBasketNested(200);
    const auto basket = UserDefaults(path).object("basket");
    ASSERT_TRUE(basket && basket->isArray());
    EXPECT_TRUE(filesStartingWith("defaults.json.corrupt-").empty());
}

TEST_F(UserDefaultsTest, WriteFails_SynchronizeReportsItAndRetriesLater) {
    const std::string dir = folder.file("later");
    // The folder does not exist and the store does not create it, so both sets and the first
    // synchronize fail. The values stay in memory meanwhile, and once the folder is there
    // synchronize writes the latest one, 3.5.
    UserDefaults store(dir + "/defaults.json");
    store.set(2.5, "credit");
    store.set(3.5, "credit");
    EXPECT_FALSE(store.synchronize());
    EXPECT_EQ(log.size(), 1u);  // one line for the run of failures, not one per write

    std::filesystem::create_directory(dir);
    EXPECT_TRUE(store.synchronize());
    EXPECT_EQ(UserDefaults(dir + "/defaults.json").object("credit"), PlistValue(3.5));
}

TEST_F(UserDefaultsTest, UseFile_RereadsWhatAnotherStoreWrote) {
    auto& standard = UserDefaults::standard();
    // The content is loaded once, at this call. What another store writes later stays unseen until
    // useFile is called again, even with the same path.
    standard.useFile(path);
    UserDefaults(path).set("written elsewhere", "key");
    EXPECT_EQ(standard.object("key"), std::nullopt);
    standard.useFile(path);
    EXPECT_EQ(standard.string("key"), "written elsewhere");
}

TEST_F(UserDefaultsTest, UseDataDir_KeepsDefaultsJsonInDataFolder) {
    const std::string dataFolder = folder.file("data");
    kit::DataDir::setPath(dataFolder);
    UserDefaults::standard().useDataDir();
    UserDefaults::standard().set(PlistArray{PlistDict{{"product_id", 1}}}, "basket");
    EXPECT_TRUE(std::filesystem::exists(dataFolder + "/defaults.json"));
    // Loads the file again, so the basket compared below comes from disk and not from the earlier
    // set.
    UserDefaults::standard().useDataDir();
    EXPECT_EQ(UserDefaults::standard().array("basket"), (PlistArray{PlistDict{{"product_id", 1}}}));
}

TEST_F(UserDefaultsTest, ResetPlatform_StandardStoreIsMemoryOnlyAndEmpty) {
    // Both variables point at the empty test folder, so a store that still wrote to the user's
    // folders would leave a file where the last check finds it.
    ScopedEnv home("HOME", folder.path());
    ScopedEnv data("XDG_DATA_HOME", folder.path());
    UserDefaults::standard().set(1, "from earlier");
    kit::testing::resetPlatform();
    auto& store = UserDefaults::standard();
    EXPECT_EQ(store.object("from earlier"), std::nullopt);
    store.set(kCustomer, "user");
    // With no file behind the store there is nothing that can fail to be written, and that counts
    // as success.
    EXPECT_TRUE(store.synchronize());
    EXPECT_EQ(store.dictionary("user"), kCustomer);
    EXPECT_TRUE(filesStartingWith("").empty());
}

}  // namespace
