/*
 * Fills KvEnemyEquipLayer with a rival's row and worn items and checks the slots, the summed
 * values, the skill text and the detail shown on a press. Expected numbers and texts are worked
 * out from the same tables and formulas the game uses, so a change in table data does not break
 * the tests. The rows, items and screen come from RivalViewTest, and each test calls
 * setBodyContentData before it reads the view.
 */
#include "arena/enemy_equip_layer.h"

#include <gtest/gtest.h>

#include <string>

#include "arena/enemy_fixture.h"
#include "data/records/item_detail_info.h"
#include "data/records/skill_info.h"
#include "growth/detail/detail.h"
#include "growth/formulas.h"
#include "platform/engine/scene/stage.h"
#include "platform/engine/widgets/text.h"
#include "ui/text.h"

namespace korve::test {
namespace {

// A warrior's first-colour clothes (slot 1) and helmet (slot 3); skill 13 heals, skill 7 defends.
constexpr int kClothes = 1, kHelmet = 13;
// The two skills cover both forms of the description: tec 4 adds a bonus part to the text, while
// tec -1 leaves just the name and description. heroDetail() repeats the job, colour, level and
// skill ids by hand, so change them together.
constexpr std::string_view kRival =
    R"({"job":2,"color":3,"level":12,"nickname":"对手","skill":[{"skillId":13,"tec":4},{"skillId":7,"tec":-1}]})";

class EnemyEquip : public RivalViewTest {
 protected:
  void SetUp() override {
    RivalViewTest::SetUp();
    // Set before the view is created, and equal to the job in kRival.
    KvDataMgr::getInstance()->getMyArenaInfo()->setEnemyJob(2);
    view_ = KvEnemyEquipLayer::createWithContentSize({640, 640});
    ASSERT_NE(view_, nullptr);
    view_->setAnchorPoint({0, 0});
    screen_->addChild(view_, 100);
    driver_.step();
  }

  static KvServerBaseItemInfo* equipment(int localId, int rank) {
    // The server id is derived from the table id, 701 for the clothes and 713 for the helmet, so
    // the items of one test differ.
    KvServerBaseItemInfo* made = item(ItemType::Equipment, localId, 700 + localId);
    made->setStrengthenRank(rank);
    return made;
  }
  std::string value(std::string_view name) const {
    auto* found = view_->getInfoLayout()->findWidget<engine::Text>(name);
    return found ? found->getString() : "<none>";
  }
  /// The rival hero as the view builds him, for his table values.
  static KvItemDetailInfo* heroDetail() {
    KvServerBaseItemInfo* hero = item(ItemType::HiredHero, 0);
    hero->setItemServerJob(2);
    hero->setItemServerColor(3);
    hero->setItemServerRank(12);
    hero->setItemServerSkill01(13);
    hero->setItemServerSkill02(7);
    return KvDataMgr::getInstance()->getItemDetailInfoByID(hero);
  }

