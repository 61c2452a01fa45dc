/*
 * Opens a card list on a test scene and checks what its rows show, how a second batch of rows is
 * added, and what a tap or a removal does. The fixture's open() fills the list and steps the
 * driver; only then can row() and button() reach rows by index. Expected names, numbers and
 * quality colours are read from the card's detail record, so they follow the data tables. The
 * fixture also holds a counted reference to the list, which matters when a test wants the list to
 * end.
 */
#include "growth/lists/card_list_view.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "data/hub_tags.h"
#include "detail_fixture.h"
#include "platform/engine/drawing/sprite.h"
#include "platform/engine/widgets/button.h"
#include "platform/engine/widgets/layout_reader.h"
#include "platform/engine/widgets/list_view.h"
#include "ui/layers/loading.h"
#include "ui/popups_shots.h"
#include "ui/text.h"

namespace {

constexpr std::string_view kTemplate = "zel_hero_list_item_1.json";

class CardListView : public DetailFixture {
 protected:
  /// The list on the scene, filled with the cards, 20 rows first and 10 at each bounce.
  KvCardListView* open(const ItemList& cards) {
    list_ = KvCardListView::createWithContentSize({640, 640});
    scene->addChild(list_);
    engine::Widget* model = engine::LayoutReader::load(kTemplate);
    EXPECT_NE(model, nullptr);
    list_->setDataSet(cards, 20, 10, model);
    // The twentieth row has a fly-in time of 20 * 0.05 = 1 s, so the list gets 60 steps before a
    // test reads or taps it.
    driver.step(60);
    return list_;
  }
  // Counts from 0 over the rows added so far: row 20 exists only after a bounce has brought the
  // second batch.
  engine::Widget* row(int index) const { return list_->getListView()->getItem(index); }
  engine::Button* button(int index) const { return row(index)->findWidget<engine::Button>("Hero_List_Item_Button"); }
  /// The names of the skill texts of a row, the copy of a second skill included, left to right.
  static std::vector<std::string> skillTexts(engine::Widget* row) {
    std::vector<std::string> texts;
    auto* skill = row->findWidget<engine::Text>("Hero_List_Item_Skill_Value");
    if (!skill || !skill->getParent()) return texts;
    for (engine::Node* child : skill->getParent()->getChildren()) {
      auto* text = dynamic_cast<engine::Text*>(child);
      // The second skill's label carries the same name as the first, so findWidget() alone could
      // not return both. Matching siblings by name collects them in child order.
      if (text && text->getName() == skill->getName()) texts.push_back(text->getString());
    }
    return texts;
  }
  // Depth-first search for a sprite with this picture name, the node itself included. It stops at
  // the first match.
  static bool shows(engine::Node* node, std::string_view picture) {
    if (auto* sprite = dynamic_cast<engine::Sprite*>(node); sprite && sprite->getPictureName() == picture) return true;
    for (engine::Node* child : node->getChildren()) {
      if (shows(child, picture)) return true;
    }
    // Pictures can hang on a widget through getNodes(), so those are searched as well as the
    // ordinary children.
    if (auto* widget = dynamic_cast<engine::Widget*>(node)) {
      for (engine::Node* decoration : widget->getNodes()) {
        if (shows(decoration, picture)) return true;
      }
    }
    return false;
  }

