#pragma once

#include <cstdint>

#include "platform/engine/core/object.h"

class KvServerBaseItemInfo;
class KvSkillInfo;

/// The three stat parts of a bonus or a difference.
class AddedAttributes : public engine::Object {
 public:
  static AddedAttributes* create() { return engine::make<AddedAttributes>(); }

  std::int32_t atk = 0;
  std::int32_t def = 0;
  std::int32_t hp = 0;
};

/// Where a level (or a skill's proficiency) ends after experience was added.
class KvUpgradeLevelData : public engine::Object {
 public:
  static KvUpgradeLevelData* create() { return engine::make<KvUpgradeLevelData>(); }

  std::int32_t newLevel = 0;
  std::int32_t expLeft = 0;
  std::int32_t addedExp = 0;
  std::int32_t oldLevel = 0;
  std::int32_t oldExp = 0;
  std::int32_t color = 1;
};

/// The client's copy of the server's growth arithmetic. Every integer and single-precision step is the server's, so
/// that a preview shows what the server will answer.
class KvServerAlgUtil {
 public:
  static float getCharacterNextLevelExp(int colour, int level);
  static float getCardNextLevelExp(int colour, int level);
  static KvUpgradeLevelData* getCharacterNewLevel(int level, int colour, int exp, int addedExp);
  static KvUpgradeLevelData* getCardNewLevel(int level, int colour, int exp, int addedExp);
  static int getMaxExp(int colour, int level, int exp);
  static int getUpgradePrice(int exp, int colour);

  static int calcSkillNextTecExp(int tec);
  static KvUpgradeLevelData* getSkillNewTec(int tec, std::uint32_t exp, std::uint32_t addedExp);
  static AddedAttributes* calcSkillTec(KvSkillInfo* skill, int tec);
  static int getSkillTecGem(int tec);

  static int getEquipBoostPrice(int rank);
  static int getLeastLotteryCoin(std::uint32_t count);

  static AddedAttributes* getEquipRankAdd(KvServerBaseItemInfo* item, int rank);
  static AddedAttributes* getEquipJobAdd(KvServerBaseItemInfo* item, int rank, int job);
  static AddedAttributes* getTotalEquipAdd(KvServerBaseItemInfo* item, int rank, int job);
  static AddedAttributes* getEquipDiffAfterStrenthen(KvServerBaseItemInfo* item, int job);
  static AddedAttributes* getEquipDiffAfterEvolve(KvServerBaseItemInfo* item, int job);

  static AddedAttributes* calcAdditiveAttribute();
  static void heroEvolveDone();
};
