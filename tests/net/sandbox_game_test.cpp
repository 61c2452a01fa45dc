/*
 * Signs clients in through the account server, then sends numbered requests to the game server and
 * compares the reply codes and data with fixed expectations. Each test starts its own
 * SandboxServers, and SignedIn carries the login token from the account reply into request 101,
 * which enters a server. Order matters within a test: roles, open links and the clock keep what
 * earlier steps did. Time passes through servers.advance(), so energy and day changes need no
 * waiting.
 */
#include <gtest/gtest.h>

#include "sandbox_json.h"
#include "support/sandbox_client.h"
#include "support/sandbox_servers.h"

namespace korve::test {
namespace {

/// A client signed in to server `server` with a fresh account-server login.
struct SignedIn {
  // Asserts nothing itself: the entry code goes to `enter`, so that tests can expect a refusal as
  // well as a 200. Only a login as demo01 uses that account's own password; others, including
  // fresh registrations, use secret99.
  SignedIn(SandboxServers& servers, const std::string& action, const std::string& account, int server = 7)
      : client(servers.gamePort()) {
    token =
        parsed(servers.auth(action, account, action == "login" && account == "demo01" ? "demo01" : "secret99"))["taken"]
            .asString();
    // The token must be stored before this line, because enterBody() reads it from the member.
    enter = parsed(client.request(101, enterBody(server)))["code"].asInt();
  }
  std::string enterBody(int server) const {
    return "{\"taken\":\"" + token + "\",\"svrId\":" + std::to_string(server) + "}";
  }
  // Drops the reply code, so a refused request shows only through missing or unexpected data.
  // Parse the reply directly where the code matters.
  Json::Value data(int id) { return parsed(client.request(id))["data"]; }

