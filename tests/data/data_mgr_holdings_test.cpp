/*
 * Checks how the store keeps cards, equipment, hired heroes, formation entries and tasks, and how
 * it filters them into lists. The fixture writes its small tables before it first asks for data(),
 * then sets the package sizes that the room test counts against. A test fills the store through
 * its add methods and reads back package ids, so the order of a list is checked along with its
 * content. Items carry two ids: the package id names the held piece, the type id names its table
 * row.
 */
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "data/table_fixture.h"
#include "platform/engine/core/notification_center.h"
#include "platform/engine/scene/node.h"

namespace {

// Card rows: 1 a blue card of kind 11, 2 a purple card of kind 11, 3 a white card, 4 a fragment of card 2, 5 an
// enhance stone of colour 3, 6 an evolve stone; then the experience card 740 and the red stone 772 (without goal).
class HoldingsTest : public TableFixture {
 protected:
  HoldingsTest() {
    std::string rows = R"([
      {"id": 1, "typeId": 11, "curColor": 3, "name": "青锋剑客"},
      {"id": 2, "typeId": 11, "curColor": 4, "name": "青锋剑圣"},
      {"id": 3, "typeId": 12, "curColor": 1, "name": "村民"},
      {"id": 4, "typeId": 13, "curColor": 4, "compoundGoalId": 2, "name": "剑圣碎片"},
      {"id": 5, "typeId": 14, "curColor": 3, "job": 7, "name": "蓝色强化石"},
      {"id": 6, "typeId": 15, "curColor": 3, "job": 8, "name": "进化石"})";
    // Gives ids 7 to 772 blue rows whose kind equals their id, so the special ids the tests use,
    // such as 740, 744, 753, 758 and 772, have a row. Id 9999 has none.
    for (int id = 7; id <= 772; ++id) rows += fmt::format(R"(, {{"id": {}, "typeId": {}, "curColor": 3}})", id, id);
    writeTable("tb_item_card.json", rows + "]");
    writeTable("tb_item_equip.json", R"([{"id": 1, "color": 2}, {"id": 2, "color": 3}, {"id": 3, "color": 5}])");
    // Both bonds belong to kind 11. Kinds 11 and 12 complete the first; the second needs kind 99,
    // which no member in the bond test has.
    writeTable("tb_card_matchup_config.json", R"([
      {"typeId": 11, "effect": 1, "percent": 0.1, "matchup": [11, 12]},
      {"typeId": 11, "effect": 2, "percent": 0.2, "matchup": [11, 99]}])");
    role = data().getMyRoleInfo();
    role->setMyCardTotalPackageSize(100);
    role->setMyEquipTotalPackageSize(30);
  }

  // Returns the very object handed to the store, so a caller can still set its state after it was
  // added and the store's lists see the change.
  KvServerBaseItemInfo* owned(std::uint64_t packageId, int typeId, int rank = 1) {
    KvServerBaseItemInfo* item = card(packageId, typeId, rank);
    data().addCards(item);
    return item;
  }

  // Keeps the order of the list, so comparing the ids also pins the order of the items.
  static std::vector<std::uint64_t> idsOf(const KvDataMgr::ItemList& items) {
    std::vector<std::uint64_t> ids;
    for (const auto& item : items) ids.push_back(item->getItemServerID());
    return ids;
  }

  KvRoleInfo* role = nullptr;
};

TEST_F(HoldingsTest, PackageRoomIsStrictlyLessThanTheSize) {
  for (std::uint64_t id = 1; id <= 99; ++id) data().addCards(id, 3);
  // True means that there is room, not that the package holds nothing. With 99 cards in 100
  // places, 99 + 0 is less than 100, but 99 + 1 is not.
  EXPECT_TRUE(data().isCardPackageEmpty(0));
  EXPECT_FALSE(data().isCardPackageEmpty(1));
  for (std::uint64_t id = 1; id <= 30; ++id) data().addEquipToPackage(id, 1);
  for (std::uint64_t id = 31; id <= 34; ++id) data().addEquipToBody(equipment(id, 1));
  // The package alone holds 30 of 30. The four worn pieces bring the total to 34, yet the left
  // size is 0 and not -4.
  EXPECT_FALSE(data().isEquipPackageEmpty(0));
  EXPECT_EQ(data().getEquipPackageLeftSize(), 0);
}

