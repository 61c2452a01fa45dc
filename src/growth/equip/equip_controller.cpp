/*
 * Turns screen events into server requests and applies the replies to the stored records, the
 * cells and the wearer. For wearing and taking off, `handEvent` keeps the event's cell and card in
 * `cell_` and `owner_`, and the reply handlers behind `updateUI` read them again, so both must
 * still describe the request when its reply comes. A null `owner_` stands for the hero. The hint
 * methods work out how the wearer's values change, and the wear and take-off replies reuse these
 * deltas to adjust the role. Lists that are already cached are reported at once, without a
 * request.
 */
#include "growth/equip/equip_controller.h"

#include <algorithm>

#include "data/data_mgr.h"
#include "data/message_ids.h"
#include "growth/equip/equip_layer.h"
#include "growth/formulas.h"
#include "ui/sound.h"
#include "ui/text.h"
#include "ui/value_bundle.h"

namespace {

/// Stats of a record, or of a bonus.
struct Stats {
  int hp = 0, atk = 0, def = 0;
};
Stats operator+(Stats a, Stats b) { return {a.hp + b.hp, a.atk + b.atk, a.def + b.def}; }
Stats operator-(Stats a, Stats b) { return {a.hp - b.hp, a.atk - b.atk, a.def - b.def}; }

// A missing record counts as zero stats, so callers can add and subtract the result without a
// check of their own.
Stats recordStats(const KvItemDetailInfo* detail) {
  if (!detail) return {};
  return {static_cast<int>(detail->getItemLocalHp()), static_cast<int>(detail->getItemLocalAtk()),
          static_cast<int>(detail->getItemLocalDef())};
}

// The bonus depends on the item's present rank and on the job. Its fields are copied into a value,
// so the bonuses of two items can be subtracted in one expression.
Stats bonus(KvServerBaseItemInfo* item, int job) {
  const AddedAttributes* added = KvServerAlgUtil::getTotalEquipAdd(item, item->getStrengthenRank(), job);
  return {added->hp, added->atk, added->def};
}

/// What wearing the item gives: its bonus for a card (job 0), its record values and bonus for the hero.
Stats worth(KvServerBaseItemInfo* item, int job) {
  KvDataMgr* data = KvDataMgr::getInstance();
  if (job == 0) return bonus(item, 0);
  return recordStats(data->getItemDetailInfoByID(item)) + bonus(item, job);
}

std::vector<std::uint64_t> idsOf(const engine::JsonView& list) {
  std::vector<std::uint64_t> ids;
  for (const engine::JsonView& id : list.elements()) ids.push_back(id.asUInt64());
  return ids;
}

/// Rows {"equipId", "pkgId", "level"}; the server's level 1 is rank 0.
ItemList equipRecords(const engine::JsonView& rows) {
  ItemList records;
  for (const engine::JsonView& row : rows.elements()) {
    KvServerBaseItemInfo* item = KvServerBaseItemInfo::create();
    item->setItemServerType(ItemType::Equipment);
    item->setItemLocalID(row["equipId"].asInt());
    item->setItemServerID(row["pkgId"].asUInt64());
    // A row with level 5 becomes rank 4, the number `bonus` later passes on to find the added
    // stats.
    item->setStrengthenRank(row["level"].asInt() - 1);
    records.emplace_back(item);
  }
  return records;
}

}  // namespace

KvEquipController* KvEquipController::create() {
  return engine::makeWith<KvEquipController>(&KvEquipController::initDefault);
}

KvEquipController::~KvEquipController() = default;

// Both are weak references, so the reply handlers test them before use and still update the data
// manager when the layer is gone. A null layer clears the grid as well.
void KvEquipController::setContext(KvEquipLayer* layer) {
  layer_ = layer;
  grid_ = layer ? layer->getPackageMgr() : nullptr;
}

// The parameter is an untyped pointer, so the cast is right only if the sender stored a plain
// `KvPackageCell*` under this key, as the layer's `raise` does.
KvPackageCell* KvEquipController::cellOf(ValueBundle* args) {
  return args ? static_cast<KvPackageCell*>(args->getParam(KEY_SOURCELL)) : nullptr;
}

