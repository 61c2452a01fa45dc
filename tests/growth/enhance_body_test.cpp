/*
 * Drives the enhance screen without its controller and checks what its two tabs display: the
 * stones needed, the bonus hints, the item to be reached, the rules and the pick list. Each test
 * stores equipment and stone cards in the shared data manager first, then hands an item to the
 * screen's update methods or taps its buttons. The icons are read back by searching a widget for
 * the package cell it contains. The current tab is a state object that also holds the chosen item.
 */
#include "growth/enhance/qiang_hua_body.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "app/app_fixture.h"
#include "data/data_mgr.h"
#include "data/item_types.h"
#include "growth/enhance/equip_list_view.h"
#include "growth/formulas.h"
#include "platform/engine/widgets/list_view.h"
#include "ui/colors.h"
#include "ui/package/package_cell.h"
#include "ui/popups/multi_text_pop.h"

namespace korve::test {
namespace {

/// The enhance screen alone on the scene. Sample items: 1 white sword, 2 green, 5 orange, 6 red (no goal).
class EnhanceBody : public AppTest {
 protected:
  // The role must be stored before the body is created, so that the screen finds a hero and coins
  // from its first frame.
  void SetUp() override {
    AppTest::SetUp();
    KvRoleInfo* role = KvRoleInfo::create();
    role->setMyJob(1);
    role->setMyMoney(100000);
    data().setMyRoleInfo(role);
    body_ = KvQiangHuaBody::create();
    ASSERT_NE(body_, nullptr);
    scene()->addChild(body_);
    // Past the panels' fly-in.
    driver_.step(90);
  }
  // The test's reference goes first and a frame is run after it, all before the base class takes
  // down the application the body lived in.
  void TearDown() override {
    body_ = nullptr;
    driver_.step();
    AppTest::TearDown();
  }

  static KvDataMgr& data() { return *KvDataMgr::getInstance(); }
  static KvServerBaseItemInfo* equip(std::uint64_t id, int typeId, int rank) {
    KvServerBaseItemInfo* made = KvServerBaseItemInfo::create();
    made->setItemServerType(ItemType::Equipment);
    made->setItemServerID(id);
    made->setItemLocalID(typeId);
    made->setStrengthenRank(rank);
    data().addEquipToPackage(made);
    return made;
  }
  // Stones are ordinary cards to the data manager. The state decides whether one may be spent, and
  // only an idle one counts.
  static void stone(std::uint64_t id, int cardId, ItemState state = ItemState::Idle) {
    KvServerBaseItemInfo* made = KvServerBaseItemInfo::create();
    made->setItemServerType(ItemType::Card);
    made->setItemServerID(id);
    made->setItemLocalID(cardId);
    made->setItemServerState(state);
    data().addCards(made);
  }
  /// The item that a widget's icon shows, or null. Icons are plain nodes of the widget or of a child widget.
  static KvServerBaseItemInfo* shown(engine::Widget* widget) {
    // Searches the widget's own nodes before going down into its child widgets, depth first. A
    // cell directly on the widget therefore wins over one further inside.
    if (widget == nullptr) return nullptr;
    for (engine::Node* node : widget->getNodes()) {
      if (auto* cell = dynamic_cast<KvPackageCell*>(node)) return cell->getServerItem();
    }
    for (engine::Widget* child : widget->getChildWidgets()) {
      if (KvServerBaseItemInfo* inner = shown(child)) return inner;
    }
    return nullptr;
  }
  static std::string textOf(engine::Widget* panel, const char* name) {
    auto* label = panel->findWidget<engine::Text>(name);
    // A missing label gives a text of its own, so it cannot be mistaken for a label that is
    // present but empty, which some tests expect.
    return label ? label->getString() : "<none>";
  }
  void tap(engine::Widget* widget) {
    driver_.tap(Driver::centreOf(*widget));
    driver_.step();
  }
  // Returns the first rules popup directly under the scene, or null when none is open.
  KvMultiTextPop* rules() const {
    for (engine::Node* child : scene()->getChildren()) {
      if (auto* popup = dynamic_cast<KvMultiTextPop*>(child)) return popup;
    }
    return nullptr;
  }

