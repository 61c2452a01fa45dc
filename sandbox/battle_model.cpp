/*
 * Plays a turn-based fight between two formations of up to nine places and credits what a won
 * stage pays. Roles and stages are first turned into Fighter lists, with stats computed from id,
 * colour and level by formula rather than read from a table. Fight copies these into units, lets
 * them act slot by slot, and writes each turn down as a JSON step for the client to replay. The
 * dice come from the generator passed in, so the same fighters and generator state give the same
 * fight, and adding, dropping or reordering a draw changes all that follows. Credit for a stage is
 * a separate call that takes the outcome as arguments.
 */
#include "battle_model.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "growth/formulas.h"

namespace sandbox {

namespace {

constexpr int kMaxRounds = 30;
// Regular cards form 246 lines of three steps each. Ids above this have no row here, though
// creditDrop can still hand some of them out.
constexpr int kLastRegularCard = 738;
// 41 skill lines of six colours, numbered so that a line's colours are neighbours.
constexpr int kSkillCount = 246;
constexpr int kEquipCount = 108;
/// HP changes are multiples of this, so that the client's per-hit split (one to three hits) adds up exactly.
constexpr int kHitGrain = 6;

// The rules of the sample tables (tools/tables/make_tables.py), which the server knows as its own data.

struct CardRow {
  int job = 0, colour = 1, skillId = 0;
  float hp = 0, growHp = 0, atk = 0, growAtk = 0, def = 0, growDef = 0;
};

CardRow cardRow(int cardId) {
  CardRow row;
  if (cardId < 1 || cardId > kLastRegularCard) return row;
  const int line = (cardId - 1) / 3, step = (cardId - 1) % 3;
  row.colour = std::min(6, line % 4 + 1 + step);
  row.job = line % 3 + 1;
  row.hp = 300.0f * row.colour + line % 7 * 10;
  row.growHp = 12.5f * row.colour;
  row.atk = 80.0f * row.colour + line % 5 * 4;
  row.growAtk = 3.5f * row.colour;
  row.def = 40.0f * row.colour + line % 3 * 5;
  row.growDef = 1.75f * row.colour;
  // The inverse of the split in skillRow, so a card's skill has the card's own colour; the modulo
  // lets card lines from 41 on reuse the skill lines from the start.
  row.skillId = (line * 6 + row.colour - 1) % kSkillCount + 1;
  return row;
}

/// What a skill does in a fight: 0 harms the other side, 1 raises the own side's defence, 2 heals the own side.
struct SkillRow {
  int kind = 0, playback = 0, colour = 1;
  int atk = 0, def = 0, hp = 0;
};

std::optional<SkillRow> skillRow(int skillId) {
  if (skillId < 1 || skillId > kSkillCount) return std::nullopt;
  const int line = (skillId - 1) / 6, colour = (skillId - 1) % 6 + 1;
  SkillRow row;
  row.kind = line % 3;
  // The three-column playback is for attack lines; the other lines that would take it play on their targets.
  row.playback = line % 5 == 4 && row.kind != 0 ? 2 : line % 5;
  row.colour = colour;
  row.atk = row.kind == 0 ? 50 * colour : 0;
  row.def = row.kind == 1 ? 30 * colour : 0;
  row.hp = row.kind == 2 ? 150 * colour : 0;
  return row;
}

struct HeroStats {
  int hp, atk, def;
};
HeroStats heroStats(int job, int colour, int level) {
  const int grown = level - 1;
  return {static_cast<int>(600 * colour + 100 * job + 25.5f * colour * grown),
          static_cast<int>(120 * colour + 10 * job + 6.5f * colour * grown),
          static_cast<int>(60 * colour + 5 * job + 3.25f * colour * grown)};
}

/// A stage's kind (1 normal, 2 elite, 4 activity, 3 guild battle) and its number within the kind.
std::pair<int, int> stageKind(int stageId) {
  // The kinds lie one after another in a single id range, so stage 300 is elite stage 25. Both the
  // defenders and the rewards scale with the number within the kind, not with the id.
  if (stageId <= 275) return {1, stageId};
  if (stageId <= 325) return {2, stageId - 275};
  if (stageId <= 345) return {4, stageId - 325};
  return {3, stageId - 345};
}

// The strength scales all three stats after level growth: 1 for cards a role owns, a stage's own
// factor for its defenders. The floors keep a card with tiny or missing stats able to stand and
// strike.
Fighter cardFighter(int pos, int cardId, int level, float strength) {
  const CardRow row = cardRow(cardId);
  const int grown = std::max(0, level - 1);
  Fighter fighter;
  fighter.pos = pos;
  fighter.id = cardId;
  fighter.job = row.job;
  fighter.color = row.colour;
  fighter.level = level;
  fighter.hp = std::max(1, static_cast<int>((row.hp + row.growHp * grown) * strength));
  fighter.atk = std::max(1, static_cast<int>((row.atk + row.growAtk * grown) * strength));
  fighter.def = std::max(0, static_cast<int>((row.def + row.growDef * grown) * strength));
  fighter.skillId = row.skillId;
  return fighter;
}

Fighter heroFighter(int pos, int job, int colour, int level, int skillId) {
  const HeroStats stats = heroStats(job, colour, level);
  Fighter fighter;
  fighter.pos = pos;
  fighter.hero = true;
  fighter.job = job;
  fighter.color = colour;
  fighter.level = level;
  fighter.hp = stats.hp;
  fighter.atk = stats.atk;
  fighter.def = stats.def;
  fighter.skillId = skillId;
  return fighter;
}

// With one choice or none the answer is 0 and nothing is drawn from the generator, which also
// keeps the modulo from dividing by zero.
int roll(std::mt19937_64& random, int below) { return below <= 1 ? 0 : static_cast<int>(random() % below); }
bool chance(std::mt19937_64& random, int percent) { return roll(random, 100) < percent; }

// Rounds to the nearest multiple and never below one grain: 100 becomes 17 * 6 = 102, and 2
// becomes 6. Every blow therefore costs at least 6 HP. The argument is a magnitude; callers put
// the minus sign on afterwards.
int grain(double value) {
  const int grains = static_cast<int>(std::lround(value / kHitGrain));
  return std::max(1, grains) * kHitGrain;
}

// A fighter's state during one fight. The changing HP, attack and defence are kept here, so the
// Fighter inside stays as it was given.
struct Unit {
  Fighter fighter;
  bool own = false;
  // 11 to 19 for the own side and 21 to 29 for the enemy, by place; the name by which steps refer
  // to a unit.
  int code = 0;
  int hp = 0, maxHp = 0, atk = 0, def = 0;
  bool stunned = false;
  bool talentUsed = false;
  // Counts lost turns as well, so a stun does not shift the rhythm of the skill turns.
  int turns = 0;
  bool alive() const { return hp > 0; }
  int slot() const { return fighter.pos; }
};

class Fight {
 public:
  Fight(const std::vector<Fighter>& own, const std::vector<Fighter>& enemy, std::mt19937_64& random) : random_(random) {
    for (const Fighter& f : own) add(f, true);
    for (const Fighter& f : enemy) add(f, false);
    // Sorting by code puts each side in slot order, which frontFoe relies on to find the foremost
    // foe. No unit is added or moved after this, so the pointers handed out by unitAt and side
    // stay valid for the whole fight; the fallen remain in the list with no HP.
    std::sort(units_.begin(), units_.end(), [](const Unit& a, const Unit& b) { return a.code < b.code; });
  }