// An event without a card resets `owner_` to null, which switches the following steps to the hero.
// A card left from an earlier event therefore doesn't linger.
void KvEquipController::takeOwner(ValueBundle* args) {
  owner_ = args ? dynamic_cast<KvServerBaseItemInfo*>(args->getObject(KEY_OWNERINFO)) : nullptr;
}

// Zero has a second meaning in `worth`, where it leaves out the record's own values and counts the
// bonus alone. A hero whose role info is absent also gets 0.
int KvEquipController::wearerJob() const {
  if (owner_) return 0;
  const KvRoleInfo* role = data().getMyRoleInfo();
  return role ? static_cast<int>(role->getMyJob()) : 0;
}

void KvEquipController::handEvent(int event, ValueBundle* args) {
  switch (event) {
    case HintFromBody:
      takeOwner(args);
      cell_ = cellOf(args);
      showHintFromBody(cell_, true);
      break;
    case HintFromPackage:
      takeOwner(args);
      cell_ = cellOf(args);
      showHintFromPackage(cell_, true);
      break;
    case msg::Equipments:
      loadEquips();
      break;
    case msg::WearEquip:
      takeOwner(args);
      cell_ = cellOf(args);
      equip();
      break;
    case msg::TakeOffEquip:
      takeOwner(args);
      cell_ = cellOf(args);
      unEquip();
      break;
    case msg::WornEquips:
      takeOwner(args);
      loadWorn();
      break;
    case msg::SellEquip:
      sell(cellOf(args));
      break;
    case msg::SellEquips:
      if (const auto* colours = args ? static_cast<KvPackageCellMgr::Colors*>(args->getParam(KEY_MSELL)) : nullptr) {
        sellByColours(*colours);
      }
      break;
    default:
      break;
  }
}

void KvEquipController::updateUI(int messageId, const std::string& /*text*/) {
  switch (messageId) {
    case msg::Equipments:
      equipsCB();
      break;
    case msg::WearEquip:
      equipCB();
      break;
    case msg::TakeOffEquip:
      unEquipCB();
      break;
    case msg::WornEquips:
      wornCB();
      break;
    case msg::SellEquip:
      sellCB();
      break;
    case msg::SellEquips:
      sellByColoursCB();
      break;
    default:
      break;
  }
}

// Requests

void KvEquipController::loadEquips() {
  // The cached type is a set of bits, so the equipment flag is tested alone. `equipsCB` sets it
  // after the first good reply, and later calls end here.
  if ((data().getDataCachedType() & KvDataMgr::CachedEquips) != 0) {
    notifyUI(msg::Equipments, "");
    return;
  }
  send(msg::Equipments, {});
}

void KvEquipController::equip() {
  KvServerBaseItemInfo* item = cell_ ? cell_->getServerItem() : nullptr;
  if (!item) return;
  engine::JsonObject body;
  body.set("pkgId", item->getItemServerID());
  if (owner_) {
    body.set("ownerId", owner_->getItemServerID());
  } else {
    // Owner id 0 tells the server that the hero is the wearer.
    body.set("ownerId", 0);
  }
  send(msg::WearEquip, body);
}

void KvEquipController::unEquip() {
  if (!cell_) return;
  engine::JsonObject body;
  // The request names the slot, numbered from 1 in body order, and not the item in it.
  body.set("typeId", static_cast<int>(cell_->getPosInBody()));
  if (owner_) {
    body.set("ownerId", owner_->getItemServerID());
  } else {
    body.set("ownerId", 0);
  }
  send(msg::TakeOffEquip, body);
}

