/*
 * Drives the arena screen with taps on real widgets, over records filled beforehand instead of
 * server replies. The fixture stores rivals, top ten, rewards and package sizes in the data
 * singletons, then builds the screen, which reads them without a request. Tests change those
 * records and call updateUI or updateFrozeTimeHint to have the screen redraw, and a registered
 * handler serves as the sign that a request went out. Rows are searched by widget name inside the
 * list items, so the names in the layout matter.
 */
#include "arena/arena_body.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/app_fixture.h"
#include "arena/arena_controller.h"
#include "data/data_mgr.h"
#include "data/message_ids.h"
#include "data/records/arena_info.h"
#include "data/records/daily_reset_info.h"
#include "data/records/skill_info.h"
#include "net/network_mgr.h"
#include "platform/engine/widgets/button.h"
#include "platform/engine/widgets/image_view.h"
#include "platform/engine/widgets/text.h"
#include "ui/text.h"

namespace korve::test {
namespace {

/// Rivals whose rows test the row's rules: two skills and a lit talent; a first skill without a known proficiency
/// and no second; no first skill; a hero the table lacks (job 9), which is left out; a plain one.
constexpr const char* kRivals = R"([
  {"rivalId":11,"ranking":11,"nickname":"甲","job":1,"color":3,"level":30,"soul":4,
   "skill":[{"skillId":9,"tec":5},{"skillId":27,"tec":3}]},
  {"rivalId":12,"ranking":12,"nickname":"乙","job":2,"color":2,"level":20,"soul":0,
   "skill":[{"skillId":9,"tec":-1},{"skillId":0,"tec":0}]},
  {"rivalId":13,"ranking":13,"nickname":"丙","job":3,"color":2,"level":20,"soul":0,
   "skill":[{"skillId":0,"tec":0},{"skillId":27,"tec":1}]},
  {"rivalId":14,"ranking":14,"nickname":"丁","job":9,"color":2,"level":20,"soul":0,"skill":[]},
  {"rivalId":15,"ranking":15,"nickname":"戊","job":1,"color":1,"level":10,"soul":5,
   "skill":[{"skillId":9,"tec":0},{"skillId":0,"tec":0}]}])";
constexpr const char* kTopTen = R"([{"rivalId":1,"ranking":1,"nickname":"冠","job":2,"color":6,"level":90,
   "soul":0,"skill":[{"skillId":9,"tec":1},{"skillId":0,"tec":0}]}])";

/// The arena screen on an empty scene, with everything the entry needs already known, so that it asks nothing.
class ArenaBody : public AppTest {
 protected:
  // The records must be in place before create(): an entry that found them missing would ask the
  // server and leave a handler, which the tests take as a fault.
  void SetUp() override {
    AppTest::SetUp();
    KvArenaInfo& info = arena();
    info.setMyRanking(20);
    info.setMyReceive(0);
    info.setMyFrozeTime(180);
    info.setMyRewardGem(40);
    info.setMyRewardCoin(20000);
    info.setMyEnemyData(*engine::JsonView::parse(kRivals));
    info.setTopTenData(*engine::JsonView::parse(kTopTen));
    KvDataMgr::getInstance()->getMyDailyResetInfo()->setMyArenaFreeTimes(2);
    KvRoleInfo& role = *KvDataMgr::getInstance()->getMyRoleInfo();
    role.setMyCardTotalPackageSize(50);
    role.setMyEquipTotalPackageSize(50);
    body_ = KvArenaBody::create();
    scene()->addChild(body_);
    // One second of frames lets the rows finish flying in, the slowest in 0.39 seconds, so that
    // taps meet them at rest.
    driver_.step(60);
  }
  void TearDown() override {
    // A test may have closed the screen itself, so the parent is checked before the removal.
    if (body_ && body_->getParent()) body_->removeFromParent();
    body_ = nullptr;
    for (const int id : {360, 361, 362, 363, 364, 107}) KvNetworkMgr::getInstance()->unRegisterHandler(id);
    driver_.step();
    AppTest::TearDown();
  }

