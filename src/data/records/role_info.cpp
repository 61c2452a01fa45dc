#include "data/records/role_info.h"

#include <algorithm>

#include "data/data_mgr.h"
#include "data/sentinels.h"

bool KvRoleInfo::initDefault() {
  setMyJob(1);
  setMycolor(1);
  setMyMoney(0);
  setMyGem(0);
  setMyVipLevel(0);
  setMyHP(0);
  setMyAtk(0);
  setMyDef(0);
  setMySkill01(0);
  setMySkill02(0);
  setMySkill01Exp(0);
  setMySkill02Exp(0);
  setMySkill01TecRank(0);
  setMySkill02TecRank(0);
  setMySkill01PkgID(0);
  setMySkill02PkgID(0);
  setMyCity(NotSent);
  setMyStage(NotSent);
  setMySpeedUp(1);
  setMyBroadNumber(NotSent);
  setIsInEvolve(1);
  setMyGallery({});
  set_MyArenaRefreshPrice(10);
  set_MyBaseOpenGoldPrice(15);
  set_MyBaseStudySkillPrice(120);
  set_MyHireRefreshPrice(10);
  setMySweepTimesPerBattle(5);
  setMySweepUnfrozenPrice(10);
  setMySweepUnfrozenTimes(0);
  setMySweepLastTime(0);
  setMySweepCDTime(3600);
  setRated(false);
  setEquipCached(false);
  setArmyID(0);
  return true;
}

int KvRoleInfo::discountedPrice(std::int32_t base, float discount) {
  // Single precision, cut toward zero: the server prices the same way.
  return static_cast<int>(static_cast<float>(base) * discount);
}

int KvRoleInfo::discounted(std::int32_t base) const {
  // Without a row (the VIP table could not be read) the price is the base.
  const KvVipInfo* row = KvDataMgr::getInstance()->getVipInfo(getMyVipLevel());
  return row ? discountedPrice(base, row->getStoreDiscount()) : base;
}

int KvRoleInfo::getMyBaseStudySkillPrice() const { return discounted(get_MyBaseStudySkillPrice()); }
int KvRoleInfo::getMyBaseOpenGoldPrice() const { return discounted(get_MyBaseOpenGoldPrice()); }
int KvRoleInfo::getMyHireRefreshPrice() const { return discounted(get_MyHireRefreshPrice()); }
int KvRoleInfo::getMyArenaRefreshPrice() const { return discounted(get_MyArenaRefreshPrice()); }

void KvRoleInfo::removeEquip(std::uint64_t packageId) {
  const auto found = std::find(equipments_.begin(), equipments_.end(), packageId);
  if (found != equipments_.end()) equipments_.erase(found);
}
