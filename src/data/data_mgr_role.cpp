/*
 * Applies changes to the player's role record and tells listeners about them. updateRoleInfoByType
 * picks a setter by value type, writes to MyRoleInfo_ and, for the types that have one, posts the
 * matching refresh name to the notification center. updateVipDetail builds on it for a purchase
 * reply: it shows a message, copies the new daily limits into MyDailyResetInfo_ when the VIP level
 * differs, and only then writes gems, level and experience.
 */
#include <limits>

#include "app/scene_mgr.h"
#include "data/data_mgr.h"
#include "data/refresh_names.h"
#include "framework/facade.h"
#include "platform/engine/core/notification_center.h"
#include "platform/engine/scene/node.h"
#include "ui/popups/confirm_pop_up.h"
#include "ui/popups/pop_up.h"
#include "ui/text.h"

namespace {

// Gold never goes below 0 nor wraps past the top.
std::uint64_t addGold(std::uint64_t gold, std::int64_t amount) {
  if (amount < 0) {
    // Negating the smallest int64 would overflow, so its size, 2^63, is written out. With gold
    // 100, an amount of -150 gives 0 and one of -30 gives 70.
    const std::uint64_t spent = amount == std::numeric_limits<std::int64_t>::min()
                                    ? std::uint64_t(1) << 63
                                    : static_cast<std::uint64_t>(-amount);
    return spent >= gold ? 0 : gold - spent;
  }
  const auto gained = static_cast<std::uint64_t>(amount);
  // The room left is compared before adding, because the unsigned sum would wrap. With gold 5
  // below the top and 10 gained, 10 > 5, so the result is the top.
  return gained > std::numeric_limits<std::uint64_t>::max() - gold ? std::numeric_limits<std::uint64_t>::max()
                                                                   : gold + gained;
}

void post(const char* name) { engine::notifications().post(name); }

}  // namespace

// The absolute flag chooses between replacing and adding only for gems, money, attack, defence and
// HP. The energy, package size and BroadNumber cases add whatever the flag says, and the cases
// from VipLevel down replace. MyRoleInfo_ must be set before the call.
void KvDataMgr::updateRoleInfoByType(ValueType type, std::int64_t amount, bool absolute) {
  KvRoleInfo* role = MyRoleInfo_;
  // Every field but the gold is 32-bit.
  const auto value = static_cast<std::int32_t>(amount);
  switch (type) {
    case ValueType::Gem:
      if (absolute) {
        role->setMyGem(value);
      } else {
        // A change of zero leaves before the post, so no refresh goes out; an absolute 0 is still
        // stored and posted.
        if (amount == 0) return;
        role->setMyGem(role->getMyGem() + value);
      }
      post(refresh::Gem);
      break;
    case ValueType::Money:
      if (absolute) {
        // Cast straight to unsigned, -1 would become the largest gold value, so a negative total
        // is stored as 0.
        role->setMyMoney(amount < 0 ? 0 : static_cast<std::uint64_t>(amount));
      } else {
        if (amount == 0) return;
        role->setMyMoney(addGold(role->getMyMoney(), amount));
      }
      post(refresh::Gold);
      break;
    case ValueType::Atk:
      role->setMyAtk(absolute ? value : role->getMyAtk() + value);
      post(refresh::Atk);
      break;
    case ValueType::Def:
      role->setMyDef(absolute ? value : role->getMyDef() + value);
      post(refresh::Def);
      break;
    case ValueType::HP:
      role->setMyHP(absolute ? value : role->getMyHP() + value);
      post(refresh::Hp);
      break;
    case ValueType::CurEnergy:
      role->setMyCurEnergy(role->getMyCurEnergy() + value);
      post(refresh::Energy);
      break;
    case ValueType::MaxEnergy:
      role->setMyMaxEnergy(role->getMyMaxEnergy() + value);
      post(refresh::Energy);
      break;
    // Package sizes change without a post, so whatever displays them has to read the role again by
    // itself.
    case ValueType::EquipTotalPackageSize:
      role->setMyEquipTotalPackageSize(role->getMyEquipTotalPackageSize() + value);
      break;
    case ValueType::CardTotalPackageSize:
      role->setMyCardTotalPackageSize(role->getMyCardTotalPackageSize() + value);
      break;
    case ValueType::BroadNumber: {
      const long current = role->getMyBroadNumber();
      // A stored -9999 counts as 0 before adding: with an amount of 3, -9999 becomes 3 and 5
      // becomes 8.
      role->setMyBroadNumber((current == -9999 ? 0 : current) + value);
      break;
    }
    case ValueType::VipLevel:
      role->setMyVipLevel(value);
      post(refresh::Vip);
      break;
    case ValueType::VipExp:
      role->setMyVipExp(value);
      post(refresh::Vip);
      break;
    case ValueType::HeroLevel:
      role->setMyHeroLevel(value);
      // Experience is cleared on reaching 30 levels per colour step: with colour 3, level 90 sets
      // it to 0 and level 89 leaves it alone.
      if (value == role->getMycolor() * 30) role->setMyCurExp(0);
      post(refresh::Level);
      break;
    case ValueType::CurExp:
      role->setMyCurExp(value);
      post(refresh::HeroExp);
      break;
    case ValueType::Skill01:
      role->setMySkill01(value);
      post(refresh::Skill);
      break;
    case ValueType::Skill02:
      role->setMySkill02(value);
      post(refresh::Skill);
      break;
    case ValueType::UnReadMailNum:
      role->setUnReadMailNum(value);
      post(refresh::UnreadMail);
      break;
  }
}

