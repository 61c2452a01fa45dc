/*
 * Shows the nine slots, refreshes the cells after an evolve or compound notice, and stores the
 * result on exit. createBodyContent makes the slot cells, and setBodyContentData fills them and
 * remembers in filledFor_ whose data they show. While the screen is open, the cells hold the
 * current arrangement. exitStage passes it to writeBack, which rebuilds the stored lists from the
 * slots first, then the grids, then the items that neither showed.
 */
#include "battle/formation/buzhen_layer.h"

#include <algorithm>

#include "data/data_mgr.h"
#include "platform/engine/actions/actions.h"
#include "platform/engine/core/notification_center.h"
#include "platform/engine/drawing/sprite.h"
#include "ui/text.h"

namespace {

constexpr std::string_view kEvolveDone = "cardevolvedone";
constexpr std::string_view kCompoundDone = "cardcompounddone";
constexpr engine::Vec2 kCirclePosition{320, 350};
constexpr float kCircleStepSeconds = 0.1f;
constexpr int kSlotZ = 99999;
constexpr int kColumns = 3;
constexpr float kFirstSlotX = 200, kFirstSlotY = 575, kSlotSpacingX = 115, kSlotSpacingY = 100;
/// Server ids of the formation entries of slots without an occupant, as reply 180 gives them.
constexpr std::uint64_t kOpenSlotId = static_cast<std::uint64_t>(-1);
constexpr std::uint64_t kLockedSlotId = static_cast<std::uint64_t>(-2);

KvDataMgr& data() { return *KvDataMgr::getInstance(); }

}  // namespace

KvBuZhenLayer* KvBuZhenLayer::createWithContentSize(engine::Size size) {
  return engine::makeWith<KvBuZhenLayer>(&KvBuZhenLayer::initWithSize, size);
}

KvBuZhenLayer::KvBuZhenLayer() {
  engine::notifications().addObserver(this, kEvolveDone, [this](engine::Object* object) { cardEvolveDone(object); });
  engine::notifications().addObserver(this, kCompoundDone,
                                      [this](engine::Object* object) { cardCompoundDone(object); });
}

// The observer callbacks hold a bare this, so both must be removed before the layer is gone.
KvBuZhenLayer::~KvBuZhenLayer() {
  engine::notifications().removeObserver(this, kEvolveDone);
  engine::notifications().removeObserver(this, kCompoundDone);
}

void KvBuZhenLayer::createBodyContent() {
  if (engine::Sprite* circle = engine::Sprite::createWithFrameName("fazhen_effect.png")) {
    circle->setPosition(kCirclePosition);
    // Each step adds 1 to the rotation in 0.1 s, so a turn of 360 takes 36 seconds.
    circle->runAction(engine::act::forever(engine::act::rotateBy(kCircleStepSeconds, 1)));
    addChild(circle);
  }
  for (int i = 0; i < SlotCount; ++i) {
    // Cells run left to right, then downwards as y falls: i = 4 gives row 1, column 1, and so the
    // position (315, 475).
    const int row = i / kColumns, column = i % kColumns;
    KvPackageCell* cell = KvPackageCell::create();
    cell->setCellExtraShowType(KvPackageCell::NoFormationBadge);
    cell->setPosition({kFirstSlotX + kSlotSpacingX * float(column), kFirstSlotY - kSlotSpacingY * float(row)});
    addChild(cell, kSlotZ);
    // The order of adding fixes the slot number: cell i becomes slot i + 1 in getSlotCell.
    addBodyCell(cell);
  }
  if (engine::Text* title = getPackageText()) title->setString(text("str_title_cardpackage", "package"));
}

KvPackageCell* KvBuZhenLayer::getSlotCell(int slot) const {
  // Slots count from 1 and the vector from 0, so slot 9 is element 8, while 0 and 10 give null.
  return slot >= 1 && slot <= int(bodyCells_.size()) ? bodyCells_[slot - 1].get() : nullptr;
}