  FightResult play() {
    Json::Value data;
    data["init"] = Json::arrayValue;
    for (const Unit& unit : units_) {
      Json::Value row;
      row["a"] = unit.code;
      row["b"] = unit.maxHp;
      row["c"] = unit.fighter.hero ? 1 : 0;
      row["d"] = unit.fighter.id;
      row["e"] = unit.fighter.hero ? unit.fighter.job : 0;
      row["f"] = unit.fighter.hero ? unit.fighter.color : 0;
      data["init"].append(row);
    }
    // Made an array up front so that a fight with an empty side, which has no steps, still sends
    // an empty list instead of null.
    steps_ = Json::arrayValue;
    Json::Value rounds = Json::arrayValue;
    for (int round = 0; round < kMaxRounds && !over(); ++round) {
      // Each entry is the index of the round's first step, so the flat step list can be cut into
      // rounds.
      rounds.append(steps_.size());
      for (int slot = 1; slot <= 9 && !over(); ++slot) {
        // The sides alternate within a slot and the own side goes first: 11, 21, 12, 22 and so on.
        // The state is checked again before each turn, since the turn just before may have felled
        // this actor or ended the fight.
        for (const bool own : {true, false}) {
          Unit* actor = unitAt(own, slot);
          if (actor && actor->alive() && !over()) act(*actor);
        }
      }
    }
    FightResult result;
    // If both sides still stand when the rounds run out, the fight counts as lost.
    result.won = alive(true) > 0 && alive(false) == 0;
    if (result.won) {
      const int fallen = static_cast<int>(
          std::count_if(units_.begin(), units_.end(), [](const Unit& u) { return u.own && !u.alive(); }));
      const int standing = alive(true);
      // No loss gives three stars. With five units, two fallen leaves three standing and gives two
      // stars; with four units, two fallen is a tie and gives one.
      result.stars = fallen == 0 ? 3 : standing > fallen ? 2 : 1;
    }
    data["step"] = steps_;
    data["round"] = rounds;
    data["result"] = result.won ? 1 : 0;
    data["star"] = result.stars;
    result.fightData = std::move(data);
    return result;
  }