  SandboxClient client;
  std::string token;
  int enter = 0;
};

TEST(SandboxGame, ANewAccountCreatesItsRoleStockedForTheTutorial) {
  SandboxServers servers;
  SignedIn fresh(servers, "register", "tester01");
  EXPECT_EQ(fresh.enter, 314);
  EXPECT_EQ(parsed(fresh.client.request(103))["code"].asInt(), 403) << "no role yet";

  struct Case {
    const char* body;
    int code;
  };
  // The order counts. The first three are refused and must leave no role behind, or Ann could not
  // be created with 200; Bob is then refused with 409 because the account already has a role here.
  const Case cases[] = {
      {R"({"job":2,"nickname":""})", 402},    {R"({"job":2,"nickname":"it's"})", 402},
      {R"({"job":4,"nickname":"Ann"})", 400}, {R"({"job":2,"nickname":"Ann"})", 200},
      {R"({"job":2,"nickname":"Bob"})", 409},
  };
  for (const Case& c : cases) EXPECT_EQ(parsed(fresh.client.request(102, c.body))["code"].asInt(), c.code) << c.body;

  // The name is taken now for every other player of the server.
  servers.auth("register", "tester02", "secret99");
  SignedIn other(servers, "login", "tester02");
  EXPECT_EQ(parsed(other.client.request(102, R"({"job":1,"nickname":"Ann"})"))["code"].asInt(), 325);

  const Json::Value role = fresh.data(103);
  EXPECT_EQ(role["nickname"].asString(), "Ann");
  EXPECT_EQ(role["job"].asInt(), 2);
  EXPECT_EQ(role["color"].asInt(), 1);
  EXPECT_EQ(role["curEnergy"], role["maxEnergy"]) << "full energy: the hub sends no 1031";
  EXPECT_GE(role["curEnergy"].asInt(), 6) << "enough for the first stage";
  EXPECT_EQ(role["nxtExp"].asInt(), 150);

  // The array starts at 0 and positions at 1, so matrix[2] is slot 3. An id of -1 is an open empty
  // slot, 0 the player's hero and -2 a locked slot.
  const Json::Value matrix = fresh.data(180)["matrix"];
  ASSERT_EQ(matrix.size(), 9u);
  EXPECT_EQ(matrix[0]["pos"].asInt(), 1);
  EXPECT_EQ(matrix[0]["id"].asInt(), -1) << "slot 1 open and empty";
  EXPECT_EQ(matrix[1]["id"].asInt(), 0) << "the hero";
  EXPECT_EQ(matrix[2]["id"].asInt(), -2) << "slot 3 locked";
  // Keyed by the slot's position as a string, so "3" belongs to matrix[2] above.
  const Json::Value unlock = fresh.data(262)["unlockMatrixEye"]["3"];
  EXPECT_EQ(unlock["level"].asInt(), 0);
  EXPECT_EQ(unlock["color"].asInt(), 0);
  EXPECT_LE(unlock["price"].asInt(), role["gem"].asInt()) << "slot 3 affordable";

  // A new sign-in meets the open link; once it has gone, it finds the role.
  EXPECT_EQ(SignedIn(servers, "login", "tester01").enter, 203);
  // Without this the link held by `fresh` would still be open and the next login would get 203
  // again. The 200 that follows, in place of the first 314, shows that the role was kept.
  servers.dropLinks();
  EXPECT_EQ(SignedIn(servers, "login", "tester01").enter, 200);
}

TEST(SandboxGame, TheVeteranAnswersTheHubsStartUpRequests) {
  SandboxServers servers;
  SignedIn veteran(servers, "login", "demo01");
  ASSERT_EQ(veteran.enter, 200);
  for (const int id : {103, 220, 262, 126, 1036, 104, 180, 1032, 1033, 1031, 1034}) {
    const Json::Value reply = parsed(veteran.client.request(id));
    EXPECT_EQ(reply["code"].asInt(), 200) << id;
  }
  const Json::Value role = veteran.data(103);
  EXPECT_EQ(role["nickname"].asString(), "老兵");
  EXPECT_EQ(role["coin"].asUInt64(), 1250000u);
  EXPECT_EQ(role["skill"].size(), 2u);
  EXPECT_EQ(role["dress"].size(), 3u);
  EXPECT_EQ(veteran.data(126)["unread"].asInt(), 2);
  EXPECT_EQ(veteran.data(1036).size(), 1u);

  const Json::Value equipment = veteran.data(104);
  for (const char* key : {"unused", "used", "pkgList", "drsList"}) EXPECT_EQ(equipment[key].size(), 3u) << key;
  EXPECT_EQ(equipment["used"], equipment["drsList"]);
  EXPECT_EQ(veteran.data(1032).size(), 20u) << "twelve cards and eight compound pieces";
  EXPECT_EQ(veteran.data(1033).size(), 2u);

  const Json::Value matrix = veteran.data(180)["matrix"];
  EXPECT_EQ(matrix[3]["type"].asInt(), 1) << "a hired hero";
  EXPECT_EQ(matrix[3]["nickname"].asString(), "雇佣兵甲");
  EXPECT_GT(matrix[0]["cardId"].asInt(), 0) << "a card";
}

TEST(SandboxGame, EnergyComesBackWithTheClock) {
  SandboxServers servers;
  SignedIn veteran(servers, "login", "demo01");
  Json::Value energy = veteran.data(1031);
  EXPECT_EQ(energy["curEnergy"].asInt(), 47);
  EXPECT_EQ(energy["maxEnergy"].asInt(), 120);
  EXPECT_EQ(energy["left"].asInt(), sandbox::World::kEnergyPeriod);
  // Stops three seconds short of the period to see the countdown; the next three seconds complete
  // it and bring one point, 47 to 48.
  servers.advance(sandbox::World::kEnergyPeriod - 3);
  EXPECT_EQ(veteran.data(1031)["left"].asInt(), 3);
  servers.advance(3);
  energy = veteran.data(1031);
  EXPECT_EQ(energy["curEnergy"].asInt(), 48);
  EXPECT_EQ(veteran.data(103)["curEnergy"].asInt(), 48);
  // Far more periods than the 72 points still missing, so the energy must stop at 120 and the
  // countdown at 0.
  servers.advance(1000 * sandbox::World::kEnergyPeriod);
  energy = veteran.data(1031);
  EXPECT_EQ(energy["curEnergy"].asInt(), 120);
  EXPECT_EQ(energy["left"].asInt(), 0);
}

TEST(SandboxGame, TheHeartbeatIsTheClockAndANewDayDismissesHiredHeroes) {
  SandboxServers servers;
  SignedIn veteran(servers, "login", "demo01");
  // The heartbeat's reply is the bare time, so it is compared as raw text and not parsed.
  EXPECT_EQ(veteran.client.request(100), std::to_string(servers.now()));
  // Sent for its effect; the data is ignored. On the same day it leaves both hired heroes, while
  // after a day's advance the same request empties the list and frees slot 4.
  veteran.data(1034);
  EXPECT_EQ(veteran.data(1033).size(), 2u) << "the same day";
  servers.advance(86400);
  EXPECT_EQ(veteran.client.request(100), std::to_string(servers.now()));
  veteran.data(1034);
  EXPECT_EQ(veteran.data(1033).size(), 0u);
  EXPECT_EQ(veteran.data(180)["matrix"][3]["id"].asInt(), -1);
}

TEST(SandboxGame, EnteringChecksTheTokenAndTheOtherConnections) {
  SandboxServers servers;
  SignedIn first(servers, "login", "demo01");
  ASSERT_EQ(first.enter, 200);

  // The same token on a new link is a reconnection; a new sign-in elsewhere meets the open link.
  SandboxClient reconnect(servers.gamePort());
  EXPECT_EQ(parsed(reconnect.request(101, first.enterBody(7)))["code"].asInt(), 200);
  SignedIn elsewhere(servers, "login", "demo01");
  EXPECT_EQ(elsewhere.enter, 203);
  // The same account on server 1 gets in while its link to server 7 is open, so the 203 applies to
  // one server and not to the whole account.
  SignedIn otherServer(servers, "login", "demo01", 1);
  EXPECT_EQ(otherServer.enter, 200);

  SandboxClient stranger(servers.gamePort());
  EXPECT_EQ(parsed(stranger.request(101, R"({"taken":"forged","svrId":7})"))["code"].asInt(), 401);
  EXPECT_EQ(parsed(stranger.request(101, "{\"taken\":\"" + first.token + "\",\"svrId\":3})"))["code"].asInt(), 400);
  EXPECT_EQ(parsed(stranger.request(101, "not json"))["code"].asInt(), 400);
}

TEST(SandboxGame, AnUnknownRequestGetsAnErrorCodeAndALogLine) {
  SandboxServers servers;
  SignedIn veteran(servers, "login", "demo01");
  const Json::Value reply = parsed(veteran.client.request(999));
  EXPECT_EQ(reply["code"].asInt(), 404);
  bool logged = false;
  for (const std::string& line : servers.log()) logged |= line.find("unknown request 999") != std::string::npos;
  EXPECT_TRUE(logged);
  // The token lets a new link enter as this account, so it must not appear in the log.
  for (const std::string& line : servers.log()) EXPECT_EQ(line.find(veteran.token), std::string::npos) << line;
}

}  // namespace
}  // namespace korve::test
