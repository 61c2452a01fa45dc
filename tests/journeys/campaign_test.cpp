/*
 * Plays the campaign map through its normal, elite and activity lists, from the touch on a stage
 * to the result screen and back. Tests shape the role before sign-in, open the map, and find
 * stages by the ids that the list buttons carry as tags. Where an outcome matters, a fight reply
 * is scripted before the touch that asks for it, with its result, stars and coins set by hand.
 * Checks then compare request bodies, energy, gems and progress with values read before the touch.
 * Helpers look up the map and the fight anew at each call, because both come and go with the
 * scene.
 */
#include <gtest/gtest.h>
#include <json/json.h>
#include <stdlib.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "app/hub/main_scene.h"
#include "app/scene_mgr.h"
#include "app/scenes/scene_controller.h"
#include "battle/fight/battle_layer.h"
#include "battle/map/battle_body.h"
#include "battle/map/battle_controller.h"
#include "battle/map/drop_pop.h"
#include "battle/map/show_time_pop.h"
#include "battle/map/stage_stars.h"
#include "battle/story/story_line.h"
#include "battle_model.h"
#include "data/data_mgr.h"
#include "data/hub_tags.h"
#include "data/message_ids.h"
#include "game_replies.h"
#include "journeys/veteran_fixture.h"
#include "net/network_mgr.h"
#include "platform/engine/widgets/text.h"
#include "ui/text.h"

namespace korve::test {
namespace {

// Friday 2027-01-15, 08:00 and 12:30 UTC: the second activity is open at the latter only.
constexpr std::int64_t kFridayMorning = 1'800'000'000;
// Four and a half hours are 16200 seconds, which gives 1800016200.
constexpr std::int64_t kFridayNoon = kFridayMorning + 4 * 3600 + 1800;

/// The veteran stands in the hub of the in-process sandbox and opens the campaign map.
class CampaignJourney : public VeteranJourney {
 protected:
  /// Signs in after `change` has been made to the role, and waits for the hub and its start-up requests.
  void enterHub(const std::function<void(sandbox::Role&)>& change) {
    ASSERT_NE(VeteranJourney::enterHub(change), nullptr);
    ASSERT_TRUE(waitForChain());
    driver_.step(60);
  }

  /// Touches the bottom bar's battle button and waits for the first list to fly in.
  KvBattleBody* openMap() {
    driver_.tap({160, 48});
    // Not a fatal assertion, since this function returns a value. If the map doesn't open, the
    // caller gets null.
    EXPECT_TRUE(driver_.stepUntil([] { return body() != nullptr && !items().empty(); }));
    settle();
    return body();
  }
  static KvBattleBody* body() {
    auto* hub = dynamic_cast<KvMainScene*>(KvSceneMgr::hubView());
    return hub ? dynamic_cast<KvBattleBody*>(hub->getChildByTag(tag::HubBattle)) : nullptr;
  }
  // A copy of the list as it stands now, empty while there is no map. The pointers are plain ones,
  // so fetch them again after the list has been rebuilt.
  static std::vector<engine::Widget*> items() {
    std::vector<engine::Widget*> shown;
    if (KvBattleBody* map = body(); map && map->getListview()) {
      for (const auto& item : map->getListview()->getItems()) shown.push_back(item);
    }
    return shown;
  }
  /// Lets the list items fly in.
  void settle() { driver_.step(60); }
  engine::Widget* inItem(std::size_t index, std::string_view name) {
    const std::vector<engine::Widget*> shown = items();
    // An index past the end gives null instead of reading outside the list, which the callers
    // report as a missing widget.
    return index < shown.size() ? shown[index]->findWidget(name) : nullptr;
  }
  void tapIn(std::size_t index, std::string_view name) {
    engine::Widget* widget = inItem(index, name);
    ASSERT_NE(widget, nullptr) << name << " of item " << index;
    driver_.tap(Driver::centreOf(*widget));
  }
  std::string textIn(std::size_t index, std::string_view name) {
    auto* label = dynamic_cast<engine::Text*>(inItem(index, name));
    return label ? label->getString() : "<missing>";
  }
  // City and stage buttons carry the id of their city or stage as the tag, so a tag of 23 goes
  // with a request for stage 23. The value -1 means that no such widget was found.
  static int tagIn(std::size_t index, std::string_view name) {
    const std::vector<engine::Widget*> shown = items();
    engine::Widget* widget = index < shown.size() ? shown[index]->findWidget(name) : nullptr;
    return widget ? widget->getTag() : -1;
  }