void KvBuZhenLayer::setBodyContentData(const ItemList& entries) {
  // exitStage compares this with the role record of that moment to see whether the cells still
  // belong to the current data.
  filledFor_ = data().getMyRoleInfo();
  // All slots are emptied and unlocked first, so that a refill leaves nothing behind in a slot
  // that the new entries leave open or don't mention.
  for (const auto& cell : bodyCells_) {
    cell->clearItem();
    cell->setUnLock();
  }
  for (const auto& entry : entries) {
    KvPackageCell* cell = getSlotCell(entry->getItemServerPos());
    if (!cell) continue;
    if (entry->getItemServerState() == ItemState::OpenSlot) continue;
    if (entry->getItemServerState() == ItemState::LockedSlot) {
      cell->setLock();
      // checkLock reads this position back to find the slot's price and to name the slot in the
      // unlock request.
      cell->setPosInBody(entry->getItemServerPos());
    } else if (entry->getItemServerType() == ItemType::OwnHero) {
      // For the player's own hero the entry itself becomes the slot's item, so it must first take
      // over the role's present colour. Other occupants are shown through the record that the data
      // manager finds for the entry; if it finds none, the slot stays empty.
      if (const KvRoleInfo* role = data().getMyRoleInfo()) entry->setItemServerColor(role->getMycolor());
      cell->setItem(entry, false);
    } else if (KvServerBaseItemInfo* item = data().getItemByMatrixInfo(entry)) {
      cell->setItem(item, false);
    }
  }
}

void KvBuZhenLayer::cardEvolveDone(engine::Object* /*object*/) {
  for (const auto& cell : bodyCells_) {
    if (KvServerBaseItemInfo* item = cell->getServerItem()) {
      // This also ends an Evolving state, which equipDone and unequipDone leave untouched.
      item->setItemServerState(ItemState::InFormation);
      cell->setCellDirty(true);
    }
  }
  redrawCells(false);
}

void KvBuZhenLayer::cardCompoundDone(engine::Object* /*object*/) {
  for (const auto& cell : bodyCells_) {
    if (!cell->isEmpty()) cell->setCellDirty(true);
  }
  redrawCells(true);
}

// Both grids take new records, but only the grid on show is marked for redrawing. Both callers
// mark the occupied slots themselves before they come here.
void KvBuZhenLayer::redrawCells(bool takeNewRecords) {
  // A compound replaces the card's record in the data manager; the cells take the new one, or the exit would write
  // the old fragment back in its place.
  for (KvPackageCellMgr* grid : {getPackageMgr(), getExtraPackageMgr()}) {
    if (!grid) continue;
    const bool shown = grid == getActivePackageMgr();
    for (const auto& cell : grid->getCells()) {
      KvServerBaseItemInfo* item = cell->getServerItem();
      if (!item) continue;
      if (takeNewRecords && item->getItemServerType() == ItemType::Card) {
        // The lookup goes by server id. If it finds no card, the cell keeps the record it has.
        KvServerBaseItemInfo* current = data().getCard(item->getItemServerID());
        if (current && current != item) cell->setItem(current, false);
      }
      if (shown) cell->setCellDirty(true);
    }
  }
  if (!takeNewRecords) return;
  for (const auto& cell : bodyCells_) {
    KvServerBaseItemInfo* item = cell->getServerItem();
    if (!item || item->getItemServerType() != ItemType::Card) continue;
    KvServerBaseItemInfo* current = data().getCard(item->getItemServerID());
    if (current && current != item) cell->setItem(current, false);
  }
}

void KvBuZhenLayer::exitStage() {
  KvPackageLayer::exitStage();
  // At a restart the data manager is a new one by now: the old account's holdings stay out of it.
  if (!filledFor_ || filledFor_.get() != data().getMyRoleInfo()) return;
  // A layer that was never filled doesn't get this far; its empty cells would replace the stored
  // formation with open slots.
  writeBack();
}

