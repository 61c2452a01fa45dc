/*
 * Checks the card detail popup through its widgets: what it writes and in which colour, where worn
 * equipment appears, how bonds read, and what closes it. shown() builds a popup for an item, shows
 * it and steps one frame; the tests then read the layout by widget name or tap through the driver.
 * Expected values come partly from the data store, which some tests also fill with equipment,
 * arena records or bonds before they show the popup. A popup counts as closed once the scene is no
 * longer its parent.
 */
#include "growth/detail/card_detail.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "detail_fixture.h"
#include "platform/engine/scene/stage.h"
#include "platform/engine/widgets/list_view.h"
#include "ui/package/package_cell.h"

namespace {

using engine::Vec2;

class CardDetail : public DetailFixture {
 protected:
  /// Kept by the test: a closed popup goes at the end of its frame.
  engine::Ref<KvCardDetail> shown(KvServerBaseItemInfo* shownItem, int job = 0, const ItemList& cards = {},
                                  KvCardDetailType type = CARD_DETAIL_OWN) {
    engine::Ref<KvCardDetail> popup =
        KvCardDetail::create()->setItemServerInfo(shownItem)->setItemJob(job)->setType(type);
    popup->show(cards);
    driver.step();
    return popup;
  }
  bool onScene(const engine::Ref<KvCardDetail>& popup) const { return popup->getParent() == scene; }

  /// The package id of the item in each slot "iv_1" to "iv_6"; 0 for an empty slot.
  static std::vector<std::uint64_t> slotContents(KvCardDetail* popup) {
    std::vector<std::uint64_t> slots;
    for (int i = 1; i <= 6; ++i) {
      std::uint64_t id = 0;
      // Needs a popup with a layout; one refused during the tutorial has none. A slot missing from
      // the layout counts as empty.
      if (engine::Widget* slot = popup->getLayout()->findWidget("iv_" + std::to_string(i))) {
        for (engine::Node* child : slot->getChildren()) {
          auto* cell = dynamic_cast<KvPackageCell*>(child);
          if (cell && cell->getServerItem()) id = cell->getServerItem()->getItemServerID();
        }
      }
      slots.push_back(id);
    }
    return slots;
  }
  static std::vector<engine::Text*> bondLines(KvCardDetail* popup) {
    std::vector<engine::Text*> lines;
    if (auto* list = popup->getLayout()->findWidget<engine::ListView>("list_jiban")) {
      // An item that is no text becomes a null entry rather than being dropped, so that positions
      // and the count still match the list.
      for (const auto& item : list->getItems()) lines.push_back(dynamic_cast<engine::Text*>(item.get()));
    }
    return lines;
  }
};

TEST_F(CardDetail, ACardShowsItsFactsInTheColoursOfItsQuality) {
  KvServerBaseItemInfo* shownCard = card();
  // The expected numbers are worked out from the same card record the popup gets, so they follow
  // the tables instead of being fixed here.
  const engine::Ref<KvItemDetailInfo> detail = data().getItemDetailInfoByID(shownCard);
  const KvSkillInfo* skill = detail->getItemLocalSkillInfo01();
  ASSERT_NE(skill, nullptr);
  const engine::Ref<KvCardDetail> popup = shown(shownCard);
  ASSERT_TRUE(onScene(popup));
  engine::Widget* layout = popup->getLayout();

  // The card is of quality 2 and its highest is 3: the texts tied to quality take those two
  // colours, while job, attack, defence, life and price keep the third.
  const engine::Color green = getColorById(2), blue = getColorById(3), unchanged = engine::Color{255, 248, 231, 255};
  const struct {
    const char* widget;
    std::string text;
    engine::Color colour;
  } rows[] = {
      {"tv_name_value", "少年赵云·二阶", green},
      {"tv_color_value", "绿色", green},
      {"tv_maxcolor_value", "蓝色", blue},
      {"tv_job_value", "战士", unchanged},
      {"tv_atk_value", number(detail->getItemLocalAtk()), unchanged},
      {"tv_def_value", number(detail->getItemLocalDef()), unchanged},
      {"tv_life_value", number(detail->getItemLocalHp()), unchanged},
      {"tv_price_value", number(detail->getItemLocalSoldPrice()), unchanged},
      {"tv_rank_value", "7", green},
      {"tv_des_value", "绿色战士，少年赵云。", green},
      {"tv_skill_value", " " + skill->getSkillLocalName() + "[熟练度+3](" + skill->getSkillLocalDes() + ")", green},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.widget);
    EXPECT_EQ(textOf(layout, row.widget), row.text);
    EXPECT_EQ(colourOf(layout, row.widget), row.colour);
  }
  // The portrait in its frame, and a panel in the middle of the window.
  EXPECT_FALSE(layout->findWidget("iv_card")->getChildren().empty());
  // The middle is the origin plus half the size: a panel 600 wide would have to start at x = 20 to
  // centre on 320.
  const engine::Rect box = layout->getBoundingBox();
  EXPECT_FLOAT_EQ(box.origin.x + box.size.width / 2, 320);
  EXPECT_FLOAT_EQ(box.origin.y + box.size.height / 2, 480);
}

