#include "data/records/player_state.h"

#include "data/sentinels.h"

bool KvServerTime::initDefault() {
  setYear(0);
  setMonth(0);
  setDay(0);
  setHour(0);
  setMin(0);
  setSec(0);
  setWeek(0);
  setserverTime(0);
  return true;
}

bool KvPurchaseInfo::initDefault() {
  setGemTable({});
  setExtraGemTable({});
  setFirstTable(NotSent);
  setCostTable({6, 30, 98, 198, 328, 488, 648});
  return true;
}

bool KvEmployInfo::initDefault() {
  setMyFrozeTime(180);
  setMyEmployedListIndex({});
  setMyEmployerData({});
  return true;
}

bool KvMainSceneUIData::initDefault() {
  setEnergyRecoverLeftTime(0);
  return true;
}

bool KvCompoundUIData::initDefault() {
  setCompoundingPkgID(0);
  setCompoundingCardID(0);
  setCompoundingLeftTime(0);
  return true;
}
