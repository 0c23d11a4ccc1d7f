#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "foundation/Console.h"
#include "foundation/DataDir.h"
#include "foundation/SecureStore.h"
#include "foundation/Testing.h"
#include "support/TempFolder.h"

namespace {

using kit::SecureStore;
using kit::SecureStoreBacking;

// Set inside the private bus and keyring the keyring test starts for itself.
constexpr const char* kInsideKeyringSession = "TULVENMARK_KEYRING_SESSION";
constexpr int kNoKeyring = 77;

std::string randomWord() {
    std::random_device device;
    std::string word;
    for (int i = 0; i < 16; ++i) word += "0123456789abcdef"[device() % 16];
    return word;
}

bool anyFileHolds(const std::string& folder, const std::string& text) {
    std::error_code error;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder, error)) {
        if (!entry.is_regular_file(error)) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (bytes.find(text) != std::string::npos) return true;
    }
    return false;
}

// Runs the keyring half of the keyring test again inside a private session bus with a fresh, unlocked
// gnome-keyring whose files live in a temporary home, so no real keyring is touched.
struct SessionRun {
    enum class Outcome { passed, failed, skipped } outcome;
    std::string reason;
};
using Outcome = SessionRun::Outcome;

// A session bus that starts no service of its own. The desktop's service file would start a second
// gnome-keyring-daemon whenever a call comes before ours owns its name, with the bus's environment: the
// real home, and no unlock word, so a locked keyring there.
constexpr const char* kBusConfig =
    "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
    " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
    "<busconfig><type>session</type><listen>unix:tmpdir=/tmp</listen><auth>EXTERNAL</auth>\n"
    "<policy context=\"default\"><allow send_destination=\"*\" eavesdrop=\"true\"/>"
    "<allow eavesdrop=\"true\"/><allow own=\"*\"/></policy></busconfig>\n";

SessionRun runInPrivateKeyringSession() {
    support::TempFolder home;
    const std::string started = home.file("keyring-started");
    std::ofstream(home.file("bus.conf")) << kBusConfig;
    // The keyring's files and the script that starts it stay in the temporary home; the unlock word of
    // this throwaway keyring travels in the environment. The daemon's start returns before it has unlocked
    // the keyring and taken its name on the bus, so the test waits for the name.
    std::ofstream(home.file("session.sh"))
        << "export HOME=\"$1\" XDG_DATA_HOME=\"$1/data\" XDG_CONFIG_HOME=\"$1/config\" "
           "XDG_RUNTIME_DIR=\"$1/run\" "
        << kInsideKeyringSession << "=1\n"
        << "mkdir -m 700 -p \"$XDG_RUNTIME_DIR\" || exit 1\n"
           "printf %s \"$KEYRING_UNLOCK\" | gnome-keyring-daemon --unlock --components=secrets "
           "--daemonize "
           ">/dev/null || exit 1\n"
           "gdbus wait --session --timeout 60 org.freedesktop.secrets || exit 1\n"
           "touch \"$1/keyring-started\"\n"
           "exec \"$2\" "
           "--gtest_filter=SecureStoreTest.Keyring_SecretOutlivesTheStoreAndStaysInItsScope\n";
    support::ScopedEnv unlock("KEYRING_UNLOCK", randomWord());
    const std::string log = home.file("session.log");
    const std::string command = "timeout 120 dbus-run-session --config-file='" + home.file("bus.conf") +
                                "' -- sh '" + home.file("session.sh") + "' '" + home.path() + "' /proc/" +
                                std::to_string(::getpid()) + "/exe >'" + log + "' 2>&1";
    const int status = std::system(command.c_str());
    const int code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    if (!std::filesystem::exists(started))
        return {Outcome::skipped, "no session bus or gnome-keyring could be started"};
    if (code == kNoKeyring) return {Outcome::skipped, "the keyring was started but did not answer"};
    if (code != 0)
        return {Outcome::failed,
                "the keyring half failed (status " + std::to_string(code) + "):\n" + support::fileText(log)};
    return {Outcome::passed, {}};
}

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

TEST_F(SecureStoreTest, MemoryOnly_ASecondStoreDoesNotSeeTheFirstsSecrets) {
    SecureStore first(SecureStoreBacking::memory, "scope");
    first.set("maryam", "s3cret");
    SecureStore second(SecureStoreBacking::memory, "scope");
    EXPECT_FALSE(second.usesKeyring());
    EXPECT_EQ(second.get("maryam"), std::nullopt);
    EXPECT_EQ(first.get("maryam"), "s3cret");
}

TEST_F(SecureStoreTest, NoSessionBus_KeyringIsNotTriedAndMemoryServes) {
    support::ScopedEnv noBus("DBUS_SESSION_BUS_ADDRESS", std::nullopt);
    SecureStore store(SecureStoreBacking::keyringWhenReachable, "scope");
    EXPECT_FALSE(store.usesKeyring());
    store.set("maryam", "s3cret");
    EXPECT_EQ(store.get("maryam"), "s3cret");
}

TEST_F(SecureStoreTest, Keyring_SecretOutlivesTheStoreAndStaysInItsScope) {
    if (!std::getenv(kInsideKeyringSession)) {
        const auto run = runInPrivateKeyringSession();
        if (run.outcome == Outcome::skipped) GTEST_SKIP() << run.reason;
        EXPECT_EQ(run.outcome, Outcome::passed) << run.reason;
        return;
    }
    const std::string scope = kit::DataDir::path();
    SecureStore first(SecureStoreBacking::keyringWhenReachable, scope);
    if (!first.usesKeyring()) std::_Exit(kNoKeyring);
    const std::string secret = "pw-" + randomWord();
    first.set("maryam", secret);
    first.set("ali", "other-" + secret);

    // As after a restart: a new store finds the secret in the keyring, another scope does not.
    SecureStore second(SecureStoreBacking::keyringWhenReachable, scope);
    EXPECT_EQ(second.get("maryam"), secret);
    SecureStore elsewhere(SecureStoreBacking::keyringWhenReachable, scope + "/other");
    EXPECT_EQ(elsewhere.get("maryam"), std::nullopt);
    elsewhere.set("maryam", "kept");
    // The keyring encrypts what it writes.
    EXPECT_FALSE(anyFileHolds(std::getenv("HOME"), secret));

    second.remove("maryam");
    EXPECT_EQ(SecureStore(SecureStoreBacking::keyringWhenReachable, scope).get("maryam"), std::nullopt);
    EXPECT_EQ(SecureStore(SecureStoreBacking::keyringWhenReachable, scope).get("ali"), "other-" + secret);
    second.removeAll();
    EXPECT_EQ(SecureStore(SecureStoreBacking::keyringWhenReachable, scope).get("ali"), std::nullopt);
    EXPECT_EQ(SecureStore(SecureStoreBacking::keyringWhenReachable, scope + "/other").get("maryam"), "kept");
}

}  // namespace