void KvEquipController::loadWorn() {
  const KvRoleInfo* role = data().getMyRoleInfo();
  // The conditional covers the whole `role && ...` part: a card answers for itself, and the hero
  // counts as cached only when role info exists and its flag is set.
  const bool cached = owner_ ? owner_->getEquipCached() : role && role->getEquipCached();
  if (cached) {
    notifyUI(msg::WornEquips, "");
    return;
  }
  engine::JsonObject body;
  if (owner_) {
    body.set("pkgId", owner_->getItemServerID());
  } else {
    body.set("pkgId", 0);
  }
  send(msg::WornEquips, body);
}

void KvEquipController::sell(KvPackageCell* cell) {
  KvServerBaseItemInfo* item = cell ? cell->getServerItem() : nullptr;
  if (!item) return;
  const KvItemDetailInfo* detail = data().getItemDetailInfoByID(item);
  // The price is kept for `sellCB`, which credits this amount and not one from the reply. Without
  // a record it is 0, the message names no price and no money is added.
  sellPrice_ = detail ? static_cast<int>(detail->getItemLocalSoldPrice()) : 0;
  const std::string message =
      detail ? text("str_hint_equip_sell", "卖掉这件装备你将获得%d金币", sellPrice_) : std::string("卖掉这件装备!");
  // The references keep the cell and the item alive while the question is open, since the answer
  // comes after this method has returned.
  const engine::Ref<KvPackageCell> sold(cell);
  const engine::Ref<KvServerBaseItemInfo> soldItem(item);
  confirm(message, [this, sold, soldItem] {
    // The cell may have been emptied meanwhile; the sale names the item the player agreed to.
    if (sold->getServerItem() != soldItem) return;
    // Set only after the player agrees, so that a cancelled sale leaves `cell_` as it was.
    cell_ = sold;
    engine::JsonObject body;
    body.set("pkgId", soldItem->getItemServerID());
    send(msg::SellEquip, body);
  });
}

void KvEquipController::sellByColours(const KvPackageCellMgr::Colors& colours) {
  // The set drops repeated colours. The ids stay in `sellList_` until the reply, which reports the
  // failures and not the sold items.
  sellList_ = data().getEquipPkgListByColor(std::set<int>(colours.begin(), colours.end()));
  if (sellList_.empty()) return;
  engine::JsonObject body;
  body.set("pkgIdList", sellList_);
  send(msg::SellEquips, body);
}

// Replies

void KvEquipController::equipsCB() {
  if (standardParseStringByMessageID(msg::Equipments) != KvRequest::Ok) return;
  const engine::JsonView reply = getLastReplyData();
  // The start chain's reply names the lists "unused" and "used"; both spellings mean the same lists.
  const bool own = reply.has("pkgList") || reply.has("drsList");
  data().setequipsOnPackage(equipRecords(reply[own ? "pkgList" : "unused"]));
  data().setEquipsOnBody(equipRecords(reply[own ? "drsList" : "used"]));
  // The flag is added to the present bits, so the marks of other cached data survive.
  data().setDataCachedType(data().getDataCachedType() | KvDataMgr::CachedEquips);
  notifyUI(msg::Equipments, "");
}

void KvEquipController::equipCB() {
  if (standardParseStringByMessageID(msg::WearEquip) != KvRequest::Ok) return;
  // A local reference holds the cell through the handler, even if `cell_` is given another one
  // meanwhile.
  const engine::Ref<KvPackageCell> source = cell_;
  if (!source || source->isEmpty()) return;
  const engine::Ref<KvServerBaseItemInfo> item = source->getServerItem();
  // Must run before any cell changes, because it compares the item with the one still in the slot.
  // It stores the deltas without showing them, for `applyHintToRole` below.
  showHintFromPackage(source, false);
  KvEquipLayer* layer = layer_.get();
  if (const KvItemDetailInfo* detail = data().getItemDetailInfoByID(item)) {
    // The item goes to its own slot, whatever slot it was dropped on.
    const int slot = static_cast<int>(detail->getItemLocalPos());
    const KvPackageLayer::Cells body = layer ? layer->getBodyCells() : KvPackageLayer::Cells{};
    // Slots count from 1 and the cells from 0, so an item of slot 3 goes to `body[2]`. A slot
    // outside the range moves nothing.
    if (slot >= 1 && slot <= static_cast<int>(body.size())) {
      KvPackageCell* target = body[slot - 1];
      data().removeEquipFromPackage(item);
      // An occupied slot makes this a swap: the old item takes the cell the new one came from,
      // returns to the package list and leaves the wearer's ids. The reference holds it until
      // `target` has taken the new item.
      if (const engine::Ref<KvServerBaseItemInfo> old = target->getServerItem()) {
        source->setItem(old, false);
        data().addEquipToPackage(old);
        data().removeEquipFromBody(old);
        removeWorn(old->getItemServerID());
      } else {
        source->clearItem();
      }
      target->setItem(item, true);
      data().addEquipToBody(item);
      addWorn(item->getItemServerID());
    }
  }
  // The role's values are totals kept here and so need the deltas. A card's values are not
  // touched.
  if (!owner_) applyHintToRole();
  notifyUI(msg::WearEquip, "");
}

