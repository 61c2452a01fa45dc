// The feeding screen's level-ups: cards consumed to raise the hero (201) or a card (202), by the same arithmetic as
// the client's preview, so that the next sign-in shows the level, experience and gold the client worked out.
#include <json/json.h>

#include <algorithm>
#include <vector>

#include "game_replies.h"
#include "growth/formulas.h"

namespace sandbox {

namespace {

/// Codes of this stand-in for a refused feeding.
constexpr int kCannotFeed = 470;  // a consumed card is busy, in the formation, wearing equipment, or the target
constexpr int kTooLittleGold = 471;
constexpr int kAtCap = 472;
constexpr int kLevelsPerColour = 30;
constexpr int kExpCards[] = {739, 740, 741, 742, 743, 749, 750, 751, 752, 753};

/// The colour of a card by the rule of the sample card table.
int cardColour(int id) {
  if (id >= 1 && id <= 738) {
    const int line = (id - 1) / 3, step = (id - 1) % 3;
    return std::min(6, line % 4 + 1 + step);
  }
  if (const auto* at = std::find(std::begin(kExpCards), std::end(kExpCards), id); at != std::end(kExpCards))
    return int(at - kExpCards) % 5 + 1;
  return 1;
}

/// The experience a card gives when consumed, in the client's single precision.
float swallowExp(const OwnedCard& card) {
  const int colour = cardColour(card.cardId);
  if (card.cardId >= 1 && card.cardId <= 738) return static_cast<float>(100.0 * colour + 2.5 * colour * card.level);
  if (std::find(std::begin(kExpCards), std::end(kExpCards), card.cardId) != std::end(kExpCards))
    return static_cast<float>(1000.0 * colour * colour);
  return 0.0f;
}

/// Level and experience after `added` experience, as the client's growth formulas work them out.
void grow(int colour, int& level, int& exp, int added) {
  const int cap = kLevelsPerColour * colour;
  int total = static_cast<int>(static_cast<unsigned>(exp) + static_cast<unsigned>(added));
  while (true) {
    const int next = static_cast<int>(KvServerAlgUtil::getCardNextLevelExp(colour, level));
    if (next == 0 || total < next) break;
    ++level;
    total -= next;
  }
  exp = level == cap ? 0 : total;
  level = std::min(level, cap);
}

bool inFormation(const Role& role, std::uint64_t id) {
  return std::any_of(role.matrix.begin(), role.matrix.end(),
                     [&](const Place& place) { return !place.hired && place.id == static_cast<std::int64_t>(id); });
}

/// The consumed cards' indexes in the role's list, or a refusal code.
int consumed(const Role& role, const Json::Value& ids, std::uint64_t self, std::vector<std::size_t>& found) {
  if (!ids.isArray() || ids.empty()) return World::kBadRequest;
  for (const Json::Value& id : ids) {
    if (!id.isIntegral()) return World::kBadRequest;
    const auto at = std::find_if(role.cards.begin(), role.cards.end(),
                                 [&](const OwnedCard& card) { return card.pkgId == id.asUInt64(); });
    if (at == role.cards.end() || at->pkgId == self) return World::kBadRequest;
    const std::size_t index = static_cast<std::size_t>(at - role.cards.begin());
    if (std::find(found.begin(), found.end(), index) != found.end()) return World::kBadRequest;
    if (at->state != 0 || !at->equips.empty() || inFormation(role, at->pkgId)) return kCannotFeed;
    found.push_back(index);
  }
  return World::kOk;
}

/// Experience of the consumed cards, truncated after each card as the client adds them.
int fedExp(const Role& role, const std::vector<std::size_t>& found) {
  int exp = 0;
  for (const std::size_t index : found) exp = static_cast<int>(static_cast<float>(exp) + swallowExp(role.cards[index]));
  return exp;
}

void removeCards(Role& role, std::vector<std::size_t> found) {
  std::sort(found.rbegin(), found.rend());
  for (const std::size_t index : found) role.cards.erase(role.cards.begin() + static_cast<std::ptrdiff_t>(index));
}

}  // namespace

int GameReplies::feedHero(const Json::Value& request, Login&, Json::Value&) {
  Role& role = *role_;
  std::vector<std::size_t> found;
  if (const int code = consumed(role, request["pkgIdList"], 0, found); code != World::kOk) return code;
  if (role.level >= kLevelsPerColour * role.color) return kAtCap;
  const int exp = fedExp(role, found);
  const auto price = static_cast<std::uint64_t>(std::max(0, KvServerAlgUtil::getUpgradePrice(exp, role.color)));
  if (role.coin < price) return kTooLittleGold;
  role.coin -= price;
  if (exp > 0) grow(role.color, role.level, role.curExp, exp);
  removeCards(role, found);
  return World::kOk;
}

int GameReplies::feedCard(const Json::Value& request, Login&, Json::Value&) {
  Role& role = *role_;
  const Json::Value& self = request["selfPkgId"];
  if (!self.isIntegral()) return World::kBadRequest;
  const auto target = std::find_if(role.cards.begin(), role.cards.end(),
                                   [&](const OwnedCard& card) { return card.pkgId == self.asUInt64(); });
  if (target == role.cards.end()) return World::kBadRequest;
  const std::uint64_t targetId = target->pkgId;
  std::vector<std::size_t> found;
  if (const int code = consumed(role, request["pkgIdList"], targetId, found); code != World::kOk) return code;
  const int colour = cardColour(target->cardId);
  if (target->level >= kLevelsPerColour * colour) return kAtCap;
  const int exp = fedExp(role, found);
  const auto price = static_cast<std::uint64_t>(std::max(0, KvServerAlgUtil::getUpgradePrice(exp, colour)));
  if (role.coin < price) return kTooLittleGold;
  role.coin -= price;
  if (exp > 0) grow(colour, target->level, target->exp, exp);
  removeCards(role, found);
  return World::kOk;
}

}  // namespace sandbox
