/*
 * Carries out the arena's requests: entering and refreshing, fights, the reward, and a rival's
 * formation and equipment. An event from the screen is answered at once when the arena record
 * already holds the data, and otherwise sent to the server. The reply comes back through updateUI,
 * which parses it and hands it to a callback that updates the record and then notifies the screen.
 * rivalId_, rivalCardId_ and paidRefresh_ carry what was asked for over to the reply. A new entry
 * reply empties the stored formations and equipment.
 */
#include "arena/arena_controller.h"

#include <algorithm>

#include "app/scene_mgr.h"
#include "battle/fight/battle_layer.h"
#include "data/data_mgr.h"
#include "data/message_ids.h"
#include "data/records/arena_info.h"
#include "data/records/daily_reset_info.h"
#include "data/sentinels.h"
#include "growth/detail/card_detail.h"
#include "platform/engine/core/random.h"
#include "ui/global_timer.h"
#include "ui/popups/confirm_pop_up.h"
#include "ui/sound.h"
#include "ui/text.h"

namespace {

/// The seconds before a free refresh of the rival list is allowed again, from every 360 reply.
constexpr int kFreezeSeconds = 180;
/// Fight backgrounds "battle_%d.jpg" an arena fight draws from.
constexpr int kBackgrounds = 17;

KvArenaInfo* arena() { return KvDataMgr::getInstance()->getMyArenaInfo(); }

// NotSent stands for a missing daily record, which lets enter() tell that the count still has to
// be requested.
int freeFights() {
  const KvDailyResetInfo* daily = KvDataMgr::getInstance()->getMyDailyResetInfo();
  return daily ? daily->getMyArenaFreeTimes() : NotSent;
}

// Read again for the question, the check of the gems and the charge; 0 without role data.
int refreshPrice() {
  const KvRoleInfo* role = KvDataMgr::getInstance()->getMyRoleInfo();
  return role ? role->getMyArenaRefreshPrice() : 0;
}

/// Takes the arena screen off the hub (the controller goes with it) and then opens another screen.
template <class Open>
void leaveFor(engine::Node* screen, Open open) {
  // Removing the screen can destroy it and the controller with it, so this reference keeps it
  // alive until open() has returned. With a null screen the other one simply opens.
  const engine::Ref<engine::Node> keep = screen;
  if (keep && keep->getParent()) keep->removeFromParent();
  open();
}

/// A piece of equipment of a rival, as the replies 364 and 107 give it.
KvServerBaseItemInfo* rivalEquip(const engine::JsonView& row) {
  KvServerBaseItemInfo* item = KvServerBaseItemInfo::create();
  item->setItemServerState(ItemState::Idle);
  item->setItemServerType(ItemType::Equipment);
  item->setItemLocalID(row["equipId"].asInt());
  // The reply counts levels from 1 and the item from 0: level 1 is stored as 0 and level 5 as 4.
  item->setStrengthenRank(row["level"].asInt() - 1);
  return item;
}

/// One place of a rival's formation from reply 363.
KvServerBaseItemInfo* formationPlace(const engine::JsonView& row) {
  KvServerBaseItemInfo* item = KvServerBaseItemInfo::create();
  item->setItemServerState(ItemState::Idle);
  // Read as signed, because the special places have ids of 0 and below: 0 is the rival's own hero,
  // -1 an open slot and -2 a locked one.
  const std::int64_t id = row["id"].asInt64();
  if (id == 0) {
    item->setItemServerType(ItemType::OwnHero);
    item->setItemServerID(0);
  } else if (id == -1) {
    item->setItemServerState(ItemState::OpenSlot);
    // The item's id is unsigned, so -1 is stored as 18446744073709551615 and -2 as one less.
    item->setItemServerID(static_cast<std::uint64_t>(-1));
  } else if (id == -2) {
    item->setItemServerState(ItemState::LockedSlot);
    item->setItemServerID(static_cast<std::uint64_t>(-2));
  } else if (id >= 1) {
    item->setItemServerID(row["id"].asUInt64());
    // A card is described by its local id, level and tec; a hired hero brings nickname, job and
    // colour in the reply itself.
    if (row["type"].asInt() == 0) {
      item->setItemServerType(ItemType::Card);
      item->setItemLocalID(row["cardId"].asInt());
      item->setItemServerRank(row["level"].asInt());
      item->setItemServerTec(row["tec"].asInt());
    } else {
      item->setItemServerType(ItemType::HiredHero);
      item->setItemServerNickName(row["nickname"].asString());
      item->setItemServerJob(row["job"].asInt());
      item->setItemServerColor(row["color"].asInt());
      item->setItemServerRank(row["level"].asInt());
    }
  }
  // Set for every kind of place, empty slots included.
  item->setItemServerPos(row["pos"].asInt());
  return item;
}

}  // namespace