TEST_F(HoldingsTest, GrantedCardsAreAddedOncePerPackageAndTypeId) {
  data().addCards(7, 1);
  data().addCards(7, 1);
  data().addCards(7, 2);
  // A copy of the list, whose entries still refer to the stored items. That is why changes made
  // below through package id 7 show up in cards[0].
  const KvDataMgr::ItemList cards = data().getTotalCards();
  ASSERT_EQ(cards.size(), 2u);
  EXPECT_EQ(cards[0]->getItemServerType(), ItemType::Card);
  EXPECT_EQ(cards[0]->getItemServerRank(), 1);
  EXPECT_EQ(cards[0]->getItemServerCurExp(), 0);
  EXPECT_EQ(data().getCard(7), cards[0].get());
  // Two items share package id 7 here. The state and the new local id go to the first one, which
  // is also the one getCard(7) finds.
  data().setCardState(7, ItemState::Evolving);
  data().changeCardLocalID(7, 3);
  EXPECT_EQ(cards[0]->getItemServerState(), ItemState::Evolving);
  EXPECT_EQ(cards[0]->getItemLocalID(), 3);
  EXPECT_TRUE(data().isCardInEvolve());
  EXPECT_EQ(data().getEvolveCard(), cards[0].get());
  EXPECT_FALSE(data().isCardInCompound());
  EXPECT_TRUE(data().isTimeProcessingOn());
  // Takes out one item although both have package id 7; the other is then removed by pointer.
  data().removeCards(std::uint64_t{7});
  EXPECT_EQ(data().getTotalCards().size(), 1u);
  data().removeCards(data().getTotalCards()[0].get());
  EXPECT_TRUE(data().getTotalCards().empty());
  EXPECT_EQ(data().getCard(7), nullptr);
}

TEST_F(HoldingsTest, CardLikeItemsAreToldApart) {
  const struct {
    int typeId;
    bool exp, fortune, fragment, enhance, evolve;
  } cases[] = {
      {1, false, false, false, false, false},    {4, false, false, true, false, false},
      {5, false, false, false, true, false},     {6, false, false, false, false, true},
      {740, true, false, false, false, false},   {753, true, false, false, false, false},
      {744, false, true, false, false, false},   {758, false, true, false, false, false},
      {772, false, false, true, false, false},    // the red stone is a fragment even without a goal
      {9999, false, false, false, false, false},  // not in the table: no stone, no fragment
  };
  // The items are built but not added to the store, so the answers rest on the type id and not on
  // what the player holds.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typeId);
    KvServerBaseItemInfo* item = card(1, c.typeId);
    EXPECT_EQ(data().isExpCard(item), c.exp);
    EXPECT_EQ(data().isFortuneCard(item), c.fortune);
    EXPECT_EQ(data().isFragment(item), c.fragment);
    EXPECT_EQ(data().isStrenthenStone(item), c.enhance);
    EXPECT_EQ(data().isEvolveStone(item), c.evolve);
  }
}

