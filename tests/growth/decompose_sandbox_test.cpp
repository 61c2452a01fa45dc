#include <gtest/gtest.h>

#include <algorithm>
#include <mutex>
#include <set>
#include <string>

#include "growth/formulas.h"
#include "net/sandbox_json.h"
#include "support/sandbox_client.h"
#include "support/sandbox_servers.h"

namespace korve::test {
namespace {

/// The veteran on a raw link, with 1000 coins and only these holdings: blue card 7 at level 3 with 40 experience (70),
/// and cards that may not go: one in the formation (71), evolving (72), at level 21 (73), wearing an item (74), an
/// experience card (75) and a green card (76); blue equipment at rank 3 (80), worn (81), and a green item (82).
class DecomposeSandbox : public ::testing::Test {
 protected:
  DecomposeSandbox() {
    std::string token;
    {
      const std::lock_guard lock(servers.world().mutex());
      EXPECT_EQ(servers.world().login("demo01", "demo01", token), 200);
      sandbox::Role& role = *servers.world().role("demo01", 7);
      role.coin = 1000;
      role.cards = {{70, 7, 3, 40}, {71, 7}, {72, 7, 1, 0, 0, 0, 1}, {73, 7, 21}, {74, 7}, {75, 740}, {76, 4}};
      role.cards[4].equips = {81};
      role.equips = {{80, 3, 4, false}, {81, 3, 1, true}, {82, 2, 1, false}};
      for (int pos = 1; pos <= 9; ++pos) role.matrix[pos - 1] = {pos, -1, false};
      role.matrix[0].id = 71;
      role.nextStones = {0, 770};
    }
    EXPECT_EQ(parsed(client.request(101, R"({"taken":")" + token + R"(","svrId":7})"))["code"].asInt(), 200);
  }
  sandbox::Role role() {
    const std::lock_guard lock(servers.world().mutex());
    return *servers.world().role("demo01", 7);
  }

  SandboxServers servers;
  SandboxClient client{servers.gamePort()};
};

TEST_F(DecomposeSandbox, DecomposesWhatMayGoAndNamesTheRestAsFailed) {
  for (const char* bad : {R"({})", R"({"pkgIdLst":[]})", R"({"pkgIdLst":["70"]})"})
    EXPECT_EQ(parsed(client.request(460, bad))["code"].asInt(), 400) << bad;

  const Json::Value reply = parsed(client.request(460, R"({"pkgIdLst":[80,81,82,70,70,71,72,73,74,75,76,99]})"));
  ASSERT_EQ(reply["code"].asInt(), 200);
  std::set<std::uint64_t> failed;
  for (const Json::Value& id : reply["data"]["failLst"]) failed.insert(id.asUInt64());
  EXPECT_EQ(failed, (std::set<std::uint64_t>{81, 82, 71, 72, 73, 74, 75, 76, 99}));

  // 100 coins per colour, and what growing each cost: ranks 1 to 3 of enhancing, levels 1 and 2 and 40 experience of
  // feeding at 3 coins each.
  const int fed =
      int(KvServerAlgUtil::getCardNextLevelExp(3, 1)) + int(KvServerAlgUtil::getCardNextLevelExp(3, 2)) + 40;
  const std::uint64_t coins = 300 + 2500 * (1 + 4 + 9) + 300 + std::uint64_t(fed) * 3;
  EXPECT_EQ(reply["data"]["coin"].asUInt64(), coins);
  // The first item gives no stone, the second a purple one.
  ASSERT_EQ(reply["data"]["stone"].size(), 1u);
  EXPECT_EQ(reply["data"]["stone"][0]["cardId"].asInt(), 770);

  const sandbox::Role after = role();
  EXPECT_EQ(after.coin, 1000 + coins);
  const auto owns = [&after](std::uint64_t id) {
    return std::any_of(after.cards.begin(), after.cards.end(), [id](const auto& c) { return c.pkgId == id; }) ||
           std::any_of(after.equips.begin(), after.equips.end(), [id](const auto& e) { return e.pkgId == id; });
  };
  EXPECT_FALSE(owns(70));
  EXPECT_FALSE(owns(80));
  for (const std::uint64_t kept : {71, 72, 73, 74, 75, 76, 81, 82}) EXPECT_TRUE(owns(kept)) << kept;
  EXPECT_TRUE(owns(reply["data"]["stone"][0]["pkgId"].asUInt64()));
}

}  // namespace
}  // namespace korve::test
