/*
 * Turns the hire screen's events into requests for offers and hires, and applies good replies to
 * the shared player data. An event enters through handEventArgs, passes local checks and, where
 * something is paid, a confirmation; the reply comes back through updateUI to offersCB or hireCB.
 * What a request will cost or change is kept in members from the moment of asking, since the
 * replies are booked from those members. Both callbacks change the data first and notify the
 * screen afterwards, so that it redraws from current values.
 */
#include "growth/hire/employ_controller.h"

#include <algorithm>

#include "app/scene_mgr.h"
#include "data/data_mgr.h"
#include "data/records/item_detail_info.h"
#include "quests/guide_helper.h"
#include "ui/global_timer.h"
#include "ui/popups/confirm_pop_up.h"
#include "ui/sound.h"
#include "ui/text.h"

namespace {

/// The daily values are not known yet.
constexpr std::int32_t kUnknown = -9999;

}  // namespace

KvEmployController* KvEmployController::create() {
  return engine::makeWith<KvEmployController>(&KvEmployController::initDefault);
}

KvEmployController::~KvEmployController() = default;

void KvEmployController::handEventArgs(int event, KvMessageCB* sender, const KvEventArgs& args) {
  setSender(sender);
  switch (event) {
    case msg::HireOffers:
      open();
      break;
    case kRefresh:
      refresh();
      break;
    case msg::Hire:
      hire(args.get<std::uint64_t>(0));
      break;
    default:
      break;
  }
}

// Shows a stored offer at once when the free times are known and the offer is not null; otherwise
// asks for one. The gem change is zeroed first, so a reply to this request costs the role nothing.
void KvEmployController::open() {
  gemChange_ = 0;
  const KvEmployInfo* employ = data().getMyEmployInfo();
  if (data().getMyDailyResetInfo()->getMyEmployFreeTimes() != kUnknown && employ &&
      !employ->getMyEmployerData().isNull()) {
    notifyUI(msg::HireOffers, "");
    return;
  }
  send(msg::HireOffers, engine::JsonObject());
}

void KvEmployController::refresh() {
  const KvRoleInfo* role = data().getMyRoleInfo();
  const int price = role->getMyHireRefreshPrice();
  // Noted before the request because offersCB books this member, not a price from the reply. With
  // a price of 20 and 45 seconds of freeze left it stays -20 and a confirmation follows; with 0
  // seconds left it goes back to 0 and the request is sent with pay 0.
  gemChange_ = -price;
  const KvEmployInfo* employ = data().getMyEmployInfo();
  if (!employ || employ->getMyFrozeTime() < 1) {
    gemChange_ = 0;
    send(msg::HireOffers, {{"pay", 0}});
    return;
  }
  confirm(text("str_hint_arena_froze_gem", "刷新冻结中，花费%d宝石解冻?", price), [this] { sendRefresh(); });
}

void KvEmployController::sendRefresh() {
  const KvRoleInfo* role = data().getMyRoleInfo();
  // Gems and price are read again here, since both may have changed while the confirmation was
  // open.
  if (role->getMyGem() < role->getMyHireRefreshPrice()) {
    refuse(text("str_hint_nogem", "宝石不足!"));
    return;
  }
  send(msg::HireOffers, {{"pay", 1}});
}

