/*
 * Checks an enhance or advance request, asks the player to confirm it, sends it and books the
 * result in the local data. `handEventArgs` stores the item and the stone colour, then `enhance`
 * or `advance` tests the item; the stones are gathered only after the confirmation, in
 * `sendEnhance` or `sendAdvance`. The members carry the item id, price and stone ids from one step
 * to the next, as the confirmation and the reply come later. `updateUI` changes the data on an
 * accepted reply and only then tells the screen.
 */
#include "growth/enhance/qiang_hua_controller.h"

#include <algorithm>

#include "data/data_mgr.h"
#include "data/message_ids.h"
#include "growth/formulas.h"
#include "ui/popups/pop_up.h"
#include "ui/sound.h"
#include "ui/text.h"

namespace {

// Colour 3 looks up "str_equip_color_3"; a colour without a text falls back to "xxx".
std::string colourName(std::int64_t colour) {
  return text(formatText("str_equip_color_%ld", static_cast<long>(colour)), "xxx");
}

/// The role's stats grow by a change that the formulas worked out.
void addToRole(const AddedAttributes* change) {
  // The formulas may return no change; the role's stats then stay as they are.
  if (change == nullptr) return;
  KvDataMgr* data = KvDataMgr::getInstance();
  data->updateRoleInfoByType(ValueType::Atk, change->atk);
  data->updateRoleInfoByType(ValueType::Def, change->def);
  data->updateRoleInfoByType(ValueType::HP, change->hp);
}

int roleJob() {
  const KvRoleInfo* role = KvDataMgr::getInstance()->getMyRoleInfo();
  return role ? role->getMyJob() : 0;
}

}  // namespace

KvQiangHuaController* KvQiangHuaController::create() {
  return engine::makeWith<KvQiangHuaController>(&KvQiangHuaController::initDefault);
}

// Keeps the order of `stones` and skips null entries: idle, evolving, idle gives the ids of the
// first and third. The senders take their stones from the front of this list.
std::vector<std::uint64_t> KvQiangHuaController::idleStoneIds(const ItemList& stones) {
  std::vector<std::uint64_t> ids;
  for (const auto& stone : stones) {
    if (stone && stone->getItemServerState() == ItemState::Idle) ids.push_back(stone->getItemServerID());
  }
  return ids;
}

void KvQiangHuaController::handEventArgs(int event, KvMessageCB* sender, const KvEventArgs& args) {
  setSender(sender);
  if (event != msg::Enhance && event != msg::Advance) return;
  // Kept in members because the request is sent from a later callback and the reply handlers look
  // the item up again by this id.
  itemServerId_ = args.get<std::uint64_t>(0);
  stoneColor_ = args.get<std::int64_t>(1);
  if (event == msg::Enhance) {
    enhance();
  } else {
    advance();
  }
}

void KvQiangHuaController::enhance() {
  KvDataMgr* data = KvDataMgr::getInstance();
  KvServerBaseItemInfo* item = data->getEquip(itemServerId_);
  if (item == nullptr) return;
  const KvItemDetailInfo* detail = data->getItemDetailInfoByID(item);
  const int rank = item->getStrengthenRank();
  // At a maximum of 10, rank 9 may still rise and rank 10 is refused. An item without detail gets
  // the same message.
  if (detail == nullptr || rank >= detail->getItemLocalMaxStrengthLevel()) {
    KvPopUp::show("装备已经达到最大强化等级!请先进阶此装备!");
    return;
  }
  // The price belongs to the rank to be reached: from rank 4 it is that of rank 5. The same stored
  // figure is shown, checked against the role's money and deducted in `enhanceCB`.
  price_ = KvServerAlgUtil::getEquipBoostPrice(rank + 1);
  confirm(text("str_hint_dec_condition", "强化此装备需要花费金币%d,%s强化石%d", price_, colourName(stoneColor_),
               EnhanceStones),
          [this] { sendEnhance(); });
}

void KvQiangHuaController::sendEnhance() {
  KvDataMgr* data = KvDataMgr::getInstance();
  std::vector<std::uint64_t> stones = idleStoneIds(data->getStrenthenStoneByColorID(int(stoneColor_)));
  if (int(stones.size()) < EnhanceStones) {
    refuse(text("str_hint_evl_no", "强化石不够,你可以通过购买,分解,合成三个途径获得强化石"));
    return;
  }
  const KvRoleInfo* role = data->getMyRoleInfo();
  if (role == nullptr || role->getMyMoney() < std::uint64_t(price_)) {
    refuse(text("str_hint_nomoney", "no enough money"));
    return;
  }
  // Cuts the list to its first two ids. The count check above must come first, since growing a
  // shorter list would fill it with zero ids.
  stones.resize(EnhanceStones);
  pendingStones_ = stones;
  send(msg::Enhance, engine::JsonObject{{"pkgId", itemServerId_}, {"pkgIdLst", pendingStones_}});
}

