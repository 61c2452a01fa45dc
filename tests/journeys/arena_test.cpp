/*
 * Walks through the arena in one long journey: the rival list, the first rival's formation, card
 * and equipment, the daily reward, and a fight that is won. Steps act by touch or through the
 * screen's controller, wait for the reply, then check both the request body that was sent and the
 * game data that the reply changed. The order matters, since the back button unwinds the views
 * opened before it and the fight changes the rank and the rival list. A fresh sign-in at the end
 * compares the server's balances with those the client has kept.
 */
#include <gtest/gtest.h>
#include <json/json.h>

#include <cstdint>
#include <string>

#include "app/hub/main_scene.h"
#include "app/scene_mgr.h"
#include "arena/arena_body.h"
#include "arena/arena_controller.h"
#include "battle/fight/battle_layer.h"
#include "data/data_mgr.h"
#include "data/hub_tags.h"
#include "data/message_ids.h"
#include "data/records/arena_info.h"
#include "growth/detail/card_detail.h"
#include "journeys/veteran_fixture.h"
#include "platform/engine/widgets/button.h"

namespace korve::test {
namespace {

/// The veteran, strong enough to beat the rivals just above his rank, opens the arena from the hub.
class ArenaJourney : public VeteranJourney {
 protected:
  // Looks the screen up again at each call and gives null while the hub or the arena is absent, so
  // it can serve as a wait condition and no pointer is kept across frames.
  static KvArenaBody* body() {
    auto* hub = dynamic_cast<KvMainScene*>(KvSceneMgr::hubView());
    return hub ? dynamic_cast<KvArenaBody*>(hub->getChildByTag(tag::HubArena)) : nullptr;
  }
  static KvArenaInfo& arena() { return *KvDataMgr::getInstance()->getMyArenaInfo(); }
  static KvRoleInfo& role() { return *KvDataMgr::getInstance()->getMyRoleInfo(); }
  // Gives null if the screen, its list, the row or the named widget is missing; tapWidget turns
  // that into a test failure.
  static engine::Widget* inRow(int index, std::string_view name) {
    engine::Widget* row = body() && body()->getRivalList() ? body()->getRivalList()->getItem(index) : nullptr;
    return row ? row->findWidget(name) : nullptr;
  }
  void tapWidget(engine::Widget* widget) {
    ASSERT_NE(widget, nullptr);
    driver_.tap(Driver::centreOf(*widget));
    driver_.step(5);
  }
  // A request counts as answered once no handler is registered for its id. Call this after the
  // request has gone out, because with no handler yet it returns true at once.
  bool waitForReply(int id) {
    return driver_.stepUntil([id] { return !KvNetworkMgr::getInstance()->hasHandler(id); }, 900);
  }
  KvCardDetail* cardDetail() const {
    for (engine::Node* child : scene()->getChildren()) {
      if (auto* popup = dynamic_cast<KvCardDetail*>(child)) return popup;
    }
    return nullptr;
  }
  static KvBattleLayer* fightLayer() {
    for (engine::Node* child : engine::runningScene()->getChildren()) {
      if (auto* layer = dynamic_cast<KvBattleLayer*>(child)) return layer;
    }
    return nullptr;
  }
  // Null until the fight has put up its result screen, which makes it usable as the sign that the
  // fight is over.
  static engine::Widget* resultWidget(std::string_view name) {
    KvBattleLayer* layer = fightLayer();
    engine::Widget* result = layer ? layer->getResultWidget() : nullptr;
    return result ? result->findWidget(name) : nullptr;
  }
};

TEST_F(ArenaJourney, FormationRewardAndAWonFightAreKeptByTheServer) {
  // The fight's reply is not scripted in this test, so the win has to come from these levels, and
  // they must be set before the sign-in.
  ASSERT_NE(enterHub([](sandbox::Role& veteran) {
              veteran.level = 90;
              for (sandbox::OwnedCard& card : veteran.cards) card.level = 80;
            }),
            nullptr);
  ASSERT_TRUE(waitForChain());
  driver_.step(60);
  closeNoticeBoard();

  driver_.tap({366, 48});
  ASSERT_TRUE(driver_.stepUntil(
      [] { return body() && body()->getRivalList() && body()->getRivalList()->getItemCount() == 5; }));
  driver_.step(60);
  EXPECT_EQ(count(msg::ArenaEnter), 1);
  EXPECT_EQ(lastBody(msg::ArenaEnter), "{}");
  shot("arena_rivals");
  // Kept by value, because the request bodies below are compared with this id after further
  // replies have come in.
  const int rival = arena().getMyEnemyData()[0]["rivalId"].asInt();
  const std::string rivalText = std::to_string(rival);

  // The formation of the first rival.
  tapWidget(inRow(0, "Button_128"));
  ASSERT_TRUE(waitForReply(msg::RivalFormation));
  EXPECT_EQ(lastBody(msg::RivalFormation), R"({"rivalId":)" + rivalText + "}");
  EXPECT_TRUE(body()->isFormationOpen());
  EXPECT_TRUE(body()->getBackButton()->isVisible());
  EXPECT_FALSE(body()->getFirstButton()->isTouchEnabled());

  // TODO: touch the card and the hero in the formation view once the rival views are on this branch; until then the
  // test sends what their touches send.
  std::uint64_t card = 0;
  for (const auto& item : arena().getEnemyMatix(rival))
    if (item->getItemServerType() == ItemType::Card) card = item->getItemServerID();
  // An id above 4294967296 doesn't fit in 32 bits, so the body check below would fail if the id
  // were cut short on its way. A formation without a card leaves zero and stops here.
  ASSERT_GT(card, 1ULL << 32);
  body()->getController()->handEvent(msg::WornEquips, body(), card);
  ASSERT_TRUE(waitForReply(msg::WornEquips));
  EXPECT_EQ(lastBody(msg::WornEquips), R"({"pkgId":)" + std::to_string(card) + "}");
  ASSERT_TRUE(driver_.stepUntil([this] { return cardDetail() != nullptr; }));
  EXPECT_EQ(arena().getCardEquip(card).size(), 2u);
  shot("arena_rival_card");
  tapWidget(cardDetail()->getLayout()->findWidget("bt_close"));
  ASSERT_TRUE(driver_.stepUntil([this] { return cardDetail() == nullptr; }));
  // Asking for the same card again opens the popup from the equipment already held: five frames
  // are enough, and the request count stays at one.
  body()->getController()->handEvent(msg::WornEquips, body(), card);
  driver_.step(5);
  EXPECT_NE(cardDetail(), nullptr);
  EXPECT_EQ(count(msg::WornEquips), 1);
  tapWidget(cardDetail()->getLayout()->findWidget("bt_close"));
  ASSERT_TRUE(driver_.stepUntil([this] { return cardDetail() == nullptr; }));

  body()->getController()->handEvent(msg::RivalEquips, body());
  ASSERT_TRUE(waitForReply(msg::RivalEquips));
  EXPECT_EQ(lastBody(msg::RivalEquips), R"({"rivalId":)" + rivalText + "}");
  EXPECT_TRUE(body()->isEquipmentOpen());

  // Each touch of the back button closes one level, first the equipment and then the formation.
  // Only at the list is the button hidden and do the two tab buttons take touches again.
  tapWidget(body()->getBackButton());
  EXPECT_FALSE(body()->isEquipmentOpen());
  EXPECT_TRUE(body()->isFormationOpen());
  tapWidget(body()->getBackButton());
  EXPECT_FALSE(body()->isFormationOpen());
  EXPECT_FALSE(body()->getBackButton()->isVisible());
  EXPECT_TRUE(body()->getFirstButton()->isTouchEnabled());
  EXPECT_TRUE(body()->getSecondButton()->isTouchEnabled());

  // The daily reward of rank 120.
  const int gems = role().getMyGem();
  const std::uint64_t coins = role().getMyMoney();
  tapWidget(body()->getLayout()->findWidget("Arena_get_reward_btn"));
  ASSERT_TRUE(waitForReply(msg::ArenaReward));
  EXPECT_EQ(lastBody(msg::ArenaReward), "{}");
  ASSERT_NE(confirmation(), nullptr);
  // The amounts in the message, 20 gems and 10000 coins, are the same ones that the balances must
  // grow by.
  EXPECT_EQ(confirmation()->getMessage(), "已领取宝石20金币10000排名越高每天可领取的奖励越高!");
  EXPECT_EQ(role().getMyGem(), gems + 20);
  EXPECT_EQ(role().getMyMoney(), coins + 10000);
  ASSERT_TRUE(answer(true));
  auto* reward = body()->getLayout()->findWidget<engine::Button>("Arena_get_reward_btn");
  EXPECT_FALSE(reward->isEnabled());
  EXPECT_FALSE(reward->isTouchEnabled());

  // A fight against the first rival, who stands above the veteran.
  const int rivalRank = arena().getMyEnemyData()[0]["ranking"].asInt();
  role().setMySpeedUp(4);
  tapWidget(inRow(0, "Hero_List_Item_Button"));
  ASSERT_NE(confirmation(), nullptr);
  EXPECT_EQ(confirmation()->getMessage(), "今日还可挑战2次,确定挑战吗?");
  ASSERT_TRUE(answer(true));
  ASSERT_TRUE(driver_.stepUntil([this] { return count(msg::ArenaFight) == 1; }));
  // JsonCpp keeps an object's members sorted by key, so "pay" comes before "rivalId" and the body
  // can be compared as plain text. A free fight sends pay as 0.
  EXPECT_EQ(lastBody(msg::ArenaFight), R"({"pay":0,"rivalId":)" + rivalText + "}");
  // The whole fight is played out before the result appears, hence the limit of 3000 frames.
  ASSERT_TRUE(driver_.stepUntil([] { return resultWidget("Result_Confirm") != nullptr; }, 3000));
  EXPECT_EQ(fightLayer()->getBattleType(), KvBattleLayer::BATTLE_ARENA);
  driver_.step(240);
  shot("arena_fight_result");
  tapWidget(resultWidget("Result_Confirm"));
  ASSERT_TRUE(driver_.stepUntil([] { return fightLayer() == nullptr; }));
  // Leaving the fight makes the client enter the arena a second time. The rank is read only after
  // that reply, since it is the server that tells the new one.
  ASSERT_TRUE(driver_.stepUntil([this] { return count(msg::ArenaEnter) == 2; }));
  EXPECT_EQ(lastBody(msg::ArenaEnter), R"({"pay":0})");
  ASSERT_TRUE(waitForReply(msg::ArenaEnter));
  driver_.step(60);
  // The winner takes the loser's place, so the rank is compared with the one read before the
  // fight. The two fights named in the confirmation have become one.
  EXPECT_EQ(arena().getMyRanking(), rivalRank);
  EXPECT_EQ(KvDataMgr::getInstance()->getMyDailyResetInfo()->getMyArenaFreeTimes(), 1);
  shot("arena_after_win");

  // The role comes from the server's answer to a new sign-in, so a reward that was added on the
  // client alone would show up as a difference here.
  const Json::Value again = signInAgain().role;
  EXPECT_EQ(again["gem"].asInt(), role().getMyGem());
  EXPECT_EQ(again["coin"].asUInt64(), role().getMyMoney());
}

}  // namespace
}  // namespace korve::test
