/*
 * Keeps the player's holdings in memory: cards, worn and packed equipment, hired heroes, matrix
 * entries and tasks, in lists of shared record references. Items are addressed by package id
 * within a list, while the type id says what they are. The fragment and stone tests go through
 * getItemDetailInfoByID, so a record needs its type and type id set before they run. Matrix
 * entries can be separate records, tied to the owned ones by package id. Item pointers handed out
 * are borrowed from the lists, and a change made through one is seen by later queries.
 */
#include <algorithm>

#include "data/data_mgr.h"
#include "platform/engine/core/notification_center.h"

namespace {

using ItemList = KvDataMgr::ItemList;

// isFragment accepts this type id without reading the table, and getFragmentsWithoutRedStone takes
// it out again.
constexpr int RedStone = 772;

bool isOneOf(long typeId, std::initializer_list<long> ids) {
  return std::find(ids.begin(), ids.end(), typeId) != ids.end();
}

// Returns the first match in list order, or null. The pointer is borrowed: erasing the entry can
// drop the last reference to the record.
template <class Predicate>
KvServerBaseItemInfo* findIn(const ItemList& list, Predicate predicate) {
  const auto found = std::find_if(list.begin(), list.end(), [&](const auto& item) { return predicate(item.get()); });
  return found == list.end() ? nullptr : found->get();
}

KvServerBaseItemInfo* withPackageId(const ItemList& list, std::uint64_t packageId) {
  return findIn(list, [packageId](KvServerBaseItemInfo* item) { return item->getItemServerID() == packageId; });
}

template <class Predicate>
ItemList filtered(const ItemList& list, Predicate predicate) {
  ItemList result;
  for (const auto& item : list) {
    if (predicate(item.get())) result.push_back(item);
  }
  return result;
}

// Compares addresses, not ids, and removes only the first match. A record that is not in the list
// changes nothing, so removeFirstWithPackageId can pass on the null it gets for an unknown id.
template <class T>
void removeRecord(std::vector<engine::Ref<T>>& list, T* record) {
  const auto found =
      std::find_if(list.begin(), list.end(), [record](const auto& item) { return item.get() == record; });
  if (found != list.end()) list.erase(found);
}

void removeFirstWithPackageId(ItemList& list, std::uint64_t packageId) {
  removeRecord(list, withPackageId(list, packageId));
}

bool isBusy(const KvServerBaseItemInfo* card) {
  const ItemState state = card->getItemServerState();
  return state == ItemState::Evolving || state == ItemState::Compounding;
}

}  // namespace

// Asks for room, not emptiness: with a limit of 100 and 95 cards held, n of 4 gives true and 5
// gives false. With n of 0 it tells whether a slot is left.
bool KvDataMgr::isCardPackageEmpty(int n) {
  return static_cast<long>(TotalCards_.size()) + n < MyRoleInfo_->getMyCardTotalPackageSize();
}

bool KvDataMgr::isEquipPackageEmpty(int n) {
  return static_cast<long>(equipsOnPackage_.size()) + n < MyRoleInfo_->getMyEquipTotalPackageSize();
}

// Worn equipment takes no slot. The result is negative when more is held than the limit allows.
int KvDataMgr::getEquipPackageLeftSize() {
  return static_cast<int>(MyRoleInfo_->getMyEquipTotalPackageSize() - static_cast<long>(equipsOnPackage_.size()));
}

// Does not look for duplicates; the overload that takes ids does so before it comes here. Passing
// through here is what enters a card in the gallery.
void KvDataMgr::addCards(KvServerBaseItemInfo* card) {
  if (!card) return;
  TotalCards_.emplace_back(card);
  insert2Gallery(card);
}

