/*
 * Sets up a sandbox game server, then checks what a test can make it do: answer from a script,
 * hold or drop a reply, push messages, send corrupt frames and cut links. The fixture logs in on
 * the account side and enters server 7 over the client's link, so request 101 is already on record
 * when a test body starts. Hooks keyed by a message id wait for the client's next request of that
 * id, while pushes and link breaks act at once on the links open at that moment.
 */
#include <gtest/gtest.h>

#include "console.h"
#include "sandbox_json.h"
#include "support/sandbox_client.h"
#include "support/sandbox_servers.h"

namespace korve::test {
namespace {

class SandboxHooks : public ::testing::Test {
 protected:
  // The account server's token is what request 101 presents to the game server, so the login has
  // to come first. A failed assertion here keeps the test body from running.
  void SetUp() override {
    ASSERT_TRUE(client.connected());
    const std::string token = parsed(servers.auth("login", "demo01", "demo01"))["taken"].asString();
    ASSERT_EQ(parsed(client.request(101, "{\"taken\":\"" + token + "\",\"svrId\":7}"))["code"].asInt(), 200);
  }

  // The servers stand before the client because members are initialised in declaration order and
  // the client needs their port. Destruction runs the other way, so the link goes before the
  // servers do.
  SandboxServers servers;
  SandboxClient client{servers.gamePort()};
};

TEST_F(SandboxHooks, RecordsEveryRequestWithItsDecodedBody) {
  client.request(103);
  client.request(102, R"({"job":2,"nickname":"Ann"})");
  const auto received = servers.received();
  // Two requests from this test plus the 101 sent by SetUp.
  ASSERT_EQ(received.size(), 3u);
  EXPECT_EQ(servers.receivedIds(), (std::vector<int>{101, 103, 102}));
  EXPECT_EQ(received[1].body, "{}");
  EXPECT_EQ(received[2].body, R"({"job":2,"nickname":"Ann"})");
  EXPECT_EQ(received[0].connection, received[2].connection);
}

TEST_F(SandboxHooks, ScriptedRepliesRunOnceEachInOrder) {
  servers.reply(1031, R"({"code":200,"data":{"curEnergy":47,"maxEnergy":120,"left":3}})");
  servers.reply(1031, R"({"code":452})");
  EXPECT_EQ(parsed(client.request(1031))["data"]["left"].asInt(), 3);
  EXPECT_EQ(parsed(client.request(1031))["code"].asInt(), 452);
  // Both scripted replies are used up by now, so this request falls through to the unscripted
  // answer.
  EXPECT_EQ(parsed(client.request(1031))["data"]["curEnergy"].asInt(), 47) << "the world's answer again";
  servers.reply(100, "not a number");
  EXPECT_EQ(client.request(100), "not a number");
}

TEST_F(SandboxHooks, ADelayHoldsTheReplyAndSilenceDropsIt) {
  servers.delay(103, 400ms);
  client.send(103, "{}");
  ASSERT_TRUE(servers.waitFor(103));
  // The wait above proves that the request has arrived, so an empty read 50 ms later means a reply
  // held back by the 400 ms delay, not a request still on its way.
  EXPECT_FALSE(client.read(50ms)) << "held back";
  const auto late = client.read();
  ASSERT_TRUE(late);
  EXPECT_EQ(late->id, 103);

  servers.silence(220);
  client.send(220, "{}");
  // A missing reply cannot be observed directly, so a later request on the same link serves as a
  // marker: its answer must be the next frame read.
  client.send(126, "{}");
  const auto next = client.read();
  ASSERT_TRUE(next);
  EXPECT_EQ(next->id, 126) << "220 got no reply";
}

TEST_F(SandboxHooks, PushesReachTheOpenLinks) {
  servers.push(10000);
  servers.push(10004, R"({"result":{"pkgId":12,"cardId":5}})");
  servers.push(10001);
  auto frame = client.read();
  ASSERT_TRUE(frame);
  EXPECT_EQ(frame->id, 10000);
  frame = client.read();
  ASSERT_TRUE(frame);
  EXPECT_EQ(frame->id, 10004);
  EXPECT_EQ(parsed(frame->body)["result"]["cardId"].asInt(), 5);
  frame = client.read();
  ASSERT_TRUE(frame);
  EXPECT_EQ(parsed(frame->body)["type"].asInt(), 9);
  EXPECT_FALSE(client.waitForClose(100ms)) << "a kick-off leaves the link open";
}

TEST_F(SandboxHooks, LinksCanBeDroppedOrBroken) {
  servers.dropOn(103);
  client.send(103, "{}");
  EXPECT_TRUE(client.waitForClose());

  SandboxClient second(servers.gamePort());
  servers.badMagicOn(103);
  second.send(103, "{}");
  EXPECT_FALSE(second.read());
  EXPECT_TRUE(second.sawBadFrame());

  SandboxClient third(servers.gamePort());
  // The count includes links that have already ended, as the first client's has. Waiting for it
  // makes sure the server knows the new link before the break is applied to the open ones.
  ASSERT_TRUE(servers.game().waitForConnections(3, 5s));
  servers.sendBadMagic();
  EXPECT_FALSE(third.read());
  EXPECT_TRUE(third.sawBadFrame());

  SandboxClient fourth(servers.gamePort());
  ASSERT_TRUE(servers.game().waitForConnections(4, 5s));
  servers.dropLinks();
  EXPECT_TRUE(fourth.waitForClose());
  EXPECT_EQ(servers.game().openConnections(), 0);
}

TEST_F(SandboxHooks, ABrokenFrameFromTheClientEndsItsLink) {
  // Seventeen bytes fill a whole frame header, so the server can reject it without waiting for
  // more input.
  client.sendRaw(std::string(17, 'Z'));
  EXPECT_TRUE(client.waitForClose());
  SandboxClient next(servers.gamePort());
  EXPECT_EQ(parsed(next.request(103))["code"].asInt(), 403) << "the server goes on; a new link is not signed in";
}

TEST_F(SandboxHooks, TypedCommandsDriveTheRunningServers) {
  auto& sandbox = servers.servers();
  EXPECT_EQ(sandbox::runCommand(sandbox, R"(push 10004 {"result":{"pkgId":3,"cardId":8}})"), "pushed 10004");
  const auto frame = client.read();
  ASSERT_TRUE(frame);
  EXPECT_EQ(frame->id, 10004);
  EXPECT_EQ(parsed(frame->body)["result"]["cardId"].asInt(), 8);

  sandbox::runCommand(sandbox, "version 6");
  EXPECT_EQ(servers.fetch("/static/version"), "6");
  sandbox::runCommand(sandbox, "clver 5");
  EXPECT_EQ(parsed(servers.auth("login", "demo01", "demo01"))["clver"].asInt(), 5);
  // An unknown push id, a missing argument, a value that is no number and an unknown command all
  // give the help text. Searching backwards from position 0 matches at the start of the answer and
  // nowhere else.
  for (const char* line : {"push 42", "push", "clver x", "fly"})
    EXPECT_EQ(sandbox::runCommand(sandbox, line).rfind("commands:", 0), 0u) << line;
  sandbox::runCommand(sandbox, "drop");
  EXPECT_TRUE(client.waitForClose());
}

}  // namespace
}  // namespace korve::test
