/*
 * Plays the skill screen against a running sandbox server: drawing a skill, evolving it with
 * stones and learning a drawn one over an old one. Each test shapes the server's role in `enter`,
 * opens the screen, taps, and waits for the request and then for the screen to become idle before
 * it looks at results. Results are compared on the client's role and labels and, for changes that
 * went through, on the server's record too. A planted reply stands in for the server's answer
 * where a refusal is wanted.
 */
#include <gtest/gtest.h>

#include "journeys/skill_fixture.h"
#include "ui/text.h"

namespace korve::test {
namespace {

// Skill 9 is the veteran's blue skill of slot 1 (proficiency 5, 300 experience); skill 13 a white one of another line.
constexpr int kBlueSkill = 9, kWhiteSkill = 13;
// Blue enhance stones; evolving a blue skill takes two of them and 60 gems.
constexpr int kBlueStone = 769;

TEST_F(SkillJourney, ARefusedDrawLeavesTheButtonsUsableAndTakesNothing) {
  enter([](sandbox::Role&) {});
  ASSERT_NE(open(), nullptr);
  // The planted refusal answers just one request; the draw further down is answered by the sandbox
  // itself.
  sandbox_.reply(msg::SkillDraw, R"({"code":503,"data":{}})");
  tapButton(KvSkillBody::TagDraw);
  ASSERT_TRUE(sandbox_.waitFor(msg::SkillDraw));
  ASSERT_TRUE(waitForIdle());
  EXPECT_FALSE(controller()->getWorkingState());
  EXPECT_EQ(toastText(), KvRequest::errorText(503));
  EXPECT_EQ(role()->getMyGem(), gem_);
  EXPECT_EQ(textOf("ZEL_Skill_Times_Value"), "2");
  EXPECT_EQ(daily()->getskillNewID(), 0u);

  // The next tap draws for real instead of answering "请等待结果".
  ASSERT_TRUE(drawSkill(2));
  EXPECT_NE(daily()->getskillNewID(), 0u);
  EXPECT_EQ(role()->getMyGem(), gem_ - 18);
}

/// Three blue stones, the first of them being compounded; the hero is purple, so its blue skill can evolve.
void stockStones(sandbox::Role& role) {
  role.color = 4;
  role.cards = {{90, kBlueStone, 1, 0, 0, 0, 2}, {91, kBlueStone}, {92, kBlueStone}, {93, 4, 10}};
}

TEST_F(SkillJourney, EvolvingSpendsOnlyIdleStonesAndARefusalKeepsNoneForTheNextRequest) {
  enter(stockStones);
  ASSERT_NE(open(), nullptr);
  const std::uint64_t slotPkg = role()->getMySkill01PkgID();

  sandbox_.reply(msg::SkillEvolve, R"({"code":532,"data":{}})");
  tapButton(KvSkillBody::TagEvolve);
  ASSERT_NE(confirmation(), nullptr);
  EXPECT_NE(driver_.findByText(text("str_hint_evl_condition", "", 60, std::string("蓝色"), 2)), nullptr);
  ASSERT_TRUE(answer(true));
  ASSERT_TRUE(sandbox_.waitFor(msg::SkillEvolve));
  // Stone 90 comes first in the package but is passed over because it is being compounded, so the
  // request names the two idle ones.
  EXPECT_EQ(lastBody(msg::SkillEvolve), R"({"pkgIdLst":[91,92],"skillPkgId":)" + std::to_string(slotPkg) + "}");
  ASSERT_TRUE(waitForIdle());
  // The stones picked for the refused request are forgotten. If they were kept, the next attempt
  // would start with 91 and 92 already in its list.
  EXPECT_TRUE(controller()->getStones().empty());
  EXPECT_NE(KvDataMgr::getInstance()->getCard(91), nullptr);
  EXPECT_EQ(role()->getMySkill01(), kBlueSkill);

  tapButton(KvSkillBody::TagEvolve);
  ASSERT_TRUE(answer(true));
  // The wait asks for the second evolve request, since the refused one has already been counted
  // and would satisfy a plain wait at once.
  ASSERT_TRUE(sandbox_.waitFor(msg::SkillEvolve, 5s, 2));
  ASSERT_TRUE(waitForIdle());
  EXPECT_EQ(role()->getMySkill01(), kBlueSkill + 1);
  EXPECT_EQ(role()->getMySkill01TecRank(), 5);
  // Two attempts, but only the one that succeeded is charged, and the new skill has the next id,
  // 10 after 9, with proficiency 5 kept.
  EXPECT_EQ(role()->getMyGem(), gem_ - 60);
  EXPECT_EQ(KvDataMgr::getInstance()->getCard(91), nullptr);
  EXPECT_EQ(KvDataMgr::getInstance()->getCard(92), nullptr);
  EXPECT_NE(KvDataMgr::getInstance()->getCard(90), nullptr);
  EXPECT_EQ(textOf("ZEL_Skill_Name"), KvDataMgr::getInstance()->getSkillInfo(kBlueSkill + 1)->getSkillLocalName());
  onServer([&](sandbox::Role& server) {
    EXPECT_EQ(server.skills[0].skillId, kBlueSkill + 1);
    EXPECT_EQ(server.gem, role()->getMyGem());
    // Of the four cards the two spent stones are gone; the compounding stone 90 and card 93
    // remain.
    EXPECT_EQ(server.cards.size(), 2u);
  });
}

TEST_F(SkillJourney, EvolvingRefusesWithoutEnoughIdleStonesOrBelowTheHerosColour) {
  struct Case {
    const char* name;
    int heroColour;
    std::string toast;
  };
  // Both cases run with a single idle stone where two are needed. The second still gets the colour
  // toast, which shows that the colour is checked before the stones.
  const Case cases[] = {
      {"a compounding stone does not count", 4, text("str_hint_evl_no", "")},
      {"the skill is as blue as the hero", 3, text("str_hint_skill_no_color", "")},
  };
  enter([](sandbox::Role& role) { role.cards = {{90, kBlueStone, 1, 0, 0, 0, 2}, {91, kBlueStone}}; });
  ASSERT_NE(open(), nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Only the client's copy of the role changes. That is enough here, because both refusals must
    // come before any request is sent.
    role()->setMycolor(c.heroColour);
    tapButton(KvSkillBody::TagEvolve);
    // The question may or may not appear before the refusal; only the toast and the absence of a
    // request matter.
    if (confirmation() != nullptr) {
      ASSERT_TRUE(answer(true));
    }
    EXPECT_EQ(toastText(), c.toast);
    driver_.step(200);
  }
  EXPECT_EQ(count(msg::SkillEvolve), 0);
}

TEST_F(SkillJourney, LearningOverASkillKeepsItsProficiencyOnlyForGems) {
  struct Case {
    const char* name;
    int drawn;
    bool keep;
    int tec, gems;
    std::uint32_t exp;
  };
  // In turn: the first keeps proficiency 5 for 100 gems, the second replaces that skill and pays nothing.
  const Case cases[] = {{"kept for 20 gems a level", kWhiteSkill, true, 5, 100, 300},
                        {"replaced", kWhiteSkill + 7, false, 0, 0, 0}};
  // Fixes what the server draws, in this order: skill 13 first, then skill 20.
  enter([](sandbox::Role& role) { role.nextDraws = {kWhiteSkill, kWhiteSkill + 7}; });
  ASSERT_NE(open(), nullptr);
  const std::uint64_t slotPkg = role()->getMySkill01PkgID();
  int requests = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ++requests;
    ASSERT_TRUE(drawSkill(requests));
    const std::uint64_t drawnPkg = daily()->getskillNewPKGID();
    // Read after the draw, so that its price does not count towards the cost of learning.
    const int gems = role()->getMyGem();
    tapButton(KvSkillBody::TagLearn);
    ASSERT_TRUE(answer(true));
    // The offer is 100 gems in both rounds, five levels at 20 each: skill 9 starts with
    // proficiency 5, and skill 13 took it over in the first round.
    ASSERT_NE(driver_.findByText(text("str_skill_keep_tec", "", 100)), nullptr);
    // Declining this second question does not cancel the learning; it sends the request with
    // `keep` as 0, and proficiency and experience start again from 0.
    ASSERT_TRUE(answer(c.keep));
    ASSERT_TRUE(sandbox_.waitFor(msg::SkillLearn, 5s, requests));
    EXPECT_EQ(lastBody(msg::SkillLearn), std::string(R"({"keep":)") + (c.keep ? "1" : "0") + R"(,"newPkgId":)" +
                                             std::to_string(drawnPkg) + R"(,"oldPkgId":)" + std::to_string(slotPkg) +
                                             "}");
    ASSERT_TRUE(waitForIdle());
    EXPECT_EQ(role()->getMySkill01(), c.drawn);
    // Over a skill the slot keeps its package id.
    EXPECT_EQ(role()->getMySkill01PkgID(), slotPkg);
    EXPECT_EQ(role()->getMySkill01TecRank(), c.tec);
    EXPECT_EQ(role()->getMySkill01Exp(), c.exp);
    EXPECT_EQ(role()->getMyGem(), gems - c.gems);
    onServer([&](sandbox::Role& server) {
      EXPECT_EQ(server.skills[0].skillId, c.drawn);
      EXPECT_EQ(server.skills[0].pkgId, slotPkg);
      EXPECT_EQ(server.skills[0].tec, c.tec);
      EXPECT_EQ(server.gem, role()->getMyGem());
    });
  }
}

}  // namespace
}  // namespace korve::test
