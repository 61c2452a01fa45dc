/*
 * Answers the map's events from the client's data where it can and otherwise sends a request,
 * whose reply is applied to that data before the map is told. The flow for a stage is fixed:
 * `askStars` stores the city or activity, `askStageTimes` stores the stage, and `fight` or `sweep`
 * then work on those stored ids without receiving any. `gemPayment_` carries the agreed price from
 * the confirmation to the request and on to the reply, where it is deducted. A closed result
 * screen finally calls `updateFightResult`, which moves the progress on locally.
 */
#include "battle/map/battle_controller.h"

#include <algorithm>

#include "app/scene_mgr.h"
#include "battle/fight/battle_layer.h"
#include "battle/map/campaign_lists.h"
#include "battle/map/show_time_pop.h"
#include "battle/map/stage_stars.h"
#include "data/data_mgr.h"
#include "data/message_ids.h"
#include "data/safe_configure.h"
#include "data/sentinels.h"
#include "data/value_types.h"
#include "ui/text.h"

namespace {

std::string energyRefusal() { return text("str_hint_stage_energy_no", "not enough energy"); }
std::string gemRefusal() { return text("str_hint_nogem", "no enough gem"); }

/// The free fights left today on a stage, when the client knows them.
int* timesLeft(int stageId) {
  // The pointer leads into the map itself, so callers can count a fight off through it. Null means
  // unknown, which differs from 0, meaning that today's free fights are used up.
  KvDailyResetInfo* daily = KvDataMgr::getInstance()->getMyDailyResetInfo();
  if (!daily) return nullptr;
  const auto found = daily->timesMap.find(stageId);
  return found == daily->timesMap.end() ? nullptr : &found->second;
}

/// Closes the campaign map and opens another body in its place. Runs after the map, and this controller with it, has
/// left the screen, so it reads nothing of the controller.
void leaveMapFor(engine::Node* map, bool cards) {
  if (map) map->removeFromParent();
  if (cards) {
    KvSceneMgr::showShenJi(nullptr);
  } else {
    KvSceneMgr::showEquip(nullptr);
  }
}

}  // namespace

void KvBattleController::handEventArgs(int event, KvMessageCB* sender, const KvEventArgs& args) {
  // The sender is set before the switch because several events are answered with `notifyUI` right
  // inside it.
  setSender(sender);
  switch (event) {
    case msg::CampaignProgress:
      askProgress();
      break;
    case msg::CityStages:
      askStars(args.get<int>(0));
      break;
    case msg::StageTimes:
      askStageTimes(args.get<int>(0));
      break;
    case msg::StageFight:
    case msg::ActivityFight:
      fight(event);
      break;
    case msg::Sweep:
      sweep();
      break;
    case ActivityListEvent:
      notifyUI(ActivityListEvent, "");
      break;
    default:
      break;
  }
}

void KvBattleController::askProgress() {
  const KvRoleInfo* role = data().getMyRoleInfo();
  // One missing value is enough to ask again, since the reply fills all four. Later calls, for
  // either campaign, are then answered locally.
  const bool known = role->getMyCity() != NotSent && role->getMyStage() != NotSent &&
                     role->getMyEliteCity() != NotSent && role->getMyEliteStage() != NotSent;
  if (known) {
    notifyUI(msg::CampaignProgress, "");
  } else {
    send(msg::CampaignProgress, {});
  }
}

void KvBattleController::askStars(int cityId) {
  // For an activity this is the activity's id; `sendFight` later sends it as `activityId`.
  cityId_ = cityId;
  // A non-zero value saved under 1 counts as having the stars already. A player still on stage 1
  // has completed nothing, so there is nothing to fetch either. The request names no city, as the
  // reply brings rows for all stages it covers at once.
  if (stage_stars::saved(1) != 0 || data().getMyRoleInfo()->getMyStage() == 1) {
    notifyUI(msg::CityStages, "");
  } else {
    send(msg::CityStages, {});
  }
}