  static KvArenaInfo& arena() { return *KvDataMgr::getInstance()->getMyArenaInfo(); }
  // A missing list or row gives null, which textIn turns into "<missing>" and tap into a failed
  // assertion.
  engine::Widget* inRow(engine::ListView* list, int index, std::string_view name) const {
    engine::Widget* row = list ? list->getItem(index) : nullptr;
    return row ? row->findWidget(name) : nullptr;
  }
  std::string textIn(int index, std::string_view name) const {
    auto* label = dynamic_cast<engine::Text*>(inRow(body_->getRivalList(), index, name));
    return label ? label->getString() : "<missing>";
  }
  std::string picture(std::string_view name) const {
    auto* image = body_->getLayout()->findWidget<engine::ImageView>(name);
    return image ? image->getPictureName() : "<missing>";
  }
  void tap(engine::Widget* widget) {
    ASSERT_NE(widget, nullptr);
    driver_.tap(Driver::centreOf(*widget));
    driver_.step();
  }
  static std::string skillName(int id) { return KvDataMgr::getInstance()->getSkillInfo(id)->getSkillLocalName(); }

  engine::Ref<KvArenaBody> body_;
};

TEST_F(ArenaBody, RowsFollowTheirRivalsAndLeaveOutAHeroWithoutADetail) {
  engine::ListView* list = body_->getRivalList();
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->getItemCount(), 4);
  EXPECT_FALSE(KvNetworkMgr::getInstance()->hasHandler(msg::ArenaEnter));
  EXPECT_EQ(body_->getLayout()->findWidget<engine::Text>("Arena_rank_value")->getString(), "20");
  // The layout names the reward texts the wrong way round: "gem" shows the coins.
  EXPECT_EQ(body_->getLayout()->findWidget<engine::Text>("Arena_gem_value")->getString(), "20000");
  EXPECT_EQ(body_->getLayout()->findWidget<engine::Text>("Arena_coins_value")->getString(), "40");

  struct Case {
    int index;
    std::string skill;   // the first skill text
    std::string second;  // the copy after it, "" for none
    int fightTag;
    float flyIn;
  };
  // fightTag is the rival's place in the stored data, not the row: the fourth rival is left out,
  // so row 3 holds the fifth and has tag 4. Proficiency -1 adds no suffix but 0 gives "+0".
  // Without a first skill the second stays hidden, so row 2 shows nothing for skill 27. The fly-in
  // grows by 0.13 per row up to row 2, and row 3 has 0.26 again.
  const Case cases[] = {
      {0, skillName(9) + "+5", "/" + skillName(27) + "+3", 0, 0.13f},
      {1, skillName(9), "", 1, 0.26f},
      {2, "", "", 2, 0.39f},
      {3, skillName(9) + "+0", "", 4, 0.26f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    EXPECT_EQ(textIn(c.index, "Hero_List_Item_Skill_Value"), c.skill);
    std::vector<std::string> skillTexts;
    // The second skill's text is a copy with the same name, so a search by name would give just
    // one; going through the siblings finds both.
    for (engine::Node* child : inRow(list, c.index, "Hero_List_Item_Skill_Value")->getParent()->getChildren())
      if (auto* label = dynamic_cast<engine::Text*>(child); label && label->getName() == "Hero_List_Item_Skill_Value")
        skillTexts.push_back(label->getString());
    EXPECT_EQ(skillTexts.size(), c.second.empty() ? 1u : 2u);
    if (!c.second.empty() && skillTexts.size() == 2) {
      EXPECT_EQ(skillTexts[1], c.second);
    }
    EXPECT_EQ(inRow(list, c.index, "Hero_List_Item_Button")->getTag(), c.fightTag);
    EXPECT_EQ(inRow(list, c.index, "Button_128")->getTag(), c.fightTag);
    EXPECT_FLOAT_EQ(list->getItem(c.index)->getFlyInSeconds(), c.flyIn);
  }
  // Star soul 4 has a talent of level 4; star soul 5 none.
  EXPECT_NE(textIn(0, "Hero_list_Item_Name").find("(已开启4级天赋技能)"), std::string::npos);
  EXPECT_EQ(textIn(3, "Hero_list_Item_Name").find("天赋"), std::string::npos);
  EXPECT_EQ(textIn(0, "Hero_List_Item_Rank_Value"), "11");
  EXPECT_EQ(textIn(0, "Hero_List_Item_Atk_Label"), text("str_atk_basic", ""));
}

