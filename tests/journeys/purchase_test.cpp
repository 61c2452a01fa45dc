#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/data_mgr.h"
#include "data/local_files.h"
#include "data/message_ids.h"
#include "data/records/player_state.h"
#include "data/records/role_info.h"
#include "data/safe_configure.h"
#include "journeys/veteran_fixture.h"
#include "platform/java/activity.h"
#include "platform/java/desktop_activity.h"
#include "store/iap_mgr.h"
#include "ui/layers/loading.h"

namespace korve::test {
namespace {

/// The veteran tops up gems through the desktop's stand-in activity, whose pay page is the sandbox's.
class PurchaseJourney : public VeteranJourney {
 protected:
  void SetUp() override {
    VeteranJourney::SetUp();
    engine::setJavaActivity(nullptr);
    // The login screen keeps the account, which names the receipt files.
    KvSafeConfigure::defaultConfigure()->setStringForKey("currentuserkey", "demo01");
    ASSERT_NE(enterHub([](sandbox::Role&) {}), nullptr);
    ASSERT_TRUE(waitForChain());
    closeNoticeBoard();
    KvDataMgr* data = KvDataMgr::getInstance();
    data->setPayURL("http://127.0.0.1:" + std::to_string(sandbox_.accountPort()) + "/pay");
    // The recharge table as 380 announces it to the store.
    std::vector<std::int32_t> gems;
    std::vector<float> prices;
    for (const sandbox::RechargeRow& row : sandbox::kRechargeRows) {
      gems.push_back(row.gems);
      prices.push_back(row.rmb);
    }
    data->getMyPurchaseInfo()->setGemTable(gems);
    data->getMyPurchaseInfo()->setCostTable(prices);
  }

  static std::shared_ptr<engine::DesktopActivity> standIn() {
    return std::dynamic_pointer_cast<engine::DesktopActivity>(engine::getInstnce());
  }
  /// Pays for recharge row n and waits until the stand-in has handed the receipt to the game.
  void pay(int n) {
    ASSERT_TRUE(KvIAPMgr::sharedInstance()->payForProduct(n));
    standIn()->waitForReceipts();
    driver_.step();
  }
  bool fileExists(int number) const {
    return std::filesystem::exists(driver_.writablePath() + "demo01_receipt_" + std::to_string(number) + ".json");
  }
  KvLoading* purchaseOverlay() const { return scene()->getChildByTag<KvLoading>(TAG_PURCHASE_LOADING); }
  void passSeconds(float seconds) {
    driver_.setDrawing(false);
    driver_.step(static_cast<int>(seconds * 60));
    driver_.setDrawing(true);
  }
  /// Waits, without drawing the frames, until the condition holds.
  bool waitQuietly(const std::function<bool()>& condition, int frameLimit = 1200) {
    driver_.setDrawing(false);
    const bool held = driver_.stepUntil(condition, frameLimit);
    driver_.setDrawing(true);
    return held;
  }
  /// Waits for the answer to the n-th receipt check since the sign-in.
  bool waitForCheck(int n) {
    return waitQuietly([this, n] { return count(msg::VerifyReceipt) >= n && purchaseOverlay() == nullptr; });
  }
  static int gems() { return KvDataMgr::getInstance()->getMyRoleInfo()->getMyGem(); }
};

TEST_F(PurchaseJourney, ATopUpIsCreditedOnceWhenTheServerTakesItsReceipt) {
  pay(0);
  const std::vector<engine::DesktopActivity::Payment> payments = standIn()->payments();
  ASSERT_FALSE(payments.empty());
  EXPECT_EQ(payments.back().title, "购买60宝石");
  EXPECT_FLOAT_EQ(payments.back().price, 6);
  EXPECT_EQ(payments.back().roleId, std::to_string(KvDataMgr::getInstance()->getMyRoleInfo()->getUserServerID()));
  EXPECT_TRUE(fileExists(1));
  EXPECT_EQ(KvCipherUtil::decodeReceiptFiles(1), "r1");
  ASSERT_NE(purchaseOverlay(), nullptr);
  shot("purchase_waiting");

  passSeconds(9.5f);
  EXPECT_EQ(count(msg::VerifyReceipt), 0);
  ASSERT_TRUE(waitForCheck(1));
  EXPECT_EQ(lastBody(msg::VerifyReceipt), R"({"channelId":0,"iap_data":"r1","platformId":2})");
  EXPECT_EQ(toastText(), "充值成功,获得宝石60!");
  EXPECT_FALSE(fileExists(1));
  EXPECT_EQ(gems(), gem_ + 60);

  // Two payments at once, then a third: each is sent in its turn and credited, with no restart.
  pay(0);
  pay(1);
  EXPECT_TRUE(fileExists(1));
  EXPECT_TRUE(fileExists(2));
  ASSERT_TRUE(waitForCheck(2));
  ASSERT_TRUE(waitQuietly([this] { return !fileExists(1) && !fileExists(2); }, 1800));
  EXPECT_EQ(gems(), gem_ + 60 + 60 + 330);
  pay(0);
  ASSERT_TRUE(waitForCheck(4));
  ASSERT_TRUE(waitQuietly([this] { return !fileExists(1); }));
  EXPECT_EQ(gems(), gem_ + 60 + 60 + 330 + 60);

  // The first receipt handed over again is refused without a word and credits nothing.
  engine::verify("r1");
  driver_.step();
  EXPECT_TRUE(fileExists(1));
  ASSERT_TRUE(waitForCheck(5));
  EXPECT_EQ(lastBody(msg::VerifyReceipt), R"({"channelId":0,"iap_data":"r1","platformId":2})");
  EXPECT_FALSE(fileExists(1));
  EXPECT_EQ(gems(), gem_ + 510);

  const SignIn again = signInAgain();
  EXPECT_EQ(again.role["gem"].asInt(), gems());
  EXPECT_EQ(again.role["vipCurExp"].asInt(), KvDataMgr::getInstance()->getMyRoleInfo()->getMyVipExp());
  EXPECT_EQ(again.role["vipLevel"].asInt(), KvDataMgr::getInstance()->getMyRoleInfo()->getMyVipLevel());
}

}  // namespace
}  // namespace korve::test
