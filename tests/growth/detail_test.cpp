/*
 * Checks what the item detail panel and the card detail popup show for equipment, the hero, a
 * hired hero and cards, and how each of them is opened and closed. Most tests make an item record,
 * take the expected numbers from the data manager or the formulas, and compare them with the text
 * of named widgets in the filled layout. The later tests reach the same panels through touches on
 * a package cell, and the last one saves screenshots of each kind. Records and nodes that must
 * outlive a frame or their removal from the scene are held in a Ref.
 */
#include "growth/detail/detail.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "detail_fixture.h"
#include "growth/detail/card_detail.h"
#include "growth/formulas.h"
#include "platform/engine/scene/stage.h"
#include "ui/package/package_cell.h"
#include "ui/package/package_layer.h"
#include "ui/popups_shots.h"

namespace {

using engine::Vec2;

// One expected widget text. With no colour given, the widget's colour is not checked at all.
struct Row {
  const char* widget;
  std::string text;
  std::optional<engine::Color> colour = std::nullopt;
};

class ItemDetail : public DetailFixture {
 protected:
  /// The item's panel as the item detail panel fills it, and as the card detail popup does.
  std::vector<std::pair<std::string, engine::Widget*>> bothPanels(KvServerBaseItemInfo* shownItem, int job) {
    // Fills both views from the same record and job, so that one list of expected rows can be
    // applied to each. The panel has to be added to the scene here, while the popup is only told
    // to show itself. The returned layouts are plain pointers that belong to those two views, and
    // are good only as long as the views live.
    KvDetail* panel = KvDetail::create()->setJsonFile("zel_equip_detail_1.json");
    panel->show(shownItem, job);
    scene->addChild(panel);
    KvCardDetail* popup = KvCardDetail::create()->setItemServerInfo(shownItem)->setItemJob(job);
    popup->show({});
    driver.step();
    return {{"item detail", panel->getLayout()}, {"card detail", popup->getLayout()}};
  }
  void expectRows(engine::Widget* layout, const std::vector<Row>& rows) {
    // This ends only the helper when the layout is missing; the calling test carries on with its
    // next check.
    ASSERT_NE(layout, nullptr);
    for (const Row& row : rows) {
      SCOPED_TRACE(row.widget);
      EXPECT_EQ(textOf(layout, row.widget), row.text);
      if (row.colour) {
        EXPECT_EQ(colourOf(layout, row.widget), *row.colour);
      }
    }
  }
  // The picture is added as a child of the image widget, so a widget that is present but has no
  // children means that no picture was loaded.
  static bool hasPicture(engine::Widget* layout) {
    return layout && !layout->findWidget("item_detail_image")->getChildren().empty();
  }
  // The lookup result is used directly, so the layout must exist and contain the named widget.
  static bool visible(engine::Widget* layout, std::string_view name) { return layout->findWidget(name)->isVisible(); }
};

TEST_F(ItemDetail, EquipmentShowsItsEnhanceLevelAndTheJobBonusOnlyToAWearerOfItsJob) {
  KvServerBaseItemInfo* item = sword();
  const engine::Ref<KvItemDetailInfo> detail = data().getItemDetailInfoByID(item);
  // Kept: the frame that made them ends with the first panel.
  const engine::Ref<AddedAttributes> rank = KvServerAlgUtil::getEquipRankAdd(item, 2);
  const engine::Ref<AddedAttributes> job = KvServerAlgUtil::getEquipJobAdd(item, 2, 1);
  // With bonuses above zero, the expected terms show that real values reached the panel and not
  // just a "+0".
  ASSERT_GT(rank->atk, 0);
  ASSERT_GT(job->atk, 0);
  const engine::Color blue = getColorById(3);
  // These rows do not depend on who is looking. The job name is among them, so it keeps the same
  // green for the warrior, the mage and the card.
  const std::vector<Row> common = {
      {"item_detail_name", "蓝战剑", blue},
      {"item_detail_color_value", "蓝色", blue},
      {"item_detail_level_value", "强化+2"},
      {"item_detail_job_value", "战士", engine::Color{24, 245, 123, 255}},
      {"item_detail_type_value", "武器"},
      {"item_detail_price_value", number(detail->getItemLocalSoldPrice())},
      {"item_detail_content", detail->getItemLocalDes(), blue},
  };
  // Adds the three stat rows to the common ones. A base of 100 with a rank bonus of 10 and a job
  // bonus of 5 would read "100 +10 +5" for a warrior and "100 +10" for the others.
  const auto stats = [&](bool threeTerms) {
    std::vector<Row> rows = common;
    const auto stat = [&](const char* widget, long base, int rankBonus, int jobBonus) {
      std::string text = number(base) + " +" + std::to_string(rankBonus);
      if (threeTerms) text += " +" + std::to_string(jobBonus);
      rows.push_back({widget, text});
    };
    stat("item_detail_atk_value", detail->getItemLocalAtk(), rank->atk, job->atk);
    stat("item_detail_def_value", detail->getItemLocalDef(), rank->def, job->def);
    stat("item_detail_life_value", detail->getItemLocalHp(), rank->hp, job->hp);
    return rows;
  };
  // A warrior sees three terms in small print; a card (job 0) and a mage see two at the layout's size.
  const struct {
    int viewer;
    bool threeTerms;
  } viewers[] = {{1, true}, {0, false}, {2, false}};
  for (const auto& viewer : viewers) {
    for (const auto& [which, layout] : bothPanels(item, viewer.viewer)) {
      SCOPED_TRACE(which + " seen by job " + std::to_string(viewer.viewer));
      expectRows(layout, stats(viewer.threeTerms));
      // Comparing two truth values checks both directions: the size must be 16 for job 1 and must
      // differ from 16 for jobs 0 and 2.
      EXPECT_EQ(textWidget(layout, "item_detail_atk_value")->getFontSize() == 16, viewer.threeTerms);
      EXPECT_TRUE(hasPicture(layout));
      // The highest colour belongs to cards that can still improve, so equipment has to keep that
      // widget hidden.
      EXPECT_FALSE(visible(layout, "item_detail_color_value_max"));
    }
  }
}

TEST_F(ItemDetail, TheHeroAndAHiredHeroShowTheirValuesAndSkills) {
  // Skill 1 is the one the fixture gave the role, so its name and description are what the hero's
  // text must contain.
  const KvSkillInfo* fire = data().getSkillInfo(1);
  ASSERT_NE(fire, nullptr);
  const engine::Color orange = getColorById(5);
  // The values come from the role and not from the item record: the record made by ownHero() has
  // rank 7, yet the level expected here is the role's 42. The price is a plain 0.
  const std::vector<Row> hero = {
      {"item_detail_name", "龙骑士", orange},
      {"item_detail_color_value", "橙色", orange},
      {"item_detail_level_value", "42"},
      {"item_detail_job_value", "游侠"},
      {"item_detail_type_value", "英雄"},
      {"item_detail_atk_value", "1234"},
      {"item_detail_def_value", "567"},
      {"item_detail_life_value", "8901"},
      {"item_detail_price_value", "0"},
      // The second skill (0) has no record and is left out.
      {"item_detail_content",
       "强大的主人公，潜力无限!\n拥有技能: " + fire->getSkillLocalName() + "(" + fire->getSkillLocalDes() + ")",
       orange},
  };
  for (const auto& [which, layout] : bothPanels(ownHero(), 0)) {
    SCOPED_TRACE(which);
    expectRows(layout, hero);
    EXPECT_TRUE(hasPicture(layout));
  }

  KvServerBaseItemInfo* hired = hiredHero();
  const engine::Ref<KvItemDetailInfo> detail = data().getItemDetailInfoByID(hired);
  const KvSkillInfo* first = data().getSkillInfo(4);
  const KvSkillInfo* second = data().getSkillInfo(9);
  const engine::Color quality = getColorById(detail->getItemLocalColor());
  // Each skill is followed by its own proficiency: the record's 3 goes with skill 4 and its 4 with
  // skill 9. The hero's skill above has no such mark. Two skills are separated by a single space.
  const std::vector<Row> rows = {
      {"item_detail_name", "雇来的法师", quality},
      {"item_detail_color_value", "紫色", quality},
      {"item_detail_level_value", "5"},
      {"item_detail_job_value", "法师"},
      {"item_detail_type_value", "雇佣的英雄"},
      {"item_detail_atk_value", number(detail->getItemLocalAtk())},
      {"item_detail_def_value", number(detail->getItemLocalDef())},
      {"item_detail_life_value", number(detail->getItemLocalHp())},
      {"item_detail_price_value", number(detail->getItemLocalSoldPrice())},
      {"item_detail_content",
       detail->getItemLocalDes() + "\n拥有技能: " + first->getSkillLocalName() + "[熟练度+3](" +
           first->getSkillLocalDes() + ") " + second->getSkillLocalName() + "[熟练度+4](" + second->getSkillLocalDes() +
           ")",
       quality},
  };
  for (const auto& [which, layout] : bothPanels(hired, 0)) {
    SCOPED_TRACE(which);
    expectRows(layout, rows);
  }
}

TEST_F(ItemDetail, ACardShowsItsHighestColourAndWhetherItIsACardAPieceOrAStone) {
  KvServerBaseItemInfo* shownCard = card();
  const engine::Ref<KvItemDetailInfo> detail = data().getItemDetailInfoByID(shownCard);
  const KvSkillInfo* skill = detail->getItemLocalSkillInfo01();
  ASSERT_NE(skill, nullptr);
  // The panel is read without being added to the scene and without a frame in between, which works
  // because show() fills the layout before it returns.
  KvDetail* panel = KvDetail::create()->setJsonFile("zel_equip_detail_1.json");
  panel->show(shownCard, 1);
  engine::Widget* layout = panel->getLayout();
  // The card record carries colour 3 from the fixture's defaults, yet the panel must show green,
  // colour 2. Blue, colour 3, appears only as the highest colour the card can reach.
  const engine::Color green = getColorById(2);
  expectRows(layout, {
                         {"item_detail_name", "少年赵云·二阶", green},
                         {"item_detail_color_value", "绿色", green},
                         {"item_detail_color_value_max", "蓝色", getColorById(3)},
                         {"item_detail_level_value", number(detail->getItemLocalLevel())},
                         {"item_detail_job_value", "战士"},
                         {"item_detail_type_value", "卡牌"},
                         {"item_detail_atk_value", number(detail->getItemLocalAtk())},
                         {"item_detail_def_value", number(detail->getItemLocalDef())},
                         {"item_detail_life_value", number(detail->getItemLocalHp())},
                         {"item_detail_price_value", number(detail->getItemLocalSoldPrice())},
                         {"item_detail_content",
                          "绿色战士，少年赵云。\n拥有技能: " + skill->getSkillLocalName() + "[熟练度+3](" +
                              skill->getSkillLocalDes() + ")",
                          green},
                     });
  EXPECT_TRUE(visible(layout, "item_detail_color_max"));
  EXPECT_TRUE(visible(layout, "item_detail_color_value_max"));
  EXPECT_TRUE(hasPicture(layout));
  // The panel takes over the size of its layout. Code that centres the panel relies on this, as
  // the screenshot test below does.
  EXPECT_EQ(panel->getContentSize(), layout->getContentSize());

  // 759 is a piece, 770 an enhance stone that is also a piece, 739 an experience card.
  const struct {
    int id;
    const char* kind;
  } kinds[] = {{759, "碎片"}, {770, "强化石"}, {739, "卡牌"}};
  for (const auto& k : kinds) {
    SCOPED_TRACE(k.id);
    // The layout is fetched again after each show(), because the previous one has been replaced.
    // Card 770 fits two kinds and settles the order: being a stone wins over being a piece.
    panel->show(card(50, k.id), 0);
    EXPECT_EQ(textOf(panel->getLayout(), "item_detail_type_value"), k.kind);
  }
}

TEST_F(ItemDetail, ASecondShowReplacesTheFirstAndAnItemItCannotShowLeavesThePanelEmpty) {
  KvDetail* panel = KvDetail::create()->setJsonFile("zel_equip_detail_1.json");
  // Counts only the widgets directly under the panel, so child nodes of other types do not affect
  // the result.
  const auto layouts = [panel] {
    int count = 0;
    for (engine::Node* child : panel->getChildren()) count += dynamic_cast<engine::Widget*>(child) != nullptr;
    return count;
  };
  panel->show(card(), 0);
  panel->show(sword(), 1);
  // A count of 1 proves that the card's layout was removed and not merely covered by the sword's.
  EXPECT_EQ(layouts(), 1);
  EXPECT_EQ(textOf(panel->getLayout(), "item_detail_name"), "蓝战剑");

  const struct {
    const char* what;
    KvServerBaseItemInfo* shownItem;
  } empties[] = {{"no item", nullptr},
                 {"a blank record", item(ItemType::Blank, 1, 1)},
                 {"a card without a table row", card(11, 9999)}};
  for (const auto& e : empties) {
    SCOPED_TRACE(e.what);
    // A card is shown first so that there is something to clear. Without it, a panel that simply
    // ignored the unusable item would pass as well.
    panel->show(card(), 0);
    panel->show(e.shownItem, 0);
    EXPECT_EQ(layouts(), 0);
    EXPECT_EQ(panel->getLayout(), nullptr);
  }
}

TEST_F(ItemDetail, APackageCellShowsThePanelInTheMiddleWhileAFingerRestsOnIt) {
  engine::Layer* holder = engine::Layer::create();
  scene->addChild(holder);
  // The cell is given the holder as the place for its panel, which is why the search below goes
  // through the holder's children and not the cell's.
  KvPackageCell* cell = KvPackageCell::create(true, holder);
  cell->setItem(sword(), false);
  cell->setCharacterJob(1);
  cell->setPosition({320, 200});
  scene->addChild(cell);
  driver.step();
  // Looks the panel up afresh on each call, so the same lambda can show that it appeared and later
  // that it is gone.
  const auto panel = [holder]() -> KvDetail* {
    for (engine::Node* child : holder->getChildren()) {
      if (auto* found = dynamic_cast<KvDetail*>(child)) return found;
    }
    return nullptr;
  };

  // The finger goes down on the cell's own position and stays there; the release further down must
  // use the same touch id, 51, to end this touch.
  engine::stage().touchDown(51, {320, 200});
  driver.step();
  KvDetail* shownPanel = panel();
  ASSERT_NE(shownPanel, nullptr);
  EXPECT_TRUE(shownPanel->isVisible());
  const engine::Size size = shownPanel->getContentSize();
  // The panel's position is its corner, so half its size is added to get the centre. That centre
  // is expected at (320, 480) although the finger is at (320, 200): the panel does not follow the
  // touch.
  const Vec2 middle = shownPanel->getPosition() + Vec2{size.width / 2, size.height / 2};
  EXPECT_EQ(middle, (Vec2{320, 480}));
  // The wearer's job reaches the panel: three-term stats.
  const std::string attack = textOf(shownPanel->getLayout(), "item_detail_atk_value");
  // Two plus signs mean base, rank bonus and job bonus. With a job other than the sword's there
  // would be only one.
  EXPECT_EQ(std::count(attack.begin(), attack.end(), '+'), 2) << attack;
  EXPECT_TRUE(driver.screenshot(::testing::TempDir() + "detail_pressed_equipment.png"));
  engine::stage().touchUp(51, {320, 200});
  driver.step();
  // Lifting the finger takes the panel off the holder within one frame. The earlier pointer is not
  // used after this point.
  EXPECT_EQ(panel(), nullptr);
}

TEST_F(ItemDetail, ATappedPackageCardOpensTheCardDetailWhoseButtonsLeaveThePackage) {
  // Held in a Ref because the last tap takes the body off the scene, and its parent is still read
  // afterwards.
  const engine::Ref<engine::Layer> hubBody = engine::Layer::create();
  scene->addChild(hubBody);
  KvPackageLayer* package = engine::makeWith<KvPackageLayer>(&KvPackageLayer::initDefault);
  package->setPosition({0, 100});
  hubBody->addChild(package);
  package->setPackageData(20, {card(61, 4)}, {}, KvPackageCell::Head, KvPackageCell::Normal);
  driver.step();
  // The package holds a single card, so the cell at index 0 of the current page is the one to tap.
  KvPackageCell* first = package->getActivePackageMgr()->getCellByIndexInCurPage(0);
  // Taps the cell and returns the popup found directly on the scene, or null if none opened. The
  // result is a Ref so that the popup can still be asked for its parent after a button has closed
  // it.
  const auto openDetail = [&]() -> engine::Ref<KvCardDetail> {
    driver.tap(korve::test::Driver::centreOf(*first));
    for (engine::Node* child : scene->getChildren()) {
      if (auto* popup = dynamic_cast<KvCardDetail*>(child)) return popup;
    }
    return nullptr;
  };
  engine::Ref<KvCardDetail> popup = openDetail();
  ASSERT_NE(popup, nullptr);
  // The package id shows that the popup received the very record that was tapped, not just one of
  // the same card type.
  EXPECT_EQ(popup->getItemServerInfo()->getItemServerID(), 61u);
  driver.tap("bt_close");
  // Closing the popup leaves the hub's body where it was, so the package can be tapped a second
  // time.
  EXPECT_EQ(hubBody->getParent(), scene);

  popup = openDetail();
  ASSERT_NE(popup, nullptr);
  // This button does more than close: both the popup and the hub's body must be off the scene
  // after it.
  driver.tap("bt_zhuangbei");
  EXPECT_EQ(popup->getParent(), nullptr);
  EXPECT_EQ(hubBody->getParent(), nullptr);
}

}  // namespace

