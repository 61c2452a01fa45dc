/*
 * Checks how the campaign's controller answers the map: from known data, with a server request, or
 * with a toast or question. A StageTimes event chooses the stage, and StageFight and Sweep then
 * act on that choice, so most tests begin with it. Answers arrive at the recorder as message ids,
 * while a request shows as a handler in the network manager. Progress, package sizes and daily
 * counts are read from the shared data manager, which the tests fill beforehand.
 */
#include "battle/map/battle_controller.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/app_fixture.h"
#include "data/data_mgr.h"
#include "data/message_ids.h"
#include "net/network_mgr.h"
#include "ui/text.h"

namespace korve::test {
namespace {

/// Keeps what the controller reports.
class Recorder : public KvMessageCB {
 public:
  // Keeps the ids in order of arrival, so a test can compare the whole sequence at once.
  void updateUI(int messageId, const std::string& /*text*/) override { results.push_back(messageId); }
  std::vector<int> results;
};

class StageController : public AppTest {
 protected:
  // The scene becomes the controller's parent, as the map is in use, so a test can later remove it
  // in the same way.
  void SetUp() override {
    AppTest::SetUp();
    controller_ = KvBattleController::create();
    scene()->addChild(controller_);
  }
  void TearDown() override {
    for (int id : {msg::StageTimes, msg::StageFight, msg::Sweep}) KvNetworkMgr::getInstance()->unRegisterHandler(id);
    AppTest::TearDown();
  }
  static KvRoleInfo& role() { return *KvDataMgr::getInstance()->getMyRoleInfo(); }
  // Hands out the live map of daily counts. An entry means that the stage's count is known, even
  // when it is 0; a missing entry makes the controller ask the server for a limited stage.
  static std::map<int, int>& times() { return KvDataMgr::getInstance()->getMyDailyResetInfo()->timesMap; }
  /// Chooses the stage as the map does before a fight; a daily-limited stage needs its count known.
  void choose(int stageId) {
    controller_->handEvent(msg::StageTimes, &recorder_, stageId);
    // Drops the answer to the choice itself, so results holds just what the test causes
    // afterwards.
    recorder_.results.clear();
  }

