#include "data/records/skill_info.h"

bool KvSkillInfo::initDefault() {
  setReleaseSFX(0);
  setAttackSFX(0);
  setHurtSFX(0);
  setBaseDef(0);
  setBaseHP(0);
  setBaseAtk(0);
  return true;
}