  engine::Ref<KvQiangHuaBody> body_;
};

TEST_F(EnhanceBody, StonePlacesShowTheStoneOfTheItemsColourAndCountOnlyIdleStones) {
  struct Case {
    int typeId;
    int stoneCard;
  };
  // White, green and blue items use blue stones; an orange one its own colour.
  for (const Case c : {Case{1, 769}, Case{2, 769}, Case{5, 771}}) {
    SCOPED_TRACE(c.typeId);
    SetUp();
    stone(70, c.stoneCard, ItemState::Compounding);
    stone(71, c.stoneCard);
    body_->updateQiangHuaUI(equip(50, c.typeId, 0));
    // The stone cards are numbered by colour: 769 - 766 gives 3 for blue and 771 - 766 gives 5 for
    // orange.
    EXPECT_EQ(body_->getStoneColor(), c.stoneCard - 766);
    for (int place = 1; place <= 2; ++place) {
      ASSERT_NE(shown(body_->getStonePicture(place)), nullptr);
      EXPECT_EQ(shown(body_->getStonePicture(place))->getItemLocalID(), c.stoneCard);
    }
    EXPECT_EQ(shown(body_->getStonePicture(3)), nullptr);
    // Enhancing takes two stones, one per place. The single idle stone fills the first place,
    // "1/1" in green, and leaves the second at "0/1" in red. If the stone being compounded were
    // counted too, the second place would also read "1/1".
    EXPECT_EQ(body_->getStoneCount(1)->getString(), "1/1");
    EXPECT_EQ(body_->getStoneCount(1)->getTextColor(), (engine::Color{24, 245, 123, 255}));
    EXPECT_EQ(body_->getStoneCount(2)->getString(), "0/1");
    EXPECT_EQ(body_->getStoneCount(2)->getTextColor(), (engine::Color{239, 25, 25, 255}));
    EXPECT_EQ(body_->getStoneCount(3)->getString(), "");
    TearDown();
  }
}

TEST_F(EnhanceBody, HintsShowTheWholeBonusOfTheNextRank) {
  for (const int rank : {0, 5}) {
    SCOPED_TRACE(rank);
    KvServerBaseItemInfo* sword = equip(50 + std::uint64_t(rank), 2, rank);
    body_->updateQiangHuaUI(sword);
    // The hint is the full bonus at the next rank and not the step up to it: for a sword at rank 5
    // it is everything rank 6 adds to the base value.
    const engine::Ref<AddedAttributes> bonus = KvServerAlgUtil::getEquipRankAdd(sword, rank + 1);
    ASSERT_GT(bonus->atk, 0);
    EXPECT_EQ(textOf(body_->getDetailPanel(), "qh_atk_hint"), " +" + std::to_string(bonus->atk));
    EXPECT_EQ(textOf(body_->getDetailPanel(), "qh_level"), std::to_string(rank));
    // The value beside the hint is the item's own attack from its detail record, at rank 0 and
    // rank 5 alike.
    EXPECT_EQ(textOf(body_->getDetailPanel(), "qh_atk_value"),
              std::to_string(data().getItemDetailInfoByID(sword)->getItemLocalAtk()));
  }
}

TEST_F(EnhanceBody, TabsKeepTheChosenItemAndMoveThePanelsSideways) {
  KvServerBaseItemInfo* sword = equip(50, 2, 3);
  // The state has to be told of the item as well as the screen, because the tab change below
  // carries the item over from one state to the next.
  body_->getState()->setCardInfo(sword);
  body_->updateQiangHuaUI(sword);
  // Read before any tab is tapped; every later position is given relative to it, so the test does
  // not depend on where the layout puts the panels.
  const float home = body_->getItemButton()->getPosition().x;
  tap(body_->getSecondButton());
  ASSERT_NE(dynamic_cast<JinJieState*>(body_->getState()), nullptr);
  EXPECT_EQ(body_->getState()->getCardInfo(), sword);
  EXPECT_FLOAT_EQ(body_->getItemButton()->getPosition().x, home - 100);
  EXPECT_FLOAT_EQ(body_->getDetailPanel()->getPosition().x, home - 120);
  EXPECT_FLOAT_EQ(body_->getGoalButton()->getPosition().x, home + 100);
  EXPECT_TRUE(body_->getGoalPanel()->isVisible());
  // The goal panel takes over the comparison in this tab, so the hint next to the present value
  // has to disappear.
  EXPECT_FALSE(body_->getDetailPanel()->findWidget("qh_atk_hint")->isVisible());
  // Item 2 advances into item 3, and it arrives with the rank of the old item, which is why the
  // goal panel also reads 3.
  EXPECT_EQ(shown(body_->getGoalButton())->getItemLocalID(), 3);
  EXPECT_EQ(textOf(body_->getGoalPanel(), "qh_level"), "3");
  // A green item advances with four blue evolve stones.
  for (int place = 1; place <= 4; ++place) EXPECT_EQ(shown(body_->getStonePicture(place))->getItemLocalID(), 774);

  tap(body_->getFirstButton());
  ASSERT_NE(dynamic_cast<QiangHuaState*>(body_->getState()), nullptr);
  EXPECT_EQ(body_->getState()->getCardInfo(), sword);
  EXPECT_FLOAT_EQ(body_->getItemButton()->getPosition().x, home);
  EXPECT_FLOAT_EQ(body_->getDetailPanel()->getPosition().x, home);
  EXPECT_FALSE(body_->getGoalPanel()->isVisible());
  // Advancing filled four places and enhancing uses two, so the third must be emptied on the way
  // back.
  EXPECT_EQ(shown(body_->getStonePicture(3)), nullptr);
}

TEST_F(EnhanceBody, AnItemWithoutAGoalShowsAloneWithNoneOfThePreviousGoalLeft) {
  tap(body_->getSecondButton());
  // An item that has a goal is shown first. Only then can the checks below tell cleared widgets
  // from widgets that were never filled.
  body_->updateJinJieUI(equip(50, 2, 20));
  ASSERT_NE(shown(body_->getGoalButton()), nullptr);
  ASSERT_NE(textOf(body_->getGoalPanel(), "qh_name"), "");

  KvServerBaseItemInfo* red = equip(51, 6, 60);
  body_->updateJinJieUI(red);
  EXPECT_EQ(shown(body_->getItemButton())->getItemLocalID(), 6);
  EXPECT_EQ(shown(body_->getGoalButton()), nullptr);
  EXPECT_EQ(textOf(body_->getGoalPanel(), "qh_name"), "");
  EXPECT_EQ(textOf(body_->getGoalPanel(), "qh_atk_value"), "");
  for (int place = 1; place <= 4; ++place) EXPECT_EQ(shown(body_->getStonePicture(place)), nullptr);
}

TEST_F(EnhanceBody, RulesOpenInBothTabsAndThePickListNeedsEquipment) {
  for (engine::Widget* tab : {body_->getFirstButton(), body_->getSecondButton()}) {
    tap(tab);
    driver_.tap("ah_explain");
    driver_.step();
    ASSERT_NE(rules(), nullptr);
    EXPECT_EQ(rules()->getList()->getItems().size(), 15u);
    // The popup is taken away before the next tab is tried, so that the second search cannot find
    // the first tab's popup.
    rules()->removeFromParent();
    driver_.step();
  }
  // With no equipment stored, the tap must end in a message and must not create a list.
  tap(body_->getItemButton());
  EXPECT_EQ(toastText(), "没有装备!");
  EXPECT_EQ(body_->getPickList(), nullptr);

  equip(50, 2, 0);
  // Built by hand because equip() puts its item into the package, while this one has to be among
  // the worn ones.
  KvServerBaseItemInfo* worn = KvServerBaseItemInfo::create();
  worn->setItemServerType(ItemType::Equipment);
  worn->setItemServerID(40);
  worn->setItemLocalID(1);
  data().addEquipToBody(worn);
  tap(body_->getItemButton());
  ASSERT_NE(body_->getPickList(), nullptr);
  // Worn items come first.
  EXPECT_EQ(body_->getPickList()->getDataSize(), 2);
  // Item 40 was stored after item 50 and still comes first, so the list does not simply follow the
  // order of storing.
  EXPECT_EQ(body_->getPickList()->getDataByIndex(0)->getItemServerID(), 40u);
}

}  // namespace
}  // namespace korve::test