 private:
  void add(const Fighter& fighter, bool own) {
    // A place outside the grid, or one already taken on that side, is skipped without an error;
    // the first fighter listed for a place keeps it.
    if (fighter.pos < 1 || fighter.pos > 9 || unitAt(own, fighter.pos)) return;
    Unit unit;
    unit.fighter = fighter;
    unit.own = own;
    unit.code = (own ? 10 : 20) + fighter.pos;
    unit.hp = unit.maxHp = std::max(1, fighter.hp);
    unit.atk = std::max(1, fighter.atk);
    unit.def = std::max(0, fighter.def);
    units_.push_back(unit);
  }

  Unit* unitAt(bool own, int slot) {
    for (Unit& unit : units_)
      if (unit.own == own && unit.slot() == slot) return &unit;
    return nullptr;
  }

  int alive(bool own) const {
    return static_cast<int>(
        std::count_if(units_.begin(), units_.end(), [own](const Unit& u) { return u.own == own && u.alive(); }));
  }
  bool over() const { return alive(true) == 0 || alive(false) == 0; }

  std::vector<Unit*> side(bool own) {
    std::vector<Unit*> found;
    for (Unit& unit : units_)
      if (unit.own == own && unit.alive()) found.push_back(&unit);
    return found;
  }

  /// The foe a blow goes to: the one in the actor's column nearest the front, else the first one standing.
  Unit* frontFoe(const Unit& actor) {
    const std::vector<Unit*> foes = side(!actor.own);
    // Places run three to a row, so an actor in slot 5 looks along slots 2, 5 and 8.
    const int column = (actor.slot() - 1) % 3;
    for (Unit* foe : foes)
      if ((foe->slot() - 1) % 3 == column) return foe;
    return foes.empty() ? nullptr : foes.front();
  }

  // A shuffle followed by a cut gives a random choice without repeats. The final sort only puts
  // the chosen ones back into slot order for the step. The shuffle draws its dice even when
  // everyone fits within the count.
  std::vector<Unit*> pick(std::vector<Unit*> from, std::size_t count) {
    for (std::size_t i = 0; i + 1 < from.size(); ++i) std::swap(from[i], from[i + roll(random_, from.size() - i)]);
    if (from.size() > count) from.resize(count);
    std::sort(from.begin(), from.end(), [](const Unit* a, const Unit* b) { return a->code < b->code; });
    return from;
  }

  // Defence takes off half its value, but a fifth of the attack always gets through. The bonus is
  // added before the percentage and the spread of 90 to 110 percent, so both scale it. Attack 200
  // against defence 100 with bonus 50 at 130 percent is (150 + 50) * 1.3 = 260 at an even roll,
  // which grain makes 258.
  int damage(const Unit& actor, const Unit& target, int bonus, int percent) {
    const double base = std::max(actor.atk * 0.2, actor.atk - target.def * 0.5) + bonus;
    return grain(base * percent / 100.0 * (90 + roll(random_, 21)) / 100.0);
  }