  // Counts the requests sent so far, not new ones. For an id that was already used, pass the
  // earlier count plus one, as the sweep test does for the heartbeat.
  bool waitForRequest(int id, int times = 1) {
    return driver_.stepUntil([this, id, times] { return count(id) >= times; }, 900);
  }

  static KvRoleInfo* role() { return KvDataMgr::getInstance()->getMyRoleInfo(); }
  /// The fight scene on screen; a sweep's has no tag.
  static KvBattleLayer* fightLayer() {
    for (engine::Node* child : engine::runningScene()->getChildren()) {
      if (auto* layer = dynamic_cast<KvBattleLayer*>(child)) return layer;
    }
    return nullptr;
  }
  static engine::Widget* resultWidget(std::string_view name) {
    KvBattleLayer* layer = fightLayer();
    engine::Widget* result = layer ? layer->getResultWidget() : nullptr;
    return result ? result->findWidget(name) : nullptr;
  }

  /// A stage-fight reply of the sandbox's own model, with the outcome, stars and coins a test wants.
  std::string fightReply(int stageId, bool won, int stars, int coin) {
    sandbox::World& world = sandbox_.world();
    // Held to the end of the method, because the server's own world is read and its random numbers
    // are drawn.
    const std::lock_guard lock(world.mutex());
    const sandbox::Role& veteran = *world.role("demo01", 7);
    std::vector<sandbox::Fighter> own = sandbox::ownSide(world, veteran);
    // For a defeat, one fighter alone faces the defenders of stage 270, whichever stage was asked
    // for, so that the steps shown suit a lost fight.
    if (!won) own.resize(1);
    sandbox::FightResult fight =
        sandbox::simulateFight(own, sandbox::stageDefenders(won ? stageId : 270), world.random());
    // Two steps are enough to reach the result screen.
    Json::Value& steps = fight.fightData["step"];
    // The steps are cut down in the fight itself, before it is copied into the reply below.
    if (steps.isArray() && steps.size() > 2) steps.resize(2);
    Json::Value reply;
    reply["code"] = 200;
    reply["data"]["fightData"] = fight.fightData;
    // The outcome and the stars replace those of the simulation, so a test gets exactly the result
    // it asked for.
    reply["data"]["fightData"]["result"] = won ? 1 : 0;
    reply["data"]["fightData"]["star"] = stars;
    Json::Value drop;
    drop["exp"] = 0;
    // Coins are the only drop; experience and gems stay at zero, so a change in those balances
    // can't come from this reply.
    drop["coin"] = coin;
    drop["gem"] = 0;
    drop["card"] = Json::arrayValue;
    drop["equip"] = Json::arrayValue;
    reply["data"]["dropout"] = drop;
    return sandbox::GameReplies::compact(reply);
  }
  static bool storyShown() {
    for (engine::Node* child : engine::runningScene()->getChildren()) {
      if (dynamic_cast<KvStoryLine*>(child)) return true;
    }
    return false;
  }
  /// Plays the fight at top speed until its result screen stands, reading through a stage's story by touch.
  bool playToResult() {
    int frame = 0;
    return driver_.stepUntil(
        [this, &frame] {
          // Counting starts at one, so the first touch comes at frame 30 and then at every
          // thirtieth, but only if a story is in the way.
          if (++frame % 30 == 0 && storyShown()) driver_.tap({320, 480});
          return resultWidget("Result_Confirm") != nullptr;
        },
        1500);
  }
  void confirmResult() {
    driver_.step(240);
    engine::Widget* confirm = resultWidget("Result_Confirm");
    ASSERT_NE(confirm, nullptr);
    driver_.tap(Driver::centreOf(*confirm));
    // The fight has to be gone and the list settled before a test reads items again, since they
    // belong to the map behind it.
    ASSERT_TRUE(driver_.stepUntil([] { return fightLayer() == nullptr; }));
    settle();
  }
};

TEST_F(CampaignJourney, AThreeStarWinOnTheFirstStageOpensTheSecond) {
  enterHub([](sandbox::Role& role) {
    role.city = 1;
    role.stage = 1;
    role.stars.clear();
  });
  // Taken before the map opens. The equal count further down shows that neither opening the map
  // nor entering the first city has asked for this role's stages.
  const int requestsBefore = count(msg::CityStages);
  openMap();
  EXPECT_EQ(lastBody(msg::CampaignProgress), "{}");
  ASSERT_EQ(items().size(), 1u);
  EXPECT_EQ(textIn(0, "ZEL_City_Item_Name"), "桃园");
  shot("campaign_city_list");

  // The tutorial's spotlights: the first city, then the first stage.
  driver_.tap({320, 635});
  settle();
  EXPECT_EQ(count(msg::CityStages), requestsBefore);
  ASSERT_EQ(tagIn(0, "ZEL_Stage_Button"), 1);
  const int energy = role()->getMyCurEnergy();
  const std::uint64_t gold = role()->getMyMoney();
  role()->setMySpeedUp(4);
  // Scripted before the touch that sends the request: a win with three stars and 800 coins.
  sandbox_.game().script(msg::StageFight, {sandbox::Scripted::Reply, fightReply(1, true, 3, 800)});
  driver_.tap({315, 644});
  ASSERT_TRUE(waitForRequest(msg::StageFight));
  EXPECT_EQ(lastBody(msg::StageFight), R"({"stageId":1})");
  // A stage of the normal list is fought without first asking how often it was fought today,
  // unlike the elite stage in a later test.
  EXPECT_EQ(count(msg::StageTimes), 0);

  ASSERT_TRUE(playToResult());
  EXPECT_EQ(role()->getMyCurEnergy(), energy - KvDataMgr::getInstance()->getStageInfo(1)->getCostEnergy());
  // The label is polled, not read once, because the result screen may stand before the final
  // amount is shown.
  ASSERT_TRUE(driver_.stepUntil(
      [] {
        auto* coins = dynamic_cast<engine::Text*>(resultWidget("coin_value"));
        return coins && coins->getString() == "800";
      },
      1200));
  for (const char* star : {"star_1", "star_2", "star_3"}) EXPECT_TRUE(resultWidget(star)->isVisible()) << star;
  EXPECT_EQ(role()->getMyMoney(), gold + 800);
  confirmResult();

  // The newest stage heads the list: stage 2 is now the first item, without stars, and stage 1 has
  // moved to second place with all three.
  ASSERT_EQ(tagIn(0, "ZEL_Stage_Button"), 2);
  EXPECT_EQ(tagIn(1, "ZEL_Stage_Button"), 1);
  for (const char* star : {"Star_1", "Star_2", "Star_3"}) EXPECT_TRUE(inItem(1, star)->isVisible()) << star;
  EXPECT_FALSE(inItem(0, "Star_1")->isVisible());
  shot("campaign_stage_list");
}

TEST_F(CampaignJourney, ALostFightSpendsTheEnergyAndLeavesTheProgress) {
  enterHub([](sandbox::Role&) {});
  openMap();
  // This role has come as far as city 3 and stage 27, and both lists put the furthest first.
  ASSERT_EQ(tagIn(0, "ZEL_City_Button"), 3);
  tapIn(0, "ZEL_City_Button");
  ASSERT_TRUE(waitForRequest(msg::CityStages));
  settle();
  ASSERT_EQ(tagIn(0, "ZEL_Stage_Button"), 27);
  const int energy = role()->getMyCurEnergy();
  role()->setMySpeedUp(4);
  // The reply reports a defeat without stars or coins. The energy is still charged at the table's
  // price, and stage 27 stays the furthest.
  sandbox_.game().script(msg::StageFight, {sandbox::Scripted::Reply, fightReply(27, false, 0, 0)});
  tapIn(0, "ZEL_Stage_Button");
  ASSERT_TRUE(playToResult());
  driver_.step(60);
  EXPECT_NE(driver_.findByText(text("str_battle_failed_hint1", "很遗憾,您战败了...")), nullptr);
  for (const char* star : {"star_1", "star_2", "star_3"}) EXPECT_FALSE(resultWidget(star)->isVisible()) << star;
  EXPECT_EQ(role()->getMyCurEnergy(), energy - KvDataMgr::getInstance()->getStageInfo(27)->getCostEnergy());
  confirmResult();
  EXPECT_EQ(role()->getMyStage(), 27);
  EXPECT_EQ(tagIn(0, "ZEL_Stage_Button"), 27);
}

TEST_F(CampaignJourney, AnEliteStageWithoutFreeFightsIsPaidWithGems) {
  enterHub([](sandbox::Role&) {});
  ASSERT_NE(openMap(), nullptr);
  // The second button switches the map to the elite list, where cities start again at 1.
  driver_.tap(Driver::centreOf(*body()->getSecondButton()));
  settle();
  ASSERT_EQ(tagIn(0, "ZEL_City_Button"), 1);
  tapIn(0, "ZEL_City_Button");
  settle();
  ASSERT_EQ(tagIn(2, "ZEL_Stage_Button"), 276);
  // A record of the tables lives for the frame only.
  const KvStageInfo* stage = KvDataMgr::getInstance()->getStageInfo(276);
  ASSERT_NE(stage, nullptr);
  ASSERT_EQ(stage->getDailyLimit(), 3);
  // Copied out at once, as the record must not be read after frames have been stepped.
  const int price = stage->getCostGem();
  const int gems = role()->getMyGem();
  // Three fights already made against a daily limit of three leave 3 - 3 = 0 free ones, so the
  // game must ask for gems. The same zero is found in the times map at the end.
  sandbox_.game().script(msg::StageTimes, {sandbox::Scripted::Reply, R"({"code":200,"data":{"recentTimes":3}})"});
  tapIn(2, "ZEL_Stage_Button");
  ASSERT_TRUE(waitForRequest(msg::StageTimes));
  EXPECT_EQ(lastBody(msg::StageTimes), R"({"stageId":276})");
  ASSERT_TRUE(driver_.stepUntil([this] { return confirmation() != nullptr; }));
  ASSERT_NE(confirmation(), nullptr);
  EXPECT_EQ(confirmation()->getMessage(), text("str_hint_stage_gem", "use gem %d", price));
  // Nothing is sent until the player agrees, and the request then carries pay as 1.
  EXPECT_EQ(count(msg::StageFight), 0);
  ASSERT_TRUE(answer(true));
  ASSERT_TRUE(waitForRequest(msg::StageFight));
  EXPECT_EQ(lastBody(msg::StageFight), R"({"pay":1,"stageId":276})");
  ASSERT_TRUE(driver_.stepUntil([] { return fightLayer() != nullptr; }));
  EXPECT_EQ(role()->getMyGem(), gems - price);
  EXPECT_EQ(KvDataMgr::getInstance()->getMyDailyResetInfo()->timesMap.at(276), 0);
}

TEST_F(CampaignJourney, ASweepFightsFiveTimesAndItsCoolDownIsEndedWithGems) {
  enterHub([](sandbox::Role&) {});
  openMap();
  tapIn(0, "ZEL_City_Button");
  settle();
  // The furthest stage, 27, comes first, so the item at index 4 is stage 27 - 4 = 23.
  ASSERT_EQ(tagIn(4, "ZEL_Stage_Button"), 23);
  const int energy = role()->getMyCurEnergy();
  // Heartbeats have been sent before this point, so the wait below looks for one more than this
  // count.
  const int heartbeats = count(msg::Heartbeat);
  tapIn(4, "bt_sweep");
  ASSERT_TRUE(driver_.stepUntil([this] { return confirmation() != nullptr; }));
  EXPECT_EQ(confirmation()->getMessage(), "扫荡5次");
  EXPECT_TRUE(waitForRequest(msg::Heartbeat, heartbeats + 1)) << "every sweep asks for the clock";
  ASSERT_TRUE(answer(true));
  // GoogleTest evaluates the streamed text only when the assertion fails. It then lists the ids
  // requested since sign-in, the toast, and whether the confirmation is still open.
  ASSERT_TRUE(waitForRequest(msg::Sweep)) << [this] {
    std::string ids;
    for (const auto& r : afterSignIn()) ids += std::to_string(r.id) + " ";
    return ids + " toast " + toastText() + (confirmation() ? " confirm still there" : " no confirm");
  }();
  EXPECT_EQ(lastBody(msg::Sweep), R"({"stageId":23})");
  ASSERT_TRUE(driver_.stepUntil([] { return resultWidget("Result_Confirm") != nullptr; }, 600));
  driver_.step(60);
  for (int fight = 1; fight <= 5; ++fight) {
    EXPECT_NE(driver_.findByText(formatText("第%d次战斗结果", fight)), nullptr) << fight;
  }
  // One request stands for five fights, and the energy is charged for all five.
  EXPECT_EQ(role()->getMyCurEnergy(), energy - 5 * KvDataMgr::getInstance()->getStageInfo(23)->getCostEnergy());
  confirmResult();

  const int gems = role()->getMyGem();
  // The same button now meets the cool-down: instead of the confirmation, a popup with a countdown
  // comes up.
  tapIn(4, "bt_sweep");
  KvShowTimePop* coolDown = nullptr;
  // The condition stores the popup it finds in the variable outside, so the pointer is set by the
  // time the wait succeeds.
  ASSERT_TRUE(driver_.stepUntil([&coolDown] {
    coolDown = engine::runningScene()->getChildByTag<KvShowTimePop>(KvShowTimePop::TAG_POPUP);
    return coolDown != nullptr;
  }));
  EXPECT_EQ(coolDown->getMessageLabel()->getText(), "扫荡冷却中,花费10宝石解除冻结!");
  EXPECT_EQ(confirmation(), nullptr);
  // Seventy frames are a little over one second at 60 frames a second, enough for a countdown of
  // ten minutes to show 09:59.
  driver_.step(70);
  EXPECT_EQ(coolDown->getCountdownLabel()->getText(), "09:59");
  shot("campaign_sweep_cool_down");
  driver_.tap(Driver::centreOf(*coolDown->getRemoveFreezeButton()));
  ASSERT_TRUE(waitForRequest(msg::SweepCoolDown));
  EXPECT_EQ(lastBody(msg::SweepCoolDown), "{}");
  ASSERT_TRUE(driver_.stepUntil([this] { return toastText() == "解冻成功!"; }));
  EXPECT_EQ(role()->getMyGem(), gems - 10);
  EXPECT_EQ(engine::runningScene()->getChildByTag(KvShowTimePop::TAG_POPUP), nullptr);
  // Paying ends the cool-down and closes the popup, but the touch that led to it is not carried
  // out afterwards.
  EXPECT_EQ(count(msg::Sweep), 1) << "the sweep starts only when asked again";
}

class ActivityJourney : public CampaignJourney {
 protected:
  // The constructor runs before SetUp and the sign-in, so the client meets the Friday noon clock
  // from its first reply on.
  ActivityJourney() { sandbox_.setTime(kFridayNoon); }
};

TEST_F(ActivityJourney, OpenActivitiesComeFirstAndTheirStagesFightAndPreviewTheirDrops) {
  enterHub([](sandbox::Role&) {});
  openMap();
  // The number of requests so far, compared again after the tab is opened to show that the list is
  // built without asking the server.
  const std::size_t before = afterSignIn().size();
  driver_.tap(Driver::centreOf(*body()->getThirdButton()));
  settle();
  EXPECT_EQ(afterSignIn().size(), before) << "the activity list asks nothing";
  ASSERT_EQ(items().size(), 4u);
  EXPECT_EQ(tagIn(0, "ZEL_City_Button"), 2) << "the open activity first";
  // The other three are listed after the open one, with their buttons closed to touches.
  for (std::size_t i = 1; i < 4; ++i) EXPECT_FALSE(inItem(i, "ZEL_City_Button")->isTouchEnabled()) << i;
  EXPECT_EQ(dynamic_cast<engine::Text*>(inItem(0, "ZEL_City_Time_Hint"))->getTextColor(),
            (engine::Color{24, 245, 123, 255}));
  shot("campaign_activity_tab");

  tapIn(1, "ZEL_City_Button");
  driver_.step(30);
  EXPECT_EQ(items().size(), 4u) << "a closed activity ignores touches";
  tapIn(0, "ZEL_City_Button");
  settle();
  ASSERT_EQ(tagIn(0, "ZEL_Stage_Button"), 331);

  tapIn(0, "bt_drop");
  KvDropPop* drops = nullptr;
  ASSERT_TRUE(driver_.stepUntil([&drops] {
    for (engine::Node* child : engine::runningScene()->getChildren()) {
      // The assignment inside the condition is intended: it keeps the popup when the cast succeeds
      // and leaves null after a child of another type.
      if ((drops = dynamic_cast<KvDropPop*>(child))) return true;
    }
    return false;
  }));
  EXPECT_EQ(drops->getTitle()->getString(), "本关可能掉落");
  driver_.step(10);
  shot("campaign_drop_preview");
  // Closing may destroy the popup, so it is watched through a weak reference and the plain pointer
  // is not used again. Either outcome is accepted: the object is gone, or it has left its parent.
  const engine::WeakRef<KvDropPop> shown = drops;
  driver_.tap({320, 100});
  driver_.step();
  EXPECT_TRUE(!shown || !shown->getParent()) << "a touch outside closes it";

  tapIn(0, "ZEL_Stage_Button");
  ASSERT_TRUE(waitForRequest(msg::ActivityFight));
  // Both ids come from tags checked above: 2 from the activity's button and 331 from the stage's.
  // An activity stage uses a request of its own instead of the normal stage fight.
  EXPECT_EQ(lastBody(msg::ActivityFight), R"({"activityId":2,"stageId":331})");
  ASSERT_TRUE(driver_.stepUntil([] { return fightLayer() != nullptr; }));
}

}  // namespace
}  // namespace korve::test
