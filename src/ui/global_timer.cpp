/*
 * Runs background work on the engine scheduler: a one-second tick for countdowns, a delayed check
 * that sends stored purchase receipts to the server, and a delayed rating request.
 * `countdownEvents_` decides what a tick does, and the tick ends itself once that set is empty.
 * Receipts move in a loop of check, request, reply and next check, with `receiptNumber_` and
 * `receiptAttempts_` carrying the state between the steps. `pause` drops the schedules but keeps
 * the recorded events, from which `resume` starts again.
 */
#include "ui/global_timer.h"

#include <algorithm>
#include <optional>

#include "data/data_mgr.h"
#include "data/hub_tags.h"
#include "data/local_files.h"
#include "data/message_ids.h"
#include "data/notification_names.h"
#include "data/records/arena_info.h"
#include "data/records/player_state.h"
#include "data/records/role_info.h"
#include "framework/facade.h"
#include "net/network_mgr.h"
#include "platform/engine/core/scheduler.h"
#include "platform/engine/files/json.h"
#include "ui/layers/layer_base.h"
#include "ui/layers/loading.h"
#include "ui/popups/toast.h"
#include "ui/sound.h"
#include "ui/text.h"

namespace {

// These names are the keys under which the scheduler holds this object's timers; scheduling,
// asking and unscheduling must use the same one.
constexpr const char* kTick = "update10";
constexpr const char* kReceiptCheck = "revalidateReceipts";
constexpr const char* kRateMe = "handleDelayRateMe";
constexpr float kRateMeDelay = 10.0f;
constexpr float kReceiptDelayPerAttempt = 10.0f;

/// A reply's code, or nothing when the reply is not an object with a numeric code (an object without one is code 0).
std::optional<int> replyCode(const engine::JsonView& reply) {
  if (!reply.isObject()) return std::nullopt;
  if (reply.has("code") && !reply["code"].isNumber()) return std::nullopt;
  return reply["code"].asInt();
}

}  // namespace

KvGlobalTimer* KvGlobalTimer::getInstance() {
  static const engine::Ref<KvGlobalTimer> instance = engine::makeRef<KvGlobalTimer>();
  return instance.get();
}

bool KvGlobalTimer::isTickScheduled() const { return engine::scheduler().isScheduled(this, kTick); }
bool KvGlobalTimer::isReceiptCheckScheduled() const { return engine::scheduler().isScheduled(this, kReceiptCheck); }
bool KvGlobalTimer::isRateMeScheduled() const { return engine::scheduler().isScheduled(this, kRateMe); }

void KvGlobalTimer::scheduleTick() {
  if (isTickScheduled()) return;
  engine::scheduler().schedule(this, kTick, {.interval = 1.0f}, [this](float elapsed) { update10(elapsed); });
}

void KvGlobalTimer::scheduleReceiptCheck() {
  if (isReceiptCheckScheduled()) return;
  // The delay grows with the attempts: 10 seconds at 1, 30 at 3. It is worked out here, so a later
  // change of the counter does not move a check already waiting.
  const engine::Timing once{.interval = 0, .runs = 1, .delay = receiptAttempts_ * kReceiptDelayPerAttempt};
  engine::scheduler().schedule(this, kReceiptCheck, once, [this](float elapsed) { revalidateReceipts(elapsed); });
}

void KvGlobalTimer::scheduleRateMe() {
  if (isRateMeScheduled()) return;
  const engine::Timing once{.interval = 0, .runs = 1, .delay = kRateMeDelay};
  engine::scheduler().schedule(this, kRateMe, once, [this](float elapsed) { handleDelayRateMe(elapsed); });
}

void KvGlobalTimer::sendTimerEvent(GlobalTimerEvent event, unsigned int value) {
  switch (event) {
    case ReceiptCheck:
      scheduleReceiptCheck();
      break;
    case ArmyStoreCountdown:
      // Set even when the tick is already running, so sending the event again restarts this
      // countdown from the new value.
      armyStoreSeconds_ = static_cast<int>(value);
      [[fallthrough]];
    case EmployCountdown:
    case ArenaCountdown:
      scheduleTick();
      countdownEvents_.insert(event);
      break;
    case RateMeRequest:
      scheduleRateMe();
      // Recorded apart from the schedule, so that a request dropped by `pause` can be scheduled
      // again by `resume`.
      delayedEvents_.insert(event);
      break;
    default:
      break;
  }
}