TEST_F(HoldingsTest, ListsOfCardsFollowTheRules) {
  owned(1, 1);
  owned(2, 4);
  owned(3, 772);
  owned(4, 5);
  owned(5, 6);
  owned(6, 4);
  owned(7, 740);
  EXPECT_EQ(idsOf(data().getFragments()), (std::vector<std::uint64_t>{2, 3, 6}));
  EXPECT_EQ(idsOf(data().getFragmentsWithoutRedStone()), (std::vector<std::uint64_t>{2, 6}));
  // The card passed in is only a pattern: package id 0 is not held, and the count goes by type id
  // 4, which items 2 and 6 have.
  EXPECT_EQ(data().getFragmentNumber(card(0, 4)), 2);
  // Fragments 2, 3 and 6 and evolve stone 5 drop out, while enhance stone 4 and experience card 7
  // stay in.
  EXPECT_EQ(idsOf(data().getCardsAvilable()), (std::vector<std::uint64_t>{1, 4, 7}));
  EXPECT_EQ(idsOf(data().getEvolveStoneByID(6)), (std::vector<std::uint64_t>{5}));
  EXPECT_EQ(idsOf(data().getStrenthenStoneByColorID(3)), (std::vector<std::uint64_t>{4}));
  // Items 2 and 6 have colour 4 too, but they are fragments and not enhance stones.
  EXPECT_TRUE(data().getStrenthenStoneByColorID(4).empty());
}

TEST_F(HoldingsTest, DecomposingTakesIdleCardsAboveGreenBelowRank21) {
  owned(1, 1, 20);
  owned(2, 1, 21);
  owned(3, 3, 5);  // white
  owned(4, 2, 5)->setItemServerState(ItemState::InFormation);
  owned(5, 2, 5)->setItemServerState(ItemState::Compounding);
  owned(6, 4);    // fragment
  owned(7, 740);  // experience card
  owned(8, 744);  // fortune card
  owned(9, 6);    // evolve stone
  owned(10, 2, 1);
  // Rank 20 still passes: card 1 is offered and card 2, the same kind at rank 21, is not. Of the
  // purple cards 4, 5 and 10 only the idle one is offered.
  EXPECT_EQ(idsOf(data().getDecomposedCards()), (std::vector<std::uint64_t>{1, 10}));

  // By colour: every idle card outside the formation, stones and pieces included.
  data().addMatrix(2, 10);
  // Card 2 is back, since this list has no limit at rank 20. The formation entry for package id 10
  // takes card 10 off the purple list, which leaves fragment 6.
  EXPECT_EQ(data().getCardPkgListByColor(KvDataMgr::Blue), (std::vector<std::uint64_t>{1, 2, 7, 8, 9}));
  EXPECT_EQ(data().getCardPkgListByColor(KvDataMgr::Purple), (std::vector<std::uint64_t>{6}));
}

TEST_F(HoldingsTest, TheGalleryListsEachCardOnceAndFragmentsAsTheirCard) {
  owned(1, 1);
  owned(2, 1);
  owned(3, 4);     // a fragment of card 2
  owned(4, 9999);  // not in the table: under its own id
  owned(5, 772);   // the red stone makes no card: under its own id
  // Nothing in this test writes the gallery directly: adding cards fills it on the role. Five
  // additions give four entries, as the second card 1 adds nothing and the fragment is entered
  // under its goal, 2.
  EXPECT_EQ(role->getMyGallery(), (std::vector<std::int32_t>{1, 2, 9999, 772}));
}

