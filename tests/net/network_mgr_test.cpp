/*
 * Drives the network manager from the test thread, partly with replies queued through send and
 * partly over a loopback socket whose far end is a SocketPeer. Queued replies wait until
 * dispatchResponseCallbacks runs, called directly or from a scheduler update, so a test decides
 * when handlers fire. The manager and the data manager are singletons that outlive a test, so the
 * fixture stops the socket, empties the queue and removes handlers in TearDown.
 */
#include "net/network_mgr.h"

#include <gtest/gtest.h>

#include <thread>

#include "data/data_mgr.h"
#include "data/message_ids.h"
#include "net/socket_manager.h"
#include "platform/engine/core/scheduler.h"
#include "socket_peer.h"

namespace korve::test {
namespace {

using namespace std::chrono_literals;
using Event = std::pair<int, std::string>;

/// An owner of handlers, as a screen or controller would be.
class Owner : public engine::Object {};

class NetworkMgr : public ::testing::Test {
 protected:
  void TearDown() override {
    // The client is stopped before the queue is drained, so that it cannot refill it. Handlers go
    // last, once nothing is left that could call them.
    manager->stopSocket();
    while (manager->pendingCount() > 0) manager->dispatchResponseCallbacks();
    // The runs that send posted are still in the scheduler after a drain by hand. They are used up
    // here on an empty queue, where they do nothing, instead of in the next test.
    engine::scheduler().update(0);
    for (const int id : used) manager->unRegisterHandler(id);
  }

  /// Registers a handler that records what it is given.
  KvNetworkMgr::HandlerFunction recorder(std::string name) {
    return [this, name](int id, std::string text) { calls.push_back(name + ":" + std::to_string(id) + ":" + text); };
  }

  /// Runs engine frames until the condition holds, for at most a few seconds.
  bool pumpUntil(const std::function<bool()>& condition) {
    // 500 rounds of 5 ms give at least 2.5 seconds. The condition is asked once more after the
    // loop, so one met by the last frame still counts.
    for (int i = 0; i < 500 && !condition(); ++i) {
      engine::scheduler().update(0);
      std::this_thread::sleep_for(5ms);
    }
    return condition();
  }

