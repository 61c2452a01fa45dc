#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "app/app_fixture.h"
#include "app/hub/main_scene.h"
#include "app/scene_mgr.h"
#include "app/scenes/scene_controller.h"
#include "data/data_mgr.h"
#include "data/message_ids.h"
#include "net/network_mgr.h"
#include "net/sandbox_json.h"
#include "support/sandbox_client.h"
#include "support/sandbox_servers.h"
#include "ui/popups/multi_text_pop.h"

namespace korve::test {

/// The veteran signs in to server 7 of the in-process sandbox and stands in the hub; the test reads what the server
/// received after the sign-in.
class VeteranJourney : public AppTest {
 protected:
  void TearDown() override {
    KvNetworkMgr::getInstance()->stopSocket();
    driver_.step();
    AppTest::TearDown();
  }

  /// Signs the veteran in after `change` has been made to the role, and waits for the hub.
  KvMainScene* enterHub(const std::function<void(sandbox::Role&)>& change) {
    sandbox::World& world = sandbox_.world();
    std::string token;
    {
      const std::lock_guard lock(world.mutex());
      EXPECT_EQ(world.login("demo01", "demo01", token), 200);
      sandbox::Role* role = world.role("demo01", 7);
      if (role == nullptr) return nullptr;
      role->energySince = sandbox_.now();
      change(*role);
      nickname_ = role->nickname;
      coin_ = role->coin;
      gem_ = role->gem;
    }
    const std::string login = R"({"code":200,"taken":")" + token +
                              R"(","svrs":[{"id":7,"name":"七区","ip":"127.0.0.1","port":)" +
                              std::to_string(sandbox_.game().port()) + "}]}";
    KvDataMgr::getInstance()->setMessageDataByID(msg::LoginReply, login);
    KvDataMgr::getInstance()->setServerIndex(7);
    KvSceneController::getInstance()->startGame();
    EXPECT_TRUE(driver_.stepUntil([] { return hub() != nullptr; }));
    return hub();
  }
  static KvMainScene* hub() { return dynamic_cast<KvMainScene*>(KvSceneMgr::hubView()); }

  /// The requests after the sign-in, in the order the server read them.
  std::vector<sandbox::Received> afterSignIn() const {
    std::vector<sandbox::Received> all = sandbox_.received();
    const auto signIn = std::find_if(all.begin(), all.end(), [](const auto& r) { return r.id == msg::EnterServer; });
    return signIn == all.end() ? all : std::vector<sandbox::Received>(signIn + 1, all.end());
  }
  std::vector<int> idsAfterSignIn() const {
    std::vector<int> ids;
    for (const auto& request : afterSignIn()) ids.push_back(request.id);
    return ids;
  }
  int count(int id) const {
    const std::vector<int> ids = idsAfterSignIn();
    return static_cast<int>(std::count(ids.begin(), ids.end(), id));
  }
  /// The body of the last request of the id, or "<none>".
  std::string lastBody(int id) const {
    const std::vector<sandbox::Received> all = afterSignIn();
    for (auto r = all.rbegin(); r != all.rend(); ++r) {
      if (r->id == id) return r->body;
    }
    return "<none>";
  }
  /// Waits for the hub's start-up requests, which end with the first heartbeat.
  bool waitForChain() {
    return driver_.stepUntil([this] { return count(msg::Heartbeat) >= 1; }, 1200);
  }

  KvMultiTextPop* noticeBoard() const {
    for (engine::Node* child : scene()->getChildren()) {
      if (auto* board = dynamic_cast<KvMultiTextPop*>(child)) return board;
    }
    return nullptr;
  }
  void closeNoticeBoard() {
    if (KvMultiTextPop* board = noticeBoard()) driver_.tap(Driver::centreOf(*board->getOkButton()));
    EXPECT_TRUE(driver_.stepUntil([this] { return noticeBoard() == nullptr; }));
  }
  /// What a new sign-in shows: the role (103) and the cards (1032) as the sandbox answers them.
  struct SignIn {
    Json::Value role;
    Json::Value cards;
  };
  SignIn signInAgain() {
    const std::unique_ptr<SandboxClient> client = signInElsewhere();
    return {parsed(client->request(msg::RoleInfo))["data"], parsed(client->request(msg::Cards))["data"]};
  }
  /// A link of a new sign-in of the veteran's to server 7. The game's own link goes first: the server holds one link
  /// per account.
  std::unique_ptr<SandboxClient> signInElsewhere() {
    KvNetworkMgr::getInstance()->stopSocket();
    EXPECT_TRUE(driver_.stepUntil([this] { return sandbox_.game().openConnections() == 0; }));
    std::string token;
    {
      const std::lock_guard lock(sandbox_.world().mutex());
      EXPECT_EQ(sandbox_.world().login("demo01", "demo01", token), 200);
    }
    auto client = std::make_unique<SandboxClient>(sandbox_.gamePort());
    EXPECT_EQ(parsed(client->request(msg::EnterServer, R"({"taken":")" + token + R"(","svrId":7})"))["code"].asInt(),
              200);
    return client;
  }

  /// Saves the frame under the name in KORVE_SCREENSHOTS, or in the writable folder.
  void shot(const std::string& name) {
    const char* folder = getenv("KORVE_SCREENSHOTS");
    const std::string path = (folder && *folder ? std::string(folder) + "/" : driver_.writablePath()) + name + ".png";
    EXPECT_TRUE(driver_.screenshot(path)) << path;
  }

  SandboxServers sandbox_;
  std::string nickname_;
  std::uint64_t coin_ = 0;
  int gem_ = 0;
};

}  // namespace korve::test
