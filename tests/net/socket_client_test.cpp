/*
 * Runs the real socket client against a small scripted peer on loopback and checks the events it
 * posts, its state and its list of awaited replies. The client works on its own threads, so the
 * tests wait on the event log or poll a condition before they compare anything. Where time
 * matters, a clock moved by hand replaces the steady one. In each test the log and the clock are
 * declared before the client, because the client's hooks point into them until it is destroyed.
 */
#include "net/socket_client.h"

#include <gtest/gtest.h>

#include <thread>

#include "data/message_ids.h"
#include "socket_peer.h"

namespace korve::test {
namespace {

using namespace std::chrono_literals;
using Event = std::pair<int, std::string>;

constexpr const char* LinkBroken = "连接异常中断";

// Without a stepped clock the hook keeps its default. The sink and the clock function refer to the
// objects passed in and do not own them.
SocketClient::Hooks hooksFor(EventLog& log, SteppedClock* clock = nullptr) {
  SocketClient::Hooks hooks;
  hooks.sink = log.sink();
  if (clock) hooks.clock = clock->clock();
  return hooks;
}

/// Waits for a condition of the client's threads, at most a few seconds.
bool eventually(const std::function<bool()>& condition) {
  // 500 rounds of 10 ms make about five seconds, and the condition gets one last look after the
  // final sleep.
  for (int i = 0; i < 500; ++i) {
    if (condition()) return true;
    std::this_thread::sleep_for(10ms);
  }
  return condition();
}

TEST(SocketClient, AFrameQueuedWhileConnectingGoesOutAndItsReplyComesBack) {
  SocketPeer peer;
  EventLog log;
  {
    // The inner scope destroys the client before the log is compared, so an event posted during
    // shutdown would show up there.
    SocketClient client("127.0.0.1", peer.port(), hooksFor(log));
    // The peer has not accepted yet. The client takes the frame all the same and sends it once the
    // link is up.
    EXPECT_TRUE(client.sendMessage("{\"svrId\":7}", 101));
    ASSERT_TRUE(peer.accept());
    EXPECT_EQ(peer.readFrame(), (Event{101, "{\"svrId\":7}"}));
    ASSERT_TRUE(eventually([&] { return client.getState() == SocketClient::Connected; }));
    EXPECT_EQ(client.awaited(), std::vector<int>{101});

    peer.write(frameOf(101, "{\"code\":200}"));
    ASSERT_TRUE(log.waitFor(1));
    EXPECT_TRUE(eventually([&] { return client.awaited().empty(); }));
  }
  // The client went without posting anything of its own.
  EXPECT_EQ(log.events(), (std::vector<Event>{{101, "{\"code\":200}"}}));
}

TEST(SocketClient, FramesSplitAtEveryByteArriveWholeAndInOrder) {
  SocketPeer peer;
  EventLog log;
  SocketClient client("127.0.0.1", peer.port(), hooksFor(log));
  ASSERT_TRUE(peer.accept());
  const std::string two = frameOf(10002, "{}") + frameOf(220, "{\"code\":200,\"data\":[1]}");
  std::vector<Event> expected;
  // Each round sends the same two frames cut at another byte, so the cut falls inside a header,
  // inside a body and exactly between the frames. The short sleep gives the client time to read
  // the first part by itself.
  for (std::size_t split = 1; split < two.size(); ++split) {
    peer.write(two.substr(0, split));
    std::this_thread::sleep_for(1ms);
    peer.write(two.substr(split));
    expected.push_back({10002, "{}"});
    expected.push_back({220, "{\"code\":200,\"data\":[1]}"});
  }
  ASSERT_TRUE(log.waitFor(expected.size()));
  EXPECT_EQ(log.events(), expected);
  EXPECT_EQ(client.getState(), SocketClient::Connected);
}

TEST(SocketClient, RepliesClearEveryAwaitedEntryOfTheirIdAndPushesClearNone) {
  SocketPeer peer;
  EventLog log;
  SocketClient client("127.0.0.1", peer.port(), hooksFor(log));
  ASSERT_TRUE(peer.accept());
  client.sendMessage("{}", 103);
  client.sendMessage("{}", 103);
  client.sendMessage("{}", 104);
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(peer.readFrame());
  // An id stays listed once for each request, so two requests of 103 give two entries.
  ASSERT_TRUE(eventually([&] { return client.awaited().size() == 3; }));

  peer.write(frameOf(10001, "{\"msg\":\"hi\"}"));
  ASSERT_TRUE(log.waitFor(1));
  EXPECT_EQ(client.awaited(), (std::vector<int>{103, 103, 104}));
  // A single reply of 103 takes away both of its entries and leaves 104. The push before it
  // matched no entry and changed nothing.
  peer.write(frameOf(103, "{\"code\":200}"));
  ASSERT_TRUE(log.waitFor(2));
  // The entries go just after the reply was handed on.
  EXPECT_TRUE(eventually([&] { return client.awaited() == std::vector<int>{104}; }));
}

TEST(SocketClient, BadHeadersBreakTheLinkAndHandNothingOn) {
  const std::string good = frameOf(5, "{}");
  std::string badMagic = good;
  // Byte 3 belongs to the magic at the front of the header. The big-endian length follows in bytes
  // 9 to 12 and the message id in bytes 13 to 16.
  badMagic[3] = 'K';
  std::string shortLength = good;
  // The length counts the four bytes of the id, so 4 is the smallest valid value and 3 is one too
  // few.
  shortLength[12] = 3;
  std::string oversized = good;  // length + 13 = 102401
  // 0x00018FF4 is 102388. With the 13 bytes up to the end of the length field, the frame is one
  // byte larger than the buffer of 102400.
  oversized[10] = 0x01;
  oversized[11] = static_cast<char>(0x8F);
  oversized[12] = static_cast<char>(0xF4);
  std::string huge = good;
  // In 32-bit unsigned arithmetic this length plus 13 wraps round to 12, so a check made on the
  // sum alone would let it through.
  huge[9] = huge[10] = huge[11] = huge[12] = static_cast<char>(0xFF);

  for (const std::string& bad : {badMagic, shortLength, oversized, huge}) {
    SocketPeer peer;
    EventLog log;
    SocketClient client("127.0.0.1", peer.port(), hooksFor(log));
    ASSERT_TRUE(peer.accept());
    // The good frame travels in the same write, which shows that nothing behind a bad header is
    // handed on.
    peer.write(bad + good);
    ASSERT_TRUE(log.waitFor(1));
    // A second event could come a little later than the first, so the log is compared after a
    // pause.
    std::this_thread::sleep_for(20ms);
    EXPECT_EQ(log.events(), (std::vector<Event>{{msg::NetRecvFailed, LinkBroken}}));
    EXPECT_EQ(client.getState(), SocketClient::Stopped);
    EXPECT_FALSE(client.sendMessage("{}", 103)) << "a stopped client takes no frame";
  }
}

TEST(SocketClient, TheLargestFrameThatFitsTheBufferGoesOutAndALargerOneFails) {
  SocketPeer peer;
  EventLog log;
  SocketClient client("127.0.0.1", peer.port(), hooksFor(log));
  ASSERT_TRUE(peer.accept());
  // Bodies are Base64, a multiple of 4 long: 76785 bytes give a frame of 102397 bytes, 3 below the buffer's size,
  // and three bytes more give one of 102401.
  const std::string text(76785, 'a');
  // 76785 bytes become 76785 / 3 * 4 = 102380 Base64 characters, and the 17 header bytes bring the
  // frame to 102397.
  ASSERT_EQ(SocketClient::constructMessage(text.c_str(), 1)->datalength(), FRAME_BUFFER_SIZE - 3u);
  client.sendMessage(text.c_str(), 1);
  const auto frame = peer.readFrame();
  ASSERT_TRUE(frame);
  EXPECT_EQ(frame->second, text);

  client.sendMessage((text + "aaa").c_str(), 2);
  ASSERT_TRUE(log.waitFor(1));
  EXPECT_EQ(log.events(), (std::vector<Event>{{msg::NetSendFailed, ""}}));
}

TEST(SocketClient, APeerThatClosesEndsTheLink) {
  SocketPeer peer;
  EventLog log;
  SocketClient client("127.0.0.1", peer.port(), hooksFor(log));
  ASSERT_TRUE(peer.accept());
  // Fifteen bytes are less than a header, so the peer closes in the middle of a frame. The
  // incomplete part is dropped and the close is what gets reported.
  peer.write(frameOf(5, "{}").substr(0, 15));
  peer.closeConnection();
  ASSERT_TRUE(log.waitFor(1));
  EXPECT_EQ(log.events(), (std::vector<Event>{{msg::NetPeerClosed, "服务器主动关闭连接"}}));
}

TEST(SocketClient, TwelveRefusedConnectsReportTheFailureOnce) {
  int port;
  {
    SocketPeer closed;  // a port that was just free again: every connect is refused
    port = closed.port();
  }
  EventLog log;
  SocketClient client("127.0.0.1", port, hooksFor(log));
  ASSERT_TRUE(log.waitFor(1));
  // The whole log is compared, so repeated attempts may add no second event.
  EXPECT_EQ(log.events(), (std::vector<Event>{{msg::NetConnectFailed, "不能与服务器建立连接，请检查网络设置！"}}));
  EXPECT_TRUE(client.connectFailed());
  EXPECT_FALSE(client.sendMessage("{}", 101));

  // An empty host, a name and an incomplete address must end in the same event id as a refused
  // port.
  for (const auto& [host, port] : std::vector<std::pair<std::string, int>>{{"", 5}, {"localhost", 5}, {"1.2.3", 5}}) {
    EventLog other;
    SocketClient bad(host, port, hooksFor(other));
    ASSERT_TRUE(other.waitFor(1)) << host;
    EXPECT_EQ(other.events()[0].first, msg::NetConnectFailed);
  }
}

TEST(SocketClient, StoppingDuringAConnectThatGetsNoAnswerPostsNothing) {
  SilentHost silent;
  EventLog log;
  {
    SocketClient client("127.0.0.1", silent.port(), hooksFor(log));
    client.sendMessage("{}", 101);
    // The pause lets the client get into its connect. Leaving the scope then destroys it in that
    // state, with a frame still queued, and the destructor has to return without an event.
    std::this_thread::sleep_for(100ms);
    EXPECT_EQ(client.getState(), SocketClient::Connecting);
  }
  EXPECT_TRUE(log.events().empty());
}

TEST(SocketClient, TheWatchdogBreaksALinkWhoseReplyStallsHalfway) {
  SocketPeer peer;
  EventLog log;
  SteppedClock clock;
  SocketClient client("127.0.0.1", peer.port(), hooksFor(log, &clock));
  ASSERT_TRUE(peer.accept());
  client.sendMessage("{}", 103);
  ASSERT_TRUE(peer.readFrame());
  // Part of the reply, then nothing: the reads that wait for the rest keep watching.
  peer.write(frameOf(103, "{\"code\":200}").substr(0, 20));
  // One idle second starts the watchdog at clock 0; 30 whole seconds later nothing happens yet.
  std::this_thread::sleep_for(1500ms);
  // 30.9 seconds count as 30 whole ones, which is still within the limit. The 200 ms added later
  // make 31.1, counted as 31, and the watchdog acts.
  clock.advance(30900ms);
  // This waits in real time, longer than the client's idle second, so the watchdog has had a
  // chance to look at the new clock value.
  EXPECT_FALSE(log.waitFor(1, 1500ms));
  clock.advance(200ms);
  ASSERT_TRUE(log.waitFor(1, 3s));
  EXPECT_EQ(log.events(), (std::vector<Event>{{msg::NetRecvFailed, ""}}));
}

TEST(SocketClient, AHeartbeatGoesOutAfterAHundredSeconds) {
  SocketPeer peer;
  EventLog log;
  SteppedClock clock;
  SocketClient client("127.0.0.1", peer.port(), hooksFor(log, &clock));
  ASSERT_TRUE(peer.accept());
  // The clock moves only after the link is up, so the hundred seconds pass while the client is
  // connected.
  ASSERT_TRUE(eventually([&] { return client.getState() == SocketClient::Connected; }));
  clock.advance(100s);
  client.sendMessage("{}", 7);  // wakes the send thread, which then finds the heartbeat due
  EXPECT_EQ(peer.readFrame(), (Event{7, "{}"}));
  EXPECT_EQ(peer.readFrame(), (Event{msg::Heartbeat, "{}"}));
}

TEST(SocketClient, RepeatedConnectsAndStopsInEveryState) {
  EventLog log;
  // The remainder of the round by 3 picks the moment of the stop. Both continue and the end of the
  // body destroy the client before the peer, as locals go in reverse order. The one log collects
  // all twenty rounds and must stay empty.
  for (int round = 0; round < 20; ++round) {
    SocketPeer peer;  // each round its own, so that no connection of an earlier round waits in the backlog
    SocketClient client("127.0.0.1", peer.port(), hooksFor(log));
    client.sendMessage("{}", 100 + round);
    if (round % 3 == 0) continue;  // stopped while connecting or just connected
    ASSERT_TRUE(peer.accept());
    if (round % 3 == 1) continue;  // stopped while waiting
    ASSERT_TRUE(peer.readFrame());
    peer.write(frameOf(100 + round, "{\"code\":200}").substr(0, 10));  // stopped halfway through a frame
    std::this_thread::sleep_for(2ms);
  }
  EXPECT_TRUE(log.events().empty());
}

}  // namespace
}  // namespace korve::test
