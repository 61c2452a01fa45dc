/*
 * Plays the hire screen from the hub against the sandbox server and checks what it shows, asks,
 * sends and changes. Some tests plant a crafted offer to reach rare rows; the others use the
 * sandbox's own offer. A hire runs from a tapped row through a confirmation to a request and its
 * reply, and the tests stop that path at each stage: no question, a local refusal, a server
 * refusal, and a reply that comes too late.
 */
#include <gtest/gtest.h>

#include "growth/hire_fixture.h"
#include "net/network_mgr.h"
#include "ui/text.h"

namespace korve::test {
namespace {

// Skill 9 (blue) and skill 14 (green) of the sample table; star soul 3 opens a talent of level 3, star 5 none.
constexpr int kFirstSkill = 9, kSecondSkill = 14;
// Above 2^32, so an id cut to 32 bits would come back as 705032704. It must equal the first id in
// the offer below.
constexpr std::uint64_t kBigId = 5'000'000'000;

/// Three offers: a green hero with a talent whose first skill shows no proficiency, a hero of a job that the hero
/// table lacks, and a plain white hero without skills.
std::string craftedOffer(int times) {
  return R"({"code":200,"data":{"times":)" + std::to_string(times) +
         R"(,"list":[
    {"id":5000000000,"color":2,"job":2,"nickname":"试炼者","level":20,
     "skill":[{"skillId":9,"tec":-1},{"skillId":14,"tec":2}],"soul":3},
    {"id":7,"color":2,"job":9,"nickname":"无名","level":20,"skill":[{"skillId":0,"tec":0},{"skillId":0,"tec":0}],"soul":0},
    {"id":8,"color":1,"job":1,"nickname":"新兵","level":5,"skill":[{"skillId":0,"tec":0},{"skillId":0,"tec":0}],"soul":5}
  ]}})";
}

class HireScreen : public HireJourney {
 protected:
  // The reply has to be planted before open(), because opening the screen is what requests the
  // offer.
  void openCrafted(int times = 3) {
    enter([](sandbox::Role&) {});
    sandbox_.reply(msg::HireOffers, craftedOffer(times));
    ASSERT_NE(open(), nullptr);
    ASSERT_EQ(body()->getList()->getItemCount(), 3);
  }
  std::string skillCopy(int index) {
    // The copy of the skill text is the last text added to its parent.
    auto* skill = row(index)->findWidget<engine::Text>("Hero_List_Item_Skill_Value");
    // Stays empty when the row has no copy, so an empty result can mean no copy or a copy without
    // text.
    std::string last;
    for (engine::Node* child : skill->getParent()->getChildren()) {
      auto* text = dynamic_cast<engine::Text*>(child);
      if (text && text != skill && text->getName() == skill->getName()) last = text->getString();
    }
    return last;
  }
};

// A proficiency of -1 adds no suffix to the first skill, while 2 adds +2 to the second. Job 9 has
// no hero row, so its name stays blank although the offer carries a nickname.
TEST_F(HireScreen, RowsShowTheOfferAndOnlyAKnownHeroCanBeHired) {
  openCrafted();
  KvDataMgr& data = *KvDataMgr::getInstance();
  const std::string first = data.getSkillInfo(kFirstSkill)->getSkillLocalName();
  const std::string second = data.getSkillInfo(kSecondSkill)->getSkillLocalName();
  EXPECT_EQ(rowText(0, "Hero_list_Item_Name"), "试炼者(已开启3级天赋技能)");
  EXPECT_EQ(rowText(0, "Hero_List_Item_Level_Value"), "20");
  EXPECT_EQ(rowText(0, "Hero_List_Item_CurColor_Value"), "绿色");
  EXPECT_EQ(rowText(0, "Hero_List_Item_Skill_Value"), first);
  EXPECT_EQ(skillCopy(0), "/" + second + "+2");
  EXPECT_EQ(rowText(1, "Hero_list_Item_Name"), "");
  EXPECT_EQ(rowText(2, "Hero_list_Item_Name"), "新兵");
  EXPECT_EQ(skillCopy(2), "");

  // No table row, or a row outside the offer: no question, no request.
  tapRow(1);
  driver_.step();
  EXPECT_EQ(confirmation(), nullptr);
  // The list has rows 0 to 2, so no tap can produce index 3; the event goes straight to the
  // controller.
  controller()->handEvent(msg::Hire, body(), std::uint64_t{3});
  EXPECT_EQ(confirmation(), nullptr);

  // A refused hire changes nothing; the row stays live. The id above 2^32 goes back whole.
  const std::uint64_t coins = role().getMyMoney();
  const std::size_t hired = data.getTotalEmployers().size();
  tapRow(0);
  ASSERT_TRUE(answer(true));
  ASSERT_TRUE(sandbox_.waitFor(msg::Hire));
  EXPECT_EQ(lastBody(msg::Hire), R"({"hireId":)" + std::to_string(kBigId) + "}");
  ASSERT_TRUE(waitForIdle());
  EXPECT_EQ(toastText(), KvRequest::errorText(542));
  EXPECT_EQ(role().getMyMoney(), coins);
  EXPECT_EQ(daily().getMyEmployFreeTimes(), 3);
  EXPECT_EQ(data.getTotalEmployers().size(), hired);
  EXPECT_TRUE(employ().getMyEmployedListIndex().empty());
  EXPECT_TRUE(rowButton(0)->isTouchEnabled());
  // One request in total also proves that the tap on row 1 and the event for index 3 sent nothing.
  EXPECT_EQ(count(msg::Hire), 1);
}

