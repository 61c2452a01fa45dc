#include <gtest/gtest.h>

#include <string>

#include "data/data_mgr.h"
#include "data/hub_tags.h"
#include "data/message_ids.h"
#include "data/records/role_info.h"
#include "growth/compound/he_ceng_body.h"
#include "growth/compound/he_ceng_list_view.h"
#include "journeys/veteran_fixture.h"
#include "platform/engine/widgets/list_view.h"
#include "quests/guide_helper.h"
#include "quests/guide_step.h"
#include "ui/popups/confirm_pop_up.h"

namespace korve::test {
namespace {

// Where the tutorial points on the 640 × 960 screen: the hub's compound button, the first slot, the first row of the
// fragment list, the start button (also the finish-now button) and a confirmation's OK.
constexpr engine::Vec2 kHubButton{556, 620}, kSlot{140, 320}, kFirstRow{320, 665}, kStart{315, 160}, kOk{230, 382};

/// The veteran opens the compound screen of the in-process sandbox by touch.
class CompoundJourney : public VeteranJourney {
 protected:
  static KvHeCengBody* body() {
    engine::Node* hub = KvSceneMgr::hubView();
    return hub ? dynamic_cast<KvHeCengBody*>(hub->getChildByTag(tag::HubCompound)) : nullptr;
  }
  static KvRoleInfo& role() { return *KvDataMgr::getInstance()->getMyRoleInfo(); }
  static KvServerBaseItemInfo* card(std::uint64_t id) { return KvDataMgr::getInstance()->getCard(id); }