KvArenaController* KvArenaController::create() {
  return engine::makeWith<KvArenaController>(&KvArenaController::initDefault);
}

KvArenaController::~KvArenaController() = default;

void KvArenaController::handEventArgs(int event, KvMessageCB* sender, const KvEventArgs& args) {
  // Stored on each event, so that showCardDetail can later close the screen the event came from.
  setSender(sender);
  switch (event) {
    case EventRefresh:
      refresh();
      break;
    case msg::WornEquips:
      rivalCardId_ = args.get<std::uint64_t>(0);
      askCardEquipment();
      break;
    case msg::ArenaEnter:
      enter();
      break;
    case msg::ArenaFight:
      rivalId_ = args.get<int>(0);
      fight();
      break;
    case msg::ArenaReward:
      takeReward();
      break;
    case msg::RivalFormation:
      rivalId_ = args.get<int>(0);
      askFormation();
      break;
    case msg::RivalEquips:
      // Takes no argument: the rival is the one whose formation was asked for before.
      askEquipment();
      break;
    default:
      break;
  }
}

// Answers from the record when the fight count and both lists are there, which spares a request on
// reopening the screen; if one is absent, all are requested together.
void KvArenaController::enter() {
  paidRefresh_ = false;
  const KvArenaInfo* info = arena();
  if (info && freeFights() != NotSent && !info->getMyEnemyData().isNull() && !info->getTopTenData().isNull()) {
    notifyUI(msg::ArenaEnter, "");
    return;
  }
  send(msg::ArenaEnter, {});
}

// Free when the freeze is over or nothing is known of it. During the freeze it asks the player
// first, naming the price.
void KvArenaController::refresh() {
  const KvArenaInfo* info = arena();
  if (!info || info->getMyFrozeTime() <= 0) {
    send(msg::ArenaEnter, {{"pay", 0}});
    return;
  }
  confirm(text("str_hint_arena_froze_gem", "刷新冻结中，花费%d宝石解冻?", refreshPrice()), [this] {
    const KvRoleInfo* role = data().getMyRoleInfo();
    // Checked when the player agrees, not when the question appears, so gems spent in between
    // count. At a price of 20, 19 gems are refused and 20 are enough.
    if (!role || role->getMyGem() < refreshPrice()) {
      refuse(text("str_hint_nogem", "no enough gem"));
      return;
    }
    // Remembered until the reply, because the gems are taken off in enterCB once the server has
    // accepted.
    paidRefresh_ = true;
    send(msg::ArenaEnter, {{"pay", 1}});
  });
}

void KvArenaController::fight() {
  const int left = freeFights();
  if (left < 1) {
    // The popup holds the screen weakly and so does not keep it alive. If the screen has gone by
    // the time of the answer, the VIP screen still opens.
    confirm(text("str_hint_arena_notimes", "buy vip level"), [screen = engine::WeakRef<engine::Node>(getParent())] {
      leaveFor(screen.lock().get(), [] { KvSceneMgr::showVip(); });
    });
    return;
  }
  confirm(text("str_hint_arena_times", "times %d", left), [this] {
    send(msg::ArenaFight, {{"pay", 0}, {"rivalId", rivalId_}});
  });
}

void KvArenaController::takeReward() {
  const KvArenaInfo* info = arena();
  // Asks the server while the stored value is 0; after a reward it is 1 and further touches end
  // here.
  if (!info || info->getMyReceive() != 0) return;
  send(msg::ArenaReward, {});
}

void KvArenaController::askFormation() {
  const KvArenaInfo* info = arena();
  // An empty formation counts as not stored and is requested again. The screen is notified just as
  // after a reply, so it needs no second path.
  if (info && !info->getEnemyMatix(rivalId_).empty()) {
    notifyUI(msg::RivalFormation, "");
    return;
  }
  send(msg::RivalFormation, {{"rivalId", rivalId_}});
}

void KvArenaController::askEquipment() {
  const KvArenaInfo* info = arena();
  if (info) {
    const auto found = info->enemyEquips.find(rivalId_);
    if (found != info->enemyEquips.end() && !found->second.empty()) {
      notifyUI(msg::RivalEquips, "");
      return;
    }
  }
  send(msg::RivalEquips, {{"rivalId", rivalId_}});
}