TEST_F(HoldingsTest, EquipmentMovesBetweenBodyAndPackage) {
  KvServerBaseItemInfo* sword = equipment(1, 1);
  data().addEquipToPackage(sword);
  // Package id 1 is taken, so this piece and the next are refused although their type ids differ.
  // Cards differ here: they are told apart by package id and type id together.
  data().addEquipToPackage(equipment(1, 2));
  data().addEquipToPackage(std::uint64_t{1}, 3);
  data().addEquipToPackage(std::uint64_t{2}, 3);
  data().addEquipToPackage(equipment(3, 2));
  EXPECT_EQ(idsOf(data().getequipsOnPackage()), (std::vector<std::uint64_t>{1, 2, 3}));
  EXPECT_EQ(data().getequipsOnPackage()[1]->getItemServerType(), ItemType::Equipment);

  data().addEquipToBody(equipment(10, 1));
  data().addEquipToBody(equipment(11, 2));
  // Refused as well: id 11 is already worn, and getEquip(11) still gives the piece of type 2.
  data().addEquipToBody(equipment(11, 3));
  EXPECT_TRUE(data().isEquiped(std::uint64_t{10}));
  EXPECT_FALSE(data().isEquiped(sword));
  EXPECT_EQ(data().getEquip(11)->getItemLocalID(), 2);
  // The lookup covers both places: 11 is worn, 1 lies in the package, and an unknown id gives
  // null.
  EXPECT_EQ(data().getEquip(1), sword);
  EXPECT_EQ(data().getEquip(99), nullptr);

  // The unknown id 99 is passed over, and piece 10 goes to the end of the package list.
  data().moveEquipsFromBodyToPackage({10, 99});
  EXPECT_EQ(idsOf(data().getEquipsOnBody()), (std::vector<std::uint64_t>{11}));
  EXPECT_EQ(idsOf(data().getequipsOnPackage()), (std::vector<std::uint64_t>{1, 2, 3, 10}));
  data().removeEquipByPkgID({2, 3});
  data().removeEquipFromPackage(sword);
  data().removeEquipFromBody(data().getEquip(11));
  EXPECT_EQ(idsOf(data().getequipsOnPackage()), (std::vector<std::uint64_t>{10}));
  EXPECT_TRUE(data().getEquipsOnBody().empty());
}