  // Each step is built as begin, then target once per unit hit, then finish. The id is positive
  // for a skill, negative for a talent, and 0 for a plain attack or a lost turn.
  void begin(const Unit& actor, int skillId) {
    step_ = Json::Value();
    step_["a"] = actor.code;
    step_["b"] = skillId;
    step_["c"] = Json::arrayValue;
    step_["d"] = Json::arrayValue;
  }
  // Only records the effect; the caller changes the unit itself. Codes and entries are appended
  // together, so the two lists match by index. An entry holds the HP change, the added defence
  // and, when written, the added attack.
  void target(const Unit& unit, int change, int addedDef = 0, int addedAtk = 0) {
    step_["c"].append(unit.code);
    Json::Value entry = Json::arrayValue;
    entry.append(change);
    entry.append(addedDef);
    if (addedAtk != 0 || chance(random_, 50)) entry.append(addedAtk);  // the client reads a missing one as 0
    step_["d"].append(entry);
  }
  void finish() { steps_.append(step_); }

  void act(Unit& actor) {
    ++actor.turns;
    if (actor.stunned) {  // a stunned unit loses its turn: a step without targets
      actor.stunned = false;
      begin(actor, 0);
      finish();
      return;
    }
    // Only heroes have talents, once per fight, from their second turn on. A talent takes the
    // whole turn and is tried before the skill.
    if (actor.fighter.hero && !actor.talentUsed && actor.turns >= 2 && chance(random_, 40)) {
      actor.talentUsed = true;
      talent(actor);
      return;
    }
    const std::optional<SkillRow> skill = skillRow(actor.fighter.skillId);
    // Turns 2, 5, 8 and so on try the skill for certain, the others one time in five. A skill that
    // finds nothing to do returns false before it opens a step, so the turn goes on to the plain
    // attack.
    if (skill && (actor.turns % 3 == 2 || chance(random_, 20)) && useSkill(actor, *skill)) return;
    plainAttack(actor);
  }

  /// The hero's talents -1 (defence for all), -2 (attack for all) and -3 (a show of vigour that changes no HP).
  void talent(Unit& actor) {
    const int id = -1 - roll(random_, 3);
    begin(actor, id);
    for (Unit* ally : side(actor.own)) {
      if (id == -1) {
        const int added = std::max(1, actor.def / 5);
        ally->def += added;
        target(*ally, 0, added);
      } else if (id == -2) {
        const int added = std::max(1, actor.atk / 8);
        ally->atk += added;
        target(*ally, 0, 0, added);
      } else {
        target(*ally, grain(ally->maxHp * 0.05));
      }
    }
    finish();
  }

  // The most units a skill may touch; nine is a whole side, and pick cuts it down to those
  // standing.
  std::size_t reach(int playback) const {
    switch (playback) {
      case 0:
      case 1:
        return 1;
      case 2:
        return 3;
      default:
        return 9;
    }
  }

  bool useSkill(Unit& actor, const SkillRow& skill) {
    const std::size_t count = reach(skill.playback);
    if (skill.kind == 0) {
      std::vector<Unit*> foes = count == 1 ? std::vector<Unit*>{frontFoe(actor)} : pick(side(!actor.own), count);
      if (foes.empty() || !foes.front()) return false;
      begin(actor, actor.fighter.skillId);
      for (Unit* foe : foes) {
        // The wider the skill, the weaker each blow: 130 percent on one foe, 90 on up to three, 70
        // on the whole side. The share follows the skill's reach, not the number of foes left.
        const int hurt = damage(actor, *foe, skill.atk, count == 1 ? 130 : count == 3 ? 90 : 70);
        foe->hp -= hurt;
        target(*foe, -hurt);
      }
    } else if (skill.kind == 1) {
      std::vector<Unit*> allies = pick(side(actor.own), count);
      begin(actor, actor.fighter.skillId);
      for (Unit* ally : allies) {
        // Added defence has no end turn, so it lasts for the rest of the fight and repeated casts
        // add up.
        ally->def += skill.def;
        target(*ally, 0, skill.def);
      }
    } else {
      std::vector<Unit*> wounded;
      for (Unit* ally : side(actor.own))
        if (ally->hp < ally->maxHp) wounded.push_back(ally);
      if (wounded.empty()) return false;
      // The worst wounded by share of their full HP come first, so 50 of 100 goes before 300 of
      // 400. After the cut the order returns to slot order.
      std::sort(wounded.begin(), wounded.end(),
                [](const Unit* a, const Unit* b) { return a->hp * 1.0 / a->maxHp < b->hp * 1.0 / b->maxHp; });
      if (wounded.size() > count) wounded.resize(count);
      std::sort(wounded.begin(), wounded.end(), [](const Unit* a, const Unit* b) { return a->code < b->code; });
      begin(actor, actor.fighter.skillId);
      for (Unit* ally : wounded) {
        const int heal = grain(skill.hp + actor.atk * 0.3);
        // HP stops at the maximum, while the step carries the full heal and so stays a multiple of
        // the hit grain.
        ally->hp = std::min(ally->maxHp, ally->hp + heal);
        target(*ally, heal);
      }
    }
    finish();
    return true;
  }

