/*
 * Keeps the client's copy of the server clock current and has the day's counters fetched again
 * when the date moves on. starHeartBreak asks for the time, heartBreakCB turns the reply into a
 * local date and compares it with the stored one, and startSyncWithServer asks for the counters
 * that syncWitherServer then writes to the data manager. The flag synced_ links the two exchanges:
 * it is cleared when a sync starts and set again at the end of an accepted reply, so a sync that
 * failed is repeated by the next readable heartbeat.
 */
#include "net/heartbeat.h"

#include <charconv>
#include <ctime>
#include <map>
#include <string>
#include <tuple>

#include "data/data_mgr.h"
#include "data/message_ids.h"
#include "data/notification_names.h"
#include "data/refresh_names.h"
#include "framework/facade.h"
#include "net/network_mgr.h"
#include "platform/engine/core/notification_center.h"
#include "platform/engine/files/json.h"

std::optional<std::int64_t> heartbeatSeconds(std::string_view text) {
  const std::size_t start = text.find_first_not_of(" \t\n\v\f\r");
  if (start == std::string_view::npos) return std::nullopt;
  text.remove_prefix(start);
  if (text.front() == '+') text.remove_prefix(1);
  // The digit test also refuses a minus sign, which from_chars would accept, so "-5" and "+-5"
  // give nothing.
  if (text.empty() || text.front() < '0' || text.front() > '9') return std::nullopt;
  std::int64_t seconds = 0;
  // Parsing stops at the first character that is not a digit, so " +1700000000\n" gives
  // 1700000000. A number too large for 64 bits sets an error and gives nothing.
  if (std::from_chars(text.data(), text.data() + text.size(), seconds).ec != std::errc()) return std::nullopt;
  return seconds;
}

std::optional<KvHeartbeatTime> heartbeatLocalTime(std::int64_t seconds) {
  const auto clock = static_cast<std::time_t>(seconds);
  std::tm local{};
  if (localtime_r(&clock, &local) == nullptr) return std::nullopt;
  // The C calendar counts years from 1900 and months from 0: tm_year 124 with tm_mon 0 becomes
  // year 2024, month 1.
  return KvHeartbeatTime{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                         local.tm_min,         local.tm_sec,     local.tm_wday};
}

bool isLaterDate(int storedYear, int storedMonth, int storedDay, int year, int month, int day) {
  // Tuples compare from left to right, so 2024-12-31 is before 2025-1-1 although its month and day
  // are larger. Equal dates give false.
  return std::tie(storedYear, storedMonth, storedDay) < std::tie(year, month, day);
}

void KvNetworkMgr::heartBreakCB(int, std::string) {
  KvDataMgr* data = KvDataMgr::getInstance();
  const std::optional<std::int64_t> seconds = heartbeatSeconds(data->getMessageDataByID(msg::Heartbeat));
  if (!seconds) return;
  const std::optional<KvHeartbeatTime> now = heartbeatLocalTime(*seconds);
  KvServerTime* clock = data->getMyServerTime();
  if (!now || !clock) return;

  // An all-zero date counts as a clock not yet set. Without this test the first heartbeat would
  // look like a new day, since 0-0-0 is earlier than any current date.
  const bool fresh = clock->getYear() == 0 && clock->getMonth() == 0 && clock->getDay() == 0;
  const bool newDay =
      !fresh && isLaterDate(clock->getYear(), clock->getMonth(), clock->getDay(), now->year, now->month, now->day);
  // A sync still outstanding is only asked again; the hired heroes go only when the date is seen to move on, so a
  // retry (also after the next sign-in) keeps the heroes hired since.
  if (!synced_ || newDay) startSyncWithServer();
  if (newDay) data->invalidEmployer();

  // The stored date may change only after the comparison above; written earlier, it would equal
  // the new date and no day change would be seen.
  clock->setYear(now->year);
  clock->setMonth(now->month);
  clock->setDay(now->day);
  clock->setHour(now->hour);
  clock->setMin(now->minute);
  clock->setSec(now->second);
  clock->setWeek(now->weekday);
  clock->setserverTime(static_cast<std::int32_t>(*seconds));
}

void KvNetworkMgr::startSyncWithServer() {
  synced_ = false;
  std::map<std::string, int> none;
  sendMessage<int>(
      msg::DailySync, none, [this](int id, std::string text) { syncWitherServer(id, std::move(text)); }, false);
}

void KvNetworkMgr::syncWitherServer(int, std::string) {
  KvDataMgr* data = KvDataMgr::getInstance();
  const std::optional<engine::JsonView> reply = engine::JsonView::parse(data->getMessageDataByID(msg::DailySync));
  // A refused reply leaves before synced_ is set, which is what makes the next heartbeat ask
  // again.
  if (!reply || !(*reply)["code"].isNumber() || (*reply)["code"].asInt() != 200) return;
  const engine::JsonView fields = (*reply)["data"];

  data->updateRoleInfoByType(ValueType::Gem, fields["gem"].asInt(), true);
  KvRoleInfo* role = data->getMyRoleInfo();
  if (role) role->setMyMoney(fields["coin"].asUInt64());
  engine::notifications().post(refresh::Gold);
  if (KvDailyResetInfo* daily = data->getMyDailyResetInfo()) {
    daily->setDailyBuyTiliTimes(fields["buyEnergy"].asInt());
    daily->setDailyRandomCardTimes(fields["buyCard"].asInt());
    daily->setDailyBuyCard740(fields["card740"].asInt());
    daily->setDailyBuyCard745(fields["card745"].asInt());
    daily->setDailyBuyCard741(fields["card741"].asInt());
    daily->setDailyBuyCard746(fields["card746"].asInt());
    daily->setDailyBuyCard769(fields["card769"].asInt());
    daily->setDailyBuyCard770(fields["card770"].asInt());
    daily->setDailyBuyCard779(fields["card779"].asInt());
    daily->setDailyBuyCard780(fields["card780"].asInt());
    daily->setDailyBuyCard781(fields["card781"].asInt());
    daily->setDailyBuyCard782(fields["card782"].asInt());
    daily->setskillPayTimes(fields["randomSkill"].asInt());
    daily->setlotteryPayTimes(fields["openGold"].asInt());
    daily->setMyEmployFreeTimes(fields["hire"].asInt());
    daily->setMyArenaFreeTimes(fields["athletics"].asInt());
    // A new day: every stage's free fights are asked again.
    daily->timesMap.clear();
  }
  if (role) {
    role->setShareTimes(fields["share"].asInt());
    role->setMySweepUnfrozenTimes(fields["swep"].asInt());
  }
  // The notification carries the address of this local, so a receiver must read the count during
  // the call and as an unsigned int.
  unsigned int lotteryTimes = fields["openGold"].asUInt();
  if (KORVE::Facade* facade = KORVE::Facade::getInstance()) {
    facade->sendNotification(note::V2M_ServerMessage_24_Expired, &lotteryTimes, "");
  }
  synced_ = true;
}

void KvNetworkMgr::starHeartBreak() {
  std::map<std::string, int> none;
  sendMessage<int>(
      msg::Heartbeat, none, [this](int id, std::string text) { heartBreakCB(id, std::move(text)); }, true);
}

void KvNetworkMgr::heartBreakTimer(float) { starHeartBreak(); }