void KvDataMgr::addCards(std::uint64_t packageId, int typeId) {
  const bool owned = findIn(TotalCards_, [&](KvServerBaseItemInfo* card) {
    return card->getItemServerID() == packageId && card->getItemLocalID() == typeId;
  });
  if (owned) return;
  auto* card = KvServerBaseItemInfo::create();
  card->setItemServerRank(1);
  card->setItemLocalID(typeId);
  card->setItemServerID(packageId);
  card->setItemServerCurExp(0);
  // Type and type id have to be set before addCards(card), because insert2Gallery looks up the
  // table row by them to see whether the card is a fragment.
  card->setItemServerType(ItemType::Card);
  card->setItemServerState(ItemState::Idle);
  addCards(card);
}

void KvDataMgr::removeCards(KvServerBaseItemInfo* card) { removeRecord(TotalCards_, card); }

void KvDataMgr::removeCards(std::uint64_t packageId) { removeFirstWithPackageId(TotalCards_, packageId); }

KvServerBaseItemInfo* KvDataMgr::getCard(std::uint64_t packageId) { return withPackageId(TotalCards_, packageId); }

void KvDataMgr::setCardState(std::uint64_t packageId, ItemState state) {
  if (KvServerBaseItemInfo* card = getCard(packageId)) card->setItemServerState(state);
}

// Changes the record in place, so its rank and package id stay and matrix entries still find it.
// The gallery is not updated here.
void KvDataMgr::changeCardLocalID(std::uint64_t packageId, int typeId) {
  if (KvServerBaseItemInfo* card = getCard(packageId)) card->setItemLocalID(typeId);
}

// Swapping with an empty list also gives back the storage, which clear() would keep.
void KvDataMgr::cleanCards() { ItemList().swap(TotalCards_); }

bool KvDataMgr::isCardInEvolve() { return getEvolveCard() != nullptr; }

KvServerBaseItemInfo* KvDataMgr::getEvolveCard() {
  return findIn(TotalCards_,
                [](KvServerBaseItemInfo* card) { return card->getItemServerState() == ItemState::Evolving; });
}

bool KvDataMgr::isCardInCompound() {
  return findIn(TotalCards_,
                [](KvServerBaseItemInfo* card) { return card->getItemServerState() == ItemState::Compounding; });
}

bool KvDataMgr::isTimeProcessingOn() { return findIn(TotalCards_, isBusy); }

ItemList KvDataMgr::getCardsAvilable() {
  return filtered(TotalCards_,
                  [this](KvServerBaseItemInfo* card) { return !isFragment(card) && !isEvolveStone(card); });
}

ItemList KvDataMgr::getFragments() {
  return filtered(TotalCards_, [this](KvServerBaseItemInfo* card) { return isFragment(card); });
}

ItemList KvDataMgr::getFragmentsWithoutRedStone() {
  return filtered(TotalCards_, [this](KvServerBaseItemInfo* card) {
    return isFragment(card) && card->getItemLocalID() != RedStone;
  });
}

int KvDataMgr::getFragmentNumber(KvServerBaseItemInfo* item) {
  if (!item) return 0;
  const long typeId = item->getItemLocalID();
  // Counts records, not the number stored on an item, and includes the item itself if it is
  // listed. The type id is compared first so the table is read only for matches.
  return static_cast<int>(std::count_if(TotalCards_.begin(), TotalCards_.end(), [&](const auto& card) {
    return card->getItemLocalID() == typeId && isFragment(card);
  }));
}

ItemList KvDataMgr::getDecomposedCards() {
  return filtered(TotalCards_, [this](KvServerBaseItemInfo* card) {
    const ItemState state = card->getItemServerState();
    if (state == ItemState::Evolving || state == ItemState::Compounding || state == ItemState::InFormation)
      return false;
    if (isFragment(card) || isExpCard(card) || isFortuneCard(card) || isEvolveStone(card)) return false;
    // Colour 3 and up, rank 20 and below. A card without a table row reads as colour 1 and is left
    // out.
    return getCardColorByID(card) > 2 && card->getItemServerRank() < 21;
  });
}

