/*
 * Turns the compound screen's events into server requests and applies good replies to the player's
 * data. An event enters through handEventArgs; starting and finishing look up the fragment, ask
 * the player to confirm and then send. What a reply callback needs later, such as the package id,
 * the price and the goal card, waits in members between the request and its reply. Each callback
 * changes the data first and notifies the screen last, so the screen reads the new state.
 */
#include "growth/compound/compound_controller.h"

#include "data/data_mgr.h"
#include "data/records/player_state.h"
#include "data/records/role_info.h"
#include "quests/guide_helper.h"
#include "ui/text.h"

namespace {

/// The fragment as a card record: its card id (the low 32 bits of the argument) under its package id.
engine::Ref<KvServerBaseItemInfo> fragmentOf(std::uint64_t packageId, int cardId) {
  engine::Ref<KvServerBaseItemInfo> item = KvServerBaseItemInfo::create();
  item->setItemServerType(ItemType::Card);
  item->setItemLocalID(cardId);
  item->setItemServerID(packageId);
  return item;
}

}  // namespace

KvCompoundController* KvCompoundController::create() {
  return engine::makeWith<KvCompoundController>(&KvCompoundController::initDefault);
}

KvCompoundController::~KvCompoundController() = default;

// Events 18 and 280 send the same request and differ in the flag that picks the id of the later
// notification. Their branches use neither argument.
void KvCompoundController::handEventArgs(int event, KvMessageCB* sender, const KvEventArgs& args) {
  setSender(sender);
  const std::uint64_t packageId = args.get<std::uint64_t>(0);
  const int cardId = static_cast<int>(static_cast<std::uint32_t>(args.get<std::uint64_t>(1)));
  switch (event) {
    case kReAsk:
      ask(true);
      break;
    case msg::CompoundList:
      ask(false);
      break;
    case msg::Compound:
      start(packageId, cardId);
      break;
    case msg::CompoundSpeedUp:
      finishNow(packageId, cardId);
      break;
    default:
      break;
  }
}

void KvCompoundController::ask(bool reAsk) {
  reAsk_ = reAsk;
  send(msg::CompoundList, engine::JsonObject());
}

// Counts the fragments before asking, but checks the coins after the player agrees, since the
// balance may change while the question is open. With 4 needed, 3 owned are refused and 4 go on to
// the question.
void KvCompoundController::start(std::uint64_t packageId, int cardId) {
  engine::Ref<KvServerBaseItemInfo> fragment = fragmentOf(packageId, cardId);
  const int owned = data().getFragmentNumber(fragment);
  // A card id that the table lacks has nothing to compound into.
  const KvItemDetailInfo* detail = data().getItemDetailInfoByID(fragment);
  if (detail == nullptr) return;
  if (owned < detail->getItemLocalCompoundNum()) {
    refuse(text("str_hint_hecheng_number_no", "碎片数量不足，无法合成!"));
    return;
  }
  goalId_ = detail->getItemLocalCompoundGoalId();
  const int coin = detail->getItemLocalCompoundCoin();
  const int gem = detail->getItemLocalCompoundGem();
  confirm(text("str_hint_compound_money", "合成需要花费%d金币,确定合成吗?", coin), [this, packageId, coin, gem] {
    const KvRoleInfo* role = data().getMyRoleInfo();
    if (role == nullptr || role->getMyMoney() < static_cast<std::uint64_t>(coin)) {
      refuse(text("str_hint_nomoney", "金币不足!"));
      return;
    }
    KvRookieGuideHelper::getInstance()->clean();
    // Kept for startCB, which takes the package id and the price from these members and not from
    // the reply.
    packageId_ = packageId;
    coinCost_ = coin;
    gemCost_ = gem;
    send(msg::Compound, {{"pkgId", packageId}});
  });
  KvRookieGuideHelper::getInstance()->checkGroup();
}

// A card id without a table row ends silently, as in start. The gems are checked at confirmation,
// and a balance equal to the price is enough.
void KvCompoundController::finishNow(std::uint64_t packageId, int cardId) {
  engine::Ref<KvServerBaseItemInfo> fragment = fragmentOf(packageId, cardId);
  const KvItemDetailInfo* detail = data().getItemDetailInfoByID(fragment);
  if (detail == nullptr) return;
  const int gem = detail->getItemLocalCompoundGem();
  const int goal = detail->getItemLocalCompoundGoalId();
  confirm(text("str_hint_compund_gem", "花费%d宝石立即完成合成?", gem), [this, packageId, gem, goal] {
    const KvRoleInfo* role = data().getMyRoleInfo();
    if (role == nullptr || role->getMyGem() < gem) {
      refuse(text("str_hint_nogem", "宝石不足!"));
      return;
    }
    packageId_ = packageId;
    gemCost_ = gem;
    goalId_ = goal;
    send(msg::CompoundSpeedUp, {{"pkgId", packageId}});
  });
}

void KvCompoundController::updateUI(int messageId, const std::string& /*text*/) {
  if (messageId != msg::CompoundList && messageId != msg::Compound && messageId != msg::CompoundSpeedUp) return;
  // Any result but Ok ends here, so a failed request moves no card and charges nothing.
  if (standardParseStringByMessageID(messageId) != KvRequest::Ok) return;
  const engine::JsonView& reply = getLastReplyData();
  switch (messageId) {
    case msg::CompoundList:
      listCB(reply);
      break;
    case msg::Compound:
      startCB(reply);
      break;
    default:
      finishCB();
      break;
  }
  data().removeMessageDataByID(messageId);
}

void KvCompoundController::listCB(const engine::JsonView& reply) {
  engine::Ref<KvCompoundUIData> record = KvCompoundUIData::create();
  // The server sends one running compound at most; of several rows the last one holds.
  const engine::JsonView list = reply["list"];
  for (int i = 0; i < int(list.size()); ++i) {
    record->setCompoundingCardID(list[i]["cardId"].asInt());
    record->setCompoundingPkgID(list[i]["pkgId"].asUInt64());
    record->setCompoundingLeftTime(list[i]["left"].asDouble());
  }
  // Replaces the stored record even when the list is empty, so a compound that has ended does not
  // linger in the data.
  data().setMyCompoundData(record);
  if (reAsk_) {
    notifyUI(kReAsk, "");
    return;
  }
  KvRookieGuideHelper::getInstance()->checkGroup();
  notifyUI(msg::CompoundList, "");
}

void KvCompoundController::startCB(const engine::JsonView& reply) {
  const engine::JsonView list = reply["list"];
  for (int i = 0; i < int(list.size()); ++i) data().removeCards(list[i].asUInt64());
  data().setCardState(packageId_, ItemState::Compounding);
  // The cast comes before the minus, so the negation is done in 64 bits: a price of 500 becomes a
  // change of -500.
  data().updateRoleInfoByType(ValueType::Money, -std::int64_t(coinCost_), false);
  notifyUI(msg::Compound, "");
}

void KvCompoundController::finishCB() {
  // The goal card takes over the fragment's package id, so the removal comes first; in the reverse
  // order it would name the new card.
  data().removeCards(packageId_);
  data().addCards(packageId_, goalId_);
  data().updateRoleInfoByType(ValueType::Gem, -std::int64_t(gemCost_), false);
  notifyUI(msg::CompoundSpeedUp, "");
}
