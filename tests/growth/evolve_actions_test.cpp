/*
 * Checks the hero and card halves of the evolve screen by feeding their handlers chosen replies
 * and letting the scene run frame by frame. A state reply starts a countdown, the countdown asks
 * for the state again at zero, and the next reply either ends the evolve or restarts the count.
 * Between those steps the tests look at the timer texts, the buttons, the card picker and the
 * requests still pending. Data must be in place before the screen is created, and the screen must
 * leave before the data manager is destroyed.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "data/data_mgr.h"
#include "data/message_ids.h"
#include "data/records/base_item.h"
#include "data/records/role_info.h"
#include "growth/evolve/jinhua_body.h"
#include "growth/evolve/jinhua_card_action.h"
#include "growth/evolve/jinhua_hero_action.h"
#include "growth/evolve/jinhua_list_view.h"
#include "net/network_mgr.h"
#include "platform/engine/scene/stage.h"
#include "quests/guide_helper.h"
#include "support/driver.h"
#include "ui/controller/request.h"
#include "ui/popups/pop_up.h"

namespace {

/// The evolve screen on a running scene with no link: replies are stored and handed to the actions' handlers, as the
/// network manager does. The hero is blue at level 30; card 4 (green, evolves into 5) is owned four times.
class EvolveActions : public ::testing::Test {
 protected:
  EvolveActions() {
    // The data manager is shared by the whole process, so it is dropped first to start without
    // cards or replies from an earlier test.
    KvDataMgr::destroyInstance();
    gRookieGuideEnabled = false;
    KvRoleInfo* role = KvRoleInfo::create();
    role->setMyJob(2);
    role->setMycolor(1);
    role->setMyHeroLevel(30);
    role->setMyMoney(100000);
    role->setMyGem(500);
    data().setMyRoleInfo(role);
    // Each copy has a different standing as a cost for card 90: 91 qualifies, 92 is below the
    // level cap, and the last one is busy compounding. Its package id does not fit a signed 32-bit
    // integer.
    data().setTotalCards(
        {card(90, 60), card(91, 60), card(92, 20), card(3'000'000'000ull, 60, ItemState::Compounding)});
    driver.show(scene);
    body = KvJinHuaBody::create();
    scene->addChild(body);
    driver.step(2);
  }
  ~EvolveActions() override {
    // The screen is removed and given one frame while the data it was built on still exists.
    if (body) body->removeFromParent();
    driver.step();
    KvDataMgr::destroyInstance();
  }
  static KvDataMgr& data() { return *KvDataMgr::getInstance(); }
  static KvServerBaseItemInfo* card(std::uint64_t packageId, int level, ItemState state = ItemState::Idle) {
    KvServerBaseItemInfo* made = KvServerBaseItemInfo::create();
    made->setItemServerType(ItemType::Card);
    made->setItemServerID(packageId);
    made->setItemLocalID(4);
    made->setItemServerRank(level);
    made->setItemServerState(state);
    return made;
  }
  /// Stores the reply and hands it to the action's handler, as the network manager does.
  void answer(int id, const std::string& reply) {
    data().setMessageDataByID(id, reply);
    // Ids below 240 all go to the hero's state handler, so no other hero reply can be played
    // through this helper. From 240 up, anything but a state or start reply counts as a speed-up.
    if (id >= 240) {
      id == msg::CardEvolveState   ? body->getCardAction()->getEvolveStateCB(id, reply)
      : id == msg::CardEvolveStart ? body->getCardAction()->startEvolveCB(id, reply)
                                   : body->getCardAction()->speedUpEvolveCB(id, reply);
    } else {
      body->getHeroAction()->getEvolveStateCB(id, reply);
    }
  }
  // Sixty frames make one second of scene time.
  void seconds(int count) { driver.step(count * 60); }
  void openCardTab() {
    body->buttonTouchHandler(body->getSecondButton(), engine::TouchEventType::Ended);
    driver.step(2);
  }
  /// Picks a card from an open list, as a row tap does.
  void pick(std::uint64_t packageId) {
    body->getCardAction()->updateUI(msg::Cards, "");
    ASSERT_NE(body->getCardList(), nullptr);
    body->pickFromList(data().getCard(packageId));
  }

  korve::test::Driver driver;
  engine::Scene* scene = engine::Scene::create();
  engine::Ref<KvJinHuaBody> body;
};

TEST_F(EvolveActions, TheHeroTimerCountsWholeSecondsAndAsksAgainAtZero) {
  struct Case {
    int left;
    const char* first;
    const char* second;
  } cases[] = {{3661, "01:01:00", "01:00:59"}, {3600, "59:59", "59:58"}, {3, "00:02", "00:01"}};
  for (const Case& c : cases) {
    // State 0 returns the action to idle, so each case starts its own countdown instead of
    // continuing the last one.
    answer(msg::HeroEvolveState, R"({"code":200,"data":{"state":0,"left":0}})");
    answer(msg::HeroEvolveState, R"({"code":200,"data":{"state":2,"left":)" + std::to_string(c.left) + "}}");
    // The reply and the action number their states differently: 2 in the reply is 1 in the action.
    EXPECT_EQ(body->getHeroAction()->getCurrentState(), 1);
    seconds(1);
    // The first text appears after one tick: 3661 becomes 3660, shown as 01:01:00, and 3600
    // becomes 3599, shown as 59:59 because the hours are dropped below one hour.
    EXPECT_EQ(body->getHeroTimerText()->getString(), c.first) << c.left;
    seconds(1);
    EXPECT_EQ(body->getHeroTimerText()->getString(), c.second) << c.left;
  }
  // The last case began with 3 seconds and two have passed, so one is left and nothing may have
  // been asked yet.
  EXPECT_FALSE(KvNetworkMgr::getInstance()->hasHandler(msg::HeroEvolveState));
  seconds(1);
  EXPECT_TRUE(KvNetworkMgr::getInstance()->hasHandler(msg::HeroEvolveState)) << "the third tick of 3 s asks again";
  // The repeated request gets no answer, so the text must stay where it stopped and not run below
  // zero.
  seconds(3);
  EXPECT_EQ(body->getHeroTimerText()->getString(), "00:01") << "the countdown stopped";
}

TEST_F(EvolveActions, ASilentOrRefusedHeroStateLeavesTheScreenUsable) {
  answer(msg::HeroEvolveState, R"({"code":452,"data":{}})");
  engine::Widget* hero = body->getHeroPanel();
  EXPECT_TRUE(hero->findWidget("JinHua_Confirm_Button")->isVisible()) << "452 is state 3: idle";
  for (engine::Node* child : scene->getChildren()) EXPECT_EQ(dynamic_cast<KvPopUp*>(child), nullptr) << "no toast";
  // Asking again puts the action into its waiting state before the refusal arrives; a code of 500
  // must bring it back to idle with the button visible.
  body->getHeroAction()->getEvolveState();
  answer(msg::HeroEvolveState, R"({"code":500,"data":{}})");
  EXPECT_EQ(body->getHeroAction()->getCurrentState(), 0);
  EXPECT_TRUE(hero->findWidget("JinHua_Confirm_Button")->isVisible());
}

TEST_F(EvolveActions, OnlyIdleCappedTwinsOfThePickedCardAreSpent) {
  openCardTab();
  answer(msg::CardEvolveState, R"({"code":200,"data":{"list":[]}})");
  pick(90);
  const ItemList& costs = body->getCardAction()->getCostCards();
  ASSERT_EQ(costs.size(), 1u);
  EXPECT_EQ(costs[0]->getItemServerID(), 91u) << "not itself, not 92 below the cap, not the compounding copy";
  EXPECT_EQ(body->getSlotText(0)->getString(), "1/1");
  EXPECT_FALSE(body->getSlotText(1)->isVisible()) << "card 4 needs one twin";

  // Reply 242 names the consumed cards only; ids above 2^31 are read whole.
  body->getCardAction()->setCostCards({data().getCard(3'000'000'000ull)});
  body->getCardAction()->startEvolve();
  ASSERT_FALSE(KvNetworkMgr::getInstance()->hasHandler(msg::CardEvolveStart)) << "the confirmation comes first";
  // startEvolve() stopped at the confirmation, so the request is registered by hand with an empty
  // handler; answer() then calls the real one.
  KvRequest::send(msg::CardEvolveStart, {}, KvRequest::Handler(body->getCardAction(), [](int, std::string) {}));
  answer(msg::CardEvolveStart, R"({"code":200,"data":{"list":[3000000000]}})");
  EXPECT_EQ(data().getCard(3'000'000'000ull), nullptr);
  EXPECT_NE(data().getCard(91), nullptr);
  EXPECT_EQ(data().getCard(90)->getItemServerState(), ItemState::Evolving);
  EXPECT_EQ(data().getMyRoleInfo()->getMyMoney(), 100000u - 10000u);
}

TEST_F(EvolveActions, ACardEvolveEndsPlacedWhenTheCardIsInTheFormation) {
  for (const bool placed : {false, true}) {
    data().setMatrixInfo(placed ? ItemList{card(90, 60)} : ItemList{});
    // The first pass turned card 90 into 5, so its id and state are put back before the second
    // pass, which has the card in the formation.
    data().changeCardLocalID(90, 4);
    data().setCardState(90, ItemState::Evolving);
    // A new screen is built for each pass, so no countdown or picked card carries over.
    body->removeFromParent();
    body = KvJinHuaBody::create();
    scene->addChild(body);
    openCardTab();
    body->getCardAction()->getEvolveState();
    answer(msg::CardEvolveState, R"({"code":200,"data":{"list":[{"cardId":4,"pkgId":90,"left":2}]}})");
    EXPECT_FALSE(body->getCardPicker()->isTouchEnabled());
    // The two seconds run out and the state is asked again; the reply below still lists the card,
    // with 3 seconds left.
    seconds(2);
    // Still evolving at 0: the new "left" is counted down again.
    answer(msg::CardEvolveState, R"({"code":200,"data":{"list":[{"cardId":4,"pkgId":90,"left":3}]}})");
    seconds(1);
    EXPECT_EQ(body->getCardTimerText()->getString(), "00:02") << placed;
    seconds(2);
    // An empty list is the sign that the evolve ended. The client itself then changes card 4 into
    // 5 and picks the state by whether the formation holds package id 90.
    answer(msg::CardEvolveState, R"({"code":200,"data":{"list":[]}})");
    EXPECT_EQ(data().getCard(90)->getItemLocalID(), 5) << placed;
    EXPECT_EQ(data().getCard(90)->getItemServerState(), placed ? ItemState::InFormation : ItemState::Idle);
    EXPECT_TRUE(body->getCardPicker()->isTouchEnabled());
    EXPECT_EQ(body->getCardAction()->getCurrentDetail()->getItemLocalBaseServerInfo()->getItemServerID(), 90u)
        << "the evolved card can be evolved again";
  }
}

// The picker has to follow the running countdown, not the card's state: the card is already idle
// here while nearly 100 seconds remain. Leaving the tab and returning must keep the picker off and
// request the true state.
TEST_F(EvolveActions, TheCardTabKeepsThePickerOffWhileTheCountdownRuns) {
  openCardTab();
  answer(msg::CardEvolveState, R"({"code":200,"data":{"list":[{"cardId":4,"pkgId":90,"left":100}]}})");
  // The end push made the card idle before the countdown ran out.
  data().setCardState(90, ItemState::Idle);
  body->buttonTouchHandler(body->getFirstButton(), engine::TouchEventType::Ended);
  driver.step(2);
  openCardTab();
  EXPECT_FALSE(body->getCardPicker()->isTouchEnabled());
  EXPECT_TRUE(KvNetworkMgr::getInstance()->hasHandler(msg::CardEvolveState)) << "240 is asked again";
}

}  // namespace