ItemList KvDataMgr::getEvolveStoneByID(int typeId) {
  return filtered(TotalCards_, [typeId](KvServerBaseItemInfo* card) { return card->getItemLocalID() == typeId; });
}

ItemList KvDataMgr::getStrenthenStoneByColorID(int colour) {
  return filtered(TotalCards_, [this, colour](KvServerBaseItemInfo* card) {
    return isStrenthenStone(card) && getCardColorByID(card) == colour;
  });
}

std::vector<std::uint64_t> KvDataMgr::getCardPkgListByColor(ColorIDS colour) {
  std::vector<std::uint64_t> ids;
  for (const auto& card : TotalCards_) {
    // Matrix_ is asked as well as the state, so either one alone keeps a card off the list.
    if (!isBusy(card) && card->getItemServerState() != ItemState::InFormation && isItemNotInMatrix(card) &&
        getCardColorByID(card) == colour) {
      ids.push_back(card->getItemServerID());
    }
  }
  return ids;
}

bool KvDataMgr::isExpCard(KvServerBaseItemInfo* item) {
  return item && isOneOf(item->getItemLocalID(), {739, 740, 741, 742, 743, 749, 750, 751, 752, 753});
}

bool KvDataMgr::isFortuneCard(KvServerBaseItemInfo* item) {
  return item && isOneOf(item->getItemLocalID(), {744, 745, 746, 747, 748, 754, 755, 756, 757, 758});
}

// The stone and fragment rules read the table row; an item the table lacks is neither.
bool KvDataMgr::isFragment(KvServerBaseItemInfo* item) {
  if (!item) return false;
  if (item->getItemLocalID() == RedStone) return true;
  const KvItemDetailInfo* detail = getItemDetailInfoByID(item);
  return detail && detail->getItemLocalCompoundGoalId() != 0;
}

bool KvDataMgr::isStrenthenStone(KvServerBaseItemInfo* item) {
  const KvItemDetailInfo* detail = item ? getItemDetailInfoByID(item) : nullptr;
  // The job column doubles as a kind marker: 7 here, 8 in isEvolveStone.
  return detail && detail->getItemLocalJob() == 7;
}

bool KvDataMgr::isEvolveStone(KvServerBaseItemInfo* item) {
  const KvItemDetailInfo* detail = item ? getItemDetailInfoByID(item) : nullptr;
  return detail && detail->getItemLocalJob() == 8;
}

void KvDataMgr::insert2Gallery(KvServerBaseItemInfo* item) {
  if (!item) return;
  long id = item->getItemLocalID();
  // A fragment stands in the gallery for the card it makes.
  if (isFragment(item)) {
    const KvItemDetailInfo* detail = getItemDetailInfoByID(item);
    // RedStone passes isFragment by its id, even if its row has no goal; the second test then
    // keeps its own id instead of entering 0.
    if (detail && detail->getItemLocalCompoundGoalId() != 0) id = detail->getItemLocalCompoundGoalId();
  }
  // This is a copy, so the new id counts only once it is set back. An id already present returns
  // earlier and writes nothing.
  std::vector<std::int32_t> gallery = MyRoleInfo_->getMyGallery();
  if (std::find(gallery.begin(), gallery.end(), id) != gallery.end()) return;
  gallery.push_back(id);
  MyRoleInfo_->setMyGallery(std::move(gallery));
}

// Checks duplicates among worn items only and leaves the package list alone; a move from there
// also needs removeEquipFromPackage.
void KvDataMgr::addEquipToBody(KvServerBaseItemInfo* item) {
  if (item && !withPackageId(EquipsOnBody_, item->getItemServerID())) EquipsOnBody_.emplace_back(item);
}

void KvDataMgr::addEquipToPackage(KvServerBaseItemInfo* item) {
  if (item && !withPackageId(equipsOnPackage_, item->getItemServerID())) equipsOnPackage_.emplace_back(item);
}