  engine::Ref<KvEnemyEquipLayer> view_;
};

TEST_F(EnemyEquip, ShowsTheHerosTotalsWithHisWornItemsAndSkipsItemsTheTableLacks) {
  // The third item has an id the table does not know. It must take no slot and add nothing to the
  // totals.
  const ItemList worn{equipment(kClothes, 2), equipment(kHelmet, 0), equipment(99999, 5)};
  view_->setBodyContentData(worn, row(kRival));

  // Compares pointers: the cell holds the record that was passed in. Slots 1 and 3 follow from the
  // items' table entries, not from their place in the list, where the helmet is second.
  EXPECT_EQ(view_->getSlotCell(1)->getServerItem(), worn[0]);
  EXPECT_EQ(view_->getSlotCell(1)->getCharacterJob(), 2);
  EXPECT_EQ(view_->getSlotCell(3)->getServerItem(), worn[1]);
  for (const int empty : {2, 4, 5, 6}) EXPECT_TRUE(view_->getSlotCell(empty)->isEmpty()) << empty;

  const KvItemDetailInfo* hero = heroDetail();
  ASSERT_NE(hero, nullptr);
  // The second argument repeats the rank each item was made with, 2 for the clothes and 0 for the
  // helmet. Each total below is the hero's own value plus these two additions.
  const AddedAttributes* clothes = KvServerAlgUtil::getTotalEquipAdd(worn[0], 2, 2);
  const AddedAttributes* helmet = KvServerAlgUtil::getTotalEquipAdd(worn[1], 0, 2);
  EXPECT_EQ(value("Equip_Atk_Value"), std::to_string(hero->getItemLocalAtk() + clothes->atk + helmet->atk));
  EXPECT_EQ(value("Equip_Def_Value"), std::to_string(hero->getItemLocalDef() + clothes->def + helmet->def));
  EXPECT_EQ(value("Equip_Life_Value"), std::to_string(hero->getItemLocalHp() + clothes->hp + helmet->hp));
  EXPECT_EQ(value("Equip_Level_Value"), "12");
  // The picture name is built from job 2 and colour 3.
  EXPECT_EQ(view_->getHeroPicture()->getPictureName(), "hero_2_3.png");
}

TEST_F(EnemyEquip, DescribesEachSkillByTheStatItWorksOnAndOneLabelServesEveryFill) {
  view_->setBodyContentData({}, row(kRival));
  ASSERT_NE(view_->getDescription(), nullptr);
  KvSkillInfo* heal = KvDataMgr::getInstance()->getSkillInfo(13);
  KvSkillInfo* guard = KvDataMgr::getInstance()->getSkillInfo(7);
  // The bonus for tec 4, matching the first skill in kRival; the text shows it after the base
  // value, joined by a plus sign.
  const AddedAttributes* bonus = KvServerAlgUtil::calcSkillTec(heal, 4);
  const std::string intro = "强大的主人公，潜力无限!\n" + text("str_hint_has_skill", "拥有技能:\n");
  const std::string expected = intro + " " + heal->getSkillLocalName() +
                               " +4[技能加血:" + std::to_string(heal->getBaseHP()) + "+" + std::to_string(bonus->hp) +
                               "](" + heal->getSkillLocalDes() + ") \n" + guard->getSkillLocalName() + "(" +
                               guard->getSkillLocalDes() + ")";
  EXPECT_EQ(view_->getDescription()->getText(), expected);

  engine::Label* label = view_->getDescription();
  // A second fill with no skills must bring the text back to the introduction alone, in the same
  // label, with nothing left of the first rival.
  view_->setBodyContentData({}, row(R"({"job":1,"color":1,"level":1,"skill":[]})"));
  EXPECT_EQ(view_->getDescription(), label);
  EXPECT_EQ(label->getText(), intro);
  int labels = 0;
  // Each cast gives 0 or 1, so the sum counts labels and would show a second one stacked on the
  // first.
  for (engine::Node* child : view_->getChildren()) labels += dynamic_cast<engine::Label*>(child) != nullptr;
  EXPECT_EQ(labels, 1);
}

TEST_F(EnemyEquip, AHeroTheTableLacksStillGetsHisItemsButNoTexts) {
  // No hero entry exists for job 0 and colour 0. The clothes still reach their slot, but filling
  // ends before the level is written, so the value is not 3.
  view_->setBodyContentData({equipment(kClothes, 0)}, row(R"({"job":0,"color":0,"level":3})"));
  EXPECT_FALSE(view_->getSlotCell(1)->isEmpty());
  EXPECT_EQ(view_->getDescription(), nullptr);
  EXPECT_NE(value("Equip_Level_Value"), "3");
}

TEST_F(EnemyEquip, PressingAWornItemShowsItsDetailUntilTheTouchEnds) {
  view_->setBodyContentData({equipment(kClothes, 1)}, row(kRival));
  driver_.step();
  const auto details = [this] {
    int shown = 0;
    // Counts popups instead of looking for one, so a detail opened twice would fail as well.
    for (engine::Node* child : view_->getChildren()) shown += dynamic_cast<KvDetail*>(child) != nullptr;
    return shown;
  };
  const engine::Vec2 clothes = Driver::centreOf(*view_->getSlotCell(1));
  // The touch is lifted with the same number 1 it was put down with; the detail lives only between
  // the two.
  engine::stage().touchDown(1, clothes);
  driver_.step();
  EXPECT_EQ(details(), 1);
  engine::stage().touchUp(1, clothes);
  driver_.step();
  EXPECT_EQ(details(), 0);

  // An empty slot shows nothing.
  engine::stage().touchDown(2, Driver::centreOf(*view_->getSlotCell(6)));
  driver_.step();
  EXPECT_EQ(details(), 0);
  // Ends the second touch too, so that it is not left down on the stage when the test finishes.
  engine::stage().touchUp(2, Driver::centreOf(*view_->getSlotCell(6)));
}

}  // namespace
}  // namespace korve::test