void KvBattleController::askStageTimes(int stageId) {
  // Kept before any check: the fight or sweep that follows the answer reads the stage from here.
  stageId_ = stageId;
  const KvStageInfo* stage = campaign_lists::stageRow(stageId);
  if (!stage) return;
  // A limit below 1 means the stage has none. With a limit of 3 and no entry for today the server
  // is asked; once the entry exists, even as 0, the next touch is answered at once.
  if (stage->getDailyLimit() < 1 || timesLeft(stageId) != nullptr) {
    notifyUI(msg::StageTimes, "");
  } else {
    send(msg::StageTimes, {{"stageId", stageId}});
  }
}

// Checks run in the order energy, cards, equipment and stop at the first failure, so the player
// sees one message at a time. Despite their names, the two package calls are used as "has room for
// this many more".
bool KvBattleController::canFight(int energy, int cardRoom, int equipRoom) {
  if (data().getMyRoleInfo()->getMyCurEnergy() < energy) {
    refuse(energyRefusal());
    return false;
  }
  // The dialogs below hold a reference to the map instead of this controller, because their action
  // removes the map and the controller with it.
  engine::Node* map = getParent();
  if (!data().isCardPackageEmpty(cardRoom)) {
    confirm(text("str_card_package_full", "卡包快满了,请先去清理!"),
            [map = engine::Ref(map)] { leaveMapFor(map, true); });
    return false;
  }
  if (!data().isEquipPackageEmpty(equipRoom)) {
    confirm(text("str_equip_package_full", "装备包裹快满了，请先去清理!"),
            [map = engine::Ref(map)] { leaveMapFor(map, false); });
    return false;
  }
  return true;
}

void KvBattleController::fight(int event) {
  const KvStageInfo* stage = campaign_lists::stageRow(stageId_);
  // A single fight needs room for 5 cards and 2 pieces of equipment, whatever it will really drop.
  if (!stage || !canFight(stage->getCostEnergy(), 5, 2)) return;
  const int* left = timesLeft(stageId_);
  // Three cases: no limit or an unknown count fights at once, 1 or more free fights left asks
  // first and costs no gems, and 0 left offers a fight for the stage's gem price.
  if (stage->getDailyLimit() < 1 || left == nullptr) {
    // Reset on each free path, or the price of an earlier paid fight would be sent and deducted
    // again.
    gemPayment_ = 0;
    sendFight(event);
  } else if (*left >= 1) {
    confirm(text("str_hint_stage_times", "times %d", *left), [this, event] {
      gemPayment_ = 0;
      sendFight(event);
    });
  } else {
    const int price = stage->getCostGem();
    confirm(text("str_hint_stage_gem", "use gem %d", price), [this, event, price] {
      // The gems are compared when the player agrees, not when the dialog opens, so the check uses
      // the current amount.
      if (data().getMyRoleInfo()->getMyGem() < price) {
        refuse(gemRefusal());
        return;
      }
      gemPayment_ = price;
      sendFight(event);
    });
  }
}

void KvBattleController::sendFight(int event) {
  engine::JsonObject body{{"stageId", stageId_}};
  // The request only says that the fight is paid for; the price itself is not sent, it stays in
  // `gemPayment_` for `applyFight`.
  if (gemPayment_ > 0) body.set("pay", 1);
  if (event == msg::ActivityFight) body.set("activityId", cityId_);
  send(event, body);
}