// Needs a goal and an item already at its maximum rank, the opposite of `enhance`: at a maximum of
// 10, rank 9 is turned away and rank 10 goes on.
void KvQiangHuaController::advance() {
  KvDataMgr* data = KvDataMgr::getInstance();
  KvServerBaseItemInfo* item = data->getEquip(itemServerId_);
  if (item == nullptr) return;
  const KvItemDetailInfo* detail = data->getItemDetailInfoByID(item);
  if (detail == nullptr || detail->getItemLocalEvolveGoalId() == 0) {
    KvPopUp::show("装备已经达到最大进阶等级!");
    return;
  }
  if (item->getStrengthenRank() < detail->getItemLocalMaxStrengthLevel()) {
    KvPopUp::show("请先把装备强化到最大等级!");
    return;
  }
  const int stoneId = detail->getItemLocalEvolveStoneID();
  const int needed = detail->getItemLocalEvolveNum();
  // A temporary card record, needed because the colour is looked up by record and not by id.
  engine::Ref<KvServerBaseItemInfo> stone = KvServerBaseItemInfo::create();
  stone->setItemServerType(ItemType::Card);
  stone->setItemLocalID(stoneId);
  const std::string colour = colourName(data->getCardColorByID(stone));
  confirm(formatText("进阶此装备需要消耗%s强化石%ld", colour, long(needed)),
          [this, stoneId, needed] { sendAdvance(stoneId, needed); });
}

void KvQiangHuaController::sendAdvance(int stoneId, int needed) {
  std::vector<std::uint64_t> stones = idleStoneIds(KvDataMgr::getInstance()->getEvolveStoneByID(stoneId));
  if (int(stones.size()) < needed) {
    refuse("进阶石不够!");
    return;
  }
  // A negative `needed` passes the count check above, and cast to an unsigned size it would become
  // huge; it is raised to 0 first.
  stones.resize(std::size_t(std::max(needed, 0)));
  pendingStones_ = stones;
  send(msg::Advance, engine::JsonObject{{"pkgId", itemServerId_}, {"pkgIdLst", pendingStones_}});
}

void KvQiangHuaController::updateUI(int messageId, const std::string& /*text*/) {
  if (messageId != msg::Enhance && messageId != msg::Advance) return;
  // A refused reply stops here: no money, stones or stats change, and the screen is not told.
  if (standardParseStringByMessageID(messageId) != KvRequest::Ok) return;
  KvSound::getInstance()->playSfx(KvSound::SfxComb);
  if (messageId == msg::Enhance) {
    enhanceCB();
  } else {
    advanceCB();
  }
  // Comes after the booking, so that a screen which redraws on this call reads the changed record.
  notifyUI(messageId, "");
}

void KvQiangHuaController::enhanceCB() {
  KvDataMgr* data = KvDataMgr::getInstance();
  // Money and stones are taken off before the item is looked up, so they are booked even when the
  // item is no longer found.
  data->updateRoleInfoByType(ValueType::Money, -std::int64_t(price_));
  for (const std::uint64_t stone : pendingStones_) data->removeCards(stone);
  pendingStones_.clear();
  KvServerBaseItemInfo* item = data->getEquip(itemServerId_);
  if (item == nullptr) return;
  // The difference is worked out while the record still has its old rank. Raising the rank first
  // would give the formula another starting point.
  addToRole(KvServerAlgUtil::getEquipDiffAfterStrenthen(item, roleJob()));
  item->setStrengthenRank(item->getStrengthenRank() + 1);
}

void KvQiangHuaController::advanceCB() {
  KvDataMgr* data = KvDataMgr::getInstance();
  for (const std::uint64_t stone : pendingStones_) data->removeCards(stone);
  pendingStones_.clear();
  KvServerBaseItemInfo* item = data->getEquip(itemServerId_);
  if (item == nullptr) return;
  const KvItemDetailInfo* detail = data->getItemDetailInfoByID(item);
  if (detail == nullptr) return;
  // As with the rank, the difference is taken before the local id changes. `detail` was also
  // looked up under the old id, which is what leads to the goal.
  addToRole(KvServerAlgUtil::getEquipDiffAfterEvolve(item, roleJob()));
  item->setItemLocalID(detail->getItemLocalEvolveGoalId());
}