  void enter(const std::function<void(sandbox::Role&)>& change) {
    ASSERT_NE(enterHub(change), nullptr);
    ASSERT_TRUE(waitForChain());
    closeNoticeBoard();
  }
  void open() {
    driver_.tap(kHubButton);
    ASSERT_TRUE(driver_.stepUntil([] { return body() != nullptr; }));
    ASSERT_TRUE(waitForIdle());
    driver_.step(40);
  }
  bool waitForIdle() {
    return driver_.stepUntil([this] { return scene()->getChildByTag(tag::Loading) == nullptr; });
  }
  /// Opens the fragment list from the first slot and picks its first row; returns the row's package id.
  std::uint64_t pickFirstFragment(const std::string& shotName = "") {
    driver_.tap(kSlot);
    if (!driver_.stepUntil([] { return body()->getList() != nullptr; })) return 0;
    driver_.step(60);
    if (!shotName.empty()) shot(shotName);
    KvHeCengListView* list = body()->getList();
    const std::uint64_t picked = list->getDataByIndex(0)->getItemServerID();
    driver_.tap(kFirstRow);
    if (!driver_.stepUntil([] { return body()->getList() == nullptr; })) return 0;
    return picked;
  }
  /// Presses OK on the open confirmation, whose question must read `message`.
  void confirm(const std::string& message) {
    KvConfirmPopUp* popup = confirmation();
    ASSERT_NE(popup, nullptr) << message;
    EXPECT_EQ(popup->getMessage(), message);
    ASSERT_TRUE(answer(true));
  }
  static bool shown(const char* name) {
    engine::Widget* widget = body()->getRoot()->findWidget(name);
    return widget != nullptr && widget->isVisible();
  }
  static bool running() { return shown("HeCeng_SpeedUp") && !shown("HeCeng_Confirm") && shown("ImageView_Hero_Timer"); }
  static bool idle() {
    return !shown("HeCeng_SpeedUp") && shown("HeCeng_Confirm") && !shown("ImageView_Hero_Timer") &&
           shown("HeCeng_condition_Panel");
  }
  /// Moves the sandbox's clock and then the client's stepped clock by the same seconds.
  void passSeconds(int seconds) {
    sandbox_.advance(seconds);
    driver_.setDrawing(false);
    driver_.step(seconds * 60);
    driver_.setDrawing(true);
  }
};

// The veteran owns four pieces of 760 (card 33, 10000 coins, 20 gems, 1800 s) and four of 761 (card 63, 3600 s), at
// VIP 3 (time discount 0.925).
TEST_F(CompoundJourney, APieceSetCompoundsForCoinsAndFinishesForGemsAndASecondWaitsOutItsTime) {
  enter([](sandbox::Role&) {});
  const int asked = count(msg::CompoundList);
  open();
  EXPECT_EQ(count(msg::CompoundList), asked + 1);
  EXPECT_EQ(lastBody(msg::CompoundList), "{}");
  EXPECT_TRUE(idle());

  const std::uint64_t first = pickFirstFragment("compound_list");
  ASSERT_NE(first, 0u);
  for (int i = 0; i < KvHeCengBody::kSlots; ++i) {
    EXPECT_TRUE(body()->getSlotText(i)->isVisible());
    EXPECT_EQ(body()->getSlotText(i)->getString(), "1/1");
  }
  shot("compound_picked");
  driver_.tap(kStart);
  confirm("合成需要花费10000金币,确定合成吗?");
  ASSERT_TRUE(driver_.stepUntil([this] { return count(msg::Compound) == 1; }));
  ASSERT_TRUE(waitForIdle());
  EXPECT_EQ(lastBody(msg::Compound), R"({"pkgId":)" + std::to_string(first) + "}");
  EXPECT_EQ(role().getMyMoney(), coin_ - 10000);
  EXPECT_EQ(card(first)->getItemServerState(), ItemState::Compounding);
  EXPECT_EQ(KvDataMgr::getInstance()->getFragmentsWithoutRedStone().size(), 5u) << "three pieces were spent";
  // 1800 s at 0.925 are 1665 s; the timer is first written at the first tick.
  driver_.step(61);
  EXPECT_TRUE(running());
  EXPECT_EQ(body()->getTimerText()->getString(), "27:44");
  shot("compound_timer");

  driver_.tap(kStart);
  confirm("花费20宝石立即完成合成?");
  ASSERT_TRUE(driver_.stepUntil([this] { return count(msg::CompoundSpeedUp) == 1; }));
  ASSERT_TRUE(driver_.stepUntil([] { return body()->getResultPicture() != nullptr; }));
  EXPECT_EQ(lastBody(msg::CompoundSpeedUp), R"({"pkgId":)" + std::to_string(first) + "}");
  EXPECT_EQ(role().getMyGem(), gem_ - 20);
  EXPECT_EQ(card(first)->getItemLocalID(), 33);
  EXPECT_TRUE(idle());
  shot("compound_success");
  ASSERT_TRUE(driver_.stepUntil([] { return body()->getResultPicture() == nullptr; }));

  const std::uint64_t second = pickFirstFragment();
  ASSERT_NE(second, 0u);
  EXPECT_EQ(card(second)->getItemLocalID(), 761);
  driver_.tap(kStart);
  confirm("合成需要花费10000金币,确定合成吗?");
  ASSERT_TRUE(driver_.stepUntil([this] { return count(msg::Compound) == 2; }));
  ASSERT_TRUE(waitForIdle());
  // 3600 s at 0.925 are 3330 s. Three seconds before the end the player opens the screen again: 280 gives the new
  // "left", which is counted down; at 0 the server is asked once more and its push yields the card.
  sandbox_.advance(3327);
  driver_.tap({70, 48});
  driver_.step(30);
  open();
  EXPECT_TRUE(running());
  EXPECT_EQ(body()->getSelectedPackageId(), second);
  const int reopened = count(msg::CompoundList);
  driver_.step(70);
  EXPECT_EQ(body()->getTimerText()->getString(), "00:02");
  passSeconds(3);
  ASSERT_TRUE(driver_.stepUntil([this] { return toastText() == "合成完成!"; }, 300));
  EXPECT_EQ(count(msg::CompoundList), reopened + 1);
  EXPECT_EQ(lastBody(msg::CompoundList), "{}");
  EXPECT_EQ(card(second)->getItemLocalID(), 63);
  EXPECT_EQ(card(second)->getItemServerState(), ItemState::Idle);
  EXPECT_TRUE(idle());
  EXPECT_EQ(body()->getSelectedPackageId(), 0u);
  EXPECT_EQ(role().getMyMoney(), coin_ - 20000);

  const SignIn again = signInAgain();
  EXPECT_EQ(again.role["coin"].asUInt64(), role().getMyMoney());
  EXPECT_EQ(again.role["gem"].asInt(), role().getMyGem());
  const ItemList owned = KvDataMgr::getInstance()->getTotalCards();
  ASSERT_EQ(again.cards.size(), owned.size());
  for (Json::ArrayIndex i = 0; i < again.cards.size(); ++i) {
    const KvServerBaseItemInfo* mine = card(again.cards[i]["a"].asUInt64());
    ASSERT_NE(mine, nullptr);
    EXPECT_EQ(again.cards[i]["b"].asInt(), mine->getItemLocalID());
    EXPECT_EQ(again.cards[i]["g"].asInt(), static_cast<int>(mine->getItemServerState()));
  }
}

TEST_F(CompoundJourney, StartingWithoutAPieceOrWithTooFewSendsNothing) {
  enter([](sandbox::Role& role) { role.cards = {{90, 762}, {91, 762}, {92, 3, 20}}; });
  open();
  driver_.tap(kStart);
  EXPECT_EQ(toastText(), "没有可进化的卡牌!");
  ASSERT_NE(pickFirstFragment(), 0u);
  EXPECT_EQ(body()->getSlotText(1)->getString(), "1/1");
  EXPECT_EQ(body()->getSlotText(2)->getString(), "0/1");
  driver_.tap(kStart);
  EXPECT_EQ(confirmation(), nullptr);
  EXPECT_EQ(toastText(), "碎片数量不足，无法合成!");
  driver_.step(200);
  EXPECT_EQ(count(msg::Compound), 0);
}

// A new player's tour steps through the screen by its spotlights; the tutorial's piece compounds in 30 s.
TEST_F(CompoundJourney, TheTourCompoundsTheFirstPiecesThroughItsSpotlights) {
  enter([](sandbox::Role& role) {
    role.vipLevel = 0;
    role.cards = {{90, 1}, {91, 759}, {92, 759}, {93, 759}, {94, 759}};
  });
  KvRookieGuideHelper& guide = *KvRookieGuideHelper::getInstance();
  guide.startTour();
  guide.checkGroup();
  ASSERT_TRUE(gRookieGuideEnabled);
  ASSERT_EQ(guide.getIndex(), 0);
  driver_.step(20);

  open();
  EXPECT_EQ(guide.getIndex(), 1);
  EXPECT_NE(pickFirstFragment(), 0u);
  EXPECT_EQ(guide.getIndex(), 3);
  driver_.step(20);
  driver_.tap(kStart);
  ASSERT_NE(confirmation(), nullptr);
  EXPECT_EQ(guide.getIndex(), 4);
  driver_.step(20);
  driver_.tap(kOk);
  ASSERT_TRUE(driver_.stepUntil([this] { return count(msg::Compound) == 1; }));
  ASSERT_TRUE(waitForIdle());
  EXPECT_EQ(role().getMyMoney(), coin_ - 2000);
  passSeconds(30);
  ASSERT_TRUE(driver_.stepUntil([&] { return guide.getIndex() == 5; }, 400));
  EXPECT_EQ(card(91)->getItemLocalID(), 3);
  EXPECT_EQ(guide.getStep(5)->getText(), "请点击［主页］按钮返回主页!");
  guide.endTour();
}

}  // namespace
}  // namespace korve::test
