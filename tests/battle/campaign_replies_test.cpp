/*
 * Checks the sandbox server's answers to campaign requests: stage fights, elite stages, sweeps and
 * activity stages. Each test sends a numeric request id with a JSON body through `ask` or `code`,
 * then compares the reply with the role record in the same world. Tests write to that record to
 * set up energy, and they move `now_` to pass hours or days, so nothing depends on the real clock.
 */
#include <gtest/gtest.h>
#include <json/json.h>

#include <atomic>
#include <sstream>
#include <string>

#include "game_replies.h"
#include "world.h"

namespace korve::test {
namespace {

// Friday 2027-01-15, 08:00 UTC.
constexpr std::int64_t kFridayMorning = 1'800'000'000;

/// The sandbox's campaign replies to the veteran (stage 27 of city 3, elite stage 278, 47 energy, 880 gems).
class CampaignReplies : public ::testing::Test {
 protected:
  CampaignReplies() {
    std::string token;
    EXPECT_EQ(world_.login("demo01", "demo01", token), sandbox::World::kOk);
    login_ = {"demo01", token, 1};
  }
  // A reply that does not parse is reported with its request id, and the test goes on with
  // whatever was read.
  Json::Value ask(int id, const std::string& body) {
    Json::Value reply;
    std::istringstream in(replies_.answer(id, body, login_));
    std::string errors;
    EXPECT_TRUE(Json::parseFromStream(Json::CharReaderBuilder(), in, &reply, &errors)) << id;
    return reply;
  }
  int code(int id, const std::string& body) { return ask(id, body)["code"].asInt(); }
  // A reference to the world's own record: writes set up the next request, and reads see what the
  // last one changed.
  sandbox::Role& role() { return *world_.role("demo01", 1); }

