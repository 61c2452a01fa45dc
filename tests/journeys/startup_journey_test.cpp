/*
 * Drives the scenes before the hub by touch: the update splash, registration and login, the server
 * list and the creation of a hero. SetUp points the game at the ports of a sandbox in the same
 * process, and TearDown resets the process-wide state. The servers answer on their own threads, so
 * the tests poll with waitFor or secondsUntil, which step frames and also let real time pass.
 * Results are read from the running scene, the login mediator and what the sandbox received.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <regex>
#include <string>
#include <thread>

#include "app/application_facade.h"
#include "app/scenes/login_mediator.h"
#include "app/scenes/login_ui.h"
#include "app/scenes/scene_controller.h"
#include "app/scenes/select_hero_scene.h"
#include "app/scenes/splash.h"
#include "battle/fight/battle_layer.h"
#include "data/data_mgr.h"
#include "data/message_ids.h"
#include "framework/facade.h"
#include "net/account_login.h"
#include "net/network_mgr.h"
#include "platform/engine/files/files.h"
#include "platform/engine/files/json.h"
#include "platform/engine/scene/stage.h"
#include "quests/guide_helper.h"
#include "support/driver.h"
#include "support/sandbox_servers.h"
#include "ui/layers/loading.h"
#include "ui/popups/toast.h"

namespace korve::test {
namespace {

/// The start-up scenes against the sandbox, driven by touches.
class StartUp : public ::testing::Test {
 protected:
  // The data manager goes first, so that the test starts without the records of an earlier one.
  // The facade has to exist before the login scene, because login() finds the mediator through it.
  void SetUp() override {
    KvDataMgr::destroyInstance();
    gRookieGuideEnabled = false;
    KvApplicationFacade::getInstance();
    KvAccountServer::set("127.0.0.1", std::to_string(sandbox_.accountPort()));
    KvResourceServer::set("127.0.0.1", sandbox_.resourcePort());
  }
  void TearDown() override {
    // The socket stops first, while the data manager still exists. The addresses are set back
    // because they outlive the test, while the sandbox's ports go with it.
    KvNetworkMgr::getInstance()->stopSocket();
    KvAccountServer::set("127.0.0.1", "5005");
    KvResourceServer::set("127.0.0.1", 1212);
    gRookieGuideEnabled = false;
    KvRookieGuideHelper::destroyInstance();
    KvDataMgr::destroyInstance();
  }

  /// Steps in real time too, for what the servers answer on their own threads; the simulated seconds, or -1.
  float secondsUntil(const std::function<bool()>& done, float limit = 20) {
    // Counts frames of 1/60 second: the limit of 20 gives 1200 tries, and a condition met at frame
    // 195 returns 3.25. The condition is checked before the first step, so one that already holds
    // returns 0.
    for (int frame = 0; frame < limit * 60; ++frame) {
      if (done()) return frame / 60.0f;
      driver_.step();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ADD_FAILURE() << "timed out";
    return -1;
  }
  bool waitFor(const std::function<bool()>& done) { return secondsUntil(done) >= 0; }

  static KvLoginMediator* login() {
    KORVE::Facade* facade = KORVE::Facade::getInstance();
    return facade ? dynamic_cast<KvLoginMediator*>(facade->retrieveMediator(KvLoginMediator::NAME)) : nullptr;
  }
  static KvSelectHeroScene* selectHero() {
    engine::Scene* running = engine::runningScene();
    return running && running->getChildrenCount() > 0 ? dynamic_cast<KvSelectHeroScene*>(running->getChildren().front())
                                                      : nullptr;
  }
  std::string toast() const {
    engine::Node* toast = engine::runningScene()->getChildByTag(TAG_TOAST);
    return toast ? textOf(*toast) : "";
  }
  // Searches depth first and returns the first text that is not empty. A label answers for itself,
  // even with an empty text, and its children are not searched.
  static std::string textOf(engine::Node& node) {
    if (auto* label = dynamic_cast<engine::Label*>(&node)) return label->getText();
    for (engine::Node* child : node.getChildren()) {
      if (std::string text = textOf(*child); !text.empty()) return text;
    }
    return {};
  }
  void typeInto(engine::Node* box, const std::string& text) {
    driver_.tap(Driver::centreOf(*box));
    driver_.type(text);
  }
  void openLogin() {
    driver_.show(KvLoginUI::buildScene());
    driver_.step();
  }
  void registerAccount() {
    openLogin();
    driver_.tap("ZEL_Login_Register");
    typeInto(login()->getAccountBox(), "tester01");
    typeInto(login()->getPasswordBox(), "secret99");
    driver_.tap("ZEL_Login_Confirm");
    ASSERT_TRUE(waitFor([] { return login() && login()->getServerList()->isVisible(); }));
  }
  // Later matches overwrite earlier ones, so the last request of the id wins. A body that does not
  // parse gives a default JsonView instead of a failure.
  static engine::JsonView lastBody(SandboxServers& sandbox, int id) {
    std::string body;
    for (const auto& received : sandbox.received()) {
      if (received.id == id) body = received.body;
    }
    return engine::JsonView::parse(body).value_or(engine::JsonView());
  }

  // Declared before the driver, so it is built first and destroyed last.
  SandboxServers sandbox_;
  Driver driver_;
};

TEST_F(StartUp, TheUpdateUnpacksANewerPackageAndTheStartButtonLeadsToLogin) {
  sandbox_.servers().resources().setVersion("6");
  driver_.show(KvSceneSplash::scene());
  auto* splash = dynamic_cast<KvLayerSplash*>(engine::runningScene()->getChildren().front());
  ASSERT_NE(splash, nullptr);
  bool barShown = false;
  const float shown = secondsUntil([&] {
    // Keeps an earlier sighting of the bar, since it need not still be visible when the button
    // appears.
    barShown = barShown || splash->getProgressBar()->isVisible();
    return splash->getStartButton()->isVisible();
  });
  // The tolerance of 0.02 is a little more than one frame (about 0.0167), so a wait measured one
  // frame short of 3.25 still passes.
  EXPECT_GE(shown, 3.25f - 0.02f);
  EXPECT_TRUE(barShown);
  EXPECT_TRUE(engine::files().exists("sandbox/update_note.plist"));
  driver_.tap(Driver::centreOf(*splash->getStartButton()));
  ASSERT_TRUE(waitFor([] { return engine::runningScene()->getChildByTag(KvLoginUI::TAG) != nullptr; }));

  // The next run downloads nothing and still finds the new files.
  driver_.show(KvSceneSplash::scene());
  splash = dynamic_cast<KvLayerSplash*>(engine::runningScene()->getChildren().front());
  barShown = false;
  // secondsUntil gives -1 on a timeout, so 0 or more says just that the button came; no least
  // waiting time is checked for this run.
  EXPECT_GE(secondsUntil([&] {
              barShown = barShown || splash->getProgressBar()->isVisible();
              return splash->getStartButton()->isVisible();
            }),
            0);
  EXPECT_FALSE(barShown);
  EXPECT_TRUE(engine::files().exists("sandbox/update_note.plist"));
}

TEST_F(StartUp, VersionFourStillShowsTheStartButton) {
  sandbox_.servers().resources().setVersion("4");
  driver_.show(KvSceneSplash::scene());
  auto* splash = dynamic_cast<KvLayerSplash*>(engine::runningScene()->getChildren().front());
  EXPECT_GE(secondsUntil([&] { return splash->getStartButton()->isVisible(); }), 3.25f - 0.02f);
  EXPECT_FALSE(engine::files().exists("sandbox/update_note.plist"));
}

TEST_F(StartUp, ARegisteredAccountIsRememberedForTheNextRun) {
  registerAccount();
  ASSERT_EQ(sandbox_.servers().accounts().queries().size(), 1u);
  EXPECT_EQ(sandbox_.servers().accounts().queries()[0], "register|tester01|secret99|4");
  std::string token;
  {
    // The lock keeps the server threads off the accounts while the test reads them, and the block
    // releases it before the game goes on.
    const std::lock_guard lock(sandbox_.world().mutex());
    EXPECT_EQ(sandbox_.world().login("tester01", "secret99", token), 200) << "registered with what was typed";
  }
  EXPECT_NE(driver_.findByText("白虎"), nullptr);
  openLogin();
  EXPECT_EQ(login()->getAccountBox()->getText(), "tester01");
  EXPECT_EQ(login()->getPasswordBox()->getText(), "secret99");
}

TEST_F(StartUp, ANewRoleIsCreatedAfterATakenName) {
  registerAccount();
  driver_.tap("白虎");
  ASSERT_TRUE(waitFor([] { return selectHero() != nullptr; }));
  const engine::JsonView enter = lastBody(sandbox_, msg::EnterServer);
  EXPECT_EQ(enter["svrId"].asInt(), 7);
  EXPECT_FALSE(enter["taken"].asString().empty());

  KvSelectHeroScene* hero = selectHero();
  driver_.tap(Driver::centreOf(*hero->getHeroButton(2)));
  driver_.tap(Driver::centreOf(*hero->getOkItem()));
  typeInto(hero->getNameBox(), "Ann");
  // Prepares one refusal for the next request; the second press of the button is left to the
  // sandbox's own answer and gets through with the same name.
  sandbox_.reply(msg::CreateRole, R"({"code": 325})");
  driver_.tap(Driver::centreOf(*hero->getNameOkItem()));
  ASSERT_TRUE(waitFor([&] { return toast() == "昵称已经存在,请重新输入!"; }));
  const engine::JsonView create = lastBody(sandbox_, msg::CreateRole);
  EXPECT_EQ(create["job"].asInt(), 2);
  EXPECT_EQ(create["nickname"].asString(), "Ann");
  EXPECT_TRUE(hero->getNameOkItem()->isEnabled());
  EXPECT_EQ(engine::runningScene()->getChildByTag(TAG_LOADING), nullptr);

  driver_.tap(Driver::centreOf(*hero->getNameOkItem()));
  ASSERT_TRUE(waitFor([] { return gRookieGuideEnabled; }));
  EXPECT_EQ(KvDataMgr::getInstance()->getRegisterChaID(), 2);
  // The prologue starts (its own journey plays it through).
  ASSERT_TRUE(waitFor([] { return engine::runningScene()->getChildByTag(KvBattleLayer::kTag) != nullptr; }));
}

TEST_F(StartUp, ADeadServerOnTheFirstPickLeavesTheListForALiveOne) {
  registerAccount();
  // The stored entry of the server points at a port that nothing serves, as a dead server's would.
  const std::string stored = KvDataMgr::getInstance()->getMessageDataByID(msg::LoginReply);
  const std::regex livePort("(\"port\"\\s*:\\s*)" + std::to_string(sandbox_.gamePort()));
  // $01 is the first group, the key with its colon and spaces, and the final 1 is the new port.
  // Written as $11 it would ask for group 11. A stored "port":40123 becomes "port":1.
  const std::string dead = std::regex_replace(stored, livePort, "$011");
  ASSERT_NE(dead, stored);
  KvDataMgr::getInstance()->setMessageDataByID(msg::LoginReply, dead);
  driver_.tap("白虎");
  ASSERT_TRUE(waitFor([&] { return toast() == "不能与服务器建立连接，请检查网络设置！"; }));
  EXPECT_EQ(engine::runningScene()->getChildByTag(TAG_LOADING), nullptr);

  // Restores the live port without reopening the list, so the second pick works just if the failed
  // one left the list usable.
  KvDataMgr::getInstance()->setMessageDataByID(msg::LoginReply, stored);
  driver_.tap("白虎");
  ASSERT_TRUE(waitFor([] { return selectHero() != nullptr; }));
}

}  // namespace
}  // namespace korve::test
