/*
 * Turns two screen events into requests and applies the replies to the player's local data. An
 * event enters through `handEventArgs`, which sends a request or, when the list of taken rewards
 * is already held, answers at once. Replies arrive in `updateUI`, which picks the callback by
 * message id. The two halves of taking a reward are linked by `level_`: the request stores it, and
 * the reply credits and marks that level. The screen is notified last, after the data has changed.
 */
#include "store/vip/vip_controller.h"

#include <vector>

#include "app/scene_mgr.h"
#include "data/data_mgr.h"
#include "data/message_ids.h"
#include "ui/sound.h"
#include "ui/text.h"

KvVipController* KvVipController::create() { return engine::makeWith<KvVipController>(&KvVipController::initDefault); }

void KvVipController::handEventArgs(int event, KvMessageCB* sender, const KvEventArgs& args) {
  setSender(sender);
  switch (event) {
    case msg::VipInfo:
      loadRewards();
      break;
    case msg::VipReward:
      takeReward(args.get<int>(0, -1));
      break;
    default:
      break;
  }
}

// An empty list counts as not loaded yet, so it is requested again on the next event.
void KvVipController::loadRewards() {
  const KvRoleInfo* role = data().getMyRoleInfo();
  // The list is asked for once; afterwards it is kept up to date here.
  if (role && !role->getMyVipReward().empty()) {
    notifyUI(msg::VipInfo, "");
    return;
  }
  send(msg::VipInfo, engine::JsonObject{});
}

// The card bag is checked first, so with both bags full only the card popup appears. `level_`
// changes only when a request goes out; a refused try leaves it alone for a reply still on its
// way.
void KvVipController::takeReward(int level) {
  if (!data().isCardPackageEmpty(1)) {
    offerRoom(text("str_card_package_full", "卡包快满了,请先去清理!"), true);
    return;
  }
  if (!data().isEquipPackageEmpty(1)) {
    offerRoom(text("str_equip_package_full", "装备包裹快满了，请先去清理!"), false);
    return;
  }
  level_ = level;
  send(msg::VipReward, engine::JsonObject{{"vipLevel", level}});
}

void KvVipController::offerRoom(const std::string& message, bool cards) {
  confirm(message, [this, cards] {
    // The VIP screen goes, and this controller with it once the popup's call has returned.
    if (engine::Node* screen = getParent()) screen->removeFromParent();
    if (cards) {
      KvSceneMgr::showShenJi(nullptr);
    } else {
      KvSceneMgr::showEquip(nullptr);
    }
  });
}

void KvVipController::updateUI(int messageId, const std::string& /*text*/) {
  if (messageId != msg::VipInfo && messageId != msg::VipReward) return;
  // Any result but Ok stops here, so nothing is credited or marked as taken.
  if (standardParseStringByMessageID(messageId) != KvRequest::Ok) return;
  if (messageId == msg::VipInfo) {
    rewardsCB();
  } else {
    rewardCB();
  }
}

void KvVipController::rewardsCB() {
  std::vector<std::int32_t> taken;
  for (const engine::JsonView& state : getLastReplyData()["state"].elements()) taken.push_back(state.asInt());
  if (KvRoleInfo* role = data().getMyRoleInfo()) role->setMyVipReward(std::move(taken));
  notifyUI(msg::VipInfo, "");
}

void KvVipController::rewardCB() {
  KvSound::getInstance()->playSfx(KvSound::SfxGetThing);
  const engine::JsonView& reply = getLastReplyData();
  // A reply without a card, or whose card is unreadable, adds none.
  if (!reply.isNull() && reply["cardId"].asInt() > 0)
    data().addCards(reply["pkgId"].asUInt64(), reply["cardId"].asInt());
  // The amounts come from the local table row of the requested level; the reply itself brings only
  // the card.
  if (const KvVipInfo* row = data().getVipInfo(level_)) {
    data().updateRoleInfoByType(ValueType::Money, row->getVipCoinGet());
    data().updateRoleInfoByType(ValueType::Gem, row->getVipGemGet());
    data().updateRoleInfoByType(ValueType::BroadNumber, row->getVipBroadGet());
    data().updateRoleInfoByType(ValueType::CardTotalPackageSize, row->getVipCardPkgSizeGet());
    data().updateRoleInfoByType(ValueType::EquipTotalPackageSize, row->getVipEquipPkgSizeGet());
  }
  toast(text("str_store_vip_get_success", "领取成功!"));
  // Entry n stands for level n, so level 3 sets entry 3 to 1. This comes before the notification
  // so that a screen reading the list then finds the reward taken.
  if (KvRoleInfo* role = data().getMyRoleInfo()) {
    std::vector<std::int32_t> taken = role->getMyVipReward();
    // Levels beyond the list's end stay unlisted.
    if (level_ >= 0 && static_cast<std::size_t>(level_) < taken.size()) {
      taken[static_cast<std::size_t>(level_)] = 1;
      role->setMyVipReward(std::move(taken));
    }
  }
  notifyUI(msg::VipReward, "");
}
