/*
 * Works out experience thresholds, level results and prices for characters, cards, skills and
 * equipment, in 32-bit integers that wrap. Characters and cards share one curve and one level-up
 * loop; the character form also records the old values. Skills have a quadratic curve of their own
 * and count in unsigned integers, with no cap.
 */
#include "growth/formulas.h"

namespace {

// 32-bit products wrap as the server's do, without undefined behaviour.
std::int32_t wrappingProduct(std::int32_t a, std::int32_t b) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) * static_cast<std::uint32_t>(b));
}

std::int32_t levelCap(int colour) { return wrappingProduct(30, colour); }

// Experience needed to leave a level, or 0 at the cap and beyond, which newLevel reads as its stop
// sign. Colour 2 at level 10 gives 10 × 2 × 2 × 170 = 6800, below its cap of 60.
float levelCurve(int colour, int level) {
  if (level >= levelCap(colour)) return 0.0f;
  const std::int32_t perLevel = wrappingProduct(20, colour - 1) + 150;
  return static_cast<float>(wrappingProduct(wrappingProduct(wrappingProduct(level, colour), colour), perLevel));
}

KvUpgradeLevelData* newLevel(int level, int colour, int exp, int addedExp) {
  auto* data = KvUpgradeLevelData::create();
  const std::int32_t cap = levelCap(colour);
  std::int32_t total =
      static_cast<std::int32_t>(static_cast<std::uint32_t>(exp) + static_cast<std::uint32_t>(addedExp));
  while (true) {
    const auto next = static_cast<std::int32_t>(levelCurve(colour, level));
    // Without the zero test a capped level would keep rising at no cost. With colour 1, level 1
    // and a total of 500, the steps cost 150 and 300, which ends at level 3 with 50 left.
    if (next == 0 || total < next) break;
    ++level;
    total -= next;
  }
  // Experience that remains on reaching the cap is dropped.
  data->expLeft = level == cap ? 0 : total;
  data->newLevel = level > cap ? cap : level;
  data->addedExp = addedExp;
  return data;
}

}  // namespace

float KvServerAlgUtil::getCharacterNextLevelExp(int colour, int level) { return levelCurve(colour, level); }

float KvServerAlgUtil::getCardNextLevelExp(int colour, int level) { return levelCurve(colour, level); }

KvUpgradeLevelData* KvServerAlgUtil::getCharacterNewLevel(int level, int colour, int exp, int addedExp) {
  KvUpgradeLevelData* data = newLevel(level, colour, exp, addedExp);
  data->oldLevel = level;
  data->oldExp = exp;
  data->color = colour;
  return data;
}

KvUpgradeLevelData* KvServerAlgUtil::getCardNewLevel(int level, int colour, int exp, int addedExp) {
  return newLevel(level, colour, exp, addedExp);
}

// Adds up the thresholds from this level to the cap, less the experience already held.
int KvServerAlgUtil::getMaxExp(int colour, int level, int exp) {
  const std::int32_t cap = levelCap(colour);
  if (level == cap) return 0;
  std::int32_t sum = 0;
  for (std::int32_t at = level; at <= cap; ++at) {
    // Single precision: the server keeps its running sum in a float.
    const float added = static_cast<float>(sum) + levelCurve(colour, at);
    // Cutting back to an integer on each pass is part of the result: a float cannot hold every
    // integer above 16,777,216.
    sum = static_cast<std::int32_t>(added);
  }
  return sum - exp;
}

int KvServerAlgUtil::getUpgradePrice(int exp, int colour) { return wrappingProduct(exp, colour); }

int KvServerAlgUtil::calcSkillNextTecExp(int tec) { return wrappingProduct(tec, wrappingProduct(5, tec) + 50); }

KvUpgradeLevelData* KvServerAlgUtil::getSkillNewTec(int tec, std::uint32_t exp, std::uint32_t addedExp) {
  auto* data = KvUpgradeLevelData::create();
  data->oldLevel = tec;
  data->oldExp = static_cast<std::int32_t>(exp);
  data->addedExp = static_cast<std::int32_t>(addedExp);
  std::uint32_t total = exp + addedExp;
  // The step to the next tec costs that next tec's figure. From tec 0 with 200 in all, 55 and then
  // 120 are paid, which ends at tec 2 with 25 left.
  while (total >= static_cast<std::uint32_t>(calcSkillNextTecExp(tec + 1))) {
    total -= static_cast<std::uint32_t>(calcSkillNextTecExp(tec + 1));
    ++tec;
  }
  data->newLevel = tec;
  data->expLeft = static_cast<std::int32_t>(total);
  return data;
}

int KvServerAlgUtil::getSkillTecGem(int tec) { return wrappingProduct(20, tec); }

int KvServerAlgUtil::getEquipBoostPrice(int rank) { return wrappingProduct(wrappingProduct(2500, rank), rank); }

int KvServerAlgUtil::getLeastLotteryCoin(std::uint32_t count) { return static_cast<std::int32_t>(2500u * count); }
