// The skill study screen's requests: the skill state (300), paid draws (301), learning the drawn skill (302),
// evolving a hero skill with enhance stones (303) and swallowing the drawn skill into a hero skill (304) or into a
// card's skill (305). Proficiency follows the game's own formula, so a new sign-in shows what the client showed.
#include <json/json.h>

#include <algorithm>
#include <cmath>

#include "data/records/role_info.h"
#include "game_replies.h"
#include "growth/formulas.h"

namespace sandbox {

namespace {

/// Codes of this stand-in for the skill screen's refusals.
constexpr int kTooFewGems = 502;
constexpr int kNoDrawsLeft = 503;
constexpr int kSkillWaiting = 530;  // a drawn skill waits to be used
constexpr int kUnknownSkill = 531;  // no such slot, drawn skill or card
constexpr int kCannotEvolve = 532;  // red, or not below the hero's colour
constexpr int kWrongStones = 533;
constexpr int kCardHasNoSkill = 534;

/// The sample skill table: lines of six colours, ids from 1; 41 lines.
constexpr int kSkillLines = 41;
constexpr int kBaseDrawPrice = 20;
int skillColour(int id) { return (id - 1) % 6 + 1; }
int skillLine(int id) { return (id - 1) / 6; }
std::uint32_t swallowExp(int id) {
  static constexpr std::uint32_t kExp[] = {100, 300, 600, 1200, 2400, 4800};
  return id >= 1 ? kExp[skillColour(id) - 1] : 0;
}
/// The skill of a regular card, as the sample card table gives it; 0 for the other cards.
int cardSkill(int cardId) {
  if (cardId < 1 || cardId > 738) return 0;
  const int line = (cardId - 1) / 3, step = (cardId - 1) % 3;
  const int colour = std::min(6, line % 4 + 1 + step);
  return (line * 6 + colour - 1) % 246 + 1;
}

/// The draw's colours 1 to 4 by these weights out of 100: white 50, green 30, blue 15, purple 5.
int drawColour(std::mt19937_64& random) {
  static constexpr int kWeights[] = {50, 30, 15, 5};
  int roll = static_cast<int>(random() % 100);
  for (int colour = 1; colour <= 4; ++colour) {
    if (roll < kWeights[colour - 1]) return colour;
    roll -= kWeights[colour - 1];
  }
  return 1;
}

std::uint64_t id64(const Json::Value& request, const char* key) {
  const Json::Value& value = request[key];
  return value.isIntegral() ? value.asUInt64() : 0;
}

/// The hero slot holding the skill package, or null; package id 0 names no slot.
HeroSkill* slotOf(Role& role, std::uint64_t pkgId) {
  if (pkgId == 0) return nullptr;
  for (HeroSkill& slot : role.skills)
    if (slot.pkgId == pkgId) return &slot;
  return nullptr;
}

void applyGain(int& tec, std::uint32_t& exp, std::uint32_t gain) {
  const engine::Ref<KvUpgradeLevelData> result = KvServerAlgUtil::getSkillNewTec(tec, exp, gain);
  tec = result->newLevel;
  exp = static_cast<std::uint32_t>(result->expLeft);
}

}  // namespace

int GameReplies::skillDrawsLeft(Role& role) {
  const std::int64_t day = world_.now() / 86400;
  if (role.skillDrawDay != day) {
    role.skillDrawDay = day;
    role.skillDrawsUsed = 0;
  }
  // The sample VIP table's "dailyRandomSkillTimes".
  return std::max(0, 1 + role.vipLevel / 2 - role.skillDrawsUsed);
}

int GameReplies::skillState(const Json::Value&, Login&, Json::Value& data) {
  Role& role = *role_;
  data["UnusedSkill"] = Json::arrayValue;
  if (role.drawnSkill.skillId != 0) {
    Json::Value row;
    row["skillId"] = role.drawnSkill.skillId;
    row["pkgId"] = Json::UInt64(role.drawnSkill.pkgId);
    data["UnusedSkill"].append(row);
  }
  data["times"] = skillDrawsLeft(role);
  return World::kOk;
}

int GameReplies::drawSkill(const Json::Value&, Login&, Json::Value& data) {
  Role& role = *role_;
  if (role.drawnSkill.skillId != 0) return kSkillWaiting;
  if (skillDrawsLeft(role) <= 0) return kNoDrawsLeft;
  // The price the client shows: the base price with the VIP level's store discount of the sample table.
  const float discount = static_cast<float>(std::round((1.0 - 0.025 * role.vipLevel) * 1000) / 1000);
  const int price = KvRoleInfo::discountedPrice(kBaseDrawPrice, discount);
  if (role.gem < price) return kTooFewGems;
  role.gem -= price;
  ++role.skillDrawsUsed;
  int skill = 0;
  if (!role.nextDraws.empty()) {
    skill = role.nextDraws.front();
    role.nextDraws.erase(role.nextDraws.begin());
  } else {
    // Never a line that a hero slot already holds, which the player could not learn there.
    std::vector<int> lines;
    for (int line = 0; line < kSkillLines; ++line) {
      const bool known = std::any_of(role.skills.begin(), role.skills.end(), [line](const HeroSkill& slot) {
        return slot.skillId != 0 && skillLine(slot.skillId) == line;
      });
      if (!known) lines.push_back(line);
    }
    const int colour = drawColour(world_.random());
    skill = lines[world_.random()() % lines.size()] * 6 + colour;
  }
  role.drawnSkill = {skill, world_.newId(), 0, 0};
  data["skillId"] = skill;
  data["pkgId"] = Json::UInt64(role.drawnSkill.pkgId);
  return World::kOk;
}

int GameReplies::learnSkill(const Json::Value& request, Login&, Json::Value&) {
  Role& role = *role_;
  const std::uint64_t oldPkgId = id64(request, "oldPkgId");
  if (role.drawnSkill.skillId == 0 || id64(request, "newPkgId") != role.drawnSkill.pkgId) return kUnknownSkill;
  role.skills.resize(std::max<std::size_t>(2, role.skills.size()));
  // The request names no slot: an old package id of 0 stands for the first empty slot.
  HeroSkill* slot = slotOf(role, oldPkgId);
  if (oldPkgId == 0) {
    const auto empty = std::find_if(role.skills.begin(), role.skills.end(),
                                    [](const HeroSkill& s) { return s.skillId == 0 || s.pkgId == 0; });
    slot = empty == role.skills.end() ? nullptr : &*empty;
  }
  if (!slot) return kUnknownSkill;
  const bool keep = request["keep"].isIntegral() && request["keep"].asInt() != 0;
  const int price = KvServerAlgUtil::getSkillTecGem(slot->tec);
  if (keep && role.gem < price) return kTooFewGems;
  if (keep) {
    role.gem -= price;
  } else {
    slot->tec = 0;
    slot->exp = 0;
  }
  slot->skillId = role.drawnSkill.skillId;
  // Over a skill the slot keeps its package id, as the client does.
  if (oldPkgId == 0) slot->pkgId = role.drawnSkill.pkgId;
  role.drawnSkill = {};
  return World::kOk;
}

int GameReplies::evolveSkill(const Json::Value& request, Login&, Json::Value&) {
  Role& role = *role_;
  HeroSkill* slot = slotOf(role, id64(request, "skillPkgId"));
  if (!slot || slot->skillId == 0) return kUnknownSkill;
  const int colour = skillColour(slot->skillId);
  if (colour >= 6 || colour >= role.color) return kCannotEvolve;
  // The sample table's evolve condition: 20 gems a colour and two enhance stones of the skill's colour.
  const int gems = 20 * colour;
  const int stoneId = 766 + colour;
  if (role.gem < gems) return kTooFewGems;
  const Json::Value& list = request["pkgIdLst"];
  if (!list.isArray() || list.size() != 2) return kWrongStones;
  std::vector<std::uint64_t> stones;
  for (const Json::Value& entry : list) {
    const std::uint64_t id = entry.isIntegral() ? entry.asUInt64() : 0;
    const auto card =
        std::find_if(role.cards.begin(), role.cards.end(), [id](const OwnedCard& c) { return c.pkgId == id; });
    if (card == role.cards.end() || card->cardId != stoneId || card->state != 0) return kWrongStones;
    if (std::find(stones.begin(), stones.end(), id) != stones.end()) return kWrongStones;
    stones.push_back(id);
  }
  role.cards.erase(std::remove_if(role.cards.begin(), role.cards.end(),
                                  [&](const OwnedCard& c) {
                                    return std::find(stones.begin(), stones.end(), c.pkgId) != stones.end();
                                  }),
                   role.cards.end());
  role.gem -= gems;
  ++slot->skillId;
  return World::kOk;
}

int GameReplies::swallowSkill(const Json::Value& request, Login&, Json::Value&) {
  Role& role = *role_;
  HeroSkill* slot = slotOf(role, id64(request, "skillPkgId"));
  if (!slot || slot->skillId == 0) return kUnknownSkill;
  if (role.drawnSkill.skillId == 0 || id64(request, "swallowSkillPkgId") != role.drawnSkill.pkgId) return kUnknownSkill;
  applyGain(slot->tec, slot->exp, swallowExp(role.drawnSkill.skillId));
  role.drawnSkill = {};
  return World::kOk;
}

int GameReplies::swallowSkillIntoCard(const Json::Value& request, Login&, Json::Value&) {
  Role& role = *role_;
  const std::uint64_t cardId = id64(request, "cardPkgId");
  const auto card =
      std::find_if(role.cards.begin(), role.cards.end(), [cardId](const OwnedCard& c) { return c.pkgId == cardId; });
  if (card == role.cards.end()) return kUnknownSkill;
  if (cardSkill(card->cardId) == 0) return kCardHasNoSkill;
  if (role.drawnSkill.skillId == 0 || id64(request, "skillPkgId") != role.drawnSkill.pkgId) return kUnknownSkill;
  applyGain(card->tec, card->skillExp, swallowExp(role.drawnSkill.skillId));
  role.drawnSkill = {};
  return World::kOk;
}

}  // namespace sandbox
