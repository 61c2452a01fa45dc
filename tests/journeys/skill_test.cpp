/*
 * Follows a drawn skill to its three uses: learned into a hero's slot, swallowed by a skill or a
 * card, and put in place of the starting skill during the tour. Each test shapes the sandbox role
 * before entering the hub and fixes the coming draws, so the resulting ids are known. A drawn
 * skill has to be used before the next draw, which sets the order of the steps. At the end the
 * sandbox's copy of the role is checked as well as the client's.
 */
#include <gtest/gtest.h>

#include "growth/lists/card_list_view.h"
#include "journeys/skill_fixture.h"
#include "platform/engine/widgets/text.h"
#include "quests/guide_helper.h"
#include "quests/guide_step.h"
#include "ui/lists/effect_list_view.h"
#include "ui/text.h"

namespace korve::test {
namespace {

// Skill 13 is a white skill of line 3 (swallows for 100), skill 20 a green one of line 4 (300).
constexpr int kWhiteSkill = 13, kGreenSkill = 20;

TEST_F(SkillJourney, ADrawnSkillIsLearnedIntoTheEmptySlotAndASecondIsSwallowedIntoIt) {
  // Index 1 is the hero's second slot, emptied here. The draws are handed out in list order, so
  // the white skill comes first and the green one second.
  enter([](sandbox::Role& role) {
    role.skills[1] = {};
    role.nextDraws = {kWhiteSkill, kGreenSkill};
  });
  ASSERT_NE(open(), nullptr);
  EXPECT_EQ(lastBody(msg::SkillState), "{}");
  // The buttons stand where the tutorial points.
  EXPECT_NEAR(Driver::centreOf(*body()->getButton(KvSkillBody::TagDraw)).x, 200, 1);
  EXPECT_NEAR(Driver::centreOf(*body()->getButton(KvSkillBody::TagDraw)).y, 190, 1);
  EXPECT_NEAR(Driver::centreOf(*body()->getButton(KvSkillBody::TagLearn)).x, 452, 1);
  EXPECT_NEAR(Driver::centreOf(*body()->getButton(KvSkillBody::TagLearn)).y, 190, 1);
  EXPECT_EQ(textOf("ZEL_Skill_Times_Value"), "2");
  // The veteran's VIP 3 takes 7.5 % off the 20 gems of a draw.
  EXPECT_EQ(textOf("ZEL_Skill_Gem_Value"), "18");
  // The screen opens on a filled slot; the emptied one has to be picked by its own button.
  EXPECT_EQ(textOf("ZEL_Skill_Name"), KvDataMgr::getInstance()->getSkillInfo(9)->getSkillLocalName());

  // Tapped directly and not through drawSkill, which would return only after the animation, too
  // late to test a tap during it.
  tapButton(KvSkillBody::TagDraw);
  ASSERT_TRUE(sandbox_.waitFor(msg::SkillDraw));
  EXPECT_EQ(lastBody(msg::SkillDraw), R"({"pay":1})");
  ASSERT_TRUE(driver_.stepUntil([] { return controller()->getDrawSprite() != nullptr; }));
  tapButton(KvSkillBody::TagLearn);
  EXPECT_EQ(toastText(), "请等待结果");
  // 18 frames of 0.125 s.
  driver_.step(60 * 2);
  // 18 frames of 0.125 s last 2.25 s, or 135 steps at 60 a second. After 120 steps the draw is
  // still running, and the 60 allowed below cover the rest.
  EXPECT_TRUE(controller()->getWorkingState());
  ASSERT_TRUE(driver_.stepUntil([] { return !controller()->getWorkingState(); }, 60));
  EXPECT_EQ(textOf("ZEL_Skill_Times_Value"), "1");
  // 20 gems less 7.5 % are 18.5; the fraction is dropped, so 18 are charged.
  EXPECT_EQ(role()->getMyGem(), gem_ - 18);
  EXPECT_EQ(textOf("ZEL_Skill_New"), KvDataMgr::getInstance()->getSkillInfo(kWhiteSkill)->getSkillLocalName());
  driver_.step(60);
  shot("skill_hero_drawn");

  tapButton(KvSkillBody::TagDraw);
  EXPECT_EQ(toastText(), "请先使用已经抽取的技能!");

  // The package id is read before the learning, which uses up the drawn skill and clears its
  // place.
  const std::uint64_t learned = daily()->getskillNewPKGID();
  tapButton(KvSkillBody::TagSkill2);
  driver_.step();
  // An empty slot shows a single space, not an empty string.
  EXPECT_EQ(textOf("ZEL_Skill_Name"), " ");
  EXPECT_FALSE(body()->getProgress()->isVisible());
  tapButton(KvSkillBody::TagLearn);
  ASSERT_TRUE(sandbox_.waitFor(msg::SkillLearn));
  // No skill is lost when the slot is empty, so no question appears, and the request names 0 as
  // the old package.
  EXPECT_EQ(confirmation(), nullptr);
  EXPECT_EQ(lastBody(msg::SkillLearn), R"({"keep":0,"newPkgId":)" + std::to_string(learned) + R"(,"oldPkgId":0})");
  ASSERT_TRUE(waitForIdle());
  EXPECT_EQ(role()->getMySkill02(), kWhiteSkill);
  EXPECT_EQ(role()->getMySkill02PkgID(), learned);
  EXPECT_EQ(textOf("ZEL_Skill_New"), " ");

  // The argument is the total number of draw requests so far, not the number of new draws.
  ASSERT_TRUE(drawSkill(2));
  const std::uint64_t swallowed = daily()->getskillNewPKGID();
  tapButton(KvSkillBody::TagSwallow);
  ASSERT_TRUE(answer(true));
  ASSERT_TRUE(sandbox_.waitFor(msg::SkillSwallow));
  EXPECT_EQ(lastBody(msg::SkillSwallow), R"({"skillPkgId":)" + std::to_string(learned) + R"(,"swallowSkillPkgId":)" +
                                             std::to_string(swallowed) + "}");
  ASSERT_TRUE(waitForIdle());
  // The green skill brings 300 experience: 300 - 55 - 120 leaves 125, which is proficiency 2 with
  // 125 of the 195 for the next.
  EXPECT_EQ(textOf("ZEL_Skill_ShuLian_Value"), "2");
  EXPECT_EQ(textOf("ZEL_Skill_ShuLian_P_v1"), "125");
  EXPECT_EQ(textOf("ZEL_Skill_ShuLian_P_v1_Copy1"), "195");
  EXPECT_EQ(textOf("ZEL_Skill_Times_Value"), "0");
  driver_.step(40);
  shot("skill_hero_swallowed");

  // What the server keeps is what the client worked out, so a new sign-in shows the same.
  onServer([&](sandbox::Role& server) {
    EXPECT_EQ(server.gem, role()->getMyGem());
    EXPECT_EQ(server.skills[1].skillId, role()->getMySkill02());
    EXPECT_EQ(server.skills[1].pkgId, role()->getMySkill02PkgID());
    EXPECT_EQ(server.skills[1].tec, role()->getMySkill02TecRank());
    EXPECT_EQ(server.skills[1].exp, role()->getMySkill02Exp());
    EXPECT_EQ(server.drawnSkill.skillId, 0);
  });
}

TEST_F(SkillJourney, TheCardTabSwallowsTheDrawnSkillIntoAPickedCard) {
  enter([](sandbox::Role& role) {
    role.cards = {{77, 4, 10}, {78, 739}};
    role.nextDraws = {kGreenSkill};
  });
  ASSERT_NE(open(), nullptr);
  ASSERT_TRUE(drawSkill(1));
  driver_.tap("Title_Button_Second");
  driver_.step();
  // On the card tab a drawn skill can be swallowed but not learned.
  EXPECT_FALSE(body()->getButton(KvSkillBody::TagLearn)->isTouchEnabled());
  tapButton(KvSkillBody::TagSwallow);
  EXPECT_EQ(toastText(), "请先选中卡牌!");

  tapButton(KvSkillBody::TagAdd);
  ASSERT_NE(body()->getCardList(), nullptr);
  driver_.step(60);
  auto* row = dynamic_cast<engine::Widget*>(body()->getCardList()->getListView()->getChildWidgets().front());
  ASSERT_NE(row, nullptr);
  driver_.tap(Driver::centreOf(*row->findWidget("Hero_List_Item_Button")));
  driver_.step();
  ASSERT_EQ(body()->getCardList(), nullptr);
  KvServerBaseItemInfo* card = body()->getState()->getCardInfo();
  ASSERT_NE(card, nullptr);
  // The first row must be card 77, because the server check at the end reads cards[0], which is
  // that card.
  ASSERT_EQ(card->getItemServerID(), 77u);
  KvSkillInfo* skill = KvDataMgr::getInstance()->getItemDetailInfoByID(card)->getItemLocalSkillInfo01();
  EXPECT_EQ(textOf("ZEL_Skill_Name"), skill->getSkillLocalName());
  driver_.step(30);
  shot("skill_card_tab");

  tapButton(KvSkillBody::TagSwallow);
  ASSERT_TRUE(answer(true));
  ASSERT_TRUE(sandbox_.waitFor(msg::SkillSwallowCard));
  ASSERT_TRUE(waitForIdle());
  // 300 experience: proficiency 2 with 125 of 195 (55 and 120 for the first two).
  EXPECT_EQ(card->getItemServerTec(), 2);
  EXPECT_EQ(card->getItemServerSkillExp(), 125u);
  EXPECT_EQ(textOf("ZEL_Skill_ShuLian_P_v1"), "125");
  EXPECT_EQ(daily()->getskillNewID(), 0u);
  onServer([](sandbox::Role& server) {
    EXPECT_EQ(server.cards[0].tec, 2);
    EXPECT_EQ(server.cards[0].skillExp, 125u);
  });
}

// A new player's tour steps through the screen by its spotlights: the starting skill is built in (package id 0), so
// the first drawn skill replaces it without a question.
TEST_F(SkillJourney, TheTourDrawsAndLearnsTheFirstSkillThroughItsSpotlights) {
  // VIP level 0 brings no discount, so the draw costs the full 20 gems, as the last check expects.
  enter([](sandbox::Role& role) {
    role.vipLevel = 0;
    role.skills = {{7, 0, 1, 0}, {}};
    role.nextDraws = {kWhiteSkill};
  });
  KvRookieGuideHelper& guide = *KvRookieGuideHelper::getInstance();
  int skillStep = -1;
  for (int i = 0; i < guide.getStepCount(); ++i) {
    // The step is found by its text, so the test does not depend on its position in the tour. If
    // no text matches, the index stays -1 and the assertion below stops the test.
    if (guide.getStep(i)->getText() == "请点击［技能］按钮进入技能学习页面!") skillStep = i;
  }
  ASSERT_GE(skillStep, 0);
  // The tour starts from its beginning and is moved on group by group to the skill step.
  guide.startTour();
  while (guide.getIndex() < skillStep) guide.checkGroup();
  ASSERT_TRUE(gRookieGuideEnabled);

  driver_.tap({262, 48});
  ASSERT_TRUE(driver_.stepUntil([] { return body() != nullptr; }));
  ASSERT_TRUE(waitForIdle());
  EXPECT_EQ(guide.getIndex(), skillStep + 1);
  driver_.step(40);
  // Fixed points are tapped instead of looked-up buttons, to prove that the spotlights lie over
  // them. The first test checks that the draw and learn buttons are centred here and at 452, 190.
  driver_.tap({200, 190});
  ASSERT_TRUE(sandbox_.waitFor(msg::SkillDraw));
  ASSERT_TRUE(driver_.stepUntil([] { return !controller()->getWorkingState(); }, 400));
  // The guide moves on by one step for each of the three taps: open, draw and learn.
  EXPECT_EQ(guide.getIndex(), skillStep + 2);
  driver_.tap({452, 190});
  ASSERT_TRUE(sandbox_.waitFor(msg::SkillLearn));
  ASSERT_TRUE(waitForIdle());
  EXPECT_EQ(guide.getIndex(), skillStep + 3);
  EXPECT_EQ(role()->getMySkill01(), kWhiteSkill);
  EXPECT_EQ(role()->getMySkill01TecRank(), 0);
  onServer([](sandbox::Role& server) {
    EXPECT_EQ(server.skills[0].skillId, kWhiteSkill);
    // Unlike the built-in skill with its package id 0, the learned one has a package of its own.
    EXPECT_NE(server.skills[0].pkgId, 0u);
    EXPECT_EQ(server.gem, 880 - 20);
  });
}

}  // namespace
}  // namespace korve::test