void KvGlobalTimer::cancleTimerEvent(GlobalTimerEvent event) {
  switch (event) {
    case ReceiptCheck:
      engine::scheduler().unschedule(this, kReceiptCheck);
      break;
    case ArmyStoreCountdown:
      armyStoreSeconds_ = 0;
      [[fallthrough]];
    case EmployCountdown:
    case ArenaCountdown:
      // The tick is left running here; `update10` stops it when it finds the set empty.
      countdownEvents_.erase(event);
      break;
    case RateMeRequest:
      // The event stays recorded, so that the next resume asks again.
      engine::scheduler().unschedule(this, kRateMe);
      break;
    default:
      break;
  }
}

void KvGlobalTimer::pause() {
  engine::scheduler().unschedule(this, kTick);
  engine::scheduler().unschedule(this, kReceiptCheck);
  engine::scheduler().unschedule(this, kRateMe);
}

void KvGlobalTimer::resume() {
  // Started without looking at the set: with no countdown recorded, the first tick unschedules
  // itself.
  scheduleTick();
  // Must come before the scheduling, which computes its delay from this counter; the check then
  // waits 10 seconds.
  receiptAttempts_ = 1;
  scheduleReceiptCheck();
  if (delayedEvents_.contains(RateMeRequest)) scheduleRateMe();
}

bool KvGlobalTimer::countDown(engine::Node* record, int hubTag) {
  int seconds = 0;
  if (auto* employ = dynamic_cast<KvEmployInfo*>(record)) {
    seconds = employ->getMyFrozeTime() - 1;
    employ->setMyFrozeTime(seconds);
  } else if (auto* arena = dynamic_cast<KvArenaInfo*>(record)) {
    seconds = arena->getMyFrozeTime() - 1;
    arena->setMyFrozeTime(seconds);
  } else {
    // A record of neither type has nothing to count, and true keeps its event from being
    // cancelled.
    return true;
  }
  if (engine::Node* hub = hub_.get()) {
    // TODO: narrow to KvEmployBody and KvArenaBody once the hire and arena screens exist.
    if (auto* body = dynamic_cast<KvLayerInterface*>(hub->getChildByTag(hubTag))) body->updateFrozeTimeHint(seconds);
  }
  // A record at 1 is stored and shown as 0 and gives false, upon which `update10` cancels the
  // event.
  return seconds > 0;
}

void KvGlobalTimer::update10(float /*elapsed*/) {
  KvDataMgr* data = KvDataMgr::getInstance();
  if (countdownEvents_.contains(EmployCountdown)) {
    // While the record is absent the event stays in the set, so the tick goes on and counting
    // begins once the record exists.
    if (KvEmployInfo* employ = data->getMyEmployInfo(); employ && !countDown(employ, tag::HubHire)) {
      cancleTimerEvent(EmployCountdown);
    }
  }
  if (countdownEvents_.contains(ArenaCountdown)) {
    if (KvArenaInfo* arena = data->getMyArenaInfo(); arena && !countDown(arena, tag::HubArena)) {
      cancleTimerEvent(ArenaCountdown);
    }
  }
  if (countdownEvents_.contains(ArmyStoreCountdown)) {
    --armyStoreSeconds_;
    if (KORVE::Facade* facade = KORVE::Facade::getInstance())
      facade->sendNotification(note::V2M_1S_TIMER, &armyStoreSeconds_);
  }
  // Comes after the countdowns, since each may have removed its own event during this tick.
  if (countdownEvents_.empty()) engine::scheduler().unschedule(this, kTick);
}

void KvGlobalTimer::endReceiptCheck() { KvLoading::remove(TAG_PURCHASE_LOADING); }

