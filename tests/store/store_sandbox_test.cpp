#include <gtest/gtest.h>

#include <mutex>
#include <string>

#include "net/sandbox_json.h"
#include "support/sandbox_client.h"
#include "support/sandbox_servers.h"

namespace korve::test {
namespace {

/// The veteran on a raw link: VIP 3 (prices × 0.925), 100 gems, a full card bag but for two cards, never topped up.
class StoreSandbox : public ::testing::Test {
 protected:
  StoreSandbox() {
    std::string token;
    {
      const std::lock_guard lock(servers.world().mutex());
      EXPECT_EQ(servers.world().login("demo01", "demo01", token), 200);
      sandbox::Role& role = *servers.world().role("demo01", 7);
      role.gem = 100;
      role.cardPkgTotal = static_cast<int>(role.cards.size()) + 2;
      cards = role.cards.size();
      role.recharged = false;
    }
    EXPECT_EQ(code(101, R"({"taken":")" + token + R"(","svrId":7})"), 200);
  }
  Json::Value request(int id, const std::string& body = "{}") { return parsed(client.request(id, body)); }
  int code(int id, const std::string& body = "{}") { return request(id, body)["code"].asInt(); }
  sandbox::Role role() {
    const std::lock_guard lock(servers.world().mutex());
    return *servers.world().role("demo01", 7);
  }

  std::size_t cards = 0;
  SandboxServers servers;
  SandboxClient client{servers.gamePort()};
};

TEST_F(StoreSandbox, RefusesWhatTheClientWouldNotSendAndChargesNothingForIt) {
  const struct {
    const char* body;
    int code;
  } cases[] = {
      {R"({"goods_id":3})", 540},               // a store index, not a goods id
      {R"({"goods_id":803,"count":3})", 541},   // draws come one or ten at a time
      {R"({"goods_id":741,"count":0})", 541},   // goods need a count
      {R"({"goods_id":740,"count":4})", 503},   // more than are left today (3 at VIP 3)
      {R"({"goods_id":803,"count":10})", 502},  // ten draws of 50 gems
      {R"({"goods_id":740,"count":3})", 542},   // three cards into a bag with room for two
  };
  for (const auto& c : cases) EXPECT_EQ(code(383, c.body), c.code) << c.body;
  EXPECT_EQ(role().gem, 100);
  EXPECT_EQ(role().cards.size(), cards);
}

TEST_F(StoreSandbox, PurchasesCountAgainstTheDayInTheSyncAndTheStoreCounters) {
  EXPECT_EQ(request(1034)["data"]["buyEnergy"].asInt(), 6);
  const Json::Value table = request(380)["data"];
  EXPECT_EQ(table["table"].size(), table["rmb"].size());
  EXPECT_EQ(table["reward"].size(), table["rmb"].size());
  EXPECT_EQ(table["first"].asInt(), 1);

  ASSERT_EQ(code(383, R"({"goods_id":804})"), 200);
  EXPECT_EQ(role().gem, 100 - 16);
  EXPECT_EQ(request(382)["data"]["buyEnergy"].asInt(), 5);
  EXPECT_EQ(request(1034)["data"]["buyEnergy"].asInt(), 5);
  // The next server day starts the counts again.
  servers.advance(86400);
  EXPECT_EQ(request(382)["data"]["buyEnergy"].asInt(), 6);
}

}  // namespace
}  // namespace korve::test
