/*
 * Gives fresh item records their defaults and builds picture file names from a record's current
 * values. Both image name methods switch on the item type, and for cards both go through
 * cardPictureId, which asks KvDataMgr whether the card compounds into another one. The names are
 * worked out on each call and not stored, so the type, ids, job and colour have to be set before
 * asking.
 */
#include "data/records/base_item.h"

#include <algorithm>

#include <fmt/format.h>

#include "data/data_mgr.h"

// The type starts as Blank, for which both image names are empty. The tec1 value, the nickname and
// the worn equipment are not touched, so a second call on a used record leaves them as they are.
bool KvBaseItem::initDefault() {
  setItemLocalID(1);
  setItemServerID(1);
  setItemServerJob(1);
  setItemServerRank(1);
  setItemServerColor(1);
  setItemServerCurExp(1);
  setItemServerTec(0);
  setItemServerSkillExp(0);
  setItemServerNumbers(1);
  setItemServerSkill01(0);
  setItemServerSkill02(0);
  setItemServerPos(1);
  setItemServerType(ItemType::Blank);
  setItemServerState(ItemState::Idle);
  setStrengthenRank(0);
  setEquipCached(false);
  return true;
}

void KvBaseItem::removeEquip(std::uint64_t packageId) {
  // With 7, 9, 7 worn, removing 7 leaves 9, 7. An id that is not worn changes nothing.
  const auto found = std::find(equipments_.begin(), equipments_.end(), packageId);
  if (found != equipments_.end()) equipments_.erase(found);
}

std::int32_t KvServerBaseItemInfo::cardPictureId() const {
  // Without a detail record the picture is the item's own.
  KvDataMgr* data = KvDataMgr::getInstance();
  // The manager's lookups are given a non-const pointer, so const is cast away; this method itself
  // sets nothing on the item.
  auto* self = const_cast<KvServerBaseItemInfo*>(this);
  const KvItemDetailInfo* detail = data->getItemDetailInfoByID(self);
  // The null test has to come first. A goal of 0 means the card compounds into nothing, and a
  // strengthen stone keeps its own picture in spite of a goal: card 12 with goal 30 shows 30, but
  // stone 12 with goal 30 shows 12.
  if (detail && detail->getItemLocalCompoundGoalId() != 0 && !data->isStrenthenStone(self)) {
    return detail->getItemLocalCompoundGoalId();
  }
  return getItemLocalID();
}

std::string KvServerBaseItemInfo::getItemServerLargeImageName() const {
  switch (getItemServerType()) {
    case ItemType::Card:
      return fmt::format("card_{}.png", cardPictureId());
    case ItemType::Equipment:
      return fmt::format("item_{}.png", getItemLocalID());
    case ItemType::OwnHero:
    case ItemType::HiredHero:
      // Own and hired heroes share their art, chosen by job and colour and not by id: job 2 with
      // colour 3 gives hero_card_2_3.png.
      return fmt::format("hero_card_{}_{}.png", getItemServerJob(), getItemServerColor());
    default:
      return "";
  }
}

std::string KvServerBaseItemInfo::getItemServerSmallImageName() const {
  switch (getItemServerType()) {
    case ItemType::Card:
      return fmt::format("card_head_{}.png", cardPictureId());
    case ItemType::Equipment: {
      // Small equipment art exists for 96 ids only; the large art is per id.
      const std::int32_t picture = getItemLocalID() % 97;
      // Ids 1 to 96 keep their number and 98 becomes 1. Multiples of 97 leave 0, and a negative id
      // leaves 0 or less; both fall back to picture 1.
      return fmt::format("item_{}.png", picture > 0 ? picture : 1);
    }
    case ItemType::OwnHero:
    case ItemType::HiredHero:
      return fmt::format("hero_head_{}_{}.png", getItemServerJob(), getItemServerColor());
    default:
      return "";
  }
}