void KvBattleController::sweep() {
  // A result of 1 from `show` ends the sweep before anything is checked or stored.
  if (KvShowTimePop* coolDown = KvShowTimePop::create(); coolDown && coolDown->show() == 1) return;
  const KvStageInfo* stage = campaign_lists::stageRow(stageId_);
  if (!stage) return;
  const int n = data().getMyRoleInfo()->getMySweepTimesPerBattle();
  // The needs of a single sweep are multiplied by n. With n = 10 and 6 energy per fight this asks
  // for 60 energy and room for 20 cards and 10 pieces of equipment.
  if (!canFight(stage->getCostEnergy() * n, 2 * n, n)) return;
  sweepCount_ = n;
  const int* left = timesLeft(stageId_);
  if (stage->getDailyLimit() < 1 || left == nullptr || *left >= n) {
    gemPayment_ = 0;
    confirm(formatText("扫荡%ld次", long{n}), [this] { sendSweep(); });
    return;
  }
  // Free fights are used first and gems cover the rest. With n = 10, 4 free fights left and 5 gems
  // a fight, the shortfall is 6 and the price 30.
  const int shortfall = n - *left;
  sweepCount_ = shortfall;
  const int price = stage->getCostGem() * shortfall;
  confirm(formatText("特殊关卡剩余免费次数不够,需要花费%ld宝石扫荡!", long{price}), [this, price] {
    if (data().getMyRoleInfo()->getMyGem() < price) {
      refuse(gemRefusal());
      return;
    }
    gemPayment_ = price;
    sendSweep();
  });
}

void KvBattleController::sendSweep() {
  engine::JsonObject body{{"stageId", stageId_}};
  if (gemPayment_ > 0) body.set("pay", 1);
  send(msg::Sweep, body);
}

void KvBattleController::updateUI(int messageId, const std::string& /*text*/) {
  // The first switch lets through the replies handled here, so the standard check is not run on
  // any other message.
  switch (messageId) {
    case msg::CampaignProgress:
    case msg::CityStages:
    case msg::StageTimes:
    case msg::StageFight:
    case msg::ActivityFight:
    case msg::Sweep:
      break;
    default:
      return;
  }
  // The standard check has told the player about any failure; nothing changes then.
  if (standardParseStringByMessageID(messageId) != KvRequest::Ok) return;
  const engine::JsonView& reply = getLastReplyData();
  switch (messageId) {
    case msg::CampaignProgress:
      applyProgress(reply);
      break;
    case msg::CityStages:
      applyStars(reply);
      break;
    case msg::StageTimes:
      applyStageTimes(reply);
      break;
    case msg::StageFight:
    case msg::ActivityFight:
      applyFight(messageId, reply);
      break;
    case msg::Sweep:
      applySweep(reply);
      break;
    default:
      break;
  }
}

void KvBattleController::applyProgress(const engine::JsonView& reply) {
  KvRoleInfo* role = data().getMyRoleInfo();
  // All four values are stored before the map is told, because its city list is built from the
  // progress during that call.
  role->setMyCity(reply["c"].asInt());
  role->setMyStage(reply["s"].asInt());
  role->setMyEliteCity(reply["ce"].asInt());
  role->setMyEliteStage(reply["se"].asInt());
  notifyUI(msg::CampaignProgress, "");
}

void KvBattleController::applyStars(const engine::JsonView& reply) {
  // Rows are saved one by one and flushed once after the loop; the map hears of it last, when the
  // stars are in place.
  for (const engine::JsonView& row : reply.elements()) stage_stars::save(row["a"].asInt(), row["b"].asInt(), false);
  KvSafeConfigure::defaultConfigure()->flush();
  notifyUI(msg::CityStages, "");
}

void KvBattleController::applyStageTimes(const engine::JsonView& reply) {
  const KvStageInfo* stage = campaign_lists::stageRow(stageId_);
  KvDailyResetInfo* daily = data().getMyDailyResetInfo();
  // The server counts fights made, the client keeps fights left: a limit of 3 with 1 made gives 2,
  // and 5 made gives 0, not -2. The map is told even when nothing could be stored; `fight` then
  // finds no count and sends without asking.
  if (stage && daily) daily->timesMap[stageId_] = std::max(0, stage->getDailyLimit() - reply["recentTimes"].asInt());
  notifyUI(msg::StageTimes, "");
}