// Goes by the mark on the card and not by its list of equipment, so a card that wears nothing is
// not requested a second time.
void KvArenaController::askCardEquipment() {
  const KvArenaInfo* info = arena();
  if (info) {
    for (const auto& card : info->getEnemyMatix(rivalId_)) {
      if (card && card->getItemServerID() == rivalCardId_ && card->getEquipCached()) {
        showCardDetail();
        return;
      }
    }
  }
  send(msg::WornEquips, {{"pkgId", rivalCardId_}});
}

void KvArenaController::updateUI(int messageId, const std::string& /*text*/) {
  // Other messages end here, before they are parsed or removed from the store.
  switch (messageId) {
    case msg::ArenaEnter:
    case msg::ArenaFight:
    case msg::ArenaReward:
    case msg::RivalFormation:
    case msg::RivalEquips:
    case msg::WornEquips:
      break;
    default:
      return;
  }
  const bool accepted = standardParseStringByMessageID(messageId) == KvRequest::Ok;
  // A refused refresh charges nothing, and the next reply is not taken for it.
  if (messageId == msg::ArenaEnter) paidRefresh_ = paidRefresh_ && accepted;
  if (accepted) {
    switch (messageId) {
      case msg::ArenaEnter:
        enterCB();
        break;
      case msg::ArenaFight:
        fightCB();
        break;
      case msg::ArenaReward:
        rewardCB();
        break;
      case msg::RivalFormation:
        formationCB();
        break;
      case msg::RivalEquips:
        equipmentCB();
        break;
      // After the filter above, the id left for this branch is WornEquips.
      default:
        cardEquipmentCB();
        break;
    }
  }
  // Removed after the callbacks have run, and for refused replies as well.
  data().removeMessageDataByID(messageId);
}

void KvArenaController::enterCB() {
  KvSound::getInstance()->playSfx(KvSound::SfxGetThing);
  const engine::JsonView reply = getLastReplyData();
  KvArenaInfo* info = arena();
  if (!info) return;
  if (KvDailyResetInfo* daily = data().getMyDailyResetInfo()) daily->setMyArenaFreeTimes(reply["times"].asInt());
  info->setMyRanking(reply["ranking"].asInt());
  info->setMyReceive(reply["receive"].asInt());
  info->setMyFrozeTime(kFreezeSeconds);
  info->setMyRewardCoin(reply["award"]["coin"].asInt());
  info->setMyRewardGem(reply["award"]["gem"].asInt());
  info->setMyEnemyData(reply["list"]);
  info->setTopTenData(reply["lblist"]);
  // The reply brings new lists of rivals, so what was stored for the old ones is dropped and asked
  // for again when needed.
  info->enemyMatrices.clear();
  info->enemyEquips.clear();
  info->cardEquips.clear();
  KvGlobalTimer::getInstance()->sendTimerEvent(KvGlobalTimer::ArenaCountdown, 0);
  // Takes the price off the gems held locally, 20 as -20. The flag is then cleared, so that a
  // following free reply costs nothing.
  if (paidRefresh_) data().updateRoleInfoByType(ValueType::Gem, -refreshPrice());
  paidRefresh_ = false;
  // Comes last, because the screen reads the record as soon as it is notified.
  notifyUI(msg::ArenaEnter, "");
}

// Starts the battle from the reply. The local count drops by one first, from 3 to 2 for example;
// without a free fight left the reply is ignored.
void KvArenaController::fightCB() {
  KvDailyResetInfo* daily = data().getMyDailyResetInfo();
  if (!daily || daily->getMyArenaFreeTimes() <= 0) return;
  daily->setMyArenaFreeTimes(daily->getMyArenaFreeTimes() - 1);
  const engine::JsonView reply = getLastReplyData();
  const engine::JsonView fightData = reply["fightData"];
  KvBattleLayer* layer = KvBattleLayer::create();
  if (!layer) return;
  layer->setMatrixData(fightData["init"])->setStepData(fightData["step"])->setRoundData(fightData["round"]);
  layer->setCity(engine::randomInt(1, kBackgrounds));
  layer->setResultData(fightData["result"])->setDropData(reply["dropout"]);
  layer->setBattleType(KvBattleLayer::BATTLE_ARENA);
  layer->setShouldUpdateStar(false);
  // The battle may end after the arena screen has gone. The weak reference then gives null and the
  // result is dropped.
  layer->setOnResultDisappearListener([self = engine::WeakRef<KvArenaController>(this)](int result) {
    if (const engine::Ref<KvArenaController> controller = self.lock()) controller->updateFightResult(result);
  });
  layer->show(KvCardActionController::NormalFight);
}

