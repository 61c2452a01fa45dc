/*
 * Drives the equipment screen by drags and taps, and checks each change in the cells, the request
 * sent and the role's values. The fixture gives known items, so attack, prices and ids can be
 * stated exactly. Most actions follow one path: a gesture, a wait for the message to reach the
 * sandbox, a wait for the loading overlay to go, then the checks. Several tests end by signing in
 * again, which shows whether the server arrives at the values the client worked out for itself.
 * The other tests cover a partly refused sale, a card's equipment and the way in from a card's
 * detail.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "app/hub/main_scene.h"
#include "app/scene_mgr.h"
#include "battle/formation/buzhen_body.h"
#include "battle/formation/buzhen_layer.h"
#include "data/hub_tags.h"
#include "data/message_ids.h"
#include "data/refresh_names.h"
#include "game_replies.h"
#include "growth/detail/card_detail.h"
#include "growth/equip/equip_body.h"
#include "growth/equip/equip_controller.h"
#include "growth/equip/equip_layer.h"
#include "growth/lists/card_list_view.h"
#include "journeys/veteran_fixture.h"
#include "platform/engine/core/notification_center.h"
#include "platform/engine/widgets/text.h"
#include "ui/popups/multi_sell_pop_up.h"
#include "ui/text.h"

namespace korve::test {
namespace {

/// The veteran (a mage, job 2) with known equipment: the hero wears a blue helmet (101, slot 2); the package holds an
/// orange mage's sword of rank 7 (201, attack 150), a blue armour (202, price 450) and two white rings (203, 204);
/// card 77 wears a green sword (301).
class EquipmentJourney : public VeteranJourney {
 protected:
  void SetUp() override {
    VeteranJourney::SetUp();
    ASSERT_NE(enterHub([](sandbox::Role& role) {
                role.energy = role.maxEnergy;
                // An item id here is 36 for the mage's job, plus 6 for each slot after the first,
                // plus the colour: 36 + 6 + 3 = 45 is slot 2 in blue, and 36 + 24 + 1 = 61 is slot
                // 5 in white. The third value is the rank plus one, so 8 is rank 7.
                role.equips = {{101, 36 + 6 + 3, 1, true},   {201, 36 + 5, 8, false},      {202, 36 + 12 + 3, 1, false},
                               {203, 36 + 24 + 1, 1, false}, {204, 36 + 24 + 1, 1, false}, {301, 36 + 2, 1, true}};
                role.cards = {{77, 4}, {78, 7}};
                // The server records a worn item twice, as the flag on the item and as an id with
                // its wearer. Item 301 is flagged worn above, and this line makes card 77 its
                // wearer.
                role.cards[0].equips = {301};
              }),
              nullptr);
    ASSERT_TRUE(waitForChain());
    closeNoticeBoard();
  }

  static KvEquipBody* body() {
    engine::Node* hub = KvSceneMgr::hubView();
    return hub ? dynamic_cast<KvEquipBody*>(hub->getChildByTag(tag::HubEquip)) : nullptr;
  }
  // Null while the screen is closed, so it can be polled while the screen is opening.
  static KvEquipLayer* layer() { return body() ? body()->getLayer() : nullptr; }
  static KvRoleInfo& role() { return *KvDataMgr::getInstance()->getMyRoleInfo(); }

  KvEquipLayer* open() {
    driver_.tap("Main_Body_Equip_Btn");
    // Waits for the package manager as well as the layer, because the tests read the grid's cells
    // straight afterwards.
    EXPECT_TRUE(driver_.stepUntil([] { return layer() && layer()->getPackageMgr(); }));
    driver_.step(90);
    return layer();
  }
  bool waitForIdle() {
    return driver_.stepUntil([this] { return scene()->getChildByTag(tag::Loading) == nullptr; });
  }
  // Gives 0 for a missing or empty cell, so a comparison with a real id fails instead of
  // dereferencing null.
  static std::uint64_t idIn(const KvPackageCell* cell) {
    return cell && cell->getServerItem() ? cell->getServerItem()->getItemServerID() : 0;
  }
  // Looks only at the page on show. Null therefore means that the item is not on this page, and a
  // caller that dereferences the result relies on the item being there.
  static KvPackageCell* gridCellOf(std::uint64_t packageId) {
    KvPackageCellMgr* grid = layer()->getActivePackageMgr();
    for (int i = 0; i < grid->getNumberPerPage(); ++i) {
      if (idIn(grid->getCellByIndexInCurPage(i)) == packageId) return grid->getCellByIndexInCurPage(i);
    }
    return nullptr;
  }
  static engine::Vec2 slot(int n) { return Driver::centreOf(*layer()->getSlotCell(n)); }
  static std::string shown(engine::Text* label) { return label ? label->getString() : "<none>"; }

  /// Signs in again and compares what the sandbox now answers with what the client had worked out.
  void expectSameAfterSignIn() {
    // Copied before the connection is stopped, since the sign-in fills the same role object again.
    const std::int64_t atk = role().getMyAtk(), def = role().getMyDef(), hp = role().getMyHP();
    const std::uint64_t money = role().getMyMoney();
    const std::size_t package = KvDataMgr::getInstance()->getequipsOnPackage().size();
    KvNetworkMgr::getInstance()->stopSocket();
    driver_.step();
    // The empty change leaves the sandbox's role as the test's actions made it; any edit here
    // would spoil the comparison.
    ASSERT_NE(enterHub([](sandbox::Role&) {}), nullptr);
    // Non-zero coins are taken as the sign that the role has arrived, so a test that calls this
    // must leave the hero with some coins.
    ASSERT_TRUE(driver_.stepUntil([] { return role().getMyMoney() != 0; }));
    ASSERT_TRUE(waitForChain());
    EXPECT_EQ(role().getMyAtk(), atk);
    EXPECT_EQ(role().getMyDef(), def);
    EXPECT_EQ(role().getMyHP(), hp);
    EXPECT_EQ(role().getMyMoney(), money);
    EXPECT_EQ(KvDataMgr::getInstance()->getequipsOnPackage().size(), package);
  }
};

TEST_F(EquipmentJourney, EquipGoesToTheItemsOwnSlotAndTakingItOffRestoresTheHero) {
  ASSERT_NE(open(), nullptr);
  EXPECT_EQ(idIn(layer()->getSlotCell(2)), 101u);
  EXPECT_EQ(shown(body()->getAtkText()), std::to_string(role().getMyAtk()));
  const std::int64_t atk = role().getMyAtk();
  shot("equipment_hero");

  // 150 of its own, 150 × 0.12 × 7 = 126 for the rank and (150 + 126) / 10 = 27 for the hero's job.
  driver_.drag(Driver::centreOf(*gridCellOf(201)), slot(6));
  // The hint is set by the drag itself and is checked before the reply: 150 + 126 + 27 = 303, the
  // same amount the role must gain below.
  EXPECT_EQ(body()->getEquipController()->getHintAtk(), 303);
  ASSERT_TRUE(sandbox_.waitFor(msg::WearEquip));
  ASSERT_TRUE(waitForIdle());
  driver_.step();
  // Owner 0 is the hero. The request names no slot, so the drop on slot 6 leaves no trace in it
  // and the sword lands in slot 1.
  EXPECT_EQ(lastBody(msg::WearEquip), R"({"ownerId":0,"pkgId":201})");
  EXPECT_EQ(idIn(layer()->getSlotCell(1)), 201u);
  EXPECT_TRUE(layer()->getSlotCell(6)->isEmpty());
  EXPECT_EQ(gridCellOf(201), nullptr);
  EXPECT_EQ(role().getMyAtk(), atk + 303);
  EXPECT_EQ(shown(body()->getAtkText()), std::to_string(atk + 303));

  // A drag from the package shows what it would change; the text stays until the next one.
  driver_.drag(Driver::centreOf(*gridCellOf(202)), Driver::centreOf(*gridCellOf(202)) + engine::Vec2{0, 300}, 8);
  // 360 of its own and 36 for the hero's job.
  EXPECT_EQ(shown(body()->getLifeHint()), "+396");

  // Dropping a worn item on a cell of the package grid takes it off.
  driver_.drag(slot(1), Driver::centreOf(*layer()->getActivePackageMgr()->getCellByIndexInCurPage(7)));
  ASSERT_TRUE(sandbox_.waitFor(msg::TakeOffEquip));
  ASSERT_TRUE(waitForIdle());
  driver_.step();
  // Taking off names the owner and the slot, not the item's package id as wearing does.
  EXPECT_EQ(lastBody(msg::TakeOffEquip), R"({"ownerId":0,"typeId":1})");
  EXPECT_TRUE(layer()->getSlotCell(1)->isEmpty());
  EXPECT_NE(gridCellOf(201), nullptr);
  // Exactly the starting attack: the rank and job shares must go along with the sword's own 150.
  EXPECT_EQ(role().getMyAtk(), atk);
  // The lists came with the hub and the hero's worn ids with the role.
  EXPECT_EQ(count(msg::Equipments), 1);
  EXPECT_EQ(count(msg::WornEquips), 0);

  driver_.drag(Driver::centreOf(*gridCellOf(201)), slot(3));
  // The sword was already worn once in this test, so the wait asks for the second such message;
  // the first would otherwise satisfy it.
  ASSERT_TRUE(sandbox_.waitFor(msg::WearEquip, 5s, 2));
  ASSERT_TRUE(waitForIdle());
  // The sword is worn at this point, so the server has to count its attack when the hero signs in.
  expectSameAfterSignIn();
}

TEST_F(EquipmentJourney, SellingOneItemAndAllWhiteItemsCreditsTheCoins) {
  ASSERT_NE(open(), nullptr);
  driver_.drag(Driver::centreOf(*gridCellOf(202)), Driver::centreOf(*layer()->getButton(KvPackageLayer::TagSell)));
  ASSERT_NE(confirmation(), nullptr);
  EXPECT_NE(driver_.findByText("卖掉这件装备你将获得450金币"), nullptr);
  driver_.step(20);
  shot("equipment_sell_confirm");
  ASSERT_TRUE(answer(true));
  ASSERT_TRUE(sandbox_.waitFor(msg::SellEquip));
  ASSERT_TRUE(waitForIdle());
  driver_.step();
  EXPECT_EQ(lastBody(msg::SellEquip), R"({"pkgId":202})");
  EXPECT_EQ(gridCellOf(202), nullptr);
  // The price named in the confirmation is the amount credited, measured from the fixture's
  // starting coins.
  EXPECT_EQ(role().getMyMoney(), coin_ + 450);

  driver_.tap(Driver::centreOf(*layer()->getButton(KvPackageLayer::TagBatchSell)));
  KvMultiSellPopUp* popup = nullptr;
  // The popup hangs directly under the scene and is recognised by its type.
  for (engine::Node* child : scene()->getChildren()) {
    if (auto* found = dynamic_cast<KvMultiSellPopUp*>(child)) popup = found;
  }
  ASSERT_NE(popup, nullptr);
  // Ticks the box for white items. Of what is left in the package, that selects both rings and
  // spares the orange sword.
  driver_.tap(Driver::centreOf(*popup->getLayout()->findWidget("CB_1")));
  driver_.tap(Driver::centreOf(*popup->getLayout()->findWidget("Button_Ok")));
  ASSERT_TRUE(sandbox_.waitFor(msg::SellEquips));
  ASSERT_TRUE(waitForIdle());
  driver_.step();
  EXPECT_EQ(lastBody(msg::SellEquips), R"({"pkgIdList":[203,204]})");
  EXPECT_EQ(gridCellOf(203), nullptr);
  EXPECT_EQ(gridCellOf(204), nullptr);
  EXPECT_EQ(toastText(), "获得金币:300");
  // 450 for the armour and 300 for the two rings make 750.
  EXPECT_EQ(role().getMyMoney(), coin_ + 750);
  expectSameAfterSignIn();
}

TEST_F(EquipmentJourney, ABatchSaleTheServerPartlyRefusesEmptiesOnlyTheSoldCells) {
  // Set before the sale, so this reply answers it in place of the sandbox's own: ring 204 is
  // refused and 90 coins are paid.
  sandbox_.game().script(msg::SellEquips,
                         {sandbox::Scripted::Reply, R"({"code":200,"data":{"failList":[204],"coin":90}})"});
  ASSERT_NE(open(), nullptr);
  driver_.tap(Driver::centreOf(*layer()->getButton(KvPackageLayer::TagBatchSell)));
  KvMultiSellPopUp* popup = nullptr;
  for (engine::Node* child : scene()->getChildren()) {
    if (auto* found = dynamic_cast<KvMultiSellPopUp*>(child)) popup = found;
  }
  ASSERT_NE(popup, nullptr);
  driver_.tap(Driver::centreOf(*popup->getLayout()->findWidget("CB_1")));
  driver_.tap(Driver::centreOf(*popup->getLayout()->findWidget("Button_Ok")));
  ASSERT_TRUE(sandbox_.waitFor(msg::SellEquips));
  ASSERT_TRUE(waitForIdle());
  driver_.step();
  EXPECT_EQ(gridCellOf(203), nullptr);
  EXPECT_NE(gridCellOf(204), nullptr);
  EXPECT_EQ(toastText(), "获得金币:90");
  // The client credits the 90 coins of the reply. Working from the rings' own worth would give 150
  // for the one sold, as two bring 300 in the sale above.
  EXPECT_EQ(role().getMyMoney(), coin_ + 90);
  EXPECT_EQ(KvDataMgr::getInstance()->getEquip(203), nullptr);
  // The refused ring has to stay in the client's data as well as in its cell, or it would vanish
  // from the screen while still owned.
  EXPECT_NE(KvDataMgr::getInstance()->getEquip(204), nullptr);
}

TEST_F(EquipmentJourney, ACardPickedOnTheCardTabWearsWhatTheServerSays) {
  // The card's worn ids came with the cards; forgotten, they are asked for.
  KvDataMgr::getInstance()->getCard(77)->setEquipCached(false);
  ASSERT_NE(open(), nullptr);
  driver_.tap(Driver::centreOf(*body()->getCardTab()));
  driver_.step(10);
  // No card has been picked yet, so there are no values to show; the panel appears once the card's
  // equipment is known.
  EXPECT_FALSE(body()->getInfoPanel()->isVisible());
  driver_.tap(Driver::centreOf(*body()->getPortrait()));
  ASSERT_TRUE(driver_.stepUntil([] { return body()->getCardList() != nullptr; }));
  driver_.step(60);
  shot("equipment_card_picker");
  KvCardListView* list = body()->getCardList();
  engine::Node* button = list->getListView()->getItem(0)->findWidget("Hero_List_Item_Button");
  ASSERT_NE(button, nullptr);
  driver_.tap(Driver::centreOf(*button));
  // The list goes at once; the loading overlay stays until the reply.
  EXPECT_EQ(body()->getCardList(), nullptr);
  ASSERT_TRUE(sandbox_.waitFor(msg::WornEquips));
  ASSERT_TRUE(waitForIdle());
  driver_.step(30);
  // Shows that the first row was card 77, and that clearing its cached mark made the client ask
  // for that card alone.
  EXPECT_EQ(lastBody(msg::WornEquips), R"({"pkgId":77})");
  EXPECT_EQ(body()->getCardList(), nullptr);
  EXPECT_EQ(idIn(layer()->getSlotCell(1)), 301u);
  EXPECT_TRUE(body()->getInfoPanel()->isVisible());
  shot("equipment_card");

  // A card's values stay on show when the role's change.
  const std::string atk = shown(body()->getAtkText());
  // Changes the role in the client alone and posts the refresh by hand, so a label wrongly tied to
  // the role would move by 1000.
  KvDataMgr::getInstance()->updateRoleInfoByType(ValueType::Atk, 1000);
  engine::notifications().post(refresh::RoleInfo);
  EXPECT_EQ(shown(body()->getAtkText()), atk);

  driver_.drag(slot(1), Driver::centreOf(*layer()->getActivePackageMgr()->getCellByIndexInCurPage(8)));
  ASSERT_TRUE(sandbox_.waitFor(msg::TakeOffEquip));
  ASSERT_TRUE(waitForIdle());
  // The owner is now the card's package id instead of the hero's 0.
  EXPECT_EQ(lastBody(msg::TakeOffEquip), R"({"ownerId":77,"typeId":1})");
  EXPECT_TRUE(KvDataMgr::getInstance()->getCard(77)->getEquipments().empty());
  // Takes the 1000 back out, because the sandbox knows nothing of it and the attack compared after
  // signing in would differ.
  KvDataMgr::getInstance()->updateRoleInfoByType(ValueType::Atk, -1000);
  expectSameAfterSignIn();
}

TEST_F(EquipmentJourney, APackageCardsDetailOpensTheEquipmentOfThatCard) {
  driver_.tap("Main_Body_buzhen_Btn");
  // Both the formation screen and its layer must exist, since the lookups below dereference them
  // without a check.
  ASSERT_TRUE(driver_.stepUntil([] {
    engine::Node* hub = KvSceneMgr::hubView();
    auto* formation = hub ? dynamic_cast<KvBuZhenBody*>(hub->getChildByTag(tag::HubFormation)) : nullptr;
    return formation && formation->getLayer();
  }));
  driver_.step(90);
  auto* formation = dynamic_cast<KvBuZhenBody*>(KvSceneMgr::hubView()->getChildByTag(tag::HubFormation));
  KvPackageCellMgr* grid = formation->getLayer()->getActivePackageMgr();
  KvPackageCell* card = nullptr;
  for (int i = 0; i < grid->getNumberPerPage() && !card; ++i) {
    if (idIn(grid->getCellByIndexInCurPage(i)) == 77) card = grid->getCellByIndexInCurPage(i);
  }
  ASSERT_NE(card, nullptr);
  driver_.tap(Driver::centreOf(*card));
  KvCardDetail* detail = nullptr;
  // The detail is looked for afresh on each step and kept in the outer variable, so the wait ends
  // as soon as one hangs under the scene.
  ASSERT_TRUE(driver_.stepUntil([&] {
    for (engine::Node* child : scene()->getChildren()) {
      if (auto* found = dynamic_cast<KvCardDetail*>(child)) detail = found;
    }
    return detail != nullptr;
  }));
  driver_.step(30);
  engine::Node* equip = driver_.findByName("bt_zhuangbei");
  ASSERT_NE(equip, nullptr);
  driver_.tap(Driver::centreOf(*equip));
  ASSERT_TRUE(driver_.stepUntil([] { return layer() && layer()->getPackageMgr(); }));
  driver_.step(30);
  // The screen must open in the card's state with card 77 already chosen, without a visit to the
  // card picker; its sword 301 in slot 1 confirms whose equipment is shown.
  EXPECT_NE(dynamic_cast<CardEquipState*>(body()->getState()), nullptr);
  EXPECT_EQ(body()->getState()->getCardInfo()->getItemServerID(), 77u);
  EXPECT_EQ(idIn(layer()->getSlotCell(1)), 301u);
}

}  // namespace
}  // namespace korve::test