void KvDataMgr::addEquipToPackage(std::uint64_t packageId, int typeId) {
  if (withPackageId(equipsOnPackage_, packageId)) return;
  auto* item = KvServerBaseItemInfo::create();
  item->setItemLocalID(typeId);
  item->setItemServerID(packageId);
  item->setItemServerType(ItemType::Equipment);
  equipsOnPackage_.emplace_back(item);
}

void KvDataMgr::removeEquipFromBody(KvServerBaseItemInfo* item) { removeRecord(EquipsOnBody_, item); }

void KvDataMgr::removeEquipFromPackage(KvServerBaseItemInfo* item) { removeRecord(equipsOnPackage_, item); }

void KvDataMgr::removeEquipByPkgID(const std::vector<std::uint64_t>& packageIds) {
  std::erase_if(equipsOnPackage_, [&](const auto& item) {
    return std::find(packageIds.begin(), packageIds.end(), item->getItemServerID()) != packageIds.end();
  });
}

void KvDataMgr::moveEquipsFromBodyToPackage(const std::vector<std::uint64_t>& packageIds) {
  std::erase_if(EquipsOnBody_, [&](const auto& item) {
    if (std::find(packageIds.begin(), packageIds.end(), item->getItemServerID()) == packageIds.end()) return false;
    // The package takes its reference before the body list drops its own, so the record survives
    // the move. erase_if tests each entry once, so each moved record is appended once.
    equipsOnPackage_.push_back(item);
    return true;
  });
}

KvServerBaseItemInfo* KvDataMgr::getEquip(std::uint64_t packageId) {
  if (KvServerBaseItemInfo* worn = withPackageId(EquipsOnBody_, packageId)) return worn;
  return withPackageId(equipsOnPackage_, packageId);
}

ItemList KvDataMgr::getAllEquips(const std::vector<std::uint64_t>& packageIds) {
  ItemList items;
  for (const std::uint64_t id : packageIds) {
    // The limit is on items found: of seven ids with one unknown, the other six are returned. An
    // id given twice yields two entries.
    if (items.size() == 6) break;
    if (KvServerBaseItemInfo* item = getEquip(id)) items.emplace_back(item);
  }
  return items;
}

bool KvDataMgr::isEquiped(std::uint64_t packageId) { return withPackageId(EquipsOnBody_, packageId); }

// Compares the record itself, so another record with the same package id does not count; the
// overload above goes by id.
bool KvDataMgr::isEquiped(KvServerBaseItemInfo* item) {
  return findIn(EquipsOnBody_, [item](KvServerBaseItemInfo* worn) { return worn == item; });
}

bool KvDataMgr::isHeroEquiped(std::uint64_t packageId) {
  const std::vector<std::uint64_t> worn = MyRoleInfo_->getEquipments();
  return std::find(worn.begin(), worn.end(), packageId) != worn.end();
}

ItemList KvDataMgr::getDecomposedEquips() {
  return filtered(equipsOnPackage_, [this](KvServerBaseItemInfo* item) { return getEquipColorByID(item) > 2; });
}

std::vector<std::uint64_t> KvDataMgr::getEquipPkgListByColor(const std::set<int>& colours) {
  std::vector<std::uint64_t> ids;
  for (const auto& item : equipsOnPackage_) {
    if (colours.contains(getEquipColorByID(item))) ids.push_back(item->getItemServerID());
  }
  return ids;
}

void KvDataMgr::addEmployers(KvServerBaseItemInfo* item) {
  if (item) TotalEmployers_.emplace_back(item);
}

void KvDataMgr::removeEmployers(KvServerBaseItemInfo* item) { removeRecord(TotalEmployers_, item); }

void KvDataMgr::removeEmployers(std::uint64_t packageId) { removeFirstWithPackageId(TotalEmployers_, packageId); }

void KvDataMgr::cleanEmployers() { TotalEmployers_.clear(); }

