/*
 * Takes a new account from the login screen through hero creation and the built-in fight to the
 * hub. createHero drives the screens up to the battle; then the test alternates between
 * tapThroughStory and waits on the fight's step index, with stories at steps 0, 3 and 6. The
 * lookup helpers ask for the current screen at each call and give null when it is not the wanted
 * one. That lets the waits poll them across scene changes.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include "app/application_facade.h"
#include "app/hub/main_scene.h"
#include "app/scene_mgr.h"
#include "app/scenes/login_mediator.h"
#include "app/scenes/login_ui.h"
#include "app/scenes/select_hero_scene.h"
#include "app/scenes/splash.h"
#include "battle/fight/battle_layer.h"
#include "battle/fight/card.h"
#include "battle/fight/card_matrix.h"
#include "battle/story/first_story_scene.h"
#include "battle/story/story_line.h"
#include "data/data_mgr.h"
#include "data/message_ids.h"
#include "data/records/role_info.h"
#include "data/sentinels.h"
#include "framework/facade.h"
#include "net/account_login.h"
#include "net/network_mgr.h"
#include "platform/engine/scene/stage.h"
#include "platform/engine/widgets/text.h"
#include "quests/guide_helper.h"
#include "support/driver.h"
#include "support/sandbox_servers.h"

namespace korve::test {
namespace {

/// A new player registers, creates a hero and watches the prologue fight, by touch, against the sandbox.
class PrologueJourney : public ::testing::Test {
 protected:
  // The old data manager goes first, so the journey starts without data from an earlier test. Both
  // server addresses must point at the sandbox before the login screen is used.
  void SetUp() override {
    KvDataMgr::destroyInstance();
    gRookieGuideEnabled = false;
    KvApplicationFacade::getInstance();
    KvAccountServer::set("127.0.0.1", std::to_string(sandbox_.accountPort()));
    KvResourceServer::set("127.0.0.1", sandbox_.resourcePort());
  }
  // The socket stops before the data manager is destroyed, with one frame stepped in between. The
  // addresses and the guide flag are global and would otherwise carry over into later tests.
  void TearDown() override {
    KvNetworkMgr::getInstance()->stopSocket();
    driver_.step();
    KvAccountServer::set("127.0.0.1", "5005");
    KvResourceServer::set("127.0.0.1", 1212);
    gRookieGuideEnabled = false;
    KvRookieGuideHelper::destroyInstance();
    KvDataMgr::destroyInstance();
  }

  /// Steps in real time too, for what the servers answer on their own threads.
  bool waitFor(const std::function<bool()>& done, int frames = 1200) {
    // The condition is checked before each step, so one that already holds costs no frame. The
    // sleeps give the server threads real time: 1200 frames of 200 microseconds are at least 0.24
    // seconds. A timeout records a failure and also returns false, so callers can stop.
    for (int frame = 0; frame < frames; ++frame) {
      if (done()) return true;
      driver_.step();
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    ADD_FAILURE() << "timed out";
    return false;
  }

  static KvLoginMediator* login() {
    KORVE::Facade* facade = KORVE::Facade::getInstance();
    return facade ? dynamic_cast<KvLoginMediator*>(facade->retrieveMediator(KvLoginMediator::NAME)) : nullptr;
  }
  static KvSelectHeroScene* selectHero() {
    // The hero screen is looked for as the running scene's first child. The count is checked first
    // because front() on an empty list is undefined.
    engine::Scene* running = engine::runningScene();
    return running && running->getChildrenCount() > 0 ? dynamic_cast<KvSelectHeroScene*>(running->getChildren().front())
                                                      : nullptr;
  }
  static KvBattleLayer* battle() {
    engine::Scene* running = engine::runningScene();
    return running ? running->getChildByTag<KvBattleLayer>(KvBattleLayer::kTag) : nullptr;
  }
  static KvStoryLine* story() {
    engine::Scene* running = engine::runningScene();
    if (running == nullptr) return nullptr;
    for (engine::Node* child : running->getChildren()) {
      if (auto* line = dynamic_cast<KvStoryLine*>(child)) return line;
    }
    return nullptr;
  }
  void typeInto(engine::Node* box, const std::string& text) {
    driver_.tap(Driver::centreOf(*box));
    driver_.type(text);
  }
  void shot(const std::string& name) {
    const char* folder = getenv("KORVE_SCREENSHOTS");
    // An unset and an empty variable both lead to the driver's writable folder.
    const std::string path = (folder && *folder ? std::string(folder) + "/" : driver_.writablePath()) + name + ".png";
    EXPECT_TRUE(driver_.screenshot(path)) << path;
  }

  /// Registers an account, picks the server 白虎 and creates a hero of the job, up to the prologue.
  void createHero(int job) {
    driver_.show(KvLoginUI::buildScene());
    driver_.step();
    driver_.tap("ZEL_Login_Register");
    typeInto(login()->getAccountBox(), "newbie01");
    typeInto(login()->getPasswordBox(), "secret99");
    driver_.tap("ZEL_Login_Confirm");
    // The mediator may not be there on every frame, so it is tested before its server list is
    // used.
    ASSERT_TRUE(waitFor([] { return login() && login()->getServerList()->isVisible(); }));
    driver_.tap("白虎");
    ASSERT_TRUE(waitFor([] { return selectHero() != nullptr; }));
    KvSelectHeroScene* hero = selectHero();
    driver_.tap(Driver::centreOf(*hero->getHeroButton(job)));
    driver_.tap(Driver::centreOf(*hero->getOkItem()));
    typeInto(hero->getNameBox(), "Ann");
    driver_.tap(Driver::centreOf(*hero->getNameOkItem()));
    ASSERT_TRUE(waitFor([] { return battle() != nullptr; }));
  }

  /// Waits for the next story line, checks that the fight stands still under it, and taps it away; the taps it took.
  int tapThroughStory(std::uint32_t step, const std::string& shotName) {
    // An open hub ends the wait too, so a story that never comes gives -1 at once instead of using
    // up all 3000 frames.
    if (!waitFor([] { return story() != nullptr || hubOpen(); }, 3000) || story() == nullptr) return -1;
    KvCardActionController* player = battle()->getActionController();
    EXPECT_EQ(player->getStepIndex(), step);
    // These 90 frames pass without a touch, to show that the story does not leave by itself.
    driver_.step(90);
    EXPECT_NE(story(), nullptr) << "a story waits for taps";
    shot(shotName);
    int taps = 0;
    // The limit of 40 taps ends the loop if a story never closes. The step and the round are
    // checked before each tap, so a fight that moves on under the story is noticed.
    while (story() != nullptr && taps < 40) {
      EXPECT_EQ(player->getStepIndex(), step);
      EXPECT_EQ(battle()->getRoundLabel()->getString(), "1/30");
      driver_.tap({320, 600});
      driver_.step();
      ++taps;
    }
    return taps;
  }
  static bool hubOpen() { return dynamic_cast<KvMainScene*>(KvSceneMgr::hubView()) != nullptr; }

  int fightRequests() const {
    int count = 0;
    for (const auto& received : sandbox_.received()) {
      if (received.id == msg::StageFight || received.id == msg::ActivityFight || received.id == msg::Sweep ||
          received.id == msg::ArenaFight) {
        ++count;
      }
    }
    return count;
  }

  // Members are destroyed in reverse order, so the servers outlive the driver.
  SandboxServers sandbox_;
  Driver driver_;
};

TEST_F(PrologueJourney, ANewHeroFightsThePrologueThroughThreeStoriesAndReachesTheHub) {
  createHero(3);
  // Held by a Ref and not a bare pointer, because the cards are read after the hub has replaced
  // the battle.
  engine::Ref<KvBattleLayer> fight = battle();
  EXPECT_EQ(KvDataMgr::getInstance()->getMyRoleInfo()->getMyStage(), NotSent);

  EXPECT_EQ(tapThroughStory(0, "prologue_story_wake"), 6);
  // The hero and the enemies are on the field; the first blows fall before the allies come.
  ASSERT_TRUE(waitFor([&] { return fight->getActionController()->getStepIndex() >= 2; }, 3000));
  driver_.step(20);
  shot("prologue_fight_alone");
  EXPECT_EQ(tapThroughStory(3, "prologue_story_allies"), 10);
  // The story came at step 3, so step 4 shows that the fight runs again. The comparison is >=
  // because the index may pass a value between two checks.
  ASSERT_TRUE(waitFor([&] { return fight->getActionController()->getStepIndex() >= 4; }, 3000));
  driver_.step(20);
  shot("prologue_fight_allies");
  EXPECT_EQ(tapThroughStory(6, "prologue_story_feign"), 6);

  // The result is gathered over all frames and checked once, so a wrong label gives one failure
  // and not one for each frame.
  bool roundHeld = true;
  ASSERT_TRUE(waitFor([&] { return fight->getActionController()->getStepIndex() >= 8; }, 3000));
  driver_.step(20);
  shot("prologue_fight_last_blow");
  ASSERT_TRUE(waitFor(
      [&] {
        // The label counts only until the hub opens.
        if (!hubOpen()) roundHeld = roundHeld && fight->getRoundLabel()->getString() == "1/30";
        return hubOpen();
      },
      4000));
  EXPECT_TRUE(roundHeld);
  EXPECT_EQ(story(), nullptr);

  KvCardMatrix* own = fight->getOwnMatrix();
  for (int slot : {1, 3, 5}) {
    SCOPED_TRACE(slot);
    KvCard* ally = own->getCardFromMatrix(slot);
    // HP is not cut off at zero: 30000 - 33000 leaves -3000.
    ASSERT_NE(ally, nullptr);
    // The hub opens as the last blow lands, so the HP tells the death, not the mark.
    EXPECT_EQ(ally->getHp(), -3000) << "33000 damage against 30000 HP";
  }
  KvCard* hero = own->getCardFromMatrix(2);
  ASSERT_NE(hero, nullptr);
  EXPECT_EQ(hero->getHp(), 2252);
  EXPECT_TRUE(hero->isVisible());
  EXPECT_EQ(fightRequests(), 0) << "the prologue is built in";
  driver_.step(30);
  shot("prologue_hub");
}

}  // namespace
}  // namespace korve::test
