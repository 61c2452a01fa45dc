#include <gtest/gtest.h>
#include <json/json.h>
#include <stdlib.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "app/app_fixture.h"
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
#include "net/network_mgr.h"
#include "platform/engine/widgets/text.h"
#include "support/sandbox_servers.h"
#include "ui/text.h"

namespace korve::test {
namespace {

// Friday 2027-01-15, 08:00 and 12:30 UTC: the second activity is open at the latter only.
constexpr std::int64_t kFridayMorning = 1'800'000'000;
constexpr std::int64_t kFridayNoon = kFridayMorning + 4 * 3600 + 1800;

/// The veteran signs in to server 7 of the in-process sandbox, stands in the hub and opens the campaign map.
class CampaignJourney : public AppTest {
 protected:
  void TearDown() override {
    KvNetworkMgr::getInstance()->stopSocket();
    driver_.step();
    AppTest::TearDown();
  }

  /// Signs in after `change` has been made to the role, and waits for the hub and its start-up requests.
  void enterHub(const std::function<void(sandbox::Role&)>& change) {
    sandbox::World& world = sandbox_.world();
    std::string token;
    {
      const std::lock_guard lock(world.mutex());
      ASSERT_EQ(world.login("demo01", "demo01", token), 200);
      sandbox::Role* role = world.role("demo01", 7);
      ASSERT_NE(role, nullptr);
      role->energySince = sandbox_.now();
      change(*role);
    }
    const std::string login = R"({"code":200,"taken":")" + token +
                              R"(","svrs":[{"id":7,"name":"七区","ip":"127.0.0.1","port":)" +
                              std::to_string(sandbox_.game().port()) + "}]}";
    KvDataMgr::getInstance()->setMessageDataByID(msg::LoginReply, login);
    KvDataMgr::getInstance()->setServerIndex(7);
    KvSceneController::getInstance()->startGame();
    ASSERT_TRUE(driver_.stepUntil([] { return dynamic_cast<KvMainScene*>(KvSceneMgr::hubView()) != nullptr; }));
    ASSERT_TRUE(driver_.stepUntil([this] { return count(msg::Heartbeat) >= 1; }, 1200));
    driver_.step(60);
  }

  /// Touches the bottom bar's battle button and waits for the first list to fly in.
  KvBattleBody* openMap() {
    driver_.tap({160, 48});
    EXPECT_TRUE(driver_.stepUntil([this] { return body() != nullptr && !items().empty(); }));
    settle();
    return body();
  }
  static KvBattleBody* body() {
    auto* hub = dynamic_cast<KvMainScene*>(KvSceneMgr::hubView());
    return hub ? dynamic_cast<KvBattleBody*>(hub->getChildByTag(tag::HubBattle)) : nullptr;
  }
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
  static int tagIn(std::size_t index, std::string_view name) {
    const std::vector<engine::Widget*> shown = items();
    engine::Widget* widget = index < shown.size() ? shown[index]->findWidget(name) : nullptr;
    return widget ? widget->getTag() : -1;
  }

  /// The requests after the sign-in's start-up, in the order the server read them.
  std::vector<sandbox::Received> requests() const { return sandbox_.received(); }
  int count(int id) const {
    const std::vector<sandbox::Received> all = requests();
    return static_cast<int>(std::count_if(all.begin(), all.end(), [id](const auto& r) { return r.id == id; }));
  }
  std::string lastBody(int id) const {
    const std::vector<sandbox::Received> all = requests();
    for (auto r = all.rbegin(); r != all.rend(); ++r) {
      if (r->id == id) return r->body;
    }
    return "<none>";
  }
  bool waitForRequest(int id, int times = 1) {
    return driver_.stepUntil([this, id, times] { return count(id) >= times; }, 900);
  }

  static KvRoleInfo* role() { return KvDataMgr::getInstance()->getMyRoleInfo(); }
  static KvBattleLayer* fightLayer() {
    return engine::runningScene()->getChildByTag<KvBattleLayer>(KvBattleLayer::kTag);
  }
  static engine::Widget* resultWidget(std::string_view name) {
    KvBattleLayer* layer = fightLayer();
    engine::Widget* result = layer ? layer->getResultWidget() : nullptr;
    return result ? result->findWidget(name) : nullptr;
  }

  /// A stage-fight reply of the sandbox's own model, with the outcome, stars and coins a test wants.
  std::string fightReply(int stageId, bool won, int stars, int coin) {
    sandbox::World& world = sandbox_.world();
    const std::lock_guard lock(world.mutex());
    const sandbox::Role& veteran = *world.role("demo01", 7);
    std::vector<sandbox::Fighter> own = sandbox::ownSide(world, veteran);
    if (!won) own.resize(1);
    sandbox::FightResult fight =
        sandbox::simulateFight(own, sandbox::stageDefenders(won ? stageId : 270), world.random());
    // Two steps are enough to reach the result screen.
    Json::Value& steps = fight.fightData["step"];
    if (steps.isArray() && steps.size() > 2) steps.resize(2);
    Json::Value reply;
    reply["code"] = 200;
    reply["data"]["fightData"] = fight.fightData;
    reply["data"]["fightData"]["result"] = won ? 1 : 0;
    reply["data"]["fightData"]["star"] = stars;
    Json::Value drop;
    drop["exp"] = 0;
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
    ASSERT_TRUE(driver_.stepUntil([] { return fightLayer() == nullptr; }));
    settle();
  }

  void shot(const std::string& name) {
    const char* folder = getenv("KORVE_SCREENSHOTS");
    const std::string path = (folder && *folder ? std::string(folder) + "/" : driver_.writablePath()) + name + ".png";
    EXPECT_TRUE(driver_.screenshot(path)) << path;
  }

  SandboxServers sandbox_{1, kFridayMorning};
};

TEST_F(CampaignJourney, AThreeStarWinOnTheFirstStageOpensTheSecond) {
  enterHub([](sandbox::Role& role) {
    role.city = 1;
    role.stage = 1;
    role.stars.clear();
  });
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
  sandbox_.game().script(msg::StageFight, {sandbox::Scripted::Reply, fightReply(1, true, 3, 800)});
  driver_.tap({315, 644});
  ASSERT_TRUE(waitForRequest(msg::StageFight));
  EXPECT_EQ(lastBody(msg::StageFight), R"({"stageId":1})");
  EXPECT_EQ(count(msg::StageTimes), 0);

  ASSERT_TRUE(playToResult());
  EXPECT_EQ(role()->getMyCurEnergy(), energy - KvDataMgr::getInstance()->getStageInfo(1)->getCostEnergy());
  ASSERT_TRUE(driver_.stepUntil(
      [] {
        auto* coins = dynamic_cast<engine::Text*>(resultWidget("coin_value"));
        return coins && coins->getString() == "800";
      },
      1200));
  for (const char* star : {"star_1", "star_2", "star_3"}) EXPECT_TRUE(resultWidget(star)->isVisible()) << star;
  EXPECT_EQ(role()->getMyMoney(), gold + 800);
  confirmResult();

  ASSERT_EQ(tagIn(0, "ZEL_Stage_Button"), 2);
  EXPECT_EQ(tagIn(1, "ZEL_Stage_Button"), 1);
  for (const char* star : {"Star_1", "Star_2", "Star_3"}) EXPECT_TRUE(inItem(1, star)->isVisible()) << star;
  EXPECT_FALSE(inItem(0, "Star_1")->isVisible());
  shot("campaign_stage_list");
}

}  // namespace
}  // namespace korve::test
