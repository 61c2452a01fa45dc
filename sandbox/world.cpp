/*
 * Keeps accounts, login tokens and roles in maps and stocks new roles with their first belongings.
 * Registering or logging in yields a token, which leads back to an account; account and server
 * together then lead to a role. Ids come from one shared counter and time from the replaceable
 * clock. Energy is not ticked but worked out from the clock when settleEnergy is called. Nothing
 * here takes the mutex itself.
 */
#include "world.h"

#include <algorithm>

#include "growth/formulas.h"

namespace sandbox {

namespace {

constexpr const char* kVeteran = "demo01";
/// The servers on which the veteran already plays.
constexpr int kVeteranServers[] = {1, 7};

/// The first formation of every new role: the hero in the middle, slot 1 open for the first card, slot 3 for sale.
void stockFormation(Role& role) {
  role.matrix.clear();
  // Places are stored in order, so place pos sits at index pos - 1, which stockVeteran relies on.
  // Place 1 is open, place 2 holds the hero and 3 to 9 are locked.
  for (int pos = 1; pos <= 9; ++pos) role.matrix.push_back({pos, pos == 1 ? -1 : pos == 2 ? 0 : -2, false});
  // The keys are exactly the locked places. Place 4, for example, asks for level 5 and 100 gems,
  // place 5 for colour 2 and 200 gems.
  role.unlocks = {{3, {0, 0, 50}},  {4, {0, 5, 100}},  {5, {2, 0, 200}}, {6, {0, 15, 300}},
                  {7, {3, 0, 500}}, {8, {0, 30, 800}}, {9, {4, 0, 1200}}};
}

}  // namespace

World::World(std::uint64_t seed, Clock clock) : clock_(std::move(clock)), random_(seed) {
  notices_ = {{"开服公告", "欢迎来到本服！每日登录即可领取体力与金币。"}};
  stockVeteran();
}

// Each of the 32 digits takes one draw from the seeded generator, so a token depends on the seed
// and on the draws made before it.
std::string World::newToken() {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string token;
  for (int i = 0; i < 32; ++i) token += kDigits[random_() % 16];
  return token;
}

int World::registerAccount(const std::string& account, const std::string& password, std::string& token) {
  if (account.empty() || password.empty()) return kBadRequest;
  if (passwords_.count(account)) return kAccountTaken;
  passwords_[account] = password;
  token = newToken();
  tokens_[token] = account;
  return kOk;
}

int World::login(const std::string& account, const std::string& password, std::string& token) {
  const auto found = passwords_.find(account);
  if (found == passwords_.end()) return kNoAccount;
  if (found->second != password) return kWrongPassword;
  token = newToken();
  tokens_[token] = account;
  return kOk;
}

std::optional<std::string> World::accountOfToken(const std::string& token) const {
  const auto found = tokens_.find(token);
  if (found == tokens_.end()) return std::nullopt;
  return found->second;
}

// Map entries do not move, so the pointer stays valid while other roles are added.
Role* World::role(const std::string& account, int server) {
  const auto found = roles_.find({account, server});
  return found == roles_.end() ? nullptr : &found->second;
}

Role* World::roleById(std::uint64_t chrId) {
  for (auto& [key, role] : roles_) {
    if (role.chrId == chrId) return &role;
  }
  return nullptr;
}

bool World::hasServer(int id) const {
  return std::any_of(servers_.begin(), servers_.end(), [id](const ServerEntry& entry) { return entry.id == id; });
}

// Names are unique per server only: the same nickname on another server does not count.
bool World::nameTaken(int server, const std::string& nickname) const {
  return std::any_of(roles_.begin(), roles_.end(), [&](const auto& entry) {
    return entry.first.second == server && entry.second.nickname == nickname;
  });
}

// An existing role under the same account and server is wiped and started afresh, so callers check
// for one, and for a taken name, beforehand.
Role& World::createRole(const std::string& account, int server, int job, const std::string& nickname) {
  Role& role = roles_[{account, server}];
  role = Role{};
  role.nickname = nickname;
  role.job = job;
  role.chrId = newId();
  role.coin = 20000;
  role.gem = 200;
  role.energySince = now();
  // The starting skill is built in, not a package item (package id 0): the first drawn skill replaces it at once.
  role.skills = {{job * 6 - 5, 0, 1, 0}, {}};
  // Cards for the first hire, feeding and compounding lessons; one worn and one spare piece of equipment.
  for (const int card : {1, 4, 7, 739}) role.cards.push_back({newId(), card});
  // Equipment ids step by 36 per job: job 1 starts at 1, job 2 at 37, job 3 at 73. The spare piece
  // lies 6 further, so job 2 gets 37 and 43.
  const int sword = (job - 1) * 36 + 1;
  role.equips = {{newId(), sword, 1, true}, {newId(), sword + 6, 1, false}};
  role.gallery = {1, 4, 7};
  // Four pieces for the compounding lesson.
  for (int piece = 0; piece < 4; ++piece) role.cards.push_back({newId(), 759});
  stockFormation(role);
  return role;
}

void World::stockVeteran() {
  passwords_[kVeteran] = kVeteran;
  for (const int server : kVeteranServers) {
    Role& role = createRole(kVeteran, server, 2, server == 7 ? "老兵" : "老兵一号");
    role.color = 3;
    role.level = 30;
    role.curExp = 1200;
    role.coin = 1250000;
    role.gem = 880;
    role.vipLevel = 3;
    role.vipExp = 150;
    role.loginDays = 3;
    role.recharged = true;
    role.maxEnergy = 120;
    role.energy = 47;
    role.unreadMail = 2;
    // A welcome gift from the system, sent on 2026-12-28 at 09:30 UTC: 300 coins and 20 gems.
    role.inbox = {{501, 0, "系统", "开服礼包", "欢迎你的到来!请收下这份开服礼包。", false, 1798450200, 300, 20}};
    role.rated = true;
    role.skills = {{9, newId(), 5, 300}, {27, newId(), 3, 80}};
    role.cards.clear();
    role.equips.clear();
    // The order matters: the formation below picks cards by index, 4 being card 15 and 5 being
    // card 30.
    for (const int card : {3, 6, 9, 12, 15, 30, 45, 60, 740, 745, 767, 773})
      role.cards.push_back({newId(), card, card < 700 ? 20 : 1});
    for (int slot = 0; slot < 6; ++slot) role.equips.push_back({newId(), 36 + slot * 6 + 3, 10, slot < 3});
    role.hired = {{newId(), "雇佣兵甲", 1, 2, 10, 1, 2, 7, 1, true},
                  {newId(), "雇佣兵乙", 3, 3, 15, 13, 1, 0, 0, false}};
    // Opens all nine places, then fills 1 to 4 and locks 9 again, the one place left in the unlock
    // table.
    for (int pos = 1; pos <= 9; ++pos) role.matrix[pos - 1] = {pos, -1, false};
    role.matrix[1].id = 0;
    role.matrix[0].id = static_cast<std::int64_t>(role.cards[4].pkgId);
    role.matrix[2].id = static_cast<std::int64_t>(role.cards[5].pkgId);
    role.matrix[3] = {4, static_cast<std::int64_t>(role.hired[0].id), true};
    role.matrix[8].id = -2;
    role.unlocks = {{9, {4, 0, 1200}}};
    role.gallery = {3, 6, 9, 12, 15, 30, 45, 60};
    // Two sets of pieces for the compound screen: four of 760 (half an hour) and four of 761 (an hour).
    for (const int piece : {760, 760, 760, 760, 761, 761, 761, 761}) role.cards.push_back({newId(), piece});
    // Two cities and a half of the campaign won, and the first elite stages.
    role.city = 3;
    role.stage = 27;
    role.eliteCity = 1;
    role.eliteStage = 278;
    role.arenaRank = 120;
    // Gives 3, 2, 1 stars in turn: stage 1 has 1 + 5 % 3 = 3. Stage 27 is still to be won, so
    // stages 1 to 26 bring 53 stars, and the two elite stages add 4.
    for (int stage = 1; stage < role.stage; ++stage) role.stars[stage] = 1 + (stage * 5) % 3;
    for (int stage = 276; stage < role.eliteStage; ++stage) role.stars[stage] = 2;
  }
}

int World::settleEnergy(Role& role) {
  const std::int64_t time = now();
  // Energy above the maximum is kept, not cut. Moving the start time along keeps time spent full
  // from counting as recovery later.
  if (role.energy >= role.maxEnergy) {
    role.energySince = time;
    return 0;
  }
  const std::int64_t elapsed = std::max<std::int64_t>(0, time - role.energySince);
  const std::int64_t points = elapsed / kEnergyPeriod;
  role.energy = static_cast<int>(std::min<std::int64_t>(role.maxEnergy, role.energy + points));
  // Advances by whole points only, so the remainder counts towards the next one. With 50 of 60
  // energy and 700 seconds gone, 2 points are added, 100 seconds carry over and 200 is returned.
  role.energySince += points * kEnergyPeriod;
  if (role.energy >= role.maxEnergy) {
    role.energySince = time;
    return 0;
  }
  return static_cast<int>(kEnergyPeriod - (time - role.energySince));
}

int World::nextLevelExp(const Role& role) {
  return static_cast<int>(KvServerAlgUtil::getCharacterNextLevelExp(role.color, role.level));
}

// The id is signed because a formation place also uses 0, -1 and -2, which match no id from newId.
// The pointer is good only until the role's card list changes.
const OwnedCard* findCard(const Role& role, std::int64_t id) {
  for (const OwnedCard& card : role.cards)
    if (static_cast<std::int64_t>(card.pkgId) == id) return &card;
  return nullptr;
}

const HiredHero* findHired(const Role& role, std::int64_t id) {
  for (const HiredHero& hero : role.hired)
    if (static_cast<std::int64_t>(hero.id) == id) return &hero;
  return nullptr;
}

}  // namespace sandbox