  engine::Ref<KvCardListView> list_;
};

TEST_F(CardListView, ARowShowsTheCardsDetailInTheColoursOfItsQuality) {
  KvServerBaseItemInfo* shown = card();
  const engine::Ref<KvItemDetailInfo> detail = data().getItemDetailInfoByID(shown);
  ASSERT_NE(detail, nullptr);
  open({engine::Ref<KvServerBaseItemInfo>(shown)});
  engine::Widget* first = row(0);
  ASSERT_NE(first, nullptr);
  const engine::Color quality = getColorById(detail->getItemLocalColor());
  EXPECT_EQ(textOf(first, "Hero_list_Item_Name"), detail->getItemLocalName());
  EXPECT_EQ(colourOf(first, "Hero_list_Item_Name"), quality);
  EXPECT_EQ(textOf(first, "Hero_List_Item_CurColor_Value"), text("str_equip_color_2", "xxx"));
  EXPECT_EQ(textOf(first, "Hero_List_Item_MaxColor_Value"), text("str_equip_color_3", "xxx"));
  // The maximum colour is inked in colour 3 itself, whatever the quality colour of the card.
  EXPECT_EQ(colourOf(first, "Hero_List_Item_MaxColor_Value"), getColorById(3));
  EXPECT_EQ(textOf(first, "Hero_List_Item_Atk_Value"), number(detail->getItemLocalAtk()));
  EXPECT_EQ(textOf(first, "Hero_List_Item_Def_Value"), number(detail->getItemLocalDef()));
  EXPECT_EQ(textOf(first, "Hero_List_Item_Life_Value"), number(detail->getItemLocalHp()));
  EXPECT_EQ(textOf(first, "Hero_List_Item_Level_Value"), number(detail->getItemLocalLevel()));
  EXPECT_EQ(colourOf(first, "Hero_List_Item_Level_Value"), quality);
  // Comparing with a list of one name also proves that no second label is added for a card with
  // one skill.
  EXPECT_EQ(skillTexts(first), std::vector<std::string>{detail->getItemLocalSkillInfo01()->getSkillLocalName()});
  EXPECT_TRUE(shows(first->findWidget("Hero_List_Item_Head"), "head_frame_2.png"));
}

TEST_F(CardListView, ASecondSkillStandsRightAfterTheFirst) {
  KvServerBaseItemInfo* hero = hiredHero();
  const engine::Ref<KvItemDetailInfo> detail = data().getItemDetailInfoByID(hero);
  // Both skills are dereferenced below, and a hero with one skill would leave no copy to measure.
  ASSERT_TRUE(detail && detail->getItemLocalSkillInfo01() && detail->getItemLocalSkillInfo02());
  open({engine::Ref<KvServerBaseItemInfo>(hero)});
  auto* first = row(0)->findWidget<engine::Text>("Hero_List_Item_Skill_Value");
  ASSERT_NE(first, nullptr);
  const std::vector<std::string> names = {detail->getItemLocalSkillInfo01()->getSkillLocalName(),
                                          detail->getItemLocalSkillInfo02()->getSkillLocalName()};
  // Must hold before the loop: without a second label the loop would check nothing and still pass.
  ASSERT_EQ(skillTexts(row(0)), names);
  for (engine::Node* child : first->getParent()->getChildren()) {
    auto* copy = dynamic_cast<engine::Text*>(child);
    if (!copy || copy == first || copy->getName() != first->getName()) continue;
    // The copy starts where the first text ends: a first label at x 100 and 60 wide puts it at
    // 160.
    EXPECT_FLOAT_EQ(copy->getPosition().x, first->getPosition().x + first->getContentSize().width);
    EXPECT_FLOAT_EQ(copy->getPosition().y, first->getPosition().y);
    EXPECT_EQ(copy->getTextColor(), getColorById(detail->getItemLocalSkillInfo02()->getSkillColor()));
  }
}

TEST_F(CardListView, EachBatchFliesInFromTheRightOneRowAfterAnother) {
  ItemList cards;
  for (std::uint64_t id = 1; id <= 25; ++id) cards.emplace_back(card(id));
  open(cards);
  ASSERT_EQ(list_->getListView()->getItemCount(), 20);
  // The bounce is reported by hand instead of by dragging. A batch may bring 10 rows, but only 5
  // of the 25 cards are left.
  list_->scrollCB(list_->getListView(), engine::ScrollEvent::BounceBottom);
  ASSERT_EQ(list_->getListView()->getItemCount(), 25);
  for (int i = 0; i < 25; ++i) {
    // The delay starts again with each batch while the tag counts on. Row 19 takes 20 * 0.05 = 1
    // s, row 20 takes 0.05 s and has tag 20.
    const int inBatch = i < 20 ? i : i - 20;
    EXPECT_FLOAT_EQ(row(i)->getFlyInSeconds(), float(inBatch + 1) * 0.05f) << i;
    EXPECT_EQ(row(i)->getFlyInDirection(), engine::AnimationDirection::Right);
    EXPECT_EQ(button(i)->getTag(), i);
  }
}

TEST_F(CardListView, OnlyCompoundingAndPlacedCardsWearABadge) {
  const ItemState states[] = {ItemState::Idle, ItemState::Evolving, ItemState::Compounding, ItemState::InFormation};
  ItemList cards;
  for (ItemState state : states) {
    cards.emplace_back(card(cards.size() + 1));
    cards.back()->setItemServerState(state);
  }
  // The hired hero is a fifth row for the picture only; the badge loop stops after the four
  // states.
  cards.emplace_back(hiredHero());
  open(cards);
  driver.step(60);
  korve::test::saveShot(driver, "card_list_view");
  // One pair per state above, in the same order: compound badge first, formation badge second.
  const std::vector<std::pair<bool, bool>> badges = {{false, false}, {false, false}, {true, false}, {false, true}};
  for (int i = 0; i < 4; ++i) {
    engine::Widget* head = row(i)->findWidget("Hero_List_Item_Head");
    EXPECT_EQ(shows(head, KvCardListView::CompoundBadge), badges[i].first) << i;
    EXPECT_EQ(shows(head, KvCardListView::FormationBadge), badges[i].second) << i;
  }
}

TEST_F(CardListView, ATapHandsTheRowsCardToTheScreenAndTheListStays) {
  ItemList cards = {engine::Ref<KvServerBaseItemInfo>(card(1)), engine::Ref<KvServerBaseItemInfo>(card(2))};
  open(cards);
  // No callback is set yet, so this tap must count as a click and do nothing else.
  driver.tap(korve::test::Driver::centreOf(*button(1)));
  driver.step();
  EXPECT_EQ(clicks(), 1);
  std::vector<KvServerBaseItemInfo*> picked;
  list_->setItemClickCB([&](KvServerBaseItemInfo* item) { picked.push_back(item); });
  driver.tap(korve::test::Driver::centreOf(*button(1)));
  driver.step();
  EXPECT_EQ(clicks(), 2);
  // Pointers are compared: the callback gets the very record behind row 1, not an equal copy.
  EXPECT_EQ(picked, std::vector<KvServerBaseItemInfo*>{cards[1].get()});
  EXPECT_EQ(list_->getParent(), scene);
}

TEST_F(CardListView, RemovingTheListTakesTheLoadingOverlayWithIt) {
  open({engine::Ref<KvServerBaseItemInfo>(card())});
  KvLoading::create();
  // Shows that the overlay was there, since the last check would otherwise pass without one.
  ASSERT_NE(scene->getChildByTag(tag::Loading), nullptr);
  list_->removeFromParent();
  // The fixture's reference would keep the list alive after it leaves the scene, so it is given up
  // too.
  list_ = nullptr;
  driver.step();
  EXPECT_EQ(scene->getChildByTag(tag::Loading), nullptr);
}

}  // namespace
