/*
 * Checks the popup that counts down the sweep cool-down and ends it early for gems. The cool-down
 * ends at the last sweep time plus its length, here 1000 + 600 = 1600, and the tests move the
 * server clock against that moment. A press on the button sends the unfreeze request, and the
 * reply decides what changes in the role, whether the popup closes and which toast appears.
 */
#include "battle/map/show_time_pop.h"

#include <gtest/gtest.h>

#include <string>

#include "app/app_fixture.h"
#include "data/data_mgr.h"
#include "data/message_ids.h"
#include "net/network_mgr.h"
#include "ui/colors.h"
#include "ui/controller/request.h"
#include "ui/layers/loading.h"

namespace korve::test {
namespace {

class SweepCoolDown : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    reset();
  }
  // Also run between the cases of one test, because a successful unfreeze changes the gems, the
  // last sweep time and the count.
  static void reset() {
    role().setMySweepUnfrozenPrice(10);
    role().setMySweepUnfrozenTimes(2);
    role().setMySweepLastTime(1000);
    role().setMySweepCDTime(600);
    role().setMyGem(100);
  }
  void TearDown() override {
    // The network manager is shared, so a handler left registered here would still be pending in
    // the next test.
    KvNetworkMgr::getInstance()->unRegisterHandler(msg::SweepCoolDown);
    KvNetworkMgr::getInstance()->unRegisterHandler(msg::Heartbeat);
    AppTest::TearDown();
  }
  static KvRoleInfo& role() { return *KvDataMgr::getInstance()->getMyRoleInfo(); }
  static void setClock(int seconds) { KvDataMgr::getInstance()->getMyServerTime()->setserverTime(seconds); }
  KvShowTimePop* shown() const { return scene()->getChildByTag<KvShowTimePop>(KvShowTimePop::TAG_POPUP); }
  /// The server's answer to the unfreeze, through the network manager's hand-over.
  void reply(const std::string& text) {
    KvNetworkMgr::getInstance()->send(msg::SweepCoolDown, text);
    driver_.step();
  }
  void pressRemoveFreeze(KvShowTimePop& popup) {
    driver_.step();
    driver_.tap(Driver::centreOf(*popup.getRemoveFreezeButton()));
    driver_.step();
  }
};

TEST_F(SweepCoolDown, ShowsOnlyWhileTheCoolDownRuns) {
  setClock(1600);
  KvShowTimePop* over = KvShowTimePop::create();
  EXPECT_EQ(over->show(), 0) << "exactly 0 seconds left";
  EXPECT_EQ(shown(), nullptr);

  // 3725 seconds before the end is 1 h 2 min 5 s. The clock is negative here, which does no harm
  // because only the difference counts.
  setClock(1000 + 600 - 3725);
  role().setMySweepLastTime(1000);
  KvShowTimePop* running = KvShowTimePop::create();
  // The third unfreeze costs 10 x (2 + 1) = 30.
  EXPECT_EQ(running->getUnFreeGem(), 30) << "price 10, two unfreezes bought";
  EXPECT_EQ(running->getMessageLabel()->getText(), "扫荡冷却中,花费30宝石解除冻结!");
  EXPECT_EQ(running->show(), 1);
  EXPECT_EQ(shown(), running);
  EXPECT_EQ(running->getCountdownLabel()->getText(), "01:02:05");
  EXPECT_EQ(formatTime(59 * 60 + 59), "59:59");
}

TEST_F(SweepCoolDown, AtZeroTheRefreshedClockDecidesWhetherItCloses) {
  setClock(1598);
  KvShowTimePop* popup = KvShowTimePop::create();
  ASSERT_EQ(popup->show(), 1);
  // When the first two seconds run out, the popup goes on with 1600 - 1595 = 5 seconds.
  setClock(1595);  // a heartbeat meanwhile: five seconds left, not two
  driver_.step(130);
  ASSERT_EQ(shown(), popup);
  EXPECT_EQ(popup->getCountdownLabel()->getText(), "00:05");
  setClock(1600);
  driver_.step(320);
  EXPECT_EQ(shown(), nullptr);
  EXPECT_EQ(toastText(), "冻结时间结束可以开始扫荡!");
}

TEST_F(SweepCoolDown, TheUnfreezeReplyDecidesWhatChanges) {
  struct Case {
    const char* reply;
    bool closes;
    int gems, lastTime, bought;
    std::string toast;
  };
  // Success takes 30 of the 100 gems, clears the last sweep time and counts a third unfreeze. Code
  // 553 closes the popup with the same toast but charges nothing. The other two leave popup and
  // role as they were; a text that does not parse shows error 1.
  const Case cases[] = {
      {R"({"code":200,"data":0})", true, 70, 0, 3, "解冻成功!"},
      {R"({"code":553,"data":{}})", true, 100, 1000, 2, "解冻成功!"},
      {R"({"code":500,"data":{}})", false, 100, 1000, 2, KvRequest::errorText(500)},
      {"not json", false, 100, 1000, 2, KvRequest::errorText(1)},
  };
  for (const Case& c : cases) {
    reset();
    setClock(1100);
    KvShowTimePop* popup = KvShowTimePop::create();
    ASSERT_EQ(popup->show(), 1);
    pressRemoveFreeze(*popup);
    ASSERT_TRUE(popup->isUnfreezing()) << c.reply;
    reply(c.reply);
    EXPECT_EQ(shown() == nullptr, c.closes) << c.reply;
    EXPECT_EQ(role().getMyGem(), c.gems) << c.reply;
    EXPECT_EQ(role().getMySweepLastTime(), c.lastTime) << c.reply;
    EXPECT_EQ(role().getMySweepUnfrozenTimes(), c.bought) << c.reply;
    EXPECT_EQ(toastText(), c.toast) << c.reply;
    EXPECT_EQ(scene()->getChildByTag(TAG_LOADING), nullptr) << c.reply;
    // A failed unfreeze leaves its popup up, and `shown` looks by tag, so the next case could find
    // the old one.
    if (shown()) shown()->removeFromParent();
    driver_.step();
  }
}

TEST_F(SweepCoolDown, TooFewGemsSendNothing) {
  setClock(1100);
  // One gem short of the price of 30.
  role().setMyGem(29);
  KvShowTimePop* popup = KvShowTimePop::create();
  ASSERT_EQ(popup->show(), 1);
  pressRemoveFreeze(*popup);
  EXPECT_FALSE(popup->isUnfreezing());
  EXPECT_FALSE(KvNetworkMgr::getInstance()->hasHandler(msg::SweepCoolDown));
  EXPECT_EQ(toastText(), "没有足够的宝石!");
  EXPECT_EQ(shown(), popup);
}

TEST_F(SweepCoolDown, AReplyAfterTheCountdownClosedThePopupIsStillApplied) {
  setClock(1599);
  // A weak reference does not keep the popup alive, so the test can see both that it outlives its
  // removal from the scene and that it is freed after the reply.
  engine::WeakRef<KvShowTimePop> popup = KvShowTimePop::create();
  ASSERT_EQ(popup->show(), 1);
  pressRemoveFreeze(*popup.get());
  setClock(1600);
  driver_.step(130);
  ASSERT_EQ(shown(), nullptr) << "the countdown ended first";
  ASSERT_NE(popup.get(), nullptr) << "kept for its reply";
  reply(R"({"code":200,"data":0})");
  EXPECT_EQ(role().getMyGem(), 70);
  EXPECT_EQ(role().getMySweepUnfrozenTimes(), 3);
  driver_.step(2);
  EXPECT_EQ(popup.get(), nullptr) << "and let go once it was";
}

}  // namespace
}  // namespace korve::test