// Both checks run on the client after the player confirms. By the fixture's recipe the hero in row
// 2 costs 2000 + 50.5 x 5, cut to 2252, far above 10 coins; the gems are set one below the price
// to hit the boundary.
TEST_F(HireScreen, RefusalsBeforeSendingAskNothingOfTheServer) {
  openCrafted();
  struct Case {
    const char* name;
    std::function<void()> setUp;
    std::function<void()> act;
    std::string toast;
  };
  const Case cases[] = {
      {"too few coins for the hire", [] { role().setMyMoney(10); }, [this] { tapRow(2); },
       text("str_hint_nomoney", "")},
      {"too few gems for a frozen refresh", [] { role().setMyGem(role().getMyHireRefreshPrice() - 1); },
       [this] { tapRefresh(); }, text("str_hint_nogem", "")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.setUp();
    c.act();
    ASSERT_TRUE(answer(true));
    EXPECT_EQ(toastText(), c.toast);
    // Gives the first toast time to go, so that the second case cannot read it as its own.
    driver_.step(60 * 3);
  }
  EXPECT_EQ(count(msg::Hire), 0);
  // The one request for offers is that of opening; the refused refresh adds none.
  EXPECT_EQ(count(msg::HireOffers), 1);
}

// Row 2 is a hero that can be hired, so the different question comes from the free hires being 0.
TEST_F(HireScreen, WithoutFreeHiresTheScreenMakesWayForTheVipOffer) {
  openCrafted(0);
  tapRow(2);
  EXPECT_EQ(question(), "今日雇佣次数已用完,提升VIP等级可以增加雇佣次数");
  ASSERT_TRUE(answer(true));
  EXPECT_EQ(body(), nullptr);
  EXPECT_EQ(count(msg::Hire), 0);
}

TEST_F(HireScreen, OpeningAsksAgainOnlyWhileTheDailyValuesAreUnknown) {
  enter([](sandbox::Role&) {});
  ASSERT_NE(open(), nullptr);
  driver_.tap("Main_Bottom_Home_Btn");
  ASSERT_TRUE(driver_.stepUntil([] { return body() == nullptr; }));
  // -9999 marks the value as unknown, which makes the second opening ask again. open() waits until
  // loading ends, so the reply has replaced the mark by the last check.
  daily().setMyEmployFreeTimes(-9999);
  ASSERT_NE(open(), nullptr);
  EXPECT_EQ(count(msg::HireOffers), 2);
  EXPECT_EQ(lastBody(msg::HireOffers), "{}");
  EXPECT_NE(daily().getMyEmployFreeTimes(), -9999);
}

// 3725 seconds are 1 x 3600 + 2 x 60 + 5; 3600 is the smallest value with an hour part. At 0 the
// hint is a single space, not an empty text, and the button face changes.
TEST_F(HireScreen, TheCountdownShowsHoursOnlyWhenAnHourIsLeft) {
  enter([](sandbox::Role&) {});
  ASSERT_NE(open(), nullptr);
  const std::pair<int, std::string> cases[] = {{3725, "01:02:05"}, {3600, "01:00:00"}, {59, "00:59"}, {1, "00:01"}};
  for (const auto& [seconds, shown] : cases) {
    body()->updateFrozeTimeHint(seconds);
    EXPECT_EQ(body()->getTimeHint()->getString(), shown) << seconds;
  }
  EXPECT_EQ(body()->getRefreshFace()->getPictureName(), "arena_font_btn_unlock_refresh.png");
  employ().setMyFrozeTime(0);
  body()->updateFrozeTimeHint(0);
  EXPECT_EQ(body()->getTimeHint()->getString(), " ");
  EXPECT_EQ(body()->getRefreshFace()->getPictureName(), "arena_font_btn_refresh.png");
}

// The delay leaves time to remove the screen between the request's arrival and the reply. Leaving
// must drop both handlers and the loading layer.
TEST_F(HireScreen, AHireAnsweredAfterTheScreenHasGoneChangesNothing) {
  enter([](sandbox::Role&) {});
  ASSERT_NE(open(), nullptr);
  const std::uint64_t coins = role().getMyMoney();
  sandbox_.delay(msg::Hire, 300ms);
  tapRow(0);
  ASSERT_TRUE(answer(true));
  ASSERT_TRUE(sandbox_.waitFor(msg::Hire));
  body()->removeFromParent();
  driver_.step();
  EXPECT_FALSE(KvNetworkMgr::getInstance()->hasHandler(msg::HireOffers));
  EXPECT_FALSE(KvNetworkMgr::getInstance()->hasHandler(msg::Hire));
  EXPECT_EQ(scene()->getChildByTag(tag::Loading), nullptr);
  // The late reply is stored on arrival, but nobody handles it.
  ASSERT_TRUE(driver_.stepUntil([] { return !KvDataMgr::getInstance()->getMessageDataByID(msg::Hire).empty(); }));
  driver_.step();
  EXPECT_EQ(role().getMyMoney(), coins);
  EXPECT_TRUE(employ().getMyEmployedListIndex().empty());
}

}  // namespace
}  // namespace korve::test