TEST_F(CardDetail, WornEquipmentGoesToTheSlotOfItsPositionAndAnythingElseIsLeftOut) {
  // Equipment 7 is a helmet (slot 2), 26 a ring (slot 5); 999 has no table row and so no position.
  data().addEquipToBody(item(ItemType::Equipment, 902, 26));
  data().addEquipToBody(item(ItemType::Equipment, 901, 7));
  data().addEquipToBody(item(ItemType::Equipment, 903, 999));
  KvServerBaseItemInfo* wearer = card();
  // 904 was never added, so like 903 it takes no slot. 901 lands at index 1 and 902 at index 4,
  // though 902 was added first.
  wearer->setEquipments({901, 902, 903, 904});
  EXPECT_EQ(slotContents(shown(wearer)), (std::vector<std::uint64_t>{0, 901, 0, 0, 902, 0}));

  // A rival's card wears what the arena record says, not what the player holds under those ids.
  KvArenaInfo* arena = KvArenaInfo::create();
  arena->addCardEquip(12, {item(ItemType::Equipment, 905, 3)});
  data().setMyArenaInfo(arena);
  // Package id 12 is the key of the arena record. The player's own 901 is named below, yet slot 2
  // stays empty and 905 fills slot 1.
  KvServerBaseItemInfo* rival = card(12);
  rival->setEquipments({901});
  EXPECT_EQ(slotContents(shown(rival, 0, {}, CARD_DETAIL_ARENA)), (std::vector<std::uint64_t>{905, 0, 0, 0, 0, 0}));
  // No record exists for 13, and the popup must not fall back on the player's equipment 901.
  KvServerBaseItemInfo* unrecorded = card(13);
  unrecorded->setEquipments({901});
  EXPECT_EQ(slotContents(shown(unrecorded, 0, {}, CARD_DETAIL_ARENA)), (std::vector<std::uint64_t>(6, 0)));
}

TEST_F(CardDetail, BondsNameTheirMembersAndShowAPercentageUpToEffectSix) {
  // Card 2 is of kind 1; kind 2 is "游侠貂蝉" and kind 3 "剑客吕布".
  std::vector<MatrixInfo>& bonds = data().getMatrixJiBan(1);
  // The reference leads into the store itself, so what is put here is what the popup reads.
  bonds.clear();
  const struct {
    int type;
    float value;
    std::vector<int> members;
  } rows[] = {{1, 0.15f, {2}}, {6, 0.29f, {2, 3}}, {7, 0.5f, {3}}};
  for (const auto& row : rows) {
    MatrixInfo bond;
    bond.setMatrixEffectType(row.type);
    bond.setMatrixEffectValue(row.value);
    bond.memberKinds = row.members;
    bonds.push_back(bond);
  }
  // The formation holds a card of kind 2 only: the first bond is complete.
  const std::vector<engine::Text*> lines = bondLines(shown(card(), 0, {card(40, 4)}));
  ASSERT_EQ(lines.size(), 3u);
  // Bond 2 needs kinds 2 and 3, and 3 is missing, so it is dimmed like bond 3. Effect type 7 lies
  // past the last one written with a percentage, so its 0.5 does not appear.
  const struct {
    std::string text;
    engine::Color colour;
    int opacity;
  } expected[] = {
      {"1. 少年赵云·二阶 游侠貂蝉 同时上阵，少年赵云·二阶攻击提升15%", {24, 245, 123, 255}, 255},
      // Single precision: 0.29 × 100 is 29, not 28.
      {"2. 少年赵云·二阶 游侠貂蝉 剑客吕布 同时上阵，少年赵云·二阶全部属性提升29%", {200, 200, 200, 255}, 220},
      {"3. 少年赵云·二阶 剑客吕布-少年赵云·二阶", {200, 200, 200, 255}, 220},
  };
  for (std::size_t i = 0; i < lines.size(); ++i) {
    SCOPED_TRACE(i);
    ASSERT_NE(lines[i], nullptr);
    EXPECT_EQ(lines[i]->getString(), expected[i].text);
    EXPECT_EQ(lines[i]->getTextColor(), expected[i].colour);
    EXPECT_EQ(lines[i]->getOpacity(), expected[i].opacity);
    EXPECT_FLOAT_EQ(lines[i]->getFontSize(), 24);
  }
}