  void plainAttack(Unit& actor) {
    Unit* foe = frontFoe(actor);
    if (!foe) return;
    // The three effects are rolled independently and may fall together. Suck gives the attacker a
    // third of the damage, 34 HP for a blow of 102, up to its own maximum.
    const bool stun = chance(random_, 12), broken = chance(random_, 15), suck = chance(random_, 15);
    int hurt = damage(actor, *foe, 0, broken ? 150 : 100);
    const int sucked = suck ? std::max(1, hurt / 3) : 0;
    begin(actor, 0);
    foe->hp -= hurt;
    target(*foe, -hurt);
    if (stun || broken || suck) {
      Json::Value marks = Json::arrayValue;
      marks.append(stun ? 1 : 0);
      marks.append(sucked);
      marks.append(broken ? 1 : 0);
      step_["e"] = marks;
      // The stun costs the foe its next turn: still in this round if its slot is yet to come,
      // otherwise in the next.
      if (stun && foe->alive()) foe->stunned = true;
      actor.hp = std::min(actor.maxHp, actor.hp + sucked);
    }
    finish();
  }

  std::mt19937_64& random_;
  std::vector<Unit> units_;
  Json::Value steps_;
  Json::Value step_;
};

/// The level and experience after gaining some, by the game's level curve (no level beyond colour × 30).
void gainExperience(Role& role, int gained) {
  std::int64_t total = static_cast<std::int64_t>(role.curExp) + gained;
  // One gain may bring several levels, each paid for in turn with the rest carried over: if 100
  // are needed, 90 held and 50 gained give one level and 40 left. A need of 0 from the curve ends
  // the climb.
  while (true) {
    const auto next = static_cast<std::int64_t>(KvServerAlgUtil::getCharacterNextLevelExp(role.color, role.level));
    if (next == 0 || total < next) break;
    ++role.level;
    total -= next;
  }
  role.curExp = role.level >= role.color * 30 ? 0 : static_cast<int>(total);
}

}  // namespace

FightResult simulateFight(const std::vector<Fighter>& own, const std::vector<Fighter>& enemy, std::mt19937_64& random) {
  return Fight(own, enemy, random).play();
}

// Place id 0 without the hired flag is the role's own hero, who fights with the first skill in the
// list only. A positive id is a card's package id; negative ids add nobody. A place whose card or
// hired hero the role no longer has is left out of the fight.
std::vector<Fighter> ownSide(const World&, const Role& role) {
  std::vector<Fighter> side;
  for (const Place& place : role.matrix) {
    if (place.id == 0 && !place.hired) {
      const int skill = role.skills.empty() ? 0 : role.skills.front().skillId;
      side.push_back(heroFighter(place.pos, role.job, role.color, role.level, skill));
    } else if (place.hired) {
      if (const HiredHero* hero = findHired(role, place.id))
        side.push_back(heroFighter(place.pos, hero->job, hero->color, hero->level, hero->skill1));
    } else if (place.id > 0) {
      if (const OwnedCard* card = findCard(role, place.id))
        side.push_back(cardFighter(place.pos, card->cardId, card->level, 1.0f));
    }
  }
  return side;
}

std::vector<Fighter> stageDefenders(int stageId) {
  const auto [kind, number] = stageKind(stageId);
  // More defenders as the campaign goes on, of higher colours and levels; elite and activity stages hit harder.
  const int hard = kind == 1 ? 0 : 1;
  // Stage 100 is normal stage 100: 6 defenders of level 26 and colour 3 at strength 0.9. Stage 300
  // is elite stage 25: 5 defenders of level 17 and colour 2 at strength 0.72. The cap of nine also
  // keeps the loop within kSlotOrder.
  const int count = std::min(9, 2 + number / 25 + hard * 2);
  const int level = std::min(90, 1 + number / 4 + hard * 10);
  const int colour = std::min(6, 1 + number / 50 + hard);
  const float strength = (0.5f + number * 0.004f) * (hard ? 1.2f : 1.0f);
  static constexpr int kSlotOrder[] = {2, 1, 3, 5, 4, 6, 8, 7, 9};
  std::vector<Fighter> defenders;
  for (int i = 0; i < count; ++i) {
    // A card line whose first card has the colour `colour - step`, so that its step-th card has the wanted one.
    const int shift = std::max(0, colour - 3), step = colour - 1 - shift;
    const int line = ((stageId * 7 + i * 11) % (kLastRegularCard / 12)) * 4 + shift;
    defenders.push_back(cardFighter(kSlotOrder[i], line * 3 + 1 + step, level, strength));
  }
  return defenders;
}

// Changes the role and returns the same amounts for the reply. A lost fight returns the full set
// of keys with zeros and empty lists, and neither touches the role nor draws dice.
Json::Value creditDrop(World& world, Role& role, int stageId, bool won, int stars) {
  Json::Value drop;
  drop["exp"] = 0;
  drop["coin"] = 0;
  drop["gem"] = 0;
  drop["card"] = Json::arrayValue;
  drop["equip"] = Json::arrayValue;
  if (!won) return drop;
  const int number = stageKind(stageId).second;
  // Normal stage 25 won with three stars gives 20 + 100 + 15 = 135 experience and 2500 coins.
  const int exp = 20 + number * 4 + stars * 5;
  const int coin = 100 * number;  // the stage's "coin"
  const int gem = stars == 3 && roll(world.random(), 100) < 10 ? 1 + roll(world.random(), 5) : 0;
  drop["exp"] = exp;
  drop["coin"] = coin;
  drop["gem"] = gem;
  // A role at its level cap gains no experience, although the reply still names the amount.
  if (role.level < role.color * 30) gainExperience(role, exp);
  role.coin += coin;
  role.gem += gem;
  // The stage's drop set (its own id), as the sample drop table gives it: each item drops with the chance of its
  // rate in 100000.
  static constexpr int kExpCards[] = {739, 740, 741, 742, 743, 749, 750, 751, 752, 753};
  static constexpr int kRates[] = {4000, 8000, 15000, 30000, 50000};
  // The items and rates follow from the stage id alone, so a stage offers the same set each time.
  // Stage 300 offers card 163 at 8 percent and card 739 at 50 percent.
  const std::pair<int, int> cards[] = {{1 + (stageId * 3) % kLastRegularCard, kRates[(stageId + 1) % 5]},
                                       {kExpCards[stageId % 10], kRates[4]}};
  const std::pair<int, int> equips[] = {{1 + (stageId * 7) % kEquipCount, kRates[stageId % 5]},
                                        {1 + (stageId * 13) % kEquipCount, kRates[(stageId + 2) % 5]}};
  for (const auto& [cardId, rate] : cards) {
    if (roll(world.random(), 100000) >= rate) continue;
    const std::uint64_t pkgId = world.newId();
    role.cards.push_back({pkgId, cardId});
    // The gallery lists each regular card once, however many copies the role owns.
    if (cardId <= kLastRegularCard && std::find(role.gallery.begin(), role.gallery.end(), cardId) == role.gallery.end())
      role.gallery.push_back(cardId);
    Json::Value row;
    row["pkgId"] = Json::UInt64(pkgId);
    row["cardId"] = cardId;
    drop["card"].append(row);
  }
  for (const auto& [equipId, rate] : equips) {
    if (roll(world.random(), 100000) >= rate) continue;
    const std::uint64_t pkgId = world.newId();
    role.equips.push_back({pkgId, equipId, 1, false});
    Json::Value row;
    row["pkgId"] = Json::UInt64(pkgId);
    row["equipId"] = equipId;
    drop["equip"].append(row);
  }
  return drop;
}

}  // namespace sandbox