void KvEquipController::unEquipCB() {
  if (standardParseStringByMessageID(msg::TakeOffEquip) != KvRequest::Ok) return;
  const engine::Ref<KvPackageCell> slot = cell_;
  if (!slot || slot->isEmpty()) return;
  // Holds the item while it leaves the body list and before the package list takes it.
  const engine::Ref<KvServerBaseItemInfo> item = slot->getServerItem();
  // The deltas are worked out while the slot still holds the item; after `clearItem` there would
  // be nothing to measure.
  showHintFromBody(slot, false);
  data().removeEquipFromBody(item);
  if (!owner_) applyHintToRole();
  removeWorn(item->getItemServerID());
  // The item is the package's whether or not the grid shows it.
  if (KvPackageCellMgr* grid = grid_.get()) {
    if (KvPackageCell* free = grid->getEmptyCell(true)) free->setItem(item, false);
  }
  data().addEquipToPackage(item);
  slot->clearItem();
  notifyUI(msg::TakeOffEquip, "");
}

void KvEquipController::wornCB() {
  if (standardParseStringByMessageID(msg::WornEquips) != KvRequest::Ok) return;
  std::vector<std::uint64_t> ids;
  // Only the package ids are kept. They replace the wearer's list as a whole, so an empty reply
  // leaves the wearer with nothing worn.
  for (const engine::JsonView& row : getLastReplyData().elements()) ids.push_back(row["pkgId"].asUInt64());
  if (owner_) {
    owner_->setEquipments(ids);
    owner_->setEquipCached(true);
  } else if (KvRoleInfo* role = data().getMyRoleInfo()) {
    role->setEquipments(ids);
    role->setEquipCached(true);
  }
  notifyUI(msg::WornEquips, "");
}

void KvEquipController::sellCB() {
  if (standardParseStringByMessageID(msg::SellEquip) != KvRequest::Ok) return;
  KvSound::getInstance()->playSfx(KvSound::SfxGetThing);
  // The data manager needs the item from the cell, so the cell is cleared last.
  if (cell_ && !cell_->isEmpty()) {
    data().removeEquipFromPackage(cell_->getServerItem());
    cell_->clearItem();
  }
  if (sellPrice_ > 0) data().updateRoleInfoByType(ValueType::Money, sellPrice_);
  notifyUI(msg::SellEquip, "");
}

