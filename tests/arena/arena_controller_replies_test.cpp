/*
 * Puts arena requests to GameReplies as JSON text and checks both the parsed answer and the Role
 * in the World that the answer was made from. The fixture logs in once, so each test starts with
 * its own world and login. Requests build on each other within a test: 360 makes the offer, 361
 * fights a rival from it, 362 takes the reward, and 363, 364 and 107 look at a rival's formation
 * and equipment. The world reads its time from now_, so a test moves to the next day by adding
 * 86400 seconds.
 */
#include <gtest/gtest.h>
#include <json/json.h>

#include <atomic>
#include <set>
#include <sstream>
#include <string>

#include "game_replies.h"
#include "world.h"

namespace korve::test {
namespace {

// Friday 2027-01-15, 08:00 UTC.
constexpr std::int64_t kFridayMorning = 1'800'000'000;

/// What the sandbox answers the arena screen for the veteran (rank 120, VIP 3: two fights a day, 880 gems).
class ArenaReplies : public ::testing::Test {
 protected:
  // The members are already built when this body runs, so the token comes from the same world that
  // replies_ answers from. The 1 in login_ is the number role() looks up; change both together.
  ArenaReplies() {
    std::string token;
    EXPECT_EQ(world_.login("demo01", "demo01", token), sandbox::World::kOk);
    login_ = {"demo01", token, 1};
  }
  // A reply that is not JSON fails the test with its request id but does not stop it. The value
  // stays null, so a later code check reads 0 instead of crashing.
  Json::Value ask(int id, const std::string& body) {
    Json::Value reply;
    std::istringstream in(replies_.answer(id, body, login_));
    std::string errors;
    EXPECT_TRUE(Json::parseFromStream(Json::CharReaderBuilder(), in, &reply, &errors)) << id;
    return reply;
  }
  // A reference to the live role, so a test can read what a request changed and also set up a
  // state, such as 8 gems, for the next one.
  sandbox::Role& role() { return *world_.role("demo01", 1); }
  /// A rival of the offer that the veteran beats: his hero and cards far above the rivals' level.
  void makeStrong() {
    role().level = 90;
    for (sandbox::OwnedCard& card : role().cards) card.level = 80;
  }