void KvDataMgr::updateVipDetail(const engine::JsonView& reply, engine::Node* node) {
  const int vipLevel = reply["vipLevel"].asInt();
  const int vipCurExp = reply["vipCurExp"].asInt();
  const int gems = reply["gem"].asInt();
  // The role still holds the old level here, because the new one is written at the end. Moving
  // that write up would make this test true for every reply.
  if (MyRoleInfo_->getMyVipLevel() == vipLevel) {
    KvPopUp::show(text("str_purchase_gem_get", "充值成功,获得宝石%d!", gems));
  } else {
    // A VIP rise refills the daily counters as the server does; an unreadable VIP table leaves them.
    if (KvVipInfo* vip = getVipInfo(vipLevel)) {
      const std::vector<int>& limits = vip->DailyLimits;
      KvDailyResetInfo* daily = MyDailyResetInfo_;
      // The indexes follow the order of LimitKeys in getVipInfo, so a key moved there must be
      // moved here too.
      daily->setDailyBuyTiliTimes(limits[0]);
      daily->setDailyBuyCard740(limits[1]);
      daily->setDailyBuyCard741(limits[2]);
      daily->setDailyBuyCard745(limits[3]);
      daily->setDailyBuyCard746(limits[4]);
      daily->setDailyBuyCard769(limits[5]);
      daily->setDailyBuyCard770(limits[6]);
      daily->setDailyBuyCard779(limits[7]);
      daily->setDailyBuyCard780(limits[8]);
      daily->setDailyBuyCard781(limits[9]);
      daily->setDailyBuyCard782(limits[10]);
      daily->setDailyRandomCardTimes(limits[11]);
      daily->setskillPayTimes(limits[12]);
      daily->setlotteryPayTimes(limits[13]);
      if (KORVE::Facade* facade = KORVE::Facade::getInstance()) {
        // The payload is the address of a local and is valid only inside this block; a receiver
        // that needs the number later has to copy it.
        auto lotteryTimes = static_cast<unsigned>(limits[13]);
        facade->sendNotification("V2M_ServerMessage_24_Expired", &lotteryTimes, "");
      }
      daily->setMyEmployFreeTimes(limits[14]);
      daily->setMyArenaFreeTimes(limits[15]);
    }
    // The dialog keeps the screen that asked alive until it is answered.
    const engine::Ref<engine::Node> asker = node;
    if (KvConfirmPopUp* popup = KvConfirmPopUp::create()) {
      popup
          ->setMessage(text("str_purchase_vip_get",
                            "充值成功,获得宝石%d!当前的VIP等级提升为VIP%d,请去VIP查看获得的特权和领取赠送的奖励!", gems,
                            vipLevel))
          ->setOnOkListener([asker] {
            // The asker can be null or already off its parent when the player answers; then only
            // the VIP screen is opened.
            if (asker && asker->getParent()) asker->removeFromParent();
            KvSceneMgr::showVip();
          })
          ->setOnCancleListener([] {})
          ->show();
    }
  }
  // The reply's gems are an amount to add, while level and experience are totals: their cases
  // replace the stored value even though false is passed.
  updateRoleInfoByType(ValueType::Gem, gems, false);
  updateRoleInfoByType(ValueType::VipLevel, vipLevel, false);
  updateRoleInfoByType(ValueType::VipExp, vipCurExp, false);
  MyPurchaseInfo_->setFirstTable(0);
}
