/*
 * Follows a purchase on the client: the manager starts a payment through the Java activity, and a
 * receipt coming back is kept, covered by an overlay and checked by the global timer until the
 * server's reply credits the gems. A recording activity takes the place of the app's own, and the
 * test plays the server by storing a reply. Activity, receipt handler, timer and data manager are
 * shared by the whole process, so the fixture sets them up and puts them back around each case.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/data_mgr.h"
#include "data/local_files.h"
#include "data/records/player_state.h"
#include "data/records/role_info.h"
#include "data/safe_configure.h"
#include "platform/engine/core/scheduler.h"
#include "platform/java/activity.h"
#include "store/iap_mgr.h"
#include "support/driver.h"
#include "support/file_size_limit.h"
#include "ui/global_timer.h"
#include "ui/layers/loading.h"
#include "ui/popups/toast.h"

namespace {

/// An activity of the app's own that writes the payments down; `taken` false plays a Java side without the method.
struct RecordingActivity : engine::JavaActivity {
  struct Call {
    std::string roleId;
    float price;
    std::string title, extra, payUrl;
  };
  void updateAPK(const std::string&, const std::string&) override {}
  bool payWanPu(const std::string& roleId, float price, const std::string& title, const std::string& extra,
                const std::string& payUrl) override {
    // With `taken` false nothing is written down, so `calls` holds only payments that were really
    // started.
    if (taken) calls.push_back({roleId, price, title, extra, payUrl});
    return taken;
  }
  bool taken = true;
  std::vector<Call> calls;
};

using korve::test::FileSizeLimit;

class InAppPurchase : public ::testing::Test {
 protected:
  InAppPurchase() {
    driver.show(engine::Scene::create());
    KvDataMgr::destroyInstance();
    KvSafeConfigure::defaultConfigure()->setStringForKey("currentuserkey", "demo01");
    // Receipts left by an earlier case would be found again by `decodeReceiptFiles`, so the three
    // slots are cleared.
    for (int n = 1; n <= 3; ++n) KvCipherUtil::deleteReceiptFiles(n);
    engine::setJavaActivity(activity);
    KvPurchaseInfo* purchase = KvDataMgr::getInstance()->getMyPurchaseInfo();
    // The gem table has one row more than the cost table, which makes row 2 a product without a
    // price.
    purchase->setGemTable({60, 300, 680});
    purchase->setCostTable({6, 30});
    // This is 2^53 + 1, which a double cannot hold; an ID that passed through one would end in 992
    // instead of 993.
    KvDataMgr::getInstance()->getMyRoleInfo()->setUserServerID(9007199254740993ULL);
    KvDataMgr::getInstance()->setPayURL("http://127.0.0.1:5005/pay");
  }
  ~InAppPurchase() override {
    engine::setJavaActivity(nullptr);
    engine::setReceiptHandler(nullptr, {});
    // The timer outlives the case, and a receipt check still scheduled would otherwise run on into
    // the next one.
    KvGlobalTimer::getInstance()->pause();
    KvDataMgr::destroyInstance();
  }

  KvLoading* purchaseOverlay() const { return driver.scene()->getChildByTag<KvLoading>(TAG_PURCHASE_LOADING); }
  // Counts loading overlays of either kind; each comparison adds 0 or 1.
  int overlays() const {
    int found = 0;
    for (engine::Node* child : driver.scene()->getChildren()) found += dynamic_cast<KvLoading*>(child) != nullptr;
    return found;
  }

  korve::test::Driver driver;
  std::shared_ptr<RecordingActivity> activity = std::make_shared<RecordingActivity>();
};

TEST_F(InAppPurchase, PaysOnlyForRowsOfBothTablesThroughTheActivity) {
  EXPECT_TRUE(KvIAPMgr::sharedInstance()->payForProduct(1));
  ASSERT_EQ(activity->calls.size(), 1u);
  // Row 1 joins the two tables: 300 gems go into the title and 30 becomes the price. The role ID
  // travels as text, with all its digits.
  const RecordingActivity::Call& call = activity->calls[0];
  EXPECT_EQ(call.roleId, "9007199254740993");
  EXPECT_FLOAT_EQ(call.price, 30);
  EXPECT_EQ(call.title, "购买300宝石");
  EXPECT_EQ(call.extra, "");
  EXPECT_EQ(call.payUrl, "http://127.0.0.1:5005/pay");

  // Row 2 has gems but no price; -1 and 3 are rows of neither table.
  for (const int outside : {2, 3, -1}) EXPECT_FALSE(KvIAPMgr::sharedInstance()->payForProduct(outside)) << outside;
  activity->taken = false;
  EXPECT_FALSE(KvIAPMgr::sharedInstance()->payForProduct(0)) << "a Java side without the method starts nothing";
  // Still the one call from the start of the case: neither the refused rows nor the refusing
  // activity added another.
  EXPECT_EQ(activity->calls.size(), 1u);
}

TEST_F(InAppPurchase, AReceiptFromTheJavaSideIsStoredAndWaitsBehindAnOverlayOfItsOwn) {
  KvIAPMgr::registerReceiptEntry();
  // An ordinary request's overlay is already up, so the purchase has to add its own instead of
  // reusing or retagging this one.
  KvLoading* request = KvLoading::create();
  KvToast::show("一条提示");
  engine::verify("r1");
  EXPECT_EQ(KvCipherUtil::decodeReceiptFiles(1), "") << "the Java thread's call is handled in the next frame";
  driver.step();

  EXPECT_EQ(KvCipherUtil::decodeReceiptFiles(1), "r1");
  ASSERT_NE(purchaseOverlay(), nullptr);
  EXPECT_NE(purchaseOverlay(), request);
  EXPECT_EQ(request->getTag(), TAG_LOADING) << "a request's overlay keeps its tag";
  EXPECT_NE(driver.findByText("一条提示"), nullptr) << "the overlay does not replace a toast";
  EXPECT_TRUE(KvGlobalTimer::getInstance()->isReceiptCheckScheduled());

  // A second payment before the first is checked: a second file, still one purchase overlay.
  KvIAPMgr::verify("r2");
  EXPECT_EQ(KvCipherUtil::decodeReceiptFiles(2), "r2");
  // One overlay belongs to the request and one is shared by both payments.
  EXPECT_EQ(overlays(), 2);
}

TEST_F(InAppPurchase, AnEmptyReceiptStoresNothingAndShowsNoOverlay) {
  KvIAPMgr::verify("");
  EXPECT_EQ(KvCipherUtil::decodeReceiptFiles(1), "");
  EXPECT_EQ(purchaseOverlay(), nullptr);
  // The check it restarts finds nothing and ends by itself.
  for (int second = 0; second < 10; ++second) engine::scheduler().update(1.0f);
  EXPECT_FALSE(KvGlobalTimer::getInstance()->isReceiptCheckScheduled());
}

TEST_F(InAppPurchase, AReceiptWhoseFileCannotBeWrittenIsCheckedFromMemory) {
  {
    // The limit holds only inside this block, so that storing the receipt fails but the rest of
    // the case can write files again.
    const FileSizeLimit limit(0);
    KvIAPMgr::verify("r-paid");
  }
  EXPECT_EQ(KvCipherUtil::decodeReceiptFiles(1), "r-paid");
  KvGlobalTimer* timer = KvGlobalTimer::getInstance();
  EXPECT_TRUE(timer->isReceiptCheckScheduled());
  // Runs the check directly instead of waiting for its timer.
  timer->revalidateReceipts(0);
  EXPECT_EQ(timer->getReceiptNumber(), 1);
  EXPECT_EQ(timer->getReceiptAttempts(), 2) << "sent like a stored one";

  // The callback below gets an empty text, so the result has to come from this stored reply of
  // message 381.
  KvDataMgr::getInstance()->setMessageDataByID(381, R"({"code":200,"data":{"vipLevel":0,"vipCurExp":60,"gem":60}})");
  timer->validateReceiptTimerCB(381, "");
  // Once credited, the receipt is forgotten and the overlay goes, so it is not sent a second time.
  EXPECT_EQ(KvCipherUtil::decodeReceiptFiles(1), "");
  EXPECT_EQ(KvDataMgr::getInstance()->getMyRoleInfo()->getMyGem(), 60);
  EXPECT_EQ(purchaseOverlay(), nullptr);
}

}  // namespace
