// Taking off, in one request, everything worn by the cards that the player is about to consume (108).
#include <json/json.h>

#include <algorithm>
#include <cstdint>

#include "game_replies.h"

namespace sandbox {

namespace {

/// A card whose items would not all fit into the equipment package keeps them; the client counts free cells the
/// same way, so it asks only when they fit.
bool roomFor(const Role& role, std::size_t items) {
  const auto stored =
      std::count_if(role.equips.begin(), role.equips.end(), [](const OwnedEquip& e) { return !e.worn; });
  return static_cast<std::size_t>(stored) + items <= static_cast<std::size_t>(std::max(role.equipPkgTotal, 0));
}

}  // namespace

int GameReplies::moveEquips(const Json::Value& request, Login&, Json::Value&) {
  Role& role = *role_;
  const Json::Value& ids = request["PkgIdLst"];
  if (!ids.isArray()) return World::kBadRequest;
  for (const Json::Value& id : ids) {
    if (!id.isIntegral()) return World::kBadRequest;
  }
  Json::Value failed = Json::arrayValue;
  for (const Json::Value& id : ids) {
    const std::uint64_t pkgId = id.asUInt64();
    const auto card = std::find_if(role.cards.begin(), role.cards.end(),
                                   [pkgId](const OwnedCard& owned) { return owned.pkgId == pkgId; });
    if (card == role.cards.end() || !roomFor(role, card->equips.size())) {
      failed.append(Json::UInt64(pkgId));
      continue;
    }
    for (OwnedEquip& equip : role.equips) {
      if (std::find(card->equips.begin(), card->equips.end(), equip.pkgId) != card->equips.end()) equip.worn = false;
    }
    card->equips.clear();
  }
  // This reply names the cards it could not strip beside the code, not inside "data".
  (*envelope_)["failLst"] = failed;
  return World::kOk;
}

}  // namespace sandbox
