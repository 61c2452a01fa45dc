/*
 * Runs the global timer through simulated seconds and checks its countdowns, the repeated sending
 * of stored purchase receipts and the request for the rating reward. Tests start an event with
 * sendTimerEvent, or call revalidateReceipts directly, let time pass with seconds() and feed in
 * server answers with reply(). Results are read from the timer, the data manager's records, the
 * stored receipt files and the scene, where toasts and loading overlays appear. The scheduler and
 * the data manager are shared by the process, so the fixture resets them around each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/data_mgr.h"
#include "data/local_files.h"
#include "data/records/arena_info.h"
#include "data/records/player_state.h"
#include "data/records/role_info.h"
#include "framework/facade.h"
#include "framework/mediator.h"
#include "framework/notification.h"
#include "platform/engine/core/scheduler.h"
#include "platform/engine/scene/layer.h"
#include "support/driver.h"
#include "ui/global_timer.h"
#include "ui/layers/layer_base.h"
#include "ui/layers/loading.h"
#include "ui/popups/toast.h"

namespace {

using Timer = KvGlobalTimer;

/// A hub body that records the countdowns it is shown.
class CountdownBody : public engine::Node, public KvLayerInterface {
 public:
  void updateUI(int, const std::string&) override {}
  void updateFrozeTimeHint(int seconds) override { shown.push_back(seconds); }
  std::vector<int> shown;
};

/// Reads the guild-store seconds of each "V2M_1S_TIMER".
class StoreTimerListener : public KORVE::Mediator {
 public:
  StoreTimerListener() : Mediator("StoreTimerListener", {"V2M_1S_TIMER"}) {}
  void handleNotification(const KORVE::INotification& notification) override {
    // The notification carries a pointer to the number, so the value is copied at once.
    seconds.push_back(*static_cast<int*>(notification.getContent()));
  }
  std::vector<int> seconds;
};

class GlobalTimer : public ::testing::Test {
 protected:
  GlobalTimer() {
    // Toasts and overlays are looked up on the running scene, so one must be there before the
    // timer acts.
    driver.show(engine::Scene::create());
    KvDataMgr::destroyInstance();
  }
  ~GlobalTimer() override {
    // Takes the timer's callbacks off the shared scheduler before the data goes, so that none runs
    // into the next test.
    timer->pause();
    KvDataMgr::destroyInstance();
  }

  void seconds(int elapsed) {
    // Time passes in steps of one second, so a tick of one second fires once per step and can be
    // counted.
    for (int i = 0; i < static_cast<int>(elapsed); ++i) engine::scheduler().update(1.0f);
  }
  // Plays the server's part: the body is stored under its message number first, then the handler
  // for that number is called. 381 answers a receipt and 1035 the rating request.
  void reply(int messageId, const std::string& body) {
    KvDataMgr::getInstance()->setMessageDataByID(messageId, body);
    if (messageId == 381) timer->validateReceiptTimerCB(messageId, body);
    if (messageId == 1035) timer->handleDelayRateMeCB(messageId, body);
  }
  bool hasToast(const std::string& text) const { return driver.findByText(text) != nullptr; }

  korve::test::Driver driver;
  engine::Ref<Timer> timer = engine::makeRef<Timer>();
};

TEST_F(GlobalTimer, HireCountdownReachesZeroShowsOnTheHubAndStopsTheTick) {
  KvEmployInfo* employ = KvEmployInfo::create();
  employ->setMyFrozeTime(3);
  KvDataMgr::getInstance()->setMyEmployInfo(employ);
  engine::Layer* hub = engine::Layer::create();
  auto* body = engine::make<CountdownBody>();
  hub->addChild(body, 999, 406);
  timer->setHub(hub);

  // The length comes from the record's 3 seconds, not from the 0 passed here.
  timer->sendTimerEvent(Timer::EmployCountdown, 0);
  seconds(3);
  EXPECT_EQ(employ->getMyFrozeTime(), 0);
  EXPECT_EQ(body->shown, (std::vector<int>{2, 1, 0}));
  EXPECT_FALSE(timer->isRecorded(Timer::EmployCountdown));
  // The tick that ends the last countdown also stops itself.
  EXPECT_FALSE(timer->isTickScheduled());
}

TEST_F(GlobalTimer, ArenaCountdownGoesOnWithoutTheHubOnceTheHubIsGone) {
  KvArenaInfo* arena = KvArenaInfo::create();
  arena->setMyFrozeTime(5);
  KvDataMgr::getInstance()->setMyArenaInfo(arena);
  {
    engine::Ref<engine::Layer> hub = engine::Layer::create();
    timer->setHub(hub);
    // Drops the references held for the current frame, so the local Ref is the last one and the
    // layer dies at the end of the block. The timer must then report no hub instead of keeping a
    // stale pointer.
    engine::drainFramePool();
  }
  EXPECT_EQ(timer->getHub(), nullptr);
  timer->sendTimerEvent(Timer::ArenaCountdown, 0);
  seconds(2);
  EXPECT_EQ(arena->getMyFrozeTime(), 3);
  EXPECT_TRUE(timer->isRecorded(Timer::ArenaCountdown));
}

TEST_F(GlobalTimer, CountdownWithoutItsRecordWaitsForIt) {
  KvDataMgr::getInstance()->setMyEmployInfo(nullptr);
  timer->sendTimerEvent(Timer::EmployCountdown, 0);
  seconds(2);
  // A tick that finds no record must not end the countdown, which could otherwise never start once
  // the record arrives.
  EXPECT_TRUE(timer->isRecorded(Timer::EmployCountdown));
}

TEST_F(GlobalTimer, GuildStoreCountdownPostsItsSecondsAndCancelClearsThem) {
  KORVE::Facade facade;
  facade.initializeFacade();
  auto* listener = engine::make<StoreTimerListener>();
  facade.registerMediator(listener);

  // Here the argument is the length. The first post comes after one tick, so it already reads
  // 3599.
  timer->sendTimerEvent(Timer::ArmyStoreCountdown, 3600);
  seconds(3);
  EXPECT_EQ(listener->seconds, (std::vector<int>{3599, 3598, 3597}));
  timer->cancleTimerEvent(Timer::ArmyStoreCountdown);
  EXPECT_EQ(timer->getArmyStoreSeconds(), 0);
  EXPECT_FALSE(timer->isRecorded(Timer::ArmyStoreCountdown));
  facade.removeMediator("StoreTimerListener");
}

TEST_F(GlobalTimer, PauseStopsEverythingAndResumeRestartsIt) {
  KvEmployInfo* employ = KvEmployInfo::create();
  employ->setMyFrozeTime(10);
  KvDataMgr::getInstance()->setMyEmployInfo(employ);
  timer->sendTimerEvent(Timer::EmployCountdown, 0);
  timer->sendTimerEvent(Timer::RateMeRequest, 0);
  timer->sendTimerEvent(Timer::NoTimerEvent, 0);
  timer->pause();
  EXPECT_FALSE(timer->isTickScheduled());
  EXPECT_FALSE(timer->isRateMeScheduled());
  seconds(3);
  EXPECT_EQ(employ->getMyFrozeTime(), 10);

  timer->resume();
  EXPECT_TRUE(timer->isTickScheduled());
  // The receipt check was never asked for in this test; resuming starts it anyway, so stored
  // receipts are picked up again.
  EXPECT_TRUE(timer->isReceiptCheckScheduled());
  EXPECT_TRUE(timer->isRateMeScheduled());
  seconds(1);
  EXPECT_EQ(employ->getMyFrozeTime(), 9);

  // Cancelling the rate-me request keeps it recorded for the next resume.
  timer->cancleTimerEvent(Timer::RateMeRequest);
  EXPECT_FALSE(timer->isRateMeScheduled());
  EXPECT_TRUE(timer->isDelayed(Timer::RateMeRequest));
  timer->resume();
  EXPECT_TRUE(timer->isRateMeScheduled());
  // The request goes out within ten seconds and is not scheduled again by itself.
  seconds(10);
  EXPECT_FALSE(timer->isRateMeScheduled());
}

TEST_F(GlobalTimer, ReceiptsAreFoundAboveAndBelowTheNumberFoundLast) {
  // Receipts are stored under the lowest free number, which the function returns.
  ASSERT_EQ(KvCipherUtil::encodeReceiptFiles("receipt-a"), 1);
  ASSERT_EQ(KvCipherUtil::encodeReceiptFiles("receipt-b"), 2);
  timer->sendTimerEvent(Timer::ReceiptCheck, 0);
  EXPECT_TRUE(timer->isReceiptCheckScheduled());
  seconds(10);
  EXPECT_EQ(timer->getReceiptNumber(), 1);
  // The counter starts at 1 and goes up with each receipt sent.
  EXPECT_EQ(timer->getReceiptAttempts(), 2);

  // 583 settles the receipt: its file is deleted and the counter goes back to 1, so the next check
  // comes after ten seconds.
  reply(381, R"({"code":583})");
  EXPECT_EQ(KvCipherUtil::decodeReceiptFiles(1), "");
  EXPECT_EQ(timer->getReceiptAttempts(), 1);
  seconds(10);
  EXPECT_EQ(timer->getReceiptNumber(), 2);

  // A purchase meanwhile is stored under the lowest free number, below the one being checked.
  ASSERT_EQ(KvCipherUtil::encodeReceiptFiles("receipt-c"), 1);
  reply(381, R"({"code":200,"data":{"vipLevel":0,"vipCurExp":10,"gem":60}})");
  EXPECT_EQ(KvCipherUtil::decodeReceiptFiles(2), "");
  EXPECT_EQ(KvDataMgr::getInstance()->getMyRoleInfo()->getMyVipExp(), 10);
  // The last number found was 2, so a search that only went upwards would miss the new receipt
  // under 1.
  seconds(10);
  EXPECT_EQ(timer->getReceiptNumber(), 1);
  EXPECT_EQ(KvCipherUtil::decodeReceiptFiles(1), "receipt-c");
}

TEST_F(GlobalTimer, RefusedReceiptsWaitLongerAndStayStored) {
  ASSERT_EQ(KvCipherUtil::encodeReceiptFiles("receipt-a"), 1);
  timer->revalidateReceipts(0);
  reply(381, R"({"code":500})");
  EXPECT_EQ(timer->getReceiptAttempts(), 2);
  // The wait grows by ten seconds with each attempt. At 2 attempts it is 20 seconds, so after 19
  // the check is still pending and one more second sends it.
  seconds(19);
  EXPECT_TRUE(timer->isReceiptCheckScheduled());
  seconds(1);
  EXPECT_EQ(timer->getReceiptAttempts(), 3);

  // Text that is not JSON, an array in place of an object, and a code given as a string all count
  // as no verdict: the receipt stays stored and is tried again.
  for (const char* unreadable : {"not json", "[200]", R"({"code":"200"})"}) {
    reply(381, unreadable);
    EXPECT_EQ(KvCipherUtil::decodeReceiptFiles(1), "receipt-a") << unreadable;
    EXPECT_TRUE(timer->isReceiptCheckScheduled()) << unreadable;
  }

  // 581 is final as well: the file is deleted, but the player is told to contact support.
  reply(381, R"({"code":581})");
  EXPECT_EQ(KvCipherUtil::decodeReceiptFiles(1), "");
  EXPECT_TRUE(hasToast("充值异常,请联系客服!"));
}

TEST_F(GlobalTimer, ReceiptNumbersAbove200AreNeverRead) {
  int last = 0;
  for (int i = 0; i < 201; ++i) last = KvCipherUtil::encodeReceiptFiles("r");
  ASSERT_EQ(last, 201);
  // Leaves only number 201 stored, just above the highest number searched, so the timer finds
  // nothing and the counter stays at 1.
  for (int i = 1; i <= 200; ++i) KvCipherUtil::deleteReceiptFiles(i);
  timer->revalidateReceipts(0);
  EXPECT_EQ(timer->getReceiptAttempts(), 1);
  EXPECT_FALSE(timer->isReceiptCheckScheduled());
}

TEST_F(GlobalTimer, TheHundredthTryOnlyTellsThePlayerAndAResumeStartsAgain) {
  ASSERT_EQ(KvCipherUtil::encodeReceiptFiles("receipt-a"), 1);
  // From 1, 99 calls bring the counter to 100 without the message; the next call is the one that
  // gives up.
  for (int i = 0; i < 99; ++i) timer->revalidateReceipts(0);
  EXPECT_EQ(timer->getReceiptAttempts(), 100);
  EXPECT_FALSE(hasToast("服务器验证失败，如有疑问,请联系客服!"));
  KvLoading::createWithTag(TAG_PURCHASE_LOADING);

  timer->revalidateReceipts(0);
  EXPECT_TRUE(hasToast("服务器验证失败，如有疑问,请联系客服!"));
  EXPECT_EQ(driver.scene()->getChildByTag<KvLoading>(TAG_PURCHASE_LOADING), nullptr);
  // Giving up does not lose the purchase: the file stays for the new round that resume() begins.
  EXPECT_EQ(KvCipherUtil::decodeReceiptFiles(1), "receipt-a");

  timer->resume();
  EXPECT_EQ(timer->getReceiptAttempts(), 1);
  seconds(10);
  EXPECT_EQ(timer->getReceiptAttempts(), 2);
}

TEST_F(GlobalTimer, ThePurchaseOverlayGoesWhenNothingIsSentOrTheLinkIsReset) {
  KvLoading::createWithTag(TAG_PURCHASE_LOADING);
  // No receipt is stored, so no answer will come that could remove the overlay, and the call has
  // to do it itself.
  timer->revalidateReceipts(0);
  EXPECT_EQ(driver.scene()->getChildByTag<KvLoading>(TAG_PURCHASE_LOADING), nullptr);

  ASSERT_EQ(KvCipherUtil::encodeReceiptFiles("receipt-a"), 1);
  KvLoading::createWithTag(TAG_PURCHASE_LOADING);
  timer->revalidateReceipts(0);
  // With a receipt on its way the overlay has to stay until an answer or a reset.
  ASSERT_NE(driver.scene()->getChildByTag<KvLoading>(TAG_PURCHASE_LOADING), nullptr);
  timer->connectionReset();
  EXPECT_EQ(driver.scene()->getChildByTag<KvLoading>(TAG_PURCHASE_LOADING), nullptr);
  EXPECT_EQ(KvCipherUtil::decodeReceiptFiles(1), "receipt-a");
  EXPECT_TRUE(timer->isReceiptCheckScheduled()) << "no answer comes for the receipt in flight, so it is sent again";
}

TEST_F(GlobalTimer, TheReceiptReplyRemovesOverlaysButNotAToast) {
  KvToast::show("一条提示");
  reply(381, R"({"code":500})");
  EXPECT_TRUE(hasToast("一条提示"));

  // Clears the toast from the first half, then puts up both kinds of overlay to show that one
  // reply removes the two.
  driver.scene()->removeChildByTag(TAG_TOAST);
  KvLoading::create();
  KvLoading::createWithTag(TAG_PURCHASE_LOADING);
  reply(381, R"({"code":500})");
  EXPECT_EQ(driver.scene()->getChildByTag(TAG_LOADING), nullptr);
  EXPECT_EQ(driver.scene()->getChildByTag(TAG_PURCHASE_LOADING), nullptr);
}

TEST_F(GlobalTimer, RatingRewardIsCreditedOnce) {
  KvRoleInfo* role = KvDataMgr::getInstance()->getMyRoleInfo();
  role->setMyGem(100);
  timer->sendTimerEvent(Timer::RateMeRequest, 0);
  // A code other than 200 gives no reward and leaves the request recorded, so it can be sent
  // again.
  reply(1035, R"({"code":452})");
  EXPECT_FALSE(role->getRated());
  EXPECT_TRUE(timer->isDelayed(Timer::RateMeRequest));

  reply(1035, R"({"code":200,"data":{"gem":30}})");
  EXPECT_TRUE(role->getRated());
  EXPECT_TRUE(role->getLocalRated());
  // The 30 from the reply is added to the 100 already held, not put in its place.
  EXPECT_EQ(role->getMyGem(), 130);
  // No longer recorded, so a later resume does not ask for the reward again.
  EXPECT_FALSE(timer->isDelayed(Timer::RateMeRequest));
  EXPECT_TRUE(hasToast("评价成功,获得宝石30"));
  EXPECT_EQ(driver.sounds().back(), "sfx_comb.mp3");
}

}  // namespace