void KvEquipController::sellByColoursCB() {
  if (standardParseStringByMessageID(msg::SellEquips) != KvRequest::Ok) return;
  const engine::JsonView reply = getLastReplyData();
  // Failed ids are struck out, and what remains was sold. With 11, 12 and 13 requested and 12 in
  // `failList`, the items 11 and 13 go.
  for (const std::uint64_t failed : idsOf(reply["failList"])) {
    const auto found = std::find(sellList_.begin(), sellList_.end(), failed);
    if (found != sellList_.end()) sellList_.erase(found);
  }
  const auto sold = [this](const KvServerBaseItemInfo* item) {
    return item && std::find(sellList_.begin(), sellList_.end(), item->getItemServerID()) != sellList_.end();
  };
  if (KvPackageCellMgr* grid = grid_.get()) {
    for (const auto& cell : grid->getCells()) {
      if (sold(cell->getServerItem())) cell->clearItem();
    }
  }
  // Also the sold items that no cell shows leave the package.
  data().removeEquipByPkgID(sellList_);
  // Here the sum comes from the server's reply, unlike the single sale with its price from the
  // local record.
  const std::int64_t coin = reply["coin"].asInt64();
  KvSound::getInstance()->playSfx(KvSound::SfxGetThing);
  toast(text("str_hint_coin", "获得金币:%d", coin));
  data().updateRoleInfoByType(ValueType::Money, coin);
  notifyUI(msg::SellEquips, "");
}

// Hints

void KvEquipController::showHintFromBody(KvPackageCell* cell, bool show) {
  KvServerBaseItemInfo* item = cell ? cell->getServerItem() : nullptr;
  if (!item) return;
  // Taking off loses the item's whole worth, hence the minus signs: a worth of 30, 0 and 5 gives
  // -30, 0 and -5.
  const Stats taken = worth(item, wearerJob());
  setHint(-taken.hp, -taken.atk, -taken.def, show);
}

void KvEquipController::showHintFromPackage(KvPackageCell* cell, bool show) {
  KvServerBaseItemInfo* item = cell ? cell->getServerItem() : nullptr;
  if (!item) return;
  const KvItemDetailInfo* detail = data().getItemDetailInfoByID(item);
  KvServerBaseItemInfo* worn = nullptr;
  if (KvEquipLayer* layer = layer_.get(); layer && detail) {
    // Looks for the item now worn in the same slot by comparing the records' positions, whichever
    // cell shows it. The first match ends the search.
    for (const auto& body : layer->getBodyCells()) {
      KvServerBaseItemInfo* occupant = body->getServerItem();
      const KvItemDetailInfo* record = occupant ? data().getItemDetailInfoByID(occupant) : nullptr;
      if (record && record->getItemLocalPos() == detail->getItemLocalPos()) {
        worn = occupant;
        break;
      }
    }
  }
  const int job = wearerJob();
  Stats delta = worth(item, job);
  // The worn item would come off, so its worth is subtracted. A new item of 30, 10, 5 against a
  // worn one of 20, 12, 5 gives 10, -2, 0.
  if (worn) delta = delta - worth(worn, job);
  setHint(delta.hp, delta.atk, delta.def, show);
}

// The deltas are stored even when `show` is false; the reply handlers rely on this to get fresh
// numbers without touching the labels.
void KvEquipController::setHint(int hp, int atk, int def, bool show) {
  hp_ = hp;
  atk_ = atk;
  def_ = def;
  if (KvEquipLayer* layer = layer_.get(); show && layer) layer->showHintByValue(hp, atk, def);
}

// Uses whatever `setHint` stored last, so a hint method has to run for the same item just before.
void KvEquipController::applyHintToRole() {
  data().updateRoleInfoByType(ValueType::Atk, atk_);
  data().updateRoleInfoByType(ValueType::Def, def_);
  data().updateRoleInfoByType(ValueType::HP, hp_);
}

// The id list is copied, extended and set back as a whole. No check for duplicates is made, so the
// caller adds an id once per item put on.
void KvEquipController::addWorn(std::uint64_t packageId) {
  if (owner_) {
    std::vector<std::uint64_t> ids = owner_->getEquipments();
    ids.push_back(packageId);
    owner_->setEquipments(ids);
  } else if (KvRoleInfo* role = data().getMyRoleInfo()) {
    std::vector<std::uint64_t> ids = role->getEquipments();
    ids.push_back(packageId);
    role->setEquipments(ids);
  }
}

void KvEquipController::removeWorn(std::uint64_t packageId) {
  if (owner_) {
    owner_->removeEquip(packageId);
  } else if (KvRoleInfo* role = data().getMyRoleInfo()) {
    role->removeEquip(packageId);
  }
}
