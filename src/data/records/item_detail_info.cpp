/*
 * Clears the skill links and zeroes the compound values and the three stats of a detail record.
 */
#include "data/records/item_detail_info.h"

bool KvItemDetailInfo::initDefault() {
  setItemLocalSkillInfo01(nullptr);
  setItemLocalSkillInfo02(nullptr);
  setItemLocalCompoundCoin(0);
  setItemLocalCompoundGem(0);
  // A goal of 0 is what makes cardPictureId use the card's own picture.
  setItemLocalCompoundGoalId(0);
  setItemLocalCompoundNum(0);
  setItemLocalCompoundTime(0);
  setItemLocalAtk(0);
  setItemLocalDef(0);
  setItemLocalHp(0);
  return true;
}