  // Declared before `world_`, whose clock reads it, and `world_` before `replies_`, which is built
  // on it; members are initialised in this order.
  std::atomic<std::int64_t> now_{kFridayMorning};
  sandbox::World world_{3, [this] { return now_.load(); }};
  sandbox::GameReplies replies_{world_, {}};
  sandbox::Login login_;
};

TEST_F(CampaignReplies, AStageFightTakesItsEnergyMovesTheProgressAndUsesUpTheHiredHero) {
  // Starts the energy clock at the present, so that no refill for earlier time disturbs the exact
  // sums below.
  role().energySince = now_;
  EXPECT_EQ(code(343, R"({"stageId":29})"), 504) << "beyond the progress";
  ASSERT_FALSE(role().hired.empty());
  const std::size_t hired = role().hired.size();
  int energy = role().energy;
  int wins = 0;
  for (int fight = 0; fight < 3; ++fight) {
    // Read anew each time, since a win moves the progress on while a loss leaves the same stage to
    // be fought again.
    const int stage = role().stage;
    const Json::Value reply = ask(343, R"({"stageId":)" + std::to_string(stage) + "}");
    ASSERT_EQ(reply["code"].asInt(), 200);
    // Six energy go whether the fight is won or lost: 47, 41, 35, 29.
    EXPECT_EQ(role().energy, energy - 6);
    energy = role().energy;
    const bool won = reply["data"]["fightData"]["result"].asInt() == 1;
    wins += won;
    EXPECT_EQ(role().stage, won ? stage + 1 : stage);
    EXPECT_TRUE(reply["data"]["dropout"].isObject());
  }
  EXPECT_GT(wins, 0);
  EXPECT_EQ(role().hired.size(), hired - 1) << "the first fight used the hired hero up";
  for (const sandbox::Place& place : role().matrix) EXPECT_FALSE(place.hired);

  // One short of the price of 6, so the fight is refused and neither energy nor progress changes.
  role().energy = 5;
  const int stage = role().stage;
  EXPECT_EQ(code(343, R"({"stageId":)" + std::to_string(stage) + "}"), 501);
  EXPECT_EQ(role().energy, 5);
  EXPECT_EQ(role().stage, stage);
}

TEST_F(CampaignReplies, AnEliteStageHasThreeFreeFightsADayAndThenCostsGems) {
  role().energy = role().maxEnergy = 500;
  role().energySince = now_;
  for (int fight = 0; fight < 3; ++fight) ASSERT_EQ(code(343, R"({"stageId":276})"), 200) << fight;
  EXPECT_EQ(ask(342, R"({"stageId":276})")["data"]["recentTimes"].asInt(), 3);
  const int gems = role().gem;
  EXPECT_EQ(code(343, R"({"stageId":276})"), 503) << "no free fight left and no pay";
  EXPECT_EQ(role().gem, gems);
  const Json::Value paid = ask(343, R"({"pay":1,"stageId":276})");
  ASSERT_EQ(paid["code"].asInt(), 200);
  // Drops are paid out in the same reply, so they are added back: a drop of 5 gems would leave
  // `gems` - 5. A missing "gem" reads as 0.
  EXPECT_EQ(role().gem, gems - 10 + paid["data"]["dropout"]["gem"].asInt());

  now_ += 86400;
  EXPECT_EQ(ask(342, R"({"stageId":276})")["data"]["recentTimes"].asInt(), 0) << "a new day";
}

TEST_F(CampaignReplies, ASweepFightsFiveTimesAndFreezesUntilUnfrozenWithGems) {
  role().energy = role().maxEnergy = 500;
  role().energySince = now_;
  EXPECT_EQ(code(344, "{}"), 553) << "nothing frozen yet";
  const Json::Value sweep = ask(345, R"({"stageId":23})");
  ASSERT_EQ(sweep["code"].asInt(), 200);
  EXPECT_EQ(sweep["data"]["result"].size(), 5u);
  EXPECT_EQ(sweep["data"]["time"].asInt64(), now_.load());
  // Five fights at 6 each leave 470.
  EXPECT_EQ(role().energy, 500 - 5 * 6);
  EXPECT_EQ(code(345, R"({"stageId":23})"), 552) << "cooling down";

  const int gems = role().gem;
  const Json::Value unfreeze = ask(344, "{}");
  ASSERT_EQ(unfreeze["code"].asInt(), 200);
  EXPECT_EQ(unfreeze["data"].asInt(), 0);
  EXPECT_EQ(role().gem, gems - 10);
  EXPECT_EQ(code(345, R"({"stageId":23})"), 200);
  const int swept = role().gem;  // the sweep's drops may bring gems
  // The second sweep froze again, so this is the day's second unfreeze, at 20 gems. It also clears
  // the way for the elite sweep below.
  ASSERT_EQ(code(344, "{}"), 200);
  EXPECT_EQ(role().gem, swept - 20) << "each unfreeze costs ten more";

  // Two free elite fights left: the sweep pays for the three others.
  ASSERT_EQ(code(343, R"({"stageId":276})"), 200);
  // Five fights need three more than the two free ones, and without "pay" the whole sweep is
  // refused.
  EXPECT_EQ(code(345, R"({"stageId":276})"), 503);
  const int before = role().gem;
  const Json::Value paid = ask(345, R"({"pay":1,"stageId":276})");
  ASSERT_EQ(paid["code"].asInt(), 200);
  int dropped = 0;
  for (const Json::Value& fight : paid["data"]["result"]) dropped += fight["dropout"]["gem"].asInt();
  // Three paid fights at 10 gems each, plus whatever all five dropped.
  EXPECT_EQ(role().gem, before - 3 * 10 + dropped);

  ASSERT_EQ(ask(1034, "{}")["data"]["swep"].asInt(), 2);
  now_ += 86400;
  EXPECT_EQ(ask(1034, "{}")["data"]["swep"].asInt(), 0) << "the unfreezes are counted by the day";
}

TEST_F(CampaignReplies, AnActivityStageIsFoughtOnlyWhileItsActivityIsOpen) {
  role().energySince = now_;
  EXPECT_EQ(code(401, R"({"activityId":2,"stageId":331})"), 505) << "Friday morning";
  // Four and a half hours on, at 12:30 UTC, the second activity is open.
  now_ += 4 * 3600 + 1800;
  role().energySince = now_;
  EXPECT_EQ(code(401, R"({"activityId":2,"stageId":326})"), 400) << "a stage of another activity";
  // The same stage 326 under activity 1 gets past the check for a foreign stage and fails on the
  // opening time instead.
  EXPECT_EQ(code(401, R"({"activityId":1,"stageId":326})"), 505) << "the first is closed on Fridays";
  const Json::Value reply = ask(401, R"({"activityId":2,"stageId":331})");
  ASSERT_EQ(reply["code"].asInt(), 200);
  EXPECT_TRUE(reply["data"]["fightData"]["step"].isArray());
  EXPECT_EQ(role().stars.count(331), 0u) << "activity fights keep no stars";
}

}  // namespace
}  // namespace korve::test
