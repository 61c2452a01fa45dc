#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "app/application_facade.h"
#include "app/scenes/login_mediator.h"
#include "app/scenes/login_ui.h"
#include "app/scenes/scene_controller.h"
#include "app_fixture.h"
#include "framework/facade.h"
#include "net/account_login.h"
#include "net/codec.h"
#include "net/network_mgr.h"
#include "platform/engine/files/base64.h"
#include "platform/http_test_server.h"
#include "support/frame_server.h"
#include "ui/popups_shots.h"
#include "ui/text.h"

namespace korve::test {

/// The login scene against an account server and a game server of the test's own. The account server answers every
/// sign-in with the reply the test sets (enciphered as the peer sends it) and records the deciphered "args".
class SessionTest : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    KvApplicationFacade::getInstance();
    accounts_.routes().Get("/auth", [this](const httplib::Request& request, httplib::Response& response) {
      const std::lock_guard lock(mutex_);
      args_.push_back(engine::base64::decode(nd_decipher(request.get_param_value("args"))));
      response.set_content(nd_encipher(accountReply_), "text/plain");
    });
    accounts_.start();
    KvAccountServer::set("127.0.0.1", std::to_string(accounts_.port()));
    setAccountReply(
        accountReply(R"([{"id": 7, "name": "七区", "state": 0, "character": 0, "ip": "127.0.0.1", "port": )" +
                     std::to_string(game_.port()) + "}]"));
  }
  void TearDown() override {
    KvNetworkMgr::getInstance()->stopSocket();
    KvNetworkMgr::getInstance()->unRegisterHandler(101);
    accounts_.stop();
    KvAccountServer::set("127.0.0.1", "5005");
    AppTest::TearDown();
  }

  static std::string accountReply(const std::string& servers) {
    return R"({"code": 200, "clver": 4, "taken": "tok-42", "apk_url": "http://x/a.apk", "sns_url": "http://x/s", )"
           R"("svrs": )" +
           servers + "}";
  }

  void setAccountReply(std::string reply) {
    const std::lock_guard lock(mutex_);
    accountReply_ = std::move(reply);
  }
  std::vector<std::string> args() {
    const std::lock_guard lock(mutex_);
    return args_;
  }

  /// Steps frames in real time as well, for what the servers answer on their own threads.
  bool waitFor(const std::function<bool()>& done, int frames = 600) {
    for (int frame = 0; frame < frames; ++frame) {
      if (done()) return true;
      driver_.step();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ADD_FAILURE() << "timed out";
    return false;
  }

  KvLoginMediator* openLogin() {
    driver_.show(KvLoginUI::buildScene());
    driver_.step();
    return login();
  }
  static KvLoginMediator* login() {
    KORVE::Facade* facade = KORVE::Facade::getInstance();
    return facade ? dynamic_cast<KvLoginMediator*>(facade->retrieveMediator(KvLoginMediator::NAME)) : nullptr;
  }

  void typeInto(engine::Node* box, const std::string& text) {
    driver_.tap(Driver::centreOf(*box));
    driver_.type(text);
  }
  /// Fills the form and presses the button of that name.
  void signIn(const std::string& account, const std::string& password, const char* button) {
    typeInto(login()->getAccountBox(), account);
    typeInto(login()->getPasswordBox(), password);
    driver_.tap(button);
    driver_.step();
  }

  bool serverListShown() { return login() != nullptr && login()->getServerList()->isVisible(); }

  engine::testing::TestServer accounts_;
  FrameServer game_;
  std::mutex mutex_;
  std::vector<std::string> args_;
  std::string accountReply_;
};

}  // namespace korve::test
