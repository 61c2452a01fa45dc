/*
 * Tests the sandbox server's star souls and gold draws over a raw client link, without any screen.
 * The fixture logs in and gives the role fixed funds; the tests then send requests and check
 * codes, prices and the role's new totals. Where a test needs another starting point it edits the
 * role directly, holding the world's mutex because the servers are running meanwhile. Each edit's
 * lock ends before the next request, which has to be answered from that same world.
 */
#include <gtest/gtest.h>

#include <mutex>
#include <numeric>
#include <string>

#include "net/sandbox_json.h"
#include "support/sandbox_client.h"
#include "support/sandbox_servers.h"

namespace korve::test {
namespace {

/// The veteran (VIP 3, level 30) on a raw link, with 5000 coins, 50 gems, 20 stars to spend and no soul lit.
class SoulSandbox : public ::testing::Test {
 protected:
  SoulSandbox() {
    std::string token;
    {
      const std::lock_guard lock(servers.world().mutex());
      EXPECT_EQ(servers.world().login("demo01", "demo01", token), 200);
      sandbox::Role& role = *servers.world().role("demo01", 7);
      role.coin = 5000;
      role.gem = 50;
      const int won = std::accumulate(role.stars.begin(), role.stars.end(), 0,
                                      [](int sum, const auto& stage) { return sum + stage.second; });
      // Stars to spend are those won less those spent, so this leaves exactly 20 however many the
      // role has won on its stages.
      role.soulStarsSpent = won - 20;
      // The results of the next two gold draws are fixed; the draws after them are random again.
      role.nextCoinDraws = {90000, 80000};
    }
    // The link itself has to log in with the token before the tests send anything else; server 7
    // is the one whose role was prepared above.
    EXPECT_EQ(parsed(client.request(101, R"({"taken":")" + token + R"(","svrId":7})"))["code"].asInt(), 200);
  }
  Json::Value data(int id, const std::string& body = "{}") {
    const Json::Value reply = parsed(client.request(id, body));
    EXPECT_EQ(reply["code"].asInt(), 200) << id << " " << body;
    return reply["data"];
  }
  int code(int id, const std::string& body) { return parsed(client.request(id, body))["code"].asInt(); }

  // Must stay declared before the client, which takes its port from it, and so also outlives the
  // client on destruction.
  SandboxServers servers;
  SandboxClient client{servers.gamePort()};
};

TEST_F(SoulSandbox, SoulsCostStarsAndCoinsAndAddToTheHero) {
  const Json::Value state = data(350);
  EXPECT_EQ(state["star"].asInt(), 20);
  EXPECT_EQ(state["soul"].asUInt(), 0u);
  ASSERT_EQ(state["lvls"].size(), state["skills"]["2"].size());
  EXPECT_EQ(state["skills"]["2"][0]["atk"].asUInt(), 30u);
  const int attack = data(103)["atk"].asInt();

  data(351);  // soul 1: 1 star, 1000 coins
  data(351);  // soul 2: 2 stars, 2000 coins
  EXPECT_EQ(code(351, "{}"), 3511) << "soul 3 costs 3000 coins, 2000 are left";
  const Json::Value role = data(103);
  EXPECT_EQ(role["coin"].asUInt64(), 2000u);
  // Two souls give 5 + 10 = 15 attack. The coins go 5000 - 1000 - 2000 = 2000 and the stars 20 - 1
  // - 2 = 17; the refused third light takes neither.
  EXPECT_EQ(role["atk"].asInt(), attack + 15);
  EXPECT_EQ(data(350)["star"].asInt(), 17);
  EXPECT_EQ(data(350)["soul"].asUInt(), 2u);

  {
    const std::lock_guard lock(servers.world().mutex());
    sandbox::Role& veteran = *servers.world().role("demo01", 7);
    // Coins are made plentiful and the stars cut from 17 to 2, so the refusal can only come from
    // the stars.
    veteran.coin = 1'000'000;
    veteran.soulStarsSpent += 15;
  }
  EXPECT_EQ(code(351, "{}"), 3512) << "2 stars for a soul of 3";
  {
    const std::lock_guard lock(servers.world().mutex());
    servers.world().role("demo01", 7)->soulsLit = 30;
  }
  EXPECT_EQ(code(351, "{}"), 3510) << "all lit";
}

TEST_F(SoulSandbox, GoldCoinDrawsAreCountedByTheDayAndPaidInGems) {
  // VIP 3 draws three times a day at 10 gems less 7.5 %.
  EXPECT_EQ(data(320)["times"].asInt(), 3);
  // None at all, one more than the day allows, and no number given: all three are refused with the
  // same code and use up no draw.
  for (const char* bad : {R"({"pay":1,"times":0})", R"({"pay":1,"times":4})", R"({"pay":1})"})
    EXPECT_EQ(code(321, bad), 3210) << bad;
  {
    const std::lock_guard lock(servers.world().mutex());
    servers.world().role("demo01", 7)->gem = 17;
  }
  // One draw costs 9.25 gems, two 18.5, of which 18 are charged; 17 is one gem short.
  EXPECT_EQ(code(321, R"({"pay":1,"times":2})"), 3211) << "two draws cost 18 gems";
  {
    const std::lock_guard lock(servers.world().mutex());
    servers.world().role("demo01", 7)->gem = 50;
  }

  // The two fixed draws add up, 90000 + 80000. With the 5000 coins already there the role has
  // 175000, and 50 - 18 leaves 32 gems.
  EXPECT_EQ(data(321, R"({"pay":1,"times":2})")["coin"].asUInt64(), 170000u);
  const Json::Value role = data(103);
  EXPECT_EQ(role["gem"].asInt(), 32);
  EXPECT_EQ(role["coin"].asUInt64(), 175000u);
  EXPECT_EQ(data(320)["times"].asInt(), 1);
  EXPECT_EQ(data(1034)["openGold"].asInt(), 1) << "the daily sync tells the same count";

  // A random draw brings 2500 to 5000 coins a hero level.
  const std::uint64_t coins = data(321, R"({"pay":1,"times":1})")["coin"].asUInt64();
  // The hero is level 30: 30 × 2500 = 75000 at least and 30 × 5000 = 150000 at most.
  EXPECT_GE(coins, 75000u);
  EXPECT_LE(coins, 150000u);
  EXPECT_EQ(data(320)["times"].asInt(), 0);

  // Moves the servers' time on by one day in seconds, after which the full three draws are back.
  servers.advance(86400);
  EXPECT_EQ(data(320)["times"].asInt(), 3);
}

}  // namespace
}  // namespace korve::test
