#include <gtest/gtest.h>

#include <mutex>
#include <string>

#include "net/sandbox_json.h"
#include "support/sandbox_client.h"
#include "support/sandbox_servers.h"

namespace korve::test {
namespace {

/// The veteran signed in on a raw link: a blue hero at level 60, VIP 3 (time × 0.925), and green cards of id 4 at
/// level 60 (package ids 90 to 92, 91 wearing an item, 93 in the formation) and a level-20 one (94).
class EvolveSandbox : public ::testing::Test {
 protected:
  EvolveSandbox() {
    std::string token;
    {
      const std::lock_guard lock(servers.world().mutex());
      EXPECT_EQ(servers.world().login("demo01", "demo01", token), 200);
      sandbox::Role& role = *servers.world().role("demo01", 7);
      role.color = 2;
      role.level = 60;
      role.coin = 100000;
      role.gem = 500;
      role.cards = {{90, 4, 60}, {91, 4, 60}, {92, 4, 60}, {93, 4, 60}, {94, 4, 20}};
      role.cards[1].equips = {555};
      for (int pos = 1; pos <= 9; ++pos) role.matrix[pos - 1] = {pos, -1, false};
      role.matrix[0].id = 93;
    }
    EXPECT_EQ(code(101, R"({"taken":")" + token + R"(","svrId":7})"), 200);
  }
  int code(int id, const std::string& body = "{}") { return parsed(client.request(id, body))["code"].asInt(); }
  sandbox::Role role() {
    const std::lock_guard lock(servers.world().mutex());
    return *servers.world().role("demo01", 7);
  }

  SandboxServers servers;
  SandboxClient client{servers.gamePort()};
};

TEST_F(EvolveSandbox, RefusesWhatTheClientWouldNotSend) {
  const struct {
    int id;
    const char* body;
    int code;
  } cases[] = {
      {222, "{}", 521},                               // nothing to finish
      {243, R"({"pkgId":90})", 521},                  // likewise for a card
      {242, R"({"pkgId":94,"pkgIdLst":[90]})", 522},  // below the level cap
      {242, R"({"pkgId":90,"pkgIdLst":[90]})", 525},  // itself
      {242, R"({"pkgId":90,"pkgIdLst":[94]})", 525},  // a twin below the cap
      {242, R"({"pkgId":90,"pkgIdLst":[91]})", 525},  // a twin that wears equipment
      {242, R"({"pkgId":90,"pkgIdLst":[93]})", 525},  // a twin in the formation
      {242, R"({"pkgId":90,"pkgIdLst":[]})", 525},    // no twin
      {242, R"({"pkgId":93,"pkgIdLst":[92]})", 200},  // a card in the formation may evolve
      {242, R"({"pkgId":90,"pkgIdLst":[91]})", 520},  // one card at a time
      {221, "{}", 200},
      {221, "{}", 520},
  };
  for (const auto& c : cases) EXPECT_EQ(code(c.id, c.body), c.code) << c.id << " " << c.body;
  const sandbox::Role now = role();
  EXPECT_EQ(now.coin, 100000u - 10000u - 40000u);
  EXPECT_EQ(now.cards.size(), 4u);
}

TEST_F(EvolveSandbox, AnEvolveThatRunsOutIsPushedAndOneFinishedForGemsIsNot) {
  ASSERT_EQ(code(221), 200);
  const Json::Value reply = parsed(client.request(242, R"({"pkgId":93,"pkgIdLst":[92]})"));
  EXPECT_EQ(reply["data"]["list"], parsed("[92]"));
  EXPECT_EQ(parsed(client.request(220))["data"]["left"].asInt(), 6660) << "7200 s at 0.925";
  const Json::Value state = parsed(client.request(240))["data"]["list"];
  ASSERT_EQ(state.size(), 1u);
  EXPECT_EQ(state[0]["left"].asInt(), 1110);

  ASSERT_EQ(code(222), 200);
  servers.advance(1110);
  EXPECT_EQ(parsed(client.request(240))["data"]["list"].size(), 0u);
  const auto push = client.read(std::chrono::seconds(2));
  ASSERT_TRUE(push.has_value());
  EXPECT_EQ(push->id, 10003) << "the card's end is pushed; the hero's, bought with gems, is not";
  EXPECT_EQ(parsed(push->body)["result"], parsed(R"({"pkgId":93,"cardId":5})"));
  EXPECT_FALSE(client.read(std::chrono::milliseconds(200)).has_value());

  const sandbox::Role now = role();
  EXPECT_EQ(now.color, 3);
  EXPECT_EQ(now.gem, 500 - 100);
  EXPECT_EQ(now.cards[2].cardId, 5);
  EXPECT_EQ(now.cards[2].state, 3) << "still placed in the formation";
}

}  // namespace
}  // namespace korve::test