TEST_F(ArenaBody, TabsSwitchWithoutRequestsAndTheTopTenCannotFight) {
  tap(body_->getSecondButton());
  EXPECT_EQ(body_->getTab(), 1);
  EXPECT_FALSE(body_->getRivalList()->isVisible());
  ASSERT_TRUE(body_->getTopTenList()->isVisible());
  ASSERT_EQ(body_->getTopTenList()->getItemCount(), 1);
  // Only the fight button is dead here; Button_128, which opens a rival's formation, still takes
  // touches.
  EXPECT_FALSE(inRow(body_->getTopTenList(), 0, "Hero_List_Item_Button")->isTouchEnabled());
  EXPECT_TRUE(inRow(body_->getTopTenList(), 0, "Button_128")->isTouchEnabled());
  // The new row has to land first. A tap on a row still in flight could miss the button and pass
  // without proving anything.
  driver_.step(60);
  tap(inRow(body_->getTopTenList(), 0, "Hero_List_Item_Button"));
  EXPECT_EQ(confirmation(), nullptr);

  tap(body_->getFirstButton());
  EXPECT_EQ(body_->getTab(), 0);
  EXPECT_TRUE(body_->getRivalList()->isVisible());
  EXPECT_FALSE(body_->getTopTenList()->isVisible());
  EXPECT_EQ(body_->getRivalList()->getItemCount(), 4);
  EXPECT_TRUE(inRow(body_->getRivalList(), 0, "Hero_List_Item_Button")->isTouchEnabled());
  for (const int id : {360, 361, 362, 363}) EXPECT_FALSE(KvNetworkMgr::getInstance()->hasHandler(id)) << id;
}

TEST_F(ArenaBody, AFightNeedsFourFreePlacesInEachPackage) {
  struct Case {
    int freeCards, freeEquips;
    std::string question;
  };
  // Four free places are the least that passes: 3 for cards stop at the card question even with 10
  // for equipment, 4 and 3 stop at the equipment question, and 4 and 4 get the fight question,
  // whose 2 comes from the free times set in SetUp.
  const Case cases[] = {
      {3, 10, text("str_card_package_full", "")},
      {4, 3, text("str_equip_package_full", "")},
      {4, 4, "今日还可挑战2次,确定挑战吗?"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.question);
    KvRoleInfo& role = *KvDataMgr::getInstance()->getMyRoleInfo();
    // Sized from what is held now, so that the free places, total less held, come out as the case
    // says whatever the package contains.
    role.setMyCardTotalPackageSize(static_cast<int>(KvDataMgr::getInstance()->getTotalCards().size()) + c.freeCards);
    role.setMyEquipTotalPackageSize(static_cast<int>(KvDataMgr::getInstance()->getequipsOnPackage().size()) +
                                    c.freeEquips);
    tap(inRow(body_->getRivalList(), 0, "Hero_List_Item_Button"));
    ASSERT_NE(confirmation(), nullptr);
    EXPECT_EQ(confirmation()->getMessage(), c.question);
    ASSERT_TRUE(answer(false));
    EXPECT_FALSE(KvNetworkMgr::getInstance()->hasHandler(msg::ArenaFight));
  }
}

