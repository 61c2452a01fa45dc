/*
 * Prices the next temple worship from the player's VIP limit and today's remaining worships.
 */
#include "data/records/temple_main_object.h"

#include "data/data_mgr.h"
#include "data/records/role_info.h"
#include "data/tables/config_records.h"

unsigned KvTempleMainObject::getTempleCostContribute() const {
  KvDataMgr* data = KvDataMgr::getInstance();
  const KvRoleInfo* role = data->getMyRoleInfo();
  // Without a role record the limit is that of VIP level 0.
  const KvVipInfo* vip = data->getVipInfo(role ? role->getMyVipLevel() : 0);
  const unsigned limit = vip ? static_cast<unsigned>(vip->DailyLimits[static_cast<int>(VipLimit::TempleRewards)]) : 0;
  // Limit 5, 3 left, factor 10 and price 20 give (5 − 3) × 10 + 20 = 40.
  return (limit - getTempleLeftTimes()) * getTempleCostContributeFactor() + getTempleCostContributePrice();
}