void KvBuZhenLayer::writeBack() {
  KvDataMgr& store = data();
  // Both lists are copied before the store is emptied, because keepUnshown compares against them
  // at the end.
  const ItemList ownedBefore = store.getTotalCards();
  const ItemList hiredBefore = store.getTotalEmployers();
  store.cleanMatrixInfo();
  store.cleanCards();
  store.cleanEmployers();

  ItemList cards, hired;
  // Each slot yields one entry, occupied or not, so the stored formation has nine entries in slot
  // order.
  for (int slot = 1; slot <= SlotCount; ++slot) {
    KvPackageCell* cell = getSlotCell(slot);
    KvServerBaseItemInfo* entry = KvServerBaseItemInfo::create();
    entry->setItemServerPos(slot);
    KvServerBaseItemInfo* occupant = cell ? cell->getServerItem() : nullptr;
    if (!occupant) {
      const bool locked = cell && cell->isLock();
      entry->setItemServerState(locked ? ItemState::LockedSlot : ItemState::OpenSlot);
      entry->setItemServerID(locked ? kLockedSlotId : kOpenSlotId);
    } else {
      // Only Idle is changed; a card that is Evolving, for example, keeps that state in its slot
      // and in the entry.
      if (occupant->getItemServerState() == ItemState::Idle) occupant->setItemServerState(ItemState::InFormation);
      entry->setItemServerState(occupant->getItemServerState());
      entry->setItemServerType(occupant->getItemServerType());
      entry->setItemServerID(occupant->getItemServerID());
      entry->setItemLocalID(occupant->getItemLocalID());
      // The own hero lives in the formation entry alone, so colour and job are copied there. Cards
      // and hired heroes also go into their own lists, as those were emptied above.
      if (occupant->getItemServerType() == ItemType::OwnHero) {
        entry->setItemServerColor(occupant->getItemServerColor());
        entry->setItemServerJob(occupant->getItemServerJob());
      } else if (occupant->getItemServerType() == ItemType::Card) {
        cards.emplace_back(occupant);
      } else if (occupant->getItemServerType() == ItemType::HiredHero) {
        hired.emplace_back(occupant);
      }
    }
    store.addMatrixInfo(entry);
  }

  const auto fromGrid = [](KvPackageCellMgr* grid, ItemList& into) {
    if (!grid) return;
    for (const auto& cell : grid->getCells()) {
      KvServerBaseItemInfo* item = cell->getServerItem();
      if (!item) continue;
      // An item in a grid is in no slot, so it must not stay marked as in formation.
      if (item->getItemServerState() == ItemState::InFormation) item->setItemServerState(ItemState::Idle);
      into.emplace_back(item);
    }
  };
  fromGrid(getPackageMgr(), cards);
  fromGrid(getExtraPackageMgr(), hired);

  // What no cell showed (beyond the grid's cells, or added while the screen was open) stays owned: a sale has already
  // taken its cards out of the list.
  const auto keepUnshown = [](const ItemList& before, ItemList& into) {
    // Items are matched by server id, not by record, because a compound may have given a cell a
    // new record under the same id. If cards 7 and 8 were owned and only 7 is in a cell, 8 is
    // appended and 7 is not added again.
    for (const auto& item : before) {
      const bool shown = std::any_of(into.begin(), into.end(), [&](const auto& kept) {
        return kept->getItemServerID() == item->getItemServerID();
      });
      if (shown) continue;
      if (item->getItemServerState() == ItemState::InFormation) item->setItemServerState(ItemState::Idle);
      into.emplace_back(item);
    }
  };
  keepUnshown(ownedBefore, cards);
  keepUnshown(hiredBefore, hired);

  // The stored order is now slots, grid cells, then unshown items.
  for (const auto& card : cards) store.addCards(card);
  for (const auto& hero : hired) store.addEmployers(hero);
}
