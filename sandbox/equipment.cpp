// The equipment screen's requests: wearing (105) and taking off (106) an item on the hero or a card, a wearer's
// worn items (107), and sales of one item (260) or many (2601). The hero's values count what the hero wears, by the
// same rules as the client's growth formulas.
#include <json/json.h>

#include <algorithm>
#include <array>

#include "game_replies.h"

namespace sandbox {

namespace {

/// Codes of this stand-in for the equipment's refusals.
constexpr int kNoSuchItem = 470;    // not owned, already worn, or nothing worn in that slot
constexpr int kNoSuchWearer = 471;  // no card of that id
constexpr int kPackageFull = 472;   // no room in the package for what comes off
constexpr int kEquipKinds = 108;
constexpr int kSlots = 6;

/// An item by the rule of the sample equipment table (tools/tables/make_tables.py): per job, slot and colour.
struct EquipRow {
  int job = 0, slot = 0, colour = 1, price = 0;
  int atk = 0, def = 0, hp = 0;
};

EquipRow equipRow(int equipId) {
  EquipRow row;
  if (equipId < 1 || equipId > kEquipKinds) return row;
  const int index = equipId - 1;
  row.job = index / 36 + 1;
  row.slot = index / 6 % 6 + 1;
  row.colour = index % 6 + 1;
  row.price = 150 * row.colour;
  // Slots 1 and 5 give attack, 2 and 4 defence, 3 and 6 life.
  static constexpr std::array<int, kSlots> kStat = {0, 1, 2, 1, 0, 2};
  const int stat = kStat[row.slot - 1];
  const int value = (stat == 2 ? 120 : 30) * row.colour;
  (stat == 0 ? row.atk : stat == 1 ? row.def : row.hp) = value;
  return row;
}

/// The enhance factor by colour.
float enhanceFactor(int colour) {
  static constexpr std::array<float, 4> kFactors = {0.10f, 0.10f, 0.12f, 0.15f};
  return colour >= 3 && colour <= 6 ? kFactors[colour - 3] : 0.05f;
}

EquipStats operator+(EquipStats a, EquipStats b) { return {a.atk + b.atk, a.def + b.def, a.hp + b.hp}; }

/// What the item adds to a hero of the job at the item's rank (the server's level − 1): its values, the enhance
/// bonus and, for the item's own job, a tenth of both.
EquipStats heroWorth(const OwnedEquip& equip, int job) {
  const EquipRow row = equipRow(equip.equipId);
  const int rank = equip.level - 1;
  const float factor = enhanceFactor(row.colour);
  const auto enhanced = [&](int stat) {
    const float scaled = static_cast<float>(stat) * factor;
    return static_cast<int>(scaled * static_cast<float>(rank));
  };
  const EquipStats base{row.atk, row.def, row.hp};
  const EquipStats rankAdd{enhanced(row.atk), enhanced(row.def), enhanced(row.hp)};
  EquipStats jobAdd;
  if (job == row.job) {
    const EquipStats sum = base + rankAdd;
    const auto tenth = [](int stat) { return static_cast<int>(static_cast<double>(stat) * 0.1); };
    jobAdd = {tenth(sum.atk), tenth(sum.def), tenth(sum.hp)};
  }
  return base + rankAdd + jobAdd;
}

OwnedEquip* findEquip(Role& role, std::uint64_t pkgId) {
  for (OwnedEquip& equip : role.equips)
    if (equip.pkgId == pkgId) return &equip;
  return nullptr;
}

OwnedCard* findOwnedCard(Role& role, std::uint64_t pkgId) {
  for (OwnedCard& card : role.cards)
    if (card.pkgId == pkgId) return &card;
  return nullptr;
}

bool onSomeCard(const Role& role, std::uint64_t pkgId) {
  return std::any_of(role.cards.begin(), role.cards.end(), [pkgId](const OwnedCard& card) {
    return std::find(card.equips.begin(), card.equips.end(), pkgId) != card.equips.end();
  });
}

/// The ids a wearer has on: a card's own list, or what is worn and on no card for the hero.
std::vector<std::uint64_t> wornBy(const Role& role, const OwnedCard* card) {
  if (card) return card->equips;
  std::vector<std::uint64_t> ids;
  for (const OwnedEquip& equip : role.equips)
    if (equip.worn && !onSomeCard(role, equip.pkgId)) ids.push_back(equip.pkgId);
  return ids;
}

int packageCount(const Role& role) {
  return static_cast<int>(
      std::count_if(role.equips.begin(), role.equips.end(), [](const OwnedEquip& e) { return !e.worn; }));
}

std::uint64_t id(const Json::Value& request, const char* key) {
  const Json::Value& value = request[key];
  return value.isIntegral() ? value.asUInt64() : 0;
}

/// The wearer of "ownerId": null for the hero (0); `known` is false for a card id that the role does not own.
OwnedCard* wearer(Role& role, const Json::Value& request, bool& known) {
  const std::uint64_t owner = id(request, "ownerId");
  OwnedCard* card = owner == 0 ? nullptr : findOwnedCard(role, owner);
  known = owner == 0 || card != nullptr;
  return card;
}

void takeOff(Role& role, OwnedCard* card, OwnedEquip& equip) {
  equip.worn = false;
  if (card) std::erase(card->equips, equip.pkgId);
  // Back at the end of the package, where the client puts it too.
  const OwnedEquip moved = equip;
  std::erase_if(role.equips, [&](const OwnedEquip& e) { return e.pkgId == moved.pkgId; });
  role.equips.push_back(moved);
}

}  // namespace

EquipStats heroEquipWorth(const Role& role) {
  EquipStats total;
  for (const OwnedEquip& equip : role.equips) {
    if (equip.worn && !onSomeCard(role, equip.pkgId)) total = total + heroWorth(equip, role.job);
  }
  return total;
}

int GameReplies::wearEquip(const Json::Value& request, Login&, Json::Value&) {
  Role& role = *role_;
  bool known = false;
  OwnedCard* card = wearer(role, request, known);
  if (!known) return kNoSuchWearer;
  OwnedEquip* equip = findEquip(role, id(request, "pkgId"));
  if (!equip || equip->worn) return kNoSuchItem;
  // The item goes to its own slot; what the wearer had there returns to the package.
  const int slot = equipRow(equip->equipId).slot;
  const std::uint64_t wearing = equip->pkgId;
  for (const std::uint64_t worn : wornBy(role, card)) {
    OwnedEquip* old = findEquip(role, worn);
    if (old && equipRow(old->equipId).slot == slot) {
      takeOff(role, card, *old);
      break;
    }
  }
  OwnedEquip* put = findEquip(role, wearing);
  put->worn = true;
  if (card) card->equips.push_back(wearing);
  return World::kOk;
}

int GameReplies::takeOffEquip(const Json::Value& request, Login&, Json::Value&) {
  Role& role = *role_;
  bool known = false;
  OwnedCard* card = wearer(role, request, known);
  if (!known) return kNoSuchWearer;
  const int slot = request["typeId"].isIntegral() ? request["typeId"].asInt() : 0;
  for (const std::uint64_t worn : wornBy(role, card)) {
    OwnedEquip* equip = findEquip(role, worn);
    if (!equip || equipRow(equip->equipId).slot != slot) continue;
    if (packageCount(role) >= role.equipPkgTotal) return kPackageFull;
    takeOff(role, card, *equip);
    return World::kOk;
  }
  return kNoSuchItem;
}

int GameReplies::wornEquips(const Json::Value& request, Login&, Json::Value& data) {
  Role& role = *role_;
  const std::uint64_t owner = id(request, "pkgId");
  const OwnedCard* card = owner == 0 ? nullptr : findOwnedCard(role, owner);
  if (owner != 0 && !card) return kNoSuchWearer;
  data = Json::arrayValue;
  for (const std::uint64_t worn : wornBy(role, card)) {
    Json::Value row;
    row["pkgId"] = Json::UInt64(worn);
    data.append(row);
  }
  return World::kOk;
}

int GameReplies::sellEquip(const Json::Value& request, Login&, Json::Value&) {
  Role& role = *role_;
  const OwnedEquip* equip = findEquip(role, id(request, "pkgId"));
  if (!equip || equip->worn) return kNoSuchItem;
  role.coin += static_cast<std::uint64_t>(equipRow(equip->equipId).price);
  const std::uint64_t sold = equip->pkgId;
  std::erase_if(role.equips, [sold](const OwnedEquip& e) { return e.pkgId == sold; });
  return World::kOk;
}

int GameReplies::sellEquips(const Json::Value& request, Login&, Json::Value& data) {
  Role& role = *role_;
  const Json::Value& ids = request["pkgIdList"];
  if (!ids.isArray()) return World::kBadRequest;
  std::int64_t coin = 0;
  data["failList"] = Json::arrayValue;
  for (const Json::Value& entry : ids) {
    const OwnedEquip* equip = entry.isIntegral() ? findEquip(role, entry.asUInt64()) : nullptr;
    if (!equip || equip->worn) {
      data["failList"].append(entry);
      continue;
    }
    coin += equipRow(equip->equipId).price;
    const std::uint64_t sold = equip->pkgId;
    std::erase_if(role.equips, [sold](const OwnedEquip& e) { return e.pkgId == sold; });
  }
  role.coin += static_cast<std::uint64_t>(coin);
  data["coin"] = Json::Int64(coin);
  return World::kOk;
}

}  // namespace sandbox