void KvDataMgr::invalidEmployerInMatrix() {
  // Held by reference, because the two removals below could otherwise free the record while it is
  // still needed.
  const engine::Ref<KvServerBaseItemInfo> entry =
      findIn(Matrix_, [](KvServerBaseItemInfo* item) { return item->getItemServerType() == ItemType::HiredHero; });
  if (!entry) return;
  // Goes by package id, since the matrix entry may be a different object from the hired hero's
  // record.
  removeEmployers(entry->getItemServerID());
  removeRecord(Matrix_, entry.get());
}

void KvDataMgr::invalidEmployer() {
  TotalEmployers_.clear();
  invalidEmployerInMatrix();
  // Posted last, so listeners see the lists already updated.
  engine::notifications().post("Invalid_All_Employer");
}

void KvDataMgr::addMatrix(int typeId, std::uint64_t packageId) {
  auto* entry = KvServerBaseItemInfo::create();
  entry->setItemServerType(ItemType::Card);
  entry->setItemLocalID(typeId);
  entry->setItemServerID(packageId);
  Matrix_.emplace_back(entry);
}

void KvDataMgr::addMatrixInfo(KvServerBaseItemInfo* item) {
  if (item) Matrix_.emplace_back(item);
}

void KvDataMgr::cleanMatrixInfo() { Matrix_.clear(); }

void KvDataMgr::removeMatrixInfo(KvServerBaseItemInfo* item) {
  if (item) removeFirstWithPackageId(Matrix_, item->getItemServerID());
}

bool KvDataMgr::isItemNotInMatrix(KvServerBaseItemInfo* item) {
  return !item || !withPackageId(Matrix_, item->getItemServerID());
}

KvServerBaseItemInfo* KvDataMgr::getItemByMatrixInfo(KvServerBaseItemInfo* entry) {
  if (!entry) return nullptr;
  auto same = [entry](KvServerBaseItemInfo* item) {
    // Type is compared too, so a card and a hired hero with the same package id are not mixed up.
    return item->getItemServerID() == entry->getItemServerID() &&
           item->getItemServerType() == entry->getItemServerType();
  };
  if (KvServerBaseItemInfo* card = findIn(TotalCards_, same)) return card;
  return findIn(TotalEmployers_, same);
}

// Looks through the given items, not Matrix_, and by kind, so two rows with the same typeId both
// satisfy it.
bool KvDataMgr::isItemInMatrix(int cardKind, const ItemList& items) {
  return findIn(items, [&](KvServerBaseItemInfo* item) {
    const KvItemDetailInfo* detail = getItemDetailInfoByID(item);
    return detail && detail->getItemMatrixType() == cardKind;
  });
}

// Flags are written into the list that getMatrixJiBan returns by reference, so a later call for
// the same kind with other items can overwrite them. A bond of members 3 and 7 needs an item of
// both kinds; a bond without members counts as present.
std::vector<MatrixInfo>& KvDataMgr::isMatrixJiBanExist(int cardKind, const ItemList& items) {
  std::vector<MatrixInfo>& bonds = getMatrixJiBan(cardKind);
  for (MatrixInfo& bond : bonds) {
    bond.setMatrixJiBanExist(std::all_of(bond.memberKinds.begin(), bond.memberKinds.end(),
                                         [&](int member) { return isItemInMatrix(member, items); }));
  }
  return bonds;
}

void KvDataMgr::addNormalTask(KvTaskInfo* task) {
  if (task) NormalTasks_.emplace_back(task);
}

void KvDataMgr::addLoginTask(KvTaskInfo* task) {
  if (task) LoginTasks_.emplace_back(task);
}

// Tasks are removed by record, not by id, and the add methods do not look for duplicates.
void KvDataMgr::removeNormalTask(KvTaskInfo* task) { removeRecord(NormalTasks_, task); }

void KvDataMgr::removeLoginTask(KvTaskInfo* task) { removeRecord(LoginTasks_, task); }

void KvDataMgr::cleanAllTask() {
  NormalTasks_.clear();
  LoginTasks_.clear();
}