void KvEmployController::hire(std::uint64_t index) {
  const KvEmployInfo* employ = data().getMyEmployInfo();
  if (!employ) return;
  const engine::JsonView offer = employ->getMyEmployerData();
  // Without an offer, outside it, or for a hero that the table lacks (no price), nothing happens.
  if (offer.isNull() || index >= static_cast<std::uint64_t>(offer.size())) return;
  const engine::JsonView row = offer[index];
  // The hero is assembled from the offer row now, because the hire reply is only asked for its id;
  // hireCB adds this same object to the hired heroes.
  engine::Ref<KvServerBaseItemInfo> hero = KvServerBaseItemInfo::create();
  hero->setItemServerColor(row["color"].asInt());
  hero->setItemServerJob(row["job"].asInt());
  hero->setItemServerNickName(row["nickname"].asString());
  hero->setItemServerRank(row["level"].asInt());
  hero->setItemServerSkill01(row["skill"][0]["skillId"].asInt());
  hero->setItemServerTec(row["skill"][0]["tec"].asInt());
  hero->setItemServerSkill02(row["skill"][1]["skillId"].asInt());
  hero->setItemServerTec1(row["skill"][1]["tec"].asInt());
  hero->setItemServerType(ItemType::HiredHero);
  const KvItemDetailInfo* detail = data().getItemDetailInfoByID(hero);
  if (!detail) return;
  rowIndex_ = static_cast<int>(index);
  freeTimes_ = data().getMyDailyResetInfo()->getMyEmployFreeTimes();
  hero_ = hero;
  price_ = detail->getItemLocalHirePrice();

  if (freeTimes_ < 1) {
    confirm(text("str_hint_employ_notimes", "今日雇佣次数已用完,提升VIP等级可以增加雇佣次数"), [this] {
      // The screen goes; this controller goes with it once the call returns.
      const engine::Ref<KvEmployController> self = this;
      if (engine::Node* screen = getParent()) screen->removeFromParent();
      KvSceneMgr::showVip();
    });
  } else {
    // The id is copied out of the row so that the confirmed request names this hero even if the
    // stored offer has been replaced by then.
    const std::uint64_t hireId = row["id"].asUInt64();
    confirm(text("str_hint_employ_money", "今日剩余雇佣次数%d,雇佣需要花费%d金币", freeTimes_, price_),
            [this, hireId] { sendHire(hireId); });
  }
  KvRookieGuideHelper::getInstance()->checkGroup();
}

void KvEmployController::sendHire(std::uint64_t hireId) {
  KvRookieGuideHelper::getInstance()->clean();
  // The clamp keeps a negative price from wrapping in the unsigned comparison: -1 would become the
  // largest 64-bit value and no role could pay it.
  if (data().getMyRoleInfo()->getMyMoney() < static_cast<std::uint64_t>(std::max(0, price_))) {
    refuse(text("str_hint_nomoney", "金币不足!"));
    return;
  }
  send(msg::Hire, {{"hireId", hireId}});
}

void KvEmployController::updateUI(int messageId, const std::string& /*text*/) {
  if (messageId != msg::HireOffers && messageId != msg::Hire) return;
  // A reply that does not parse as Ok stops here, before either callback touches the data.
  if (standardParseStringByMessageID(messageId) != KvRequest::Ok) return;
  if (messageId == msg::HireOffers) {
    offersCB(getLastReplyData());
  } else {
    hireCB(getLastReplyData());
  }
}

void KvEmployController::offersCB(const engine::JsonView& reply) {
  KvSound::getInstance()->playSfx(KvSound::SfxGetThing);
  KvDataMgr& mgr = data();
  mgr.getMyDailyResetInfo()->setMyEmployFreeTimes(reply["times"].asInt());
  if (KvEmployInfo* employ = mgr.getMyEmployInfo()) {
    // Row indices refer to one offer, so the hired rows of the previous offer are dropped together
    // with it.
    employ->setMyEmployedListIndex({});
    employ->setMyFrozeTime(kFreezeSeconds);
    employ->setMyEmployerData(reply["list"]);
  }
  mgr.updateRoleInfoByType(ValueType::Gem, gemChange_);
  notifyUI(msg::HireOffers, "");
  KvGlobalTimer::getInstance()->sendTimerEvent(KvGlobalTimer::EmployCountdown, 0);
  mgr.removeMessageDataByID(msg::HireOffers);
}

void KvEmployController::hireCB(const engine::JsonView& reply) {
  KvSound::getInstance()->playSfx(KvSound::SfxGetThing);
  KvDataMgr& mgr = data();
  // Uses the count and price noted in hire(): with 3 times left and a price of 500, the count
  // becomes 2 and the money drops by 500.
  if (freeTimes_ > 0) {
    mgr.getMyDailyResetInfo()->setMyEmployFreeTimes(freeTimes_ - 1);
    mgr.updateRoleInfoByType(ValueType::Money, -static_cast<std::int64_t>(price_));
  }
  if (hero_) {
    hero_->setItemServerID(reply["id"].asUInt64());
    mgr.addEmployers(hero_);
  }
  if (KvEmployInfo* employ = mgr.getMyEmployInfo()) {
    std::vector<std::int32_t> hired = employ->getMyEmployedListIndex();
    hired.push_back(rowIndex_);
    employ->setMyEmployedListIndex(std::move(hired));
  }
  toast(text("str_store_emplpy_success", "雇佣成功!"));
  notifyUI(msg::Hire, "");
  mgr.removeMessageDataByID(msg::Hire);
}