namespace {

// Both popups for each kind of item over the hub's backdrop, saved to be looked at; a picture or layout that the
// pack lacks fails the test.
TEST_F(ItemDetail, EveryKindLooksCompleteInBothPopups) {
  engine::Sprite* backdrop = engine::Sprite::create("main_bkg2.jpg");
  ASSERT_NE(backdrop, nullptr);
  backdrop->setPosition({320, 480});
  // The order of -1 puts the backdrop behind everything that is added later with the default
  // order.
  scene->addChild(backdrop, -1);
  // The card refers to its equipment by package id, so the item is stored among the worn ones
  // under 901 and the card then names 901.
  KvServerBaseItemInfo* worn = item(ItemType::Equipment, 901, 7);
  data().addEquipToBody(worn);
  KvServerBaseItemInfo* shownCard = card();
  shownCard->setEquipments({901});
  const struct {
    const char* name;
    // The loop runs frames between one kind and the next. The Refs keep the records of the later
    // kinds alive until their turn comes.
    engine::Ref<KvServerBaseItemInfo> shownItem;
  } kinds[] = {{"card", shownCard}, {"equipment", sword()}, {"hero", ownHero()}, {"hired", hiredHero()}};
  for (const auto& kind : kinds) {
    SCOPED_TRACE(kind.name);
    KvDetail* panel = KvDetail::create()->setJsonFile("zel_equip_detail_1.json");
    panel->show(kind.shownItem, 1);
    const engine::Size size = panel->getContentSize();
    // Puts the panel's centre at (320, 480): a panel 400 wide and 600 high would be placed at
    // (120, 180).
    panel->setPosition({320 - size.width / 2, 480 - size.height / 2});
    scene->addChild(panel);
    driver.step();
    korve::test::saveShot(driver, std::string("detail_panel_") + kind.name);
    // Removed before the popup opens, so that each picture contains only one of the two views.
    panel->removeFromParent();

    const engine::Ref<KvCardDetail> popup = KvCardDetail::create()->setItemServerInfo(kind.shownItem)->setItemJob(1);
    // Kinds 2 and 3 in the formation: one of card 2's bonds is complete.
    popup->show({card(40, 4), card(41, 7)});
    driver.step();
    // Nothing here adds the popup to the scene; show() must have done it, or the picture would
    // contain only the backdrop.
    ASSERT_EQ(popup->getParent(), scene);
    korve::test::saveShot(driver, std::string("card_detail_") + kind.name);
    popup->removeFromParent();
  }
}

}  // namespace