void KvGlobalTimer::revalidateReceipts(float /*elapsed*/) {
  // Receipts are stored under the lowest free number, so one may lie below the number found last.
  const int start = std::clamp(receiptNumber_, 1, MaxReceiptNumber);
  std::string receipt;
  int number = start;
  for (int step = 0; step < MaxReceiptNumber && receipt.empty(); ++step) {
    // Walks the numbers as a ring from `start`. Were the maximum 5 and the start 3, the order
    // would be 3, 4, 5, 1, 2, each tried once.
    number = (start - 1 + step) % MaxReceiptNumber + 1;
    receipt = KvCipherUtil::decodeReceiptFiles(number);
  }
  if (receipt.empty()) return endReceiptCheck();

  // The reply handler deletes the receipt file by this number, so it must keep naming the receipt
  // being sent until the answer is handled.
  receiptNumber_ = number;
  // Counted before sending. From 1 with a limit of 3, two checks send (2, 3) and the next reaches
  // 4 and gives up. The receipt file stays, and no further check is scheduled from here.
  if (++receiptAttempts_ > MaxReceiptAttempts) {
    KvToast::show(text("str_store_buy_server_error", "服务器验证失败，如有疑问,请联系客服!"));
    return endReceiptCheck();
  }
  const engine::JsonObject body{{"iap_data", receipt}, {"platformId", 2}, {"channelId", 0}};
  KvNetworkMgr* network = KvNetworkMgr::getInstance();
  network->registerHandler(msg::VerifyReceipt, this,
                           [this](int messageId, std::string text) { validateReceiptTimerCB(messageId, text); });
  network->sendMessage(body.dump().c_str(), msg::VerifyReceipt);
}

void KvGlobalTimer::validateReceiptTimerCB(int messageId, const std::string& /*text*/) {
  KvLoading::remove(TAG_LOADING);
  KvLoading::remove(TAG_PURCHASE_LOADING);
  const auto reply = engine::JsonView::parse(KvDataMgr::getInstance()->getMessageDataByID(messageId));
  const auto code = reply ? replyCode(*reply) : std::nullopt;
  // An unreadable reply becomes -1 and lands in the default branch, which keeps both the receipt
  // and the raised counter, so the same receipt is tried again after a longer wait.
  switch (code.value_or(-1)) {
    case 200:
      receiptAttempts_ = 1;
      KvNetworkMgr::getInstance()->unRegisterHandler(msg::VerifyReceipt, this);
      KvCipherUtil::deleteReceiptFiles(receiptNumber_);
      KvDataMgr::getInstance()->updateVipDetail((*reply)["data"], nullptr);
      break;
    case 583:
    case 584:
      // These codes drop the receipt without a message; resetting the counter gives the next
      // receipt a full set of attempts.
      KvCipherUtil::deleteReceiptFiles(receiptNumber_);
      receiptAttempts_ = 1;
      break;
    case 581:
      KvCipherUtil::deleteReceiptFiles(receiptNumber_);
      receiptAttempts_ = 1;
      KvToast::show("充值异常,请联系客服!");
      break;
    default:
      break;
  }
  // Scheduled after every outcome, since more receipts may be stored. The check that finds none
  // ends the loop.
  sendTimerEvent(ReceiptCheck, 0);
}

void KvGlobalTimer::handleDelayRateMe(float /*elapsed*/) {
  KvNetworkMgr* network = KvNetworkMgr::getInstance();
  network->registerHandler(msg::RateMeReward, this,
                           [this](int messageId, std::string text) { handleDelayRateMeCB(messageId, text); });
  network->sendMessage("{}", msg::RateMeReward);
}

void KvGlobalTimer::handleDelayRateMeCB(int messageId, const std::string& /*text*/) {
  KvNetworkMgr::getInstance()->unRegisterHandler(msg::RateMeReward, this);
  KvLoading::remove(TAG_LOADING);
  KvDataMgr* data = KvDataMgr::getInstance();
  const auto reply = engine::JsonView::parse(data->getMessageDataByID(messageId));
  // An empty code also differs from 200, so a reply without a usable code stops here. The event
  // then stays recorded and the next `resume` asks again.
  if (!reply || replyCode(*reply) != 200) return;
  if (KvRoleInfo* role = data->getMyRoleInfo()) {
    role->setRated(true);
    role->setLocalRated(true);
  }
  // With the reward granted, `resume` has nothing left to ask for.
  delayedEvents_.clear();
  KvSound::getInstance()->playSfx(KvSound::SfxComb);
  const int gems = (*reply)["data"]["gem"].asInt();
  KvToast::show(text("str_ratedone_tips", "评价成功,获得宝石%d", gems), KvToast::POSTION_BOTTOM, engine::VAlign::Center,
                3, 0);
  data->updateRoleInfoByType(ValueType::Gem, gems, false);
}

void KvGlobalTimer::connectionReset() {
  KvLoading::remove(TAG_PURCHASE_LOADING);
  // A receipt in flight gets no answer now, and only an answer schedules the next check.
  sendTimerEvent(ReceiptCheck, 0);
}
