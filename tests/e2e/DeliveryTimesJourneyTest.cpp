// The delivery pickers end to end against the demo shop with send times on: the address form asks the shop
// for its receive times, then for its send times with the chosen receive slot, and the save keeps both
// choices in the stored customer.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "AppScriptTest.h"
#include "ScriptSteps.h"
#include "support/TempFolder.h"

namespace {

using support::fileText;

class DeliveryTimesJourneyTest : public e2e::AppScriptTest {};

// The first receive slot is Saturday's; the shop sends on any other day, so the send rows start on Sunday.
TEST_F(DeliveryTimesJourneyTest, ChangeAddress_SendTimesFollowTheReceiveSlot_AndTheSaveKeepsBoth) {
    const int port = startDemoShop("send-times");
    ASSERT_GT(port, 0);
    auto run = runScript(port, std::string(e2e::steps::kStarted) + e2e::steps::kSignInAsDemo +
                                   "tap \"تغییر آدرس\"\n"
                                   "wait 2\n"
                                   "expect screen NewRegisterVC\n"
                                   "scroll down 7\n"
                                   "expect text \"روز دریافت\"\n"
                                   "expect text \"صبح، ۹ تا ۱۲\"\n"
                                   "expect text \"روز ارسال\"\n"
                                   "expect text \"یکشنبه\"\n"
                                   "expect text \"صبح، ۸ تا ۱۲\"\n"
                                   "tap \"ذخیره و ادامه\"\n"
                                   "wait 2\n"
                                   "expect effect banner \"اطلاعات با موفقیت ذخیره شد.\"\n");
    ASSERT_EQ(run.status, 0) << run.err << run.out;

    const std::string log = fileText(folder.file("shop.log"));
    EXPECT_NE(log.find("GET /zephlon/checkout/receive_time 200"), std::string::npos) << log;
    EXPECT_NE(log.find("GET /zephlon/checkout/send_time 200"), std::string::npos) << log;
    const std::string stored = fileText(folder.file("data") + "/defaults.json");
    EXPECT_NE(stored.find("شنبه - صبح، ۹ تا ۱۲"), std::string::npos) << stored;
    EXPECT_NE(stored.find("یکشنبه - صبح، ۸ تا ۱۲"), std::string::npos) << stored;
}

}  // namespace