void KvArenaController::updateFightResult(int result) {
  // Result 1 requests the arena data again without payment; its reply replaces ranking and lists
  // and starts the freeze anew. After another result they stay as they are.
  if (result == 1) send(msg::ArenaEnter, {{"pay", 0}});
}

// The popup is just a message: the amounts are credited and the reward marked as taken even if it
// cannot be made.
void KvArenaController::rewardCB() {
  KvSound::getInstance()->playSfx(KvSound::SfxGetThing);
  const engine::JsonView award = getLastReplyData()["award"];
  const int gem = award["gem"].asInt();
  const int coin = award["coin"].asInt();
  if (KvConfirmPopUp* popup = KvConfirmPopUp::create()) {
    popup->setMessage(text("str_hint_arena_reward", "已领取宝石%d金币%d排名越高每天可领取的奖励越高!", gem, coin))
        ->show();
  }
  if (KvArenaInfo* info = arena()) info->setMyReceive(1);
  data().updateRoleInfoByType(ValueType::Gem, gem);
  data().updateRoleInfoByType(ValueType::Money, coin);
  notifyUI(msg::ArenaReward, "");
}

void KvArenaController::formationCB() {
  KvSound::getInstance()->playSfx(KvSound::SfxGetThing);
  ItemList formation;
  for (const engine::JsonView& row : getLastReplyData()["matrix"].elements())
    formation.emplace_back(formationPlace(row));
  // Stored under the rival last asked for, where askFormation finds it next time.
  if (KvArenaInfo* info = arena()) info->enemyMatrices[rivalId_] = std::move(formation);
  notifyUI(msg::RivalFormation, "");
}

void KvArenaController::equipmentCB() {
  ItemList equipment;
  for (const engine::JsonView& row : getLastReplyData()["dress"].elements()) equipment.emplace_back(rivalEquip(row));
  if (KvArenaInfo* info = arena()) info->enemyEquips[rivalId_] = std::move(equipment);
  notifyUI(msg::RivalEquips, "");
}

void KvArenaController::cardEquipmentCB() {
  KvArenaInfo* info = arena();
  if (!info) return;
  ItemList equipment;
  for (const engine::JsonView& row : getLastReplyData().elements()) {
    KvServerBaseItemInfo* item = rivalEquip(row);
    item->setItemServerID(row["pkgId"].asUInt64());
    equipment.emplace_back(item);
  }
  info->addCardEquip(rivalCardId_, std::move(equipment));
  // Marked in the stored formation, so that the next touch of the card needs no request.
  const auto formation = info->enemyMatrices.find(rivalId_);
  // Without a stored formation there is no card to show, so the equipment is kept and no popup
  // opens.
  if (formation == info->enemyMatrices.end()) return;
  for (const auto& card : formation->second) {
    if (card && card->getItemServerID() == rivalCardId_) {
      card->setEquipCached(true);
      showCardDetail();
      return;
    }
  }
}

// Opens the card popup for rivalCardId_ out of the stored formation; does nothing if the card is
// not in it.
void KvArenaController::showCardDetail() {
  const KvArenaInfo* info = arena();
  if (!info) return;
  const ItemList formation = info->getEnemyMatix(rivalId_);
  const auto card = std::find_if(formation.begin(), formation.end(),
                                 [this](const auto& item) { return item && item->getItemServerID() == rivalCardId_; });
  if (card == formation.end()) return;
  KvCardDetail* popup = KvCardDetail::create();
  if (!popup) return;
  // Held weakly, since the popup's callbacks may run after the screen has gone.
  const engine::WeakRef<engine::Node> screen(dynamic_cast<engine::Node*>(getSender()));
  // Wraps each of the three destinations in the same steps: close the arena screen, then open the
  // other. The item passed by the popup is not needed.
  const auto opens = [screen](auto open) {
    return [screen, open](KvServerBaseItemInfo* /*item*/) { leaveFor(screen.lock().get(), open); };
  };
  popup->setType(CARD_DETAIL_ARENA)
      ->setItemServerInfo(card->get())
      ->setItemJob(0)
      ->setJinHuaCB(opens([] { KvSceneMgr::showJinHua(nullptr); }))
      ->setZhuangBeiCB(opens([] { KvSceneMgr::showEquip(nullptr); }))
      ->setShenJiCB(opens([] { KvSceneMgr::showShenJi(nullptr); }));
  // Receives the whole formation, not just the chosen card.
  popup->show(formation);
}