  // Declaration order matters: now_ must exist before world_, whose clock reads it, and world_
  // before replies_, which is built on it.
  std::atomic<std::int64_t> now_{kFridayMorning};
  sandbox::World world_{3, [this] { return now_.load(); }};
  sandbox::GameReplies replies_{world_, {}};
  sandbox::Login login_;
};

TEST_F(ArenaReplies, RivalsStandJustAboveTheRankAndTheTopTenAtTheTop) {
  const Json::Value data = ask(360, "{}")["data"];
  EXPECT_EQ(data["ranking"].asInt(), 120);
  EXPECT_EQ(data["times"].asInt(), 2);
  EXPECT_EQ(data["receive"].asInt(), 0);
  EXPECT_EQ(data["award"]["gem"].asInt(), 20);
  ASSERT_EQ(data["list"].size(), 5u);
  std::set<int> ranks;
  for (const Json::Value& row : data["list"]) {
    // A set drops duplicates, so the size check after the loop proves that five different ranks
    // came out of the twelve from 108 to 119.
    ranks.insert(row["ranking"].asInt());
    EXPECT_LT(row["ranking"].asInt(), 120);
    EXPECT_GE(row["ranking"].asInt(), 108);
    EXPECT_EQ(row["skill"].size(), 2u);
    EXPECT_FALSE(row["nickname"].asString().empty());
  }
  EXPECT_EQ(ranks.size(), 5u);
  ASSERT_EQ(data["lblist"].size(), 10u);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(data["lblist"][i]["ranking"].asInt(), i + 1);
  // Entering again keeps the offer.
  EXPECT_EQ(ask(360, "{}")["data"]["list"], data["list"]);
}

TEST_F(ArenaReplies, APaidRefreshCostsTheDiscountedPriceAndFreeOnesNothing) {
  ask(360, "{}");
  const int gems = role().gem;
  EXPECT_EQ(ask(360, R"({"pay":0})")["code"].asInt(), 200);
  EXPECT_EQ(role().gem, gems);
  EXPECT_EQ(ask(360, R"({"pay":1})")["code"].asInt(), 200);
  // Base 10 at VIP 3's 0.925, cut to a whole gem, as the client prices it.
  EXPECT_EQ(role().gem, gems - 9);
  // One gem short of the price of 9, so the refresh is refused with 502 and the balance stays at
  // 8.
  role().gem = 8;
  EXPECT_EQ(ask(360, R"({"pay":1})")["code"].asInt(), 502);
  EXPECT_EQ(role().gem, 8);
}

TEST_F(ArenaReplies, AWinSwapsRanksWithTheRivalAndTheDayHasTwoFights) {
  // Must come before the fight, because the checks below rely on result 1.
  makeStrong();
  const Json::Value offer = ask(360, "{}")["data"]["list"];
  // The refusal uses up no fight: after the win further down, one of the day's two is still left.
  EXPECT_EQ(ask(361, R"({"pay":0,"rivalId":4999})")["code"].asInt(), 3601) << "not on offer";
  const int rival = offer[0]["rivalId"].asInt();
  const int rivalRank = offer[0]["ranking"].asInt();
  const std::uint64_t coins = role().coin;
  const Json::Value fight = ask(361, R"({"pay":0,"rivalId":)" + std::to_string(rival) + "}");
  ASSERT_EQ(fight["code"].asInt(), 200);
  ASSERT_EQ(fight["data"]["fightData"]["result"].asInt(), 1);
  EXPECT_TRUE(fight["data"]["fightData"]["step"].isArray());
  EXPECT_EQ(role().coin, coins + fight["data"]["dropout"]["coin"].asUInt64());
  EXPECT_EQ(role().arenaRank, rivalRank);
  EXPECT_EQ(role().arenaFlipsLeft, 3);
  for (const sandbox::Place& place : role().matrix) EXPECT_FALSE(place.hired) << "the hired hero was used up";

  // The beaten rival now stands at 120 and is no longer among those above.
  const Json::Value after = ask(360, R"({"pay":0})")["data"];
  EXPECT_EQ(after["ranking"].asInt(), rivalRank);
  EXPECT_EQ(after["times"].asInt(), 1);
  for (const Json::Value& row : after["list"]) EXPECT_NE(row["rivalId"].asInt(), rival);
  // Leaving the offer does not hide a rival; his formation can still be asked for.
  EXPECT_EQ(ask(363, R"({"rivalId":)" + std::to_string(rival) + "}")["code"].asInt(), 200);

  // The second opponent comes from the new offer, as the first offer was made for rank 120.
  const std::string next = std::to_string(after["list"][0]["rivalId"].asInt());
  EXPECT_EQ(ask(361, R"({"pay":0,"rivalId":)" + next + "}")["code"].asInt(), 200);
  // Renews the offer so that the third rival is really on it. The refusal is then 3602 for the
  // used-up fights and not 3601 for a rival who is not offered.
  ask(360, R"({"pay":0})");
  const std::string third = std::to_string(role().arenaOffer.front());
  EXPECT_EQ(ask(361, R"({"pay":0,"rivalId":)" + third + "}")["code"].asInt(), 3602);
  EXPECT_EQ(ask(1034, "{}")["data"]["athletics"].asInt(), 0);
  // A full day later the count in reply 1034 goes from 0 back to 2 without a new login.
  now_ += 86400;
  EXPECT_EQ(ask(1034, "{}")["data"]["athletics"].asInt(), 2);
}

TEST_F(ArenaReplies, TheRewardIsTakenOnceADay) {
  const int gems = role().gem;
  const std::uint64_t coins = role().coin;
  const Json::Value reply = ask(362, "{}");
  ASSERT_EQ(reply["code"].asInt(), 200);
  EXPECT_EQ(reply["data"]["award"]["gem"].asInt(), 20);
  EXPECT_EQ(reply["data"]["award"]["coin"].asInt(), 10000);
  EXPECT_EQ(role().gem, gems + 20);
  EXPECT_EQ(role().coin, coins + 10000);
  // The receive flag follows the claim: 0 before, 1 once taken, and 0 again after the day changes.
  EXPECT_EQ(ask(360, "{}")["data"]["receive"].asInt(), 1);
  EXPECT_EQ(ask(362, "{}")["code"].asInt(), 3603);
  EXPECT_EQ(role().gem, gems + 20);
  now_ += 86400;
  EXPECT_EQ(ask(360, "{}")["data"]["receive"].asInt(), 0);
  EXPECT_EQ(ask(362, "{}")["code"].asInt(), 200);
}

TEST_F(ArenaReplies, ARivalsFormationCardsAndEquipmentAreTheirOwn) {
  const int rival = ask(360, "{}")["data"]["list"][0]["rivalId"].asInt();
  const std::string asked = R"({"rivalId":)" + std::to_string(rival) + "}";
  const Json::Value matrix = ask(363, asked)["data"]["matrix"];
  ASSERT_EQ(matrix.size(), 9u);
  // Stays 0 if the formation holds no card, and then the assertion after the loop stops the test
  // before 107 is asked.
  std::uint64_t card = 0;
  for (const Json::Value& place : matrix) {
    if (place["id"].asInt64() == 0) {
      EXPECT_EQ(place["pos"].asInt(), 2) << "the hero";
    }
    // A positive id alone is not enough: type 0 is needed too. Places with a negative id are
    // passed over, and the last matching card wins.
    if (place["id"].asInt64() > 0 && place["type"].asInt() == 0) card = place["id"].asUInt64();
  }
  ASSERT_GT(card, 1ULL << 32);
  const Json::Value worn = ask(107, R"({"pkgId":)" + std::to_string(card) + "}")["data"];
  ASSERT_EQ(worn.size(), 2u);
  EXPECT_GT(worn[0]["pkgId"].asUInt64(), 1ULL << 33);
  EXPECT_TRUE(worn[0]["equipId"].isInt());
  EXPECT_FALSE(ask(364, asked)["data"]["dress"].empty());
  EXPECT_EQ(ask(363, R"({"rivalId":120})")["code"].asInt(), 3601) << "the veteran's own rank";

  // The role's own cards still answer with what they wear.
  const std::string own = std::to_string(role().cards.front().pkgId);
  const Json::Value ownReply = ask(107, R"({"pkgId":)" + own + "}");
  EXPECT_EQ(ownReply["code"].asInt(), 200);
  EXPECT_TRUE(ownReply["data"].isArray());
}

}  // namespace
}  // namespace korve::test