  KvNetworkMgr* manager = KvNetworkMgr::getInstance();
  // The ids TearDown unregisters. A test that registers another id has to add it, or the handler
  // would outlive the locals it refers to.
  std::vector<int> used = {5, 6, 7, 103, 104, 1034, msg::NetRecvFailed, msg::NetConnectFailed};
  std::vector<std::string> calls;
};

TEST_F(NetworkMgr, RepliesAreStoredThenGivenToTheLatestHandlerOnePerRun) {
  manager->registerHandler(5, recorder("first"));
  manager->registerHandler(5, recorder("second"));
  // Queued from a second thread, as replies from a socket would be. Joining it before the first
  // dispatch makes the queue's content certain.
  std::thread socketThread([&] {
    manager->send(5, "a");
    manager->send(6, "b");
    manager->send(5, "c");
  });
  socketThread.join();

  // One run takes one of the three replies. The handler "first" is not called, because the second
  // registration of 5 replaced it.
  manager->dispatchResponseCallbacks();
  EXPECT_EQ(calls, std::vector<std::string>{"second:5:a"});
  EXPECT_EQ(KvDataMgr::getInstance()->getMessageDataByID(5), "a");
  // The rest, one per posted run, in order; 6 has no handler and is only stored.
  engine::scheduler().update(0);
  EXPECT_EQ(calls, (std::vector<std::string>{"second:5:a", "second:5:c"}));
  EXPECT_EQ(KvDataMgr::getInstance()->getMessageDataByID(6), "b");
  // Three sends posted three runs, but one reply was already taken by hand, so the third run met
  // an empty queue.
  EXPECT_EQ(manager->pendingCount(), 0u);

  manager->unRegisterHandler(5);
  manager->send(5, "late");
  engine::scheduler().update(0);
  EXPECT_EQ(calls.size(), 2u);
  EXPECT_EQ(KvDataMgr::getInstance()->getMessageDataByID(5), "late");
}

TEST_F(NetworkMgr, HandlersDieWithTheirOwnerAndLeaveLaterRegistrationsAlone) {
  engine::Ref<Owner> gone = engine::makeRef<Owner>();
  const engine::Ref<Owner> screen = engine::makeRef<Owner>();
  manager->registerHandler(5, gone.get(), recorder("gone"));
  manager->registerHandler(6, gone.get(), recorder("gone"));
  manager->registerHandler(6, screen.get(), recorder("screen"));  // a newer registration by someone else
  manager->registerHandler(7, screen.get(), recorder("screen"));
  manager->unRegisterHandler(7, gone.get());  // not its registration: it stays
  // Drops the last reference: the owner is destroyed and its registration of 5 goes with it, while
  // 6 by now belongs to the screen.
  gone = nullptr;

  EXPECT_FALSE(manager->hasHandler(5));
  for (const int id : {5, 6, 7}) manager->send(id, "x");
  engine::scheduler().update(0);
  EXPECT_EQ(calls, (std::vector<std::string>{"screen:6:x", "screen:7:x"}));
  EXPECT_EQ(KvDataMgr::getInstance()->getMessageDataByID(5), "x");

  manager->unRegisterHandler(7, screen.get());
  EXPECT_FALSE(manager->hasHandler(7));
  EXPECT_TRUE(manager->hasHandler(6));
}

TEST_F(NetworkMgr, AHandlerMayRemoveItsOwnerAndItsRegistration) {
  engine::Ref<Owner> owner = engine::makeRef<Owner>();
  const engine::Object* seen = nullptr;
  manager->registerHandler(5, owner.get(), [&](int, std::string) {
    const engine::Object* self = owner.get();
    owner = nullptr;  // the screen removes itself in its own handler
    manager->unRegisterHandler(5);
    // Written after both the owner and the registration are gone, so the captures must stay usable
    // until the running handler returns. The pointer is compared, never dereferenced.
    seen = self;
  });
  manager->send(5, "x");
  engine::scheduler().update(0);
  EXPECT_NE(seen, nullptr);
  EXPECT_FALSE(manager->hasHandler(5));
}

TEST_F(NetworkMgr, StartingTheSocketDropsOnlyOneLateEventOfEachKind) {
  SocketPeer peer;
  for (const int id :
       {msg::NetRecvFailed, msg::NetSendFailed, 5, msg::NetSelectFailed, msg::NetSendFailed, msg::NetRecvFailed}) {
    manager->send(id, std::to_string(id));
  }
  std::vector<int> dispatched;
  manager->registerHandler(msg::NetRecvFailed, [&](int id, std::string) {
    dispatched.push_back(id);
    manager->startSocket("127.0.0.1", peer.port());
  });
  for (const int id : {5, msg::NetSendFailed, msg::NetSelectFailed}) {
    // The lambda's own id parameter hides the loop variable, so the delivered id is recorded and
    // nothing refers to the loop after it ends.
    manager->registerHandler(id, [&](int id, std::string) { dispatched.push_back(id); });
  }
  used.insert(used.end(), {msg::NetSendFailed, msg::NetSelectFailed});
  // Six runs were posted and three replies are dispatched; the spare runs find nothing.
  engine::scheduler().update(0);
  // The first 20005 ran and took the next 20003, 20001 and 20005 out of the queue; 5 and one 20003 remain.
  EXPECT_EQ(dispatched, (std::vector<int>{msg::NetRecvFailed, 5, msg::NetSendFailed}));
  EXPECT_TRUE(peer.accept());
}

TEST_F(NetworkMgr, FieldMapsBecomeBodiesAndRepliesReachTheirHandlers) {
  SocketPeer peer;
  manager->startSocket("127.0.0.1", peer.port());
  ASSERT_TRUE(peer.accept());

  std::map<std::string, int> none;
  manager->sendMessage(103, none, recorder("role"), false);
  EXPECT_EQ(peer.readFrame(), (Event{103, "{}"}));
  // 5000000000 does not fit 32 bits, and the map's order puts a before coin. A body with fields
  // ends in a newline, the empty one above does not.
  std::map<std::string, unsigned long long> coins{{"coin", 5000000000ull}, {"a", 1}};
  manager->sendMessage(104, coins, recorder("coin"), false);
  EXPECT_EQ(peer.readFrame(), (Event{104, "{\"a\":1,\"coin\":5000000000}\n"}));
  std::map<std::string, std::string> names{{"nickname", "Ann"}};
  const engine::Ref<Owner> owner = engine::makeRef<Owner>();
  manager->sendMessage(5, names, KvNetworkMgr::Handler(owner.get(), recorder("name")), false);
  EXPECT_EQ(peer.readFrame(), (Event{5, "{\"nickname\":\"Ann\"}\n"}));
  // Above 2147483647, so a trip through a signed 32-bit value would make it negative.
  std::map<std::string, unsigned int> counts{{"n", 4000000000u}};
  manager->sendMessage(6, counts, recorder("count"), false);
  EXPECT_EQ(peer.readFrame(), (Event{6, "{\"n\":4000000000}\n"}));

  // Two frames in one write: the receiver has to split them by itself.
  peer.write(frameOf(103, "{\"code\":200}") + frameOf(5, "{\"code\":325}"));
  ASSERT_TRUE(pumpUntil([&] { return calls.size() == 2; }));
  EXPECT_EQ(calls, (std::vector<std::string>{"role:103:{\"code\":200}", "name:5:{\"code\":325}"}));
  used.push_back(6);
}

TEST_F(NetworkMgr, ALinkEventHandlerReconnectsToTheSameServer) {
  SocketPeer peer;
  manager->registerHandler(msg::NetRecvFailed, [&](int, std::string text) {
    calls.push_back("broken:" + text);
    manager->stopSocket();
    // The request below is handed over before the test accepts the new connection, so the new
    // client has to keep it until it can be sent.
    manager->startSocket("127.0.0.1", peer.port());
    manager->sendMessage("{\"taken\":\"t\"}", 101);
  });
  manager->startSocket("127.0.0.1", peer.port());
  ASSERT_TRUE(peer.accept());
  // The length is given because the bytes contain zeros, at the first of which a plain literal
  // would end.
  peer.write(std::string("fucK\1\0\0\0\0\0\0\0\x08", 13));
  ASSERT_TRUE(pumpUntil([&] { return !calls.empty(); }));
  EXPECT_EQ(calls, std::vector<std::string>{"broken:连接异常中断"});
  ASSERT_TRUE(peer.accept());
  EXPECT_EQ(peer.readFrame(), (Event{101, "{\"taken\":\"t\"}"}));
  // The stopped client posted nothing while it went.
  std::this_thread::sleep_for(20ms);
  EXPECT_EQ(manager->pendingCount(), 0u);
}

TEST_F(NetworkMgr, EachRequestDroppedByAClientThatNeverConnectedSaysSoAgain) {
  int port;
  {
    // Opened just to obtain a port number; once it is closed, nobody listens there and connecting
    // fails.
    SocketPeer closed;
    port = closed.port();
  }
  manager->registerHandler(msg::NetConnectFailed, recorder("failed"));
  manager->startSocket("127.0.0.1", port);
  ASSERT_TRUE(pumpUntil([&] { return calls.size() == 1; }));
  // A dropped request queues its own report at once, so one frame delivers both, whereas the first
  // failure had to be waited for.
  manager->sendMessage("{}", 103);
  manager->sendMessage("{}", 104);
  engine::scheduler().update(0);
  const std::string failed = "failed:20000:不能与服务器建立连接，请检查网络设置！";
  EXPECT_EQ(calls, (std::vector<std::string>{failed, failed, failed}));

  // Without a client a request is simply dropped.
  manager->stopSocket();
  manager->sendMessage("{}", 103);
  engine::scheduler().update(0);
  EXPECT_EQ(calls.size(), 3u);
}

}  // namespace
}  // namespace korve::test