TEST_F(HoldingsTest, EquipmentListsByColourAndForACard) {
  // The type ids go round 2, 3, 1, so ids 1, 4, 7 and 10 have colour 3, ids 2, 5 and 8 colour 5,
  // and ids 3, 6 and 9 colour 2.
  for (std::uint64_t id = 1; id <= 10; ++id) data().addEquipToPackage(id, static_cast<int>(id % 3) + 1);
  // Stops at six pieces. The unknown 99 uses up none of the six places, so 6 still gets in while 7
  // and 8 do not.
  EXPECT_EQ(idsOf(data().getAllEquips({1, 2, 99, 3, 4, 5, 6, 7, 8})), (std::vector<std::uint64_t>{1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(idsOf(data().getDecomposedEquips()), (std::vector<std::uint64_t>{1, 2, 4, 5, 7, 8, 10}));
  EXPECT_EQ(data().getEquipPkgListByColor({5}), (std::vector<std::uint64_t>{2, 5, 8}));
  EXPECT_EQ(data().getEquipPkgListByColor({2, 3}), (std::vector<std::uint64_t>{1, 3, 4, 6, 7, 9, 10}));
  role->setEquipments({4, 7});
  // Goes by the role's own equipment list: piece 5 is in the package but not on that list.
  EXPECT_TRUE(data().isHeroEquiped(7));
  EXPECT_FALSE(data().isHeroEquiped(5));
}

TEST_F(HoldingsTest, FormationEntriesFindTheirItems) {
  // The card and the hired hero share package id 5, so the item type of an entry has to decide
  // which of the two it stands for.
  KvServerBaseItemInfo* sameIdCard = owned(5, 1);
  KvServerBaseItemInfo* hired = card(5, 1);
  hired->setItemServerType(ItemType::HiredHero);
  data().addEmployers(hired);
  auto* entry = KvServerBaseItemInfo::create();
  entry->setItemServerID(5);
  entry->setItemServerType(ItemType::HiredHero);
  data().addMatrixInfo(entry);
  data().addMatrix(1, 5);
  const KvDataMgr::ItemList matrix = data().getMatrixInfo();
  ASSERT_EQ(matrix.size(), 2u);
  EXPECT_EQ(data().getItemByMatrixInfo(matrix[0]), hired);
  EXPECT_EQ(data().getItemByMatrixInfo(matrix[1]), sameIdCard);
  EXPECT_EQ(matrix[1]->getItemServerType(), ItemType::Card);
  EXPECT_FALSE(data().isItemNotInMatrix(sameIdCard));
  EXPECT_TRUE(data().isItemNotInMatrix(card(6, 1)));
  data().removeMatrixInfo(sameIdCard);
  EXPECT_EQ(data().getMatrixInfo().size(), 1u);
}

TEST_F(HoldingsTest, BondsAreCompleteWhenEveryMemberKindIsPresent) {
  const KvDataMgr::ItemList members = {card(1, 2), card(2, 3)};
  // Members are matched by kind and not by card id: card 2 is of kind 11, and no member is card
  // 11.
  EXPECT_TRUE(data().isItemInMatrix(11, members));
  EXPECT_FALSE(data().isItemInMatrix(99, members));
  const std::vector<MatrixInfo>& bonds = data().isMatrixJiBanExist(11, members);
  ASSERT_EQ(bonds.size(), 2u);
  EXPECT_TRUE(bonds[0].getMatrixJiBanExist());
  EXPECT_FALSE(bonds[1].getMatrixJiBanExist());
  // Without card 3 there is no member of kind 12, so the first bond is incomplete too.
  EXPECT_FALSE(data().isMatrixJiBanExist(11, {card(1, 2)})[0].getMatrixJiBanExist());
}

TEST_F(HoldingsTest, HiredHeroesLastUntilTheDayEnds) {
  engine::Ref<engine::Node> owner = engine::makeRef<engine::Node>();
  int invalidated = 0;
  // The observer refers to a local counter, so it has to be removed before the test returns.
  engine::notifications().addObserver(owner, "Invalid_All_Employer", [&](engine::Object*) { ++invalidated; });
  for (std::uint64_t id : {20, 21}) {
    KvServerBaseItemInfo* hired = card(id, 1);
    hired->setItemServerType(ItemType::HiredHero);
    data().addEmployers(hired);
  }
  data().addMatrix(1, 5);
  // Entered in the reverse of the hiring order, to tell the two orders apart: the next call drops
  // the first hired hero of the formation, 21, and not the first one hired, 20.
  for (std::uint64_t id : {21, 20}) {
    auto* entry = KvServerBaseItemInfo::create();
    entry->setItemServerID(id);
    entry->setItemServerType(ItemType::HiredHero);
    data().addMatrixInfo(entry);
  }
  // Takes 21 out of both lists. Entry 5 stands before it but is a card, so it is passed over.
  data().invalidEmployerInMatrix();
  EXPECT_EQ(idsOf(data().getTotalEmployers()), (std::vector<std::uint64_t>{20}));
  EXPECT_EQ(idsOf(data().getMatrixInfo()), (std::vector<std::uint64_t>{5, 20}));
  // Drops the remaining hired hero together with its entry and leaves card entry 5. Over both
  // calls the notification is posted once.
  data().invalidEmployer();
  EXPECT_TRUE(data().getTotalEmployers().empty());
  EXPECT_EQ(idsOf(data().getMatrixInfo()), (std::vector<std::uint64_t>{5}));
  EXPECT_EQ(invalidated, 1);
  engine::notifications().removeAllObservers(owner);
}

TEST_F(HoldingsTest, TasksAreKeptByKind) {
  KvTaskInfo* login = KvTaskInfo::create();
  KvTaskInfo* normal = KvTaskInfo::create();
  data().addLoginTask(login);
  data().addNormalTask(normal);
  data().addNormalTask(KvTaskInfo::create());
  // The task is picked by its pointer; the other one, just as freshly created, stays.
  data().removeNormalTask(normal);
  EXPECT_EQ(data().getLoginTasks().size(), 1u);
  EXPECT_EQ(data().getNormalTasks().size(), 1u);
  data().cleanAllTask();
  EXPECT_TRUE(data().getLoginTasks().empty());
  EXPECT_TRUE(data().getNormalTasks().empty());
}

}  // namespace