TEST_F(CardDetail, EachButtonRunsItsActionWithTheCardAndCloses) {
  const struct {
    const char* button;
    const char* action;
  } cases[] = {{"bt_shenji", "level-up"}, {"bt_jinhua", "evolve"}, {"bt_zhuangbei", "equip"}, {"bt_close", ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.button);
    std::vector<std::string> runs;
    // Makes an action that notes its name and the card's package id, or 0 for no card, such as
    // "equip 11".
    const auto note = [&runs](const char* action) {
      return [&runs, action](KvServerBaseItemInfo* item) {
        runs.push_back(std::string(action) + " " + std::to_string(item ? item->getItemServerID() : 0));
      };
    };
    // All three actions are set for each button, so a button that ran a wrong or a second one
    // would show in runs.
    const engine::Ref<KvCardDetail> popup = KvCardDetail::create()
                                                ->setItemServerInfo(card(11))
                                                ->setShenJiCB(note("level-up"))
                                                ->setJinHuaCB(note("evolve"))
                                                ->setZhuangBeiCB(note("equip"));
    popup->show({});
    driver.step();
    const int before = clicks();
    driver.tap(c.button);
    EXPECT_FALSE(onScene(popup));
    EXPECT_EQ(clicks(), before + 1);
    EXPECT_EQ(runs, *c.action ? std::vector<std::string>{std::string(c.action) + " 11"} : std::vector<std::string>{});
  }
  // Without its action a button only closes.
  const engine::Ref<KvCardDetail> bare = shown(card());
  driver.tap("bt_zhuangbei");
  EXPECT_FALSE(onScene(bare));
}

TEST_F(CardDetail, OnlyATouchThatEndsOutsideThePanelCloses) {
  const engine::Ref<KvCardDetail> popup = shown(card());
  const Vec2 outside{8, 8}, inside{320, 480};
  const auto gesture = [this](Vec2 from, Vec2 to) {
    engine::stage().touchDown(41, from);
    driver.step();
    engine::stage().touchMove(41, to);
    driver.step();
    engine::stage().touchUp(41, to);
    driver.step();
  };
  // Begins outside but ends on the panel: the end decides, so the popup stays.
  gesture(outside, inside);
  EXPECT_TRUE(onScene(popup));
  gesture(inside, inside);
  EXPECT_TRUE(onScene(popup));
  const int before = clicks();
  gesture(inside, outside);
  EXPECT_FALSE(onScene(popup));
  EXPECT_EQ(clicks(), before + 1);

  const engine::Ref<KvCardDetail> again = shown(card());
  driver.tap(outside);
  EXPECT_FALSE(onScene(again));
}

TEST_F(CardDetail, NothingIsShownDuringTheTutorialOrWithoutAnItemOfAKnownKind) {
  gRookieGuideEnabled = true;
  // EXPECT does not leave the test on failure, so the flag is reset below even when a check fails;
  // with ASSERT it could stay set.
  const engine::Ref<KvCardDetail> duringTutorial = shown(card());
  EXPECT_FALSE(onScene(duringTutorial));
  EXPECT_EQ(duringTutorial->getLayout(), nullptr);
  gRookieGuideEnabled = false;

  EXPECT_FALSE(onScene(shown(nullptr)));
  EXPECT_FALSE(onScene(shown(item(ItemType::Blank, 1, 1))));
  // Nothing blocks the screen afterwards: a second popup takes the touches.
  const engine::Ref<KvCardDetail> later = shown(card());
  EXPECT_TRUE(onScene(later));
  driver.tap("bt_close");
  EXPECT_FALSE(onScene(later));
}

TEST_F(CardDetail, ACardWithoutATableRowShowsTheEmptyPanelThatStillCloses) {
  const engine::Ref<KvCardDetail> popup = shown(card(11, 9999));
  // The next check reads the layout, so the test stops here if the popup was refused.
  ASSERT_TRUE(onScene(popup));
  EXPECT_EQ(textOf(popup->getLayout(), "tv_name_value"), "");
  driver.tap("bt_close");
  EXPECT_FALSE(onScene(popup));
}

}  // namespace
