/*
 * Puts a daily record into the state it has before the first sync.
 */
#include "data/records/daily_reset_info.h"

#include "data/sentinels.h"

bool KvDailyResetInfo::initDefault() {
  // The loop can deduce one type because all these setters share a signature; the setters of the
  // 64-bit ids don't, so they are called separately. A counter left out of this list would not
  // start as NotSent.
  for (auto setter : {&KvDailyResetInfo::setskillPayTimes, &KvDailyResetInfo::setDailyRandomCardTimes,
                      &KvDailyResetInfo::setDailyBuyTiliTimes, &KvDailyResetInfo::setDailyBuyCard740,
                      &KvDailyResetInfo::setDailyBuyCard745, &KvDailyResetInfo::setDailyBuyCard741,
                      &KvDailyResetInfo::setDailyBuyCard746, &KvDailyResetInfo::setDailyBuyCard769,
                      &KvDailyResetInfo::setDailyBuyCard770, &KvDailyResetInfo::setDailyBuyCard779,
                      &KvDailyResetInfo::setDailyBuyCard780, &KvDailyResetInfo::setDailyBuyCard781,
                      &KvDailyResetInfo::setDailyBuyCard782, &KvDailyResetInfo::setlotteryPayTimes,
                      &KvDailyResetInfo::setMyArenaFreeTimes, &KvDailyResetInfo::setMyEmployFreeTimes}) {
    (this->*setter)(NotSent);
  }
  // The ids are unsigned and would turn a negative marker into a huge number, so they start at 0.
  setskillNewID(0);
  setskillNewPKGID(0);
  timesMap.clear();
  return true;
}
