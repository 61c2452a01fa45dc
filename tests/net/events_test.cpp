/*
 * Exercises the network manager's built-in event handlers inside the app fixture: their
 * registration, pushes from the server and a failed connection. Pushes need no server, because
 * deliver queues a message and dispatches it at once on the test's thread. The connection test
 * instead uses a real socket to a port without a listener and waits with waitFor until the toast
 * appears. The manager and the facade are singletons, so each test has to take away what it leaves
 * in them.
 */
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <memory>
#include <string>
#include <vector>

#include "app/app_fixture.h"
#include "app/application_facade.h"
#include "data/data_mgr.h"
#include "data/message_ids.h"
#include "framework/recorder.h"
#include "net/network_mgr.h"
#include "net/wait_for.h"
#include "ui/layers/loading.h"

namespace korve::test {
namespace {

constexpr char kConnectFailed[] = "不能与服务器建立连接，请检查网络设置！";

// The ids with a built-in handler, in the order they are registered.
constexpr int kBuiltInIds[] = {10001, 10000, 20006, 20000, 20002, 20007, 20008, 20005, 20003,
                               20001, 10002, 10003, 10004, 10005, 100,   1034,  10006, 10007};

/// A port on 127.0.0.1 where nothing listens.
int closedPort() {
  // Binds to port 0 so that the system picks a free port, reads its number and closes the socket
  // without ever listening; a connection attempt to that port is then refused.
  const int probe = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t size = sizeof address;
  if (::bind(probe, reinterpret_cast<sockaddr*>(&address), size) != 0 ||
      ::getsockname(probe, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
    ADD_FAILURE() << "no free port on 127.0.0.1";
  }
  ::close(probe);
  return ntohs(address.sin_port);
}

class LinkEvents : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    // Removes the handlers first, so that those found by the tests were put there by the
    // registration below and not by an earlier test.
    for (int id : kBuiltInIds) manager()->unRegisterHandler(id);
    manager()->registerExceptionHandler();
  }
  void TearDown() override {
    // The socket stops first so that it adds nothing more, then the queue is drained; a message
    // left over would reach the handlers during the next test.
    manager()->stopSocket();
    while (manager()->pendingCount() > 0) manager()->dispatchResponseCallbacks();
    AppTest::TearDown();
  }

  static KvNetworkMgr* manager() { return KvNetworkMgr::getInstance(); }

  void deliver(int messageId, const std::string& text) {
    manager()->send(messageId, text);
    manager()->dispatchResponseCallbacks();
  }
  // Looks only for TAG_LOADING. The purchase overlay has a tag of its own and is checked
  // separately.
  bool overlayShown() const { return scene()->getChildByTag(TAG_LOADING) != nullptr; }
};

TEST_F(LinkEvents, EveryBuiltInIdHasAHandlerAndRegisteringAgainKeepsThem) {
  for (int id : kBuiltInIds) EXPECT_TRUE(manager()->hasHandler(id)) << id;
  EXPECT_FALSE(manager()->hasHandler(20004));
  manager()->registerExceptionHandler();
  for (int id : kBuiltInIds) EXPECT_TRUE(manager()->hasHandler(id)) << id;
}

TEST_F(LinkEvents, PushesReachThePlayerAndTheScreens) {
  deliver(msg::PushPopMessage, "全服公告");
  EXPECT_EQ(KvDataMgr::getInstance()->getPopMessage(), "全服公告");

  auto log = std::make_shared<Log>();
  KvApplicationFacade::getInstance()->registerMediator(
      Recorder::create("guild probe", {"V2M_Army_Start_Manager_Dismiss_CB"}, log));
  struct Case {
    int id;
    const char* toast;
  };
  for (const Case& c : {Case{msg::PushGuildDismissed, "军团解散!"}, Case{msg::PushGuildKicked, "被踢出军团!"}}) {
    // An empty log per case lets the comparison below prove that exactly one notification was
    // sent, since a second one would lengthen the list.
    log->clear();
    deliver(c.id, "{}");
    EXPECT_EQ(toastText(), c.toast) << c.id;
    EXPECT_EQ(*log, Log{"guild probe got V2M_Army_Start_Manager_Dismiss_CB"}) << c.id;
  }
  KvApplicationFacade::getInstance()->removeMediator("guild probe");
}

TEST_F(LinkEvents, AFailedConnectTakesTheOverlayAwayAndEachDroppedRequestSaysSoAgain) {
  manager()->startSocket("127.0.0.1", closedPort());
  // Both overlays are created before waitFor runs the scheduler, so they are on the scene when the
  // failed connection is reported.
  KvLoading::create();
  KvLoading::createWithTag(TAG_PURCHASE_LOADING);
  ASSERT_TRUE(waitFor([this] { return toastText() == kConnectFailed; }));
  EXPECT_FALSE(overlayShown());
  EXPECT_EQ(scene()->getChildByTag<KvLoading>(TAG_PURCHASE_LOADING), nullptr) << "no receipt check is answered now";

  // A later request goes to the failed client, which drops it: the player is told again, and no overlay stays.
  scene()->removeChildByTag(TAG_TOAST);
  std::map<std::string, int> none;
  manager()->sendMessage<int>(
      msg::RoleInfo, none, [](int, std::string) {}, true);
  // The first toast has been removed, so only a new one can satisfy this wait.
  ASSERT_TRUE(waitFor([this] { return toastText() == kConnectFailed; }));
  EXPECT_FALSE(overlayShown());
  EXPECT_FALSE(manager()->hasHandler(20004));
}

TEST_F(LinkEvents, OnlyTheConnectFailureIsHintedAt) {
  KvLoading::create();
  // These ids do have built-in handlers, but a hint for them must neither show a toast nor take
  // the overlay away.
  for (int id : {20001, 20003, 20005}) manager()->hintToUser(id, "");
  EXPECT_TRUE(overlayShown());
  EXPECT_EQ(toastText(), "");
}

}  // namespace
}  // namespace korve::test