void KvBattleController::applyFight(int event, const engine::JsonView& reply) {
  const KvStageInfo* stage = campaign_lists::stageRow(stageId_);
  // A fight costs either a free fight or gems, never both. An unknown count is left unknown. These
  // deductions come before the scene is created, so they hold even if that fails.
  if (gemPayment_ < 1) {
    if (int* left = timesLeft(stageId_)) *left = std::max(0, *left - 1);
  } else {
    data().updateRoleInfoByType(ValueType::Gem, -gemPayment_);
  }
  if (stage) data().updateRoleInfoByType(ValueType::CurEnergy, -stage->getCostEnergy());
  KvBattleLayer* layer = KvBattleLayer::create();
  if (!layer) return;
  const engine::JsonView fightData = reply["fightData"];
  layer->setMatrixData(fightData["init"])
      ->setStepData(fightData["step"])
      ->setRoundData(fightData["round"])
      ->setResultData(fightData["result"])
      ->setStarData(fightData["star"])
      ->setDropData(reply["dropout"]);
  layer->setStage(stageId_);
  layer->setCity(cityId_);
  // Stars are updated for campaign stages but not for activity fights.
  layer->setShouldUpdateStar(event == msg::StageFight);
  layer->setOnResultDisappearListener(getResultListener());
  layer->show(KvCardActionController::NormalFight);
}

void KvBattleController::applySweep(const engine::JsonView& reply) {
  const KvStageInfo* stage = campaign_lists::stageRow(stageId_);
  const int n = data().getMyRoleInfo()->getMySweepTimesPerBattle();
  if (gemPayment_ > 0) data().updateRoleInfoByType(ValueType::Gem, -gemPayment_);
  // Unlike a single fight, a sweep can use up free fights and gems together: with 4 left and n =
  // 10 the count goes to 0 while the gems for the other 6 are deducted above.
  if (int* left = timesLeft(stageId_)) *left = std::max(0, *left - n);
  if (stage) data().updateRoleInfoByType(ValueType::CurEnergy, -stage->getCostEnergy() * n);
  KvBattleLayer* layer = KvBattleLayer::create();
  if (!layer) return;
  layer->setResultData(reply);
  layer->setStage(stageId_);
  layer->setCity(cityId_);
  layer->setShouldUpdateStar(true);
  layer->setBattleType(KvBattleLayer::BATTLE_SWEEP);
  layer->setOnResultDisappearListener(getResultListener());
  layer->show(KvCardActionController::NormalFight);
}

std::function<void(int)> KvBattleController::getResultListener() {
  return [self = engine::WeakRef<KvBattleController>(this)](int result) {
    // The locked reference keeps the controller alive for the whole call, even if the map is
    // changed by what it is told.
    if (const engine::Ref<KvBattleController> controller = self.lock()) controller->updateFightResult(result);
  };
}

void KvBattleController::updateFightResult(int result) {
  // After any other result neither the progress nor the open list changes.
  if (result != 1) return;
  KvRoleInfo* role = data().getMyRoleInfo();
  // Stage 275 still moves the normal progress, stage 276 the elite one.
  const bool elite = stageId_ > LastNormalStage;
  const int city = elite ? role->getMyEliteCity() : role->getMyCity();
  const int current = elite ? role->getMyEliteStage() : role->getMyStage();
  // Only a win on the stage the player has currently reached moves the progress; any other stage
  // counts as a replay.
  if (stageId_ != current) {
    notifyUI(StageReplayed, "");
    return;
  }
  const KvCityInfo* row = campaign_lists::cityRow(city, elite);
  const auto setProgress = [role, elite](int newCity, int newStage) {
    if (elite) {
      role->setMyEliteCity(newCity);
      role->setMyEliteStage(newStage);
    } else {
      role->setMyCity(newCity);
      role->setMyStage(newStage);
    }
  };
  // `getUpperID` is the city's last stage. If city 3 ends with stage 30, a win there leads to city
  // 4, stage 31. In the last city the progress stays where it is, but the map still hears that the
  // city is completed.
  if (row && row->getUpperID() == current) {
    if (city < row->getMaxCity()) setProgress(city + 1, current + 1);
    notifyUI(CityCompleted, "");
    return;
  }
  // Within a city only the stage moves, for example from 28 to 29. A city without its row is
  // treated this way too.
  setProgress(city, current + 1);
  notifyUI(NextStageOpened, "");
}
