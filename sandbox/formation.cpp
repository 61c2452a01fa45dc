// The formation screen's requests: moves in and out of the nine places (183), slot unlocks (184) and card sales
// (261 one card, 2611 many).
#include <json/json.h>

#include <algorithm>
#include <cmath>

#include "game_replies.h"

namespace sandbox {

namespace {

/// Codes of this stand-in for the formation's refusals.
constexpr int kMoveRefused = 460;  // a locked place, the hero leaving or replaced, a second hired hero, a busy card
constexpr int kTooFewGems = 461;
constexpr int kNotStrongEnough = 462;  // the hero lacks the level or colour that the slot asks
constexpr int kCannotSell = 463;       // in the formation, busy, or wearing equipment
constexpr int kSlots = 9;
/// Card states, as 1032 sends them: 2 compounding, 3 in the formation.
constexpr int kCompounding = 2, kInFormation = 3;
constexpr std::int64_t kOpen = -1, kLocked = -2, kHero = 0;

/// A card's selling price by the rule of the sample card table, as the client computes it from that table: a base and
/// a growth per level, both by the card's colour.
int cardPrice(const OwnedCard& card) {
  const int id = card.cardId;
  if (id >= 1 && id <= 738) {
    const int line = (id - 1) / 3, step = (id - 1) % 3;
    const int colour = std::min(6, line % 4 + 1 + step);
    return static_cast<int>(200 * colour + 10.5 * colour * card.level);
  }
  static constexpr int kExp[] = {739, 740, 741, 742, 743, 749, 750, 751, 752, 753};
  static constexpr int kFortune[] = {744, 745, 746, 747, 748, 754, 755, 756, 757, 758};
  if (const auto* at = std::find(std::begin(kExp), std::end(kExp), id); at != std::end(kExp))
    return 100 * (int(at - kExp) % 5 + 1);
  if (const auto* at = std::find(std::begin(kFortune), std::end(kFortune), id); at != std::end(kFortune)) {
    const int colour = int(at - kFortune) % 5 + 1;
    return 5000 * colour * colour;
  }
  if (id >= 759 && id <= 766) return 400;
  if (id >= 767 && id <= 772) return 100 * (id - 766);
  if (id >= 773 && id <= 777) return 100 * (id - 771);
  static constexpr int kGoods[] = {2, 3, 4, 4, 5};  // 778 to 782
  if (id >= 778 && id <= 782) return 100 * kGoods[id - 778];
  return 0;
}

bool isPiece(int cardId) { return (cardId >= 759 && cardId <= 766) || cardId == 772; }

/// A whole number of the request, or `fallback` when it is missing or no integer.
std::int64_t number(const Json::Value& request, const char* key, std::int64_t fallback) {
  const Json::Value& value = request[key];
  return value.isIntegral() ? value.asInt64() : fallback;
}

Place* placeAt(Role& role, std::int64_t pos) {
  for (Place& place : role.matrix)
    if (place.pos == pos) return &place;
  return nullptr;
}

OwnedCard* cardOf(Role& role, std::int64_t id) {
  for (OwnedCard& card : role.cards)
    if (static_cast<std::int64_t>(card.pkgId) == id) return &card;
  return nullptr;
}

HiredHero* hiredOf(Role& role, std::int64_t id) {
  for (HiredHero& hero : role.hired)
    if (static_cast<std::int64_t>(hero.id) == id) return &hero;
  return nullptr;
}

bool inFormation(const Role& role, std::int64_t id, bool hired) {
  return std::any_of(role.matrix.begin(), role.matrix.end(),
                     [&](const Place& place) { return place.id == id && place.hired == hired; });
}

/// What leaves a place goes back to the package: a card idle again unless it is busy, a hired hero out of service.
void vacate(Role& role, Place& place) {
  if (place.id > 0 && place.hired) {
    if (HiredHero* hero = hiredOf(role, place.id)) hero->inMatrix = false;
  } else if (place.id > 0) {
    if (OwnedCard* card = cardOf(role, place.id); card && card->state == kInFormation) card->state = 0;
  }
  place.id = kOpen;
  place.hired = false;
}

void occupy(Role& role, Place& place, std::int64_t id, bool hired) {
  place.id = id;
  place.hired = hired;
  if (hired) {
    if (HiredHero* hero = hiredOf(role, id)) hero->inMatrix = true;
  } else if (OwnedCard* card = cardOf(role, id); card && card->state == 0) {
    card->state = kInFormation;
  }
}

bool sellable(const Role& role, const OwnedCard& card) {
  return card.state == 0 && card.equips.empty() && !inFormation(role, static_cast<std::int64_t>(card.pkgId), false);
}

}  // namespace

int GameReplies::changeFormation(const Json::Value& request, Login&, Json::Value& data) {
  Role& role = *role_;
  const std::int64_t id = number(request, "id", kOpen);
  const std::int64_t from = number(request, "from", -1), to = number(request, "to", -1);
  const bool hired = number(request, "type", 0) == 1;
  if (from < 0 || from > kSlots || to < 0 || to > kSlots || from == to) return World::kBadRequest;
  Place* source = from != 0 ? placeAt(role, from) : nullptr;
  Place* target = to != 0 ? placeAt(role, to) : nullptr;
  if ((from != 0 && !source) || (to != 0 && !target)) return World::kBadRequest;

  if (from == 0) {
    if (target->id == kLocked || target->id == kHero) return kMoveRefused;
    if (hired) {
      if (!hiredOf(role, id)) return World::kBadRequest;
      const bool anyHired = std::any_of(role.matrix.begin(), role.matrix.end(),
                                        [](const Place& place) { return place.hired && place.id > 0; });
      if (anyHired) return kMoveRefused;
    } else {
      const OwnedCard* card = cardOf(role, id);
      if (!card) return World::kBadRequest;
      if (card->state == kCompounding || isPiece(card->cardId) || inFormation(role, id, false)) return kMoveRefused;
    }
    vacate(role, *target);
    occupy(role, *target, id, hired);
  } else if (to == 0) {
    // An open or locked place has nothing to take out: taking it would open a locked slot for nothing.
    if (source->id != id || id < 0) return World::kBadRequest;
    if (id == kHero) return kMoveRefused;
    vacate(role, *source);
  } else {
    if (source->id != id || source->id < 0) return World::kBadRequest;
    if (target->id == kLocked) return kMoveRefused;
    std::swap(source->id, target->id);
    std::swap(source->hired, target->hired);
  }
  data["id"] = Json::Int64(id);
  data["from"] = Json::Int64(from);
  data["to"] = Json::Int64(to);
  return World::kOk;
}

int GameReplies::unlockSlot(const Json::Value& request, Login&, Json::Value& data) {
  Role& role = *role_;
  const std::int64_t eye = number(request, "eye", 0);
  Place* place = placeAt(role, eye);
  if (!place || place->id != kLocked) return World::kBadRequest;
  const auto unlock = role.unlocks.find(static_cast<int>(eye));
  if (unlock == role.unlocks.end()) return kMoveRefused;
  const SlotUnlock& asked = unlock->second;
  // The level decides when the slot names one, as the client tests it; otherwise the colour.
  if (asked.level > 0 ? role.level < asked.level : role.color < asked.color) return kNotStrongEnough;
  if (role.gem < asked.price) return kTooFewGems;
  role.gem -= asked.price;
  place->id = kOpen;
  role.unlocks.erase(unlock);
  data["eye"] = Json::Int64(eye);
  data["gem"] = role.gem;
  return World::kOk;
}

int GameReplies::sellCard(const Json::Value& request, Login&, Json::Value& data) {
  Role& role = *role_;
  const Json::Value& value = request["pkgId"];
  const OwnedCard* card = value.isIntegral() ? cardOf(role, value.asInt64()) : nullptr;
  if (!card) return World::kBadRequest;
  if (!sellable(role, *card)) return kCannotSell;
  const int price = cardPrice(*card);
  role.coin += static_cast<std::uint64_t>(price);
  role.cards.erase(role.cards.begin() + (card - role.cards.data()));
  data["coin"] = price;
  return World::kOk;
}

int GameReplies::sellCards(const Json::Value& request, Login&, Json::Value& data) {
  Role& role = *role_;
  const Json::Value& ids = request["pkgIdList"];
  if (!ids.isArray()) return World::kBadRequest;
  Json::Value failed = Json::arrayValue;
  std::int64_t coin = 0;
  for (const Json::Value& id : ids) {
    const OwnedCard* card = id.isIntegral() ? cardOf(role, id.asInt64()) : nullptr;
    if (!card || !sellable(role, *card)) {
      failed.append(id);
      continue;
    }
    coin += cardPrice(*card);
    role.cards.erase(role.cards.begin() + (card - role.cards.data()));
  }
  role.coin += static_cast<std::uint64_t>(coin);
  data["failList"] = failed;
  data["coin"] = Json::Int64(coin);
  return World::kOk;
}

}  // namespace sandbox