TEST_F(ArenaBody, TheCountdownAndTheTwoButtonsShowTheRecord) {
  EXPECT_EQ(picture("Arena_get_refresh_iv"), "arena_font_btn_unlock_refresh.png");
  struct Case {
    int seconds;
    std::string shown;
  };
  // Hours appear only from 3600 seconds on: 3661 is 1 * 3600 + 1 * 60 + 1, shown as 01:01:01,
  // while 59 stays at 00:59.
  for (const Case& c : {Case{3661, "01:01:01"}, Case{3600, "01:00:00"}, Case{59, "00:59"}, Case{0, "00:00"}}) {
    body_->updateFrozeTimeHint(c.seconds);
    EXPECT_EQ(body_->getLayout()->findWidget<engine::Text>("Arena_Time_Hint")->getString(), c.shown) << c.seconds;
  }
  // The last hint was 0 seconds, yet the picture still offers the unlock: it follows the record,
  // which holds 180, and not the number passed in.
  EXPECT_EQ(picture("Arena_get_refresh_iv"), "arena_font_btn_unlock_refresh.png");
  arena().setMyFrozeTime(0);
  body_->updateFrozeTimeHint(0);
  EXPECT_EQ(picture("Arena_get_refresh_iv"), "arena_font_btn_refresh.png");

  auto* reward = body_->getLayout()->findWidget<engine::Button>("Arena_get_reward_btn");
  EXPECT_TRUE(reward->isTouchEnabled());
  EXPECT_EQ(picture("Arena_get_reward_iv"), "arena_font_btn_get.png");
  arena().setMyReceive(1);
  body_->updateUI(msg::ArenaReward, "");
  EXPECT_FALSE(reward->isTouchEnabled());
  EXPECT_FALSE(reward->isEnabled());
  EXPECT_EQ(picture("Arena_get_reward_iv"), "arena_font_btn_already_get.png");
  body_->updateUI(msg::ArenaEnter, "");
  EXPECT_FALSE(reward->isTouchEnabled());
  EXPECT_EQ(picture("Arena_get_reward_iv"), "arena_font_btn_already_get.png");
}

TEST_F(ArenaBody, BackClosesTheEquipmentThenTheFormationAndUnlocksTheTabs) {
  // With a formation already stored for rival 11, the one in row 0, the tap opens it at once
  // instead of asking first.
  arena().enemyMatrices[11] = {KvServerBaseItemInfo::create()};
  tap(inRow(body_->getRivalList(), 0, "Button_128"));
  EXPECT_EQ(body_->getSelectedRow(), 0);
  ASSERT_TRUE(body_->isFormationOpen());
  EXPECT_TRUE(body_->getBackButton()->isVisible());
  EXPECT_FALSE(body_->getFirstButton()->isTouchEnabled());
  EXPECT_FALSE(body_->getSecondButton()->isTouchEnabled());
  body_->updateUI(msg::RivalEquips, "");
  ASSERT_TRUE(body_->isEquipmentOpen());

  // Back undoes one level at a time, the upper one first; with nothing left open it hides itself
  // and the tabs work again.
  tap(body_->getBackButton());
  EXPECT_FALSE(body_->isEquipmentOpen());
  EXPECT_TRUE(body_->isFormationOpen());
  EXPECT_TRUE(body_->getBackButton()->isVisible());
  tap(body_->getBackButton());
  EXPECT_FALSE(body_->isFormationOpen());
  EXPECT_FALSE(body_->getBackButton()->isVisible());
  EXPECT_FALSE(body_->getBackButton()->isTouchEnabled());
  EXPECT_TRUE(body_->getFirstButton()->isTouchEnabled());
  EXPECT_TRUE(body_->getSecondButton()->isTouchEnabled());
}

TEST_F(ArenaBody, AClosedScreenLeavesNoHandlerAndDropsItsStoredReplies) {
  // Row 1 is rival 12, whose formation is not stored, so the tap sends a request and the screen is
  // closed while the answer is due.
  tap(inRow(body_->getRivalList(), 1, "Button_128"));
  ASSERT_TRUE(KvNetworkMgr::getInstance()->hasHandler(msg::RivalFormation));
  KvDataMgr::getInstance()->setMessageDataByID(msg::ArenaFight, "{}");
  KvDataMgr::getInstance()->setMessageDataByID(msg::ArenaReward, "{}");
  body_->removeFromParent();
  // The parent and this reference both held the screen; it can be destroyed only once both have
  // let go.
  body_ = nullptr;
  driver_.step();
  for (const int id : {360, 361, 362, 363, 364, 107}) EXPECT_FALSE(KvNetworkMgr::getInstance()->hasHandler(id)) << id;
  EXPECT_EQ(KvDataMgr::getInstance()->getMessageDataByID(msg::ArenaFight), "");
  EXPECT_EQ(KvDataMgr::getInstance()->getMessageDataByID(msg::ArenaReward), "");
  // The late answer finds no handler, so nothing is stored for rival 12.
  KvNetworkMgr::getInstance()->send(msg::RivalFormation, R"({"code":200,"data":{"matrix":[{"id":0,"pos":2}]}})");
  driver_.step();
  EXPECT_TRUE(arena().getEnemyMatix(12).empty());
}

}  // namespace
}  // namespace korve::test
