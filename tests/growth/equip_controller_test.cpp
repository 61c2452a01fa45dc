/*
 * Plays the equipment controller's events against a prepared layer, with replies supplied by hand
 * in place of a server. A test fills the package list and grid, puts worn items into the body
 * slots, and hands the controller a cell wrapped in a value bundle. The reply is then stored in
 * the data manager, and updateUI is called with an empty text, so the controller has to read the
 * reply from the store. What counts afterwards is that cells, owned lists, worn ids, attack and
 * coins agree with each other.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "data/message_ids.h"
#include "growth/detail_fixture.h"
#include "growth/equip/equip_controller.h"
#include "growth/equip/equip_layer.h"
#include "platform/engine/drawing/sprite_frame_cache.h"
#include "ui/value_bundle.h"

namespace {

/// The controller with a package layer of one page; the role (a ranger, job 3) has 1000 coins and attack 1234.
class EquipController : public DetailFixture {
 protected:
  EquipController() {
    // The screen loads the slots' sheet before it builds the layer.
    engine::spriteFrames().addSheet("ui_equipment.plist");
    data().getMyRoleInfo()->setMyMoney(1000);
    data().getMyRoleInfo()->setMyEquipTotalPackageSize(10);
    layer_ = KvEquipLayer::createWithContentSize({640, 640});
    scene->addChild(layer_);
    controller_ = KvEquipController::create();
    layer_->addChild(controller_);
    // This gives the layer its controller; the other direction is set in fill(), through
    // setContext(). A test that answers without calling fill() therefore runs the controller
    // without a context.
    layer_->setController(controller_);
  }

  /// Fills the package list with the items and the grid with as many as fit.
  void fill(const ItemList& items) {
    // The data manager takes the whole list while the layer has ten cells, so items past the tenth
    // are owned but have no cell.
    data().setequipsOnPackage(items);
    layer_->setPackageData(10, items, {}, KvPackageCell::Head, KvPackageCell::NoEquippedBadge);
    controller_->setContext(layer_);
  }
  /// Sends the event with the cell (and the card as the wearer), then answers it with the reply.
  void act(int event, KvPackageCell* cell, const std::string& reply, KvServerBaseItemInfo* card = nullptr) {
    const engine::Ref<ValueBundle> args = ValueBundle::create();
    args->putParam(KvEquipController::KEY_SOURCELL, cell);
    // The parameter's presence is what selects the wearer: without it the event concerns the hero.
    if (card) args->putObject(KvEquipController::KEY_OWNERINFO, card);
    controller_->handEvent(event, args);
    answer(event, reply);
  }
  void answer(int event, const std::string& reply) {
    // The reply must be stored before updateUI(), which gets nothing but the message id to find it
    // by.
    data().setMessageDataByID(event, reply);
    controller_->updateUI(event, "");
  }
  // The rank is the client's zero-based one, so a server level of 5 corresponds to rank 4 here.
  static KvServerBaseItemInfo* equip(std::uint64_t packageId, int localId, int rank = 0) {
    KvServerBaseItemInfo* made = item(ItemType::Equipment, packageId, localId);
    made->setStrengthenRank(rank);
    return made;
  }
  KvPackageCell* gridCell(int index) const { return layer_->getPackageMgr()->getCells()[index]; }

  engine::Ref<KvEquipLayer> layer_;
  engine::Ref<KvEquipController> controller_;
};

TEST_F(EquipController, TheEquipmentListsReadEitherPairOfNamesAndTheServersLevelOneIsRankZero) {
  // Each name carries its own JSON quotes, so the halves cut at the comma can be pasted into the
  // reply as keys.
  for (const std::string& names :
       {std::string(R"("pkgList")") + "," + R"("drsList")", std::string(R"("unused")") + "," + R"("used")"}) {
    const std::string package = names.substr(0, names.find(','));
    const std::string worn = names.substr(names.find(',') + 1);
    // Clearing the flags makes each pass prove that its own reply sets CachedEquips; otherwise the
    // second pass could succeed on the first one's flag.
    data().setDataCachedType(0);
    std::string reply = R"({"code":200,"data":{)";
    reply += package;
    reply += R"(:[{"equipId":3,"pkgId":5,"level":1}],)";
    reply += worn;
    reply += R"(:[{"equipId":4,"pkgId":6,"level":5}]}})";
    answer(msg::Equipments, reply);
    ASSERT_EQ(data().getequipsOnPackage().size(), 1u) << names;
    EXPECT_EQ(data().getequipsOnPackage()[0]->getStrengthenRank(), 0);
    ASSERT_EQ(data().getEquipsOnBody().size(), 1u);
    EXPECT_EQ(data().getEquipsOnBody()[0]->getItemServerID(), 6u);
    EXPECT_EQ(data().getEquipsOnBody()[0]->getStrengthenRank(), 4);
    EXPECT_TRUE(data().getDataCachedType() & KvDataMgr::CachedEquips);
  }
}

// Item 3 is a warrior's blue sword (attack 90), item 73 a ranger's white sword (attack 30), item 75 a ranger's blue
// sword (attack 90); all three go to slot 1.
TEST_F(EquipController, HintsCountTheRecordAndTheJobBonusForTheHeroAndTheBonusAloneForACard) {
  // An item id of 0 in worn leaves slot 1 empty. With fromBody the dragged item itself lies in
  // slot 1 and the grid stays empty.
  struct Case {
    const char* what;
    int dragged, rank, worn;
    bool card, fromBody;
    int atk;
  };
  // The hero's own-job bonus is a tenth of the attack: 30 becomes 33 and 90 becomes 99, so
  // replacing the white sword with the blue one shows 99 - 33 = 66. A card gets no such bonus on
  // either side, hence 90 - 30 = 60. Taking an item off gives the negative of its full value.
  const Case cases[] = {
      {"hero, other job, rank 2: 90 + 18", 3, 2, 0, false, false, 108},
      {"hero, own job: 30 + 3", 73, 0, 0, false, false, 33},
      {"card, own job: no job bonus", 73, 0, 0, true, false, 30},
      {"hero, over its own white sword: 99 - 33", 75, 0, 73, false, false, 66},
      {"card, over a white sword: 90 - 30", 75, 0, 73, true, false, 60},
      {"hero, taking off its own white sword", 73, 0, 0, false, true, -33},
  };
  for (const Case& c : cases) {
    const engine::Ref<KvServerBaseItemInfo> dragged = equip(50, c.dragged, c.rank);
    fill(c.fromBody ? ItemList{} : ItemList{dragged});
    layer_->setBodyContentData(c.worn ? ItemList{equip(60, c.worn)} : c.fromBody ? ItemList{dragged} : ItemList{}, 0);
    const engine::Ref<ValueBundle> args = ValueBundle::create();
    args->putParam(KvEquipController::KEY_SOURCELL, c.fromBody ? layer_->getSlotCell(1) : gridCell(0));
    if (c.card) args->putObject(KvEquipController::KEY_OWNERINFO, card());
    // No reply follows, because the hint is worked out when the event is handled.
    controller_->handEvent(c.fromBody ? KvEquipController::HintFromBody : KvEquipController::HintFromPackage, args);
    EXPECT_EQ(controller_->getHintAtk(), c.atk) << c.what;
  }
}

// Ten items occupy all ten cells, so the sword has no cell to return to. It is looked up in the
// owned records instead, and the attack falls by 33, the sword's 30 plus the own-job 3.
TEST_F(EquipController, TakingOffWithAFullGridStillReturnsTheItemToThePackage) {
  ItemList items;
  for (int i = 0; i < 10; ++i) items.emplace_back(equip(100 + i, 1));
  fill(items);
  const engine::Ref<KvServerBaseItemInfo> worn = equip(60, 73);
  data().addEquipToBody(worn);
  // Worn state is kept in two places, the records on the body and the package ids listed by the
  // wearer; both are prepared here and both must be cleared by the reply.
  data().getMyRoleInfo()->setEquipments({60});
  layer_->setBodyContentData({worn}, 3);
  act(msg::TakeOffEquip, layer_->getSlotCell(1), R"({"code":200,"data":{}})");
  EXPECT_TRUE(layer_->getSlotCell(1)->isEmpty());
  EXPECT_NE(data().getEquip(60), nullptr);
  EXPECT_FALSE(data().isEquiped(std::uint64_t{60}));
  EXPECT_TRUE(data().getMyRoleInfo()->getEquipments().empty());
  EXPECT_EQ(data().getMyRoleInfo()->getMyAtk(), 1234 - 33);
}

// The sword may move only once the reply accepts it, so after code 470 the grid, the slot, the
// worn ids and the attack are all as before.
TEST_F(EquipController, ARefusedEquipChangesNothing) {
  fill({equip(50, 73)});
  act(msg::WearEquip, gridCell(0), R"({"code":470,"data":{}})");
  EXPECT_EQ(gridCell(0)->getServerItem()->getItemServerID(), 50u);
  EXPECT_TRUE(layer_->getSlotCell(1)->isEmpty());
  EXPECT_EQ(data().getMyRoleInfo()->getMyAtk(), 1234);
  EXPECT_TRUE(data().getMyRoleInfo()->getEquipments().empty());
}

TEST_F(EquipController, EquippingACardSwapsTheWornItemIntoTheDraggedCellAndLeavesTheHeroAlone) {
  const engine::Ref<KvServerBaseItemInfo> wearer = card();
  const engine::Ref<KvServerBaseItemInfo> old = equip(60, 73);
  // The card lists id 60 as worn, while the record itself sits in the data manager's body list.
  // The swap has to update both, and must not touch the hero's attack.
  wearer->setEquipments({60});
  data().addEquipToBody(old);
  fill({equip(50, 75)});
  layer_->setBodyContentData({old}, 0);
  // Dropped anywhere, the sword goes to slot 1.
  act(msg::WearEquip, gridCell(0), R"({"code":200,"data":{}})", wearer);
  EXPECT_EQ(layer_->getSlotCell(1)->getServerItem()->getItemServerID(), 50u);
  EXPECT_EQ(gridCell(0)->getServerItem()->getItemServerID(), 60u);
  EXPECT_EQ(wearer->getEquipments(), (std::vector<std::uint64_t>{50}));
  EXPECT_EQ(data().getMyRoleInfo()->getMyAtk(), 1234);
  EXPECT_TRUE(data().isEquiped(std::uint64_t{50}));
  EXPECT_FALSE(data().isEquiped(std::uint64_t{60}));
}

// Ids 100 to 109 have cells, while 110 and 111 exist in the package list alone. The sale must
// therefore collect from the list, giving 12 entries, and remove from it as well.
TEST_F(EquipController, SellingByColourRemovesEverySoldItemAlsoBeyondTheGrid) {
  ItemList items;
  for (int i = 0; i < 12; ++i) items.emplace_back(equip(100 + i, 1));
  fill(items);
  KvPackageCellMgr::Colors white = {1};
  const engine::Ref<ValueBundle> args = ValueBundle::create();
  // The bundle receives the address of the colour set, so the set has to live until the event has
  // been handled.
  args->putParam(KvEquipController::KEY_MSELL, &white);
  controller_->handEvent(msg::SellEquips, args);
  EXPECT_EQ(controller_->getSellList().size(), 12u);
  // Item 103 was refused and keeps both its record and its cell. Id 999 belongs to no owned item
  // and must be ignored.
  answer(msg::SellEquips, R"({"code":200,"data":{"failList":[103,999],"coin":90}})");
  ASSERT_EQ(data().getequipsOnPackage().size(), 1u);
  EXPECT_EQ(data().getequipsOnPackage()[0]->getItemServerID(), 103u);
  EXPECT_TRUE(gridCell(0)->isEmpty());
  EXPECT_FALSE(gridCell(3)->isEmpty());
  EXPECT_EQ(data().getMyRoleInfo()->getMyMoney(), 1090u);
}

}  // namespace