  engine::Ref<KvBattleController> controller_;
  Recorder recorder_;
};

TEST_F(StageController, AWinMovesTheProgressOfItsOwnCampaignOnly) {
  // One fight: the stage fought, the role's progress before it, the result (1 for a win, 0 for a
  // defeat), the expected reports and the progress after it.
  struct Case {
    const char* what;
    int stage, city, current, eliteCity, eliteStage, result;
    std::vector<int> passed;
    int cityAfter, stageAfter, eliteCityAfter, eliteStageAfter;
  };
  // Winning stage 11, the last of city 1, moves the role to city 2 and stage 12. Stage 275 ends
  // city 25 (25 x 11), so the progress stays there although the same id 22 is reported. On the
  // elite side 277 leads to 278, and 280 ends elite city 1 and opens city 2 at 281. The normal and
  // elite values never move together.
  const Case cases[] = {
      {"the next stage of the city", 5, 1, 5, 1, 277, 1, {23}, 1, 6, 1, 277},
      {"the city's last stage opens the next city", 11, 1, 11, 1, 277, 1, {22}, 2, 12, 1, 277},
      {"the last city's last stage stays", 275, 25, 275, 1, 277, 1, {22}, 25, 275, 1, 277},
      {"an earlier stage again", 3, 1, 5, 1, 277, 1, {24}, 1, 5, 1, 277},
      {"a defeat", 5, 1, 5, 1, 277, 0, {}, 1, 5, 1, 277},
      {"an elite stage", 277, 1, 5, 1, 277, 1, {23}, 1, 5, 1, 278},
      {"an elite city's last stage", 280, 1, 5, 1, 280, 1, {22}, 1, 5, 2, 281},
  };
  for (const Case& c : cases) {
    // Each case sets all four values again, because a win in the case before may have moved them.
    role().setMyCity(c.city);
    role().setMyStage(c.current);
    role().setMyEliteCity(c.eliteCity);
    role().setMyEliteStage(c.eliteStage);
    // Makes the count known, so that choosing an elite stage needs no server.
    times()[c.stage] = 1;
    choose(c.stage);
    // Stands in for the fight scene's report; no fight is played.
    controller_->updateFightResult(c.result);
    EXPECT_EQ(recorder_.results, c.passed) << c.what;
    EXPECT_EQ(role().getMyCity(), c.cityAfter) << c.what;
    EXPECT_EQ(role().getMyStage(), c.stageAfter) << c.what;
    EXPECT_EQ(role().getMyEliteCity(), c.eliteCityAfter) << c.what;
    EXPECT_EQ(role().getMyEliteStage(), c.eliteStageAfter) << c.what;
  }
}

TEST_F(StageController, AnswersFromWhatTheClientKnowsWithoutAsking) {
  // Progress known, stars of stage 1 on a fresh role, a stage without a daily limit, a limited one already counted.
  role().setMyCity(1);
  role().setMyStage(1);
  role().setMyEliteCity(1);
  role().setMyEliteStage(276);
  controller_->handEvent(msg::CampaignProgress, &recorder_);
  controller_->handEvent(msg::CityStages, &recorder_, 1);
  controller_->handEvent(msg::StageTimes, &recorder_, 4);
  // A count of 0 is still a known count: the entry, not its value, spares the request.
  times()[276] = 0;
  controller_->handEvent(msg::StageTimes, &recorder_, 276);
  controller_->handEvent(msg::ActivityList, &recorder_);
  // The id 342 appears twice, once for the unlimited stage 4 and once for stage 276 with its known
  // count.
  EXPECT_EQ(recorder_.results, (std::vector<int>{340, 341, 342, 342, 400}));
  EXPECT_FALSE(KvNetworkMgr::getInstance()->hasHandler(msg::StageTimes));
  EXPECT_EQ(controller_->getStageID(), 276);
  EXPECT_EQ(controller_->getCityID(), 1);
}

TEST_F(StageController, AStageWithoutItsRowAsksNothingAndFightsNothing) {
  controller_->handEvent(msg::StageTimes, &recorder_, 9999);
  // The refused choice leaves this new controller without a stage, so neither a fight nor a sweep
  // has anything to start from.
  controller_->handEvent(msg::StageFight, &recorder_);
  controller_->handEvent(msg::Sweep, &recorder_);
  EXPECT_TRUE(recorder_.results.empty());
  for (int id : {msg::StageTimes, msg::StageFight, msg::Sweep}) {
    EXPECT_FALSE(KvNetworkMgr::getInstance()->hasHandler(id)) << id;
  }
  EXPECT_EQ(confirmation(), nullptr);
}

TEST_F(StageController, AFightNeedsEnergyAndRoomForFiveCards) {
  choose(4);
  // One energy short of the stage's cost, so the energy check alone decides.
  role().setMyCurEnergy(KvDataMgr::getInstance()->getStageInfo(4)->getCostEnergy() - 1);
  controller_->handEvent(msg::StageFight, &recorder_);
  EXPECT_EQ(toastText(), text("str_hint_stage_energy_no", "not enough energy"));
  EXPECT_FALSE(KvNetworkMgr::getInstance()->hasHandler(msg::StageFight));

  // Exactly five free card slots are not enough: owned cards + 5 must stay below the package size.
  role().setMyCurEnergy(100);
  // With no card owned, 0 + 5 < 5 fails and the question appears; with a size of 6 further down, 0
  // + 5 < 6 holds and the fight is requested.
  role().setMyCardTotalPackageSize(5);
  controller_->handEvent(msg::StageFight, &recorder_);
  ASSERT_NE(confirmation(), nullptr);
  EXPECT_EQ(confirmation()->getMessage(), text("str_card_package_full", "卡包快满了,请先去清理!"));
  EXPECT_FALSE(KvNetworkMgr::getInstance()->hasHandler(msg::StageFight));
  // Closes the question without OK, so that the null check after the next attempt speaks for that
  // attempt alone.
  ASSERT_TRUE(answer(false));

  role().setMyCardTotalPackageSize(6);
  // Gives the equipment ample room, leaving the card count as the deciding check.
  role().setMyEquipTotalPackageSize(50);
  controller_->handEvent(msg::StageFight, &recorder_);
  EXPECT_EQ(confirmation(), nullptr);
  EXPECT_TRUE(KvNetworkMgr::getInstance()->hasHandler(msg::StageFight));
}

TEST_F(StageController, OkOnAFullPackageClosesTheMapAndItsControllerWithIt) {
  // The OK removes the map, and the controller with it, while the controller's own confirmation runs.
  struct Full {
    const char* what;
    int cardSize, equipSize;
  };
  // Each case fills one package and leaves room in the other, so both questions are tried on their
  // own.
  for (const Full& full : {Full{"cards", 5, 50}, Full{"equipment", 50, 2}}) {
    // Weak references do not keep the objects alive: the scene holds the map and the map holds the
    // controller, so removing the map can really destroy both.
    engine::WeakRef<engine::Node> map = engine::Node::create();
    scene()->addChild(map.get());
    engine::WeakRef<KvBattleController> held = KvBattleController::create();
    map->addChild(held.get());
    held->handEvent(msg::StageTimes, &recorder_, 4);
    role().setMyCurEnergy(100);
    role().setMyCardTotalPackageSize(full.cardSize);
    role().setMyEquipTotalPackageSize(full.equipSize);
    held->handEvent(msg::StageFight, &recorder_);
    ASSERT_NE(confirmation(), nullptr) << full.what;
    ASSERT_TRUE(answer(true)) << full.what;
    driver_.step();
    // Lets go of what the frame pool still holds; the controller's end could not be observed
    // before that.
    engine::drainFramePool();
    // The map may be destroyed or merely detached, but the controller has to be gone altogether.
    EXPECT_FALSE(map && map->getParent()) << full.what;
    EXPECT_EQ(held.get(), nullptr) << full.what;
    EXPECT_FALSE(KvNetworkMgr::getInstance()->hasHandler(msg::StageFight)) << full.what;
  }
}

TEST_F(StageController, ASweepThatFreeFightsCannotCoverAsksOnlyForItsGems) {
  role().setMyCurEnergy(200);
  role().setMyCardTotalPackageSize(50);
  role().setMyEquipTotalPackageSize(50);
  role().setMySweepTimesPerBattle(5);
  role().setMyGem(100);
  KvDataMgr::getInstance()->getMyServerTime()->setserverTime(100000);  // the cool-down is long over
  const int price = KvDataMgr::getInstance()->getStageInfo(276)->getCostGem();
  // Two free fights against five for a sweep leave three to pay for, so the question names 3 x
  // price. The count is set before the choice, which then needs no server.
  times()[276] = 2;
  choose(276);
  controller_->handEvent(msg::Sweep, &recorder_);
  ASSERT_NE(confirmation(), nullptr);
  EXPECT_EQ(confirmation()->getMessage(), formatText("特殊关卡剩余免费次数不够,需要花费%ld宝石扫荡!", long{3 * price}));
  EXPECT_EQ(controller_->getSweepCount(), 3);
  ASSERT_TRUE(answer(true));
  // Agreeing to the gems starts the sweep at once, without the plain question a free sweep asks.
  EXPECT_EQ(confirmation(), nullptr) << "no second question";
  EXPECT_TRUE(KvNetworkMgr::getInstance()->hasHandler(msg::Sweep));
  EXPECT_EQ(controller_->getGemPayment(), 3 * price);

  // Free fights that suffice still ask for the sweep itself.
  KvNetworkMgr::getInstance()->unRegisterHandler(msg::Sweep);
  // Five free fights cover all five, so gems are not mentioned.
  times()[276] = 5;
  controller_->handEvent(msg::Sweep, &recorder_);
  ASSERT_NE(confirmation(), nullptr);
  EXPECT_EQ(confirmation()->getMessage(), "扫荡5次");
}

TEST_F(StageController, TheAcceptedDailySyncForgetsTheFreeFightsOfYesterday) {
  KvDataMgr* data = KvDataMgr::getInstance();
  times()[276] = 0;
  // The reply has to be stored before the sync is triggered, since the sync works on the stored
  // message.
  data->setMessageDataByID(msg::DailySync, R"({"code":500,"data":{}})");
  KvNetworkMgr::getInstance()->syncWitherServer(msg::DailySync, "");
  EXPECT_EQ(times().size(), 1u) << "a refused sync changes nothing";
  data->setMessageDataByID(msg::DailySync, R"({"code":200,"data":{"gem":5}})");
  KvNetworkMgr::getInstance()->syncWitherServer(msg::DailySync, "");
  EXPECT_TRUE(times().empty());
  // The stage asks the server again instead of asking for gems.
  controller_->handEvent(msg::StageTimes, &recorder_, 276);
  EXPECT_TRUE(recorder_.results.empty());
  EXPECT_TRUE(KvNetworkMgr::getInstance()->hasHandler(msg::StageTimes));
}

TEST_F(StageController, TheFightSceneListenerOutlivesNoController) {
  // The map, and its controller with it, may be gone before the result screen closes.
  role().setMyCity(1);
  role().setMyStage(5);
  choose(5);
  // A copy of the callback that outlives the controller, as the one held by a fight scene may.
  const std::function<void(int)> listener = controller_->getResultListener();
  // Detaching it, dropping the fixture's reference and draining the pool together end the
  // controller; any one of them left out could keep it alive.
  controller_->removeFromParent();
  controller_ = nullptr;
  engine::drainFramePool();
  listener(1);
  // A live controller would have moved the role on to stage 6 after this win.
  EXPECT_EQ(role().getMyStage(), 5);
  EXPECT_TRUE(recorder_.results.empty());
}

}  // namespace
}  // namespace korve::test
